#include "output/PublishFolders.h"
#include "platform/FileSystem.h"
#include "shared/PublishFolderTable.h"

CString PublishSubFolder(CStringArray& publishFolders, const char16_t* path)
{
    CString extension;
    if (!PublishExtension(path, extension))
        return CString();
    // Every entry is looked at and lowered in place; a later match replaces an earlier one.
    for (int i = 0; i < publishFolders.GetSize(); ++i)
        publishFolders.ElementAt(i).MakeLower();
    return PublishFolderOf(publishFolders, extension);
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
