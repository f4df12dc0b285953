/*
 * Creates folders and classifies paths through POSIX calls, on a UTF-8 copy of the path with
 * forward slashes.
 */
#include "platform/FileSystem.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The module builds its paths with "\", as on Windows.
std::string NativePath(const char16_t* path)
{
    std::string native = Utf16ToUtf8(path ? path : u"");
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

} // namespace

bool AfxCreateDirectory(const char16_t* path)
{
    const std::string native = NativePath(path);
    // Also false when the folder already exists, as mkdir then fails with EEXIST.
    return !native.empty() && mkdir(native.c_str(), 0777) == 0;
}

FileStatus AfxGetFileStatus(const char16_t* path)
{
    struct stat info {};
    // stat follows symbolic links: a link to a folder counts as a folder, a dangling one as
    // missing.
    if (stat(NativePath(path).c_str(), &info) != 0) {
        // ENOTDIR: a parent in the path is a file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR)
            return { FileKind::missing, 0 };
        return { errno == EACCES ? FileKind::denied : FileKind::unknown, 0 };
    }
    if (S_ISDIR(info.st_mode))
        return { FileKind::folder, 0 };
    if (!S_ISREG(info.st_mode))
        return { FileKind::device, 0 };
    return { FileKind::regular, static_cast<std::uint64_t>(info.st_size) };
}
