// The colour picker on real windows: its size, its swatch and arrow as drawn for its parent, the pressed
// arrow while its pop-up is open, the exchange with its dialog, and the visual-style functions it uses.
#include "ColorTestDialog.h"
#include "Resolution.h"

#include "ui/NamedColors.h"
#include "ui/ThemeApi.h"

#include <uxtheme.h>

#include <algorithm>
#include <functional>

using namespace color_test;

namespace {

// The combo box's drop-down button in its normal and pressed states.
constexpr int kDropDownButton = 1;
constexpr int kNormal = 1;
constexpr int kPressed = 3;

struct Metrics {
    int arrow;
    int cxEdge;
    int cyEdge;
};

Metrics ExpectedMetrics()
{
    const int cx = ::GetSystemMetrics(SM_CXEDGE);
    const int cy = ::GetSystemMetrics(SM_CYEDGE);
    return { std::max({ ::GetSystemMetrics(SM_CXHTHUMB), 5 * cx, ::GetSystemMetrics(SM_CYVTHUMB), 5 * cy }), cx, cy };
}

RECT ArrowRect(const Picture& picture)
{
    const Metrics m = ExpectedMetrics();
    return { picture.width - m.arrow - m.cxEdge, m.cyEdge, picture.width - m.cxEdge, picture.height - m.cyEdge };
}

RECT SwatchRect(const Picture& picture)
{
    const Metrics m = ExpectedMetrics();
    // Three pixels at 96 dots per inch.
    const int inset = Scaled(3);
    return { inset, inset, picture.width - inset - m.arrow, picture.height - inset + 1 };
}

// The same surface as DrawPicker's, with only the arrow drawn by the system as the rules name it.
Picture Reference(const Picture& like, const std::function<void(HDC, const RECT&)>& draw)
{
    return DrawPicture(like.width, like.height, [&](HDC dc) { draw(dc, ArrowRect(like)); });
}

Picture ClassicArrow(const Picture& like, UINT state)
{
    return Reference(like, [state](HDC dc, const RECT& rect) {
        RECT r = rect;
        ::DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN | state);
    });
}

Picture ThemedArrow(const Picture& like, int state)
{
    return Reference(like, [state](HDC dc, const RECT& rect) {
        const HTHEME theme = ::OpenThemeData(nullptr, L"COMBOBOX");
        ::DrawThemeBackground(theme, dc, kDropDownButton, state, &rect, &rect);
        ::CloseThemeData(theme);
    });
}

// The pixels of a rectangle that differ between two pictures.
int Differences(const Picture& a, const Picture& b, const RECT& rect)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            count += a.At(x, y) != b.At(x, y);
    }
    return count;
}

int ArrowDifferences(const Picture& drawn, const Picture& reference)
{
    return Differences(drawn, reference, ArrowRect(drawn));
}

} // namespace

