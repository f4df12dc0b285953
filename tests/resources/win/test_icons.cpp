// The module's icons as the tree views load them: each 16 x 16 in 4-, 8- and 32-bit colour, showing
// the pixels their sources in resources/icons/ draw.
#include "tests/extension/win/ModuleFixture.h"

#include "platform/win/Canvas.h"
#include "host/files/PngFile.h"
#include "resources/resource.h"

#include <vector>

namespace {

// Draws the module's icons on a small canvas filled with one known colour and compares sampled
// pixels with a table typed in by hand. One route lets LoadImageW choose the image; the other has
// IconImage cut the raw image of a single colour depth out of the icon's resources and
// IconFromImage turn it into an icon. ExpectDrawnAsTheSource then judges either result by the
// rules of the depth it is given. Blend and Covered both take this colour for what lies beneath,
// so a canvas to be compared must be filled with it before DrawOn.
constexpr COLORREF kBackground = RGB(0x20, 0xA0, 0x60);

// A pixel as its source draws it: the colour, its stand-in in the 16-colour image, and how opaque it is.
struct SourcePixel {
    int x;
    int y;
    COLORREF color;
    COLORREF standIn;
    // 0 means nothing is drawn here, 255 a solid pixel, and anything between a soft edge that
    // shows only in the 32-bit image.
    BYTE alpha;
};

// With alpha 0 neither colour is read, so both can stay 0.
constexpr SourcePixel Clear(int x, int y) { return { x, y, 0, 0, 0 }; }
constexpr SourcePixel Solid(int x, int y, COLORREF color, COLORREF standIn) { return { x, y, color, standIn, 255 }; }
constexpr SourcePixel Edge(int x, int y, COLORREF color, BYTE alpha) { return { x, y, color, 0, alpha }; }

constexpr COLORREF kBlack = RGB(0, 0, 0), kGreen = RGB(0, 0x80, 0), kOlive = RGB(0x80, 0x80, 0),
                   kNavy = RGB(0, 0, 0x80), kSilver = RGB(0xC0, 0xC0, 0xC0), kGray = RGB(0x80, 0x80, 0x80),
                   kYellow = RGB(0xFF, 0xFF, 0), kBlue = RGB(0, 0, 0xFF), kAqua = RGB(0, 0xFF, 0xFF),
                   kWhite = RGB(0xFF, 0xFF, 0xFF);

struct IconCase {
    int id;
    const char* source;
    std::vector<SourcePixel> pixels;
};

// Read off the pictures in resources/icons/NAME.txt (x across, y down from the top left).
const std::vector<IconCase> kIcons = {
    { IDI_WEB_SITE, "web-site",
        { Clear(0, 0), Solid(4, 8, RGB(0x43, 0xB1, 0x4B), kGreen), Solid(0, 8, RGB(0x1D, 0x4E, 0x96), kNavy),
            Solid(14, 8, kWhite, kWhite), Edge(0, 7, RGB(0x1D, 0x4E, 0x96), 0x60),
            Edge(13, 0, RGB(0x6F, 0x7F, 0x95), 0x50) } },
    { IDI_WEB_PAGE, "web-page",
        { Clear(15, 10), Solid(1, 10, RGB(0x2F, 0x80, 0xDA), kBlue), Solid(11, 10, kWhite, kWhite),
            Solid(3, 0, RGB(0x6F, 0x7F, 0x95), kGray), Solid(6, 3, RGB(0x9F, 0xB4, 0xCC), kSilver),
            Edge(2, 6, RGB(0x1D, 0x4E, 0x96), 0x60) } },
    { IDI_FOLDER, "folder",
        { Clear(0, 0), Clear(15, 2), Solid(3, 4, RGB(0xE3, 0xA9, 0x3C), kOlive),
            Solid(8, 10, RGB(0xFF, 0xD7, 0x6A), kYellow), Solid(0, 5, RGB(0x8A, 0x5A, 0x0B), kBlack),
            Edge(0, 14, RGB(0x8A, 0x5A, 0x0B), 0x70) } },
    { IDI_MENU_TREE, "menu-tree",
        { Clear(0, 7), Solid(3, 7, RGB(0x7A, 0x83, 0x92), kGray), Solid(9, 7, RGB(0x3C, 0x8C, 0xE0), kBlue),
            Solid(2, 1, RGB(0x7D, 0xC0, 0xF5), kAqua), Edge(6, 5, RGB(0x5E, 0x75, 0x94), 0x70),
            Edge(0, 0, RGB(0x1D, 0x4E, 0x96), 0x60) } },
    { IDI_MENU_ITEM, "menu-item",
        { Clear(0, 7), Clear(15, 15), Solid(5, 7, RGB(0x3C, 0x8C, 0xE0), kBlue), Solid(4, 7, kWhite, kWhite),
            Solid(3, 7, RGB(0x5E, 0x75, 0x94), kGray), Edge(11, 2, RGB(0x5E, 0x75, 0x94), 0x50) } },
};

// The standard 16-colour palette in its usual order.
const COLORREF kStandardColors[16] = { kBlack, RGB(0x80, 0, 0), kGreen, kOlive, kNavy, RGB(0x80, 0, 0x80),
    RGB(0, 0x80, 0x80), kSilver, kGray, RGB(0xFF, 0, 0), RGB(0, 0xFF, 0), kYellow, kBlue, RGB(0xFF, 0, 0xFF), kAqua,
    kWhite };

#pragma pack(push, 2)
// Mirrors an entry as it lies in the resource, 14 bytes long. With default packing the DWORD would
// round the size up to 16, and from the second entry on every field would be read from the wrong
// place.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
// These 6 bytes are followed directly by the entries, which is why DirectoryUpTo finds them at
// header + 1.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// Returns a copy of the resource, or an empty vector when the module has none of that type and id.
std::vector<BYTE> ResourceBytes(int id, LPCWSTR type)
{
    HRSRC found = FindResourceW(RamuletModule(), MAKEINTRESOURCEW(id), type);
    if (!found)
        return {};
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(RamuletModule(), found)));
    return std::vector<BYTE>(data, data + SizeofResource(RamuletModule(), found));
}

