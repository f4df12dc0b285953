// The modal property sheet over a menu's settings: its pages edit copies of the items and the style
// settings and write them back only on OK. The site structure is only read.
#pragma once

#include "model/MenuSettings.h"
#include "platform/Types.h"

class CXmlDocument;

// True when the sheet closed with OK and the settings were written back. help runs when the sheet's Help
// button is pressed, on either page.
bool EditProperties(HWND parent, CMenuSettings& settings, CXmlDocument& siteStructure, void (*help)());
