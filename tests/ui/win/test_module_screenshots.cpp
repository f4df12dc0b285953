// Pictures of the module's dialogs, kept in build/artifacts. These run only under the X server of the
// screenshot run (see README); each opens its dialog on the demo project through the driver.
#include "DemoProject.h"
#include "StylePageTest.h"
#include "ColorTestDialog.h"
#include "MenuItemsKit.h"
#include "UrlTestDialog.h"

#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "ui/SelectPageDlg.h"
#include "tests/helpers/win/DialogDriver.h"
#include "tests/helpers/win/HighContrastScheme.h"
#include "tests/helpers/win/WindowDpiDouble.h"
#include "tests/helpers/win/KeptPicture.h"
#include "ui/GeneralPage.h"
#include "ui/MenuItemDlg.h"

#include "platform/win/PropertySheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using kept_picture::ExpectSize;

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
        ExpectSize(ui.Screenshot(u"select-page"), ui.TemplateWindowSize(300, 254));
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

TEST(Screenshot, StylePage)
{
    CMenuSettings demo;
    LoadDemoRecord(demo);
    StylePageRun run;
    CStylePage& page = run.page;
    static_cast<CMenuStyle&>(page) = demo;
    run.Run([](DialogDriver& ui) {
        ui.Screenshot(u"style-page");
        ui.PostAndWait(ui.Item(IDC_CLOSED_ICON), CB_SHOWDROPDOWN, TRUE, 0);
        ui.Screenshot(u"icon-list");
        ui.PostAndWait(ui.Item(IDC_CLOSED_ICON), CB_SHOWDROPDOWN, FALSE, 0);
        ui.Click(IDCANCEL);
    });
}

// Waits until the pop-up's tooltip shows, which it does after the system's hover delay; the bound ends a hang.
bool TooltipComesUp(HWND popup)
{
    const ULONGLONG until = ::GetTickCount64() + 10000;
    do {
        for (HWND hWnd = ::GetTopWindow(nullptr); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (std::wstring_view(name) == TOOLTIPS_CLASSW && ::GetWindow(hWnd, GW_OWNER) == popup && ::IsWindowVisible(hWnd))
                return true;
        }
        ::Sleep(20);
    } while (::GetTickCount64() < until);
    return false;
}

// The picker's dialog with its pop-up, as one picture.
RECT DialogAndPopup(HWND dialog, HWND popup)
{
    RECT area {};
    RECT popupRect {};
    ::GetWindowRect(dialog, &area);
    ::GetWindowRect(popup, &popupRect);
    ::UnionRect(&area, &area, &popupRect);
    return area;
}

// The colour pop-up open over its picker's dialog, Magenta marked, with the pointer moved to a point of it and
// the two windows kept as one picture.
void ColorPopupPicture(const char16_t* name, POINT pointer, bool withTooltip)
{
    CColorTestDialog dialog;
    dialog.m_crColor = RGB(0xFF, 0x00, 0xFF);
    DialogDriver driver;
    driver.Run([&] { return dialog.DoModal(); }, [&](DialogDriver& ui) {
        const HWND dialogWindow = ui.Top();
        const HWND popup = color_test::OpenPopup(ui);
        ASSERT_TRUE(popup);
        color_test::MoveTo(ui, popup, pointer);
        if (withTooltip) {
            EXPECT_TRUE(TooltipComesUp(popup)) << "the hot cell's tooltip did not come up";
        }
        ui.Screenshot(name, DialogAndPopup(dialogWindow, popup));
        color_test::Key(ui, popup, VK_ESCAPE);
        ui.Click(IDOK);
    });
}

// A hot cell and its tooltip.
TEST(Screenshot, ColorPopup)
{
    ColorPopupPicture(u"color-popup", color_test::CellCentre(4 * 14 + 9), true);
}

// The same under high contrast ("High Contrast Black"), with "More Colors..." hot: its label in the highlight
// text colour on the highlight colour.
TEST(Screenshot, ColorPopupHighContrast)
{
    const HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Active());
    ColorPopupPicture(u"color-popup-high-contrast", color_test::MoreCentre(), false);
}

// The General page on the demo menu in its sheet, with the steps run over it.
void RunDemoGeneralPage(const std::function<void(DialogDriver&)>& steps)
{
    CMenuSettings demo;
    LoadDemoRecord(demo);
    CGeneralPage page;
    page.m_items = demo.m_Items;
    CPropertySheet sheet(u"Ramulet");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    page.m_psp.dwFlags |= PSP_HASHELP;
    sheet.AddPage(&page);
    DialogDriver driver;
    driver.Run([&] { return sheet.DoModal(); }, steps);
}

TEST(Screenshot, GeneralPage)
{
    RunDemoGeneralPage([](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const HTREEITEM first = menu_test::TreeNext(tree, menu_test::TreeNext(tree, nullptr, TVGN_ROOT), TVGN_CHILD);
        ui.PostAndWait(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(menu_test::TreeNext(tree, first, TVGN_NEXT)));
        ui.Focus(IDC_MENU_TREE);
        ui.Screenshot(u"general-page");
        ui.Click(IDCANCEL);
    });
}

