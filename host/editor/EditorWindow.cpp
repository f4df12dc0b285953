#include "host/editor/EditorWindow.h"

#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/common/Placement.h"
#include "platform/win/Canvas.h"
#include "host/editor/EditorBreakpoints.h"
#include "host/editor/EditorCommands.h"
#include "host/editor/RecoveryCopy.h"
#include "host/files/WindowsPath.h"
#include "host/resources/HostResource.h"
#include "platform/Exception.h"
#include "platform/win/CentreOnOwner.h"
#include "platform/win/DC.h"
#include "platform/win/Pen.h"
#include "platform/win/WideText.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>

namespace {

const COLORREF kPageColor = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kFrameColor = RGB(0x99, 0x99, 0x99);
const wchar_t kAppName[] = L"Corvane";

CString WithoutAccessKey(const char16_t* label)
{
    CString text(label);
    text.Remove(u'&');
    return text;
}

} // namespace

CEditorWindow::CEditorWindow(const CExtensionModule& module, CEditorDocument& document, EditorSettings settings)
    : m_module(module)
    , m_document(document)
    , m_settings(std::move(settings))
{
    int cx = kPlacedObjectWidth;
    int cy = kPlacedObjectHeight;
    int minimumCx = 0;
    int minimumCy = 0;
    m_document.Object().GetMinimumSize(minimumCx, minimumCy);
    cx = std::max(cx, minimumCx);
    cy = std::max(cy, minimumCy);
    m_rcObject = { kEditorPageMargin, kEditorPageMargin, kEditorPageMargin + cx, kEditorPageMargin + cy };
}

