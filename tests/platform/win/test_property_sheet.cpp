// The property sheet: pages read back when left and on OK, a refusal keeps the sheet on its page, a page
// never opened is left alone, and the Help button reaches the open page.
#include "TestDialogs.h"

#include "tests/helpers/win/DialogDriver.h"

#include "platform/win/DataExchange.h"
#include "platform/win/PropertySheet.h"

#include <gtest/gtest.h>

namespace {

// The sheet's own Apply button.
constexpr int kApplyButton = 0x3021;

// Counts what the sheet asks of a page without changing the outcome, since each override here goes
// on to the base class.
class CCountingPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

    // Raised by the derived pages in DoDataExchange, in both directions, so 0 means that no value
    // was ever shown or read.
    int m_nExchanges { 0 };
    int m_nApplies { 0 };
    int m_nHelps { 0 };

protected:
    BOOL OnApply() override
    {
        ++m_nApplies;
        return CPropertyPage::OnApply();
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // NMHDR keeps its code as a UINT, so the constant is cast to compare both as unsigned.
        if (reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_HELP))
            ++m_nHelps;
        return CPropertyPage::OnNotify(wParam, lParam, result);
    }
};

class CFirstPage : public CCountingPage {
public:
    CFirstPage()
        : CCountingPage(IDD_TEST_PAGE_FIRST)
    {
    }
    CString m_strText { u"first" };

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        ++m_nExchanges;
        DDX_Text(dx, IDC_FIRST_TEXT, m_strText);
    }
};

class CSecondPage : public CCountingPage {
public:
    CSecondPage()
        : CCountingPage(IDD_TEST_PAGE_SECOND)
    {
    }
    int m_nValue { 3 };

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        ++m_nExchanges;
        DDX_Text(dx, IDC_SECOND_NUMBER, m_nValue);
    }
};

// The sheet is given the addresses of its sibling members, so the pages live as long as the sheet
// that uses them.
struct TestSheet {
    TestSheet()
        : sheet(u"Sheet Test")
    {
        // PSH_HASHELP gives the sheet its Help button, and PSP_HASHELP enables the button while
        // that page is open, so the click on Help needs both. PSH_NOAPPLYNOW takes the Apply
        // button away.
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
        first.m_psp.dwFlags |= PSP_HASHELP;
        second.m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
    CPropertySheet sheet;
    CFirstPage first;
    CSecondPage second;
};

} // namespace

TEST(Sheet, OkWithoutOpeningTheSecondPageLeavesItAlone)
{
    TestSheet t;
    // Differs from the page's initial 3, so both a reset and a stray read from a box would show.
    t.second.m_nValue = 12345;
    DialogDriver driver;
    const INT_PTR result = driver.Run([&] { return t.sheet.DoModal(); },
        [&](DialogDriver& ui) {
            EXPECT_EQ(ui.TextOf(ui.Top()), u"Sheet Test");
            EXPECT_EQ(ui.SheetPageIndex(), 0);
            EXPECT_EQ(ui.Text(IDC_FIRST_TEXT), u"first");
            // A page's window is made when the page is first opened, so this control does not
            // exist yet.
            EXPECT_FALSE(ui.Item(IDC_SECOND_NUMBER));
            EXPECT_FALSE(ui.IsVisible(kApplyButton)) << "no Apply button";
            ui.Click(IDHELP);
            ui.TypeOver(IDC_FIRST_TEXT, u"changed");
            ui.Click(IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(t.first.m_nHelps, 1);
    EXPECT_EQ(t.first.m_strText, CString(u"changed"));
    EXPECT_EQ(t.first.m_nApplies, 1);
    EXPECT_EQ(t.second.m_nExchanges, 0);
    EXPECT_EQ(t.second.m_nApplies, 0);
    EXPECT_EQ(t.second.m_nValue, 12345);
    EXPECT_EQ(t.sheet.m_hWnd, nullptr);
}

TEST(Sheet, RefusedValueKeepsTheSheetOnItsPage)
{
    TestSheet t;
    DialogDriver driver;
    const INT_PTR result = driver.Run([&] { return t.sheet.DoModal(); },
        [&](DialogDriver& ui) {
            // Page indexes start at 0, so this opens the second page and creates its box.
            ui.SelectSheetPage(1);
            EXPECT_EQ(ui.SheetPageIndex(), 1);
            EXPECT_EQ(ui.Text(IDC_SECOND_NUMBER), u"3");
            ui.TypeOver(IDC_SECOND_NUMBER, u"abc");
            // Leaving the page is refused ...
            ui.SelectSheetPage(0);
            // The message box is a top window of its own. It has to be up before the next click,
            // or that click would go to the sheet.
            ASSERT_TRUE(ui.WaitForTop(u"Ramulet Tests"));
            EXPECT_EQ(ui.TopText(), u"Please enter an integer.");
            ui.Click(IDOK);
            EXPECT_EQ(ui.SheetPageIndex(), 1);
            // ... and so is OK.
            ui.Click(IDOK);
            ASSERT_TRUE(ui.WaitForTop(u"Ramulet Tests"));
            // This OK closes the message box; the sheet's own OK was the click before it.
            ui.Click(IDOK);
            EXPECT_EQ(ui.TextOf(ui.Top()), u"Sheet Test");
            EXPECT_EQ(ui.SheetPageIndex(), 1);
            EXPECT_TRUE(ui.HasFocus(IDC_SECOND_NUMBER));
            // Help is clicked while the box still holds "abc". It does not read the value, so no
            // message comes between it and the typing that follows.
            ui.Click(IDHELP);
            ui.TypeOver(IDC_SECOND_NUMBER, u"5");
            ui.Click(IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(t.second.m_nValue, 5);
    EXPECT_EQ(t.second.m_nHelps, 1);
    // The first page is applied too, though it is not the open one, because it was opened when the
    // sheet started. Each count is 1 because the refused OK reached OnApply on neither page.
    EXPECT_EQ(t.first.m_nApplies, 1);
    EXPECT_EQ(t.second.m_nApplies, 1);
}

TEST(Sheet, CancelReportsCancel)
{
    TestSheet t;
    DialogDriver driver;
    const INT_PTR result = driver.Run([&] { return t.sheet.DoModal(); },
        [&](DialogDriver& ui) {
            ui.TypeOver(IDC_FIRST_TEXT, u"changed");
            ui.Click(IDCANCEL);
        });
    EXPECT_EQ(result, IDCANCEL);
    // The typed text stayed in the box: Cancel closes the sheet without reading the page back.
    EXPECT_EQ(t.first.m_strText, CString(u"first"));
    EXPECT_EQ(t.first.m_nApplies, 0);
}
