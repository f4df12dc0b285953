// corvane edit on a real display: the object placed and painted as the page builder does, the breakpoint
// choice, saving (also where it cannot), closing with changes, a new record, and publishing.
#include "EditorDriver.h"

#include "extension/CorvaneExtension.h"
#include "host/PngFile.h"
#include "platform/Archive.h"
#include "tests/host/win/PublishTestFiles.h"

#include <filesystem>

using editor_driver::CEditorRun;
using editor_driver::WaitFor;

namespace {

namespace fs = std::filesystem;

const RECT kObjectRect { kEditorPageMargin, kEditorPageMargin, kEditorPageMargin + kPlacedObjectWidth,
    kEditorPageMargin + kPlacedObjectHeight };

std::wstring Wide(const fs::path& path) { return path.wstring(); }

fs::path ExampleRecord() { return fs::path(SourcePath(L"examples/menu-record.bin")); }

// The example record in a fresh folder of its own, so that nothing in the checkout is ever saved over, beside
// the price list it links.
fs::path RecordCopy(const std::wstring& test)
{
    const fs::path folder = FreshFolder(L"editor-" + test);
    fs::copy_file(ExampleRecord(), folder / L"menu.bin");
    fs::copy_file(SourcePath(L"examples/preisliste-2024.pdf"), folder / L"preisliste-2024.pdf");
    return folder / L"menu.bin";
}

std::vector<BYTE> Stored(CCorvaneExtension& object)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return memory.Data();
}

void Load(CCorvaneExtension& object, const fs::path& path)
{
    const std::string bytes = ReadBytes(path);
    CMemFile memory(bytes.data(), bytes.size());
    CArchive ar(&memory, CArchive::load);
    object.Serialize(ar);
}

// The object as the editor should show it: its rectangle on the page, drawn by the module itself.
void DrawReference(CCorvaneExtension& object, CCanvas& canvas)
{
    canvas.Fill(RGB(0xFF, 0xFF, 0xFF));
    object.Move(&kObjectRect);
    object.Draw(canvas.Dc(), &kObjectRect);
}

int DifferencesInObject(const CCanvas& shown, const CCanvas& reference)
{
    int differences = 0;
    for (int y = kObjectRect.top; y < kObjectRect.bottom; ++y)
        for (int x = kObjectRect.left; x < kObjectRect.right; ++x)
            differences += shown.Pixel(x, y) != reference.Pixel(x, y);
    return differences;
}

