#include "PublishTestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void CopyInto(const fs::path& folder, const std::vector<std::wstring>& names)
{
    fs::create_directories(folder);
    for (const std::wstring& name : names)
        fs::copy_file(fs::path(TestFolder()) / name, folder / name);
}

} // namespace

// A page builder keeps its extensions in a folder of their own. The module is loaded from there by a program
// in another folder that holds nothing but itself and the class library, with a third folder current: a
// module that needed the compiler's runtime DLLs would not load (error 126), and the class library's
// end-of-record error still crosses the module into the program that asked.
TEST(ModuleFolder, LoadsFromAFolderOfItsOwnWithNoRuntimeBesideIt)
{
    const fs::path root = FreshFolder(L"module-folder");
    CopyInto(root / "program", { L"load_module.exe", L"platform.dll" });
    CopyInto(root / "extensions", { L"Ramulet.ukvx" });
    fs::create_directories(root / "current");

    const HostRun run = CRunningHost((root / "program" / "load_module.exe").wstring(),
        { (root / "extensions" / "Ramulet.ukvx").wstring() }, {}, (root / "current").wstring())
                            .Finish();
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, "links: 22\nthe record in memory: the record ends early at byte offset 100\n") << run.err;
}

// The reference host copied with the module and the class library alone runs a command.
TEST(ModuleFolder, TheHostRunsWithNothingButTheClassLibraryBesideIt)
{
    const fs::path root = FreshFolder(L"host-alone");
    CopyInto(root / "host", { L"corvane-host.exe", L"platform.dll", L"Ramulet.ukvx" });
    const HostRun run = CRunningHost((root / "host" / "corvane-host.exe").wstring(), { L"show", L"resources" }, {},
        root.wstring())
                            .Finish();
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, "[\"jquery-1.12.4.min.js\",\"fontawesome-webfont.ttf\"]\n") << run.err;
}
