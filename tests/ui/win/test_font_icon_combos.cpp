// The font family list and the icon lists of the Style page: what they hold and how an icon entry looks.
#include "Resolution.h"
#include "StylePageTest.h"

#include "preview/IconTable.h"
#include "preview/win/IconFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Families are kept in a set, so a name reported twice counts once and the names come out sorted.
// left_out counts rejected callbacks, not distinct names.
struct Enumerated {
    std::set<std::u16string> usable;
    int left_out { 0 };
};

// Passing a null face name makes GDI report the available families instead of the styles of one.
// The callback captures nothing, as it must to convert to a plain function pointer, so the result
// travels through the LPARAM.
Enumerated EnumerateFonts()
{
    Enumerated fonts;
    const HDC dc = ::GetDC(nullptr);
    ::EnumFontsW(
        dc, nullptr,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
            auto* found = reinterpret_cast<Enumerated*>(param);
            // A leading @ marks the vertical-writing twin of a font.
            if (font->lfCharSet == SYMBOL_CHARSET || font->lfFaceName[0] == L'@')
                ++found->left_out;
            else
                found->usable.insert(reinterpret_cast<const char16_t*>(font->lfFaceName));
            // A nonzero return keeps the enumeration going; zero would end it after the first
            // font.
            return 1;
        },
        reinterpret_cast<LPARAM>(&fonts));
    ::ReleaseDC(nullptr, dc);
    return fonts;
}

// Reads the strings in list order, so the caller can check sorting and duplicates.
std::vector<std::u16string> Entries(HWND combo)
{
    std::vector<std::u16string> entries;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The reported length leaves out the terminator. CB_GETLBTEXT writes one as well, and it
        // lands on the string's own terminator just past size().
        std::u16string text(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), u'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        entries.push_back(text);
    }
    return entries;
}

// The dropped list is wide enough for the longest name in the list's font, with the scroll bar beside it.
TEST(FontList, FontAndIconListsDropWideEnoughForEveryName)
{
    // The icon lists' names begin 20 pixels in (at 96 dots per inch), after the glyph.
    const struct {
        int id;
        int indent;
    } lists[] = { { IDC_FONT_FAMILY, 0 }, { IDC_OPENED_ICON, Scaled(20) }, { IDC_CLOSED_ICON, Scaled(20) } };
    StylePageRun run;
    run.Run([&](DialogDriver& ui) {
        for (const auto& list : lists) {
            const HWND combo = ui.Item(list.id);
            LONG widest = 0;
            std::u16string widestName;
            // A context from GetDC has to be released by the thread that got it, so the whole
            // measurement is done in one call on the dialog's thread.
            ui.OnDialogThread([&] {
                const HDC dc = ::GetDC(combo);
                // A fresh context holds the system font; without this selection the widths would
                // belong to the wrong font.
                const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0)));
                for (const std::u16string& name : Entries(combo)) {
                    SIZE size {};
                    ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(name.c_str()), static_cast<int>(name.size()), &size);
                    if (size.cx > widest) {
                        widest = size.cx;
                        widestName = name;
                    }
                }
                ::SelectObject(dc, old);
                ::ReleaseDC(combo, dc);
            });
            // The guard holds when the longest entry plus the scroll bar exceeds the closed box,
            // so a list merely as wide as the box must fail the check below. With a box of 120, a
            // scroll bar of 16 and an indent of 20, a name of 85 gives 105 > 104, and the list
            // must then drop at least 121 wide.
            RECT box {};
            ::GetWindowRect(combo, &box);
            ASSERT_GT(list.indent + widest, box.right - box.left - ::GetSystemMetrics(SM_CXVSCROLL))
                << "no name is longer than the box; this test would prove nothing";
            const auto dropped = static_cast<LONG>(::SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0));
            EXPECT_GE(dropped, list.indent + widest + ::GetSystemMetrics(SM_CXVSCROLL))
                << std::string(widestName.begin(), widestName.end()) << " is " << widest << " pixels wide";
        }
        ui.Click(IDCANCEL);
    });
}

