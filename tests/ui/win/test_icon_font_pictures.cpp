// The icon font the module carries. Run three times by its own tests: first where the system has the same
// TrueType file installed (the pictures are kept), then in a prefix whose fonts leave it out, and in one whose
// font of Font Awesome's family (the family the font is published under) has the same square for every icon;
// the same drawing must give the same pictures. RAMULET_SYSTEM_ICON_FONT says which run this is ("truetype",
// "hidden" or "impostor"); the test checks that the system's fonts are so.
#include "StylePageTest.h"

#include "extension/CorvaneExtension.h"
#include "platform/win/Canvas.h"
#include "host/files/PngFile.h"
#include "preview/IconTable.h"
#include "tests/preview/win/PreviewKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::wstring Variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    return ::GetEnvironmentVariableW(name, value, MAX_PATH) ? value : L"";
}

// A folder of the Linux side, reached through the drive that maps the root.
std::wstring WindowsPath(std::wstring path)
{
    if (!path.empty() && path[0] == L'/')
        path = L"Z:" + path;
    for (wchar_t& c : path)
        c = c == L'/' ? L'\\' : c;
    return path;
}

// Font Awesome's family, which the system's copies and the impostor have.
constexpr wchar_t kPublishedFamily[] = L"FontAwesome";

bool SystemHasFontAwesome()
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, kPublishedFamily);
    bool found = false;
    const HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM param) {
            *reinterpret_cast<bool*>(param) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, dc);
    return found;
}

int IconIndex(const std::u16string& name)
{
    for (int i = 0; i < GetIconCount(); ++i)
        if (name == GetIconName(i))
            return i;
    return -1;
}

// The default menu as the editor shows it.
std::unique_ptr<CCanvas> PreviewPicture()
{
    auto canvas = std::make_unique<CCanvas>(220, 110);
    CCorvaneExtension object;
    const RECT rect { 0, 0, 220, 110 };
    preview_test::DrawOn(*canvas, object, rect, RGB(255, 255, 255));
    return canvas;
}

// The first and the last entry and the two icons of the default menu, one under the other, as the Style
// page's icon list draws them.
std::unique_ptr<CCanvas> IconListPicture()
{
    const int entries[] = { 0, IconIndex(u"minus-circle"), IconIndex(u"plus-circle"), GetIconCount() - 1 };
    constexpr int kWidth = 160;
    constexpr int kHeight = CIconCombo::kItemHeight;
    auto canvas = std::make_unique<CCanvas>(kWidth, kHeight * static_cast<int>(std::size(entries)));
    StylePageRun run;
    run.Run([&](DialogDriver& ui) {
        const HWND list = ui.Item(IDC_OPENED_ICON);
        const HWND page = ::GetParent(list);
        ::SelectObject(canvas->Dc(), reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
        ui.OnDialogThread([&] {
            for (size_t k = 0; k < std::size(entries); ++k) {
                const int top = static_cast<int>(k) * kHeight;
                DRAWITEMSTRUCT item { ODT_COMBOBOX, IDC_OPENED_ICON, static_cast<UINT>(entries[k]), ODA_DRAWENTIRE, 0,
                    list, canvas->Dc(), { 0, top, kWidth, top + kHeight }, 0 };
                ::SendMessageW(page, WM_DRAWITEM, IDC_OPENED_ICON, reinterpret_cast<LPARAM>(&item));
            }
        });
        ui.Click(IDCANCEL);
    });
    return canvas;
}

// One glyph in a font of the family, black on white.
std::unique_ptr<CCanvas> GlyphPicture(const wchar_t* family, wchar_t glyph)
{
    auto canvas = std::make_unique<CCanvas>(40, 40);
    const RECT rect { 0, 0, 40, 40 };
    ::FillRect(canvas->Dc(), &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const HFONT font = ::CreateFontW(-32, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, family);
    const HGDIOBJ old = ::SelectObject(canvas->Dc(), font);
    ::SetTextColor(canvas->Dc(), RGB(0, 0, 0));
    ::SetBkMode(canvas->Dc(), TRANSPARENT);
    ::TextOutW(canvas->Dc(), 4, 4, &glyph, 1);
    ::SelectObject(canvas->Dc(), old);
    ::DeleteObject(font);
    return canvas;
}

// The bits as kept between the runs: width, height, then rows of 32-bit pixels.
void Keep(const CCanvas& canvas, const std::wstring& path)
{
    std::ofstream out(std::filesystem::path(path + L".bgrx"), std::ios::binary);
    const int size[2] = { canvas.Width(), canvas.Height() };
    out.write(reinterpret_cast<const char*>(size), sizeof(size));
    out.write(reinterpret_cast<const char*>(canvas.Bits()), static_cast<std::streamsize>(canvas.Width()) * canvas.Height() * 4);
    ASSERT_TRUE(out.good()) << "cannot write the picture beside " << std::string(path.begin(), path.end());
}

std::unique_ptr<CCanvas> Kept(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path + L".bgrx"), std::ios::binary);
    int size[2] = {};
    in.read(reinterpret_cast<char*>(size), sizeof(size));
    if (!in || size[0] <= 0 || size[1] <= 0 || size[0] > 4096 || size[1] > 4096)
        return nullptr;
    auto canvas = std::make_unique<CCanvas>(size[0], size[1]);
    in.read(reinterpret_cast<char*>(const_cast<BYTE*>(canvas->Bits())), static_cast<std::streamsize>(size[0]) * size[1] * 4);
    return in ? std::move(canvas) : nullptr;
}

} // namespace

