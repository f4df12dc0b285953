#include "host/editor/EditorWindow.h"

#include "host/editor/Canvas.h"
#include "host/editor/EditorBreakpoints.h"
#include "host/editor/EditorCommands.h"
#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/common/ObjectOptions.h"
#include "host/editor/AddPagesDialog.h"
#include "host/editor/PublishDialog.h"
#include "host/publish/PublishedLinks.h"
#include "host/files/RecordFile.h"
#include "host/files/WindowsPath.h"
#include "host/tool/RecordTool.h"
#include "platform/Exception.h"
#include "platform/win/CentreOnOwner.h"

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
    { kCommandOpen, u"&Open...\tCtrl+O" },
    { kCommandSave, u"&Save\tCtrl+S" },
    { kCommandSaveAs, u"Save &As..." },
    { kCommandPublish, u"&Publish...\tCtrl+P" },
    { 0, nullptr },
    { kCommandExit, u"E&xit" },
};
const MenuRow kEditMenu[] = {
    { kCommandUndo, u"&Undo\tCtrl+Z" },
    { kCommandRedo, u"&Redo\tCtrl+Y" },
};
const MenuRow kObjectMenu[] = {
    { kCommandProperties, u"&Properties...\tEnter" },
    { kCommandAddSitePages, u"&Add pages from site..." },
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
        { FVIRTKEY | FCONTROL, 'O', kCommandOpen },
        { FVIRTKEY | FCONTROL, 'S', kCommandSave },
        { FVIRTKEY | FCONTROL, 'Z', kCommandUndo },
        { FVIRTKEY | FCONTROL, 'Y', kCommandRedo },
        { FVIRTKEY | FCONTROL, 'P', kCommandPublish },
        { FVIRTKEY, VK_RETURN, kCommandProperties },
    };
    return CreateAcceleratorTableW(keys, sizeof(keys) / sizeof(keys[0]));
}

// The wait cursor while the module's tool runs: the window takes no input until it has ended.
class CWaitCursor {
public:
    CWaitCursor() : m_hOld(SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)))) { }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { SetCursor(m_hOld); }

private:
    HCURSOR m_hOld;
};

const wchar_t kRecordFilter[] = L"Tree menu records (*.bin)\0*.bin\0All files (*.*)\0*.*\0";

// A record's path chosen in the common file dialog, centred over the editor; empty when cancelled.
CString PickRecord(HWND owner, const CString& start, bool save)
{
    wchar_t file[MAX_PATH] = {};
    const CString name = start.Mid(std::max(start.ReverseFind(u'\\'), start.ReverseFind(u'/')) + 1);
    if (save && name.GetLength() < MAX_PATH)
        std::copy(Wide(name), Wide(name) + name.GetLength(), file);
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kRecordFilter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"bin";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY
        | (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    const CCentreOnOwner centre(owner);
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return CString();
    return CString(reinterpret_cast<const char16_t*>(file));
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
    windowClass.lpszClassName = kEditorWindowClass;
    RegisterClassExW(&windowClass);

    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kFileMenu, std::size(kFileMenu))), L"&File");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kEditMenu, std::size(kEditMenu))), L"&Edit");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kObjectMenu, std::size(kObjectMenu))), L"&Object");
    m_hBreakpointMenu = CreatePopupMenu();
    for (int i = 0; i < kEditorBreakpointCount; ++i)
        AppendMenuW(m_hBreakpointMenu, MF_STRING, kCommandFirstBreakpoint + i, Wide(kEditorBreakpoints[i].label));
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hBreakpointMenu), L"&Breakpoint");

    // No title until the record's name is shown: another program waiting for the title then reads that one.
    if (!CreateEx(0, reinterpret_cast<const char16_t*>(kEditorWindowClass), nullptr,
            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
            menu)) {
        DestroyMenu(menu);
        wchar_t display[256] = {};
        GetEnvironmentVariableW(L"DISPLAY", display, 256);
        CString message;
        message.Format(u"edit: no window could be opened: no X server answers at DISPLAY=%s",
            reinterpret_cast<const char16_t*>(display));
        throw HostError { message };
    }
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    // Ctrl-C and a closing console ask as the close button does, so unsaved changes are not lost unasked.
    CloseWindowOnInterrupt(m_hWnd);

    const HACCEL accelerators = Accelerators();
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
    DestroyAcceleratorTable(accelerators);
    CloseWindowOnInterrupt(nullptr);
}

