#include "DialogDriver.h"

#include "KeptPicture.h"
#include "host/common/HostError.h"
#include "host/files/PngFile.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr UINT kSyncMessage = WM_APP + 1;
constexpr UINT kCallMessage = WM_APP + 2;
constexpr UINT_PTR kWatchdogTimer = 1;
constexpr wchar_t kHelperClass[] = L"RamuletDialogDriver";

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t ch : text)
        out += ch < 0x80 ? static_cast<char>(ch) : '?';
    return out;
}

std::u16string ClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return reinterpret_cast<const char16_t*>(name);
}

// The edit field of an editable combo box, else the control itself.
HWND TypingTarget(HWND control)
{
    if (control && ClassOf(control) == u"ComboBox") {
        if (const HWND edit = ::FindWindowExW(control, nullptr, L"Edit", nullptr))
            return edit;
    }
    return control;
}

// The cursor is put where the posted mouse message says, as a real mouse would have it: the messages that
// Windows makes up from the cursor's place (a window appearing or moving under it) then agree with ours.
void PlaceCursor(HWND control, POINT client)
{
    ::ClientToScreen(control, &client);
    ::SetCursorPos(client.x, client.y);
}

struct StepsThread {
    DialogDriver* driver;
    const std::function<void(DialogDriver&)>* steps;

    static DWORD WINAPI Main(LPVOID param)
    {
        auto* self = static_cast<StepsThread*>(param);
        if (self->driver->WaitForTop())
            (*self->steps)(*self->driver);
        self->driver->StepsEnded();
        return 0;
    }
};

} // namespace