TEST(IconFontPictures, PreviewAndIconListDrawTheSameWithoutTheSystemsCopy)
{
    const std::wstring folder = WindowsPath(Variable(L"RAMULET_ICON_FONT_PICTURES"));
    const std::wstring system = Variable(L"RAMULET_SYSTEM_ICON_FONT");
    if (folder.empty() || system.empty())
        GTEST_SKIP() << "run by the icon font tests only";
    // Before anything is drawn: only the system's fonts are there yet.
    ASSERT_EQ(SystemHasFontAwesome(), system != L"hidden") << "the system's fonts are not what this run expects";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    if (system == L"impostor") {
        // The impostor is what a program asking for Font Awesome's family gets: its plus-circle is its square.
        LoadIconFont();
        const wchar_t* own = reinterpret_cast<const wchar_t*>(kIconFontFamily);
        ASSERT_FALSE(preview_test::SamePictures(*GlyphPicture(kPublishedFamily, 0xF055), *GlyphPicture(own, 0xF055)));
        ASSERT_TRUE(preview_test::SamePictures(*GlyphPicture(kPublishedFamily, 0xF055), *GlyphPicture(own, 0xF0C8)));
    }

    const std::unique_ptr<CCanvas> pictures[] = { PreviewPicture(), IconListPicture() };
    const wchar_t* names[] = { L"preview", L"icon-list" };
    for (size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(std::string(names[i], names[i] + wcslen(names[i])));
        const std::wstring path = folder + L"\\" + names[i];
        WritePngFile(reinterpret_cast<const char16_t*>((path + L"-" + system + L".png").c_str()), pictures[i]->Bits(),
            pictures[i]->Width(), pictures[i]->Height());
        if (system == L"truetype") {
            Keep(*pictures[i], path);
            continue;
        }
        const std::unique_ptr<CCanvas> reference = Kept(path);
        ASSERT_NE(reference, nullptr) << "no picture kept by the run with the system's font";
        ASSERT_EQ(reference->Width(), pictures[i]->Width());
        ASSERT_EQ(reference->Height(), pictures[i]->Height());
        EXPECT_TRUE(preview_test::SamePictures(*pictures[i], *reference));
    }
}
