#include "extension/CorvaneExtension.h"
#include "platform/win/DC.h"
#include "platform/win/Font.h"
#include "platform/win/Pen.h"
#include "platform/win/Rgn.h"
#include "preview/IconTable.h"
#include "preview/win/PreviewFonts.h"

namespace {

// Settings come from stored records and may hold any value: the geometry is worked out in 64 bits
// and clamped to the coordinate range GDI accepts, so no sum can overflow.
constexpr long long kCoordinateLimit = 1LL << 27;

int Coordinate(long long value)
{
    return static_cast<int>(value < -kCoordinateLimit ? -kCoordinateLimit
                                : value > kCoordinateLimit ? kCoordinateLimit : value);
}

RECT MakeRect(long long left, long long top, long long right, long long bottom)
{
    return RECT { Coordinate(left), Coordinate(top), Coordinate(right), Coordinate(bottom) };
}

constexpr UINT kGlyphFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX;
constexpr int kArmLength = 16;

struct Bounds {
    long long left, top, right, bottom;
};

// The outline lies inside the rectangle; what it encloses is the inner rectangle.
Bounds DrawBorderAndBackground(CDC& dc, const CCorvaneExtension& object, const RECT& rect)
{
    Bounds inner { rect.left, rect.top, rect.right, rect.bottom };
    if (object.m_nBorderWidth > 0) {
        CPen pen;
        pen.CreatePen(PS_INSIDEFRAME, object.m_nBorderWidth, object.m_crBorder);
        HGDIOBJ previousPen = dc.SelectObject(&pen);
        HGDIOBJ previousBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&rect);
        dc.SelectObject(previousBrush);
        dc.SelectObject(previousPen);
        inner.left += object.m_nBorderWidth;
        inner.top += object.m_nBorderWidth;
        inner.right -= object.m_nBorderWidth;
        inner.bottom -= object.m_nBorderWidth;
    }
    // A border wider than half the rectangle leaves nothing inside; the opaque fill would swap
    // the crossed edges back and paint over the border.
    if (object.m_crBackground != 0xFFFFFFFF && inner.left < inner.right && inner.top < inner.bottom) {
        const RECT fill = MakeRect(inner.left, inner.top, inner.right, inner.bottom);
        dc.FillSolidRect(&fill, object.m_crBackground);
    }
    return inner;
}

} // namespace

void CCorvaneExtension::Draw(HDC hDC, const RECT* rect)
{
    if (!hDC || !rect)
        return;
    CDC dc;
    dc.Attach(hDC);

    // The clip region is in device coordinates; the clip box's corner is where the context's
    // logical origin lies on the device.
    RECT clipBox {};
    dc.GetClipBox(&clipBox);
    CRgn region;
    region.CreateRectRgn(Coordinate(1LL * rect->left - clipBox.left), Coordinate(1LL * rect->top - clipBox.top),
        Coordinate(1LL * rect->right - clipBox.left), Coordinate(1LL * rect->bottom - clipBox.top));
    dc.SelectClipRgn(&region);

    const Bounds inner = DrawBorderAndBackground(dc, *this, *rect);
    const long long left = inner.left, right = inner.right, top = inner.top;

    CFont textFont;
    const LOGFONTW textDescription = PreviewTextFontDescription(m_strFontFamily, m_nFontSize, m_nFontStyle,
        dc.GetDeviceCaps(LOGPIXELSY));
    textFont.CreateFontIndirect(&textDescription);
    CFont iconFont;
    const LOGFONTW iconDescription = PreviewIconFontDescription(textDescription.lfHeight);
    iconFont.CreateFontIndirect(&iconDescription);
    // Without both fonts the rows are left out: a failed selection would leave a font of ours
    // selected in the host's context after it is deleted.
    if (!textFont.GetSafeHandle() || !iconFont.GetSafeHandle()) {
        dc.SelectClipRgn(nullptr);
        return;
    }

    HGDIOBJ previousFont = dc.SelectObject(&textFont);
    const COLORREF previousTextColor = dc.SetTextColor(m_crText);
    const int previousBkMode = dc.SetBkMode(TRANSPARENT);

    const long long lineHeight = m_nLineHeight;
    const long long t = dc.GetTextExtent(u"XYxy").cy;
    long long s = t;
    long long y = top;
    const CString openedGlyph = GetGlyphByName(m_strOpenedIcon);
    const CString closedGlyph = GetGlyphByName(m_strClosedIcon);

    auto drawGlyph = [&](const CString& glyph, long long squareLeft) {
        RECT square = MakeRect(squareLeft, y + (lineHeight - s) / 2, squareLeft + s, y + (lineHeight - s) / 2 + s);
        dc.SelectObject(&iconFont);
        dc.SetTextColor(m_crIcon);
        dc.DrawText(glyph, &square, kGlyphFormat);
    };
    auto drawText = [&](const CString& text, long long textLeft, long long textRight) {
        const long long textTop = y + (lineHeight - t) / 2;
        RECT box = MakeRect(textLeft, textTop, textRight, textTop + lineHeight);
        dc.SetTextColor(m_crText);
        dc.DrawText(text, &box, kTextFormat);
    };

    for (size_t k = 0; k < m_Items.size(); ++k) {
        if (!m_strOpenedIcon.IsEmpty()) {
            drawGlyph(openedGlyph, left + m_nPadding);
            s = dc.GetTextExtent(openedGlyph).cy;
            dc.SelectObject(&textFont);
        }
        drawText(m_Items[k].m_strText, left + m_nPadding + s + m_nTextIndent, right + m_nPadding + s + m_nTextIndent);
        y += lineHeight;
        if (k != 0)
            continue;

        const CMenuItemArray& children = m_Items[k].m_SubItems;
        const long long c = left + m_nPadding + m_nSublevelIndent;
        for (size_t i = 0; i < children.size(); ++i) {
            const long long connector = i + 1 == children.size() ? lineHeight / 2 : lineHeight;
            dc.Draw3dRect(Coordinate(c), Coordinate(y), 1, Coordinate(connector), m_crLine, m_crLine);
            dc.Draw3dRect(Coordinate(c), Coordinate(y + lineHeight / 2), kArmLength, 1, m_crLine, m_crLine);
            if (!m_strClosedIcon.IsEmpty()) {
                drawGlyph(closedGlyph, c + s);
                dc.SelectObject(&textFont);
            }
            drawText(children[i].m_strText, c + 2 * s + m_nTextIndent, right + s + m_nTextIndent);
            y += lineHeight;
        }
    }

    dc.SelectObject(previousFont);
    dc.SetBkMode(previousBkMode);
    dc.SetTextColor(previousTextColor);
    dc.SelectClipRgn(nullptr);
}
