// corvane edit on a real display: the object placed and painted as the page builder does, the breakpoint
// choice, saving (also where it cannot), closing with changes, a new record, publishing, and the property
// sheet opened and used over the window, and the site's pages added to the menu.
#include "EditorDriver.h"

#include "extension/CorvaneExtension.h"
#include "host/files/PngFile.h"
#include "platform/Archive.h"
#include "host/resources/HostResource.h"
#include "resources/resource.h"
#include "tests/helpers/win/AccessLetters.h"
#include "tests/helpers/win/KeptPicture.h"
#include "tests/host/win/HostControl.h"
#include "tests/host/win/PublishTestFiles.h"
#include "tests/model/RecordBytes.h"

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>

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
    RECT shown {};
    GetWindowRect(editor.Window(), &shown);
    kept_picture::ExpectShows("editor-window.png", shown, window.Bits());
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
    EXPECT_TRUE(Contains(text, L" is read-only")) << Narrow(text);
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

// A publish into the prepared folder without write permission, or into a new folder that would be made in
// it, says permission was denied, not that the folder is read-only: Windows' read-only attribute on a folder
// does not refuse writes. The folder keeps only what it held.
TEST(ReadOnlyFolder, APublishIntoAFolderWithoutPermissionSaysSo)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"RAMULET_READ_ONLY_FOLDER", folder, MAX_PATH), 0u)
        << "RAMULET_READ_ONLY_FOLDER names no prepared folder";
    const fs::path readOnly = fs::path(folder);
    // The folder is named as the host spells it in full, which the test does not know for a Unix path.
    const struct {
        fs::path out;
        const char* error;
    } cases[] = {
        { readOnly / L"site", "site: cannot create the folder: permission denied\n" },
        { readOnly, ".publishing.lock: cannot lock the folder for publishing: permission denied\n" },
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost({ L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", Wide(c.out) });
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(" is read-only"), std::string::npos) << run.err;
        EXPECT_EQ(Names(readOnly), (std::set<std::wstring> { L"menu.bin" }));
    }
}

