// Pictures of the module's dialogs, kept in build/artifacts. These run only under the X server of the
// screenshot run (see README); each opens its dialog on the demo project through the driver.
#include "MenuItemsKit.h"
#include "UrlTestDialog.h"

#include "model/SettingsRecord.h"
#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "site/win/SelectPageDlg.h"
#include "tests/helpers/win/DialogDriver.h"
#include "ui/GeneralPage.h"
#include "ui/MenuItemDlg.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/win/PropertySheet.h"

#include <gtest/gtest.h>

namespace {

using menu_test::LoadDemoSite;

TEST(Screenshot, SelectPage)
{
    CXmlDocument site;
    LoadDemoSite(site);
    CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &site;
    dlg.m_strSelectedName = u"Kontakt";
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        ui.Focus(IDC_SITE_TREE);
        ui.Screenshot(u"select-page");
        ui.Click(IDCANCEL);
    });
}

TEST(Screenshot, UrlHistory)
{
    const wchar_t* key = L"Software\\Ramulet Tests\\Ramulet Tests\\URL_History";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
    CUrlTestDialog seed;
    for (const char16_t* address : { u"https://www.example.com/", u"https://shop.example.com/espresso",
             u"mailto:hello@example.com", u"https://www.example.org/about#team" }) {
        DialogDriver driver;
        driver.Run([&] { return seed.DoModal(); }, [&](DialogDriver& ui) {
            ui.TypeOver(IDC_URL_BOX, address);
            ui.Click(IDOK);
        });
    }
    CUrlTestDialog dlg;
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        const HWND dialog = ui.Top();
        ui.TypeOver(IDC_URL_BOX, u"https://www.example.com/");
        ui.PostAndWait(ui.Item(IDC_URL_BOX), CB_SHOWDROPDOWN, TRUE, 0);
        ui.Screenshot(u"url-history");
        ui.PostAndWait(ui.Item(IDC_URL_BOX), CB_SHOWDROPDOWN, FALSE, 0);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

// The demo project's menu, as its stored record holds it.
CMenuItemArray DemoMenu()
{
    const std::string bytes = menu_test::ReadSourceFile("examples/menu-record.bin");
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CMenuSettings settings;
    RecordProgress progress;
    LoadRecord(ar, settings, progress);
    return settings.m_Items;
}

TEST(Screenshot, GeneralPage)
{
    CGeneralPage page;
    page.m_items = DemoMenu();
    CPropertySheet sheet(u"Ramulet");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    page.m_psp.dwFlags |= PSP_HASHELP;
    sheet.AddPage(&page);
    DialogDriver driver;
    driver.Run([&] { return sheet.DoModal(); }, [&](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const HTREEITEM first = menu_test::TreeNext(tree, menu_test::TreeNext(tree, nullptr, TVGN_ROOT), TVGN_CHILD);
        ui.PostAndWait(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(menu_test::TreeNext(tree, first, TVGN_NEXT)));
        ui.Focus(IDC_MENU_TREE);
        ui.Screenshot(u"general-page");
        ui.Click(IDCANCEL);
    });
}

TEST(Screenshot, MenuItemWebAddress)
{
    CXmlDocument site;
    LoadDemoSite(site);
    CMenuItemDlg dlg;
    dlg.m_bAddMode = FALSE;
    dlg.m_pSiteStructure = &site;
    dlg.m_strText = u"Espresso beans";
    dlg.m_strURL = u"https://shop.example.com/espresso";
    dlg.m_strTarget = u"_blank";
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        ui.Screenshot(u"menu-item-web-address");
        ui.Click(IDCANCEL);
    });
}

TEST(Screenshot, MenuItemInternalPage)
{
    CXmlDocument site;
    LoadDemoSite(site);
    CMenuItemDlg dlg;
    dlg.m_bAddMode = FALSE;
    dlg.m_pSiteStructure = &site;
    dlg.m_strText = u"Unser Espresso";
    dlg.m_strURL = u"http://example.com/";
    dlg.m_strTarget = u"content";
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
        ui.Click(IDC_ITEM_SELECT_PAGE);
        if (!ui.WaitForTop(u"Select Page"))
            return;
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Café Ramulet", u"Produkte", u"Produkte" });
        ui.Click(IDOK);
        ui.WaitForTop(u"Edit Menu Item");
        ui.SelectComboIndex(IDC_ITEM_BOOKMARK, 2);
        ui.PostAndWait(ui.Item(IDC_ITEM_BOOKMARK), CB_SHOWDROPDOWN, TRUE, 0);
        ui.Screenshot(u"menu-item-internal-page");
        ui.PostAndWait(ui.Item(IDC_ITEM_BOOKMARK), CB_SHOWDROPDOWN, FALSE, 0);
        ::PostMessageW(ui.Top(), WM_COMMAND, IDCANCEL, 0);
    });
}

TEST(Screenshot, MenuItemNone)
{
    CXmlDocument site;
    LoadDemoSite(site);
    CMenuItemDlg dlg;
    dlg.m_pSiteStructure = &site;
    dlg.m_strText = u"Item5";
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        ui.Screenshot(u"menu-item-none");
        ui.Click(IDCANCEL);
    });
}

} // namespace