// The icon's directory with only its images of at most the given depth, so that the lookup has to find
// the one of that depth when the screen has more colours.
std::vector<BYTE> DirectoryUpTo(const std::vector<BYTE>& directory, WORD bitCount)
{
    const auto* header = reinterpret_cast<const GroupIconHeader*>(directory.data());
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    GroupIconHeader kept = *header;
    kept.count = 0;
    // Room for the header comes first; it is filled in at the end, when the number of kept entries
    // is known. From images of 4, 8 and 32 bits a limit of 8 keeps two, giving 6 + 2 * 14 = 34
    // bytes.
    std::vector<BYTE> result(sizeof kept);
    for (int i = 0; i < header->count; ++i) {
        if (entries[i].bitCount > bitCount)
            continue;
        const BYTE* entry = reinterpret_cast<const BYTE*>(&entries[i]);
        // Entries are copied whole, so each keeps the id under which its image is stored.
        result.insert(result.end(), entry, entry + sizeof(GroupIconEntry));
        ++kept.count;
    }
    memcpy(result.data(), &kept, sizeof kept);
    return result;
}

// Owns the icon and destroys it at the end of the scope, also when an ASSERT leaves the test
// early. Copying is forbidden because two owners would destroy the same handle twice.
struct IconHandle {
    explicit IconHandle(HICON handle)
        : icon(handle)
    {
    }
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;
    ~IconHandle()
    {
        if (icon)
            DestroyIcon(icon);
    }
    HICON icon;
};

// The image of the given depth as the module holds it, or nothing.
std::vector<BYTE> IconImage(int id, WORD bitCount)
{
    std::vector<BYTE> directory = DirectoryUpTo(ResourceBytes(id, RT_GROUP_ICON), bitCount);
    if (reinterpret_cast<const GroupIconHeader*>(directory.data())->count == 0)
        return {};
    // The directory names images only by id, so the lookup yields an id, or 0 on failure, and the
    // pixels are fetched as a resource of their own.
    const int image = LookupIconIdFromDirectoryEx(directory.data(), TRUE, 16, 16, LR_DEFAULTCOLOR);
    return image ? ResourceBytes(image, RT_ICON) : std::vector<BYTE>();
}

