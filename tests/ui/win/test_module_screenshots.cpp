// Pictures of the module's dialogs, kept in build/artifacts. These run only under the X server of the
// screenshot run (see README); each opens its dialog on the demo project through the driver.
#include "ColorTestDialog.h"
#include "UrlTestDialog.h"

#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "site/win/SelectPageDlg.h"
#include "tests/helpers/win/DialogDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The demo project's site structure, as the host hands it over.
void LoadDemoSite(CXmlDocument& site)
{
    std::ifstream file(RAMULET_SOURCE_DIR "/examples/site.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string utf8 = bytes.str();
    std::u16string text(utf8.size(), u'\0');
    text.resize(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
        reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
    site.Parse(text.c_str());
}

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

// The colour pop-up open over its picker's dialog, Magenta marked, a hot cell and its tooltip.
TEST(Screenshot, ColorPopup)
{
    CColorTestDialog dialog;
    dialog.m_crColor = RGB(0xFF, 0x00, 0xFF);
    DialogDriver driver;
    driver.Run([&] { return dialog.DoModal(); }, [&](DialogDriver& ui) {
        const HWND dialogWindow = ui.Top();
        const HWND popup = color_test::OpenPopup(ui);
        ASSERT_TRUE(popup);
        color_test::MoveTo(ui, popup, color_test::CellCentre(4 * 14 + 9));
        // Long enough for the cell's tooltip to come up.
        ::Sleep(1500);
        RECT area {};
        RECT popupRect {};
        ::GetWindowRect(dialogWindow, &area);
        ::GetWindowRect(popup, &popupRect);
        ::UnionRect(&area, &area, &popupRect);
        ui.Screenshot(u"color-popup", area);
        color_test::Key(ui, popup, VK_ESCAPE);
        ui.Click(IDOK);
    });
}

} // namespace
