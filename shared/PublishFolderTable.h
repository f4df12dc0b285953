// The publish-folder table, entries "extension|folder": the module points a local file's link into the folder the
// table gives the file's extension, and the host publishes the file there, so both look it up by one rule.
#pragma once

#include "platform/StringArray.h"

#include <algorithm>

// The extension a file is looked up by: what follows the last "." of its last name (after the last "\" or "/"),
// lowered and without dots. False when that name has no ".".
inline bool PublishExtension(const CString& path, CString& extension)
{
    const CString name = path.Mid(std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/')) + 1);
    const int dot = name.ReverseFind(u'.');
    if (dot < 0)
        return false;
    extension = name.Mid(dot);
    extension.MakeLower();
    extension.Remove(u'.');
    return true;
}

// The folder of the last entry whose extension, lowered, is the given one; empty when none is.
inline CString PublishFolderOf(const CStringArray& table, const CString& extension)
{
    CString folder;
    for (int i = 0; i < table.GetSize(); ++i) {
        CString entry = table[i];
        entry.MakeLower();
        CString key;
        AfxExtractSubString(key, entry, 0, u'|');
        if (key == extension)
            AfxExtractSubString(folder, entry, 1, u'|');
    }
    return folder;
}
