#include "extension/CorvaneExtension.h"

// Not built yet: the property sheet arrives with the properties-editor work.
void CCorvaneExtension::Properties(HWND) { }
