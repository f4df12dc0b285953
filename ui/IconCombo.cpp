#include "IconCombo.h"

#include "FontCombo.h"

#include "platform/win/DC.h"
#include "preview/IconTable.h"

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

    // Both boxes stay inside the item's rectangle: the rest of the list is other entries' room.
    RECT glyphRect { rect.left + 2, rect.top, std::min(rect.left + 2 + 14, rect.right), std::min(rect.top + 14, rect.bottom) };
    const HGDIOBJ previous = dc.SelectObject(&IconFont(dc));
    dc.DrawText(GetGlyphByIndex(index), &glyphRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(previous);

    RECT nameRect { std::min(rect.left + 20, rect.right), rect.top, rect.right, rect.bottom };
    dc.DrawText(name, &nameRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

CFont& CIconCombo::IconFont(CDC& dc)
{
    // Made once, for the resolution of the context the list draws into.
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    if (!m_fontIcon.GetSafeHandle() || dpi != m_nIconFontDpi) {
        LOGFONTW iconFont {};
        iconFont.lfHeight = -::MulDiv(10, dpi, 72);
        iconFont.lfWeight = FW_NORMAL;
        ::lstrcpyW(iconFont.lfFaceName, L"FontAwesome");
        m_fontIcon.CreateFontIndirect(&iconFont);
        m_nIconFontDpi = dpi;
    }
    return m_fontIcon;
}

void CIconCombo::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = kItemHeight; }

void CIconCombo::OnDestroy()
{
    FreeComboItemData(*this);
    CComboBox::OnDestroy();
}
