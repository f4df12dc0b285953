// Pictures of the module's dialogs, kept in build/artifacts. These run only under the X server of the
// screenshot run (see README); each opens its dialog on the demo project through the driver.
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

} // namespace
