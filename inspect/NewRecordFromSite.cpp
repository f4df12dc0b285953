#include "Inspect.h"

#include "OutputFile.h"
#include "PendingPublish.h"
#include "RecordFile.h"
#include "SiteFile.h"
#include "SiteMenu.h"
#include "extension/CorvaneExtension.h"

int NewRecordFromSite(const CString& recordPath, const CString& sitePath, int depth, CString& error)
{
    error = PendingPublishProblem(recordPath);
    if (!error.IsEmpty())
        return 1;
    CString text;
    if (!ReadSiteFile(sitePath, text, error))
        return 1;
    // A fresh object's look and breakpoint map, its default items replaced by the site's.
    CCorvaneExtension object;
    object.SetSiteStructure(text);
    SiteMenu menu = MenuFromSite(object.m_SiteStructure.m_Root, depth);
    if (menu.pages == 0) {
        if (depth > 0)
            error.Format(u"%s: the site has no page with a url in its first %d levels: the menu would link nothing",
                sitePath, depth);
        else
            error.Format(u"%s: the site has no page with a url: the menu would link nothing", sitePath);
        return 1;
    }
    object.m_Items = std::move(menu.items);
    return WriteOutputFile(recordPath, StoredRecordBytes(object), u"record", error) ? 0 : 1;
}