// Closing with changes asks: Cancel keeps the window, then Don't Save leaves the file and Save stores it.
TEST(EditorWindow, ClosingWithUnsavedChangesAsksToSaveDiscardOrCancel)
{
    const struct {
        const char* answer;
        int id;
        bool saved;
    } cases[] = { { "Don't Save", IDNO, false }, { "Save", IDYES, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const fs::path record = RecordCopy(c.saved ? L"close-save" : L"close-discard");
        const std::string before = ReadBytes(record);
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
        CEditorRun::Answer(box, c.id);
        EXPECT_EQ(editor.WaitForExit(), 0u);
        if (c.saved) {
            CCorvaneExtension saved;
            Load(saved, record);
            EXPECT_EQ(saved.m_nFontSize, 8);
        } else {
            EXPECT_EQ(ReadBytes(record), before);
        }
    }
}

namespace {

// The example record as another program leaves it: with another font size and another first item.
void WriteWithFontSize(const fs::path& record, int size)
{
    CCorvaneExtension other;
    Load(other, ExampleRecord());
    other.m_nFontSize = size;
    other.m_Items[0].m_strText.Format(u"Changed to %d", size);
    const std::vector<BYTE> bytes = Stored(other);
    WriteBytes(record, std::string(bytes.begin(), bytes.end()));
}

int SavedFontSize(const fs::path& record)
{
    CCorvaneExtension saved;
    Load(saved, record);
    return saved.m_nFontSize;
}

// The window as a person comes back to it from another program.
void Activate(const CEditorRun& editor) { PostMessageW(editor.Window(), WM_ACTIVATE, WA_ACTIVE, 0); }

// Coming back to the window after another program changed the record: the offer to load it again, which
// names the record; null when none came.
HWND ReloadOffer(const CEditorRun& editor, const fs::path& record, const char* what)
{
    Activate(editor);
    const HWND box = editor.WaitForDialog(what);
    const std::wstring text = box ? CEditorRun::MessageText(box) : std::wstring();
    EXPECT_TRUE(Contains(text, Wide(record) + L" was changed by another program.")) << Narrow(text);
    EXPECT_TRUE(Contains(text, L"Load it again?")) << Narrow(text);
    return box;
}

} // namespace

// Another program changes the record while it is open: coming back offers to load it again (once for each
// change), and a save asks before it goes over the other program's file.
TEST(EditorWindow, ARecordChangedByAnotherProgramIsOfferedAgainAndNotSavedOverUnasked)
{
    const fs::path record = RecordCopy(L"changed");
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    Activate(editor);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "nothing changed yet";

    WriteWithFontSize(record, 14);
    const std::string theirs = ReadBytes(record);
    HWND box = ReloadOffer(editor, record, "the offer to load the changed record");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    Activate(editor);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "the same change is offered once";

    // Declined, the file is still the other program's: saving asks, and No leaves it.
    editor.Command(kCommandSave);
    box = editor.WaitForDialog("the question before saving over the changed record");
    ASSERT_TRUE(box);
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_TRUE(Contains(text, L"was changed by another program since it was opened or saved here")) << Narrow(text);
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(ReadBytes(record), theirs);
    editor.Command(kCommandSave);
    box = editor.WaitForDialog("the question before saving, again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDYES);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(record) != theirs; })) << "Yes saved nothing";
    EXPECT_EQ(SavedFontSize(record), 10);

    // Accepted, the window holds the other program's record, unchanged, and saves it without asking.
    WriteWithFontSize(record, 16);
    box = ReloadOffer(editor, record, "the offer to load the record changed again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDYES);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());
    CCorvaneExtension expected;
    Load(expected, record);
    expected.LoadBreakpointData(-1, 0);
    EXPECT_TRUE(ShowsObject(editor, expected));
    editor.Command(kCommandFirstBreakpoint + 2);
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());
    EXPECT_TRUE(editor.NoDialogFor(500)) << "a save over the file it loaded asks nothing";
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A newer program's record opens as the module reads it; saved as this version it would lose what that program
// stored after the map, so Save asks first, naming the version, and No leaves the file as it was.
TEST(EditorWindow, SavingANewerVersionsRecordAsksFirst)
{
    const fs::path record = RecordCopy(L"newer-version");
    std::string newer = ReadBytes(record);
    ASSERT_EQ(newer.substr(0, 4), std::string("\x65\0\0\0", 4));
    newer[0] = '\x66';
    newer += std::string("\x07\0\0\0", 4);  // what the newer module stored after the map
    WriteBytes(record, newer);
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    Activate(editor);

    editor.Command(kCommandSave);
    HWND box = editor.WaitForDialog("the question before saving a newer version's record");
    ASSERT_TRUE(box);
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_TRUE(Contains(text, L"the record is of version 102, newer than this program's 101")) << Narrow(text);
    CEditorRun::Answer(box, IDNO);
    EXPECT_TRUE(editor.NoDialogFor(500));
    EXPECT_EQ(ReadBytes(record), newer);

    editor.Command(kCommandSave);
    box = editor.WaitForDialog("the question before saving, again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDYES);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(record).substr(0, 4) == std::string("\x65\0\0\0", 4); }));
    // Saved as this version, it is one this program writes: saving again asks nothing.
    editor.Command(kCommandSave);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "a record saved here asks nothing";
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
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

namespace {

// A message sent to a window of the editor, answered within the deadline.
LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, editor_driver::kDeadlineMs, &result))
        ADD_FAILURE() << "message " << message << " was not answered in time";
    return static_cast<LRESULT>(result);
}

// A dialog with that caption over the owner; null (and a failure) when none opens in time.
HWND WaitForDialogTitled(const CEditorRun& editor, HWND owner, const std::wstring& caption)
{
    HWND dialog = nullptr;
    if (!WaitFor([&] {
            dialog = editor.TopLevel(L"#32770", owner);
            return dialog && editor_driver::WindowText(dialog) == caption;
        }))
        ADD_FAILURE() << "no dialog \"" << Narrow(caption) << "\" opened";
    return dialog && editor_driver::WindowText(dialog) == caption ? dialog : nullptr;
}

// A button pressed as a click would: the editor handles it on its own thread, so a dialog it opens does
// not hold up the test.
void ClickButton(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    if (!button || !IsWindowEnabled(button) || !IsWindowVisible(button)) {
        ADD_FAILURE() << "button " << id << " is not there, hidden or disabled";
        return;
    }
    PostMessageW(button, BM_CLICK, 0, 0);
}

void WaitUntilClosed(HWND dialog, const char* what)
{
    if (!WaitFor([&] { return !IsWindow(dialog); }))
        ADD_FAILURE() << what << " did not close";
}

// A key as the focused control gets it.
void KeyTo(HWND window, UINT key)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(window, WM_KEYUP, key, 1 | scan | 0xC0000000);
}

HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendTo(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

int CurrentTab(HWND sheet)
{
    const auto tabs = reinterpret_cast<HWND>(SendTo(sheet, PSM_GETTABCONTROL, 0, 0));
    return tabs ? static_cast<int>(SendTo(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

std::wstring ControlText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    SendTo(GetDlgItem(dialog, id), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

// The tree item at that place among its parent's children, counted from 0.
HTREEITEM TreeChild(HWND tree, HTREEITEM parent, int place)
{
    auto item = reinterpret_cast<HTREEITEM>(SendTo(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
    while (item && place-- > 0)
        item = reinterpret_cast<HTREEITEM>(SendTo(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    return item;
}

// The screen inside the union of the windows' rectangles, kept as a picture beside the build.
void KeepPicture(const wchar_t* name, std::initializer_list<HWND> windows)
{
    RECT area {};
    for (HWND window : windows) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT rect;
        GetWindowRect(window, &rect);
        UnionRect(&area, &area, &rect);
    }
    const std::wstring screenshots = Screenshots();
    ASSERT_FALSE(screenshots.empty()) << "RAMULET_SCREENSHOTS names no folder for the pictures";
    CCanvas picture(area.right - area.left, area.bottom - area.top);
    HDC screen = GetDC(nullptr);
    BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    kept_picture::ExpectShows(Narrow(name), area, picture.Bits());
    WritePngFile(reinterpret_cast<const char16_t*>((screenshots + L"\\" + name).c_str()), picture.Bits(), picture.Width(),
        picture.Height());
}

// Whether the window's centre lies over the owner's (to a pixel, for odd sizes).
::testing::AssertionResult IsCentredOver(HWND window, HWND owner)
{
    const auto centre = [](HWND of) {
        RECT rect {};
        GetWindowRect(of, &rect);
        return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    };
    const POINT want = centre(owner);
    const POINT got = centre(window);
    if (std::abs(got.x - want.x) <= 1 && std::abs(got.y - want.y) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "centred at " << got.x << "," << got.y << ", its owner at " << want.x << ","
                                         << want.y;
}

HWND WaitForSheet(const CEditorRun& editor) { return WaitForDialogTitled(editor, editor.Window(), L"Ramulet"); }

// The message in which a publish tells its result, answered; a message about a failure instead fails the test.
std::wstring AnswerPublished(const CEditorRun& editor, const wchar_t* picture = nullptr)
{
    const HWND box = editor.WaitForDialog("the message after publishing");
    if (!box)
        return {};
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_EQ(text.find(L"The page was published into "), 0u) << "publishing reported a failure: " << Narrow(text);
    if (picture)
        KeepPicture(picture, { editor.Window(), box });
    CEditorRun::Answer(box, IDOK);
    return text;
}

void SetControlText(HWND dialog, int id, const std::wstring& text)
{
    SendTo(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The entry of the dialog's drop-down list chosen, and the dialog told, as a choice with the mouse does.
::testing::AssertionResult ChooseEntry(HWND dialog, int id, const wchar_t* entry)
{
    const HWND list = GetDlgItem(dialog, id);
    const auto place = SendTo(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    if (place < 0)
        return ::testing::AssertionFailure() << "the list " << id << " has no \"" << Narrow(entry) << "\"";
    SendTo(list, CB_SETCURSEL, static_cast<WPARAM>(place), 0);
    SendTo(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    return ::testing::AssertionSuccess();
}

// Publish... remembers its choices per record in the host's profile, which this prefix keeps between runs.
void ForgetPublishChoices() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvane Reference Host\\Corvane\\Publish"); }

} // namespace

// The menu command, Enter and a double-click inside the object each open the property sheet over the editor
// on its General page; Cancel leaves the menu unchanged.
TEST(EditorWindow, OpensThePropertySheetByMenuEnterAndDoubleClick)
{
    const fs::path record = RecordCopy(L"routes");
    CEditorRun editor({ Wide(record), L"--site", SourcePath(L"examples/site.xml") });
    ASSERT_TRUE(editor.Window());
    const std::vector<std::pair<const char*, std::function<void()>>> routes {
        { "Object > Properties...", [&] { editor.Command(kCommandProperties); } },
        { "Enter", [&] { editor.Keys({ VK_RETURN }); } },
        { "a double-click inside the object", [&] {
             const LPARAM inside = MAKELPARAM(kObjectRect.left + 40, kObjectRect.top + 30);
             PostMessageW(editor.Window(), WM_LBUTTONDOWN, MK_LBUTTON, inside);
             PostMessageW(editor.Window(), WM_LBUTTONUP, 0, inside);
             PostMessageW(editor.Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
             PostMessageW(editor.Window(), WM_LBUTTONUP, 0, inside);
         } },
    };
    for (const auto& [name, open] : routes) {
        SCOPED_TRACE(name);
        open();
        const HWND sheet = WaitForSheet(editor);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(CurrentTab(sheet), 0);
        EXPECT_TRUE(GetDlgItem(CurrentPage(sheet), IDC_MENU_TREE));
        ClickButton(sheet, IDCANCEL);
        WaitUntilClosed(sheet, "the property sheet");
        EXPECT_EQ(editor.Title(), L"menu.bin - Corvane");
    }
    // A double-click beside the object opens nothing.
    const LPARAM beside = MAKELPARAM(kObjectRect.right + 10, kObjectRect.top + 30);
    PostMessageW(editor.Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, beside);
    EXPECT_TRUE(editor.NoDialogFor(500));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A person's whole round: open the demo menu, add an item linked to a page of the site through the Select
// Page dialog, pick another text colour in the colour pop-up with the keyboard, OK, and save with Ctrl+S.
// The editor shows the saved menu; the check after this run reads the record and publishes it. The pictures
// of the sheet's pages over the editor and of the colour pop-up are kept on the way.
TEST(EditorWindow, AddsAnItemLinkedToASitePageAndChangesAColourThenSaves)
{
    const fs::path record = RecordCopy(L"end-to-end");
    CEditorRun editor({ Wide(record), L"--site", SourcePath(L"examples/site.xml") });
    ASSERT_TRUE(editor.Window());
    // Wide enough for the pictures to show the menu beside the sheet.
    SetWindowPos(editor.Window(), nullptr, 0, 0, 900, 560, SWP_NOZORDER);
    editor.Command(kCommandProperties);
    const HWND sheet = WaitForSheet(editor);
    ASSERT_TRUE(sheet);
    SetWindowPos(sheet, nullptr, 340, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND general = CurrentPage(sheet);
    ASSERT_TRUE(general);

    ClickButton(general, IDC_ADD_ITEM);
    const HWND item = WaitForDialogTitled(editor, sheet, L"Add Menu Item");
    ASSERT_TRUE(item);
    SendTo(GetDlgItem(item, IDC_ITEM_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Anfahrt"));
    ASSERT_TRUE(ChooseEntry(item, IDC_ITEM_LINK_TYPE, L"Internal Web Page"));

    ClickButton(item, IDC_ITEM_SELECT_PAGE);
    const HWND select = WaitForDialogTitled(editor, item, L"Select Page");
    ASSERT_TRUE(select);
    // Web Site > Café Ramulet > Kontakt, the fourth entry of the site's folder.
    const HWND tree = GetDlgItem(select, IDC_SITE_TREE);
    const auto root = reinterpret_cast<HTREEITEM>(SendTo(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    const HTREEITEM contact = TreeChild(tree, TreeChild(tree, root, 0), 3);
    ASSERT_TRUE(contact);
    SendTo(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(contact));
    ClickButton(select, IDOK);
    WaitUntilClosed(select, "the Select Page dialog");
    EXPECT_EQ(ControlText(item, IDC_ITEM_PAGE), L"Kontakt");
    ClickButton(item, IDOK);
    WaitUntilClosed(item, "the item dialog");
    KeepPicture(L"sheet-general.png", { editor.Window() });

    SendTo(sheet, PSM_SETCURSEL, 1, 0);
    ASSERT_EQ(CurrentTab(sheet), 1);
    const HWND style = CurrentPage(sheet);
    const HWND textColor = GetDlgItem(style, IDC_TEXT_COLOR);
    ASSERT_TRUE(textColor);
    SendTo(style, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(textColor), TRUE);
    KeyTo(textColor, VK_SPACE);
    HWND popup = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (popup = editor.TopLevel(L"RamuletColorPopup", nullptr)) != nullptr; }))
        << "Space on the text colour opened no pop-up";
    // #336699 is no cell of the grid: the first key marks "More Colors...", the next the first cell (Black),
    // then one row down (Dark Slate Gray) and one to the right: Navy.
    for (const UINT key : { VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT })
        SendTo(popup, WM_KEYDOWN, key, 1);
    RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW);
    KeepPicture(L"sheet-color-popup.png", { sheet, popup });
    KeyTo(popup, VK_RETURN);
    WaitUntilClosed(popup, "the colour pop-up");
    KeepPicture(L"sheet-style.png", { editor.Window() });

    ClickButton(sheet, IDOK);
    WaitUntilClosed(sheet, "the property sheet");
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());
    const std::string before = ReadBytes(record);
    editor.Keys({ VK_CONTROL, 'S' });
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(record) != before; })) << "Ctrl+S wrote nothing";
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());

    // The editor shows the menu as saved.
    CCorvaneExtension saved;
    Load(saved, record);
    saved.LoadBreakpointData(-1, 0);
    EXPECT_EQ(saved.m_crText, RGB(0x00, 0x00, 0x80));
    EXPECT_TRUE(ShowsObject(editor, saved));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Under a window manager, which activates windows itself: after the Style page's "More Colors..." and OK in
// the colour dialog, the sheet is the foreground window again and a real Tab moves its focus, no click needed.
TEST(WindowManager, TheSheetIsActiveAgainAfterMoreColors)
{
    const fs::path record = RecordCopy(L"window-manager-more-colors");
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandProperties);
    const HWND sheet = WaitForSheet(editor);
    ASSERT_TRUE(sheet);
    SendTo(sheet, PSM_SETCURSEL, 1, 0);
    const HWND style = CurrentPage(sheet);
    const HWND textColor = GetDlgItem(style, IDC_TEXT_COLOR);
    ASSERT_TRUE(textColor);
    // Clicked with the X server's own pointer, so that the window manager sees the clicks and the windows
    // coming and going as a person's.
    const auto click = [](POINT at) {
        const std::string command = "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
        EXPECT_EQ(RunUnixShell(command), 0) << command;
    };
    const auto centre = [](HWND window) {
        RECT rect {};
        GetWindowRect(window, &rect);
        return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    };
    click(centre(textColor));
    HWND popup = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (popup = editor.TopLevel(L"RamuletColorPopup", nullptr)) != nullptr; }));
    RECT grid {};
    GetWindowRect(popup, &grid);
    // "More Colors..." is the pop-up's last row.
    click({ (grid.left + grid.right) / 2, grid.bottom - 8 });
    const HWND colors = WaitForDialogTitled(editor, sheet, L"Color");
    ASSERT_TRUE(colors);
    click(centre(GetDlgItem(colors, IDOK)));
    WaitUntilClosed(popup, "the colour pop-up");

    const DWORD thread = GetWindowThreadProcessId(sheet, nullptr);
    const auto focus = [thread] {
        GUITHREADINFO info {};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
    };
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 10000)) << "the sheet stayed inactive";
    EXPECT_EQ(focus(), textColor);
    // Tab from the X server's keyboard: it reaches the window that the window manager has focused.
    EXPECT_EQ(RunUnixShell("xdotool key Tab"), 0);
    EXPECT_TRUE(WaitFor([&] { return focus() && focus() != textColor; }, 10000)) << "Tab did nothing";
    KeepPicture(L"editor-sheet-after-more-colors.png", { sheet });
    ClickButton(sheet, IDCANCEL);
    WaitUntilClosed(sheet, "the property sheet");
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Under a window manager, which Wine never tells the smallest size: made smaller than it opened, by the
// window manager's own request or by a drag of the frame's corner as a person does, the Select Page dialog
// comes back to the size it opened with, OK and Cancel in sight.
TEST(WindowManager, SelectPageComesBackToItsSmallestSize)
{
    const fs::path record = RecordCopy(L"window-manager-select-page");
    CEditorRun editor({ Wide(record), L"--site", SourcePath(L"examples/site.xml") });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandProperties);
    const HWND sheet = WaitForSheet(editor);
    ASSERT_TRUE(sheet);
    ClickButton(CurrentPage(sheet), IDC_ADD_ITEM);
    const HWND item = WaitForDialogTitled(editor, sheet, L"Add Menu Item");
    ASSERT_TRUE(item);
    ASSERT_TRUE(ChooseEntry(item, IDC_ITEM_LINK_TYPE, L"Internal Web Page"));
    ClickButton(item, IDC_ITEM_SELECT_PAGE);
    const HWND select = WaitForDialogTitled(editor, item, L"Select Page");
    ASSERT_TRUE(select);
    // The size of the X window itself, as the window manager has made it.
    const auto shown = [] {
        std::string out;
        RunUnixShell("xdotool search --name '^Select Page$' getwindowgeometry", &out);
        const size_t at = out.find("Geometry: ");
        return at == std::string::npos ? std::string() : out.substr(at + 10, out.find('\n', at) - at - 10);
    };
    std::string opened;
    ASSERT_TRUE(WaitFor([&] { return !(opened = shown()).empty(); })) << "no X window named Select Page";
    RECT window {};
    GetWindowRect(select, &window);

    // The grip at the right end of the frame's bottom edge, just under the X window, dragged up and to the
    // left with the X server's pointer, paced as a hand moves so that openbox takes it as a drag.
    const std::string drag = "id=$(xdotool search --name '^Select Page$' | head -n 1); eval $(xwininfo -id $id | awk "
        "'/Absolute upper-left X/ { print \"x=\" $4 } /Absolute upper-left Y/ { print \"y=\" $4 } "
        "/Width:/ { print \"w=\" $2 } /Height:/ { print \"h=\" $2 }'); "
        "xdotool mousemove --sync $((x + w - 1)) $((y + h + 2)) sleep 0.3 mousedown 1 sleep 0.3 "
        "mousemove_relative --sync -- -20 -20 sleep 0.3 mousemove_relative --sync -- -280 -260 sleep 0.3 mouseup 1";
    EXPECT_EQ(RunUnixShell(drag), 0) << drag;
    EXPECT_TRUE(WaitFor([&] { return shown() == opened; }, 10000)) << "shown at " << shown() << ", opened at " << opened;
    EXPECT_EQ(RunUnixShell("xdotool search --name '^Select Page$' windowsize 150 120"), 0);
    EXPECT_TRUE(WaitFor([&] { return shown() == opened; }, 10000)) << "shown at " << shown() << ", opened at " << opened;
    RECT now {};
    GetWindowRect(select, &now);
    EXPECT_EQ(now.right - now.left, window.right - window.left);
    EXPECT_EQ(now.bottom - now.top, window.bottom - window.top);
    KeepPicture(L"editor-select-page-made-smaller.png", { select });
    ClickButton(select, IDCANCEL);
    WaitUntilClosed(select, "the Select Page dialog");
    ClickButton(item, IDCANCEL);
    WaitUntilClosed(item, "the item dialog");
    ClickButton(sheet, IDCANCEL);
    WaitUntilClosed(sheet, "the property sheet");
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Widened, the window draws its status bar anew: no line stays where its right edge was.
TEST(WindowManager, TheStatusBarIsDrawnAnewWhenTheWindowWidens)
{
    const fs::path record = RecordCopy(L"status-bar");
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandFirstBreakpoint);
    const HWND status = FindWindowExW(editor.Window(), nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_TRUE(status);
    RECT before {};
    GetWindowRect(status, &before);
    RECT window {};
    GetWindowRect(editor.Window(), &window);
    // Through the window manager, as a person dragging the frame.
    const std::string resize = "xdotool search --name '^menu.bin - Corvane$' windowsize --sync " + std::to_string(window.right - window.left + 240) + " " + std::to_string(window.bottom - window.top);
    EXPECT_EQ(RunUnixShell(resize), 0) << resize;
    RECT after {};
    ASSERT_TRUE(WaitFor([&] { GetWindowRect(status, &after); return after.right > before.right + 200; }));
    const int width = after.right - after.left;
    const int height = after.bottom - after.top;
    // Each column from a little before the old edge to well past it looks like the bar's empty middle.
    const auto columnsMatch = [&] {
        CCanvas shown(width, height);
        HDC screen = GetDC(nullptr);
        BitBlt(shown.Dc(), 0, 0, width, height, screen, after.left, after.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        const int oldEdge = before.right - after.left;
        const int reference = oldEdge + 120;
        for (int x = oldEdge - 20; x < oldEdge + 4; ++x) {
            for (int y = 0; y < height; ++y) {
                if (GetPixel(shown.Dc(), x, y) != GetPixel(shown.Dc(), reference, y))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitFor(columnsMatch, 5000)) << "a line stays where the status bar ended";
    KeepPicture(L"editor-widened.png", { editor.Window() });
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Made smaller than the page, the window gets scroll bars, and scrolled to the end it shows the object's
// bottom right as the module draws it.
TEST(EditorWindow, ScrollsThePageWhenTheWindowIsSmallerThanIt)
{
    const fs::path record = RecordCopy(L"scroll");
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    CCorvaneExtension object;
    Load(object, record);
    object.LoadBreakpointData(-1, 0);
    const auto visibleBars = [&] {
        int bars = 0;
        for (HWND child = FindWindowExW(editor.Window(), nullptr, L"ScrollBar", nullptr); child;
             child = FindWindowExW(editor.Window(), child, L"ScrollBar", nullptr))
            bars += IsWindowVisible(child) ? 1 : 0;
        return bars;
    };
    EXPECT_EQ(visibleBars(), 0) << "bars on a window the page fits";
    SetWindowPos(editor.Window(), nullptr, 0, 0, 240, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitFor([&] { return visibleBars() == 2; })) << "no scroll bars";
    PostMessageW(editor.Window(), WM_HSCROLL, SB_RIGHT, 0);
    PostMessageW(editor.Window(), WM_VSCROLL, SB_BOTTOM, 0);

    const HWND status = FindWindowExW(editor.Window(), nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_TRUE(status);
    RECT bar {};
    GetWindowRect(status, &bar);
    const SIZE client = editor.ClientSize();
    const SIZE shown { client.cx - GetSystemMetrics(SM_CXVSCROLL),
        client.cy - (bar.bottom - bar.top) - GetSystemMetrics(SM_CYHSCROLL) };
    const SIZE page { kObjectRect.right + kEditorPageMargin, kObjectRect.bottom + kEditorPageMargin };
    const POINT scrolled { page.cx - shown.cx, page.cy - shown.cy };
    CCanvas reference(page.cx, page.cy);
    DrawReference(object, reference);
    CCanvas screen(client.cx, client.cy);
    int differences = -1;
    WaitFor([&] {
        editor.CaptureClient(screen);
        differences = 0;
        for (int y = 0; y < shown.cy; ++y) {
            for (int x = 0; x < shown.cx; ++x) {
                const POINT at { x + scrolled.x, y + scrolled.y };
                if (PtInRect(&kObjectRect, at))
                    differences += screen.Pixel(x, y) != reference.Pixel(at.x, at.y);
            }
        }
        return differences == 0;
    });
    EXPECT_EQ(differences, 0) << "pixels of the object's bottom right differ from the module's drawing";
    KeepPicture(L"editor-scrolled.png", { editor.Window() });
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Publish... writes into the folder given in its dialog exactly what the publish verb writes for the same
// menu at the default breakpoint, with the editor's two narrower breakpoints as media queries.
TEST(EditorWindow, PublishesTheSameFilesAsThePublishVerb)
{
    const fs::path record = RecordCopy(L"publish");
    const fs::path folder = FreshFolder(L"editor-publish-page");
    const fs::path reference = FreshFolder(L"editor-publish-reference") / L"page";
    const std::wstring assets = SourcePath(L"node_modules");
    const std::vector<std::wstring> objectOptions { L"--site", SourcePath(L"examples/site.xml"), L"--folder", L"pdf|files",
        L"--folder", L"jpg|images" };
    ForgetPublishChoices();

    std::vector<std::wstring> args { Wide(record), L"--assets", assets };
    args.insert(args.end(), objectOptions.begin(), objectOptions.end());
    CEditorRun editor(args);
    ASSERT_TRUE(editor.Window());
    // Shown at another breakpoint: the page still gets the default size in its main style sheet.
    editor.Command(kCommandFirstBreakpoint + 2);
    editor.Command(kCommandPublish);
    const HWND dialog = WaitForDialogTitled(editor, editor.Window(), L"Publish");
    ASSERT_TRUE(dialog);
    // The document's defaults, as the publish verb has them.
    EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_FOLDER), L"");
    EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_TITLE), L"");
    EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_LANGUAGE), L"en");
    EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_LABEL), L"Site menu");
    SetControlText(dialog, IDC_PUBLISH_FOLDER, Wide(folder));
    ClickButton(dialog, IDOK);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / L"index.html"); })) << "nothing was published";
    // The whole result, which a status bar would cut at its width: the item by its text, the file copied.
    const std::wstring result = AnswerPublished(editor, L"editor-published.png");
    EXPECT_EQ(result.find(L"The page was published into " + Wide(folder) + L".\n\n\"Preisliste <2024>\": copied "), 0u)
        << Narrow(result);
    EXPECT_TRUE(Contains(result, L"\\" + Wide(record.parent_path().filename()) + L"\\preisliste-2024.pdf to files\\preisliste-2024.pdf"))
        << Narrow(result);
    EXPECT_FALSE(Contains(result, L"link 3")) << Narrow(result);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "another message after the result";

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

// A linked file that is missing: Publish... lists it and asks; No publishes nothing, Yes publishes the page
// without it. The page's title, language and label chosen the first time are offered again for the record.
TEST(EditorWindow, PublishAsksBeforeLeavingOutMissingFilesAndRemembersTheChoices)
{
    const fs::path record = RecordCopy(L"publish-missing");
    fs::remove(record.parent_path() / L"preisliste-2024.pdf");
    const fs::path folder = FreshFolder(L"editor-publish-missing-page");
    ForgetPublishChoices();
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules"), L"--folder", L"pdf|files" });
    ASSERT_TRUE(editor.Window());

    for (const int answer : { IDNO, IDYES }) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        editor.Keys({ VK_CONTROL, 'P' });
        const HWND dialog = WaitForDialogTitled(editor, editor.Window(), L"Publish");
        ASSERT_TRUE(dialog);
        if (answer == IDNO) {
            SetControlText(dialog, IDC_PUBLISH_FOLDER, Wide(folder));
            SetControlText(dialog, IDC_PUBLISH_TITLE, L"Caf\u00E9 Ramulet");
            SetControlText(dialog, IDC_PUBLISH_LANGUAGE, L"de");
            SetControlText(dialog, IDC_PUBLISH_LABEL, L"Seitenmen\u00FC");
            KeepPicture(L"editor-publish.png", { dialog });
        } else {
            EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_FOLDER), Wide(folder));
            EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_TITLE), L"Caf\u00E9 Ramulet");
            EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_LANGUAGE), L"de");
            EXPECT_EQ(ControlText(dialog, IDC_PUBLISH_LABEL), L"Seitenmen\u00FC");
        }
        ClickButton(dialog, IDOK);
        WaitUntilClosed(dialog, "the Publish dialog");
        const HWND box = editor.WaitForDialog("the question about the missing file");
        ASSERT_TRUE(box);
        const std::wstring question = CEditorRun::MessageText(box);
        EXPECT_TRUE(Contains(question, L"preisliste-2024.pdf")) << Narrow(question);
        // The item as the example names it, not the number of its link.
        EXPECT_TRUE(Contains(question, L"\n\"Preisliste <2024>\": ")) << Narrow(question);
        EXPECT_FALSE(Contains(question, L"link 3")) << Narrow(question);
        EXPECT_TRUE(Contains(question, L"Publish the page without these files?")) << Narrow(question);
        EXPECT_FALSE(Contains(question, L"--")) << "the editor takes no command-line options here: " << Narrow(question);
        EXPECT_EQ(GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON)
            << "Enter would publish without the file";
        if (answer == IDNO)
            KeepPicture(L"editor-publish-missing-files.png", { box });
        CEditorRun::Answer(box, answer);
        if (answer == IDNO) {
            EXPECT_TRUE(editor.NoDialogFor(500));
            EXPECT_FALSE(fs::exists(folder / L"index.html")) << "No published the page";
        }
    }
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / L"index.html"); })) << "Yes published nothing";
    const std::wstring result = AnswerPublished(editor);
    EXPECT_TRUE(Contains(result, L"\nWarning: \"Preisliste <2024>\": ")) << Narrow(result);
    EXPECT_TRUE(Contains(result, L"preisliste-2024.pdf: cannot read the linked file")) << Narrow(result);
    const std::string page = ReadBytes(folder / L"index.html");
    EXPECT_NE(page.find("<html lang=\"de\">"), std::string::npos);
    EXPECT_NE(page.find("<title>Caf\xC3\xA9 Ramulet</title>"), std::string::npos);
    EXPECT_NE(page.find("Seitenmen\xC3\xBC"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / L"files" / L"preisliste-2024.pdf"));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Undo and redo: a change made by the sheet's OK and a breakpoint switch that changed what is stored are a