// Waits until the screen shows the reference inside the object's rectangle.
::testing::AssertionResult ShowsObject(const CEditorRun& editor, CCorvaneExtension& object)
{
    const SIZE size = editor.ClientSize();
    if (size.cx < kObjectRect.right || size.cy < kObjectRect.bottom)
        return ::testing::AssertionFailure() << "the client area " << size.cx << " x " << size.cy
                                             << " does not hold the object's rectangle";
    CCanvas reference(size.cx, size.cy);
    DrawReference(object, reference);
    CCanvas shown(size.cx, size.cy);
    int differences = 0;
    WaitFor([&] {
        editor.CaptureClient(shown);
        return (differences = DifferencesInObject(shown, reference)) == 0;
    });
    if (differences == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels of the object differ from the module's drawing";
}

// The folder the screenshot run keeps its pictures in.
std::wstring Screenshots()
{
    wchar_t folder[MAX_PATH] = {};
    GetEnvironmentVariableW(L"RAMULET_SCREENSHOTS", folder, MAX_PATH);
    if (folder[0])
        CreateDirectoryW(folder, nullptr);
    return folder;
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

} // namespace

// The demo menu as a person opens it: placed, painted, repainted in part, and at another breakpoint;
// the picture of the window is kept beside the build.
TEST(EditorWindow, PaintsTheObjectAtItsPlaceAtEveryBreakpoint)
{
    const fs::path record = RecordCopy(L"paint");
    CEditorRun editor({ Wide(record), L"--site", SourcePath(L"examples/site.xml"), L"--folder", L"pdf|files" });
    ASSERT_TRUE(editor.Window());
    EXPECT_EQ(editor.Title(), L"menu.bin - Corvane");

    CCorvaneExtension object;
    Load(object, record);
    object.LoadBreakpointData(-1, 0);
    EXPECT_TRUE(ShowsObject(editor, object));

    const std::wstring screenshots = Screenshots();
    ASSERT_FALSE(screenshots.empty()) << "RAMULET_SCREENSHOTS names no folder for the picture of the window";
    CCanvas window(editor.WindowSize().cx, editor.WindowSize().cy);
    editor.CaptureWindow(window);
    WritePngFile(reinterpret_cast<const char16_t*>((screenshots + L"\\editor-window.png").c_str()), window.Bits(),
        window.Width(), window.Height());

    // A paint of only part of the window, away from its corner, shows the same.
    RECT part { 60, 90, 200, 160 };
    InvalidateRect(editor.Window(), &part, FALSE);
    EXPECT_TRUE(ShowsObject(editor, object));

    // Breakpoint 1 of the example stores 8 points: the editor shows the menu in that size.
    editor.Command(kCommandFirstBreakpoint + 2);
    object.LoadBreakpointData(1, 0);
    EXPECT_TRUE(ShowsObject(editor, object));
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());

    editor.Command(kCommandFirstBreakpoint);
    object.LoadBreakpointData(-1, 0);
    EXPECT_TRUE(ShowsObject(editor, object));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Ctrl+S after choosing a breakpoint stores the record with that breakpoint's font size.
TEST(EditorWindow, SavesWithControlSTheFontSizeOfTheChosenBreakpoint)
{
    const fs::path record = RecordCopy(L"save");
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandFirstBreakpoint + 2);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; }));
    const std::string before = ReadBytes(record);
    editor.Keys({ VK_CONTROL, 'S' });
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(record) != before; })) << "Ctrl+S wrote nothing";
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());

    // The example's record with 8 points in place of 10, the size it keeps for breakpoint 1.
    CCorvaneExtension expected;
    Load(expected, ExampleRecord());
    expected.m_nFontSize = 8;
    CCorvaneExtension saved;
    Load(saved, record);
    EXPECT_EQ(Stored(saved), Stored(expected));

    // Nothing is left to ask about.
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Opening at a breakpoint loads its font size, which is no change to ask about.
TEST(EditorWindow, OpeningAtAnotherBreakpointIsNoChange)
{
    const fs::path record = RecordCopy(L"open-at");
    CEditorRun editor({ Wide(record), L"--breakpoint", L"1" });
    ASSERT_TRUE(editor.Window());
    CCorvaneExtension object;
    Load(object, record);
    object.LoadBreakpointData(1, 0);
    EXPECT_TRUE(ShowsObject(editor, object));
    EXPECT_EQ(editor.Title(), L"menu.bin - Corvane");
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A folder whose files cannot be written (the display run prepares it): the save is refused, the file
// stays as it was, and a message box says why; the editor keeps the changes and asks on closing.
TEST(EditorWindow, ASaveIntoAReadOnlyFolderKeepsTheOldFileAndSaysWhy)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"RAMULET_READ_ONLY_FOLDER", folder, MAX_PATH), 0u)
        << "RAMULET_READ_ONLY_FOLDER names no prepared folder";
    const fs::path record = fs::path(folder) / L"menu.bin";
    const std::string before = ReadBytes(record);
    ASSERT_EQ(before, ReadBytes(ExampleRecord()));

    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandFirstBreakpoint + 2);
    editor.Command(kCommandSave);
    HWND box = editor.WaitForDialog("the message box of the failed save");
    ASSERT_TRUE(box);
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_TRUE(Contains(text, L"The menu was not saved.")) << Narrow(text);
    EXPECT_TRUE(Contains(text, Wide(record) + L": cannot write the record: ")) << Narrow(text);
    CEditorRun::Answer(box, IDOK);
    EXPECT_EQ(ReadBytes(record), before);
    EXPECT_EQ(editor.Title(), L"*menu.bin - Corvane");

    // Closing asks, and answering Save fails the same way and keeps the window open.
    editor.Close();
    box = editor.WaitForDialog("the question on closing");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDYES);
    box = editor.WaitForDialog("the message box of the failed save on closing");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Contains(CEditorRun::MessageText(box), L"The menu was not saved.")) << Narrow(CEditorRun::MessageText(box));
    CEditorRun::Answer(box, IDOK);
    EXPECT_FALSE(editor.HasExited());

    editor.Close();
    box = editor.WaitForDialog("the question on closing, again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(record), before);
}