BEGIN_MESSAGE_MAP(CEditorWindow, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_COMMAND(kCommandOpen, Open)
ON_COMMAND(kCommandSave, OnSave)
ON_COMMAND(kCommandSaveAs, SaveAs)
ON_COMMAND(kCommandUndo, Undo)
ON_COMMAND(kCommandRedo, Redo)
ON_COMMAND(kCommandPublish, Publish)
ON_COMMAND(kCommandExit, OnClose)
ON_COMMAND(kCommandProperties, OpenProperties)
ON_COMMAND(kCommandAddSitePages, AddSitePages)
ON_COMMAND_RANGE(kCommandFirstBreakpoint, kCommandFirstBreakpoint + kEditorBreakpointCount - 1, OnBreakpoint)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_WM_CLOSE()
ON_WM_ACTIVATE()
ON_MESSAGE(kCheckDiskMessage, OnCheckDisk)
ON_WM_DESTROY()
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

    // The page holds the object with a margin all around; the window is as large as the page.
    RECT frame { 0, 0, m_rcObject.right + kEditorPageMargin, m_rcObject.bottom + kEditorPageMargin + (status.bottom - status.top) };
    AdjustWindowRectEx(&frame, GetStyle(), TRUE, 0);
    SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_document.Object().Move(&m_rcObject);
    SelectBreakpoint(m_settings.breakpoint);
    m_document.TakeAsSaved();  // showing the first breakpoint is no change
    UpdateTitle();
    return 0;
}

void CEditorWindow::OnSize(UINT, int, int) { ::SendMessageW(m_hStatus, WM_SIZE, 0, 0); }

BOOL CEditorWindow::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers everything

void CEditorWindow::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client;
    GetClientRect(&client);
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

void CEditorWindow::OnLButtonDblClk(UINT, CPoint point)
{
    if (PtInRect(&m_rcObject, point))
        OpenProperties();
}

