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

CString ErrorText(int error)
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

void CInputFile::Close()
{
    if (m_hFile >= 0)
        close(static_cast<int>(m_hFile));
    m_hFile = -1;
}

CString CInputFile::OpenUpTo(const char16_t* path, std::uint64_t limit)
{
    Close();
    m_nSize = m_nDone = 0;
    m_Start.clear();
    m_strProblem.Empty();
    const FileStatus status = AfxGetFileStatus(path);
    CString problem = AfxInputFileProblem(status);
    if (!problem.IsEmpty())
        return problem;
    if (status.size > limit)
        return Counted(u"it holds %llu bytes, more than the %llu it can have", status.size, limit);
    const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return u"it cannot be opened: " + ErrorText(errno);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > limit) {
        close(fd);
        return u"it is no longer a regular file of a size it can have";
    }
    m_hFile = fd;
    m_nSize = static_cast<std::uint64_t>(info.st_size);
    m_strFileName = path;
    return CString();
}

UINT CInputFile::ReadSome(BYTE* buffer, UINT count)
{
    if (m_hFile < 0 || !m_strProblem.IsEmpty() || m_nDone >= m_nSize)
        return 0;
    const size_t chunk = static_cast<size_t>(std::min<std::uint64_t>(count, m_nSize - m_nDone));
    ssize_t n;
    do
        n = read(static_cast<int>(m_hFile), buffer, chunk);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        m_strProblem = n == 0 ? Counted(u"it ended after %llu of the %llu bytes it had when it was opened", m_nDone, m_nSize)
                              : Counted(u"reading stopped after %llu of its %llu bytes: ", m_nDone, m_nSize) + ErrorText(errno);
        Close();
        return 0;
    }
    m_nDone += static_cast<std::uint64_t>(n);
    return static_cast<UINT>(n);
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

// The new file is removed while it is still locked, so that no other write takes it for a leftover.
void CFileBeside::Close()
{
    if (!m_strTemporary.IsEmpty())
        unlink(NativePath(m_strTemporary).c_str());
    m_strTemporary.Empty();
    if (m_hFile >= 0)
        close(static_cast<int>(m_hFile));
    m_hFile = -1;
}

CString CFileBeside::OpenBeside(const char16_t* path)
{
    Close();
    m_nWritten = 0;
    m_strReason.Empty();
    const std::string target = NativePath(path);
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return u"a folder of that name stands there";
    // A file that nobody may write is read-only as Wine shows it, and the Windows build leaves it as it is.
    if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return u"the file is read-only";
    RemoveLeftovers(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = target + ".writing-" + Utf16ToUtf8(AfxUniqueNameSuffix().View());
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return ErrorText(errno);
        m_hFile = fd;
        m_strTemporary = Utf8ToUtf16(temporary);
        m_strTarget = m_strFileName = path;
        // Locked for as long as the write goes on: a write's new file is no leftover.
        if (flock(fd, LOCK_EX) != 0) {
            GiveUp(errno);
            return m_strReason;
        }
        return CString();
    }
    return u"no free name for the file beside it";
}

void CFileBeside::GiveUp(int error)
{
    Close();
    m_strReason = ErrorText(error);
}

bool CFileBeside::Put(const BYTE* bytes, size_t size)
{
    if (m_hFile < 0) {
        if (m_strReason.IsEmpty())
            m_strReason = u"the file is not open";
        return false;
    }
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(static_cast<int>(m_hFile), bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            GiveUp(n == 0 ? ENOSPC : errno);
            return false;
        }
        done += static_cast<size_t>(n);
        m_nWritten += static_cast<std::uint64_t>(n);
    }
    return true;
}

// The new file stays locked until it is in its place.
FileWriteResult CFileBeside::Commit(bool (*goOn)())
{
    if (m_hFile < 0)
        return { FileWriteResult::failed, m_strReason.IsEmpty() ? CString(u"the file is not open") : m_strReason };
    if (fsync(static_cast<int>(m_hFile)) != 0) {
        GiveUp(errno);
        return { FileWriteResult::failed, m_strReason };
    }
    if (goOn && !goOn()) {
        Close();
        return { FileWriteResult::interrupted, u"interrupted" };
    }
    if (rename(NativePath(m_strTemporary).c_str(), NativePath(m_strTarget).c_str()) != 0) {
        GiveUp(errno);
        return { FileWriteResult::failed, m_strReason };
    }
    m_strTemporary.Empty();
    Close();
    return { FileWriteResult::written, CString() };
}
