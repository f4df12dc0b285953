// The colour pop-up on real windows, opened by a picker in a small dialog: what the picker's parent
// hears, what the pop-up draws, where it opens.
#include "ColorTestDialog.h"

#include "tests/helpers/win/HighContrastScheme.h"
#include "ui/NamedColors.h"

#include <functional>

using namespace color_test;

namespace {

constexpr LPARAM kId = IDC_PICKER;
constexpr int kMagenta = 3 * 14 + 12;
constexpr int kFuchsia = 2 * 14 + 12;

ColorNote Note(UINT message, COLORREF color) { return { message, color, kId }; }
ColorNote Change(int cell) { return Note(WM_COLORPICK_SELCHANGE, g_NamedColors[cell].crColor); }

// Runs steps with the pop-up of the dialog's picker open; the dialog starts at the given colour and is
// closed with OK afterwards. Returns what the dialog heard after the drop-down notification.
struct PopupRun {
    CColorTestDialog dialog;
    std::vector<ColorNote> notes;

    void Run(COLORREF start, const std::function<void(DialogDriver&, HWND)>& steps)
    {
        dialog.m_crColor = start;
        DialogDriver driver;
        driver.Run([&] { return dialog.DoModal(); },
            [&](DialogDriver& ui) {
                const HWND popup = OpenPopup(ui);
                if (popup)
                    steps(ui, popup);
                EXPECT_EQ(FindPopup(), nullptr) << "the pop-up is still open";
                EXPECT_TRUE(::IsWindowEnabled(dialog.m_hWnd));
                ui.Click(IDOK);
            });
        ASSERT_FALSE(dialog.m_notes.empty());
        EXPECT_EQ(dialog.m_notes.front(), Note(WM_COLORPICK_DROPDOWN, start));
        notes.assign(dialog.m_notes.begin() + 1, dialog.m_notes.end());
    }
};

std::vector<ColorNote> Ending(UINT message, COLORREF color)
{
    return { Note(WM_COLORPICK_CLOSEUP, color), Note(message, color) };
}

std::vector<ColorNote> operator+(std::vector<ColorNote> a, const std::vector<ColorNote>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Which entries a picture shows filled with the highlight (the hot one), or framed (the hot one and the
// button's own colour): the cells, then -2 for "More Colors...".
enum class Mark { Filled, Framed };
std::vector<int> Highlighted(const Picture& picture, Mark mark = Mark::Filled, COLORREF fill = kHighlightFill,
    COLORREF frame = kHighlightFrame)
{
    const Geometry g = ExpectedGeometry();
    // Between the frame and the swatch, or the frame itself.
    const int in = mark == Mark::Filled ? 1 : 0;
    const COLORREF colour = mark == Mark::Filled ? fill : frame;
    std::vector<int> entries;
    for (int i = 0; i < 140; ++i) {
        const POINT centre = CellCentre(i);
        if (picture.At(centre.x - g.cell / 2 + in, centre.y - g.cell / 2 + in) == colour)
            entries.push_back(i);
    }
    if (picture.At(g.more.left + 1 + in, g.more.top + 2 * g.edge + 1 + in) == colour)
        entries.push_back(-2);
    return entries;
}

} // namespace

TEST(ColorPopup, MarkedEntry)
{
    const struct {
        COLORREF start;
        std::vector<int> marked;
    } cases[] = {
        { RGB(0xFF, 0x00, 0xFF), { kMagenta } },
        { RGB(0xFE, 0x00, 0xFE), { kFuchsia } },
        { RGB(0x00, 0x00, 0x00), { 0 } },
        { kNotInTable, { -2 } },
        { static_cast<COLORREF>(-1), { -2 } },
        // The comparison is of all 32 bits.
        { 0xFF000000, { -2 } },
    };
    for (const auto& c : cases) {
        PopupRun run;
        run.Run(c.start, [&](DialogDriver& ui, HWND popup) {
            // Framed only: nothing is hot yet.
            const Picture picture = DrawPopup(ui, popup);
            EXPECT_EQ(Highlighted(picture, Mark::Framed), c.marked) << std::hex << c.start;
            EXPECT_EQ(Highlighted(picture), std::vector<int> {}) << std::hex << c.start;
            Key(ui, popup, VK_ESCAPE);
        });
        EXPECT_EQ(run.notes, Ending(WM_COLORPICK_SELENDCANCEL, c.start));
    }
}

TEST(ColorPopupSizes, DrawingOfCellsAndTheMoreEntry)
{
    PopupRun run;
    run.Run(RGB(0xFF, 0x00, 0xFF), [&](DialogDriver& ui, HWND popup) {
        MoveTo(ui, popup, CellCentre(0));
        const Picture picture = DrawPopup(ui, popup);
        const Geometry g = ExpectedGeometry();
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        // The hot cell filled, the button's colour framed only: the two look different.
        EXPECT_EQ(Highlighted(picture), (std::vector<int> { 0 }));
        EXPECT_EQ(Highlighted(picture, Mark::Framed), (std::vector<int> { 0, kMagenta }));

        // A hot cell: frame, highlight, then the swatch outlined in the shadow colour inside the margin.
        const int m = g.edge;
        EXPECT_EQ(picture.At(m, m), kHighlightFrame);
        EXPECT_EQ(picture.At(m + g.cell - 1, m + g.cell - 1), kHighlightFrame);
        EXPECT_EQ(picture.At(m + m + 1, m + m + 1), shadow);
        EXPECT_EQ(picture.At(m + g.cell / 2, m + g.cell / 2), RGB(0, 0, 0));
        // A plain cell: the window colour around its swatch.
        const POINT red = CellCentre(4 * 14 + 5);
        EXPECT_EQ(picture.At(red.x, red.y), RGB(0xFF, 0, 0));
        EXPECT_EQ(picture.At(red.x - g.cell / 2, red.y - g.cell / 2), window);
        EXPECT_EQ(picture.At(red.x - g.cell / 2 + m + 1, red.y - g.cell / 2 + m + 1), shadow);

        // The etched line across the top of the entry, 2m in from each end, and the frame around it all.
        const int left = g.more.left + 2 * m;
        const int right = g.more.right - 2 * m - 1;
        EXPECT_EQ(picture.At(left, g.more.top), shadow);
        EXPECT_EQ(picture.At(right, g.more.top), shadow);
        EXPECT_EQ(picture.At(left, g.more.top + 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(picture.At(left - 1, g.more.top), window);
        EXPECT_EQ(picture.At(right + 1, g.more.top), window);
        EXPECT_EQ(picture.At(0, 0), shadow);
        EXPECT_EQ(picture.At(picture.width - 1, picture.height - 1), shadow);
        EXPECT_EQ(picture.width, g.width);
        EXPECT_EQ(picture.height, g.height);

        // The label is drawn in the entry's middle, in the window text colour.
        int labelPixels = 0;
        for (int y = g.more.top + 2 * m; y < g.more.bottom; ++y) {
            for (int x = g.more.left; x < g.more.right; ++x)
                labelPixels += picture.At(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        }
        EXPECT_GT(labelPixels, 20);

        Key(ui, popup, VK_ESCAPE);
    });
}

// Under high contrast the hot entry is filled with the scheme's highlight colour, "More Colors..." with its
// label in the highlight text colour, and the picker's own colour framed in the highlight colour: the light
// yellow under the scheme's white text could not be read.
TEST(ColorPopup, HighContrastDrawsTheChosenEntriesInTheSystemsHighlightPair)
{
    const HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Active());
    PopupRun run;
    run.Run(RGB(0xFF, 0x00, 0xFF), [&](DialogDriver& ui, HWND popup) {
        const Geometry g = ExpectedGeometry();
        const COLORREF highlight = HighContrastScheme::kHighlight;
        MoveTo(ui, popup, CellCentre(0));
        Picture picture = DrawPopup(ui, popup);
        EXPECT_EQ(Highlighted(picture, Mark::Filled, highlight, highlight), (std::vector<int> { 0 }));
        EXPECT_EQ(Highlighted(picture, Mark::Framed, highlight, highlight), (std::vector<int> { 0, kMagenta }));
        const POINT red = CellCentre(4 * 14 + 5);
        EXPECT_EQ(picture.At(red.x - g.cell / 2, red.y - g.cell / 2), HighContrastScheme::kWindow);

        MoveTo(ui, popup, MoreCentre());
        picture = DrawPopup(ui, popup);
        EXPECT_EQ(Highlighted(picture, Mark::Filled, highlight, highlight), (std::vector<int> { -2 }));
        EXPECT_EQ(Highlighted(picture, Mark::Framed, highlight, highlight), (std::vector<int> { kMagenta, -2 }));
        int label = 0;
        int windowText = 0;
        for (int y = g.more.top + 2 * g.edge + 2; y < g.more.bottom - 2; ++y) {
            for (int x = g.more.left + 2; x < g.more.right - 2; ++x) {
                label += picture.At(x, y) == HighContrastScheme::kHighlightText;
                windowText += picture.At(x, y) == HighContrastScheme::kWindowText;
            }
        }
        EXPECT_GT(label, 20) << "the label in the highlight text colour";
        EXPECT_EQ(windowText, 0) << "nothing of the label in the window text colour";
        Key(ui, popup, VK_ESCAPE);
    });
    EXPECT_EQ(run.notes, (std::vector<ColorNote> { Change(0), Note(WM_COLORPICK_SELCHANGE, RGB(0xFF, 0x00, 0xFF)) })
            + Ending(WM_COLORPICK_SELENDCANCEL, RGB(0xFF, 0x00, 0xFF)));
}

TEST(ColorPopup, EnterWithNothingHotReportsTheStartingColour)
{
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) { Key(ui, popup, VK_RETURN); });
    EXPECT_EQ(run.notes, Ending(WM_COLORPICK_SELENDOK, kNotInTable));
    EXPECT_EQ(run.dialog.m_crColor, kNotInTable);
}

TEST(ColorPopup, EnterOrSpaceTakesTheHotCell)
{
    for (const UINT key : { VK_RETURN, VK_SPACE }) {
        PopupRun run;
        run.Run(kNotInTable, [key](DialogDriver& ui, HWND popup) {
            MoveTo(ui, popup, CellCentre(kMagenta));
            Key(ui, popup, key);
        });
        EXPECT_EQ(run.notes, std::vector<ColorNote> { Change(kMagenta) } + Ending(WM_COLORPICK_SELENDOK, 0xFF00FF));
        EXPECT_EQ(run.dialog.m_crColor, 0xFF00FFu);
    }
}

TEST(ColorPopup, EscAfterHoveringRestoresTheStartingColour)
{
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) {
        MoveTo(ui, popup, CellCentre(3));
        MoveTo(ui, popup, CellCentre(17));
        MoveTo(ui, popup, CellCentre(139));
        Key(ui, popup, VK_ESCAPE);
    });
    EXPECT_EQ(run.notes,
        (std::vector<ColorNote> { Change(3), Change(17), Change(139) } + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable)));
    EXPECT_EQ(run.dialog.m_crColor, kNotInTable);
}

