#include "output/PublishFolders.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace {

// The field of an entry "extension|folder" at the given index; empty when the entry has fewer fields.
CString EntryField(const CString& entry, int index)
{
    CString field;
    AfxExtractSubString(field, entry, index, u'|');
    return field;
}

} // namespace

CString PublishSubFolder(CStringArray& publishFolders, const char16_t* path)
{
    const CString whole(path);
    const CString name = whole.Mid(std::max(whole.ReverseFind(u'\\'), whole.ReverseFind(u'/')) + 1);
    const int dot = name.ReverseFind(u'.');
    if (dot < 0)
        return CString();
    CString extension = name.Mid(dot);
    extension.MakeLower();
    extension.Remove(u'.');

    // Every entry is looked at and lowered in place; a later match replaces an earlier one.
    CString folder;
    for (int i = 0; i < publishFolders.GetSize(); ++i) {
        CString& entry = publishFolders.ElementAt(i);
        entry.MakeLower();
        if (EntryField(entry, 0) == extension)
            folder = EntryField(entry, 1);
    }
    return folder;
}

CString PrepareImagesFolder(CStringArray& publishFolders, const char16_t* folder, const char16_t* file)
{
    CString sub = PublishSubFolder(publishFolders, file);
    CreateFolderPath(CString(folder) + sub);
    if (!sub.IsEmpty())
        sub += u'\\';
    return sub;
}

BOOL CreateFolderPath(const char16_t* path)
{
    const CString whole(path);
    // Folders along the way may exist already or be a drive: their failures do not count.
    for (int at = whole.Find(u'\\', 1); at >= 0; at = whole.Find(u'\\', at + 1))
        AfxCreateDirectory(whole.Left(at));
    return AfxCreateDirectory(whole) ? TRUE : FALSE;
}
