#include "StylePage.h"

#include "output/StyleValues.h"
#include "preview/IconTable.h"
#include "resources/resource.h"

#include "platform/win/DataExchange.h"

#include <cwchar>

namespace {

constexpr int kSpinMax = 99;

// The sizes the style sheet and the sketch can use, in pixels: a border, a padding and a line height are
// never negative in a style sheet, the indents are margins and may be; no row or indent of a menu is
// wider than 999 pixels, and larger numbers overflow the sketch's sums.
constexpr int kMaxPixels = 999;

void DDX_Pixels(CDataExchange* dx, int id, int& value, int minimum)
{
    DDX_Text(dx, id, value);
    DDV_MinMaxInt(dx, value, minimum, kMaxPixels);
}

// Selects the first entry that begins with the text, ignoring case; the search starts after the entry given.
bool SelectByPrefix(CComboBox& combo, int startAfter, const CString& text)
{
    const int index = combo.FindString(startAfter, text);
    if (index == CB_ERR)
        return false;
    combo.SetCurSel(index);
    return true;
}

CString SelectedText(const CComboBox& combo)
{
    CString text;
    const int index = combo.GetCurSel();
    if (index != CB_ERR)
        combo.GetLBText(index, text);
    return text;
}

} // namespace

IMPLEMENT_DYNCREATE(CStylePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CStylePage, CPropertyPage)
ON_CBN_SELCHANGE(IDC_FONT_FAMILY, OnSelchangeFontFamily)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSelchangeFontSize)
ON_CBN_SELCHANGE(IDC_OPENED_ICON, OnSelchangeOpenedIcon)
ON_CBN_SELCHANGE(IDC_CLOSED_ICON, OnSelchangeClosedIcon)
END_MESSAGE_MAP()

CStylePage::CStylePage()
    : CPropertyPage(IDD_STYLE_PAGE)
{
    // No style or overflow chosen until the owner fills the copy.
    m_nFontStyle = -1;
    m_nOverflow = -1;
}

BOOL CStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP && m_pfnHelp)
        m_pfnHelp();
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

void CStylePage::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SUBLEVEL_INDENT_SPIN, m_spinSublevelIndent);
    DDX_Control(dx, IDC_LINE_HEIGHT_SPIN, m_spinLineHeight);
    DDX_Control(dx, IDC_CLOSED_ICON, m_cbClosedIcon);
    DDX_Control(dx, IDC_OPENED_ICON, m_cbOpenedIcon);
    DDX_Control(dx, IDC_BORDER_COLOR, m_btnBorder);
    DDX_Control(dx, IDC_LINE_COLOR, m_btnLine);
    DDX_Control(dx, IDC_BORDER_WIDTH_SPIN, m_spinBorderWidth);
    DDX_Control(dx, IDC_TEXT_HOVER_COLOR, m_btnTextHover);
    DDX_Control(dx, IDC_TEXT_COLOR, m_btnText);
    DDX_Control(dx, IDC_ICON_COLOR, m_btnIcon);
    DDX_Control(dx, IDC_BACKGROUND_COLOR, m_btnBackground);
    DDX_Control(dx, IDC_FONT_SIZE, m_cbFontSize);
    DDX_Control(dx, IDC_FONT_FAMILY, m_cbFontFamily);
    DDX_CBIndex(dx, IDC_FONT_STYLE, m_nFontStyle);
    DDX_CBIndex(dx, IDC_OVERFLOW, m_nOverflow);
    DDX_Pixels(dx, IDC_BORDER_WIDTH, m_nBorderWidth, 0);
    DDX_Control(dx, IDC_TEXT_INDENT_SPIN, m_spinTextIndent);
    DDX_Control(dx, IDC_PADDING_SPIN, m_spinPadding);
    DDX_Pixels(dx, IDC_PADDING, m_nPadding, 0);
    DDX_Pixels(dx, IDC_TEXT_INDENT, m_nTextIndent, -kMaxPixels);
    DDX_Pixels(dx, IDC_LINE_HEIGHT, m_nLineHeight, 0);
    DDX_Pixels(dx, IDC_SUBLEVEL_INDENT, m_nSublevelIndent, -kMaxPixels);
    DDX_ColorPicker(dx, IDC_BACKGROUND_COLOR, m_crBackground);
    DDX_ColorPicker(dx, IDC_TEXT_COLOR, m_crText);
    DDX_ColorPicker(dx, IDC_TEXT_HOVER_COLOR, m_crTextHover);
    DDX_ColorPicker(dx, IDC_BORDER_COLOR, m_crBorder);
    DDX_ColorPicker(dx, IDC_ICON_COLOR, m_crIcon);
    DDX_ColorPicker(dx, IDC_LINE_COLOR, m_crLine);
}

BOOL CStylePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const int fieldHeight = m_cbFontFamily.GetItemHeight(-1);

    // Only a selection is shown; the family is written only when the user picks one.
    if (!SelectByPrefix(m_cbFontFamily, -1, m_strFontFamily))
        SelectByPrefix(m_cbFontFamily, 0, u"Arial");

    for (const FontSize& size : kFontSizes) {
        CString text;
        text.Format(u"%d", size.points);
        const int index = m_cbFontSize.AddString(text);
        if (size.points == m_nFontSize)
            m_cbFontSize.SetCurSel(index);
    }

    m_spinBorderWidth.SetRange(0, kSpinMax);

    m_cbOpenedIcon.SetItemHeight(-1, static_cast<UINT>(fieldHeight));
    m_cbClosedIcon.SetItemHeight(-1, static_cast<UINT>(fieldHeight));
    m_cbOpenedIcon.SetRedraw(FALSE);
    m_cbClosedIcon.SetRedraw(FALSE);
    for (int i = 0; i < GetIconCount(); ++i) {
        m_cbOpenedIcon.AddString(GetIconName(i));
        m_cbClosedIcon.AddString(GetIconName(i));
    }
    m_cbOpenedIcon.SetRedraw(TRUE);
    m_cbClosedIcon.SetRedraw(TRUE);
    m_cbOpenedIcon.FitDroppedWidth();
    m_cbClosedIcon.FitDroppedWidth();
    if (!SelectByPrefix(m_cbOpenedIcon, 0, m_strOpenedIcon))
        m_cbOpenedIcon.SetCurSel(0);
    if (!SelectByPrefix(m_cbClosedIcon, 0, m_strClosedIcon))
        m_cbClosedIcon.SetCurSel(0);

    for (CSpinButtonCtrl* spin : { &m_spinLineHeight, &m_spinTextIndent, &m_spinPadding, &m_spinSublevelIndent })
        spin->SetRange(0, kSpinMax);
    return TRUE;
}

void CStylePage::OnSelchangeFontFamily()
{
    if (m_cbFontFamily.GetCurSel() != CB_ERR)
        m_strFontFamily = SelectedText(m_cbFontFamily);
}

void CStylePage::OnSelchangeFontSize()
{
    if (m_cbFontSize.GetCurSel() != CB_ERR)
        m_nFontSize = static_cast<int>(wcstol(AfxW(SelectedText(m_cbFontSize).GetString()), nullptr, 10));
}

void CStylePage::OnSelchangeOpenedIcon() { m_strOpenedIcon = SelectedText(m_cbOpenedIcon); }

void CStylePage::OnSelchangeClosedIcon() { m_strClosedIcon = SelectedText(m_cbClosedIcon); }
