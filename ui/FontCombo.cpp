#include "FontCombo.h"

#include <algorithm>
#include <cstring>

namespace {

int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    // Symbol fonts and the vertical "@" faces are no use for a page's text.
    if (font->lfCharSet == SYMBOL_CHARSET || font->lfFaceName[0] == L'@')
        return 1;
    auto* combo = reinterpret_cast<CComboBox*>(param);
    // Wine enumerates a family once per character set; the list shows each family once.
    if (::SendMessageW(combo->m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(font->lfFaceName))
        != CB_ERR)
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

void CFontCombo::PreSubclassWindow()
{
    const HDC dc = ::GetDC(m_hWnd);
    ::EnumFontsW(dc, nullptr, &AddFontFamily, reinterpret_cast<LPARAM>(this));
    // The list drops as wide as its longest name, which the box itself is often too narrow for.
    const HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    LONG widest = 0;
    CString name;
    for (int i = 0; i < GetCount(); ++i) {
        GetLBText(i, name);
        SIZE size {};
        ::GetTextExtentPoint32W(dc, AfxW(name.GetString()), name.GetLength(), &size);
        widest = std::max(widest, size.cx);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    const int margins = 2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXBORDER)) + 8;
    SetDroppedWidth(static_cast<UINT>(widest + ::GetSystemMetrics(SM_CXVSCROLL) + margins));
    CComboBox::PreSubclassWindow();
}

void CFontCombo::OnDestroy()
{
    FreeComboItemData(*this);
    CComboBox::OnDestroy();
}