TEST(ColorPopup, ArrowKeysAsTheKeyTableSays)
{
    // From nothing hot to "More Colors..." and round the grid's ends; "More Colors..." reports the
    // starting colour while it is hot.
    const ColorNote more = Note(WM_COLORPICK_SELCHANGE, kNotInTable);
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) {
        for (const UINT key : { VK_UP, VK_RIGHT, VK_LEFT, VK_LEFT, VK_DOWN, VK_UP, VK_RIGHT, VK_DOWN, VK_RIGHT,
                 VK_DOWN, VK_LEFT, VK_UP, VK_UP, VK_UP, VK_UP })
            Key(ui, popup, key);
        // Right at the end of a row wraps to the next row; Left at its start goes back.
        MoveTo(ui, popup, CellCentre(2 * 14 + 13));
        Key(ui, popup, VK_RIGHT);
        Key(ui, popup, VK_LEFT);
        Key(ui, popup, VK_ESCAPE);
    });
    EXPECT_EQ(run.notes,
        (std::vector<ColorNote> {
             more, // Up with nothing hot
             Change(0), // Right from "More Colors..."
             more, // Left from cell 0
             Change(139), // Left from "More Colors..."
             more, // Down from the last row
             Change(139), // Up from "More Colors..."
             more, // Right from cell 139
             Change(0), // Down from "More Colors..."
             Change(1), // Right
             Change(15), // Down
             Change(14), // Left
             Change(0), // Up
             more, // Up from the first row
             Change(139), // Up from "More Colors..."
             Change(125), // Up
             Change(2 * 14 + 13), // the pointer
             Change(3 * 14), // Right from the end of row 3
             Change(2 * 14 + 13), // Left from the start of row 4
         }
            + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable)));
}

