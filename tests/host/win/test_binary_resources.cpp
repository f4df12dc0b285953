// What Windows reads from the files of the build without running them: each binary's version resource and
// the host's program icon.
#include "tests/host/win/HostProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct BinaryCase {
    const wchar_t* file;
    DWORD type;
    const wchar_t* description;
};

// Every binary that goes to a user, each named as itself.
const BinaryCase kBinaries[] = {
    { L"platform.dll", VFT_DLL, L"Ramulet class library" },
    { L"Ramulet.ukvx", VFT_DLL, L"Ramulet tree menu" },
    { L"corvane-host.exe", VFT_APP, L"Corvane reference host" },
    { L"corvane-editor.exe", VFT_APP, L"Corvane reference host editor" },
    { L"ramulet-inspect.exe", VFT_APP, L"Ramulet record and site tool" },
};

std::wstring Text(std::vector<BYTE>& info, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length) || !value)
        return L"(none)";
    return static_cast<const wchar_t*>(value);
}

} // namespace

TEST(BinaryResources, EveryBinaryCarriesItsVersion)
{
    for (const BinaryCase& binary : kBinaries) {
        SCOPED_TRACE(std::string(binary.file, binary.file + wcslen(binary.file)));
        const std::wstring path = TestFolder() + binary.file;
        DWORD handle = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
        ASSERT_GT(size, 0u) << "no version resource";
        std::vector<BYTE> info(size);
        ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
        EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
        EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
        EXPECT_EQ(fixed->dwFileType, binary.type);
        EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
        EXPECT_EQ(Text(info, L"OriginalFilename"), binary.file);
        EXPECT_EQ(Text(info, L"FileDescription"), binary.description);
        EXPECT_EQ(Text(info, L"FileVersion"), L"1.0.0.0");
        EXPECT_EQ(Text(info, L"ProductVersion"), L"1.0.0.0");
        EXPECT_EQ(Text(info, L"ProductName"), L"Ramulet");
    }
}

// Windows opens a console for a console program started from a shortcut or Explorer, and closing it ends
// the program: the editor's program is a window program, the verbs' a console one (a shell waits for it).
TEST(BinaryResources, TheEditorIsAWindowProgramAndTheVerbsAConsoleOne)
{
    for (const auto& [file, subsystem] : { std::pair { L"corvane-editor.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI },
             std::pair { L"corvane-host.exe", IMAGE_SUBSYSTEM_WINDOWS_CUI } }) {
        SCOPED_TRACE(std::string(file, file + wcslen(file)));
        const HMODULE program = ::LoadLibraryExW((TestFolder() + file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program, nullptr);
        // A data file's handle points one byte into its mapping.
        const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(program) & ~static_cast<ULONG_PTR>(3));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        EXPECT_EQ(nt->OptionalHeader.Subsystem, subsystem);
        ::FreeLibrary(program);
    }
}

// Explorer shows a program by its first icon: it must hold an image for every size a shell asks for, each
// with its own alpha channel.
TEST(BinaryResources, TheHostProgramsHaveAnIconOfEverySize)
{
    for (const wchar_t* file : { L"corvane-host.exe", L"corvane-editor.exe" }) {
        SCOPED_TRACE(std::string(file, file + wcslen(file)));
        const std::wstring path = TestFolder() + file;
        const HMODULE program = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(::ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u);
        // The icon's own directory, as the file holds it: LoadImageW stretches the nearest image to any size
        // asked for, so the pictures below alone would not tell a missing size.
        const HRSRC group = ::FindResourceW(program, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
        ASSERT_NE(group, nullptr) << "no icon group 1";
        const auto* directory = static_cast<const BYTE*>(::LockResource(::LoadResource(program, group)));
        ASSERT_NE(directory, nullptr);
        ASSERT_GE(::SizeofResource(program, group), 6u);
        const WORD count = static_cast<WORD>(directory[4] | directory[5] << 8);
        ASSERT_GE(::SizeofResource(program, group), 6u + 14u * count);
        std::vector<std::pair<int, int>> images;
        for (WORD i = 0; i < count; ++i) {
            const BYTE* entry = directory + 6 + 14 * i;
            // A width of 0 stands for 256; the bit count is the entry's bytes 6 and 7.
            images.emplace_back(entry[0] ? entry[0] : 256, entry[6] | entry[7] << 8);
        }
        std::sort(images.begin(), images.end());
        EXPECT_EQ(images, (std::vector<std::pair<int, int>> { { 16, 32 }, { 20, 32 }, { 24, 32 }, { 32, 32 }, { 40, 32 },
                              { 48, 32 }, { 64, 32 }, { 256, 32 } }));
        for (const int size : { 16, 20, 24, 32, 40, 48, 64, 256 }) {
            SCOPED_TRACE(size);
            const HICON icon = static_cast<HICON>(::LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr);
            ICONINFO parts {};
            ASSERT_TRUE(::GetIconInfo(icon, &parts));
            BITMAP colour {};
            ::GetObjectW(parts.hbmColor, sizeof(colour), &colour);
            EXPECT_EQ(colour.bmWidth, size);
            EXPECT_EQ(colour.bmHeight, size);
            EXPECT_EQ(colour.bmBitsPixel, 32);
            ::DeleteObject(parts.hbmColor);
            ::DeleteObject(parts.hbmMask);
            ::DestroyIcon(icon);
        }
        ::FreeLibrary(program);
    }
}