// Closing with changes asks: Cancel keeps the window, Don't Save leaves the file, Save stores it.
TEST(EditorWindow, ClosingWithUnsavedChangesAsksToSaveDiscardOrCancel)
{
    const fs::path record = RecordCopy(L"close");
    const std::string before = ReadBytes(record);
    {
        CEditorRun editor({ Wide(record) });
        ASSERT_TRUE(editor.Window());
        editor.Command(kCommandFirstBreakpoint + 2);
        editor.Close();
        HWND box = editor.WaitForDialog("the question on closing");
        ASSERT_TRUE(box);
        const std::wstring question = CEditorRun::MessageText(box);
        EXPECT_TRUE(Contains(question, Wide(record))) << Narrow(question);
        EXPECT_TRUE(Contains(question, L"Save them before closing?")) << Narrow(question);
        CEditorRun::Answer(box, IDCANCEL);
        EXPECT_TRUE(editor.NoDialogFor(500));
        EXPECT_FALSE(editor.HasExited());

        editor.Close();
        box = editor.WaitForDialog("the question on closing, again");
        ASSERT_TRUE(box);
        CEditorRun::Answer(box, IDNO);
        EXPECT_EQ(editor.WaitForExit(), 0u);
        EXPECT_EQ(ReadBytes(record), before);
    }
    {
        CEditorRun editor({ Wide(record) });
        ASSERT_TRUE(editor.Window());
        editor.Command(kCommandFirstBreakpoint + 2);
        editor.Close();
        HWND box = editor.WaitForDialog("the question on closing");
        ASSERT_TRUE(box);
        CEditorRun::Answer(box, IDYES);
        EXPECT_EQ(editor.WaitForExit(), 0u);
        CCorvaneExtension saved;
        Load(saved, record);
        EXPECT_EQ(saved.m_nFontSize, 8);
    }
}

// A record path that does not exist yet opens a fresh menu, unchanged until edited, and saves it there.
TEST(EditorWindow, ANewRecordPathStartsFromAFreshObject)
{
    const fs::path record = FreshFolder(L"editor-new") / L"new menu.bin";
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    EXPECT_EQ(editor.Title(), L"new menu.bin - Corvane");
    CCorvaneExtension fresh;
    EXPECT_TRUE(ShowsObject(editor, fresh));
    EXPECT_FALSE(fs::exists(record));

    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(record) && !ReadBytes(record).empty(); }));
    CCorvaneExtension saved;
    Load(saved, record);
    EXPECT_EQ(saved.GetURLCount(), 22);
    EXPECT_EQ(Stored(saved), Stored(fresh));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A file that is there but holds no whole record is not opened (and so never saved over).
TEST(EditorWindow, RefusesARecordItCannotRead)
{
    const fs::path record = FreshFolder(L"editor-broken") / L"broken.bin";
    WriteBytes(record, ReadBytes(ExampleRecord()).substr(0, 40));
    const HostRun run = RunHost({ L"edit", Wide(record) });
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find("the record ends early"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(record), ReadBytes(ExampleRecord()).substr(0, 40));
}

// Publish... writes into the folder picked in the file dialog exactly what the publish verb writes for the
// same menu at the default breakpoint, with the editor's two narrower breakpoints as media queries.
TEST(EditorWindow, PublishesTheSameFilesAsThePublishVerb)
{
    const fs::path record = RecordCopy(L"publish");
    const fs::path folder = FreshFolder(L"editor-publish-page");
    const fs::path reference = FreshFolder(L"editor-publish-reference") / L"page";
    const std::wstring assets = SourcePath(L"node_modules");
    const std::vector<std::wstring> objectOptions { L"--site", SourcePath(L"examples/site.xml"), L"--folder", L"pdf|files",
        L"--folder", L"jpg|images" };

    std::vector<std::wstring> args { Wide(record), L"--assets", assets };
    args.insert(args.end(), objectOptions.begin(), objectOptions.end());
    CEditorRun editor(args);
    ASSERT_TRUE(editor.Window());
    // Shown at another breakpoint: the page still gets the default size in its main style sheet.
    editor.Command(kCommandFirstBreakpoint + 2);
    editor.Command(kCommandPublish);
    HWND dialog = editor.WaitForDialog("the file dialog of Publish...");
    ASSERT_TRUE(dialog);
    const std::wstring target = Wide(folder / L"index.html");
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetDlgItem(dialog, 0x47C), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()),
        SMTO_ABORTIFHUNG, editor_driver::kDeadlineMs, &result);
    CEditorRun::Press(dialog, IDOK);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / L"index.html"); })) << "nothing was published";
    EXPECT_TRUE(editor.NoDialogFor(500)) << "publishing reported a failure";

    std::vector<std::wstring> publish { L"publish", L"--out", Wide(reference), L"--assets", assets, L"--record",
        Wide(ExampleRecord()), L"--breakpoint", L"-1", L"--media", L"2:900", L"--media", L"1:600" };
    publish.insert(publish.end(), objectOptions.begin(), objectOptions.end());
    const HostRun run = RunHost(publish);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Names(reference).size(), 5u) << "the page, three support files and the linked files' folder";
    EXPECT_EQ(Snapshot(folder), Snapshot(reference));
    const std::string page = ReadBytes(folder / L"index.html");
    EXPECT_NE(page.find("@media (max-width: 900px)"), std::string::npos);
    EXPECT_NE(page.find("@media (max-width: 600px)"), std::string::npos);

    editor.Close();
    HWND box = editor.WaitForDialog("the question on closing");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
}
