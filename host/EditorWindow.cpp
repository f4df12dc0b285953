#include "EditorWindow.h"

#include "Canvas.h"
#include "EditorBreakpoints.h"
#include "EditorCommands.h"
#include "HostError.h"
#include "ObjectOptions.h"
#include "PublishedLinks.h"
#include "RecordFile.h"
#include "WindowsPath.h"
#include "platform/Exception.h"

#include <algorithm>
#include <commctrl.h>
#include <commdlg.h>
#include <iterator>

namespace {

const COLORREF kPageColor = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kFrameColor = RGB(0x99, 0x99, 0x99);
const wchar_t kAppName[] = L"Corvane";
// Posted on activation, so that a question is not asked inside the activation itself.
const UINT kCheckDiskMessage = WM_APP + 1;


CString WithoutAccessKey(const char16_t* label)
{
    CString text(label);
    text.Remove(u'&');
    return text;
}

struct MenuRow {
    unsigned id;  // 0: a separator
    const char16_t* text;
};

const MenuRow kFileMenu[] = {
    { kCommandSave, u"&Save\tCtrl+S" },
    { kCommandPublish, u"&Publish...\tCtrl+P" },
    { 0, nullptr },
    { kCommandExit, u"E&xit" },
};
const MenuRow kObjectMenu[] = {
    { kCommandProperties, u"&Properties...\tEnter" },
};

HMENU Popup(const MenuRow* rows, size_t count)
{
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].id == 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, rows[i].id, reinterpret_cast<const wchar_t*>(rows[i].text));
    }
    return menu;
}

HACCEL Accelerators()
{
    ACCEL keys[] = {
        { FVIRTKEY | FCONTROL, 'S', kCommandSave },
        { FVIRTKEY | FCONTROL, 'P', kCommandPublish },
        { FVIRTKEY, VK_RETURN, kCommandProperties },
    };
    return CreateAcceleratorTableW(keys, sizeof(keys) / sizeof(keys[0]));
}

// The folder the user picks by choosing where the page's index.html goes; empty when cancelled.
CString PickPublishFolder(HWND owner)
{
    wchar_t file[MAX_PATH] = L"index.html";
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"Web page (index.html)\0index.html\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Publish the page into a folder";
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog))
        return CString();
    CString path(reinterpret_cast<const char16_t*>(file));
    return path.Left(std::max(path.ReverseFind(u'\\'), 0));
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
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kEditorWindowClass;
    RegisterClassExW(&windowClass);

    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kFileMenu, std::size(kFileMenu))), L"&File");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kObjectMenu, std::size(kObjectMenu))), L"&Object");
    m_hBreakpointMenu = CreatePopupMenu();
    for (int i = 0; i < kEditorBreakpointCount; ++i)
        AppendMenuW(m_hBreakpointMenu, MF_STRING, kCommandFirstBreakpoint + i, Wide(kEditorBreakpoints[i].label));
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hBreakpointMenu), L"&Breakpoint");

    m_hWnd = CreateWindowExW(0, kEditorWindowClass, kAppName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, this);
    if (!m_hWnd) {
        DestroyMenu(menu);
        wchar_t display[256] = {};
        GetEnvironmentVariableW(L"DISPLAY", display, 256);
        CString message;
        message.Format(u"edit: no window could be opened: no X server answers at DISPLAY=%s",
            reinterpret_cast<const char16_t*>(display));
        throw HostError { message };
    }
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    UpdateWindow(m_hWnd);

    const HACCEL accelerators = Accelerators();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorW(m_hWnd, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyAcceleratorTable(accelerators);
}

LRESULT CALLBACK CEditorWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CEditorWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hWnd = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CEditorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // Nothing may unwind through the system's dispatch: a failure ends here, shown to the user.
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (const HostError& e) {
        self->ShowError(u"The command failed.", e.message);
    } catch (const CException&) {
        self->ShowError(u"The command failed.", u"the class library reported an error");
    } catch (...) {
        self->ShowError(u"The command failed.", u"an unexpected error");
    }
    return 0;
}

