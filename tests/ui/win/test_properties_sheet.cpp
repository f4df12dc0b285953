// The property sheet as the extension opens it: its Help action comes from its caller, and opening it,
// its pages and its pop-ups again and again leaves no GDI object and no window wrapper behind.
#include "ColorTestDialog.h"
#include "MenuItemsKit.h"

#include "model/MenuSettings.h"
#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "ui/PropertiesSheet.h"

#include <gtest/gtest.h>

using namespace menu_test;

namespace {

int g_helps = 0;
void CountHelp() { ++g_helps; }

CMenuSettings SampleSettings()
{
    CMenuSettings settings;
    settings.m_Items = { Item(u"A", { Item(u"A1"), Item(u"A2") }), Item(u"B"), Item(u"C") };
    settings.m_strFontFamily = u"Arial";
    settings.m_nFontSize = 10;
    settings.m_strOpenedIcon = u"minus-circle";
    settings.m_strClosedIcon = u"plus-circle";
    settings.m_crText = RGB(0x33, 0x66, 0x99);
    return settings;
}

// The process's GDI objects. Wine answers 0 to the system's count; its handle table takes a handle with no
// generation in its upper half for any live entry at that index, so the live entries are counted instead.
DWORD GdiObjects()
{
    if (const DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    DWORD live = 0;
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index)
        live += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return live;
}

} // namespace

TEST(PropertiesSheet, HelpOnEitherPageRunsTheActionItsCallerGave)
{
    CMenuSettings settings = SampleSettings();
    CXmlDocument site;
    g_helps = 0;
    DialogDriver driver;
    driver.Run([&] { return EditProperties(nullptr, settings, site, &CountHelp) ? IDOK : IDCANCEL; },
        [&](DialogDriver& ui) {
            ui.WaitForTop(u"Ramulet");
            ui.Click(IDHELP);
            ui.SelectSheetPage(1);
            ui.Click(IDHELP);
            ui.Click(IDCANCEL);
        });
    EXPECT_EQ(g_helps, 2);
}

// One round of everything that draws: a drag on the General page, the Style page with its icon lists
// dropped down, a colour pop-up cancelled and one whose "More Colors..." dialog is cancelled.
void OpenEverything(DialogDriver& ui)
{
    ASSERT_TRUE(ui.WaitForTop(u"Ramulet"));
    ui.Drag(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"C" }),
        NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"B" }));
    ui.SelectSheetPage(1);
    const HWND icons = ui.Item(IDC_OPENED_ICON);
    ui.OnDialogThread([icons] {
        ::SendMessageW(icons, CB_SHOWDROPDOWN, TRUE, 0);
        COMBOBOXINFO info {};
        info.cbSize = sizeof(info);
        if (::GetComboBoxInfo(icons, &info))
            ::RedrawWindow(info.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        ::SendMessageW(icons, CB_SHOWDROPDOWN, FALSE, 0);
    });
    ui.Click(IDC_TEXT_COLOR);
    ASSERT_NE(color_test::FindPopup(), nullptr);
    ui.PressKey(VK_ESCAPE);
    ui.Click(IDC_LINE_COLOR);
    ASSERT_NE(color_test::FindPopup(), nullptr);
    ui.PressKey(VK_UP);
    ui.PressKey(VK_RETURN);
    ASSERT_TRUE(ui.WaitForTop(u"Color"));
    ui.Click(IDCANCEL);
    ASSERT_TRUE(ui.WaitForTop(u"Ramulet"));
    EXPECT_EQ(color_test::FindPopup(), nullptr);
    ui.Click(IDCANCEL);
}

TEST(PropertiesSheet, OpeningItAgainAndAgainLeavesNoGdiObjectOrWindowWrapperBehind)
{
    CXmlDocument site;
    const auto round = [&] {
        CMenuSettings settings = SampleSettings();
        DialogDriver driver;
        driver.Run([&] { return EditProperties(nullptr, settings, site, &CountHelp) ? IDOK : IDCANCEL; },
            OpenEverything);
    };
    // The first round fills what the system keeps for the process (fonts, themes, stock objects). The system
    // may still make one of those later, when a tooltip first shows in time: a few objects once, where a leak
    // of one object a round adds one every round.
    constexpr int kRounds = 20;
    constexpr DWORD kMadeOnceByTheSystem = 3;
    round();
    const DWORD gdiBefore = GdiObjects();
    const size_t wrappersBefore = AfxGetTempWndCount();
    ASSERT_GT(gdiBefore, 0u);
    for (int i = 0; i < kRounds && !HasFatalFailure(); ++i) {
        SCOPED_TRACE(testing::Message() << "round " << i);
        round();
        EXPECT_LE(GdiObjects(), gdiBefore + kMadeOnceByTheSystem);
        EXPECT_EQ(AfxGetTempWndCount(), wrappersBefore);
    }
}
