#include "extension/CorvaneExtension.h"

// Not built yet: the preview arrives with the design-time preview work.
void CCorvaneExtension::Draw(HDC, const RECT*) { }
