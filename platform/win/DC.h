// CDC: drawing operations on a device context that someone else owns (the host's, for a preview).
#pragma once

#include "GdiObject.h"
#include "platform/String.h"

class CBrush;
class CRgn;
class CWnd;

class PLATFORM_API CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes only a context it made itself (CreateCompatibleDC).
    virtual ~CDC();

    // The context is only held: nothing is deleted or released when the wrapper goes.
    void Attach(HDC dc) { m_hDC = dc; }
    // A memory context like the given one's device, owned by this wrapper.
    BOOL CreateCompatibleDC(CDC* dc);

    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    // Logical to device coordinates through the context's mapping mode, origins and transform.
    BOOL LPtoDP(LPPOINT points, int count = 1) const { return ::LPtoDP(m_hDC, points, count); }
    // 1 with a copy of the context's clip region (device coordinates) in region, 0 when it has none.
    int GetClipRgn(CRgn* region) const;
    // Selects a copy of the region; a null region removes clipping.
    int SelectClipRgn(CRgn* region);

    // Each returns the object it replaced, for selecting it back.
    HGDIOBJ SelectObject(CGdiObject* object) { return ::SelectObject(m_hDC, object->GetSafeHandle()); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

    HPALETTE SelectPalette(HPALETTE palette, BOOL background) { return ::SelectPalette(m_hDC, palette, background); }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source->m_hDC, sourceX, sourceY, rop);
    }
    void FillRect(LPCRECT rect, CBrush* brush);
    // A one-pixel frame of the brush just inside the rectangle.
    void FrameRect(LPCRECT rect, CBrush* brush);
    BOOL Rectangle(LPCRECT rect) { return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // Top and left edges in one colour, bottom and right in the other; each edge one pixel wide.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);

    SIZE GetTextExtent(const CString& text) const;
    int DrawText(const CString& text, LPRECT rect, UINT format);

    HDC m_hDC { nullptr };

private:
    bool m_bCreated { false };
};

// Selects an object into a context and, when it goes, the one that object replaced back: declared after the
// object, it has it selected out before the object is deleted.
class CSelection {
public:
    CSelection(HDC dc, HGDIOBJ object)
        : m_hDC(dc)
        , m_hPrevious(::SelectObject(dc, object))
    {
    }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    ~CSelection()
    {
        if (m_hPrevious)
            ::SelectObject(m_hDC, m_hPrevious);
    }

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// The client area's context of a window, released when the wrapper goes.
class PLATFORM_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// The context of a WM_PAINT, between BeginPaint and EndPaint.
class PLATFORM_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps {};

private:
    HWND m_hWnd;
};
