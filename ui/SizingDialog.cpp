#include "SizingDialog.h"

namespace {

const SIZING_MAP_ENTRY kEmptyResizeMap[] = { { -1, 0 } };

CRect ChildRectInClient(const CWnd& dialog, HWND child)
{
    CRect rect;
    ::GetWindowRect(child, &rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

} // namespace

BEGIN_MESSAGE_MAP(CSizingDialog, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
ON_MESSAGE(kShowHeldSizeMessage, OnShowHeldSize)
END_MESSAGE_MAP()

CSizingDialog::CSizingDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent)
{
}

const SIZING_MAP_ENTRY* CSizingDialog::GetResizeMap() const { return kEmptyResizeMap; }

void CSizingDialog::InitResizing(BOOL gripper, BOOL minimumSize, DWORD forcedStyle)
{
    if ((GetStyle() & forcedStyle) != forcedStyle)
        ModifyStyle(0, forcedStyle);
    m_ResizeEntries.clear();
    m_nMinTrackWidth = m_nMinTrackHeight = -1;

    CRect client;
    GetClientRect(&client);
    m_nInitialClientWidth = client.Width();
    m_nInitialClientHeight = client.Height();
    m_bGripper = 0;

    if (gripper && !::GetDlgItem(m_hWnd, kGripperId)) {
        // The size box style puts the grip into the bottom-right corner of the rectangle it is given.
        m_wndGripper.CreateEx(0, u"SCROLLBAR", u"",
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEBOX | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, client,
            this, kGripperId);
        if (m_wndGripper.m_hWnd) {
            m_bGripper = 1;
            m_ResizeEntries.push_back({ kGripperId, kGripper | kRepaint | kMoveBottom | kMoveRight,
                ChildRectInClient(*this, m_wndGripper.m_hWnd) });
        }
    }

    if (minimumSize) {
        CRect window;
        GetWindowRect(&window);
        m_nMinTrackWidth = window.Width();
        m_nMinTrackHeight = window.Height();
    }

    for (const SIZING_MAP_ENTRY* entry = GetResizeMap(); entry->nID != -1; ++entry) {
        if (const HWND control = ::GetDlgItem(m_hWnd, entry->nID))
            m_ResizeEntries.push_back({ entry->nID, entry->nFlags, ChildRectInClient(*this, control) });
    }
}

void CSizingDialog::UpdateLayout(int cx, int cy)
{
    const int dx = cx - m_nInitialClientWidth;
    const int dy = cy - m_nInitialClientHeight;
    for (const ResizeEntry& entry : m_ResizeEntries)
        PositionControl(entry, dx, dy);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSizingDialog::PositionControl(const ResizeEntry& entry, int dx, int dy)
{
    const HWND control = ::GetDlgItem(m_hWnd, entry.nID);
    if (!control)
        return;
    CRect rect = ChildRectInClient(*this, control);
    if (entry.nFlags & (kSizeRight | kMoveRight)) {
        rect.right = entry.rcInitial.right + dx;
        if (entry.nFlags & kMoveRight)
            rect.left = entry.rcInitial.left + dx;
    }
    if (entry.nFlags & (kSizeBottom | kMoveBottom)) {
        rect.bottom = entry.rcInitial.bottom + dy;
        if (entry.nFlags & kMoveBottom)
            rect.top = entry.rcInitial.top + dy;
    }
    if (entry.nFlags & kRepaint)
        ::InvalidateRect(control, nullptr, TRUE);
    if (entry.nFlags & (kSizeRight | kSizeBottom | kMoveRight | kMoveBottom | kRepaint))
        ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
            SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSizingDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_bGripper) {
        if (type == SIZE_MAXIMIZED)
            m_wndGripper.ShowWindow(SW_HIDE);
        else if (type == SIZE_RESTORED)
            m_wndGripper.ShowWindow(SW_SHOW);
    }
    if (type == SIZE_MINIMIZED)
        return;
    UpdateLayout(cx, cy);
}

void CSizingDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (m_nMinTrackWidth != -1 && m_nMinTrackHeight != -1) {
        info->ptMinTrackSize.x = m_nMinTrackWidth;
        info->ptMinTrackSize.y = m_nMinTrackHeight;
    }
    CDialog::OnGetMinMaxInfo(info);
}

LRESULT CSizingDialog::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    const int askedWidth = pos->cx;
    const int askedHeight = pos->cy;
    // The default handling holds the size to the smallest that WM_GETMINMAXINFO gives.
    const LRESULT result = Default();
    if (!(pos->flags & SWP_NOSIZE) && (pos->cx > askedWidth || pos->cy > askedHeight))
        PostMessage(kShowHeldSizeMessage);
    return result;
}

LRESULT CSizingDialog::OnShowHeldSize(WPARAM, LPARAM)
{
    // A window manager under Wine is never told the smallest size and may have drawn the frame smaller than
    // the size held; set again from here, outside its own resize, the size reaches it. On Windows the frame
    // has that size already and this changes nothing.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return 0;
}
