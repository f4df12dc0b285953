// CPoint, CSize, CRect: the Win32 value types with the few helpers dialogs use.
#pragma once

#include "platform/Types.h"

class CPoint : public POINT {
public:
    CPoint() : POINT { 0, 0 } { }
    CPoint(int x0, int y0) : POINT { x0, y0 } { }
    CPoint(POINT p) : POINT(p) { }
    // The packed form of mouse messages; coordinates are signed.
    explicit CPoint(LPARAM packed) : POINT { static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)) } { }
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};

class CSize : public SIZE {
public:
    CSize() : SIZE { 0, 0 } { }
    CSize(int cx0, int cy0) : SIZE { cx0, cy0 } { }
    CSize(SIZE s) : SIZE(s) { }
};

class CRect : public RECT {
public:
    CRect() : RECT { 0, 0, 0, 0 } { }
    CRect(int l, int t, int r, int b) : RECT { l, t, r, b } { }
    CRect(const RECT& r) : RECT(r) { }
    CRect(POINT topLeft, SIZE size) : RECT { topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy } { }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != 0; }
    bool PtInRect(POINT p) const { return ::PtInRect(this, p) != 0; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
};
