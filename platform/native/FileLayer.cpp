#include "platform/FileLayer.h"

#include "platform/FileSystem.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The new bytes in a file of their own, on the disk and locked for as long as the write goes on: the
// descriptor, or -1 with errno when they are not all there.
int WriteNewFile(const std::string& path, std::string_view bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    bool ok = flock(fd, LOCK_EX) == 0;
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
    if (ok)
        return fd;
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

bool IsSuffix(const std::string& text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// A kill between writing and renaming leaves the new file behind; the next write to the same target removes
// those that no write holds locked any more. Only a regular file of that name goes, never a link.
void RemoveLeftovers(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".writing-";
    std::vector<std::string> leftovers;
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name.size() == prefix.size() + 16 && name.compare(0, prefix.size(), prefix) == 0 && IsSuffix(name.substr(prefix.size())))
                leftovers.push_back(folder + "/" + name);
        }
        closedir(listing);
    }
    for (const std::string& leftover : leftovers) {
        const int fd = open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {}, named {};
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
            && lstat(leftover.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            unlink(leftover.c_str());
        close(fd);
    }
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
    RemoveLeftovers(target);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".writing-" + Utf16ToUtf8(AfxUniqueNameSuffix().View());
        fd = WriteNewFile(temporary, bytes);
        if (fd < 0 && errno != EEXIST) {
            const int reason = errno;
            unlink(temporary.c_str());
            return { FileWriteResult::failed, Reason(reason) };
        }
    }
    if (fd < 0)
        return { FileWriteResult::failed, u"no free name for the file beside it" };
    // The new file stays locked until it is in its place, so that no other write takes it for a leftover.
    if (goOn && !goOn()) {
        unlink(temporary.c_str());
        close(fd);
        return { FileWriteResult::interrupted, u"interrupted" };
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        close(fd);
        return { FileWriteResult::failed, Reason(reason) };
    }
    close(fd);
    return { FileWriteResult::written, CString() };
}
