#include "TextFile.h"

#include "platform/FileLayer.h"
#include "platform/Unicode.h"

#include <string>

bool ReadTextFile(const CString& path, const char16_t* what, std::uint64_t limit, CString& text, CString& error)
{
    std::string bytes;
    const CString problem = AfxReadFileUpTo(path, limit, bytes);
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the %s: %s", path, what, problem);
        return false;
    }
    size_t bad = 0;
    if (!DecodeTextFile(bytes, text, bad)) {
        error.Format(u"%s: the %s is neither UTF-8 nor UTF-16 with a byte order mark: the byte at offset %u "
                     u"(0x%02X) starts no character",
            path, what, static_cast<unsigned>(bad), static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
        return false;
    }
    return true;
}
