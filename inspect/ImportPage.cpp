#include "Inspect.h"

#include "OutputFile.h"
#include "PageMenu.h"
#include "PendingPublish.h"
#include "RecordFile.h"
#include "TextFile.h"
#include "extension/CorvaneExtension.h"
#include "model/MenuTree.h"
#include "platform/Unicode.h"

namespace {

bool ReadPage(const CString& path, std::string& utf8, CString& error)
{
    CString text;
    if (!ReadTextFile(path, u"page", kMaxPageBytes, text, error))
        return false;
    utf8 = Utf16ToUtf8(text.View());
    return true;
}

} // namespace

int ImportPage(const ImportPageRequest& request, std::string& out, CString& error)
{
    std::string page;
    if (!ReadPage(request.page, page, error))
        return 1;
    CMenuItemArray items;
    if (!MenuFromPage(page, request.list, items, error)) {
        error = request.page + u": " + error;
        return 1;
    }
    // A fresh object's look and breakpoint map, or those of the record the items go into.
    CCorvaneExtension fresh;
    CMenuSettings loaded;
    CMenuSettings& settings = request.into.IsEmpty() ? static_cast<CMenuSettings&>(fresh) : loaded;
    if (!request.into.IsEmpty()) {
        RecordProgress progress;
        if (!ReadRecordFile(request.into, settings, progress, error))
            return 1;
    }
    if (!request.under) {
        settings.m_Items = std::move(items);
    } else {
        CMenuItemArray* under = &settings.m_Items;
        if (*request.under >= 0) {
            int counter = -1;
            CMenuItem* parent = FindNumberedItem(settings.m_Items, *request.under, counter);
            if (!parent) {
                error.Format(u"--under: the menu has no item %d; its items are numbered 0 to %d", *request.under,
                    CountItems(settings.m_Items) - 1);
                return 1;
            }
            under = &parent->m_SubItems;
        }
        for (CMenuItem& item : items)
            under->push_back(std::move(item));
    }
    if (request.record == u"-") {
        out = StoredRecordBytes(settings);
        return 0;
    }
    error = PendingPublishProblem(request.record);
    if (!error.IsEmpty())
        return 1;
    return WriteOutputFile(request.record, StoredRecordBytes(settings), u"record", error) ? 0 : 1;
}