// Windows repeats a pointer move where the pointer rests (a tooltip appearing under it does so): the entry
// the keys made hot stays hot. A move to another point is followed again.
TEST(ColorPopup, AMoveRepeatedWhereThePointerRestsLeavesTheKeysHotEntry)
{
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) {
        MoveTo(ui, popup, CellCentre(3));
        Key(ui, popup, VK_RIGHT);
        MoveTo(ui, popup, CellCentre(3));
        MoveTo(ui, popup, CellCentre(20));
        Key(ui, popup, VK_ESCAPE);
    });
    EXPECT_EQ(run.notes,
        (std::vector<ColorNote> { Change(3), Change(4), Change(20) } + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable)));
}

TEST(ColorPopup, ArrowFromNothingHot)
{
    for (const UINT key : { VK_DOWN, VK_LEFT, VK_RIGHT }) {
        PopupRun run;
        run.Run(kNotInTable, [key](DialogDriver& ui, HWND popup) {
            Key(ui, popup, key);
            Key(ui, popup, VK_ESCAPE);
        });
        EXPECT_EQ(run.notes, std::vector<ColorNote> { Note(WM_COLORPICK_SELCHANGE, kNotInTable) }
                + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable));
    }
}

TEST(ColorPopup, PointerHitTesting)
{
    const Geometry g = ExpectedGeometry();
    PopupRun run;
    run.Run(kNotInTable, [&](DialogDriver& ui, HWND popup) {
        MoveTo(ui, popup, CellCentre(20));
        // Anywhere in the same cell changes nothing.
        MoveTo(ui, popup, { CellCentre(20).x - g.cell / 2, CellCentre(20).y + g.cell / 2 - 1 });
        // The cell's right and bottom neighbours begin one pixel further (the centre is cell / 2 in).
        MoveTo(ui, popup, { CellCentre(20).x + (g.cell - g.cell / 2), CellCentre(20).y });
        MoveTo(ui, popup, { CellCentre(21).x, CellCentre(21).y + (g.cell - g.cell / 2) });
        // Between the grid and the entry, and beside the last column: no cell, the hot one stays.
        MoveTo(ui, popup, { 100, g.edge + 10 * g.cell + 1 });
        MoveTo(ui, popup, { g.edge + 14 * g.cell + 1, 50 });
        MoveTo(ui, popup, { g.more.left, g.more.top });
        MoveTo(ui, popup, { g.more.right - 1, g.more.bottom - 1 });
        MoveTo(ui, popup, CellCentre(139));
        ReleaseAt(ui, popup, CellCentre(139));
    });
    EXPECT_EQ(run.notes,
        (std::vector<ColorNote> { Change(20), Change(21), Change(35), Note(WM_COLORPICK_SELCHANGE, kNotInTable),
             Change(139) }
            + Ending(WM_COLORPICK_SELENDOK, g_NamedColors[139].crColor)));
    EXPECT_EQ(run.dialog.m_crColor, g_NamedColors[139].crColor);
}

