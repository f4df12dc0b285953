// What the host and the module's tool say about a record file beyond what the module reads, in the same words.
#pragma once

#include "platform/String.h"
#include "shared/RecordFormat.h"

// After the file's name and ": ", for a file whose first int no record of this format starts with.
inline CString NotARecordText(int version)
{
    if (StartsAsText(version))
        return u"not a tree menu record: it starts as a text does (a site text or a page?), not with a record's version";
    CString text;
    text.Format(u"not a tree menu record: it starts with %d where a record's version (1 or higher) stands", version);
    return text;
}

// After the file's name and ": ", refusing to write a newer program's record back.
inline CString NewerWriteBackText(int version)
{
    CString text;
    text.Format(u"the record is of version %d, newer than this program's %d: written back as version %d it would lose "
                u"what the newer program stored after the breakpoint map",
        version, kRecordVersion, kRecordVersion);
    return text;
}

// After the file's name and ": ", for bytes left after the whole record; a newer program's record may hold them.
inline CString TrailingBytesText(int version, unsigned long long count)
{
    CString text;
    text.Format(count == 1 ? u"warning: %u byte after the record is not read" : u"warning: %u bytes after the record are not read", count);
    if (ClassifyRecordVersion(version) == RecordVersion::Newer)
        text.AppendFormat(u" (what a record of version %d stores beyond version %d)", version, kRecordVersion);
    return text;
}
