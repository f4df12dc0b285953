// The editor's file dialogs with a path longer than MAX_PATH. Wine's dialog cannot choose one (it keeps
// paths of MAX_PATH characters), so the test stands in the dialog as Windows documents it: it writes the
// path chosen into the caller's buffer when it fits, and fails (FNERR_BUFFERTOOSMALL) when it does not.
#include "host/editor/FileDialog.h"
#include "tests/helpers/win/ImportPatch.h"

#include <gtest/gtest.h>

#include <commdlg.h>

#include <string>

namespace {

std::wstring g_choice;
bool g_saved = false;

BOOL Choose(OPENFILENAMEW* dialog)
{
    if (g_choice.size() + 1 > dialog->nMaxFile) {
        // The size it needs, in its first two bytes, as Windows leaves it.
        if (dialog->nMaxFile >= 1)
            *reinterpret_cast<WORD*>(dialog->lpstrFile) = static_cast<WORD>(g_choice.size() + 1);
        return FALSE;
    }
    g_choice.copy(dialog->lpstrFile, g_choice.size());
    dialog->lpstrFile[g_choice.size()] = 0;
    return TRUE;
}

BOOL WINAPI SaveAsWindowsDoes(OPENFILENAMEW* dialog)
{
    g_saved = true;
    return Choose(dialog);
}

BOOL WINAPI OpenAsWindowsDoes(OPENFILENAMEW* dialog)
{
    g_saved = false;
    return Choose(dialog);
}

} // namespace

TEST(FileDialogs, ARecordAndAPublishFolderTakeAPathLongerThanMaxPath)
{
    const ImportPatch save("comdlg32.dll", "GetSaveFileNameW", reinterpret_cast<void*>(&SaveAsWindowsDoes));
    const ImportPatch open("comdlg32.dll", "GetOpenFileNameW", reinterpret_cast<void*>(&OpenAsWindowsDoes));
    ASSERT_TRUE(save.Patched() && open.Patched());
    const std::wstring folder = L"C:\\work\\" + std::wstring(150, L'a') + L"\\" + std::wstring(150, L'b');
    g_choice = folder + L"\\menu.bin";
    ASSERT_GT(g_choice.size(), static_cast<size_t>(MAX_PATH));
    const std::u16string record(g_choice.begin(), g_choice.end());

    for (const bool saving : { false, true }) {
        SCOPED_TRACE(saving ? "save as" : "open");
        EXPECT_EQ(std::u16string(PickRecord(nullptr, u"C:\\menu.bin", saving).GetString()), record);
        EXPECT_EQ(g_saved, saving);
    }

    // Publish's Browse... takes the folder where the page's index.html goes.
    g_choice = folder + L"\\index.html";
    FileDialogRequest request;
    request.filter = L"Web page (index.html)\0index.html\0";
    request.name = u"index.html";
    request.save = true;
    EXPECT_EQ(std::u16string(AskForFile(nullptr, request).GetString()), std::u16string(g_choice.begin(), g_choice.end()));
}
