// Window objects that create their window, see its first messages and delete themselves.
#include "platform/win/Wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Has to be made with new, because PostNcDestroy deletes it. The flag belongs to the caller, so it
// can still be read after the object has gone.
class CSelfDeletingWindow : public CWnd {
public:
    explicit CSelfDeletingWindow(bool* deleted)
        : m_pDeleted(deleted)
    {
    }
    ~CSelfDeletingWindow() override { *m_pDeleted = true; }

    int m_nCreates { 0 };

protected:
    int OnCreate(LPCREATESTRUCT create)
    {
        ++m_nCreates;
        // The result is passed on because -1 from WM_CREATE makes the creation of the window fail.
        return CWnd::OnCreate(create);
    }
    // Comes after the window's last message; no member may be used once this has run.
    void PostNcDestroy() override { delete this; }

    bool* m_pDeleted;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDeletingWindow, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

const char16_t* RegisteredClass()
{
    // The static initializer runs once, however many tests call this function, so the class is not
    // registered a second time, which would fail.
    static const char16_t* name = [] {
        WNDCLASSW wc {};
        // The class has no behaviour of its own, so what the tests observe comes from the CWnd
        // object attached to the window.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RamuletTestWindow";
        ::RegisterClassW(&wc);
        // The same name as above in the other character type: the system call takes wchar_t, the
        // window classes char16_t. The two literals must stay equal.
        return u"RamuletTestWindow";
    }();
    return name;
}

// Records what its command and activation handlers were given.
class CRoutingWindow : public CWnd {
public:
    std::vector<UINT> m_commands;
    UINT m_nState { 0 };
    HWND m_hOther { nullptr };
    BOOL m_bMinimized { FALSE };

protected:
    void OnBreakpoint(UINT id) { m_commands.push_back(id); }
    // ON_COMMAND hands over no id, so 0 stands in the record for this handler and cannot be taken
    // for an id of the range.
    void OnSave() { m_commands.push_back(0); }
    void OnActivate(UINT state, CWnd* other, BOOL minimized)
    {
        m_nState = state;
        // Keeps the handle rather than the CWnd pointer, which may be a temporary wrapper that
        // does not outlive the message.
        m_hOther = other ? other->m_hWnd : nullptr;
        m_bMinimized = minimized;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingWindow, CWnd)
ON_COMMAND_RANGE(100, 102, OnBreakpoint)
ON_COMMAND(103, OnSave)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

} // namespace

TEST(Window, CreatedWindowSeesItsCreationAndDeletesItsObjectWhenDestroyed)
{
    bool deleted = false;
    auto* window = new CSelfDeletingWindow(&deleted);
    ASSERT_TRUE(window->CreateEx(0, RegisteredClass(), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Copied now because DestroyWindow deletes the object, and the last check still needs the
    // handle.
    const HWND hWnd = window->m_hWnd;
    EXPECT_EQ(window->m_nCreates, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), window);
    // A permanent object is found before any temporary wrapper is made, so both lookups give the
    // same pointer.
    EXPECT_EQ(CWnd::FromHandle(hWnd), window);
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(Window, SubclassedWindowGetsItsOwnProcedureBackWhenTheObjectGoes)
{
    const HWND target = ::CreateWindowExW(0, AfxW(RegisteredClass()), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(target);
    const LONG_PTR original = ::GetWindowLongPtrW(target, GWLP_WNDPROC);
    {
        // The inner scope ends this object while its window still exists, so the checks after it
        // see what the destructor put back.
        CWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(target));
        EXPECT_NE(::GetWindowLongPtrW(target, GWLP_WNDPROC), original);
        // The window already belongs to wnd, so a second object is refused and leaves the
        // procedure alone.
        CWnd other;
        EXPECT_FALSE(other.SubclassWindow(target));
    }
    EXPECT_EQ(::GetWindowLongPtrW(target, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(target), nullptr);
    ::DestroyWindow(target);
}

TEST(Window, CommandRangeGivesEachCommandItsIdAndActivationItsParts)
{
    CRoutingWindow window;
    ASSERT_TRUE(window.CreateEx(0, RegisteredClass(), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // The ends of the range belong to it; its neighbours do not. Accelerators come with code 1.
    for (const WPARAM command : { WPARAM { 99 }, WPARAM { 100 }, MAKEWPARAM(101, 1), WPARAM { 102 }, WPARAM { 103 } })
        window.SendMessage(WM_COMMAND, command);
    // The id is the low word, so MAKEWPARAM(101, 1) still counts as 101. Command 99 leaves no
    // entry, and 103 leaves the 0 of OnSave.
    EXPECT_EQ(window.m_commands, (std::vector<UINT> { 100, 101, 102, 0 }));

    const HWND other = ::CreateWindowExW(0, AfxW(RegisteredClass()), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    // The low word carries the state, the high word the minimized flag, and lParam the other
    // window.
    window.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, TRUE), reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(window.m_nState, static_cast<UINT>(WA_CLICKACTIVE));
    EXPECT_EQ(window.m_hOther, other);
    EXPECT_TRUE(window.m_bMinimized);
    ::DestroyWindow(other);
}
