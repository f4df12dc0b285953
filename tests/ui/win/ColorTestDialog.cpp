#include "ColorTestDialog.h"
#include "Resolution.h"

#include "platform/win/DC.h"

#include <algorithm>
#include <iomanip>
#include <string>

std::ostream& operator<<(std::ostream& out, const ColorNote& note)
{
    const char* names[] = { "SELCHANGE", "DROPDOWN", "CLOSEUP", "SELENDOK", "SELENDCANCEL" };
    const UINT index = note.message - WM_COLORPICK_SELCHANGE;
    const COLORREF c = note.color;
    out << (index < 5 ? names[index] : "?") << "(#" << std::hex << std::uppercase << std::setfill('0')
        << std::setw(2) << int { GetRValue(c) } << std::setw(2) << int { GetGValue(c) } << std::setw(2)
        << int { GetBValue(c) };
    if (c >> 24)
        out << " high " << std::setw(2) << (c >> 24);
    out << std::dec << ", " << note.id << ")";
    return out;
}

void CColorTestDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PICKER, Picker());
    DDX_Control(dx, IDC_PICKER_DISABLED, DisabledPicker());
    DDX_ColorPicker(dx, IDC_PICKER, m_crColor);
    DDX_ColorPicker(dx, IDC_PICKER_DISABLED, m_crDisabled);
}

LRESULT CColorTestDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_COLORPICK_SELCHANGE && message <= WM_COLORPICK_SELENDCANCEL)
        m_notes.push_back({ message, static_cast<COLORREF>(wParam), lParam });
    return CDialog::WindowProc(message, wParam, lParam);
}

namespace color_test {

Geometry ExpectedGeometry()
{
    Geometry g {};
    g.edge = ::GetSystemMetrics(SM_CXEDGE);
    g.cell = std::max(Scaled(18), 2 * g.edge + 7);
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::GetTextExtentPoint32W(dc, L"More Colors...", 14, &g.label);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
    g.width = std::max(14 * g.cell + 2 * g.edge, static_cast<int>(g.label.cx) + 2 * g.edge);
    g.gridHeight = 10 * g.cell + 2 * g.edge;
    g.entryHeight = g.label.cy + 4 * g.edge + 2;
    g.more = { g.edge, g.gridHeight, g.width - g.edge, g.gridHeight + g.edge + g.entryHeight };
    g.height = g.gridHeight + 2 * g.edge + g.edge + g.entryHeight;
    return g;
}

POINT CellCentre(int index)
{
    const Geometry g = ExpectedGeometry();
    return { g.edge + index % 14 * g.cell + g.cell / 2, g.edge + index / 14 * g.cell + g.cell / 2 };
}

POINT MoreCentre()
{
    const Geometry g = ExpectedGeometry();
    return { (g.more.left + g.more.right) / 2, (g.more.top + g.more.bottom) / 2 };
}

HWND FindPopup()
{
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND hWnd, LPARAM param) {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (std::wstring(name) == L"RamuletColorPopup" && ::IsWindowVisible(hWnd)) {
                *reinterpret_cast<HWND*>(param) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND OpenPopup(DialogDriver& ui)
{
    // The pointer on the button, as the click that opens the pop-up leaves it.
    RECT button {};
    ::GetWindowRect(ui.Item(IDC_PICKER), &button);
    ::SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ui.Click(IDC_PICKER);
    const HWND popup = FindPopup();
    EXPECT_NE(popup, nullptr) << "the pop-up did not open";
    return popup;
}

void MoveTo(DialogDriver& ui, HWND popup, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(popup, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ui.PostAndWait(popup, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

void ReleaseAt(DialogDriver& ui, HWND popup, POINT client)
{
    MoveTo(ui, popup, client);
    ui.PostAndWait(popup, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

void Key(DialogDriver& ui, HWND popup, UINT key)
{
    EXPECT_EQ(ui.FocusWindow(), popup) << "the pop-up does not have the keyboard";
    ui.PressKey(key);
}

COLORREF Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is outside the " << width << " x " << height << " picture";
        return CLR_INVALID;
    }
    const DWORD pixel = pixels[static_cast<size_t>(y) * width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

Picture DrawPicture(int width, int height, const std::function<void(HDC)>& draw)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all { 0, 0, width, height };
    const HBRUSH fill = ::CreateSolidBrush(kUntouched);
    ::FillRect(dc, &all, fill);
    ::DeleteObject(fill);
    draw(dc);
    ::GdiFlush();
    const auto* begin = static_cast<const DWORD*>(bits);
    picture.pixels.assign(begin, begin + static_cast<size_t>(width) * height);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return picture;
}

namespace {

// Draws on the dialog's thread into a picture of the window's client size.
template <typename Draw>
Picture DrawInto(DialogDriver& ui, HWND hWnd, Draw draw)
{
    Picture picture;
    ui.OnDialogThread([&] {
        RECT client {};
        ::GetClientRect(hWnd, &client);
        picture = DrawPicture(client.right, client.bottom, [&](HDC dc) { draw(dc, client); });
    });
    return picture;
}

} // namespace

Picture DrawPopup(DialogDriver& ui, HWND popup)
{
    return DrawInto(ui, popup, [popup](HDC dc, const RECT&) {
        auto* wnd = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(popup));
        ASSERT_NE(wnd, nullptr);
        CDC wrapper;
        wrapper.Attach(dc);
        wnd->Draw(wrapper);
    });
}

Picture DrawPrinted(DialogDriver& ui, HWND hWnd)
{
    return DrawInto(ui, hWnd, [hWnd](HDC dc, const RECT&) {
        ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
}

Picture DrawPicker(DialogDriver& ui, HWND picker, UINT itemState)
{
    return DrawInto(ui, picker, [picker, itemState](HDC dc, const RECT& client) {
        DRAWITEMSTRUCT item {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(::GetDlgCtrlID(picker));
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = itemState;
        item.hwndItem = picker;
        item.hDC = dc;
        item.rcItem = client;
        ::SendMessageW(::GetParent(picker), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    });
}

} // namespace color_test