void CEditorWindow::Run()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls { sizeof(controls), ICC_BAR_CLASSES };
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    // The object's procedure takes over from the first message (CreateEx); the class gives the default one.
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The program's icon in the title bar and the task bar, at the sizes the system asks for.
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_HOST), IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_HOST), IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.lpszClassName = kEditorWindowClass;
    RegisterClassExW(&windowClass);

    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_EDITOR_MENU));
    m_hBreakpointMenu = CreatePopupMenu();
    for (int i = 0; i < kEditorBreakpointCount; ++i)
        AppendMenuW(m_hBreakpointMenu, MF_STRING, kCommandFirstBreakpoint + i, AfxW(kEditorBreakpoints[i].label));
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hBreakpointMenu), L"&Breakpoint");

    // No title until the record's name is shown: another program waiting for the title then reads that one.
    if (!CreateEx(0, AfxU(kEditorWindowClass), nullptr,
            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
            menu)) {
        DestroyMenu(menu);
        wchar_t display[256] = {};
        GetEnvironmentVariableW(L"DISPLAY", display, 256);
        CString message;
        message.Format(u"edit: no window could be opened: no X server answers at DISPLAY=%s",
            AfxU(display));
        throw HostError { message };
    }
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    PostMessage(kOfferRecoveryMessage);
    // Ctrl-C and a closing console ask as the close button does, so unsaved changes are not lost unasked.
    CloseWindowOnInterrupt(m_hWnd);

    const HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_EDITOR_KEYS));
    MSG message;
    for (;;) {
        // Between two messages no handler runs, so no temporary wrapper is held.
        AfxDeleteTempWnds();
        if (GetMessageW(&message, nullptr, 0, 0) <= 0)
            break;
        if (TranslateAcceleratorW(m_hWnd, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CloseWindowOnInterrupt(nullptr);
}

BEGIN_MESSAGE_MAP(CEditorWindow, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_COMMAND(kCommandOpen, Open)
ON_COMMAND(kCommandSave, OnSave)
ON_COMMAND(kCommandSaveAs, SaveAs)
ON_COMMAND(kCommandUndo, Undo)
ON_COMMAND(kCommandRedo, Redo)
ON_COMMAND(kCommandPublish, Publish)
ON_COMMAND(kCommandExit, OnClose)
ON_COMMAND(kCommandProperties, OpenProperties)
ON_COMMAND(kCommandAddSitePages, AddSitePages)
ON_COMMAND(kCommandImportPage, ImportMenuFromPage)
ON_COMMAND(kCommandPreview, PreviewInBrowser)
ON_COMMAND_RANGE(kCommandFirstBreakpoint, kCommandFirstBreakpoint + kEditorBreakpointCount - 1, OnBreakpoint)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_WM_CLOSE()
ON_WM_ACTIVATE()
ON_MESSAGE(kCheckDiskMessage, OnCheckDisk)
ON_WM_DESTROY()
ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
ON_MESSAGE(WM_ENDSESSION, OnEndSession)
ON_MESSAGE(kSessionEndingMessage, OnSessionEnding)
ON_MESSAGE(kAskAtSessionEndMessage, OnAskAtSessionEnd)
ON_MESSAGE(kOfferRecoveryMessage, OnOfferRecovery)
ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
END_MESSAGE_MAP()

LRESULT CEditorWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return CWnd::WindowProc(message, wParam, lParam);
    } catch (const HostError& e) {
        ShowError(u"The command failed.", e.message);
    } catch (const CException&) {
        ShowError(u"The command failed.", u"the class library reported an error");
    } catch (...) {
        ShowError(u"The command failed.", u"an unexpected error");
    }
    return 0;
}

int CEditorWindow::OnCreate(LPCREATESTRUCT)
{
    m_hStatus = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    RECT status {};
    ::GetWindowRect(m_hStatus, &status);
    // Shown only while the page does not fit the window.
    for (const DWORD direction : { DWORD(SBS_HORZ), DWORD(SBS_VERT) })
        m_hScrollBars[direction == SBS_HORZ ? SB_HORZ : SB_VERT] = CreateWindowExW(0, L"ScrollBar", nullptr,
            WS_CHILD | direction, 0, 0, 0, 0, m_hWnd, nullptr, GetModuleHandleW(nullptr), nullptr);

    // The page holds the object with a margin all around; the window is as large as the page.
    RECT frame { 0, 0, m_rcObject.right + kEditorPageMargin, m_rcObject.bottom + kEditorPageMargin + (status.bottom - status.top) };
    AdjustWindowRectEx(&frame, GetStyle(), TRUE, 0);
    SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_document.Object().Move(&m_rcObject);
    SelectBreakpoint(m_settings.breakpoint);
    m_document.TakeAsSaved();  // showing the first breakpoint is no change
    if (!m_document.LoadWarning().IsEmpty())
        ShowStatus(m_document.LoadWarning());
    UpdateTitle();
    return 0;
}

void CEditorWindow::OnSize(UINT, int, int)
{
    ::SendMessageW(m_hStatus, WM_SIZE, 0, 0);
    // The bar redraws only what it gained; its old right end (the border, the size grip) would stay drawn.
    ::InvalidateRect(m_hStatus, nullptr, TRUE);
    UpdateScrollBars();
}

void CEditorWindow::UpdateScrollBars()
{
    RECT client {};
    GetClientRect(&client);
    RECT status {};
    ::GetWindowRect(m_hStatus, &status);
    // Indexed by the bar, SB_HORZ (0) and SB_VERT (1). A bar that one direction needs takes room from the other.
    const int thickness[2] = { ::GetSystemMetrics(SM_CYHSCROLL), ::GetSystemMetrics(SM_CXVSCROLL) };
    const int room[2] = { client.right, client.bottom - (status.bottom - status.top) };
    const int page[2] = { m_rcObject.right + kEditorPageMargin, m_rcObject.bottom + kEditorPageMargin };
    bool needed[2] = { page[SB_HORZ] > room[SB_HORZ], page[SB_VERT] > room[SB_VERT] };
    needed[SB_HORZ] = needed[SB_HORZ] || (needed[SB_VERT] && page[SB_HORZ] > room[SB_HORZ] - thickness[SB_VERT]);
    needed[SB_VERT] = needed[SB_VERT] || (needed[SB_HORZ] && page[SB_VERT] > room[SB_VERT] - thickness[SB_HORZ]);
    const int shown[2] = { std::max(room[SB_HORZ] - (needed[SB_VERT] ? thickness[SB_VERT] : 0), 0),
        std::max(room[SB_VERT] - (needed[SB_HORZ] ? thickness[SB_HORZ] : 0), 0) };
    LONG* position[2] = { &m_ptScroll.x, &m_ptScroll.y };
    const POINT before = m_ptScroll;
    for (const int bar : { SB_HORZ, SB_VERT }) {
        *position[bar] = std::clamp<LONG>(*position[bar], 0, std::max(page[bar] - shown[bar], 0));
        SCROLLINFO info {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = page[bar] - 1;
        info.nPage = static_cast<UINT>(shown[bar]);
        info.nPos = *position[bar];
        ::SetScrollInfo(m_hScrollBars[bar], SB_CTL, &info, TRUE);
    }
    // The bars lie above the status bar, along the page's shown part.
    ::SetWindowPos(m_hScrollBars[SB_HORZ], nullptr, 0, shown[SB_VERT], shown[SB_HORZ], thickness[SB_HORZ],
        SWP_NOZORDER | SWP_NOACTIVATE | (needed[SB_HORZ] ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    ::SetWindowPos(m_hScrollBars[SB_VERT], nullptr, shown[SB_HORZ], 0, thickness[SB_VERT], shown[SB_VERT],
        SWP_NOZORDER | SWP_NOACTIVATE | (needed[SB_VERT] ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (before.x != m_ptScroll.x || before.y != m_ptScroll.y)
        Invalidate(FALSE);
}

void CEditorWindow::Scroll(int bar, WPARAM request)
{
    SCROLLINFO info {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hScrollBars[bar], SB_CTL, &info);
    int position = info.nPos;
    const int line = 16;
    switch (LOWORD(request)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    (bar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y) = position;
    UpdateScrollBars();
    Invalidate(FALSE);
}

LRESULT CEditorWindow::OnHScroll(WPARAM wParam, LPARAM)
{
    Scroll(SB_HORZ, wParam);
    return 0;
}

LRESULT CEditorWindow::OnVScroll(WPARAM wParam, LPARAM)
{
    Scroll(SB_VERT, wParam);
    return 0;
}

LRESULT CEditorWindow::OnDpiChanged(WPARAM, LPARAM suggested)
{
    const RECT* rect = reinterpret_cast<const RECT*>(suggested);
    SetWindowPos(nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
    return 0;
}

BOOL CEditorWindow::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers everything

void CEditorWindow::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // The object draws into a surface of its own that has no clipping, then the damaged part is copied:
    // the object's drawing never sees the window's update region. The surface is the page as far as it is
    // scrolled and shown.
    CCanvas canvas(std::max<LONG>(client.right + m_ptScroll.x, 1), std::max<LONG>(client.bottom + m_ptScroll.y, 1));
    if (!canvas.IsValid())
        return;
    canvas.Fill(kPageColor);
    {
        CPen pen;
        pen.CreatePen(PS_DOT, 1, kFrameColor);
        const CSelection framePen(canvas.Dc(), pen.GetSafeHandle());
        const CSelection noFill(canvas.Dc(), GetStockObject(NULL_BRUSH));
        Rectangle(canvas.Dc(), m_rcObject.left - 2, m_rcObject.top - 2, m_rcObject.right + 2, m_rcObject.bottom + 2);
    }
    m_document.Object().Draw(canvas.Dc(), &m_rcObject);
    GdiFlush();
    const RECT& damaged = dc.m_ps.rcPaint;
    BitBlt(dc.m_hDC, damaged.left, damaged.top, damaged.right - damaged.left, damaged.bottom - damaged.top, canvas.Dc(),
        damaged.left + m_ptScroll.x, damaged.top + m_ptScroll.y, SRCCOPY);
}

void CEditorWindow::OnLButtonDblClk(UINT, CPoint point)
{
    if (PtInRect(&m_rcObject, { point.x + m_ptScroll.x, point.y + m_ptScroll.y }))
        OpenProperties();
}

void CEditorWindow::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    if (state != WA_INACTIVE)
        PostMessage(kCheckDiskMessage);
    CWnd::OnActivate(state, other, minimized);
}

LRESULT CEditorWindow::OnCheckDisk(WPARAM, LPARAM)
{
    OfferReload();
    return 0;
}

void CEditorWindow::OnDestroy()
{
    RemovePreview();
    // Closed after the question (saved or given up) or without changes: no copy is left to offer.
    ForgetRecoveryCopy(m_document.Path());
    PostQuitMessage(0);
}

void CEditorWindow::OnClose()
{
    if (SaveChangesBefore(u"closing"))
        DestroyWindow();
}

LRESULT CEditorWindow::OnInitMenuPopup(WPARAM wParam, LPARAM)
{
    const HMENU menu = reinterpret_cast<HMENU>(wParam);
    EnableMenuItem(menu, kCommandUndo, MF_BYCOMMAND | (m_history.CanUndo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, kCommandRedo, MF_BYCOMMAND | (m_history.CanRedo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, kCommandAddSitePages, MF_BYCOMMAND | (SiteOption().IsEmpty() ? MF_GRAYED : MF_ENABLED));
    return 0;
}

void CEditorWindow::SelectBreakpoint(int row)
{
    m_settings.breakpoint = row;
    m_document.Object().LoadBreakpointData(kEditorBreakpoints[row].id, 0);
    CheckMenuRadioItem(m_hBreakpointMenu, kCommandFirstBreakpoint, kCommandFirstBreakpoint + kEditorBreakpointCount - 1,
        kCommandFirstBreakpoint + row, MF_BYCOMMAND);
    ShowStatus(CString(u"Breakpoint: ") + WithoutAccessKey(kEditorBreakpoints[row].label));
    Invalidate(FALSE);
    UpdateTitle();
}

int CEditorWindow::Ask(const CString& question, UINT type) const
{
    return AfxMessageBoxOver(m_hWnd, AfxW(question), kAppName, type);
}

void CEditorWindow::ShowError(const CString& what, const CString& why) const
{
    Ask(what + u"\n\n" + why, MB_OK | MB_ICONERROR);
}

void CEditorWindow::ShowStatus(const CString& text) const
{
    ::SendMessageW(m_hStatus, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(AfxW(text)));
}

void CEditorWindow::UpdateTitle() const
{
    const CString title = (m_document.IsModified() ? CString(u"*") : CString()) + m_document.Name() + u" - Corvane";
    ::SetWindowTextW(m_hWnd, AfxW(title));
}