TEST(ColorPopup, ReleaseOutsideCancels)
{
    const Geometry g = ExpectedGeometry();
    for (const POINT outside : { POINT { -5, 40 }, POINT { 40, g.height }, POINT { g.width + 30, g.height + 30 } }) {
        PopupRun run;
        run.Run(kNotInTable, [&](DialogDriver& ui, HWND popup) {
            MoveTo(ui, popup, CellCentre(5));
            ReleaseAt(ui, popup, outside);
        });
        EXPECT_EQ(run.notes, std::vector<ColorNote> { Change(5) } + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable))
            << outside.x << "," << outside.y;
        EXPECT_EQ(run.dialog.m_crColor, kNotInTable);
    }
}

TEST(ColorPopupSizes, ToolTipsNameEachCell)
{
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) {
        HWND tips = nullptr;
        for (HWND hWnd = ::GetTopWindow(nullptr); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && ::GetWindow(hWnd, GW_OWNER) == popup)
                tips = hWnd;
        }
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 140);
        for (const int cell : { 0, kFuchsia, kMagenta, 123, 137, 139 }) {
            wchar_t text[80] = {};
            TTHITTESTINFOW hit {};
            hit.hwnd = popup;
            hit.pt = CellCentre(cell);
            hit.ti.cbSize = TTTOOLINFOW_V2_SIZE;
            hit.ti.lpszText = text;
            ASSERT_TRUE(::SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) << cell;
            EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), g_NamedColors[cell].pszName);
        }
        Key(ui, popup, VK_ESCAPE);
    });
}