// After "<<", with the focus on a button, the moved node still shows as the one the buttons act on.
TEST(Screenshot, GeneralPageSelectionWithoutFocus)
{
    RunDemoGeneralPage([](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const HTREEITEM first = menu_test::TreeNext(tree, menu_test::TreeNext(tree, nullptr, TVGN_ROOT), TVGN_CHILD);
        const HTREEITEM nested = menu_test::TreeNext(tree, first, TVGN_CHILD);
        ASSERT_TRUE(nested);
        const std::u16string moved = ui.TreeItemText(IDC_MENU_TREE, nested);
        ui.PostAndWait(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(nested));
        ui.Focus(IDC_MOVE_OUT);
        ui.Click(IDC_MOVE_OUT);
        ui.Focus(IDC_ADD_ITEM);
        EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), moved);
        EXPECT_FALSE(ui.HasFocus(IDC_MENU_TREE));
        ui.Screenshot(u"general-page-selection-without-focus");
        // On the screen, the moved node's label stands out from the tree's background.
        RECT label = menu_test::LabelRect(tree, menu_test::TreeNext(tree, nullptr, TVGN_CARET));
        ::MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&label), 2);
        const HDC screen = ::GetDC(nullptr);
        int background = 0;
        int all = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x, ++all)
                background += menu_test::NearlyEqual(::GetPixel(screen, x, y), ::GetSysColor(COLOR_WINDOW));
        ::ReleaseDC(nullptr, screen);
        EXPECT_LT(background, all / 2) << background << " of " << all << " pixels of the label are (nearly) the background";
        ui.Click(IDCANCEL);
    });
}

// The General page after the sheet moved to a monitor of the other resolution (144 dots per inch in the run at
// 96, 96 in the run at 144): the tree's icons at that resolution's size.
TEST(Screenshot, GeneralPageAfterAResolutionChange)
{
    RunDemoGeneralPage([](DialogDriver& ui) {
        const WindowDpiDouble moved(WindowDpiDouble::Other());
        ASSERT_TRUE(moved.Active());
        ui.PostAndWait(::GetParent(ui.Item(IDC_MENU_TREE)), WM_DPICHANGED_AFTERPARENT, 0, 0);
        ui.Screenshot(u"general-page-dpi-changed");
        ui.Click(IDCANCEL);
    });
}

// Under high contrast, the node the buttons act on while a button has the focus, in the highlight pair.
TEST(Screenshot, GeneralPageHighContrast)
{
    const HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Active());
    RunDemoGeneralPage([](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const HTREEITEM first = menu_test::TreeNext(tree, menu_test::TreeNext(tree, nullptr, TVGN_ROOT), TVGN_CHILD);
        ui.PostAndWait(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(menu_test::TreeNext(tree, first, TVGN_NEXT)));
        ui.Focus(IDC_MOVE_UP);
        ui.Screenshot(u"general-page-high-contrast");
        ui.Click(IDCANCEL);
    });
}

// The font family list dropped down as wide as its longest name.
TEST(Screenshot, FontListDropped)
{
    StylePageRun run;
    run.Run([](DialogDriver& ui) {
        const HWND fonts = ui.Item(IDC_FONT_FAMILY);
        // Drawn once before the list drops, which the sheet's first full drawing would cover.
        ui.Screenshot(u"font-list");
        ui.PostAndWait(fonts, CB_SHOWDROPDOWN, TRUE, 0);
        ui.Screenshot(u"font-list");
        ui.PostAndWait(fonts, CB_SHOWDROPDOWN, FALSE, 0);
        ui.Click(IDCANCEL);
    });
}

// After "More Colors..." and OK in the colour dialog, the sheet is active again: its title is not grey.
TEST(Screenshot, SheetActiveAfterTheColourDialog)
{
    StylePageRun run;
    run.Run([](DialogDriver& ui) {
        ui.Click(IDC_TEXT_COLOR);
        const HWND popup = color_test::FindPopup();
        ASSERT_TRUE(popup);
        // Nothing is hot: the first arrow makes "More Colors..." hot.
        color_test::Key(ui, popup, VK_DOWN);
        color_test::Key(ui, popup, VK_RETURN);
        if (!ui.WaitForTop(u"Color"))
            return;
        ui.Click(IDOK);
        ui.WaitForTop(u"Ramulet");
        ui.Screenshot(u"sheet-after-color-dialog");
        ui.Click(IDCANCEL);
    });
}