// step each, Ctrl+Z and Ctrl+Y walk them, and an undo after saving makes the menu changed again.
TEST(EditorWindow, UndoAndRedoWalkTheSheetsChangesAndTheBreakpointSwitches)
{
    const fs::path record = RecordCopy(L"undo");
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    CCorvaneExtension original;
    Load(original, record);
    original.LoadBreakpointData(-1, 0);
    const auto titled = [&](const wchar_t* title) {
        return WaitFor([&] { return editor.Title() == title; }) ? ::testing::AssertionSuccess()
                                                                 : ::testing::AssertionFailure() << Narrow(editor.Title());
    };

    // Step 1: the sheet's Style page gives the menu 14 points.
    editor.Command(kCommandProperties);
    const HWND sheet = WaitForSheet(editor);
    ASSERT_TRUE(sheet);
    SendTo(sheet, PSM_SETCURSEL, 1, 0);
    ASSERT_TRUE(ChooseEntry(CurrentPage(sheet), IDC_FONT_SIZE, L"14"));
    ClickButton(sheet, IDOK);
    WaitUntilClosed(sheet, "the property sheet");
    EXPECT_TRUE(titled(L"*menu.bin - Corvane"));
    // An OK that changes nothing is no step.
    editor.Command(kCommandProperties);
    const HWND again = WaitForSheet(editor);
    ASSERT_TRUE(again);
    ClickButton(again, IDOK);
    WaitUntilClosed(again, "the property sheet");
    // Step 2: Phone, whose stored size (8 points) replaces the shown one.
    editor.Command(kCommandFirstBreakpoint + 2);

    CCorvaneExtension fourteenPoints;
    Load(fourteenPoints, record);
    fourteenPoints.LoadBreakpointData(-1, 0);
    fourteenPoints.m_nFontSize = 14;
    fourteenPoints.StoreBreakpointData();
    editor.Keys({ VK_CONTROL, 'Z' });
    EXPECT_TRUE(ShowsObject(editor, fourteenPoints)) << "the first undo goes back to 14 points at Desktop";
    EXPECT_TRUE(titled(L"*menu.bin - Corvane"));
    editor.Keys({ VK_CONTROL, 'Z' });
    EXPECT_TRUE(ShowsObject(editor, original));
    EXPECT_TRUE(titled(L"menu.bin - Corvane")) << "undone to the record as it was opened";
    editor.Keys({ VK_CONTROL, 'Z' });  // nothing more to undo
    EXPECT_TRUE(ShowsObject(editor, original));
    editor.Keys({ VK_CONTROL, 'Y' });
    EXPECT_TRUE(ShowsObject(editor, fourteenPoints));
    EXPECT_TRUE(titled(L"*menu.bin - Corvane"));

    // Saved, then undone: the menu differs from the saved record again; redo brings the saved one back.
    editor.Keys({ VK_CONTROL, 'S' });
    EXPECT_TRUE(titled(L"menu.bin - Corvane"));
    editor.Command(kCommandUndo);
    EXPECT_TRUE(titled(L"*menu.bin - Corvane"));
    editor.Command(kCommandRedo);
    EXPECT_TRUE(titled(L"menu.bin - Corvane"));
    // A new change after an undo leaves nothing to redo.
    editor.Command(kCommandUndo);
    editor.Command(kCommandFirstBreakpoint + 2);
    editor.Command(kCommandRedo);
    CCorvaneExtension phone;
    Load(phone, ExampleRecord());
    phone.LoadBreakpointData(1, 0);
    EXPECT_TRUE(ShowsObject(editor, phone));

    editor.Close();
    const HWND box = editor.WaitForDialog("the question on closing");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

namespace {

// Types the path into a common file dialog's file name box and presses its OK.
void ChooseFile(HWND dialog, const fs::path& path)
{
    SetControlText(dialog, 0x47C, path.wstring());
    CEditorRun::Press(dialog, IDOK);
}

} // namespace

// File > Open... asks about unsaved changes first (Cancel goes on editing) and shows the record chosen in the
// common dialog; Save As... stores the menu at the chosen path, which the editor then saves to.
TEST(EditorWindow, OpensAnotherRecordAndSavesAsAnotherFile)
{
    const fs::path record = RecordCopy(L"open");
    const fs::path other = FreshFolder(L"editor-open-other") / L"fresh.bin";
    ASSERT_EQ(RunHost({ L"new", Wide(other) }).exitCode, 0u);
    const fs::path copy = other.parent_path() / L"copy.bin";
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandFirstBreakpoint + 2);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; }));

    editor.Keys({ VK_CONTROL, 'O' });
    HWND box = editor.WaitForDialog("the question before opening");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Contains(CEditorRun::MessageText(box), L"Save them before opening another?")) << Narrow(CEditorRun::MessageText(box));
    CEditorRun::Answer(box, IDCANCEL);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "Cancel went on to the file dialog";

    editor.Command(kCommandOpen);
    box = editor.WaitForDialog("the question before opening, again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    HWND open = editor.WaitForDialog("the Open dialog");
    ASSERT_TRUE(open);
    ChooseFile(open, other);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"fresh.bin - Corvane"; })) << Narrow(editor.Title());
    CCorvaneExtension fresh;
    EXPECT_TRUE(ShowsObject(editor, fresh));

    editor.Command(kCommandSaveAs);
    const HWND saveAs = editor.WaitForDialog("the Save As dialog");
    ASSERT_TRUE(saveAs);
    ChooseFile(saveAs, copy);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"copy.bin - Corvane"; })) << Narrow(editor.Title());
    EXPECT_EQ(ReadBytes(copy), ReadBytes(other));
    // The record opened first was never saved over.
    EXPECT_EQ(ReadBytes(record), ReadBytes(ExampleRecord()));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Publish...'s Browse... takes the folder of the page chosen in the common dialog; a drive's root is "C:\",