TEST(ColorPopupSizes, OpensUnderThePickerAndStaysOnTheScreen)
{
    const Geometry g = ExpectedGeometry();
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint({ 100, 100 }, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const int screenWidth = monitor.rcWork.right;
    const int screenHeight = monitor.rcWork.bottom;
    enum class Where { Middle, RightEdge, BottomEdge };
    for (const Where where : { Where::Middle, Where::RightEdge, Where::BottomEdge }) {
        PopupRun run;
        RECT picker {};
        RECT popupRect {};
        run.dialog.m_crColor = kNotInTable;
        DialogDriver driver;
        driver.Run([&] { return run.dialog.DoModal(); },
            [&](DialogDriver& ui) {
                const HWND dialog = ui.Top();
                RECT frame {};
                ::GetWindowRect(dialog, &frame);
                ::GetWindowRect(ui.Item(IDC_PICKER), &picker);
                // Moves the dialog so that the picker sits where the case wants it.
                int x = 100, y = 100;
                if (where == Where::RightEdge)
                    x = screenWidth - 60 - (picker.left - frame.left);
                if (where == Where::BottomEdge)
                    y = screenHeight - 40 - (picker.bottom - frame.top);
                ui.OnDialogThread([&] { ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
                ::GetWindowRect(ui.Item(IDC_PICKER), &picker);
                const HWND popup = OpenPopup(ui);
                ::GetWindowRect(popup, &popupRect);
                Key(ui, popup, VK_ESCAPE);
                ui.Click(IDOK);
            });
        EXPECT_EQ(popupRect.right - popupRect.left, g.width);
        EXPECT_EQ(popupRect.bottom - popupRect.top, g.height);
        switch (where) {
        case Where::Middle:
            EXPECT_EQ(popupRect.left, picker.left);
            EXPECT_EQ(popupRect.top, picker.bottom);
            break;
        case Where::RightEdge:
            EXPECT_EQ(popupRect.right, screenWidth);
            EXPECT_EQ(popupRect.top, picker.bottom);
            break;
        case Where::BottomEdge:
            EXPECT_EQ(popupRect.left, picker.left);
            EXPECT_EQ(popupRect.bottom, picker.top);
            break;
        }
    }
}

TEST(ColorPopup, ClosingTheWindowCancels)
{
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) {
        MoveTo(ui, popup, CellCentre(kMagenta));
        // What Alt+F4 sends.
        ui.OnDialogThread([popup] { ::SendMessageW(popup, WM_SYSCOMMAND, SC_CLOSE, 0); });
    });
    EXPECT_EQ(run.notes, std::vector<ColorNote> { Change(kMagenta) } + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable));
    EXPECT_EQ(run.dialog.m_crColor, kNotInTable);
}

TEST(ColorPopup, ApplicationDeactivatedCancels)
{
    PopupRun run;
    run.Run(kNotInTable, [](DialogDriver& ui, HWND popup) {
        MoveTo(ui, popup, CellCentre(7));
        ui.OnDialogThread([popup] { ::SendMessageW(popup, WM_ACTIVATEAPP, FALSE, 0); });
    });
    EXPECT_EQ(run.notes, std::vector<ColorNote> { Change(7) } + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable));
}

namespace {

// The colour dialog's red, green and blue boxes.
constexpr int kRedBox = 706;
constexpr int kGreenBox = 707;
constexpr int kBlueBox = 708;

} // namespace

TEST(ColorPopup, MoreColorsOpensTheColourDialog)
{
    const ColorNote more = Note(WM_COLORPICK_SELCHANGE, kNotInTable);
    for (const bool accept : { true, false }) {
        PopupRun run;
        run.Run(kNotInTable, [&](DialogDriver& ui, HWND popup) {
            MoveTo(ui, popup, CellCentre(9));
            ReleaseAt(ui, popup, MoreCentre());
            ASSERT_TRUE(ui.WaitForTop(u"Color"));
            // Opened on the starting colour, custom part shown.
            EXPECT_EQ(ui.Text(kRedBox), u"18");
            EXPECT_EQ(ui.Text(kGreenBox), u"52");
            EXPECT_EQ(ui.Text(kBlueBox), u"86");
            EXPECT_TRUE(ui.IsVisible(kRedBox));
            EXPECT_TRUE(::IsWindow(popup) && !::IsWindowVisible(popup)) << "the pop-up stays, hidden, while the dialog is open";
            EXPECT_FALSE(::IsWindowEnabled(run.dialog.m_hWnd)) << "the picker's dialog can be used under the colour dialog";
            ui.TypeOver(kRedBox, u"200");
            ui.TypeOver(kGreenBox, u"100");
            ui.TypeOver(kBlueBox, u"50");
            ui.Click(accept ? IDOK : IDCANCEL);
        });
        if (accept)
            EXPECT_EQ(run.notes,
                (std::vector<ColorNote> { Change(9), more } + Ending(WM_COLORPICK_SELENDOK, RGB(200, 100, 50))));
        else
            EXPECT_EQ(run.notes,
                (std::vector<ColorNote> { Change(9), more } + Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable)));
        EXPECT_EQ(run.dialog.m_crColor, accept ? RGB(200, 100, 50) : kNotInTable);
    }
}

