// No two controls of a dialog share an access letter: Alt and a letter must reach one control, never
// the next one that happens to claim it as well (a shared "D" once deleted a branch instead of moving it).
#include "DemoProject.h"
#include "StylePageTest.h"

#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "ui/SelectPageDlg.h"
#include "tests/helpers/win/AccessLetters.h"
#include "tests/helpers/win/DialogDriver.h"
#include "ui/GeneralPage.h"
#include "ui/MenuItemDlg.h"

#include "platform/win/PropertySheet.h"

#include <gtest/gtest.h>

using access_letters::Narrow;
using access_letters::SharedLetters;

namespace {

void ExpectOwnLetters(DialogDriver& ui, const char* what)
{
    const auto shared = SharedLetters(ui.Top());
    EXPECT_TRUE(shared.empty()) << what << ":\n" << Narrow(shared);
}

} // namespace

TEST(AccessLetters, EachPageOfTheSheetWithTheSheetsButtons)
{
    CGeneralPage general;
    CStylePage style;
    general.m_psp.dwFlags |= PSP_HASHELP;
    StylePageRun defaults;
    style.m_nFontSize = defaults.page.m_nFontSize;
    CPropertySheet sheet(u"Ramulet");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    DialogDriver driver;
    driver.Run([&] { return sheet.DoModal(); }, [](DialogDriver& ui) {
        ExpectOwnLetters(ui, "General page");
        ui.SelectSheetPage(1);
        ExpectOwnLetters(ui, "Style page");
        ui.Click(IDCANCEL);
    });
}

TEST(AccessLetters, TheMenuItemDialogWithEveryKindOfLink)
{
    CXmlDocument site;
    LoadDemoSite(site);
    for (const char16_t* link : { u"", u"https://www.example.com/", u"mailto:hello@example.com", u"file://C:/menu.pdf",
             u"smartlink://next" }) {
        CMenuItemDlg dlg;
        dlg.m_pSiteStructure = &site;
        dlg.m_strText = u"Item1";
        dlg.m_strURL = link;
        DialogDriver driver;
        driver.Run([&] { return dlg.DoModal(); }, [&](DialogDriver& ui) {
            ExpectOwnLetters(ui, std::string(link, link + std::char_traits<char16_t>::length(link)).c_str());
            ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
            ExpectOwnLetters(ui, "a page of the site");
            ui.Click(IDCANCEL);
        });
    }
}

TEST(AccessLetters, TheSelectPageDialog)
{
    CXmlDocument site;
    LoadDemoSite(site);
    CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &site;
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        ExpectOwnLetters(ui, "Select Page");
        ui.Click(IDCANCEL);
    });
}

TEST(AccessLetters, TheLetterIsTheOneAfterASingleAmpersand)
{
    const std::pair<const wchar_t*, wchar_t> cases[] = {
        { L"Move D&own", L'o' }, { L"&Delete", L'd' }, { L"Fish && &Chips", L'c' }, { L"Fish && Chips", 0 },
        { L"<<", 0 }, { L"Trailing &", 0 },
    };
    for (const auto& [text, letter] : cases)
        EXPECT_EQ(access_letters::LetterOf(text), letter) << std::string(text, text + wcslen(text));
}