// since a bare "C:" is the current folder on that drive.
TEST(EditorWindow, PublishBrowseTakesTheFolderOfThePageChosen)
{
    const fs::path record = RecordCopy(L"publish-browse");
    const fs::path folder = FreshFolder(L"editor-publish-browse-page");
    ForgetPublishChoices();
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    editor.Keys({ VK_CONTROL, 'P' });
    const HWND dialog = WaitForDialogTitled(editor, editor.Window(), L"Publish");
    ASSERT_TRUE(dialog);
    const struct {
        fs::path page;
        std::wstring folder;
    } cases[] = {
        { folder / L"index.html", Wide(folder) },
        { L"C:\\index.html", L"C:\\" },
    };
    for (const auto& pick : cases) {
        SCOPED_TRACE(Narrow(pick.page.wstring()));
        ClickButton(dialog, IDC_PUBLISH_BROWSE);
        HWND chooser = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (chooser = editor.TopLevel(L"#32770", dialog)) != nullptr; })) << "no file dialog";
        ChooseFile(chooser, pick.page);
        EXPECT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_PUBLISH_FOLDER) == pick.folder; }))
            << Narrow(ControlText(dialog, IDC_PUBLISH_FOLDER));
    }
    ClickButton(dialog, IDCANCEL);
    WaitUntilClosed(dialog, "the Publish dialog");
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// The record watched for changes by other programs is the one shown: after Open... and Save As... the file
// left behind is not, and loading a changed record again is a fresh start that undo does not go back past.
TEST(EditorWindow, TheRecordShownIsTheOneWatchedAfterOpenSaveAsAndLoadingAgain)
{
    const fs::path record = RecordCopy(L"watched");
    const fs::path other = FreshFolder(L"editor-watched-other") / L"other.bin";
    fs::copy_file(ExampleRecord(), other);
    const fs::path copy = other.parent_path() / L"copy.bin";
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());

    editor.Command(kCommandOpen);
    HWND open = editor.WaitForDialog("the Open dialog");
    ASSERT_TRUE(open);
    ChooseFile(open, other);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"other.bin - Corvane"; })) << Narrow(editor.Title());
    WriteWithFontSize(record, 14);
    Activate(editor);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "a change to the record no longer shown was offered";

    // A step to undo, then the shown record changes on disk and is loaded again.
    editor.Command(kCommandFirstBreakpoint + 2);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*other.bin - Corvane"; })) << Narrow(editor.Title());
    WriteWithFontSize(other, 16);
    HWND box = ReloadOffer(editor, other, "the offer to load the opened record again");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Contains(CEditorRun::MessageText(box), L"not saved are lost")) << Narrow(CEditorRun::MessageText(box));
    CEditorRun::Answer(box, IDYES);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"other.bin - Corvane"; })) << Narrow(editor.Title());
    // Shown at the breakpoint chosen before, as a record opened then would be.
    CCorvaneExtension theirs;
    Load(theirs, other);
    theirs.LoadBreakpointData(1, 0);
    EXPECT_TRUE(ShowsObject(editor, theirs));
    editor.Keys({ VK_CONTROL, 'Z' });
    EXPECT_TRUE(editor.NoDialogFor(500));
    EXPECT_EQ(editor.Title(), L"other.bin - Corvane") << "undo went back past the record loaded again";
    EXPECT_TRUE(ShowsObject(editor, theirs));

    editor.Command(kCommandSaveAs);
    const HWND saveAs = editor.WaitForDialog("the Save As dialog");
    ASSERT_TRUE(saveAs);
    ChooseFile(saveAs, copy);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"copy.bin - Corvane"; })) << Narrow(editor.Title());
    CCorvaneExtension saved;
    Load(saved, copy);
    EXPECT_EQ(saved.m_Items[0].m_strText, CString(u"Changed to 16")) << "the record saved is not the one loaded again";
    WriteWithFontSize(other, 18);
    Activate(editor);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "a change to the file saved away from was offered";
    editor.Command(kCommandSave);
    EXPECT_TRUE(editor.NoDialogFor(500)) << "a save over the file saved as asked";
    WriteWithFontSize(copy, 20);
    box = ReloadOffer(editor, copy, "the offer to load the saved-as record again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(SavedFontSize(copy), 20);
    EXPECT_EQ(SavedFontSize(other), 18);
}