LRESULT CEditorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_SIZE:
        SendMessageW(m_hStatus, WM_SIZE, 0, 0);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers everything
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDBLCLK: {
        const POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        if (PtInRect(&m_rcObject, point))
            OpenProperties();
        return 0;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessageW(m_hWnd, kCheckDiskMessage, 0, 0);
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    case kCheckDiskMessage:
        OfferReload();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CEditorWindow::OnCreate()
{
    m_hStatus = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    RECT status {};
    GetWindowRect(m_hStatus, &status);

    // The page holds the object with a margin all around; the window is as large as the page.
    RECT frame { 0, 0, m_rcObject.right + kEditorPageMargin, m_rcObject.bottom + kEditorPageMargin + (status.bottom - status.top) };
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)), TRUE, 0);
    SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_document.Object().Move(&m_rcObject);
    SelectBreakpoint(m_settings.breakpoint);
    m_document.TakeAsSaved();  // showing the first breakpoint is no change
    UpdateTitle();
}

void CEditorWindow::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client;
    GetClientRect(m_hWnd, &client);
    // The object draws into a surface of its own that has no clipping, then the damaged part is copied:
    // the object's drawing never sees the window's update region.
    CCanvas canvas(std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    if (canvas.IsValid()) {
        canvas.Fill(kPageColor);
        HPEN pen = CreatePen(PS_DOT, 1, kFrameColor);
        HGDIOBJ oldPen = SelectObject(canvas.Dc(), pen);
        HGDIOBJ oldBrush = SelectObject(canvas.Dc(), GetStockObject(NULL_BRUSH));
        Rectangle(canvas.Dc(), m_rcObject.left - 2, m_rcObject.top - 2, m_rcObject.right + 2, m_rcObject.bottom + 2);
        SelectObject(canvas.Dc(), oldBrush);
        SelectObject(canvas.Dc(), oldPen);
        DeleteObject(pen);
        m_document.Object().Draw(canvas.Dc(), &m_rcObject);
        GdiFlush();
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
            paint.rcPaint.bottom - paint.rcPaint.top, canvas.Dc(), paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
    }
    EndPaint(m_hWnd, &paint);
}

void CEditorWindow::OnCommand(unsigned id)
{
    if (id >= kCommandFirstBreakpoint && id < kCommandFirstBreakpoint + kEditorBreakpointCount) {
        SelectBreakpoint(static_cast<int>(id - kCommandFirstBreakpoint));
        return;
    }
    switch (id) {
    case kCommandSave:
        Save();
        break;
    case kCommandPublish:
        Publish();
        break;
    case kCommandExit:
        OnClose();
        break;
    case kCommandProperties:
        OpenProperties();
        break;
    default:
        break;
    }
}

void CEditorWindow::OnClose()
{
    if (m_document.IsModified()) {
        CString question;
        question.Format(u"The menu in %s has changes that are not saved.\n\nSave them before closing?", m_document.Path());
        const int answer = MessageBoxW(m_hWnd, Wide(question), kAppName, MB_YESNOCANCEL | MB_ICONWARNING);
        if (answer == IDCANCEL || (answer == IDYES && !Save()))
            return;
    }
    DestroyWindow(m_hWnd);
}

void CEditorWindow::OpenProperties()
{
    m_document.Object().Properties(m_hWnd);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateTitle();
}

void CEditorWindow::OfferReload()
{
    if (m_bAsking || !Exists(m_document.Path()) || !m_document.TakeNewDiskChange())
        return;
    CString question;
    question.Format(u"%s was changed by another program.\n\nLoad it again?%s", m_document.Path(),
        m_document.IsModified() ? u" The changes made here that are not saved are lost." : u"");
    m_bAsking = true;
    const int answer = MessageBoxW(m_hWnd, Wide(question), kAppName, MB_YESNO | MB_ICONQUESTION);
    m_bAsking = false;
    if (answer != IDYES)
        return;
    m_document.Reload();
    SelectBreakpoint(m_settings.breakpoint);
    m_document.TakeAsSaved();  // showing the breakpoint is no change
    ShowStatus(CString(u"Loaded again: ") + m_document.Path());
    UpdateTitle();
}

