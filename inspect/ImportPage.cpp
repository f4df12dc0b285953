#include "Inspect.h"

#include "OutputFile.h"
#include "PageMenu.h"
#include "PendingPublish.h"
#include "RecordFile.h"
#include "extension/CorvaneExtension.h"
#include "model/MenuTree.h"
#include "platform/FileSystem.h"
#include "platform/Unicode.h"

namespace {

bool ReadPage(const CString& path, std::string& utf8, CString& error)
{
    // Checked before reading, and again after, in case the file grew in between.
    FileStatus status = AfxGetFileStatus(path);
    std::string bytes;
    CString problem = status.kind == FileKind::regular && status.size > kMaxPageBytes ? CString(u"-") : CString();
    if (problem.IsEmpty())
        problem = AfxReadInputFile(path, bytes);
    if (problem == u"-" || bytes.size() > kMaxPageBytes) {
        error.Format(u"%s: the page is larger than the limit of %d MiB for a page", path,
            static_cast<int>(kMaxPageBytes >> 20));
        return false;
    }
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the page: %s", path, problem);
        return false;
    }
    CString text;
    size_t bad = 0;
    if (!DecodeTextFile(bytes, text, bad)) {
        error.Format(u"%s: the page is neither UTF-8 nor UTF-16 with a byte order mark: the byte at offset %u "
                     u"(0x%02X) starts no character",
            path, static_cast<unsigned>(bad), static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
        return false;
    }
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
