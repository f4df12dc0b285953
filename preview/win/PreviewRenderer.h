// The menu as the host's editor shows it: border, background, the top-level rows and the first
// item's children, drawn with plain GDI into the host's device context.
#pragma once

#include "model/MenuSettings.h"

// The rectangle is in the context's logical coordinates; nothing is drawn outside it.
void DrawPreview(HDC dc, const RECT& rect, const CMenuSettings& menu);