TEST(FontList, HoldsTheInstalledFamiliesInOrderWithoutSymbolFonts)
{
    const Enumerated fonts = EnumerateFonts();
    // The test prefix has Marlett, a symbol font; without one this test would prove nothing.
    ASSERT_GT(fonts.left_out, 0);
    StylePageRun run;
    run.Run([&](DialogDriver& ui) {
        const std::vector<std::u16string> entries = Entries(ui.Item(IDC_FONT_FAMILY));
        const std::set<std::u16string> shown(entries.begin(), entries.end());
        EXPECT_EQ(entries.size(), shown.size()) << "each family once";
        // std::includes needs both ranges in the same order, which the two sets provide. The check
        // goes one way: the list may omit an enumerated family but may not show one that was not
        // enumerated.
        EXPECT_TRUE(std::includes(fonts.usable.begin(), fonts.usable.end(), shown.begin(), shown.end()));
        // The text fonts are there; the icon and dingbat fonts that claim a Latin code page but have no
        // letters (installed here with Font Awesome and Ghostscript's fonts) are not.
        for (const char16_t* text : { u"Liberation Sans", u"Liberation Serif", u"Liberation Mono" })
            EXPECT_EQ(shown.count(text), 1u) << std::string(text, text + std::char_traits<char16_t>::length(text));
        for (const char16_t* symbols : { u"FontAwesome", u"D050000L", u"Standard Symbols PS" })
            EXPECT_EQ(shown.count(symbols), 0u) << std::string(symbols, symbols + std::char_traits<char16_t>::length(symbols));
        // The order ignores case, as lstrcmpiW does, so a plain comparison of code units would not
        // do here.
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return ::lstrcmpiW(reinterpret_cast<LPCWSTR>(a.c_str()), reinterpret_cast<LPCWSTR>(b.c_str())) < 0;
        }));
        EXPECT_EQ(std::count(entries.begin(), entries.end(), u"Marlett"), 0);
        ui.Click(IDCANCEL);
    });
}

// A picture of one entry, drawn through the list's own owner-draw request.
struct Picture {
    static constexpr int kWidth = 160;