void CEditorWindow::SelectBreakpoint(int row)
{
    m_settings.breakpoint = row;
    m_document.Object().LoadBreakpointData(kEditorBreakpoints[row].id, 0);
    CheckMenuRadioItem(m_hBreakpointMenu, kCommandFirstBreakpoint, kCommandFirstBreakpoint + kEditorBreakpointCount - 1,
        kCommandFirstBreakpoint + row, MF_BYCOMMAND);
    ShowStatus(CString(u"Breakpoint: ") + WithoutAccessKey(kEditorBreakpoints[row].label));
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateTitle();
}

bool CEditorWindow::Save()
{
    if (m_document.ChangedOnDisk()) {
        CString question;
        question.Format(u"%s was changed by another program since it was opened or saved here.\n\nSave over it?",
            m_document.Path());
        if (MessageBoxW(m_hWnd, Wide(question), kAppName, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            ShowStatus(u"Not saved: the file was changed by another program");
            return false;
        }
    }
    try {
        m_document.Save();
    } catch (const HostError& e) {
        ShowError(u"The menu was not saved.", e.message);
        return false;
    }
    ShowStatus(CString(u"Saved ") + m_document.Path());
    UpdateTitle();
    return true;
}

void CEditorWindow::Publish()
{
    const CString folder = PickPublishFolder(m_hWnd);
    if (folder.IsEmpty())
        return;
    std::vector<CString> warnings;
    try {
        if (m_settings.assets.IsEmpty())
            throw HostError { u"the editor was started without --assets DIR, the folder of the support files" };
        // A copy is published at the default breakpoint, so that the page's main style sheet has the
        // default font size whichever breakpoint the editor shows.
        auto copy = m_module.CreateObject();
        if (!copy)
            throw HostError { u"the module could not create an object" };
        LoadRecordBytes(*copy, RecordBytes(m_document.Object()));
        const ObjectSetup setup = ApplyObjectOptions(*copy, SplitOptions(m_settings.objectOptions));
        copy->LoadBreakpointData(kEditorBreakpoints[0].id, 0);
        PublishSettings page;
        page.out = folder;
        page.folders = setup.folders;
        page.linkBase = ParentPath(FullPath(m_document.Path()));
        page.assets = m_settings.assets;
        page.media = EditorMediaBreakpoints();
        page.site = LastSiteOption(SplitOptions(m_settings.objectOptions));
        page.allowOutsideFiles = AllowOutsideFiles(OutsideLinkedFiles(*copy, page.linkBase));
        warnings = PublishObjectPage(*copy, page);
    } catch (const HostError& e) {
        ShowError(u"The page was not published.", e.message);
        return;
    }
    CString status = CString(u"Published into ") + folder;
    for (const CString& warning : warnings)
        status += u"; " + warning;
    ShowStatus(status);
}

bool CEditorWindow::AllowOutsideFiles(const std::vector<CString>& files) const
{
    if (files.empty())
        return false;
    CString question(u"The menu links files from outside the record's folder:\n");
    for (size_t i = 0; i < files.size() && i < 10; ++i)
        question += u"\n" + files[i];
    if (files.size() > 10)
        question.AppendFormat(u"\n... and %u more", static_cast<unsigned>(files.size() - 10));
    question += u"\n\nPublish copies of them with the page?";
    return MessageBoxW(m_hWnd, Wide(question), kAppName, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void CEditorWindow::ShowError(const CString& what, const CString& why) const
{
    const CString text = what + u"\n\n" + why;
    MessageBoxW(m_hWnd, Wide(text), kAppName, MB_OK | MB_ICONERROR);
}

void CEditorWindow::ShowStatus(const CString& text) const
{
    SendMessageW(m_hStatus, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(text)));
}

void CEditorWindow::UpdateTitle() const
{
    const CString title = (m_document.IsModified() ? CString(u"*") : CString()) + m_document.Name() + u" - Corvane";
    SetWindowTextW(m_hWnd, Wide(title));
}