// The editor's dialogs and message boxes open over the middle of its window, wherever the window is.
TEST(EditorWindow, DialogsAndMessageBoxesOpenCentredOverTheEditor)
{
    const fs::path record = RecordCopy(L"centred");
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules") });
    ASSERT_TRUE(editor.Window());
    SetWindowPos(editor.Window(), nullptr, 420, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const auto expectCentred = [&](HWND window, const char* what) { EXPECT_TRUE(IsCentredOver(window, editor.Window())) << what; };

    editor.Command(kCommandPublish);
    const HWND publish = WaitForDialogTitled(editor, editor.Window(), L"Publish");
    ASSERT_TRUE(publish);
    expectCentred(publish, "the Publish dialog");
    const auto shared = access_letters::SharedLetters(publish);
    EXPECT_TRUE(shared.empty()) << "the Publish dialog's controls share access letters:\n" << access_letters::Narrow(shared);
    ClickButton(publish, IDCANCEL);
    WaitUntilClosed(publish, "the Publish dialog");

    editor.Command(kCommandProperties);
    const HWND sheet = WaitForSheet(editor);
    ASSERT_TRUE(sheet);
    expectCentred(sheet, "the property sheet");
    KeepPicture(L"editor-sheet-centred.png", { editor.Window(), sheet });
    ClickButton(CurrentPage(sheet), IDC_ADD_ITEM);
    const HWND item = WaitForDialogTitled(editor, sheet, L"Add Menu Item");
    ASSERT_TRUE(item);
    expectCentred(item, "the item dialog over the sheet");
    ClickButton(item, IDCANCEL);
    WaitUntilClosed(item, "the item dialog");
    ClickButton(sheet, IDCANCEL);
    WaitUntilClosed(sheet, "the property sheet");

    editor.Command(kCommandFirstBreakpoint + 2);
    editor.Close();
    const HWND box = editor.WaitForDialog("the question on closing");
    ASSERT_TRUE(box);
    expectCentred(box, "the question on closing");
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// The end of the session (sign-out, restart) with unsaved changes, as Windows ends it: WM_QUERYENDSESSION to
// every window first. The editor keeps the changes beside the record at once, refuses (Windows then shows its
// reason), and asks as its close box does once the message is answered; without changes it lets the session end.
TEST(EditorWindow, TheEndOfTheSessionKeepsUnsavedChangesRefusesAndAsks)
{
    const fs::path record = RecordCopy(L"session-end");
    const fs::path copy = record.wstring() + L".recovery";
    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(editor.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE)) << "nothing to lose: the session may end";
    EXPECT_FALSE(fs::exists(copy));

    editor.Command(kCommandFirstBreakpoint + 2);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; }));
    ASSERT_TRUE(SendMessageTimeoutW(editor.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE)) << "the session ended over unsaved changes";
    ASSERT_TRUE(fs::exists(copy)) << "no recovery copy beside the record";
    const std::string kept = ReadBytes(copy);
    EXPECT_EQ(ReadBytes(record), ReadBytes(ExampleRecord())) << "the record itself was written";

    // Cancel goes on editing; a save then writes what the copy kept, and the copy goes.
    HWND box = editor.WaitForDialog("the question at the end of the session");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Contains(CEditorRun::MessageText(box), L"Save them before the session ends?")) << Narrow(CEditorRun::MessageText(box));
    CEditorRun::Answer(box, IDCANCEL);
    EXPECT_FALSE(editor.HasExited());
    editor.Keys({ VK_CONTROL, 'S' });
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());
    EXPECT_EQ(ReadBytes(record), kept);
    EXPECT_FALSE(fs::exists(copy));

    // No gives the changes up: the editor closes, as its close box would, and leaves no copy.
    editor.Command(kCommandFirstBreakpoint);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; }));
    ASSERT_TRUE(SendMessageTimeoutW(editor.Window(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE));
    box = editor.WaitForDialog("the question at the end of the session, again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(record), kept);
    EXPECT_FALSE(fs::exists(copy));
}

// The session ends anyway (the user chose to end it, or an update's restart did): Windows ends the process
// after WM_ENDSESSION. The next edit of the record offers the changes kept; Yes shows them as unsaved
// changes, one undo step away from the record as saved.
TEST(EditorWindow, ChangesKeptAtTheEndOfTheSessionAreOfferedByTheNextEdit)
{
    const fs::path record = RecordCopy(L"session-ended");
    const fs::path copy = record.wstring() + L".recovery";
    std::string kept;
    {
        CEditorRun editor({ Wide(record) });
        ASSERT_TRUE(editor.Window());
        editor.Command(kCommandFirstBreakpoint + 2);
        ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; }));
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutW(editor.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer));
        ASSERT_TRUE(SendMessageTimeoutW(editor.Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer));
        editor.Kill();
        ASSERT_TRUE(fs::exists(copy));
        kept = ReadBytes(copy);
    }
    EXPECT_EQ(ReadBytes(record), ReadBytes(ExampleRecord()));

    CEditorRun editor({ Wide(record) });
    ASSERT_TRUE(editor.Window());
    const HWND box = editor.WaitForDialog("the offer of the changes kept");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Contains(CEditorRun::MessageText(box), L"had changes that were not saved when the editor last ended"))
        << Narrow(CEditorRun::MessageText(box));
    CEditorRun::Answer(box, IDYES);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());
    editor.Command(kCommandUndo);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());
    editor.Command(kCommandRedo);
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());
    editor.Keys({ VK_CONTROL, 'S' });
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());
    EXPECT_EQ(ReadBytes(record), kept);
    EXPECT_FALSE(fs::exists(copy));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A closing console (or a sign-out that reaches the console program) ends the process about five seconds
// later, whatever it is doing: the changes are kept beside the record before the close asks about them.
TEST(EditorWindow, AClosingConsoleKeepsTheChangesBeforeItAsks)
{
    const fs::path record = RecordCopy(L"console-close");
    const fs::path copy = record.wstring() + L".recovery";
    // Wine sends no console close; with this, Ctrl-C stands for one.
    SetEnvironmentVariableW(L"RAMULET_TEST_CONSOLE_EVENT", L"close");
    CEditorRun editor({ Wide(record) }, editor_driver::EditorProgram::Console);
    SetEnvironmentVariableW(L"RAMULET_TEST_CONSOLE_EVENT", nullptr);
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandFirstBreakpoint + 2);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; }));
    ASSERT_TRUE(InterruptHost(Wide(record)));
    const HWND box = editor.WaitForDialog("the question on the console's close");
    ASSERT_TRUE(box);
    EXPECT_TRUE(fs::exists(copy)) << "no recovery copy when the question came";
    EXPECT_NE(ReadBytes(copy), ReadBytes(record));
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_FALSE(fs::exists(copy));
}

// Ctrl-C in the editor's console is a request to close, as the close button is: with unsaved changes it
// asks, and Cancel keeps the editor running.
TEST(EditorWindow, CtrlCAsksAboutUnsavedChangesAsClosingDoes)
{
    const fs::path record = RecordCopy(L"ctrl-c");
    const std::string before = ReadBytes(record);
    CEditorRun editor({ Wide(record) }, editor_driver::EditorProgram::Console);
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandFirstBreakpoint + 2);
    ASSERT_TRUE(InterruptHost(Wide(record)));
    HWND box = editor.WaitForDialog("the question on Ctrl-C");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Contains(CEditorRun::MessageText(box), L"Save them before closing?"));
    CEditorRun::Answer(box, IDCANCEL);
    EXPECT_TRUE(editor.NoDialogFor(500));
    EXPECT_FALSE(editor.HasExited());

    ASSERT_TRUE(InterruptHost(Wide(record)));
    box = editor.WaitForDialog("the question on Ctrl-C, again");
    ASSERT_TRUE(box);
    CEditorRun::Answer(box, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(record), before);
}

