// The fold icons of the object's menu, which the page's layer swaps and whose glyphs its style sheet carries.
#pragma once

#include "host/module/ExtensionInterface.h"

#include <string>
#include <vector>

struct FoldIcons {
    CString swap;                    // the classes the object's script swaps on a fold icon
    std::vector<std::string> names;  // the icon names it uses, each once: closed, then opened
};

// Read from the record the object stores, by the format the host shares with the module, as the object's
// script writes them.
FoldIcons FoldIconsOf(IPageObjectExtension& object);
