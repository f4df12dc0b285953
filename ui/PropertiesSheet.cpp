#include "ui/PropertiesSheet.h"

// Not built yet: the property sheet arrives with the properties-editor work.
bool EditProperties(HWND, CMenuSettings&, CXmlDocument&) { return false; }
