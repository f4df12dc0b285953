// CCanvas: an offscreen surface, a memory device context drawing into a 32-bit top-down DIB section whose pixels
// can be read.
#pragma once

#include "Brush.h"

class CCanvas {
public:
    CCanvas(int width, int height)
        : m_nWidth(width)
        , m_nHeight(height)
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down: row 0 first in memory
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_hDC = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_hBitmap = CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pBits = static_cast<BYTE*>(bits);
        if (m_hDC && m_hBitmap)
            m_hPreviousBitmap = SelectObject(m_hDC, m_hBitmap);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;
    ~CCanvas()
    {
        if (m_hPreviousBitmap)
            SelectObject(m_hDC, m_hPreviousBitmap);
        if (m_hBitmap)
            DeleteObject(m_hBitmap);
        if (m_hDC)
            DeleteDC(m_hDC);
    }

    bool IsValid() const { return m_hPreviousBitmap != nullptr && m_pBits != nullptr; }
    HDC Dc() const { return m_hDC; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    void Fill(COLORREF color)
    {
        CBrush brush;
        brush.CreateSolidBrush(color);
        const RECT all { 0, 0, m_nWidth, m_nHeight };
        FillRect(m_hDC, &all, brush.GetSafeHandle());
    }

    // Rows of blue, green, red and one unused byte per pixel, after all drawing has reached the bits.
    const BYTE* Bits() const
    {
        GdiFlush();
        return m_pBits;
    }
    COLORREF Pixel(int x, int y) const
    {
        const BYTE* p = Bits() + (static_cast<size_t>(y) * m_nWidth + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hDC { nullptr };
    HBITMAP m_hBitmap { nullptr };
    HGDIOBJ m_hPreviousBitmap { nullptr };
    BYTE* m_pBits { nullptr };
};
