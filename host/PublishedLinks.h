// What the host looks at in the object's links before it publishes them.
#pragma once

#include "ExtensionInterface.h"

#include <vector>

// Links that run script in the page when followed ("javascript:" as a browser reads it). They are the site
// designer's own and stay as stored; publish names each as a warning.
std::vector<CString> ScriptLinkWarnings(IPageObjectExtension& object);