    // Member initialisers run before this body, so height is already set although it is declared
    // further down.
    Picture()
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the bitmap top-down: row 0 is the top row, which lets At index
        // with y * kWidth + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel is one DWORD and rows need no padding, so the pixels form one array
        // of kWidth * height.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        previous = ::SelectObject(dc, bitmap);
    }
    // A bitmap cannot be deleted while it is selected into a context, so the previous one goes
    // back first.
    ~Picture()
    {
        ::SelectObject(dc, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    // The bitmap stores 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF8000 becomes 0x000080FF. The coordinates are not checked and must lie inside the
    // picture.
    COLORREF At(int x, int y) const
    {
        const DWORD p = bits[y * kWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    bool operator==(const Picture& other) const
    {
        return std::equal(bits, bits + kWidth * height, other.bits);
    }
    // Right and bottom edges are excluded, as in GDI, so neighbouring areas share no pixel and an
    // empty area gives 0.
    int CountNot(COLORREF color, RECT area) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += At(x, y) != color;
        return n;
    }

    // The list's entries at the screen's resolution.
    const int height { Scaled(CIconCombo::kItemHeight) };
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    // Points into the memory of the bitmap and becomes invalid when the bitmap is deleted.
    DWORD* bits { nullptr };
};

// The entry as the rules lay it out, drawn with plain GDI: the glyph in the icon font at 10 points in a
// 14 x 14 box two pixels in, the name in the list's font 20 pixels in (pixels at 96 dots per inch).
void DrawExpected(Picture& picture, HFONT listFont, int index, const std::u16string& name, bool selected)
{
    RECT item { 0, 0, Picture::kWidth, picture.height };
    ::FillRect(picture.dc, &item, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetBkMode(picture.dc, TRANSPARENT);
    ::SetTextColor(picture.dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // This comes before CreateFontW because GDI quietly substitutes another face for a family it
    // cannot find.
    LoadIconFont();
    // The negative height asks for the character height instead of the cell height. At 96 dots per
    // inch, 10 points give 10 * 96 / 72, rounded to 13 pixels.
    const HFONT icon = ::CreateFontW(-::MulDiv(10, ::GetDeviceCaps(picture.dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
        FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, reinterpret_cast<const wchar_t*>(kIconFontFamily));
    const HGDIOBJ old = ::SelectObject(picture.dc, icon);
    // The box starts at the top of the entry, so the glyph is centred within these 14 pixels and
    // not within the entry's height.
    RECT glyph { Scaled(2), 0, Scaled(2) + Scaled(14), Scaled(14) };
    const CString text = GetGlyphByIndex(index);
    ::DrawTextW(picture.dc, reinterpret_cast<LPCWSTR>(text.GetString()), 1, &glyph, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(picture.dc, listFont);
    RECT label { Scaled(20), 0, Picture::kWidth, picture.height };
    ::DrawTextW(picture.dc, reinterpret_cast<LPCWSTR>(name.c_str()), static_cast<int>(name.size()), &label,
        DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(picture.dc, old);
    ::DeleteObject(icon);
}

// Comparing with the expected picture alone would also pass if both lacked the glyph or the name,
// so the pixel counts afterwards show that something was drawn in each place.
TEST(IconListSizes, DrawsEachEntryAsItsGlyphAndItsName)
{
    struct Case {
        int index;
        const char16_t* name;
        bool selected;
    };
    // Entry 635 appears twice to cover both colour pairs with the same glyph and name.
    const Case cases[] = { { 0, u"500px", false }, { 635, GetIconName(635), false }, { 635, GetIconName(635), true } };
    StylePageRun run;
    run.Run([&](DialogDriver& ui) {
        const HWND list = ui.Item(IDC_OPENED_ICON);
        const HWND page = ::GetParent(list);
        const auto listFont = reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "entry " << c.index << (c.selected ? " selected" : ""));
            Picture drawn;
            // The list draws into a context that has its own font selected.
            ::SelectObject(drawn.dc, listFont);
            ui.OnDialogThread([&] {
                // The request goes to the list's parent, where Windows sends WM_DRAWITEM. The
                // structure lives on this stack, which is enough because SendMessageW returns
                // after the message is handled.
                DRAWITEMSTRUCT item { ODT_COMBOBOX, IDC_OPENED_ICON, static_cast<UINT>(c.index), ODA_DRAWENTIRE,
                    c.selected ? static_cast<UINT>(ODS_SELECTED) : 0u, list, drawn.dc, { 0, 0, Picture::kWidth, drawn.height }, 0 };
                ::SendMessageW(page, WM_DRAWITEM, IDC_OPENED_ICON, reinterpret_cast<LPARAM>(&item));
            });
            Picture expected;
            DrawExpected(expected, listFont, c.index, c.name, c.selected);
            EXPECT_TRUE(drawn == expected);
            const COLORREF background = ::GetSysColor(c.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            // At 96 dots per inch the glyph box covers columns 2 to 15 and the name starts at 20,
            // so columns 16 to 19 must stay plain background.
            const int glyphRight = Scaled(2) + Scaled(14), nameLeft = Scaled(20);
            EXPECT_GT(drawn.CountNot(background, { Scaled(2), 0, glyphRight, Scaled(14) }), 4) << "the glyph is there";
            EXPECT_GT(drawn.CountNot(background, { nameLeft, 0, Picture::kWidth, drawn.height }), 10) << "the name is there";
            EXPECT_EQ(drawn.CountNot(background, { glyphRight, 0, nameLeft, drawn.height }), 0);
        }
        // Index 0 asks for the height of a list entry; -1 would ask for that of the closed box.
        EXPECT_EQ(::SendMessageW(list, CB_GETITEMHEIGHT, 0, 0), Scaled(CIconCombo::kItemHeight));
        ui.Click(IDCANCEL);
    });
}

TEST(IconListSizes, DrawsNothingOutsideTheEntrysRectangle)
{
    // The longest name, in an entry narrower than the picture and away from its left edge.
    int longest = 0;
    // The strict comparison keeps the first of several equally long names. Length is counted in
    // characters, not in drawn pixels.
    for (int i = 1; i < GetIconCount(); ++i)
        if (std::u16string_view(GetIconName(i)).size() > std::u16string_view(GetIconName(longest)).size())
            longest = i;
    const int height = Scaled(CIconCombo::kItemHeight);
    // Leaves 6 columns free on the left and 90 on the right, so drawing that spills over either
    // side hits the marker colour.
    const RECT entry { 6, 0, 70, height };
    constexpr COLORREF kUntouched = RGB(1, 2, 3);
    StylePageRun run;
    run.Run([&](DialogDriver& ui) {
        const HWND list = ui.Item(IDC_OPENED_ICON);
        const HWND page = ::GetParent(list);
        Picture drawn;
        const HBRUSH untouched = ::CreateSolidBrush(kUntouched);
        const RECT all { 0, 0, Picture::kWidth, height };
        ::FillRect(drawn.dc, &all, untouched);
        ::DeleteObject(untouched);
        ui.OnDialogThread([&] {
            DRAWITEMSTRUCT item { ODT_COMBOBOX, IDC_OPENED_ICON, static_cast<UINT>(longest), ODA_DRAWENTIRE, 0u, list,
                drawn.dc, entry, 0 };
            ::SendMessageW(page, WM_DRAWITEM, IDC_OPENED_ICON, reinterpret_cast<LPARAM>(&item));
        });
        EXPECT_EQ(drawn.CountNot(kUntouched, { 0, 0, entry.left, height }), 0);
        EXPECT_EQ(drawn.CountNot(kUntouched, { entry.right, 0, Picture::kWidth, height }), 0);
        // No pixel inside may keep the marker colour, so the background has to be filled over the
        // full entry: 64 columns times the height.
        EXPECT_EQ(drawn.CountNot(kUntouched, entry), (entry.right - entry.left) * height) << "the entry is drawn";
        ui.Click(IDCANCEL);
    });
}

} // namespace
