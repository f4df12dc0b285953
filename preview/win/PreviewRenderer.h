// The menu as the host's editor shows it: border, background, the top-level rows and the first
// item's children, drawn with plain GDI into the host's device context.
#pragma once

#include "model/MenuSettings.h"

// The rectangle is in the context's logical coordinates. Nothing is drawn outside it or outside the host's
// clip region, which the context has again afterwards; the selected font, text colour and background mode
// stay as they were.
void DrawPreview(HDC dc, const RECT& rect, const CMenuSettings& menu);