TEST(ColorPickerSizes, SizedFromTheSystemMetricsAndOwnerDrawn)
{
    const Metrics m = ExpectedMetrics();
    CColorTestDialog dialog;
    DialogDriver driver;
    driver.Run([&] { return dialog.DoModal(); },
        [&](DialogDriver& ui) {
            for (const int id : { IDC_PICKER, IDC_PICKER_DISABLED }) {
                // The template's rectangles: 78, 12 and 78, 29, each 85 by 12 dialog units.
                RECT expected { 78, id == IDC_PICKER ? 12 : 29, 78 + 85, (id == IDC_PICKER ? 12 : 29) + 12 };
                ::MapDialogRect(ui.Top(), &expected);
                const RECT actual = ui.ItemRect(id);
                EXPECT_EQ(actual.left, expected.left);
                EXPECT_EQ(actual.top, expected.top);
                EXPECT_EQ(actual.right - actual.left,
                    std::max(static_cast<int>(expected.right - expected.left), 2 * (m.arrow + m.cxEdge)));
                EXPECT_EQ(actual.bottom - actual.top, m.arrow + 2 * m.cyEdge);
                EXPECT_EQ(::GetWindowLongW(ui.Item(id), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
            }
            ui.Click(IDCANCEL);
        });
}

TEST(ColorPickerSizes, Swatch)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF red = RGB(255, 0, 0);
    CColorTestDialog dialog;
    DialogDriver driver;
    driver.Run([&] { return dialog.DoModal(); },
        [&](DialogDriver& ui) {
            const HWND picker = ui.Item(IDC_PICKER);
            const auto drawn = [&](COLORREF color, UINT state) {
                ui.OnDialogThread([&] { dialog.Picker().SetColor(color); });
                return DrawPicker(ui, picker, state);
            };
            const auto expectFilled = [](const Picture& picture, COLORREF expected, const char* what) {
                const RECT s = SwatchRect(picture);
                for (const POINT p : { POINT { s.left, s.top }, POINT { s.right - 1, s.bottom - 1 },
                         POINT { (s.left + s.right) / 2, (s.top + s.bottom) / 2 } })
                    EXPECT_EQ(picture.At(p.x, p.y), expected) << what << " at " << p.x << "," << p.y;
                // Nothing of it spills over the margin or towards the arrow.
                EXPECT_NE(picture.At(s.left - 1, s.top), expected) << what;
                EXPECT_NE(picture.At(s.right, s.top), expected) << what;
                EXPECT_NE(picture.At(s.left, s.bottom), expected) << what;
            };

            const Picture plain = drawn(RGB(0x33, 0x66, 0x99), 0);
            expectFilled(plain, RGB(0x33, 0x66, 0x99), "a colour");
            EXPECT_EQ(plain.At(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(plain.At(plain.width - 1, plain.height - 1), ::GetSysColor(COLOR_BTNSHADOW));

            expectFilled(drawn(0xFF000000, 0), face, "0xFF000000");

            // No colour: the window colour crossed from the bottom left to the top right in red.
            const Picture none = drawn(kNoColor, 0);
            const RECT s = SwatchRect(none);
            EXPECT_EQ(none.At(s.left, s.top), window);
            EXPECT_EQ(none.At(s.right - 1, s.bottom - 1), window);
            for (const int quarter : { 1, 2, 3 }) {
                const int x = s.left + (s.right - s.left) * quarter / 4;
                const int y = s.bottom - (s.bottom - s.top) * quarter / 4;
                bool crossed = false;
                for (int dy = -1; dy <= 1; ++dy)
                    crossed = crossed || none.At(x, std::clamp<int>(y + dy, s.top, s.bottom - 1)) == red;
                EXPECT_TRUE(crossed) << "no red near " << x << "," << y;
            }

            // The focus is a dotted rectangle one pixel inside the swatch.
            const Picture focused = drawn(RGB(0x33, 0x66, 0x99), ODS_FOCUS);
            EXPECT_NE(focused.At(s.left + 1, s.top + 1), RGB(0x33, 0x66, 0x99));
            EXPECT_EQ(focused.At(s.left, s.top), RGB(0x33, 0x66, 0x99));
            EXPECT_EQ(focused.At((s.left + s.right) / 2, (s.top + s.bottom) / 2), RGB(0x33, 0x66, 0x99));

            // A disabled picker shows the button face whatever its colour, the missing colour too.
            const HWND disabled = ui.Item(IDC_PICKER_DISABLED);
            expectFilled(DrawPicker(ui, disabled, ODS_DISABLED), face, "disabled");
            ui.OnDialogThread([&] { dialog.DisabledPicker().SetColor(kNoColor); });
            expectFilled(DrawPicker(ui, disabled, ODS_DISABLED), face, "disabled, no colour");
            ui.Click(IDCANCEL);
        });
}

TEST(ColorPicker, ArrowPressedWhileThePopupIsOpen)
{
    for (const Look look : { Look::Classic, Look::Themed }) {
        SCOPED_TRACE(look == Look::Classic ? "classic" : "themed");
        CColorTestDialog dialog(look);
        DialogDriver driver;
        driver.Run([&] { return dialog.DoModal(); },
            [&](DialogDriver& ui) {
                const HWND picker = ui.Item(IDC_PICKER);
                const HWND disabledPicker = ui.Item(IDC_PICKER_DISABLED);
                // The references are drawn on the dialog's thread too: the picker may be repainting itself
                // there, and the visual-style library's drawing is not safe from two threads at once.
                const auto onDialog = [&ui](const std::function<Picture()>& make) {
                    Picture picture;
                    ui.OnDialogThread([&] { picture = make(); });
                    return picture;
                };
                const auto normal = [look, onDialog](const Picture& p) {
                    return onDialog([&] { return look == Look::Classic ? ClassicArrow(p, 0) : ThemedArrow(p, kNormal); });
                };
                const auto pressed = [look, onDialog](const Picture& p) {
                    return onDialog(
                        [&] { return look == Look::Classic ? ClassicArrow(p, DFCS_PUSHED) : ThemedArrow(p, kPressed); });
                };
                const Picture closed = DrawPicker(ui, picker, 0);
                ASSERT_GT(ArrowDifferences(normal(closed), pressed(closed)), 0) << "the two looks differ";
                EXPECT_EQ(ArrowDifferences(closed, normal(closed)), 0);
                // Selected by the button itself (held down) it is pressed too.
                EXPECT_EQ(ArrowDifferences(DrawPicker(ui, picker, ODS_SELECTED), pressed(closed)), 0);

                const HWND popup = OpenPopup(ui);
                const Picture open = DrawPicker(ui, picker, 0);
                EXPECT_EQ(ArrowDifferences(open, pressed(open)), 0);
                // The colour under the pointer is not the picker's.
                MoveTo(ui, popup, CellCentre(60));
                EXPECT_EQ(dialog.Picker().GetColor(), kNotInTable);
                const RECT s = SwatchRect(open);
                EXPECT_EQ(DrawPicker(ui, picker, 0).At(s.left, s.top), kNotInTable);
                Key(ui, popup, VK_ESCAPE);

                EXPECT_EQ(ArrowDifferences(DrawPicker(ui, picker, 0), normal(closed)), 0);
                if (look == Look::Classic) {
                    const Picture disabled = DrawPicker(ui, disabledPicker, ODS_DISABLED);
                    EXPECT_EQ(ArrowDifferences(disabled, ClassicArrow(disabled, DFCS_INACTIVE)), 0);
                    EXPECT_GT(ArrowDifferences(disabled, ClassicArrow(disabled, 0)), 0);
                }
                ui.Click(IDOK);
            });
        EXPECT_EQ(dialog.m_crColor, kNotInTable);
    }
}

// F4 and Alt+Down (or Up) open the pop-up from the keyboard, as they drop a combo box's list.
TEST(ColorPicker, F4OrAltDownOpensThePopup)
{
    // Alt held, a key comes as a system key with the context bit.
    const struct {
        UINT message;
        UINT key;
        LPARAM flags;
    } presses[] = { { WM_KEYDOWN, VK_F4, 1 }, { WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29) }, { WM_SYSKEYDOWN, VK_UP, 1 | (1 << 29) } };
    for (const auto& press : presses) {
        CColorTestDialog dialog(Look::Classic);
        DialogDriver driver;
        driver.Run([&] { return dialog.DoModal(); },
            [&](DialogDriver& ui) {
                ui.Focus(IDC_PICKER);
                ui.PostAndWait(ui.Item(IDC_PICKER), press.message, press.key, press.flags);
                const HWND popup = FindPopup();
                EXPECT_NE(popup, nullptr) << press.key;
                if (popup)
                    Key(ui, popup, VK_ESCAPE);
                ui.Click(IDOK);
            });
    }
}

TEST(ColorPicker, ExchangesItsColourWithTheDialog)
{
    CColorTestDialog dialog;
    dialog.m_crColor = RGB(0x20, 0x40, 0x60);
    dialog.m_crDisabled = kNoColor;
    DialogDriver driver;
    driver.Run([&] { return dialog.DoModal(); },
        [&](DialogDriver& ui) {
            COLORREF shown = 0;
            COLORREF shownDisabled = 0;
            ui.OnDialogThread([&] {
                shown = dialog.Picker().GetColor();
                shownDisabled = dialog.DisabledPicker().GetColor();
            });
            EXPECT_EQ(shown, RGB(0x20, 0x40, 0x60));
            EXPECT_EQ(shownDisabled, kNoColor);
            const HWND popup = OpenPopup(ui);
            MoveTo(ui, popup, CellCentre(4 * 14 + 5));
            ReleaseAt(ui, popup, CellCentre(4 * 14 + 5));
            ui.Click(IDOK);
        });
    EXPECT_EQ(dialog.m_crColor, RGB(0xFF, 0x00, 0x00));
    EXPECT_EQ(dialog.m_crDisabled, kNoColor);
    // A picker never bound shows the button face.
    EXPECT_EQ(CColorPicker().GetColor(), ::GetSysColor(COLOR_BTNFACE));
}

TEST(ThemeApi, CachesOneThemePerClassListAndWindow)
{
    CThemeApi theme;
    ASSERT_TRUE(theme.IsAppThemed()) << "the test prefix runs with Wine's visual styles";
    const HWND first = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HWND second = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HTHEME combo = theme.Open(first, L"COMBOBOX");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(theme.Open(first, L"combobox"), combo) << "class lists compare ignoring case";
    const RECT rect { 0, 0, 17, 17 };
    const HDC dc = ::CreateCompatibleDC(nullptr);
    EXPECT_TRUE(theme.DrawBackground(dc, kDropDownButton, kNormal, rect));
    theme.Close(TRUE);
    EXPECT_EQ(theme.Open(first, L"COMBOBOX"), combo) << "kept open";
    // Another window or an empty class list (the window's own class) opens afresh.
    EXPECT_NE(theme.Open(second, L"COMBOBOX"), nullptr);
    EXPECT_NE(theme.Open(second, L""), nullptr);
    const HTHEME button = theme.Open(second, L"");
    EXPECT_EQ(theme.Open(second, L"Button"), button);
    // A cached window that is gone is not reused.
    ::DestroyWindow(second);
    EXPECT_NE(theme.Open(second, L"Button"), nullptr);
    // Without a window (an application without a main window) the theme is kept too.
    const HTHEME windowless = theme.Open(nullptr, L"COMBOBOX");
    ASSERT_NE(windowless, nullptr);
    EXPECT_EQ(theme.Open(nullptr, L"COMBOBOX"), windowless);
    theme.Close();
    ::DestroyWindow(first);

    // Without the library nothing is themed, nothing opens, and drawing is left to the caller.
    CThemeApi missing(L"no-visual-styles-here.dll");
    EXPECT_FALSE(missing.IsAppThemed());
    EXPECT_EQ(missing.Open(nullptr, L"COMBOBOX"), nullptr);
    EXPECT_TRUE(missing.DrawBackground(dc, kDropDownButton, kNormal, rect));
    missing.Close();
    ::DeleteDC(dc);
}
