#include "PreviewFonts.h"

#include "IconFont.h"
#include "model/MenuSettings.h"

namespace {

// The face name field holds LF_FACESIZE - 1 characters and a terminator: a longer family is cut
// there, one character earlier when the cut would split a surrogate pair.
void SetFaceName(LOGFONTW& font, const CString& family)
{
    int length = family.GetLength() < LF_FACESIZE - 1 ? family.GetLength() : LF_FACESIZE - 1;
    if (length < family.GetLength() && family[length - 1] >= 0xD800 && family[length - 1] <= 0xDBFF)
        --length;
    for (int i = 0; i < length; ++i)
        font.lfFaceName[i] = static_cast<WCHAR>(family[i]);
    font.lfFaceName[length] = 0;
}

} // namespace

LOGFONTW PreviewTextFontDescription(const CString& family, int points, int fontStyle, int pixelsPerInch)
{
    LOGFONTW font {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    SetFaceName(font, family);
    font.lfHeight = -::MulDiv(points, pixelsPerInch, 72);
    font.lfWeight = IsBoldStyle(fontStyle) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = IsItalicStyle(fontStyle) ? TRUE : FALSE;
    font.lfQuality = CLEARTYPE_QUALITY;
    return font;
}

LOGFONTW PreviewIconFontDescription(LONG height)
{
    LoadIconFont();
    LOGFONTW font {};
    SetFaceName(font, kIconFontFamily);
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    return font;
}