// The image is not const because the Windows function takes a pointer to writable bytes.
HICON IconFromImage(std::vector<BYTE>& image)
{
    return CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, 16, 16,
        LR_DEFAULTCOLOR);
}

void DrawOn(CCanvas& canvas, HICON icon, int x = 0, int y = 0)
{
    // DI_NORMAL applies mask and image together, so masked-out pixels keep the colour the canvas
    // was filled with.
    DrawIconEx(canvas.Dc(), x, y, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

COLORREF Blend(COLORREF color, BYTE alpha)
{
    // Weighted mean per channel, with 127 added to round to the nearest value. Red 0x1D at alpha
    // 0x60 over 0x20 gives (29 * 96 + 32 * 159 + 127) / 255 = 31.
    auto mix = [alpha](int over, int under) { return (over * alpha + under * (255 - alpha) + 127) / 255; };
    return RGB(mix(GetRValue(color), GetRValue(kBackground)), mix(GetGValue(color), GetGValue(kBackground)),
        mix(GetBValue(color), GetBValue(kBackground)));
}

// Allows 2 per channel because the system's blending may round differently from Blend: for an
// expected 31 it accepts 29 to 33.
bool Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) <= 2 && abs(GetGValue(a) - GetGValue(b)) <= 2
        && abs(GetBValue(a) - GetBValue(b)) <= 2;
}

// What the screen shows at a source pixel when the image of the given depth is drawn on the background:
// soft edges only where there is alpha, the stand-in colours in the 16-colour image.
void ExpectDrawnAsTheSource(const CCanvas& canvas, const IconCase& icon, WORD bitCount)
{
    for (const SourcePixel& p : icon.pixels) {
        const COLORREF shown = canvas.Pixel(p.x, p.y);
        COLORREF expected = kBackground;
        if (p.alpha == 255)
            expected = bitCount == 4 ? p.standIn : p.color;
        else if (p.alpha && bitCount == 32)
            expected = Blend(p.color, p.alpha);
        // Only soft edges get the tolerance; solid and clear pixels must match exactly.
        EXPECT_TRUE(p.alpha && p.alpha < 255 ? Near(shown, expected) : shown == expected)
            << icon.source << " " << bitCount << "-bit at " << p.x << "," << p.y << ": " << std::hex << shown
            << " instead of " << expected;
    }
}

// The reference points into the vector, which must hold at least a whole header and stay unchanged
// while it is used.
const BITMAPINFOHEADER& Header(const std::vector<BYTE>& image)
{
    return *reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
}

// Where an image draws anything at all.
std::vector<bool> Covered(const CCanvas& canvas)
{
    // Filled row by row, so pixel (x, y) is at index y * 16 + x.
    std::vector<bool> covered;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            covered.push_back(canvas.Pixel(x, y) != kBackground);
    return covered;
}

} // namespace

