#include "platform/FileLayer.h"

#include "platform/FileSystem.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The module builds its paths with "\", as on Windows.
std::string NativePath(const char16_t* path)
{
    std::string native = Utf16ToUtf8(path ? path : u"");
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

struct Phrase {
    int code;
    const char16_t* text;
};

// The same words as the Windows build's for the same failures.
const Phrase kErrors[] = {
    { ENOENT, u"no such file" },
    { ENOTDIR, u"the folder does not exist" },
    { EACCES, u"permission denied" },
    { EPERM, u"permission denied" },
    { ENOSPC, u"the disk is full" },
    { EDQUOT, u"the disk is full" },
    { EROFS, u"the disk is write-protected" },
    { EEXIST, u"a file of that name exists" },
    { ENAMETOOLONG, u"the path is too long" },
    { ENOTEMPTY, u"the folder is not empty" },
    { ENOMEM, u"not enough memory" },
    { EXDEV, u"the files are on different drives" },
    { EISDIR, u"a folder of that name stands there" },
};

CString Reason(int error)
{
    for (const Phrase& phrase : kErrors) {
        if (phrase.code == error)
            return phrase.text;
    }
    return Utf8ToUtf16(std::strerror(error));
}

CString Counted(const char16_t* format, unsigned long long done, unsigned long long size)
{
    CString text;
    text.Format(format, done, size);
    return text;
}

// The new bytes in a file of their own, on the disk; false with errno when they are not all there.
bool WriteNewFile(const std::string& path, std::string_view bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
        else if (n == 0)
            errno = ENOSPC;
    }
    ok = ok && fsync(fd) == 0;
    const int error = errno;
    close(fd);
    errno = error;
    return ok;
}

} // namespace

CString AfxReadFileUpTo(const char16_t* path, std::uint64_t limit, std::string& bytes)
{
    bytes.clear();
    const FileStatus status = AfxGetFileStatus(path);
    CString problem = AfxInputFileProblem(status);
    if (!problem.IsEmpty())
        return problem;
    if (status.size > limit)
        return Counted(u"it holds %llu bytes, more than the %llu it can have", status.size, limit);
    const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return u"it cannot be opened: " + Reason(errno);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > limit) {
        close(fd);
        return u"it is no longer a regular file of a size it can have";
    }
    const std::uint64_t expected = static_cast<std::uint64_t>(info.st_size);
    bytes.resize(static_cast<size_t>(expected));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            close(fd);
            bytes.clear();
            if (n == 0)
                return Counted(u"it ended after %llu of the %llu bytes it had when it was opened", done, expected);
            return Counted(u"reading stopped after %llu of its %llu bytes: ", done, expected) + Reason(error);
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    return CString();
}

CString AfxWriteNameProblem(const CString&) { return CString(); }

CString AfxUniqueNameSuffix()
{
    static std::atomic<unsigned> s_counter { 0 };
    std::random_device random;
    const unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^ random()
        ^ static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ (static_cast<unsigned long long>(++s_counter) << 56);
    CString text;
    text.Format(u"%08X%08X", static_cast<unsigned>(value >> 32), static_cast<unsigned>(value));
    return text;
}

FileWriteResult AfxWriteFileBeside(const char16_t* path, std::string_view bytes, bool (*goOn)())
{
    const std::string target = NativePath(path);
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return { FileWriteResult::failed, u"a folder of that name stands there" };
    // A file that nobody may write is read-only as Wine shows it, and the Windows build leaves it as it is.
    if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return { FileWriteResult::failed, u"the file is read-only" };
    std::string temporary;
    bool written = false;
    for (int attempt = 0; attempt < 100 && !written; ++attempt) {
        temporary = target + ".writing-" + Utf16ToUtf8(AfxUniqueNameSuffix().View());
        written = WriteNewFile(temporary, bytes);
        if (!written && errno != EEXIST) {
            const int reason = errno;
            unlink(temporary.c_str());
            return { FileWriteResult::failed, Reason(reason) };
        }
    }
    if (!written)
        return { FileWriteResult::failed, u"no free name for the file beside it" };
    if (goOn && !goOn()) {
        unlink(temporary.c_str());
        return { FileWriteResult::interrupted, u"interrupted" };
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        return { FileWriteResult::failed, Reason(reason) };
    }
    return { FileWriteResult::written, CString() };
}
