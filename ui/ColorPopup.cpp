#include "ColorPopup.h"

#include "ColorGrid.h"
#include "HighContrast.h"
#include "WindowDpi.h"
#include "platform/win/Bitmap.h"
#include "platform/win/Brush.h"
#include "platform/win/ColorDialog.h"
#include "platform/win/DC.h"
#include "platform/win/Pen.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kHighlightFill = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightFrame = RGB(0xF2, 0x95, 0x36);

// The light yellow under the window text is unreadable in a dark high-contrast scheme (white on it, 1.14:1).
// There the hot entry is filled with the highlight colour, and it frames the entry of the picker's own colour.
HighlightColors Highlight()
{
    if (IsHighContrastOn())
        return { ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT) };
    return { kHighlightFill, kHighlightFrame, ::GetSysColor(COLOR_WINDOWTEXT) };
}
// At 96 dots per inch; the cells grow with the picker's resolution.
constexpr int kDefaultCellSize = 18;
constexpr char16_t kClassName[] = u"RamuletColorPopup";

// No cursor and no icon; the pop-up saves what it covers and keeps its own device context.
bool RegisterPopupClass()
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW existing {};
    if (::GetClassInfoW(instance, AfxW(kClassName), &existing))
        return true;
    WNDCLASSW wc {};
    wc.style = CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = AfxW(kClassName);
    return ::RegisterClassW(&wc) != 0;
}

void FrameRect(CDC& dc, const RECT& rect, COLORREF color)
{
    CBrush brush;
    if (brush.CreateSolidBrush(color))
        dc.FrameRect(&rect, &brush);
}

} // namespace

CColorPopup::CColorPopup(CPoint topLeft, COLORREF start, CWnd* ownerPicker, const char16_t* moreText)
    : m_nCellCount(kNamedColorCount)
    , m_nCellSize(ScaleForWindow(ownerPicker ? ownerPicker->m_hWnd : nullptr, kDefaultCellSize))
    , m_nEdge(::GetSystemMetrics(SM_CXEDGE))
    , m_nHotEntry(kNoEntry)
    , m_nMarkedEntry(kNoEntry)
{
    m_nCellSize = std::max(m_nCellSize, 2 * m_nEdge + 7);

    // The picker's resolution, which is the pop-up's monitor's, whatever the system's was at the start.
    LOGFONTW font {};
    if (MessageFontForWindow(ownerPicker ? ownerPicker->m_hWnd : nullptr, font))
        m_fontText.CreateFontIndirect(&font);

    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (kNamedColorCount - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = kNamedColorCount;
    for (int i = 0; i < kNamedColorCount; ++i) {
        const COLORREF color = g_NamedColors[i].crColor;
        palette->palPalEntry[i] = { GetRValue(color), GetGValue(color), GetBValue(color), 0 };
    }
    m_palette.CreatePalette(palette);

    m_pOwnerPicker = ownerPicker;
    m_crStart = m_crPicked = start;

    if (!RegisterPopupClass()
        || !CreateEx(0, kClassName, u"", WS_POPUP | WS_VISIBLE, topLeft.x, topLeft.y, 100, 100,
            ownerPicker ? ownerPicker->m_hWnd : nullptr, nullptr))
        return;

    m_strMoreText = moreText;
    Layout(topLeft);
    CreateToolTips();
    FindMarkedEntry();
    SetCapture();
}

CColorPopup::~CColorPopup() = default;

void CColorPopup::Layout(CPoint topLeft)
{
    SIZE label {};
    {
        CClientDC dc(this);
        const CSelection font(dc.m_hDC, m_fontText.GetSafeHandle() ? m_fontText.GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT));
        label = dc.GetTextExtent(m_strMoreText);
    }

    m_nColumns = kGridColumns;
    m_nRows = kGridRows;
    const PopupLayout layout = LayoutPopup(m_nEdge, m_nCellSize, label);
    m_rcMoreEntry = layout.rcMoreEntry;

    int pickerHeight = 0;
    HMONITOR monitor = ::MonitorFromPoint(topLeft, MONITOR_DEFAULTTONEAREST);
    if (m_pOwnerPicker) {
        CRect picker;
        m_pOwnerPicker->GetWindowRect(&picker);
        pickerHeight = picker.Height();
        monitor = ::MonitorFromWindow(m_pOwnerPicker->m_hWnd, MONITOR_DEFAULTTONEAREST);
    }
    // The monitor the picker is on, less its task bar: the primary screen's size would move a pop-up opened
    // on another monitor onto the first one.
    MONITORINFO info {};
    info.cbSize = sizeof(info);
    RECT workArea { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    if (::GetMonitorInfoW(monitor, &info))
        workArea = info.rcWork;
    m_rcPopup = PlacePopup(topLeft, layout.nWidth, layout.nHeight, workArea, pickerHeight);
    MoveWindow(&m_rcPopup);
}

void CColorPopup::CreateToolTips()
{
    if (!m_tips.Create(this))
        return;
    for (int i = 0; i < m_nCellCount; ++i) {
        const CRect cell = CellRect(i);
        m_tips.AddTool(this, g_NamedColors[i].pszName, &cell, 1);
    }
}

void CColorPopup::FindMarkedEntry()
{
    m_nMarkedEntry = kMoreColorsEntry;
    for (int i = 0; i < m_nCellCount; ++i) {
        if (g_NamedColors[i].crColor == m_crStart) {
            m_nMarkedEntry = i;
            break;
        }
    }
}

CRect CColorPopup::CellRect(int index) const { return GridCellRect(index, m_nEdge, m_nCellSize); }

BOOL CColorPopup::PreTranslateMessage(MSG* msg)
{
    if (m_tips.m_hWnd)
        m_tips.RelayEvent(msg);
    // Whatever took the capture (the tooltip, a click elsewhere), the pop-up wants the pointer back.
    if (GetCapture() != this)
        SetCapture();
    return CWnd::PreTranslateMessage(msg);
}

void CColorPopup::OnNcDestroy()
{
    CWnd::OnNcDestroy();
    delete this;
}

void CColorPopup::OnPaint()
{
    CPaintDC screen(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return;
    const CSelection picture(memory.m_hDC, bitmap.GetSafeHandle());
    Draw(memory);
    screen.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

void CColorPopup::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    for (int i = 0; i < m_nCellCount; ++i)
        DrawCell(dc, i);
    DrawMoreEntry(dc);
    FrameRect(dc, client, ::GetSysColor(COLOR_BTNSHADOW));
}

void CColorPopup::DrawCell(CDC& dc, int index)
{
    HPALETTE oldPalette = nullptr;
    const bool paletteDevice = (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    if (paletteDevice && m_palette.GetSafeHandle()) {
        oldPalette = dc.SelectPalette(m_palette.GetSafeHandle(), FALSE);
        dc.RealizePalette();
    }

    const CRect cell = CellRect(index);
    DrawEntryBack(dc, cell, index);

    CRect swatch = cell;
    swatch.DeflateRect(m_nEdge + 1, m_nEdge + 1);
    const COLORREF color = g_NamedColors[index].crColor;
    CBrush brush;
    CPen pen;
    if (brush.CreateSolidBrush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)))
        && pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW))) {
        const CSelection brushSelected(dc.m_hDC, brush.GetSafeHandle());
        const CSelection penSelected(dc.m_hDC, pen.GetSafeHandle());
        dc.Rectangle(&swatch);
    }

    if (oldPalette)
        dc.SelectPalette(oldPalette, FALSE);
}

