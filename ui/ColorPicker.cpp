#include "ColorPicker.h"

#include "ColorPopup.h"
#include "WindowDpi.h"
#include "platform/win/Brush.h"
#include "platform/win/DC.h"
#include "platform/win/DataExchange.h"
#include "platform/win/Pen.h"
#include "platform/win/WinApp.h"

#include <algorithm>

namespace {

// Parts and states of the combo box's visual style: its drop-down button, normal and pressed.
constexpr int kDropDownButton = 1;
constexpr int kStateNormal = 1;
constexpr int kStatePressed = 3;

constexpr COLORREF kNoColorDiagonal = RGB(255, 0, 0);

void FillRect(CDC& dc, const RECT& rect, COLORREF color)
{
    CBrush brush;
    if (brush.CreateSolidBrush(color))
        dc.FillRect(&rect, &brush);
}

// "No colour" as drawing programs show it: the window colour crossed out by a red diagonal.
void DrawNoColor(CDC& dc, const RECT& rect)
{
    FillRect(dc, rect, ::GetSysColor(COLOR_WINDOW));
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 2, kNoColorDiagonal))
        return;
    const int saved = ::SaveDC(dc.m_hDC);
    ::IntersectClipRect(dc.m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    {
        const CSelection diagonal(dc.m_hDC, pen.GetSafeHandle());
        ::MoveToEx(dc.m_hDC, rect.left, rect.bottom, nullptr);
        ::LineTo(dc.m_hDC, rect.right, rect.top);
    }
    ::RestoreDC(dc.m_hDC, saved);
}

} // namespace

IMPLEMENT_DYNCREATE(CColorPicker, CButton)

CColorPicker::CColorPicker()
    : m_crColor(::GetSysColor(COLOR_BTNFACE))
{
}

CColorPicker::CColorPicker(const wchar_t* themeLibrary)
    : m_theme(themeLibrary)
    , m_crColor(::GetSysColor(COLOR_BTNFACE))
{
}

CColorPicker::~CColorPicker() = default;

void CColorPicker::SetColor(COLORREF color)
{
    m_crColor = color;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorPicker::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    SizeToContent();
}

int CColorPicker::OnCreate(LPCREATESTRUCT create)
{
    if (CButton::OnCreate(create) == -1)
        return -1;
    // The library's creation hook calls no PreSubclassWindow, so a picker made by code takes the
    // owner-drawn style here.
    ModifyStyle(0, BS_OWNERDRAW);
    SizeToContent();
    return 0;
}

void CColorPicker::SizeToContent()
{
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    const int arrow = std::max({ ::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge, ::GetSystemMetrics(SM_CYVTHUMB),
        5 * cyEdge });

    CRect rect;
    GetWindowRect(&rect);
    if (const HWND parent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
    const int width = std::max(static_cast<int>(rect.Width()), 2 * (arrow + cxEdge));
    const int height = arrow + 2 * cyEdge;
    SetWindowPos(nullptr, rect.left, rect.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

    m_rcArrow.SetRect(width - arrow - cxEdge, cyEdge, width - cxEdge, height - cyEdge);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT item)
{
    const HDC dc = item->hDC;
    const CRect rect = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) || m_bPopupOpen;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;

    if (m_theme.IsAppThemed()) {
        CWinApp* app = AfxGetApp();
        CWnd* mainWnd = app ? app->m_pMainWnd : nullptr;
        if (m_theme.Open(mainWnd ? mainWnd->m_hWnd : nullptr, L"COMBOBOX")) {
            m_theme.DrawBackground(dc, kDropDownButton, selected ? kStatePressed : kStateNormal, m_rcArrow);
            m_theme.Close(TRUE);
        }
    } else {
        RECT arrow = m_rcArrow;
        ::DrawFrameControl(dc, &arrow, DFC_SCROLL,
            DFCS_SCROLLDOWN | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    }

    CDC wrapper;
    wrapper.Attach(dc);
    CBrush shadow;
    if (shadow.CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW)))
        wrapper.FrameRect(&rect, &shadow);

    // Three pixels at 96 dots per inch, at the picker's resolution.
    const int inset = ScaleForWindow(m_hWnd, 3);
    CRect swatch = rect;
    swatch.DeflateRect(inset, inset);
    swatch.right -= m_rcArrow.Width();
    swatch.bottom += 1;
    if (!disabled && m_crColor == kNoColor)
        DrawNoColor(wrapper, swatch);
    else
        FillRect(wrapper, swatch, disabled || m_crColor == 0xFF000000 ? ::GetSysColor(COLOR_BTNFACE) : m_crColor);

    if (item->itemState & ODS_FOCUS) {
        CRect focus = swatch;
        focus.DeflateRect(1, 1);
        ::DrawFocusRect(dc, &focus);
    }
}

