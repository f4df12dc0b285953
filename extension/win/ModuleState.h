// The module's registration record; its instance handle finds the module's own file and resources.
#pragma once

#include "platform/win/ExtensionModule.h"

extern AFX_EXTENSION_MODULE g_RamuletModule;