void CColorPopup::DrawEntryBack(CDC& dc, const CRect& area, int entry)
{
    // The entry the pointer or the keys are on is filled; the button's own colour is only framed, so that
    // the two never look alike.
    const HighlightColors highlight = Highlight();
    dc.FillSolidRect(&area, entry == m_nHotEntry ? highlight.fill : ::GetSysColor(COLOR_WINDOW));
    if (IsHighlighted(entry))
        FrameRect(dc, area, highlight.frame);
}

void CColorPopup::DrawMoreEntry(CDC& dc)
{
    CRect area = m_rcMoreEntry;
    area.top += 2 * m_nEdge;
    dc.FillSolidRect(&area, ::GetSysColor(COLOR_WINDOW));

    // The etched separator between the grid and the entry.
    const int left = m_rcMoreEntry.left + 2 * m_nEdge;
    const int width = m_rcMoreEntry.Width() - 4 * m_nEdge;
    dc.FillSolidRect(left, m_rcMoreEntry.top, width, 1, ::GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(left, m_rcMoreEntry.top + 1, width, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));

    area.DeflateRect(1, 1);
    DrawEntryBack(dc, area, kMoreColorsEntry);

    const CSelection font(dc.m_hDC, m_fontText.GetSafeHandle());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(kMoreColorsEntry == m_nHotEntry ? Highlight().text : ::GetSysColor(COLOR_WINDOWTEXT));
    dc.DrawText(m_strMoreText, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

void CColorPopup::RedrawEntry(int entry)
{
    if (entry == kNoEntry)
        return;
    const CRect area = entry == kMoreColorsEntry ? m_rcMoreEntry : CellRect(entry);
    InvalidateRect(&area, FALSE);
}

void CColorPopup::ChangeHotEntry(int entry)
{
    const int previous = m_nHotEntry;
    m_nHotEntry = kNoEntry;
    RedrawEntry(previous);
    m_nHotEntry = entry;
    RedrawEntry(entry);

    if (entry >= 0) {
        m_crPicked = g_NamedColors[entry].crColor;
        m_pOwnerPicker->SendMessage(WM_COLORPICK_SELCHANGE, m_crPicked, 0);
    } else if (entry == kMoreColorsEntry) {
        m_pOwnerPicker->SendMessage(WM_COLORPICK_SELCHANGE, m_crStart, 0);
    }
}

void CColorPopup::OnMouseMove(UINT, CPoint point)
{
    const bool moved = !m_bPointerSeen || point != m_ptPointer;
    m_bPointerSeen = true;
    m_ptPointer = point;
    const int entry = GridEntryAt(point, m_rcMoreEntry, m_nEdge, m_nCellSize);
    if (moved && entry != kNoEntry && entry != m_nHotEntry)
        ChangeHotEntry(entry);
    Default();
}

void CColorPopup::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key) {
    case VK_DOWN:
        ChangeHotEntry(NextGridEntry(m_nHotEntry, GridKey::Down));
        break;
    case VK_UP:
        ChangeHotEntry(NextGridEntry(m_nHotEntry, GridKey::Up));
        break;
    case VK_RIGHT:
        ChangeHotEntry(NextGridEntry(m_nHotEntry, GridKey::Right));
        break;
    case VK_LEFT:
        ChangeHotEntry(NextGridEntry(m_nHotEntry, GridKey::Left));
        break;
    case VK_RETURN:
    case VK_SPACE:
        End(Ending::OK);
        return;
    case VK_ESCAPE:
        m_crPicked = m_crStart;
        End(Ending::Cancel);
        return;
    }
    Default();
}

