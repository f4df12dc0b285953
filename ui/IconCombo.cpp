#include "IconCombo.h"

#include "FontCombo.h"
#include "WindowDpi.h"

#include "preview/IconTable.h"
#include "preview/win/PreviewFonts.h"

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
    const HDC dc = item->hDC;
    RECT rect = item->rcItem;
    ::SetBkMode(dc, TRANSPARENT);
    const bool selected = item->itemState & ODS_SELECTED;
    ::FillRect(dc, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int index = static_cast<int>(item->itemID);
    if (index < 0) {
        ::DrawFocusRect(dc, &rect);
        return;
    }

    CString name;
    GetLBText(index, name);

    // The layout's pixels are for 96 dots per inch; the glyph's 10 points are at the same resolution.
    const int dpi = WindowDpi(m_hWnd);
    const int glyphLeft = ::MulDiv(2, dpi, 96), glyphSide = ::MulDiv(14, dpi, 96);
    RECT glyphRect { rect.left + glyphLeft, rect.top, rect.left + glyphLeft + glyphSide, rect.top + glyphSide };
    const LOGFONTW iconFont = PreviewIconFontDescription(-::MulDiv(10, dpi, 72));
    const HFONT font = ::CreateFontIndirectW(&iconFont);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const CString glyph = GetGlyphByIndex(index);
    ::DrawTextW(dc, AfxW(glyph.GetString()), glyph.GetLength(), &glyphRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);

    const int nameLeft = ::MulDiv(20, dpi, 96);
    RECT nameRect { rect.left + nameLeft, rect.top, rect.right + nameLeft, rect.bottom };
    ::DrawTextW(dc, AfxW(name.GetString()), name.GetLength(), &nameRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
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
