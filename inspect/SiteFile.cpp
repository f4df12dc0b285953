#include "SiteFile.h"

#include "platform/FileSystem.h"
#include "platform/Unicode.h"

#include <string>

bool ReadSiteFile(const CString& path, CString& text, CString& error)
{
    std::string bytes;
    const CString problem = AfxReadInputFile(path, bytes);
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the site text: %s", path, problem);
        return false;
    }
    size_t bad = 0;
    if (!DecodeTextFile(bytes, text, bad)) {
        error.Format(u"%s: the site text is neither UTF-8 nor UTF-16 with a byte order mark: the byte at offset %u "
                     u"(0x%02X) starts no character",
            path, static_cast<unsigned>(bad), static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
        return false;
    }
    return true;
}