void CColorPopup::OnLButtonUp(UINT, CPoint)
{
    Default();
    const DWORD position = ::GetMessagePos();
    const POINT screen { static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)) };
    End(m_rcPopup.PtInRect(screen) ? Ending::OK : Ending::Cancel);
}

void CColorPopup::OnActivateApp(BOOL active, DWORD)
{
    Default();
    if (!active)
        End(Ending::Cancel);
}

// Closed as a window (Alt+F4): a cancellation, so that the picker and its parent hear the ending.
void CColorPopup::OnClose() { End(Ending::Cancel); }

void CColorPopup::OnKillFocus(CWnd*)
{
    Default();
    ReleaseCapture();
}

BOOL CColorPopup::OnQueryNewPalette()
{
    Invalidate(TRUE);
    return static_cast<BOOL>(Default());
}

void CColorPopup::OnPaletteChanged(CWnd* changer)
{
    Default();
    if (changer != this)
        Invalidate(TRUE);
}

void CColorPopup::End(Ending ending)
{
    // One ending per pop-up: one that comes while the first is under way (deactivated or closed while the
    // colour dialog is open) is dropped, so that the picker closes up once, with the dialog's answer.
    if (m_bEnding)
        return;
    m_bEnding = true;
    ReleaseCapture();
    if (ending == Ending::Cancel)
        m_crPicked = m_crStart;

    if (ending == Ending::OK && m_nHotEntry == kMoreColorsEntry) {
        // The grid has done its part: hidden, it cannot take the activation back from the colour dialog. The
        // dialog belongs to the picker's dialog or sheet, which waits while it is open (its OK could read the
        // picker before the chosen colour arrives) and is activated again as it closes, also by a window
        // manager, which gives the focus back to a closed dialog's owner; a pop-up would keep the focus from it
        // and take it away when it goes.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const HWND waiting = ::GetWindow(m_hWnd, GW_OWNER);
        CColorDialog dialog(m_crStart, CC_FULLOPEN | CC_ANYCOLOR, waiting ? CWnd::FromHandle(waiting) : this);
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) {
            m_crPicked = dialog.GetColor();
        } else {
            ending = Ending::Cancel;
            m_crPicked = m_crStart;
        }
    }

    m_pOwnerPicker->SendMessage(ending == Ending::OK ? WM_COLORPICK_SELENDOK : WM_COLORPICK_SELENDCANCEL,
        m_crPicked, 0);

    // The object is deleted with its window, so nothing of it is touched after this call.
    ::DestroyWindow(m_hWnd);
}

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
ON_WM_NCDESTROY()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_KILLFOCUS()
ON_WM_ACTIVATEAPP()
ON_WM_CLOSE()
END_MESSAGE_MAP()