namespace {

// File > Publish..., publishing into the folder typed into its dialog.
void PublishInto(const CEditorRun& editor, const fs::path& folder)
{
    editor.Command(kCommandPublish);
    const HWND dialog = WaitForDialogTitled(editor, editor.Window(), L"Publish");
    ASSERT_TRUE(dialog);
    SetControlText(dialog, IDC_PUBLISH_FOLDER, Wide(folder));
    ClickButton(dialog, IDOK);
    WaitUntilClosed(dialog, "the Publish dialog");
}

} // namespace

// A folder typed without a drive or root is beside the record, not in the folder the editor was started from.
TEST(EditorWindow, PublishingIntoARelativeFolderPublishesBesideTheRecord)
{
    const fs::path record = RecordCopy(L"publish-relative");
    ForgetPublishChoices();
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules") });
    ASSERT_TRUE(editor.Window());
    PublishInto(editor, L"relative site");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(record.parent_path() / L"relative site" / L"index.html"); }))
        << "nothing was published beside the record";
    EXPECT_FALSE(fs::exists(fs::current_path() / L"relative site"));
    fs::remove_all(fs::current_path() / L"relative site");
    AnswerPublished(editor);
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A record that links a file from outside its folder: publishing asks first, and No publishes nothing.
TEST(EditorWindow, PublishingAsksBeforeItTakesFilesFromOutsideTheRecordsFolder)
{
    const fs::path record = RecordCopy(L"publish-outside");
    const fs::path elsewhere = FreshFolder(L"editor-publish-outside-files") / L"price list.pdf";
    WriteBytes(elsewhere, "%PDF-1.4 from elsewhere");
    CCorvaneExtension object;
    Load(object, record);
    int link = -1;
    for (int i = 0; i < object.GetURLCount() && link < 0; ++i)
        link = object.GetURL(i).Find(u"preisliste-2024.pdf") >= 0 ? i : -1;
    ASSERT_GE(link, 0) << "the example links its price list";
    object.SetURL(link, CString(u"file://") + CString(reinterpret_cast<const char16_t*>(Wide(elsewhere).c_str())));
    const std::vector<BYTE> bytes = Stored(object);
    WriteBytes(record, std::string(bytes.begin(), bytes.end()));
    const fs::path folder = FreshFolder(L"editor-published-outside");
    ForgetPublishChoices();

    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules"), L"--folder", L"pdf|files" });
    ASSERT_TRUE(editor.Window());
    for (const int answer : { IDNO, IDYES }) {
        PublishInto(editor, folder);
        HWND box = editor.WaitForDialog("the question about files from outside the record's folder");
        ASSERT_TRUE(box);
        const std::wstring question = CEditorRun::MessageText(box);
        EXPECT_TRUE(Contains(question, L"from outside the record's folder")) << Narrow(question);
        EXPECT_TRUE(Contains(question, Wide(elsewhere))) << Narrow(question);
        if (answer == IDNO)
            KeepPicture(L"editor-outside-files.png", { editor.Window(), box });
        CEditorRun::Answer(box, answer);
        EXPECT_FALSE(Contains(question, L"--")) << "the editor takes no command-line options here: " << Narrow(question);
        if (answer == IDNO) {
            EXPECT_TRUE(editor.NoDialogFor(500)) << "No is a choice, not a failure to report";
            EXPECT_TRUE(Names(folder).empty());
        }
    }
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / L"files" / L"price list.pdf"); })) << "nothing was published";
    EXPECT_EQ(ReadBytes(folder / L"files" / L"price list.pdf"), "%PDF-1.4 from elsewhere");
    EXPECT_TRUE(Contains(AnswerPublished(editor), L"price list.pdf to files\\price list.pdf"));
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Missing files of items at any depth: each item by its own text (one without text said so), the first ten, and
// how many more.
TEST(EditorWindow, PublishNamesTheItemsWhoseFilesAreMissingByTheirText)
{
    const fs::path record = FreshFolder(L"editor-publish-missing-items") / L"menu.bin";
    RecordBytes bytes;
    bytes.Version(101).ItemCount(3).Item(u"Karte", u"", 1, 2).Item(u"Speisen", u"file://.\\speisen.pdf", 1, 0);
    bytes.Item(u"", u"file://.\\ohne-text.pdf", 1, 0).Item(u"\u00DCber uns", u"about.html", 1, 0).Item(u"Downloads", u"", 1, 10);
    for (int i = 1; i <= 10; ++i) {
        std::u16string text = u"Datei ";
        for (const char digit : std::to_string(i))
            text += static_cast<char16_t>(digit);
        bytes.Item(text, u"file://.\\datei.pdf", 1, 0);
    }
    bytes.Fields().Breakpoints({ { u"-1", u"10" } });
    WriteBytes(record, std::string(bytes.bytes.begin(), bytes.bytes.end()));
    const fs::path folder = FreshFolder(L"editor-publish-missing-items-page");
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules") });
    ASSERT_TRUE(editor.Window());
    PublishInto(editor, folder);
    const HWND box = editor.WaitForDialog("the question about the missing files");
    ASSERT_TRUE(box);
    const std::wstring question = CEditorRun::MessageText(box);
    const std::wstring place = Wide(record.parent_path().filename());
    for (const std::wstring& line : std::vector<std::wstring> { L"\n\"Speisen\": ", L"\\" + place + L"\\speisen.pdf: cannot read the linked file",
             L"\nAn item without text: ", L"\\ohne-text.pdf: cannot read", L"\n\"Datei 1\": ", L"\n\"Datei 8\": ",
             L"\n... and 2 more\n" })
        EXPECT_TRUE(Contains(question, line)) << Narrow(line) << " in " << Narrow(question);
    for (const wchar_t* absent : { L"Datei 9", L"\u00DCber uns", L"link 1", L"\"file://" })
        EXPECT_FALSE(Contains(question, absent)) << Narrow(absent) << " in " << Narrow(question);
    KeepPicture(L"editor-publish-missing-items.png", { box });
    CEditorRun::Answer(box, IDNO);
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A linked file that a page's link cannot reach ("#" in its name): the failure names the item by its text and
// why, and nothing is published.
TEST(EditorWindow, PublishNamesTheItemsWhoseFilesCannotBePublished)
{
    const fs::path record = FreshFolder(L"editor-publish-refused") / L"menu.bin";
    WriteBytes(record.parent_path() / L"preise#2024.pdf", "%PDF-1.4 prices");
    RecordBytes bytes;
    bytes.Version(101).ItemCount(2).Item(u"Start", u"index.html", 1, 0).Item(u"Preise 2024", u"file://.\\preise#2024.pdf", 1, 0);
    bytes.Fields().Breakpoints({ { u"-1", u"10" } });
    WriteBytes(record, std::string(bytes.bytes.begin(), bytes.bytes.end()));
    const fs::path folder = FreshFolder(L"editor-publish-refused-page");
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules") });
    ASSERT_TRUE(editor.Window());
    PublishInto(editor, folder);
    const HWND box = editor.WaitForDialog("the message about the file that cannot be published");
    ASSERT_TRUE(box);
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_EQ(text, L"The page was not published: these items link files that cannot be published with it.\n\n"
                    L"\"Preise 2024\": \"preise#2024.pdf\" cannot be published: the page's link cannot reach a file "
                    L"whose name holds \"#\"");
    KeepPicture(L"editor-publish-refused.png", { box });
    CEditorRun::Answer(box, IDOK);
    EXPECT_TRUE(Names(folder).empty()) << "something was published";
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

namespace {

// A small site and a menu that links three of its five pages: the Start page, the food page under Menu, and
// the contact page.
const char kAddPagesSite[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<site><folder name=\"Caf\xC3\xA9\">\n"
                             "<page name=\"Start\" url=\"index.html\"/>\n"
                             "<page name=\"\xC3\x9C" "ber uns\" url=\"about.html\"/>\n"
                             "<folder name=\"Karte\"><page name=\"Speisen\" url=\"food.html\"/>"
                             "<page name=\"Getr\xC3\xA4nke\" url=\"drinks.html\"/></folder>\n"
                             "<page name=\"Kontakt\" url=\"contact.html\"/>\n"
                             "</folder></site>\n";

// The menu's record up to Food, the first item under Menu, which holds that many items.
RecordBytes& MenuUpToFood(RecordBytes& bytes, std::uint32_t underMenu)
{
    return bytes.Version(101).ItemCount(3).Item(u"Home", u"index.html", 1, 0).Item(u"Menu", u"", 1, underMenu)
        .Item(u"Food", u"food.html", 1, 0);
}

// The rest after Contact, the last item: a new object's fields, and the font sizes of Desktop and Phone.
std::string WithContact(RecordBytes& bytes)
{
    bytes.Item(u"Contact", u"contact.html", 1, 0).Fields().Breakpoints({ { u"-1", u"10" }, { u"1", u"8" } });
    return std::string(bytes.bytes.begin(), bytes.bytes.end());
}

std::string AddPagesMenu()
{
    RecordBytes bytes;
    return WithContact(MenuUpToFood(bytes, 1));
}

// The same menu with the pages it did not link, in the site's order, after Food: each a new item with the
// page's name as its text (and the copy the item dialog keeps of it) and its url as link.
std::string AddPagesMenuWithPagesUnderMenu()
{
    RecordBytes bytes;
    MenuUpToFood(bytes, 3)
        .Item(u"\u00DCber uns", u"about.html", 1, 0, u"", u"", u"\u00DCber uns")
        .Item(u"Getr\u00E4nke", u"drinks.html", 1, 0, u"", u"", u"Getr\u00E4nke");
    return WithContact(bytes);
}

// The record and the site in a fresh folder.
struct AddPagesFiles {
    fs::path record;
    fs::path site;
};
AddPagesFiles AddPagesFolder(const std::wstring& test, const std::string& record)
{
    const fs::path folder = FreshFolder(L"editor-add-pages-" + test);
    WriteBytes(folder / L"menu.bin", record);
    WriteBytes(folder / L"site map.xml", kAddPagesSite);
    return { folder / L"menu.bin", folder / L"site map.xml" };
}

HWND WaitForAddPages(const CEditorRun& editor) { return WaitForDialogTitled(editor, editor.Window(), L"Add pages from site"); }

// Opens the Object menu with Alt+O as a person does and tells whether its second row of three, Add pages from site...,
// is drawn as an item that can be chosen: in the menu's text colour (black) rather than grayed. Another
// program cannot read the state of the editor's menu here, so the drawing is what is looked at.
bool AddPagesLooksEnabled(const CEditorRun& editor, const wchar_t* picture)
{
    editor.Keys({ VK_MENU, 'O' });
    HWND popup = nullptr;
    if (!WaitFor([&] { return (popup = editor.TopLevel(L"#32768", nullptr)) != nullptr; })) {
        ADD_FAILURE() << "Alt+O opened no menu";
        return false;
    }
    RECT rect {};
    GetWindowRect(popup, &rect);
    CCanvas shown(rect.right - rect.left, rect.bottom - rect.top);
    const auto capture = [&] {
        HDC screen = GetDC(nullptr);
        BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), screen, rect.left, rect.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    };
    // Drawn once the first row, Properties..., shows the highlight that opening by the keyboard gives it.
    if (!WaitFor([&] {
            capture();
            return shown.Pixel(8, shown.Height() / 6) == GetSysColor(COLOR_HIGHLIGHT);
        }))
        ADD_FAILURE() << "the Object menu was not drawn with its first row highlighted";
    // The middle third holds the second of the three rows; the frame and the edges between the rows are left out.
    int dark = 0;
    for (int y = shown.Height() / 3 + 2; y < 2 * shown.Height() / 3 - 2; ++y) {
        for (int x = 4; x < shown.Width() - 4; ++x) {
            const COLORREF c = shown.Pixel(x, y);
            dark += std::max({ GetRValue(c), GetGValue(c), GetBValue(c) }) < 0x60;
        }
    }
    if (picture)
        KeepPicture(picture, { editor.Window(), popup });
    // Both keys are taken before anything else is sent: a command posted while the menu loop still runs is
    // handled inside it, and the second Escape would then cancel the dialog that command opens.
    const DWORD thread = GetWindowThreadProcessId(editor.Window(), nullptr);
    const auto inMenu = [&] {
        GUITHREADINFO info {};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE);
    };
    editor.Keys({ VK_ESCAPE });
    editor.Keys({ VK_ESCAPE });
    if (!WaitFor([&] { return !IsWindowVisible(popup) && !inMenu(); }))
        ADD_FAILURE() << "the Object menu did not close";
    return dark > 0;
}

} // namespace

// Object > Add pages from site... asks where the pages go, in a tree of the menu's items under the top of the
// menu, and adds the two pages the menu does not link under the item chosen, in the site's order. One undo
// brings the record back byte for byte, and redo adds them again.
TEST(EditorWindow, AddsTheSitesUnlinkedPagesUnderTheChosenItemInOneStep)
{
    const AddPagesFiles files = AddPagesFolder(L"under", AddPagesMenu());
    CEditorRun editor({ Wide(files.record), L"--site", Wide(files.site) });
    ASSERT_TRUE(editor.Window());
    SetWindowPos(editor.Window(), nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(AddPagesLooksEnabled(editor, L"editor-object-menu.png"));

    // Cancel first: nothing changes.
    editor.Command(kCommandAddSitePages);
    HWND dialog = WaitForAddPages(editor);
    ASSERT_TRUE(dialog);
    ClickButton(dialog, IDCANCEL);
    WaitUntilClosed(dialog, "the Add Pages dialog");
    EXPECT_EQ(editor.Title(), L"menu.bin - Corvane");

    editor.Command(kCommandAddSitePages);
    dialog = WaitForAddPages(editor);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsCentredOver(dialog, editor.Window()));
    const auto shared = access_letters::SharedLetters(dialog);
    EXPECT_TRUE(shared.empty()) << "the dialog's controls share access letters:\n" << access_letters::Narrow(shared);
    EXPECT_EQ(ControlText(dialog, IDC_ADD_PAGES_PROMPT), L"2 pages of the site are not in the menu yet. Add them &under:");
    // The top of the menu, chosen to begin with, holds the menu's four items as the menu nests them.
    const HWND tree = GetDlgItem(dialog, IDC_ADD_PAGES_TREE);
    const auto top = reinterpret_cast<HTREEITEM>(SendTo(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    EXPECT_EQ(SendTo(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(top));
    EXPECT_EQ(SendTo(tree, TVM_GETCOUNT, 0, 0), 5);
    EXPECT_FALSE(TreeChild(tree, top, 3)) << "the top of the menu holds more than Home, Menu and Contact";
    const HTREEITEM menu = TreeChild(tree, top, 1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(TreeChild(tree, menu, 0)) << "Food is not under Menu";
    SendTo(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(menu));
    KeepPicture(L"editor-add-pages.png", { editor.Window(), dialog });
    ClickButton(dialog, IDOK);
    WaitUntilClosed(dialog, "the Add Pages dialog");
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());

    // The object holds the new items: it shows them, and stores them.
    editor.Command(kCommandSave);
    ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; })) << Narrow(editor.Title());
    EXPECT_EQ(ReadBytes(files.record), AddPagesMenuWithPagesUnderMenu());
    CCorvaneExtension shown;
    Load(shown, files.record);
    shown.LoadBreakpointData(-1, 0);
    EXPECT_TRUE(ShowsObject(editor, shown));

    // One step back is the menu as it was opened; one forward adds the pages again.
    editor.Command(kCommandUndo);
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(files.record) == AddPagesMenu(); })) << "one undo did not bring the record back";
    editor.Command(kCommandRedo);
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(files.record) == AddPagesMenuWithPagesUnderMenu(); }))
        << "redo did not add the pages again";
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A site whose pages the menu all links, and a site that can no longer be read: a message says so, and the
// menu and its undo history stay as they were (the one undo left goes back past a switch to Phone, also
// with the site file gone).
TEST(EditorWindow, AddingPagesChangesNothingWhenNoneIsMissingOrTheSiteCannotBeRead)
{
    struct Case {
        const char* name;
        bool removeSite;
        const wchar_t* message;
    };
    const Case cases[] = {
        { "every page linked", false, L"Every page of the site is in the menu already." },
        { "the site removed", true, L"No pages were added." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddPagesFiles files = AddPagesFolder(c.removeSite ? L"removed" : L"linked",
            c.removeSite ? AddPagesMenu() : AddPagesMenuWithPagesUnderMenu());
        const std::string before = ReadBytes(files.record);
        CEditorRun editor({ Wide(files.record), L"--site", Wide(files.site) });
        ASSERT_TRUE(editor.Window());
        editor.Command(kCommandFirstBreakpoint + 2);
        ASSERT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());
        if (c.removeSite)
            fs::remove(files.site);
        editor.Command(kCommandAddSitePages);
        const HWND box = editor.WaitForDialog("the message");
        ASSERT_TRUE(box);
        const std::wstring text = CEditorRun::MessageText(box);
        EXPECT_TRUE(Contains(text, c.message)) << Narrow(text);
        if (c.removeSite) {
            EXPECT_TRUE(Contains(text, Wide(files.site))) << "the reason names no site file: " << Narrow(text);
        }
        CEditorRun::Answer(box, IDOK);
        EXPECT_TRUE(editor.NoDialogFor(500));
        EXPECT_EQ(editor.Title(), L"*menu.bin - Corvane");
        // The undo makes a fresh object with the site text the editor read when it began, file or no file.
        editor.Command(kCommandUndo);
        EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"menu.bin - Corvane"; }))
            << "the undo went back to another step: " << Narrow(editor.Title());
        editor.Close();
        EXPECT_EQ(editor.WaitForExit(), 0u);
        EXPECT_EQ(ReadBytes(files.record), before);
    }
}