void CEditorWindow::OnBreakpoint(UINT id)
{
    Edit([&] { SelectBreakpoint(static_cast<int>(id - kCommandFirstBreakpoint)); });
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

void CEditorWindow::OnSave() { Save(); }

void CEditorWindow::OnDestroy() { PostQuitMessage(0); }

void CEditorWindow::OnClose()
{
    if (SaveChangesBefore(u"closing"))
        DestroyWindow();
}

bool CEditorWindow::SaveChangesBefore(const char16_t* action)
{
    if (!m_document.IsModified())
        return true;
    CString question;
    question.Format(u"The menu in %s has changes that are not saved.\n\nSave them before %s?", m_document.Path(), action);
    const int answer = Ask(question, MB_YESNOCANCEL | MB_ICONWARNING);
    return answer == IDNO || (answer == IDYES && Save());
}

LRESULT CEditorWindow::OnInitMenuPopup(WPARAM wParam, LPARAM)
{
    const HMENU menu = reinterpret_cast<HMENU>(wParam);
    EnableMenuItem(menu, kCommandUndo, MF_BYCOMMAND | (m_history.CanUndo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, kCommandRedo, MF_BYCOMMAND | (m_history.CanRedo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, kCommandAddSitePages, MF_BYCOMMAND | (SiteOption().IsEmpty() ? MF_GRAYED : MF_ENABLED));
    return 0;
}

void CEditorWindow::OpenProperties()
{
    Edit([&] { m_document.Object().Properties(m_hWnd); });
    Invalidate(FALSE);
    UpdateTitle();
}

void CEditorWindow::AddSitePages()
{
    const CString site = SiteOption();
    if (site.IsEmpty())
        return;
    // The tool runs under the same Windows: it takes the path as the editor finds the file.
    const CString sitePath = FullPath(site);
    EditorState before = State();
    int count = 0;
    std::vector<OutlineItem> outline;
    try {
        const CWaitCursor wait;
        count = UnlinkedSitePageCount(before.record, sitePath);
        if (count > 0)
            outline = RecordOutline(before.record);
    } catch (const HostError& e) {
        ShowError(u"No pages were added.", e.message);
        return;
    }
    if (count == 0) {
        Ask(u"Every page of the site is in the menu already.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAddPagesDialog dialog(this, count, std::move(outline));
    if (dialog.DoModal() != IDOK)
        return;
    try {
        const CWaitCursor wait;
        Restore({ WithUnlinkedSitePages(before.record, sitePath, dialog.m_under), m_settings.breakpoint });
    } catch (const HostError& e) {
        ShowError(u"No pages were added.", e.message);
        return;
    }
    m_history.Record(std::move(before));
    CString status;
    status.Format(count == 1 ? u"Added %d page of the site" : u"Added %d pages of the site", count);
    ShowStatus(status);
    UpdateTitle();
}

CString CEditorWindow::SiteOption() const { return LastSiteOption(SplitOptions(m_settings.objectOptions)); }

template <typename Change>
void CEditorWindow::Edit(Change change)
{
    EditorState before = State();
    change();
    if (RecordBytes(m_document.Object()) != before.record)
        m_history.Record(std::move(before));
}

EditorState CEditorWindow::State() const { return { RecordBytes(m_document.Object()), m_settings.breakpoint }; }

CExtensionModule::ObjectPtr CEditorWindow::FreshObject(const std::vector<BYTE>* record, const CString& path) const
{
    auto object = m_module.CreateObject();
    if (!object)
        throw HostError { u"the module could not create an object" };
    if (record)
        LoadRecordBytes(*object, *record);
    else
        LoadRecordFile(*object, path);
    ApplyObjectOptions(*object, SplitOptions(m_settings.objectOptions), &m_settings.siteTexts);
    object->Move(&m_rcObject);
    return object;
}

void CEditorWindow::Restore(const EditorState& state)
{
    m_document.Replace(FreshObject(&state.record, CString()));
    // The breakpoint shown then: loading it again changes nothing that is stored, as it was shown with it.
    SelectBreakpoint(state.breakpoint);
}

void CEditorWindow::Undo()
{
    if (m_history.CanUndo())
        Restore(m_history.Undo(State()));
}

void CEditorWindow::Redo()
{
    if (m_history.CanRedo())
        Restore(m_history.Redo(State()));
}

void CEditorWindow::Open()
{
    if (!SaveChangesBefore(u"opening another"))
        return;
    const CString path = PickRecord(m_hWnd, m_document.Path(), false);
    if (path.IsEmpty())
        return;
    try {
        // A record that cannot be read leaves the menu shown as it is.
        OpenRecord(path);
    } catch (const HostError& e) {
        ShowError(u"The menu was not opened.", e.message);
        return;
    }
    ShowStatus(CString(u"Opened ") + path);
    UpdateTitle();
}

void CEditorWindow::OpenRecord(const CString& path)
{
    m_document.Open(path, [this](const CString& file) { return FreshObject(nullptr, file); });
    m_history.Clear();
    SelectBreakpoint(m_settings.breakpoint);
    m_document.TakeAsSaved();  // showing the breakpoint is no change
}

void CEditorWindow::OfferReload()
{
    if (m_bAsking || !Exists(m_document.Path()) || !m_document.TakeNewDiskChange())
        return;
    CString question;
    question.Format(u"%s was changed by another program.\n\nLoad it again?%s", m_document.Path(),
        m_document.IsModified() ? u" The changes made here that are not saved are lost." : u"");
    m_bAsking = true;
    const int answer = Ask(question, MB_YESNO | MB_ICONQUESTION);
    m_bAsking = false;
    if (answer != IDYES)
        return;
    OpenRecord(m_document.Path());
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
    Invalidate(FALSE);
    UpdateTitle();
}

void CEditorWindow::SaveAs()
{
    const CString path = PickRecord(m_hWnd, m_document.Path(), true);
    if (path.IsEmpty())
        return;
    try {
        m_document.SaveAs(path);
    } catch (const HostError& e) {
        ShowError(u"The menu was not saved.", e.message);
        return;
    }
    ShowStatus(CString(u"Saved ") + m_document.Path());
    UpdateTitle();
}

bool CEditorWindow::Save()
{
    if (m_document.ChangedOnDisk()) {
        CString question;
        question.Format(u"%s was changed by another program since it was opened or saved here.\n\nSave over it?",
            m_document.Path());
        if (Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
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
    const CString record = FullPath(m_document.Path());
    CPublishDialog dialog(this, LoadPublishChoices(record));
    if (dialog.DoModal() != IDOK)
        return;
    const PublishChoices& choices = dialog.m_choices;
    StorePublishChoices(record, choices);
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
        const ObjectSetup setup = ApplyObjectOptions(*copy, SplitOptions(m_settings.objectOptions), &m_settings.siteTexts);
        copy->LoadBreakpointData(kEditorBreakpoints[0].id, 0);
        PublishSettings page;
        // A folder typed as relative is the record's neighbour, wherever the editor was started from.
        page.out = FullPathFrom(ParentPath(record), choices.folder);
        page.title = choices.title;
        page.lang = choices.lang;
        page.label = choices.label;
        page.folders = setup.folders;
        page.linkBase = ParentPath(record);
        page.assets = m_settings.assets;
        page.media = EditorMediaBreakpoints();
        page.site = SiteOption();
        const std::vector<CString> missing = MissingLinkedFiles(*copy, page);
        if (!missing.empty()) {
            CString question = u"These links name files that cannot be read:\n";
            for (const CString& line : missing)
                question += u"\n" + line;
            question += u"\n\nPublish the page without these files?";
            if (Ask(question, MB_YESNO | MB_ICONWARNING) != IDYES) {
                ShowStatus(u"Not published");
                return;
            }
            page.allowMissingFiles = true;
        }
        // No is the designer's choice, not a failure: nothing is published and nothing reported as an error.
        const std::vector<CString> outside = OutsideLinkedFiles(*copy, page.linkBase);
        if (!outside.empty()) {
            if (!AllowOutsideFiles(outside)) {
                ShowStatus(u"Not published");
                return;
            }
            page.allowOutsideFiles = true;
        }
        warnings = PublishObjectPage(*copy, page);
    } catch (const HostError& e) {
        ShowError(u"The page was not published.", e.message);
        return;
    }
    CString status = CString(u"Published into ") + choices.folder;
    for (const CString& warning : warnings)
        status += u"; " + warning;
    ShowStatus(status);
}

int CEditorWindow::Ask(const CString& question, UINT type) const
{
    return AfxMessageBoxOver(m_hWnd, Wide(question), kAppName, type);
}

bool CEditorWindow::AllowOutsideFiles(const std::vector<CString>& files) const
{
    CString question(u"The menu links files from outside the record's folder:\n");
    for (size_t i = 0; i < files.size() && i < 10; ++i)
        question += u"\n" + files[i];
    if (files.size() > 10)
        question.AppendFormat(u"\n... and %u more", static_cast<unsigned>(files.size() - 10));
    question += u"\n\nPublish copies of them with the page?";
    return Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void CEditorWindow::ShowError(const CString& what, const CString& why) const
{
    Ask(what + u"\n\n" + why, MB_OK | MB_ICONERROR);
}

void CEditorWindow::ShowStatus(const CString& text) const
{
    ::SendMessageW(m_hStatus, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(text)));
}

void CEditorWindow::UpdateTitle() const
{
    const CString title = (m_document.IsModified() ? CString(u"*") : CString()) + m_document.Name() + u" - Corvane";
    ::SetWindowTextW(m_hWnd, Wide(title));
}