TEST(Icons, LoadAt16PixelsWithTheirSoftEdges)
{
    // Given a null module, the resource functions would search the test program itself.
    ASSERT_NE(RamuletModule(), nullptr);
    for (const IconCase& icon : kIcons) {
        IconHandle loaded(static_cast<HICON>(
            LoadImageW(RamuletModule(), MAKEINTRESOURCEW(icon.id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
        ASSERT_NE(loaded.icon, nullptr) << icon.source;
        CCanvas canvas(16, 16);
        canvas.Fill(kBackground);
        DrawOn(canvas, loaded.icon);
        // The expectations are those of the 32-bit image, so this also checks that the system
        // picks that one.
        ExpectDrawnAsTheSource(canvas, icon, 32);
    }
}

TEST(Icons, HoldTheSamePictureIn4And8And32BitColour)
{
    ASSERT_NE(RamuletModule(), nullptr);
    for (const IconCase& icon : kIcons) {
        // Filled in loop order: 0 is the 4-bit image, 1 the 8-bit and 2 the 32-bit one. A failed
        // ASSERT leaves the test, so all three are there when they are compared.
        std::vector<std::vector<bool>> covered;
        for (WORD bitCount : { 4, 8, 32 }) {
            std::vector<BYTE> image = IconImage(icon.id, bitCount);
            ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER)) << icon.source << " has no " << bitCount << "-bit image";
            const BITMAPINFOHEADER& header = Header(image);
            EXPECT_EQ(header.biWidth, 16) << icon.source;
            EXPECT_EQ(header.biHeight, 32) << icon.source; // colour and mask
            // The lookup can return a shallower image when this depth is absent, and the palette
            // below is read on the strength of this value.
            ASSERT_EQ(header.biBitCount, bitCount) << icon.source;
            if (bitCount == 4) {
                // The palette starts right after the header, whose own size field says where that
                // is.
                const auto* palette = reinterpret_cast<const RGBQUAD*>(image.data() + header.biSize);
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ(RGB(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue), kStandardColors[i])
                        << icon.source << " palette entry " << i;
            }
            IconHandle handle(IconFromImage(image));
            ASSERT_NE(handle.icon, nullptr) << icon.source << " " << bitCount << "-bit";
            CCanvas canvas(16, 16);
            canvas.Fill(kBackground);
            DrawOn(canvas, handle.icon);
            ExpectDrawnAsTheSource(canvas, icon, bitCount);
            covered.push_back(Covered(canvas));
        }
        // The 4- and 8-bit images share one mask; the 32-bit one adds soft edges around it.
        EXPECT_EQ(covered[0], covered[1]) << icon.source;
        // Checked in one direction only: what the 8-bit image covers the 32-bit one must cover,
        // but it may cover more.
        for (size_t i = 0; i < covered[1].size(); ++i)
            EXPECT_TRUE(!covered[1][i] || covered[2][i]) << icon.source << " pixel " << i;
    }
}

// The five icons in 32-, 8- and 4-bit colour (rows), eight times their size, for a person to look at.
TEST(Icons, AreKeptAsAnEnlargedPicture)
{
    ASSERT_NE(RamuletModule(), nullptr);
    constexpr int kScale = 8, kCell = 16 * kScale, kGap = 8;
    const WORD depths[] = { 32, 8, 4 };
    const int columns = static_cast<int>(kIcons.size());
    // Five icons give 8 + 5 * 136 = 688 by 8 + 3 * 136 = 416 pixels.
    CCanvas sheet(kGap + columns * (kCell + kGap), kGap + 3 * (kCell + kGap));
    sheet.Fill(RGB(0xFF, 0xFF, 0xFF));
    // This mode repeats pixels without mixing them, so each becomes a plain 8 x 8 block.
    SetStretchBltMode(sheet.Dc(), COLORONCOLOR);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < 3; ++row) {
            std::vector<BYTE> image = IconImage(kIcons[column].id, depths[row]);
            ASSERT_FALSE(image.empty()) << kIcons[column].source;
            IconHandle handle(IconFromImage(image));
            CCanvas cell(16, 16);
            cell.Fill(RGB(0xFF, 0xFF, 0xFF));
            DrawOn(cell, handle.icon);
            StretchBlt(sheet.Dc(), kGap + column * (kCell + kGap), kGap + row * (kCell + kGap), kCell, kCell, cell.Dc(),
                0, 0, 16, 16, SRCCOPY);
        }
    }
    const std::wstring artifacts = ProgramFolder() + L"..\\..\\artifacts";
    // The result is ignored because the folder may exist already; if it cannot be made, the check
    // for the file at the end fails.
    CreateDirectoryW(artifacts.c_str(), nullptr);
    const std::wstring out = artifacts + L"\\icons.png";
    // The cast works because wchar_t is 16 bits wide on Windows, like char16_t.
    WritePngFile(CString(reinterpret_cast<const char16_t*>(out.c_str())), sheet.Bits(), sheet.Width(), sheet.Height());
    EXPECT_NE(GetFileAttributesW(out.c_str()), INVALID_FILE_ATTRIBUTES);
}
