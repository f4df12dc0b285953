// What a menu holds that a visitor would stumble over, found before publishing: links into the site that
// name no page or bookmark of it, linked local files that cannot be read, links that run script, items
// without text and texts repeated under one parent.
#pragma once

#include "model/MenuItemArray.h"
#include "platform/String.h"

#include <vector>

class CXmlNode;

struct LinkFinding {
    int item;          // the item's number, as `show urls` numbers them
    const char* kind;  // "no-page", "no-bookmark", "missing-file", "script-link", "no-text", "duplicate-text"
    CString text;
    CString link;
    CString message;
};

struct CheckSetup {
    const CXmlNode* site { nullptr };  // the site's root element, or null when no site was given
    CString recordFolder;              // where a relative local path starts ("/" between folders)
    CString winePrefix;                // where the drives of an absolute Windows path are found; empty: here
};

// The findings in item order.
std::vector<LinkFinding> CheckMenu(const CMenuItemArray& items, const CheckSetup& setup);
