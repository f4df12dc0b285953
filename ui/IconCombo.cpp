#include "IconCombo.h"

#include "FontCombo.h"
#include "WindowDpi.h"

#include "platform/win/DC.h"
#include "preview/IconTable.h"
#include "preview/win/PreviewFonts.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CIconCombo, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CIconCombo::PreSubclassWindow()
{
    MEASUREITEMSTRUCT measure { ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID()), 0, 0, 0, 0 };
    MeasureItem(&measure);
    SetItemHeight(0, measure.itemHeight);
    CComboBox::PreSubclassWindow();
}

void CIconCombo::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC dc;
    dc.Attach(item->hDC);
    RECT rect = item->rcItem;
    dc.SetBkMode(TRANSPARENT);
    const bool selected = item->itemState & ODS_SELECTED;
    ::FillRect(dc.m_hDC, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc.SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int index = static_cast<int>(item->itemID);
    if (index < 0) {
        ::DrawFocusRect(dc.m_hDC, &rect);
        return;
    }

    CString name;
    GetLBText(index, name);

    // The layout's pixels are for 96 dots per inch. Both boxes stay inside the item's rectangle: the rest of the
    // list is other entries' room.
    const int dpi = WindowDpi(m_hWnd);
    const auto scaled = [dpi](int pixels) { return static_cast<LONG>(::MulDiv(pixels, dpi, 96)); };
    const LONG glyphLeft = rect.left + scaled(2);
    RECT glyphRect { glyphLeft, rect.top, std::min(glyphLeft + scaled(14), rect.right), std::min(rect.top + scaled(14), rect.bottom) };
    {
        const CSelection glyphFont(dc.m_hDC, IconFont(dpi).GetSafeHandle());
        dc.DrawText(GetGlyphByIndex(index), &glyphRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

    RECT nameRect { std::min(rect.left + scaled(kNameIndent), rect.right), rect.top, rect.right, rect.bottom };
    dc.DrawText(name, &nameRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CIconCombo::FitDroppedWidth() { ::FitDroppedWidth(*this, ScaleForWindow(m_hWnd, kNameIndent)); }

CFont& CIconCombo::IconFont(int dpi)
{
    // Made once, for the list's resolution (the one its pixel sizes follow), with the module's copy of the font.
    if (!m_fontIcon.GetSafeHandle() || dpi != m_nIconFontDpi) {
        const LOGFONTW iconFont = PreviewIconFontDescription(-::MulDiv(10, dpi, 72));
        m_fontIcon.CreateFontIndirect(&iconFont);
        m_nIconFontDpi = dpi;
    }
    return m_fontIcon;
}

void CIconCombo::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = static_cast<UINT>(ScaleForWindow(m_hWnd, kItemHeight));
}

void CIconCombo::OnDestroy()
{
    FreeComboItemData(*this);
    CComboBox::OnDestroy();
}
