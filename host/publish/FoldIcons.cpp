#include "host/publish/FoldIcons.h"

#include "host/files/RecordItems.h"
#include "platform/Archive.h"
#include "platform/Unicode.h"
#include "shared/FoldIcons.h"
#include "shared/RecordFormat.h"

#include <algorithm>
#include <cstring>

namespace {

struct StoredIcons {
    CString opened;
    CString closed;
};

StoredIcons ReadStoredIcons(IPageObjectExtension& object)
{
    StoredIcons icons;
    ReadObjectRecord(object, [&](CArchive& ar) {
        ReadItemTree(ar, [](const CString&) {});
        for (const RecordFieldFormat& field : kRecordFieldFormats) {
            int number = 0;
            DWORD color = 0;
            CString text;
            switch (field.kind) {
            case RecordFieldKind::Int:
                ar >> number;
                break;
            case RecordFieldKind::Color:
                ar >> color;
                break;
            case RecordFieldKind::String:
                ar >> text;
                break;
            }
            if (std::strcmp(field.name, "m_strOpenedIcon") == 0)
                icons.opened = text;
            else if (std::strcmp(field.name, "m_strClosedIcon") == 0)
                icons.closed = text;
        }
    });
    return icons;
}

} // namespace

FoldIcons FoldIconsOf(IPageObjectExtension& object)
{
    const StoredIcons stored = ReadStoredIcons(object);
    FoldIcons icons { FoldIconSwap(stored.opened, stored.closed), {} };
    for (const CString& icon : { stored.closed, stored.opened }) {
        const std::string name = Utf16ToUtf8(FoldIconName(icon).View());
        if (!name.empty() && std::find(icons.names.begin(), icons.names.end(), name) == icons.names.end())
            icons.names.push_back(name);
    }
    return icons;
}