// Without --site there is no site to add pages from: the command is grayed, and given anyway it opens nothing.
TEST(EditorWindow, AddingPagesIsGrayedWithoutASite)
{
    const AddPagesFiles files = AddPagesFolder(L"no-site", AddPagesMenu());
    CEditorRun editor({ Wide(files.record) });
    ASSERT_TRUE(editor.Window());
    EXPECT_FALSE(AddPagesLooksEnabled(editor, L"editor-object-menu-no-site.png"));
    editor.Command(kCommandAddSitePages);
    EXPECT_TRUE(editor.NoDialogFor(500));
    EXPECT_EQ(editor.Title(), L"menu.bin - Corvane");
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

namespace {

// An old site's page: a list of links that is not the menu, and the menu in the nav.
const char kImportedPage[] = "<!DOCTYPE html><html lang=de><head><meta charset=utf-8><title>Alte Seite</title></head><body>\n"
                             "<ul><li><a href=\"x.html\">Nicht das Men\xC3\xBC</a></li></ul>\n"
                             "<nav><ul>\n<li><a href=\"start.html\">Start</a></li>\n"
                             "<li>Caf&eacute;\n<ul><li><a href=\"karte.html\" target=\"_blank\">Karte</a></li></ul></li>\n"
                             "</ul></nav></body></html>\n";

// The page's items as they come into the record: each text also as the copy the item dialog keeps.
RecordBytes& ImportedItems(RecordBytes& bytes)
{
    return bytes.Item(u"Start", u"start.html", 1, 0, u"", u"", u"Start")
        .Item(u"Caf\u00E9", u"", 1, 1, u"", u"", u"Caf\u00E9")
        .Item(u"Karte", u"karte.html", 1, 0, u"_blank", u"", u"Karte");
}

std::string ImportedUnderMenu()
{
    RecordBytes bytes;
    MenuUpToFood(bytes, 3);
    return WithContact(ImportedItems(bytes));
}

// The menu's items replaced; its look and breakpoints stay.
std::string ImportedInPlace()
{
    RecordBytes bytes;
    bytes.Version(101).ItemCount(2);
    ImportedItems(bytes).Fields().Breakpoints({ { u"-1", u"10" }, { u"1", u"8" } });
    return std::string(bytes.bytes.begin(), bytes.bytes.end());
}

HWND WaitForImportPage(const CEditorRun& editor) { return WaitForDialogTitled(editor, editor.Window(), L"Import menu from page"); }

// Object > Import menu from page... up to the dialog that asks where the items go: the page chosen in the
// common dialog, whose picture is kept when named.
HWND ImportPage(const CEditorRun& editor, const fs::path& page, const wchar_t* picture = nullptr)
{
    editor.Command(kCommandImportPage);
    const HWND open = editor.WaitForDialog("the Open dialog of Import menu from page");
    if (!open)
        return nullptr;
    if (picture)
        KeepPicture(picture, { editor.Window(), open });
    ChooseFile(open, page);
    WaitUntilClosed(open, "the Open dialog");
    return WaitForImportPage(editor);
}

bool Checked(HWND dialog, int id) { return SendTo(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

} // namespace

// Object > Import menu from page... reads the menu of the page chosen (the list in its nav) and asks whether
// its items replace the menu's, as it starts, or go under an item of a tree like Add pages from site's; each
// import is one step that one undo takes back byte for byte.
TEST(EditorWindow, ImportsAPagesMenuInPlaceOfTheItemsOrUnderOneInOneStep)
{
    const AddPagesFiles files = AddPagesFolder(L"import-page", AddPagesMenu());
    const fs::path page = files.record.parent_path() / L"alte seite.html";
    WriteBytes(page, kImportedPage);
    CEditorRun editor({ Wide(files.record) });
    ASSERT_TRUE(editor.Window());
    SetWindowPos(editor.Window(), nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    HWND dialog = ImportPage(editor, page, L"editor-import-page-file.png");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsCentredOver(dialog, editor.Window()));
    const auto shared = access_letters::SharedLetters(dialog);
    EXPECT_TRUE(shared.empty()) << "the dialog's controls share access letters:\n" << access_letters::Narrow(shared);
    EXPECT_EQ(ControlText(dialog, IDC_IMPORT_PAGE_PROMPT), L"The menu of alte seite.html has 2 items.");
    EXPECT_TRUE(Checked(dialog, IDC_IMPORT_PAGE_REPLACE));
    const HWND tree = GetDlgItem(dialog, IDC_IMPORT_PAGE_TREE);
    EXPECT_FALSE(IsWindowEnabled(tree)) << "the tree can be used while the items would replace the menu's";
    ClickButton(dialog, IDC_IMPORT_PAGE_ADD);
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(tree) != FALSE; })) << "choosing Add them under left the tree grayed";
    const auto top = reinterpret_cast<HTREEITEM>(SendTo(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    EXPECT_EQ(SendTo(tree, TVM_GETCOUNT, 0, 0), 5);
    const HTREEITEM menu = TreeChild(tree, top, 1);
    ASSERT_TRUE(menu);
    SendTo(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(menu));
    KeepPicture(L"editor-import-page.png", { editor.Window(), dialog });
    ClickButton(dialog, IDOK);
    WaitUntilClosed(dialog, "the Import menu from page dialog");
    EXPECT_TRUE(WaitFor([&] { return editor.Title() == L"*menu.bin - Corvane"; })) << Narrow(editor.Title());
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(files.record) == ImportedUnderMenu(); })) << "the items are not under Menu";
    CCorvaneExtension shown;
    Load(shown, files.record);
    shown.LoadBreakpointData(-1, 0);
    EXPECT_TRUE(ShowsObject(editor, shown));
    editor.Command(kCommandUndo);
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(files.record) == AddPagesMenu(); })) << "one undo did not bring the record back";

    // As the dialog starts: in place of the menu's items.
    dialog = ImportPage(editor, page);
    ASSERT_TRUE(dialog);
    ClickButton(dialog, IDOK);
    WaitUntilClosed(dialog, "the Import menu from page dialog");
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(files.record) == ImportedInPlace(); })) << "the items were not replaced";
    editor.Command(kCommandUndo);
    editor.Command(kCommandSave);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(files.record) == AddPagesMenu(); })) << "one undo did not bring the record back";
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// A page that gives no menu is refused with the tool's reason before anything is asked; the menu and its
// history stay as they were.
TEST(EditorWindow, ImportingAPageWithoutAMenuChangesNothing)
{
    const AddPagesFiles files = AddPagesFolder(L"import-no-menu", AddPagesMenu());
    const fs::path page = files.record.parent_path() / L"text.html";
    WriteBytes(page, "<!DOCTYPE html><title>t</title><p>No list here.</p>");
    CEditorRun editor({ Wide(files.record) });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandImportPage);
    const HWND open = editor.WaitForDialog("the Open dialog");
    ASSERT_TRUE(open);
    ChooseFile(open, page);
    WaitUntilClosed(open, "the Open dialog");
    const HWND box = editor.WaitForDialog("the message");
    ASSERT_TRUE(box);
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_TRUE(Contains(text, L"No menu was imported.")) << Narrow(text);
    EXPECT_TRUE(Contains(text, L"text.html: the page has no list (ul or ol)")) << Narrow(text);
    CEditorRun::Answer(box, IDOK);
    EXPECT_TRUE(editor.NoDialogFor(500));
    EXPECT_EQ(editor.Title(), L"menu.bin - Corvane");
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(files.record), AddPagesMenu());
}

