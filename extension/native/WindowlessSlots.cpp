// The native build has no window system: drawing, the property sheet and help do nothing there.
#include "extension/CorvaneExtension.h"
#include "extension/HelpFile.h"

void CCorvaneExtension::Draw(HDC, const RECT*) { }
void CCorvaneExtension::Properties(HWND) { }
void OpenHelpFile() { }