TEST(ColorPopup, EnterOnMoreColorsOpensTheColourDialog)
{
    PopupRun run;
    run.Run(RGB(0xFF, 0x00, 0xFF), [&](DialogDriver& ui, HWND popup) {
        Key(ui, popup, VK_DOWN);
        Key(ui, popup, VK_RETURN);
        ASSERT_TRUE(ui.WaitForTop(u"Color"));
        EXPECT_EQ(ui.Text(kRedBox), u"255");
        EXPECT_EQ(ui.Text(kGreenBox), u"0");
        ui.TypeOver(kGreenBox, u"128");
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.notes,
        (std::vector<ColorNote> { Note(WM_COLORPICK_SELCHANGE, 0xFF00FF) }
            + Ending(WM_COLORPICK_SELENDOK, RGB(255, 128, 255))));
}

// The colour dialog hands the activation back to the pop-up, which goes: the picker's dialog is active
// again, with the focus on the picker, so that its title and the keys work without a click.
TEST(ColorPopup, ThePickersDialogIsActiveAgainAfterTheColourDialog)
{
    for (const bool accept : { true, false }) {
        PopupRun run;
        run.Run(RGB(0xFF, 0x00, 0xFF), [&](DialogDriver& ui, HWND popup) {
            Key(ui, popup, VK_DOWN);
            Key(ui, popup, VK_RETURN);
            ASSERT_TRUE(ui.WaitForTop(u"Color"));
            ui.Click(accept ? IDOK : IDCANCEL);
            ui.WaitForTop();
            bool active = false;
            bool focused = false;
            ui.OnDialogThread([&] {
                active = ::GetActiveWindow() == run.dialog.m_hWnd;
                focused = ::GetFocus() == run.dialog.Picker().m_hWnd;
            });
            EXPECT_TRUE(active) << (accept ? "OK" : "Cancel");
            EXPECT_TRUE(focused) << (accept ? "OK" : "Cancel");
        });
    }
}

TEST(ColorPopup, DeactivatedOrClosedWhileTheColourDialogIsOpenEndsOnceWithTheDialogsAnswer)
{
    // The pop-up (hidden) stays until the dialog closes; the picker closes up once, as the dialog says.
    const struct {
        const char* interruption;
        UINT message;
        WPARAM wParam;
        bool accept;
    } cases[] = {
        { "deactivated, then OK", WM_ACTIVATEAPP, FALSE, true },
        { "deactivated, then Cancel", WM_ACTIVATEAPP, FALSE, false },
        { "closed, then OK", WM_CLOSE, 0, true },
    };
    const ColorNote more = Note(WM_COLORPICK_SELCHANGE, kNotInTable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interruption);
        PopupRun run;
        run.Run(kNotInTable, [&](DialogDriver& ui, HWND popup) {
            ReleaseAt(ui, popup, MoreCentre());
            ASSERT_TRUE(ui.WaitForTop(u"Color"));
            ui.OnDialogThread([&] { ::SendMessageW(popup, c.message, c.wParam, 0); });
            EXPECT_TRUE(::IsWindow(popup));
            ui.TypeOver(kRedBox, u"1");
            ui.Click(c.accept ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(run.notes,
            (std::vector<ColorNote> { more }
                + (c.accept ? Ending(WM_COLORPICK_SELENDOK, RGB(1, 0x34, 0x56))
                            : Ending(WM_COLORPICK_SELENDCANCEL, kNotInTable))));
        EXPECT_EQ(run.dialog.m_crColor, c.accept ? RGB(1, 0x34, 0x56) : kNotInTable);
    }
}

