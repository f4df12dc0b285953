// Window objects that create their window, see its first messages and delete themselves.
#include "platform/win/Wnd.h"

#include <gtest/gtest.h>

namespace {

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
        return CWnd::OnCreate(create);
    }
    void PostNcDestroy() override { delete this; }

    bool* m_pDeleted;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDeletingWindow, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

const char16_t* RegisteredClass()
{
    static const char16_t* name = [] {
        WNDCLASSW wc {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RamuletTestWindow";
        ::RegisterClassW(&wc);
        return u"RamuletTestWindow";
    }();
    return name;
}

} // namespace

TEST(Window, CreatedWindowSeesItsCreationAndDeletesItsObjectWhenDestroyed)
{
    bool deleted = false;
    auto* window = new CSelfDeletingWindow(&deleted);
    ASSERT_TRUE(window->CreateEx(0, RegisteredClass(), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    const HWND hWnd = window->m_hWnd;
    EXPECT_EQ(window->m_nCreates, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), window);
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
        CWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(target));
        EXPECT_NE(::GetWindowLongPtrW(target, GWLP_WNDPROC), original);
        CWnd other;
        EXPECT_FALSE(other.SubclassWindow(target));
    }
    EXPECT_EQ(::GetWindowLongPtrW(target, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(target), nullptr);
    ::DestroyWindow(target);
}