LRESULT CALLBACK DialogDriver::HelperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* driver = reinterpret_cast<DialogDriver*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    switch (message) {
    case kSyncMessage:
        ::SetEvent(reinterpret_cast<HANDLE>(lParam));
        return 0;
    case kCallMessage:
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    case WM_TIMER:
        if (driver && wParam == kWatchdogTimer)
            driver->Watchdog();
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

INT_PTR DialogDriver::Run(const std::function<INT_PTR()>& open, const std::function<void(DialogDriver&)>& steps)
{
    m_uiThread = ::GetCurrentThreadId();
    static const ATOM registered = [] {
        WNDCLASSW wc {};
        wc.lpfnWndProc = &DialogDriver::HelperProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kHelperClass;
        return ::RegisterClassW(&wc);
    }();
    (void)registered;
    m_helper = ::CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(m_helper, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_stepsEnded = false;
    m_stepCount = 0;
    m_step = "waiting for the dialog";
    m_deadline = ::GetTickCount64() + m_timeoutMs;
    m_reported = false;
    ::SetTimer(m_helper, kWatchdogTimer, 100, nullptr);

    StepsThread context { this, &steps };
    const HANDLE thread = ::CreateThread(nullptr, 0, &StepsThread::Main, &context, 0, nullptr);
    const INT_PTR result = open();
    ::KillTimer(m_helper, kWatchdogTimer);
    // The steps may still be talking to this thread; keep answering until they end. Messages already
    // queued count too (the modal loop may have ended with one waiting).
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    } while (::MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0);
    ::CloseHandle(thread);
    ::DestroyWindow(m_helper);
    m_helper = nullptr;
    // The cursor goes back where a fresh desktop has it, so that the next window to appear does not come up
    // under the place this run's mouse left it (and get a move from it).
    ::SetCursorPos(0, 0);
    return result;
}

void DialogDriver::Begin(const char* action, int id)
{
    std::lock_guard<std::mutex> lock(m_stepLock);
    ++m_stepCount;
    m_step = "step " + std::to_string(m_stepCount) + ", " + action;
    if (id)
        m_step += " " + std::to_string(id);
    m_deadline = ::GetTickCount64() + m_timeoutMs;
}

void DialogDriver::StepsEnded()
{
    std::lock_guard<std::mutex> lock(m_stepLock);
    m_step = "after the last step (" + m_step + ")";
    m_stepsEnded = true;
    m_deadline = ::GetTickCount64() + m_timeoutMs;
}

void DialogDriver::Watchdog()
{
    if (::GetTickCount64() < m_deadline)
        return;
    const HWND top = Top();
    if (!m_reported) {
        m_reported = true;
        std::string step;
        {
            std::lock_guard<std::mutex> lock(m_stepLock);
            step = m_step;
        }
        ADD_FAILURE() << "a dialog was still open " << m_timeoutMs << " ms into " << step << " (top window \""
                      << Narrow(TextOf(top)) << "\"); the driver closed it";
    }
    // Every tick closes what is left, innermost first: message boxes, then dialogs and sheets.
    if (top)
        ::PostMessageW(top, ClassOf(top) == u"#32770" ? WM_COMMAND : WM_CLOSE, IDCANCEL, 0);
}

HWND DialogDriver::Top() const
{
    // In z-order: the first of the thread's windows that the user can use. A dropped-down list and a
    // tooltip float above their window but belong to it.
    for (HWND hWnd = ::GetTopWindow(nullptr); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (::GetWindowThreadProcessId(hWnd, nullptr) != m_uiThread || !::IsWindowVisible(hWnd)
            || !::IsWindowEnabled(hWnd))
            continue;
        wchar_t className[32] = {};
        ::GetClassNameW(hWnd, className, 32);
        if (std::wstring_view(className) != L"ComboLBox" && std::wstring_view(className) != TOOLTIPS_CLASSW)
            return hWnd;
    }
    return nullptr;
}

HWND DialogDriver::WaitForTop(const std::u16string& caption)
{
    Begin("waiting for a window");
    const ULONGLONG until = ::GetTickCount64() + m_timeoutMs;
    HWND top = nullptr;
    do {
        top = Top();
        if (top && (caption.empty() || TextOf(top) == caption)) {
            // The window's own loop is running once it answers.
            Sync();
            return top;
        }
        ::Sleep(10);
    } while (::GetTickCount64() < until);
    ADD_FAILURE() << "no window \"" << Narrow(caption) << "\" came up; the top window is \"" << Narrow(TextOf(top)) << "\"";
    return nullptr;
}

HWND DialogDriver::Item(int id) const
{
    const HWND top = Top();
    if (!top)
        return nullptr;
    struct Search {
        int id;
        HWND visible;
        HWND any;
    } search { id, nullptr, nullptr };
    ::EnumChildWindows(
        top,
        [](HWND hWnd, LPARAM param) {
            auto* s = reinterpret_cast<Search*>(param);
            if (::GetDlgCtrlID(hWnd) != s->id)
                return TRUE;
            if (!s->any)
                s->any = hWnd;
            if (::IsWindowVisible(hWnd)) {
                s->visible = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.visible ? search.visible : search.any;
}

void DialogDriver::Sync()
{
    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::PostMessageW(m_helper, kSyncMessage, 0, reinterpret_cast<LPARAM>(done));
    if (::WaitForSingleObject(done, m_timeoutMs) != WAIT_OBJECT_0)
        ADD_FAILURE() << "the dialog's thread did not answer within " << m_timeoutMs << " ms";
    ::CloseHandle(done);
}

void DialogDriver::PostAndWait(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ::PostMessageW(hWnd, message, wParam, lParam);
    Sync();
}

void DialogDriver::OnDialogThread(const std::function<void()>& fn)
{
    Begin("OnDialogThread");
    Call(fn);
}

void DialogDriver::Call(const std::function<void()>& fn)
{
    ::SendMessageW(m_helper, kCallMessage, 0, reinterpret_cast<LPARAM>(&fn));
}

void DialogDriver::Click(int id)
{
    Begin("Click", id);
    const HWND control = Item(id);
    if (!control || !::IsWindowEnabled(control) || !::IsWindowVisible(control)) {
        ADD_FAILURE() << "control " << id << (control ? " is disabled or hidden" : " is not there")
                      << " and cannot be clicked (top window \"" << Narrow(TextOf(Top())) << "\": \"" << Narrow(TopText()) << "\")";
        return;
    }
    PostAndWait(control, BM_CLICK, 0, 0);
}

void DialogDriver::ClickAt(int id, POINT client)
{
    Begin("ClickAt", id);
    const HWND control = Item(id);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PlaceCursor(control, client);
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostAndWait(control, WM_LBUTTONUP, 0, at);
}

void DialogDriver::DoubleClickAt(int id, POINT client)
{
    Begin("DoubleClickAt", id);
    const HWND control = Item(id);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PlaceCursor(control, client);
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(control, WM_LBUTTONUP, 0, at);
    ::PostMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostAndWait(control, WM_LBUTTONUP, 0, at);
}

void DialogDriver::BeginDrag(int id, POINT from)
{
    Begin("BeginDrag", id);
    const HWND control = Item(id);
    PlaceCursor(control, from);
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    const int dx = ::GetSystemMetrics(SM_CXDRAG) + 1;
    const int dy = ::GetSystemMetrics(SM_CYDRAG) + 1;
    PlaceCursor(control, { from.x + dx, from.y + dy });
    PostAndWait(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y + dy));
    // A control that follows the mouse in a loop of its own may have answered the first wait from inside
    // that loop; the second comes once the button's press has been handled to the end.
    Sync();
}

namespace {

// The window the mouse messages go to: the capture holder, else the control; the point in its coordinates.
std::pair<HWND, LPARAM> MouseTarget(HWND control, HWND capture, POINT point)
{
    ::ClientToScreen(control, &point);
    const HWND target = capture ? capture : control;
    ::ScreenToClient(target, &point);
    return { target, MAKELPARAM(point.x, point.y) };
}

} // namespace

void DialogDriver::MoveMouse(int id, POINT to)
{
    Begin("MoveMouse", id);
    PlaceCursor(Item(id), to);
    const auto [target, at] = MouseTarget(Item(id), CaptureWindow(), to);
    PostAndWait(target, WM_MOUSEMOVE, MK_LBUTTON, at);
    Sync();
}

void DialogDriver::ReleaseMouse(int id, POINT to)
{
    Begin("ReleaseMouse", id);
    PlaceCursor(Item(id), to);
    const auto [target, at] = MouseTarget(Item(id), CaptureWindow(), to);
    PostAndWait(target, WM_LBUTTONUP, 0, at);
}

void DialogDriver::SelectTreeItem(int id, const std::vector<std::u16string>& path)
{
    Begin("SelectTreeItem", id);
    const HTREEITEM item = FindTreeItem(id, path);
    if (!item) {
        ADD_FAILURE() << "tree " << id << " has no item " << Narrow(path.empty() ? u"" : path.back());
        return;
    }
    PostAndWait(Item(id), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void DialogDriver::SelectComboIndex(int id, int index)
{
    Begin("SelectComboIndex", id);
    const HWND combo = Item(id);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostAndWait(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(combo));
}

void DialogDriver::Focus(int id)
{
    const HWND target = TypingTarget(Item(id));
    Call([target] { ::SetFocus(target); });
}

void DialogDriver::Type(int id, const std::u16string& text)
{
    Begin("Type", id);
    const HWND target = TypingTarget(Item(id));
    Focus(id);
    for (char16_t ch : text)
        ::PostMessageW(target, WM_CHAR, ch, 1);
    Sync();
}

void DialogDriver::TypeOver(int id, const std::u16string& text)
{
    Begin("TypeOver", id);
    const HWND target = TypingTarget(Item(id));
    Focus(id);
    ::PostMessageW(target, EM_SETSEL, 0, -1);
    if (text.empty())
        ::PostMessageW(target, WM_CHAR, VK_BACK, 1);
    for (char16_t ch : text)
        ::PostMessageW(target, WM_CHAR, ch, 1);
    Sync();
}

void DialogDriver::PressKey(UINT virtualKey)
{
    Begin("PressKey", static_cast<int>(virtualKey));
    HWND target = FocusWindow();
    if (!target)
        target = Top();
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, 1 | scan);
    PostAndWait(target, WM_KEYUP, virtualKey, 1 | scan | 0xC0000000);
}

void DialogDriver::PressAccessKey(char16_t letter)
{
    Begin("PressAccessKey", static_cast<int>(letter));
    HWND target = FocusWindow();
    if (!target)
        target = Top();
    const UINT key = static_cast<UINT>(::towupper(letter));
    // The context bit says Alt is held.
    const LPARAM alt = (static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16) | (1 << 29) | 1;
    ::PostMessageW(target, WM_SYSKEYDOWN, key, alt);
    ::PostMessageW(target, WM_SYSCHAR, letter, alt);
    PostAndWait(target, WM_SYSKEYUP, key, alt | 0xC0000000);
}

void DialogDriver::SetWindowSize(int width, int height)
{
    Begin("SetWindowSize");
    const HWND top = Top();
    Call([=] { ::SetWindowPos(top, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
}

void DialogDriver::SelectSheetPage(int index)
{
    Begin("SelectSheetPage", index);
    PostAndWait(Top(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool DialogDriver::IsEnabled(int id) const
{
    const HWND control = Item(id);
    return control && ::IsWindowEnabled(control);
}

bool DialogDriver::IsVisible(int id) const
{
    const HWND control = Item(id);
    return control && ::IsWindowVisible(control);
}

std::u16string DialogDriver::TextOf(HWND hWnd) const
{
    if (!hWnd)
        return {};
    std::u16string text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, u'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
    return text;
}

std::u16string DialogDriver::Text(int id) const { return TextOf(Item(id)); }

std::u16string DialogDriver::TopText() const
{
    std::u16string text;
    const HWND top = Top();
    for (HWND child = ::GetWindow(top, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != u"Static")
            continue;
        const std::u16string line = TextOf(child);
        if (!line.empty())
            text += (text.empty() ? u"" : u"\n") + line;
    }
    return text;
}

int DialogDriver::ComboSelection(int id) const { return static_cast<int>(::SendMessageW(Item(id), CB_GETCURSEL, 0, 0)); }

std::u16string DialogDriver::TreeItemText(int id, HTREEITEM item) const
{
    wchar_t buffer[1024] = {};
    TVITEMW tv {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = 1024;
    if (!item || !::SendMessageW(Item(id), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)))
        return {};
    return reinterpret_cast<const char16_t*>(buffer);
}

HTREEITEM DialogDriver::FindTreeItem(int id, const std::vector<std::u16string>& path) const
{
    const HWND tree = Item(id);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (size_t level = 0; level < path.size(); ++level) {
        while (item && TreeItemText(id, item) != path[level])
            item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
        if (!item || level + 1 == path.size())
            return item;
        item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    }
    return nullptr;
}

std::u16string DialogDriver::TreeSelectionText(int id) const
{
    const auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(Item(id), TVM_GETNEXTITEM, TVGN_CARET, 0));
    return TreeItemText(id, item);
}

RECT DialogDriver::ItemRect(int id) const
{
    RECT rect {};
    ::GetWindowRect(Item(id), &rect);
    ::MapWindowPoints(nullptr, Top(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT DialogDriver::TopWindowRect() const
{
    RECT rect {};
    ::GetWindowRect(Top(), &rect);
    return rect;
}

RECT DialogDriver::TopClientRect() const
{
    RECT rect {};
    ::GetClientRect(Top(), &rect);
    return rect;
}

HWND DialogDriver::FocusWindow() const
{
    GUITHREADINFO info {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(m_uiThread, &info) ? info.hwndFocus : nullptr;
}

HWND DialogDriver::CaptureWindow() const
{
    GUITHREADINFO info {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(m_uiThread, &info) ? info.hwndCapture : nullptr;
}

bool DialogDriver::HasFocus(int id) const
{
    const HWND control = Item(id);
    const HWND focus = FocusWindow();
    return control && focus && (focus == control || ::IsChild(control, focus));
}

int DialogDriver::SheetPageIndex() const
{
    const auto tabs = reinterpret_cast<HWND>(::SendMessageW(Top(), PSM_GETTABCONTROL, 0, 0));
    return tabs ? static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

std::vector<HWND> DialogDriver::ThreadWindows() const
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        m_uiThread,
        [](HWND hWnd, LPARAM param) {
            if (::IsWindowVisible(hWnd))
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool DialogDriver::ScreenshotPath(const std::u16string& name, std::u16string& path)
{
    wchar_t folder[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"RAMULET_SCREENSHOTS", folder, MAX_PATH))
        return false;
    path = reinterpret_cast<const char16_t*>(folder);
    // A folder of the Linux side is reached through the drive that maps the root.
    if (!path.empty() && path[0] == u'/')
        path = u"Z:" + path;
    for (char16_t& ch : path)
        ch = ch == u'/' ? u'\\' : ch;
    // With the folders above it: the run at another resolution keeps its pictures a level further down, and may
    // be the first of the runs to keep any.
    std::error_code ignored;
    std::filesystem::create_directories(reinterpret_cast<const wchar_t*>(path.c_str()), ignored);
    path += u"\\" + name + u".png";
    return true;
}

SIZE DialogDriver::Screenshot(const std::u16string& name)
{
    Begin("Screenshot");
    std::u16string path;
    if (!ScreenshotPath(name, path))
        return {};

    const HWND top = Top();
    Call([top] {
        // Without a window manager no window is ever the foreground one; draw the caption as the user's is.
        ::SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
        ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
    RECT rect {};
    ::GetWindowRect(top, &rect);
    return Capture(path, name, rect);
}

SIZE DialogDriver::Screenshot(const std::u16string& name, const RECT& screenArea)
{
    Begin("Screenshot");
    std::u16string path;
    if (!ScreenshotPath(name, path))
        return {};
    const std::vector<HWND> windows = ThreadWindows();
    Call([&windows] {
        for (const HWND hWnd : windows)
            ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
    return Capture(path, name, screenArea);
}

SIZE DialogDriver::TemplateWindowSize(int widthDialogUnits, int heightDialogUnits)
{
    const HWND top = Top();
    RECT rect { 0, 0, widthDialogUnits, heightDialogUnits };
    ::MapDialogRect(top, &rect);
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongPtrW(top, GWL_STYLE)), FALSE,
        static_cast<DWORD>(::GetWindowLongPtrW(top, GWL_EXSTYLE)));
    return { rect.right - rect.left, rect.bottom - rect.top };
}

SIZE DialogDriver::Capture(const std::u16string& path, const std::u16string& name, const RECT& rect)
{
    // The X server shows what was drawn a moment later.
    ::Sleep(500);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP picture = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = ::SelectObject(memory, picture);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
    ::GdiFlush();
    kept_picture::ExpectShows("screenshot " + Narrow(name), rect, bits);
    try {
        WritePngFile(CString(path.c_str()), static_cast<const BYTE*>(bits), width, height);
    } catch (const HostError& e) {
        ADD_FAILURE() << "screenshot " << Narrow(name) << ": " << Narrow(std::u16string(e.message.View()));
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(picture);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return { width, height };
}