namespace {

// The program that opens web pages: a ProgID for ".html" whose open command is given, or none with no command
// at all. Windows lets the user's own choice (HKEY_CURRENT_USER\Software\Classes) win over the machine's; Wine
// reads only the machine's classes, so the test prefix's own are changed, and put back at the end.
class CBrowserChoice {
public:
    explicit CBrowserChoice(const std::wstring& command)
    {
        m_before = Get(L"Software\\Classes\\.html");
        m_ready = Set(L"Software\\Classes\\CorvaneTest.Page", L"Test page")
            && (command.empty() || Set(L"Software\\Classes\\CorvaneTest.Page\\shell\\open\\command", command))
            && Set(L"Software\\Classes\\.html", L"CorvaneTest.Page");
    }
    CBrowserChoice(const CBrowserChoice&) = delete;
    CBrowserChoice& operator=(const CBrowserChoice&) = delete;
    ~CBrowserChoice()
    {
        Set(L"Software\\Classes\\.html", m_before);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\CorvaneTest.Page");
    }

    // Whether the choice is in place: a preview without it would start the machine's real browser.
    bool Ready() const { return m_ready; }

private:
    static std::wstring Get(const wchar_t* key)
    {
        wchar_t value[256] = {};
        DWORD size = sizeof(value) - sizeof(wchar_t);
        RegGetValueW(HKEY_LOCAL_MACHINE, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size);
        return value;
    }
    static bool Set(const wchar_t* key, const std::wstring& value)
    {
        HKEY hkey = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey, nullptr) != ERROR_SUCCESS)
            return false;
        const bool set = RegSetValueExW(hkey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
        RegCloseKey(hkey);
        return set;
    }

    std::wstring m_before;
    bool m_ready { false };
};

} // namespace

// File > Preview in browser publishes the page into a folder of the editor's own and has the system open its
// index.html with the program registered for web pages (here one that writes down what it was given); the
// folder is gone once the editor has closed. The page is kept for the browser test of the preview.
TEST(EditorWindow, PreviewsThePageWithTheSystemsBrowserFromAFolderRemovedOnClosing)
{
    const fs::path record = RecordCopy(L"preview");
    const fs::path opened = FreshFolder(L"editor-preview-opened") / L"opened.txt";
    const fs::path kept = FreshFolder(L"editor-preview-page");
    const CBrowserChoice browser(L"C:\\windows\\system32\\cmd.exe /c echo \"%1\"> \"" + Wide(opened) + L"\"");
    ASSERT_TRUE(browser.Ready());
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules") });
    ASSERT_TRUE(editor.Window());
    editor.Command(kCommandPreview);
    std::string given;
    ASSERT_TRUE(WaitFor([&] {
        given = ReadBytes(opened);
        return given.find('\n') != std::string::npos;
    })) << "the browser was not started with the page"
         << (editor.TopLevel(L"#32770", editor.Window()) ? Narrow(CEditorRun::MessageText(editor.TopLevel(L"#32770", editor.Window()))) : "");
    // The path as echo wrote it, in quotes, before the line's end.
    const size_t first = given.find('"');
    const size_t last = given.find('"', first + 1);
    ASSERT_TRUE(first != std::string::npos && last != std::string::npos) << given;
    const fs::path shown = fs::path(given.substr(first + 1, last - first - 1));
    EXPECT_EQ(shown.filename(), L"index.html");
    const fs::path folder = shown.parent_path();
    EXPECT_TRUE(Contains(Wide(folder), L"corvane-preview-")) << given;
    const std::string html = ReadBytes(shown);
    EXPECT_TRUE(html.find("<div id=\"kv_TreeMenu1\">") != std::string::npos) << "no published menu in " << given;
    for (const auto& entry : fs::directory_iterator(folder))
        fs::copy(entry.path(), kept / entry.path().filename(), fs::copy_options::recursive);
    // A second preview goes into the same folder.
    fs::remove(opened);
    editor.Command(kCommandPreview);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(opened).find(given.substr(0, last)) == 0; })) << "another folder: " << ReadBytes(opened);
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_FALSE(fs::exists(folder)) << "the preview's folder is still there";
}

// Where no program is registered for web pages the editor says so and where the page is, and opens nothing.
TEST(EditorWindow, PreviewSaysSoWhereNoBrowserIsRegistered)
{
    const fs::path record = RecordCopy(L"preview-no-browser");
    const CBrowserChoice none(L"");
    ASSERT_TRUE(none.Ready());
    CEditorRun editor({ Wide(record), L"--assets", SourcePath(L"node_modules") });
    ASSERT_TRUE(editor.Window());
    SetWindowPos(editor.Window(), nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    editor.Command(kCommandPreview);
    const HWND box = editor.WaitForDialog("the message");
    ASSERT_TRUE(box);
    const std::wstring text = CEditorRun::MessageText(box);
    EXPECT_TRUE(Contains(text, L"No browser is registered to open web pages (.html) on this computer.")) << Narrow(text);
    EXPECT_TRUE(Contains(text, L"corvane-preview-")) << Narrow(text);
    KeepPicture(L"editor-preview-no-browser.png", { editor.Window(), box });
    CEditorRun::Answer(box, IDOK);
    editor.Close();
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// The editor's window program started from a shortcut or Explorer has no standard error: a record it cannot
// open is named in a message box instead of nowhere.
TEST(EditorWindow, TheWindowProgramWithoutStandardErrorSaysWhyInAMessageBox)
{
    const fs::path record = FreshFolder(L"editor-no-stderr") / L"zeros.bin";
    WriteBytes(record, std::string(16, '\0'));
    std::wstring command = Quote(TestFolder() + L"corvane-editor.exe") + L" " + Quote(Wide(record));
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
        &startup, &process));
    editor_driver::Found found { process.dwProcessId, L"#32770", nullptr, nullptr };
    EXPECT_TRUE(WaitFor([&] {
        found.window = nullptr;
        EnumWindows(editor_driver::FindTopLevel, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
    })) << "no message box";
    if (found.window) {
        EXPECT_TRUE(Contains(CEditorRun::MessageText(found.window), Wide(record))) << Narrow(CEditorRun::MessageText(found.window));
        CEditorRun::Answer(found.window, IDOK);
    }
    EXPECT_EQ(WaitForSingleObject(process.hProcess, editor_driver::kDeadlineMs), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 1u);
    if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 3);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}