void CColorPicker::OnClicked()
{
    m_bPopupOpen = true;
    Invalidate();
    CRect rect;
    GetWindowRect(&rect);
    // The pop-up deletes itself with its window; one that got no window has nobody else to delete it.
    auto* popup = new CColorPopup(CPoint(rect.left, rect.bottom), m_crColor, this, m_strMoreText);
    if (!popup->m_hWnd)
        delete popup;
    ::SendMessageW(::GetParent(m_hWnd), WM_COLORPICK_DROPDOWN, m_crColor, GetDlgCtrlID());
}

void CColorPicker::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_F4 && !m_bPopupOpen)
        OnClicked();
    else
        Default();
}

LRESULT CColorPicker::OnSysKeyDown(WPARAM key, LPARAM)
{
    if ((key == VK_DOWN || key == VK_UP) && !m_bPopupOpen) {
        OnClicked();
        return 0;
    }
    return Default();
}

void CColorPicker::CloseUp(UINT message, COLORREF color)
{
    m_bPopupOpen = false;
    // The colour dialog hands the activation back to the pop-up, which goes now: without this the
    // picker's dialog would stay inactive (a grey title, no keys) until it is clicked.
    const HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    if (top && ::GetActiveWindow() != top) {
        ::SetActiveWindow(top);
        ::SetFocus(m_hWnd);
    }
    SetColor(color);
    const HWND parent = ::GetParent(m_hWnd);
    ::SendMessageW(parent, WM_COLORPICK_CLOSEUP, color, GetDlgCtrlID());
    ::SendMessageW(parent, message, color, GetDlgCtrlID());
}

LRESULT CColorPicker::OnSelEndOK(WPARAM color, LPARAM)
{
    CloseUp(WM_COLORPICK_SELENDOK, static_cast<COLORREF>(color));
    return TRUE;
}

LRESULT CColorPicker::OnSelEndCancel(WPARAM color, LPARAM)
{
    CloseUp(WM_COLORPICK_SELENDCANCEL, static_cast<COLORREF>(color));
    return TRUE;
}

LRESULT CColorPicker::OnSelChange(WPARAM color, LPARAM)
{
    ::SendMessageW(::GetParent(m_hWnd), WM_COLORPICK_SELCHANGE, color, GetDlgCtrlID());
    return TRUE;
}

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
ON_MESSAGE(WM_COLORPICK_SELENDOK, OnSelEndOK)
ON_MESSAGE(WM_COLORPICK_SELENDCANCEL, OnSelEndCancel)
ON_MESSAGE(WM_COLORPICK_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

void DDX_ColorPicker(CDataExchange* dx, int id, COLORREF& color)
{
    const HWND control = dx->PrepareCtrl(id);
    // Only a button bound to a picker (DDX_Control first) takes part.
    auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(control));
    if (!picker)
        return;
    if (dx->m_bSaveAndValidate)
        color = picker->GetColor();
    else
        picker->SetColor(color);
}
