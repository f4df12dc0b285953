#include "PreviewRenderer.h"

#include "platform/win/DC.h"
#include "platform/win/Font.h"
#include "platform/win/Pen.h"
#include "platform/win/Rgn.h"
#include "preview/IconTable.h"
#include "preview/win/PreviewFonts.h"

#include <algorithm>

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
Bounds DrawBorderAndBackground(CDC& dc, const CMenuSettings& menu, const RECT& rect)
{
    Bounds inner { rect.left, rect.top, rect.right, rect.bottom };
    if (menu.m_nBorderWidth > 0) {
        CPen pen;
        pen.CreatePen(PS_INSIDEFRAME, menu.m_nBorderWidth, menu.m_crBorder);
        {
            const CSelection borderPen(dc.m_hDC, pen.GetSafeHandle());
            const CSelection noFill(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
            dc.Rectangle(&rect);
        }
        inner.left += menu.m_nBorderWidth;
        inner.top += menu.m_nBorderWidth;
        inner.right -= menu.m_nBorderWidth;
        inner.bottom -= menu.m_nBorderWidth;
    }
    // A border wider than half the rectangle leaves nothing inside; the opaque fill would swap
    // the crossed edges back and paint over the border.
    if (menu.m_crBackground != kNoColor && inner.left < inner.right && inner.top < inner.bottom) {
        const RECT fill = MakeRect(inner.left, inner.top, inner.right, inner.bottom);
        dc.FillSolidRect(&fill, menu.m_crBackground);
    }
    return inner;
}

// Restricts drawing to the object's rectangle within whatever the host had clipped to, and gives the
// host its own clip region back (or none, when it had none) when it goes.
class CObjectClip {
public:
    CObjectClip(CDC& dc, const RECT& rect)
        : m_dc(dc)
    {
        // A clip region is in device coordinates: the corners go through the context's own mapping,
        // since a partial repaint's clip box says nothing about where the logical origin lies.
        POINT corners[2] = { { rect.left, rect.top }, { rect.right, rect.bottom } };
        dc.LPtoDP(corners, 2);
        CRgn region;
        region.CreateRectRgn(Coordinate(std::min(corners[0].x, corners[1].x)),
            Coordinate(std::min(corners[0].y, corners[1].y)), Coordinate(std::max(corners[0].x, corners[1].x)),
            Coordinate(std::max(corners[0].y, corners[1].y)));
        m_hostRegion.CreateRectRgn(0, 0, 0, 0);
        m_bHostHadRegion = dc.GetClipRgn(&m_hostRegion) == 1;
        if (m_bHostHadRegion)
            region.CombineRgn(&region, &m_hostRegion, RGN_AND);
        dc.SelectClipRgn(&region);
    }
    CObjectClip(const CObjectClip&) = delete;
    CObjectClip& operator=(const CObjectClip&) = delete;
    ~CObjectClip() { m_dc.SelectClipRgn(m_bHostHadRegion ? &m_hostRegion : nullptr); }

private:
    CDC& m_dc;
    CRgn m_hostRegion;
    bool m_bHostHadRegion { false };
};

} // namespace

void DrawPreview(HDC hDC, const RECT& rect, const CMenuSettings& menu)
{
    CDC dc;
    dc.Attach(hDC);
    const CObjectClip clip(dc, rect);

    const Bounds inner = DrawBorderAndBackground(dc, menu, rect);
    const long long left = inner.left, right = inner.right, top = inner.top;

    CFont textFont;
    const LOGFONTW textDescription = PreviewTextFontDescription(menu.m_strFontFamily, menu.m_nFontSize,
        menu.m_nFontStyle, dc.GetDeviceCaps(LOGPIXELSY));
    textFont.CreateFontIndirect(&textDescription);
    CFont iconFont;
    const LOGFONTW iconDescription = PreviewIconFontDescription(textDescription.lfHeight);
    iconFont.CreateFontIndirect(&iconDescription);
    // Without both fonts the rows are left out: a failed selection would leave a font of ours
    // selected in the host's context after it is deleted.
    if (!textFont.GetSafeHandle() || !iconFont.GetSafeHandle())
        return;

    // The text and the glyphs take turns; the context's own font is selected back at the end.
    const CSelection font(dc.m_hDC, textFont.GetSafeHandle());
    const COLORREF previousTextColor = dc.SetTextColor(menu.m_crText);
    const int previousBkMode = dc.SetBkMode(TRANSPARENT);

    const long long lineHeight = menu.m_nLineHeight;
    const long long t = dc.GetTextExtent(u"XYxy").cy;
    long long s = t;
    long long y = top;
    const CString openedGlyph = GetGlyphByName(menu.m_strOpenedIcon);
    const CString closedGlyph = GetGlyphByName(menu.m_strClosedIcon);

    auto drawGlyph = [&](const CString& glyph, long long squareLeft) {
        RECT square = MakeRect(squareLeft, y + (lineHeight - s) / 2, squareLeft + s, y + (lineHeight - s) / 2 + s);
        dc.SelectObject(&iconFont);
        dc.SetTextColor(menu.m_crIcon);
        dc.DrawText(glyph, &square, kGlyphFormat);
    };
    auto drawText = [&](const CString& text, long long textLeft, long long textRight) {
        const long long textTop = y + (lineHeight - t) / 2;
        RECT box = MakeRect(textLeft, textTop, textRight, textTop + lineHeight);
        dc.SetTextColor(menu.m_crText);
        dc.DrawText(text, &box, kTextFormat);
    };

    for (size_t k = 0; k < menu.m_Items.size(); ++k) {
        if (!menu.m_strOpenedIcon.IsEmpty()) {
            drawGlyph(openedGlyph, left + menu.m_nPadding);
            s = dc.GetTextExtent(openedGlyph).cy;
            dc.SelectObject(&textFont);
        }
        drawText(menu.m_Items[k].m_strText, left + menu.m_nPadding + s + menu.m_nTextIndent,
            right + menu.m_nPadding + s + menu.m_nTextIndent);
        y += lineHeight;
        if (k != 0)
            continue;

        const CMenuItemArray& children = menu.m_Items[k].m_SubItems;
        const long long c = left + menu.m_nPadding + menu.m_nSublevelIndent;
        for (size_t i = 0; i < children.size(); ++i) {
            const long long connector = i + 1 == children.size() ? lineHeight / 2 : lineHeight;
            dc.Draw3dRect(Coordinate(c), Coordinate(y), 1, Coordinate(connector), menu.m_crLine, menu.m_crLine);
            dc.Draw3dRect(Coordinate(c), Coordinate(y + lineHeight / 2), kArmLength, 1, menu.m_crLine, menu.m_crLine);
            if (!menu.m_strClosedIcon.IsEmpty()) {
                drawGlyph(closedGlyph, c + s);
                dc.SelectObject(&textFont);
            }
            drawText(children[i].m_strText, c + 2 * s + menu.m_nTextIndent, right + s + menu.m_nTextIndent);
            y += lineHeight;
        }
    }

    dc.SetBkMode(previousBkMode);
    dc.SetTextColor(previousTextColor);
}
