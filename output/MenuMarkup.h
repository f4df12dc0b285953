// The nested list of the items, as the published page shows it.
#pragma once

#include "model/MenuItemArray.h"
#include "platform/StringArray.h"

// The nested list of the items. Links to local files point into the publish sub-folder that the
// folder table gives for their extension; looking it up lowers the table's entries in place.
CString MenuMarkup(const CMenuItemArray& items, CStringArray& publishFolders);
// One top-level item with its whole sub-tree, appended to text.
void AppendItemMarkup(const CMenuItem& item, CStringArray& publishFolders, CString& text);
