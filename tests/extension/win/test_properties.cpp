// The property sheet, opened through the host's declaration of the interface and driven as a user would:
// what OK writes back, what every other ending leaves, and the Help button.
#include "ModuleFixture.h"

#include "resources/resource.h"
#include "tests/helpers/win/DialogDriver.h"
#include "tests/platform/ArchiveBytes.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char16_t* kSite = u"<site><page name=\"Home\" url=\"index.html\"/></site>";

std::vector<std::uint8_t> Record(const HostObject& object)
{
    return Stored([&](CArchive& ar) { object->Serialize(ar); });
}

// An object shown at breakpoint 1, which has no font size of its own yet.
struct SheetRun {
    SheetRun()
    {
        object->SetSiteStructure(kSite);
        object->LoadBreakpointData(1, 0);
    }

    void Run(const std::function<void(DialogDriver&)>& steps)
    {
        DialogDriver driver;
        driver.Run([&] { object->Properties(nullptr); return INT_PTR { 0 }; }, steps);
    }

    HostObject object;
};

void DeleteFirstItem(DialogDriver& ui)
{
    const HWND tree = ui.Item(IDC_MENU_TREE);
    const auto root = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    const auto first = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
    ui.PostAndWait(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    ui.Click(IDC_DELETE_ITEM);
}

TEST(Properties, AnyEndingButOkChangesNothingAndStoresNoFontSize)
{
    for (const int ending : { IDCANCEL, 0 }) {
        SheetRun run;
        const auto before = Record(run.object);
        run.Run([&](DialogDriver& ui) {
            EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
            DeleteFirstItem(ui);
            ui.SelectSheetPage(1);
            ui.SelectComboIndex(IDC_FONT_SIZE, 25);
            ui.TypeOver(IDC_BORDER_WIDTH, u"37");
            if (ending)
                ui.Click(ending);
            else
                ui.PressKey(VK_ESCAPE);
        });
        // Items, style and the sizes stored per breakpoint, all as they were.
        EXPECT_EQ(Record(run.object), before);
    }
}

TEST(Properties, OkWithoutChangesKeepsItemsAndStyleAndStoresTheFontSize)
{
    SheetRun run;
    const CString html = run.object->GetHtml(u"");
    const CString css = run.object->GetCSS();
    const int links = run.object->GetURLCount();
    ASSERT_GT(links, 0);
    run.Run([](DialogDriver& ui) { ui.Click(IDOK); });
    // The General page rebuilt the items from its tree; the Style page was never opened.
    EXPECT_EQ(run.object->GetHtml(u""), html);
    EXPECT_EQ(run.object->GetCSS(), css);
    EXPECT_EQ(run.object->GetURLCount(), links);

    // Breakpoint 1 keeps the 10 points stored then, while breakpoint 5 gets another size.
    run.object->LoadBreakpointData(5, 0);
    run.Run([](DialogDriver& ui) {
        ui.SelectSheetPage(1);
        ui.SelectComboIndex(IDC_FONT_SIZE, 25);
        ui.Click(IDOK);
    });
    EXPECT_NE(run.object->GetBreakPointCSS(0, 0, 1, 0), run.object->GetBreakPointCSS(0, 0, 5, 0));
    run.object->LoadBreakpointData(1, 0);
    EXPECT_EQ(run.object->GetBreakPointCSS(0, 0, 1, 0), run.object->GetBreakPointCSS(0, 0, 2, 0))
        << "switching back to breakpoint 1 loads its stored size";
}

TEST(Properties, AnItemChangeAndAStyleChangeArriveTogether)
{
    SheetRun run;
    const int links = run.object->GetURLCount();
    run.Run([](DialogDriver& ui) {
        DeleteFirstItem(ui);
        ui.SelectSheetPage(1);
        ui.TypeOver(IDC_BORDER_WIDTH, u"37");
        ui.Click(IDOK);
    });
    EXPECT_LT(run.object->GetURLCount(), links);
    EXPECT_NE(run.object->GetCSS().Find(u"   border: 37px "), -1);
}

TEST(Properties, OkAfterDeletingEveryItemLeavesNone)
{
    SheetRun run;
    run.Run([](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const auto root = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        while (::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)))
            DeleteFirstItem(ui);
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.object->GetURLCount(), 0);
}

// A box's refused text is the class library's exception, thrown in platform.dll through the module's
// DoDataExchange and caught in platform.dll again: with the compiler's runtime linked into each binary it
// still arrives, and the sheet stays open with the message.
TEST(Properties, ARefusedNumberCrossesTheModuleAndKeepsTheSheetOpen)
{
    SheetRun run;
    run.Run([](DialogDriver& ui) {
        ui.SelectSheetPage(1);
        ui.TypeOver(IDC_BORDER_WIDTH, u"abc");
        ui.Click(IDOK);
        ASSERT_TRUE(ui.WaitForTop(u"Ramulet Tests"));
        EXPECT_EQ(ui.TopText(), u"Please enter an integer.");
        ui.Click(IDOK);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
        ui.TypeOver(IDC_BORDER_WIDTH, u"37");
        ui.Click(IDOK);
    });
    EXPECT_NE(run.object->GetCSS().Find(u"   border: 37px "), -1);
}

TEST(Properties, TheHelpButtonOpensTheHelpDocumentFromEitherPage)
{
    const std::wstring folder = ProgramFolder();
    const std::wstring document = folder + L"Ramulet.pdf";
    const std::wstring opened = folder + L"opened.txt";
    const bool madeDocument = !std::filesystem::exists(document);
    if (madeDocument)
        std::ofstream(std::filesystem::path(document), std::ios::binary) << "%PDF-1.4\n";
    auto setClass = [](const std::wstring& key, const std::wstring& value) {
        HKEY handle = nullptr;
        ::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr);
        ::RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(handle);
    };
    setClass(L".pdf", L"RamuletTest.Pdf");
    setClass(L"RamuletTest.Pdf\\shell\\open\\command", L"\"" + folder + L"record_open.exe\" \"%1\"");
    auto waitOpened = [&] {
        for (int i = 0; i < 900 && !std::filesystem::exists(opened); ++i)
            ::Sleep(50);
        const bool was = std::filesystem::exists(opened);
        ::DeleteFileW(opened.c_str());
        return was;
    };

    ::DeleteFileW(opened.c_str());
    SheetRun run;
    run.Run([&](DialogDriver& ui) {
        ui.Click(IDHELP);
        EXPECT_TRUE(waitOpened()) << "from the General page";
        ui.SelectSheetPage(1);
        ui.Click(IDHELP);
        EXPECT_TRUE(waitOpened()) << "from the Style page";
        EXPECT_EQ(ui.SheetPageIndex(), 1);
        ui.Click(IDCANCEL);
    });

    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"RamuletTest.Pdf");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    if (madeDocument)
        ::DeleteFileW(document.c_str());
}

} // namespace
