#include "FontCombo.h"

#include "platform/win/DC.h"
#include "platform/win/Font.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct Listing {
    CComboBox* combo;
    HDC dc;
};

// A page's text needs letters: a font whose character set does not say "symbol" may still have none, as icon
// and dingbat fonts often do (their code pages claim Latin). Letters and the euro sign of the Western code page
// are looked for; a font with a symbol encoding answers for every code up to 0xFF, not for the euro sign.
bool HasLetters(HDC dc, const LOGFONTW& face)
{
    CFont font;
    if (!font.CreateFontIndirect(&face))
        return false;
    const CSelection selected(dc, font.GetSafeHandle());
    constexpr wchar_t kLetters[] = L"Aa\u00E9\u20AC";
    WORD glyphs[4] = {};
    const bool found = ::GetGlyphIndicesW(dc, kLetters, 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 4
        && std::none_of(std::begin(glyphs), std::end(glyphs), [](WORD glyph) { return glyph == 0xFFFF; });
    return found;
}

int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    // Symbol fonts and the vertical "@" faces are no use for a page's text.
    if (font->lfCharSet == SYMBOL_CHARSET || font->lfFaceName[0] == L'@')
        return 1;
    const auto* listing = reinterpret_cast<const Listing*>(param);
    CComboBox* combo = listing->combo;
    // Wine enumerates a family once per character set; the list shows each family once.
    if (::SendMessageW(combo->m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(font->lfFaceName))
        != CB_ERR)
        return 1;
    if (!HasLetters(listing->dc, *font))
        return 1;
    const int index = static_cast<int>(::SendMessageW(combo->m_hWnd, CB_ADDSTRING, 0,
        reinterpret_cast<LPARAM>(font->lfFaceName)));
    if (index >= 0) {
        void* copy = ::operator new(sizeof(LOGFONTW));
        std::memcpy(copy, font, sizeof(LOGFONTW));
        combo->SetItemDataPtr(index, copy);
    }
    return 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CFontCombo, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void FreeComboItemData(CComboBox& combo)
{
    const int count = combo.GetCount();
    for (int i = 0; i < count; ++i) {
        const DWORD_PTR data = combo.GetItemData(i);
        if (data && data != static_cast<DWORD_PTR>(CB_ERR))
            ::operator delete(reinterpret_cast<void*>(data));
        combo.SetItemData(i, 0);
    }
}

void FitDroppedWidth(CComboBox& combo, int indent)
{
    CClientDC dc(&combo);
    const CSelection font(dc.m_hDC, reinterpret_cast<HFONT>(combo.SendMessage(WM_GETFONT)));
    LONG widest = 0;
    CString name;
    for (int i = 0; i < combo.GetCount(); ++i) {
        combo.GetLBText(i, name);
        SIZE size {};
        ::GetTextExtentPoint32W(dc.m_hDC, AfxW(name.GetString()), name.GetLength(), &size);
        widest = std::max(widest, size.cx);
    }
    const int margins = 2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXBORDER)) + 8;
    combo.SetDroppedWidth(static_cast<UINT>(indent + widest + ::GetSystemMetrics(SM_CXVSCROLL) + margins));
}

void CFontCombo::PreSubclassWindow()
{
    const HDC dc = ::GetDC(m_hWnd);
    Listing listing { this, dc };
    ::EnumFontsW(dc, nullptr, &AddFontFamily, reinterpret_cast<LPARAM>(&listing));
    ::ReleaseDC(m_hWnd, dc);
    FitDroppedWidth(*this, 0);
    CComboBox::PreSubclassWindow();
}

void CFontCombo::OnDestroy()
{
    FreeComboItemData(*this);
    CComboBox::OnDestroy();
}
