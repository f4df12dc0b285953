// A small dialog with two colour pickers, exchanged with DDX_ColorPicker, that records every colour
// notification its pickers send, and what the tests share to drive the pop-up.
#pragma once

#include "ColorTestDialogs.h"

#include "platform/win/DataExchange.h"
#include "platform/win/Dialog.h"
#include "tests/helpers/win/DialogDriver.h"
#include "ui/ColorPicker.h"
#include "ui/ColorPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

struct ColorNote {
    UINT message;
    COLORREF color;
    LPARAM id;
    bool operator==(const ColorNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ColorNote& note);

// A picker that finds no visual-style library, so it draws the classic arrow.
class CClassicColorPicker : public CColorPicker {
public:
    CClassicColorPicker()
        : CColorPicker(L"no-visual-styles-here.dll")
    {
    }
};

enum class Look { Themed, Classic };

class CColorTestDialog : public CDialog {
public:
    explicit CColorTestDialog(Look look = Look::Themed)
        : CDialog(IDD_COLOR_TEST)
        , m_look(look)
    {
    }

    COLORREF m_crColor { RGB(0x12, 0x34, 0x56) };
    COLORREF m_crDisabled { RGB(0xFF, 0x00, 0x00) };
    std::vector<ColorNote> m_notes;

    CColorPicker& Picker() { return m_look == Look::Classic ? m_classic : m_themed; }
    CColorPicker& DisabledPicker() { return m_look == Look::Classic ? m_classicDisabled : m_themedDisabled; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Look m_look;
    CColorPicker m_themed;
    CColorPicker m_themedDisabled;
    CClassicColorPicker m_classic;
    CClassicColorPicker m_classicDisabled;
};

// Pictures and pointers in the pop-up's client coordinates: cell i's centre, the "More Colors..." entry.
namespace color_test {

constexpr COLORREF kNotInTable = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kHighlightFill = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightFrame = RGB(0xF2, 0x95, 0x36);

// The layout's numbers, from the system's edge width and the message font.
struct Geometry {
    int edge;
    int cell;
    SIZE label;
    int width;
    int gridHeight;
    int entryHeight;
    int height;
    RECT more;
};
Geometry ExpectedGeometry();

POINT CellCentre(int index);
POINT MoreCentre();

// The pop-up window of the dialog's thread, null when none is open.
HWND FindPopup();
// Opens the pop-up with the picker's button and returns its window.
HWND OpenPopup(DialogDriver& ui);
// The pointer at a client point of the pop-up, as the mouse moving there delivers it.
void MoveTo(DialogDriver& ui, HWND popup, POINT client);
// The button released at a client point of the pop-up (the pointer moves there first).
void ReleaseAt(DialogDriver& ui, HWND popup, POINT client);
void Key(DialogDriver& ui, HWND popup, UINT key);

// A 32-bit top-down picture the size of a window's client area, drawn by draw on the dialog's thread.
struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<DWORD> pixels;
    COLORREF At(int x, int y) const;
};
// A 32-bit picture of the size, filled with kUntouched, then drawn on.
Picture DrawPicture(int width, int height, const std::function<void(HDC)>& draw);
// A colour no drawing uses, so that untouched pixels show.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
Picture DrawPopup(DialogDriver& ui, HWND popup);
// A window's client area as it paints itself when asked to print it.
Picture DrawPrinted(DialogDriver& ui, HWND hWnd);
// The picker drawn as its parent asks it to, with the item state the button would give.
Picture DrawPicker(DialogDriver& ui, HWND picker, UINT itemState);

} // namespace color_test
