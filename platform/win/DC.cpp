#include "DC.h"

#include "Brush.h"
#include "Rgn.h"
#include "Wnd.h"

CDC::~CDC()
{
    if (m_bCreated)
        ::DeleteDC(m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_bCreated)
        ::DeleteDC(m_hDC);
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_bCreated = m_hDC != nullptr;
    return m_bCreated;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush->GetSafeHandle()); }

void CDC::FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush->GetSafeHandle()); }

CClientDC::CClientDC(CWnd* wnd)
    : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
}

int CDC::GetClipRgn(CRgn* region) const
{
    return ::GetClipRgn(m_hDC, static_cast<HRGN>(region->GetSafeHandle()));
}

int CDC::SelectClipRgn(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // An opaque empty text fills the rectangle without a brush; the background colour is put back
    // so that the caller's context keeps its own.
    const COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    const RECT rect { x, y, x + cx, y + cy };
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Negative extents rely on the opaque fill ordering its rectangle's corners.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

SIZE CDC::GetTextExtent(const CString& text) const
{
    SIZE size {};
    ::GetTextExtentPoint32W(m_hDC, AfxW(text.GetString()), text.GetLength(), &size);
    return size;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawTextW(m_hDC, AfxW(text.GetString()), text.GetLength(), rect, format);
}

CPaintDC::CPaintDC(CWnd* wnd)
    : m_hWnd(wnd->m_hWnd)
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