// The Link To list walked with the arrow keys: "Internal Web Page" shows in the list, the typed address stays.
TEST(Screenshot, MenuItemLinkToWalked)
{
    CXmlDocument site;
    LoadDemoSite(site);
    CMenuItemDlg dlg;
    dlg.m_bAddMode = FALSE;
    dlg.m_pSiteStructure = &site;
    dlg.m_strText = u"Presse";
    dlg.m_strURL = u"https://example.com/presse";
    DialogDriver driver;
    driver.Run([&] { return dlg.DoModal(); }, [](DialogDriver& ui) {
        ui.Focus(IDC_ITEM_LINK_TYPE);
        ui.PressKey(VK_DOWN);
        ui.Screenshot(u"menu-item-link-to-walked");
        ui.Click(IDCANCEL);
    });
}

// The URL box's history after an address typed and a page of the site chosen: only the address is offered.
TEST(Screenshot, MenuItemHistoryWithoutPageLinks)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Ramulet Tests\\Ramulet Tests\\URL_History");
    CXmlDocument site;
    LoadDemoSite(site);
    {
        CMenuItemDlg typed;
        typed.m_pSiteStructure = &site;
        typed.m_strText = u"Presse";
        DialogDriver driver;
        driver.Run([&] { return typed.DoModal(); }, [](DialogDriver& ui) {
            ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kWebSite);
            ui.Type(IDC_ITEM_URL, u"https://example.com/presse");
            ui.Click(IDOK);
        });
    }
    {
        CMenuItemDlg page;
        page.m_pSiteStructure = &site;
        page.m_strText = u"Team";
        DialogDriver driver;
        driver.Run([&] { return page.DoModal(); }, [](DialogDriver& ui) {
            ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
            ui.Click(IDC_ITEM_SELECT_PAGE);
            if (!ui.WaitForTop(u"Select Page"))
                return;
            ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Café Ramulet", u"Über uns" });
            ui.Click(IDOK);
            ui.WaitForTop(u"Add Menu Item");
            ui.Click(IDOK);
        });
        EXPECT_EQ(page.m_strURL, CString(u"about.html"));
    }
    CMenuItemDlg next;
    next.m_pSiteStructure = &site;
    next.m_strText = u"Item1";
    DialogDriver driver;
    driver.Run([&] { return next.DoModal(); }, [](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kWebSite);
        const HWND urls = ui.Item(IDC_ITEM_URL);
        EXPECT_EQ(::SendMessageW(urls, CB_GETCOUNT, 0, 0), 1);
        // Drawn once before the list drops, which the dialog's first full drawing would cover.
        ui.Screenshot(u"menu-item-history");
        ui.PostAndWait(urls, CB_SHOWDROPDOWN, TRUE, 0);
        ui.Screenshot(u"menu-item-history");
        ui.PostAndWait(urls, CB_SHOWDROPDOWN, FALSE, 0);
        ui.Click(IDCANCEL);
    });
}

// The menu item dialog at its template's size, for each kind of link a person sees first.
TEST(Screenshot, MenuItemDialog)
{
    struct Case {
        const char16_t* picture;
        bool editing;
        const char16_t* text;
        const char16_t* url;
        const char16_t* target;
        // What the person does before the picture; true when a drop-down list is left open for it.
        std::function<bool(DialogDriver&)> steps;
    };
    const Case cases[] = {
        { u"menu-item-web-address", true, u"Espresso beans", u"https://shop.example.com/espresso", u"_blank",
            [](DialogDriver&) { return false; } },
        { u"menu-item-internal-page", true, u"Unser Espresso", u"http://example.com/", u"content",
            [](DialogDriver& ui) {
                ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
                ui.Click(IDC_ITEM_SELECT_PAGE);
                if (!ui.WaitForTop(u"Select Page"))
                    return false;
                ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Café Ramulet", u"Produkte", u"Produkte" });
                ui.Click(IDOK);
                ui.WaitForTop(u"Edit Menu Item");
                ui.SelectComboIndex(IDC_ITEM_BOOKMARK, 2);
                ui.PostAndWait(ui.Item(IDC_ITEM_BOOKMARK), CB_SHOWDROPDOWN, TRUE, 0);
                return true;
            } },
        { u"menu-item-none", false, u"Item5", u"", u"", [](DialogDriver&) { return false; } },
    };
    CXmlDocument site;
    LoadDemoSite(site);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture, c.picture + std::char_traits<char16_t>::length(c.picture)));
        CMenuItemDlg dlg;
        if (c.editing)
            dlg.m_bAddMode = FALSE;
        dlg.m_pSiteStructure = &site;
        dlg.m_strText = c.text;
        dlg.m_strURL = c.url;
        dlg.m_strTarget = c.target;
        DialogDriver driver;
        driver.Run([&] { return dlg.DoModal(); }, [&](DialogDriver& ui) {
            const HWND dialog = ui.Top();
            const SIZE expected = ui.TemplateWindowSize(300, 193);
            const bool dropped = c.steps(ui);
            ExpectSize(ui.Screenshot(c.picture), expected);
            if (dropped)
                ui.PostAndWait(ui.Item(IDC_ITEM_BOOKMARK), CB_SHOWDROPDOWN, FALSE, 0);
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

} // namespace
