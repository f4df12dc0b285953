// Dialogs of the class library driven as a user drives them: routing, data exchange, the modal loop.
#include "TestForm.h"

#include "tests/helpers/win/DialogDriver.h"

#include "platform/win/WinApp.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Dialog, RoutesCommandsNotificationsReflectionsAndUserMessages)
{
    CTestForm form;
    form.m_strText = u"x";
    LRESULT pingAnswer = 0;
    DialogDriver driver;
    const INT_PTR result = driver.Run([&] { return form.DoModal(); },
        [&](DialogDriver& ui) {
            EXPECT_EQ(ui.TextOf(ui.Top()), u"Platform Test");
            // The template's list data is in place before the first exchange selects by index.
            EXPECT_EQ(ui.ComboSelection(IDC_CHOICE), 1);
            ui.Click(IDC_PRESS);
            ui.Click(IDC_PRESS);
            ui.SelectComboIndex(IDC_CHOICE, 2);
            ui.SelectTreeItem(IDC_TREE, { u"Root", u"Other" });
            EXPECT_EQ(ui.TreeSelectionText(IDC_TREE), u"Other");
            ui.TypeOver(IDC_TEXT, u"ab");
            ui.Click(IDC_REFLECT);
            // A handler that throws leaves the dialog working.
            ui.Click(IDC_THROW);
            ui.Click(IDC_PRESS);
            ui.OnDialogThread([&] { pingAnswer = ::SendMessageW(ui.Top(), WM_TEST_PING, 0, 77); });
            ui.PressKey(VK_RETURN);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(form.m_nPresses, 3);
    EXPECT_EQ(form.m_nChoiceChanges, 1);
    EXPECT_EQ(form.m_nChoice, 2);
    EXPECT_EQ(form.m_strTreeSelection, CString(u"Other"));
    EXPECT_EQ(form.m_strText, CString(u"ab"));
    // The box reports the exchange's text, then each of the two typed characters.
    EXPECT_EQ(form.m_nTextChanges, 3);
    EXPECT_EQ(form.m_reflect.m_nReflectedClicks, 1);
    EXPECT_EQ(form.m_nParentHeardReflect, 0);
    EXPECT_EQ(form.m_pinged, 77);
    EXPECT_EQ(pingAnswer, 42);
    // The window is gone and no object is left mapped to it.
    EXPECT_EQ(form.m_hWnd, nullptr);
    EXPECT_EQ(form.m_tree.m_hWnd, nullptr);
}

TEST(Dialog, CancelAndEscapeLeaveTheMembersAsTheyWere)
{
    for (const bool useEscape : { false, true }) {
        CTestForm form;
        DialogDriver driver;
        const INT_PTR result = driver.Run([&] { return form.DoModal(); },
            [&](DialogDriver& ui) {
                ui.TypeOver(IDC_NUMBER, u"123");
                if (useEscape)
                    ui.PressKey(VK_ESCAPE);
                else
                    ui.Click(IDCANCEL);
            });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(form.m_nNumber, 7);
    }
}

TEST(DataExchange, RefusedIntegerShowsTheMessageAndKeepsTheDialogWithTheFocusInTheBox)
{
    CTestForm form;
    DialogDriver driver;
    const INT_PTR result = driver.Run([&] { return form.DoModal(); },
        [&](DialogDriver& ui) {
            EXPECT_EQ(ui.Text(IDC_NUMBER), u"7");
            for (const char16_t* refused : { u"12x", u"", u"99999999999", u"- 3" }) {
                ui.TypeOver(IDC_NUMBER, refused);
                ui.Click(IDOK);
                ASSERT_TRUE(ui.WaitForTop(u"Ramulet Tests"));
                EXPECT_EQ(ui.TopText(), u"Please enter an integer.");
                ui.Click(IDOK);
                EXPECT_EQ(ui.TextOf(ui.Top()), u"Platform Test");
                EXPECT_TRUE(ui.HasFocus(IDC_NUMBER)) << "after " << CString(refused).GetLength() << " characters";
            }
            ui.TypeOver(IDC_NUMBER, u" -42 ");
            ui.Click(IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(form.m_nNumber, -42);
}

TEST(DataExchange, EditableComboShowsTheFirstEntryThatBeginsWithTheText)
{
    struct Case {
        const char16_t* member;
        const char16_t* shown;
        const char16_t* readBack;
    };
    const Case cases[] = {
        { u"_P", u"_parent", u"_parent" },
        { u"_SELF", u"_self", u"_self" },
        { u"frame2", u"frame2", u"frame2" },
        { u"", u"", u"" },
    };
    for (const Case& c : cases) {
        CTestForm form;
        form.m_strTarget = c.member;
        std::u16string shown;
        DialogDriver driver;
        driver.Run([&] { return form.DoModal(); },
            [&](DialogDriver& ui) {
                shown = ui.Text(IDC_TARGET);
                ui.Click(IDOK);
            });
        EXPECT_EQ(shown, c.shown) << "member " << CString(c.member).GetLength();
        EXPECT_EQ(form.m_strTarget, CString(c.readBack));
    }
}

TEST(DialogDriver, ADialogLeftOpenFailsTheTestNamingTheStepAndIsClosed)
{
    struct Case {
        std::function<void(DialogDriver&)> steps;
        const char* named;
    };
    // Steps that end with the dialog open, and a step that stalls while the dialog waits: the time counts
    // from the step's start.
    const Case cases[] = {
        { [](DialogDriver&) { }, "after the last step" },
        { [](DialogDriver& ui) {
             ui.TypeOver(IDC_TEXT, u"x");
             ::Sleep(3000);
         },
            "step 2, TypeOver 1002" },
    };
    for (const Case& c : cases) {
        CTestForm form;
        DialogDriver driver(1500);
        ::testing::TestPartResultArray failures;
        INT_PTR result = 0;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            result = driver.Run([&] { return form.DoModal(); }, c.steps);
        }
        ASSERT_EQ(failures.size(), 1);
        const std::string message = failures.GetTestPartResult(0).message();
        EXPECT_NE(message.find("was still open"), std::string::npos) << message;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_EQ(result, IDCANCEL);
    }
}

namespace {

// One box, closed with OK as soon as it is up: the exchanges in and out wrap the box, bound to no object.
class CSelfClosingBox : public CDialog {
public:
    CSelfClosingBox()
        : CDialog(IDD_TEST_BOX)
    {
    }
    int m_nNumber { 3 };

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NUMBER, m_nNumber); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};

} // namespace

TEST(Dialog, TemporaryWrappersGoWithTheMessageOrTheSessionThatMadeThem)
{
    // The caller's wrapper, made outside any session, is left to the caller.
    CWnd* desktop = CWnd::GetDesktopWindow();
    const size_t before = AfxGetTempWndCount();
    for (int i = 0; i < 1000; ++i) {
        CSelfClosingBox box;
        ASSERT_EQ(box.DoModal(), IDOK) << "opening " << i;
    }
    EXPECT_EQ(AfxGetTempWndCount(), before);
    EXPECT_EQ(CWnd::GetDesktopWindow(), desktop);
    EXPECT_EQ(desktop->m_hWnd, ::GetDesktopWindow());

    // Inside the loop, a wrapper lives until the message that made it has been handled.
    CTestForm form;
    size_t whileMade = 0;
    size_t afterNextMessage = 0;
    size_t atStart = 0;
    DialogDriver driver;
    driver.Run([&] { return form.DoModal(); },
        [&](DialogDriver& ui) {
            const HWND box = ui.Item(IDC_TEXT);
            ui.OnDialogThread([&] {
                atStart = AfxGetTempWndCount();
                CWnd* wrapper = CWnd::FromHandle(box);
                whileMade = AfxGetTempWndCount();
                EXPECT_EQ(CWnd::FromHandle(box), wrapper);
            });
            ui.Click(IDC_PRESS);
            ui.OnDialogThread([&] { afterNextMessage = AfxGetTempWndCount(); });
            ui.Click(IDCANCEL);
        });
    EXPECT_EQ(whileMade, atStart + 1);
    EXPECT_EQ(afterNextMessage, atStart);
    EXPECT_EQ(AfxGetTempWndCount(), before);
}
