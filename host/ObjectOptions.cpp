/*
 * Applies name and value pairs to an object from left to right, so a later option acts on what
 * earlier ones left: --set-url before --record changes the object ahead of the load. Loading a
 * record or site text first runs RecoverInterruptedPublishes on its path. A failure throws
 * HostError midway, and the options already applied are not undone.
 */
#include "ObjectOptions.h"

#include "FileBytes.h"
#include "HostError.h"
#include "PublishRecovery.h"
#include "RecordFile.h"
#include "WindowsPath.h"
#include "platform/Unicode.h"

#include <cstdlib>

namespace {

// The site text as the host keeps it: UTF-8, a byte order mark allowed.
CString ReadSiteText(const CString& path)
{
    std::string bytes = ReadFileBytes(path, u"site structure");
    // compare stops at the end of a short text, so fewer than three bytes simply do not match.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    return Utf8ToUtf16(bytes);
}

} // namespace

int ParseOptionNumber(const CString& text, const char16_t* option)
{
    bool ok = !text.IsEmpty();
    long long value = 0;
    for (int i = 0; i < text.GetLength() && ok; ++i) {
        const char16_t c = text[i];
        // A lone minus is not skipped and fails as a non-digit.
        if (i == 0 && c == u'-' && text.GetLength() > 1)
            continue;
        // The bound is tested before the multiplication, so value stays below about 10^11 and
        // cannot overflow; the int range is checked after the loop.
        ok = c >= u'0' && c <= u'9' && value < 10000000000LL;
        value = value * 10 + (c - u'0');
    }
    if (text[0] == u'-')
        value = -value;
    if (!ok || value < INT32_MIN || value > INT32_MAX) {
        CString message;
        message.Format(u"%s: \"%s\" is not a number", option, text);
        throw HostError { message };
    }
    return static_cast<int>(value);
}

ObjectSetup ApplyObjectOptions(IPageObjectExtension& object, const std::vector<CString>& options)
{
    ObjectSetup setup;
    CStringArray& folders = setup.folders;
    for (size_t i = 0; i < options.size(); ++i) {
        const CString& name = options[i];
        if (i + 1 >= options.size()) {
            CString message;
            message.Format(u"%s: a value is missing", name);
            throw HostError { message };
        }
        const CString& value = options[++i];
        if (name == u"--record") {
            RecoverInterruptedPublishes(value);
            LoadRecordFile(object, value);
            setup.recordFolder = ParentPath(FullPath(value));
        } else if (name == u"--site") {
            RecoverInterruptedPublishes(value);
            object.SetSiteStructure(ReadSiteText(value));
        } else if (name == u"--folder") {
            // The table grows and is handed over whole again: the second --folder passes two
            // entries.
            folders.Add(value);
            object.SetPublishFolders(folders);
        } else if (name == u"--breakpoint") {
            object.LoadBreakpointData(ParseOptionNumber(value, u"--breakpoint"), 0);
        } else if (name == u"--set-url") {
            // The first equals sign splits, so 2=a=b sets URL 2 to a=b.
            const int equals = value.Find(u'=');
            if (equals < 0)
                throw HostError { u"--set-url: expected N=TEXT" };
            object.SetURL(ParseOptionNumber(value.Left(equals), u"--set-url"), value.Mid(equals + 1));
        } else {
            CString message;
            message.Format(u"unknown option \"%s\"", name);
            throw HostError { message };
        }
    }
    return setup;
}
