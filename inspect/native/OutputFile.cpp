#include "inspect/OutputFile.h"

#include "platform/Unicode.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> s_interrupted { false };

void OnInterrupt(int) { s_interrupted = true; }

CString Reason(int error) { return Utf8ToUtf16(std::strerror(error)); }

// Tests only, as the host's: with RAMULET_TEST_PAUSE set to "output", the new file is complete beside its
// target; the tool makes the file RAMULET_TEST_PAUSE_FILE names and waits for Ctrl-C, at most a minute.
void TestPause()
{
    const char* point = std::getenv("RAMULET_TEST_PAUSE");
    const char* signal = std::getenv("RAMULET_TEST_PAUSE_FILE");
    if (!point || std::strcmp(point, "output") != 0 || !signal)
        return;
    const int fd = open(signal, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0)
        close(fd);
    for (int waited = 0; waited < 60000 && !s_interrupted; waited += 10)
        usleep(10000);
}

// The new bytes in a file of their own; false with errno when they are not all there.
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

void WatchForInterrupt()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool WasInterrupted() { return s_interrupted; }

bool WriteOutputFile(const CString& path, std::string_view bytes, const char16_t* what, CString& error)
{
    const std::string target = Utf16ToUtf8(path.View());
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error.Format(u"%s: cannot write the %s: a folder of that name stands there", path, what);
        return false;
    }
    // A file that nobody may write is read-only as Wine shows it, and the host leaves it as it is.
    if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) {
        error.Format(u"%s: cannot write the %s: the file is read-only", path, what);
        return false;
    }
    std::random_device random;
    std::string temporary;
    bool written = false;
    for (int attempt = 0; attempt < 100 && !written; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".writing-%08X%08X", random(), random());
        temporary = target + suffix;
        written = WriteNewFile(temporary, bytes);
        if (!written && errno != EEXIST) {
            const int reason = errno;
            unlink(temporary.c_str());
            error.Format(u"%s: cannot write the %s: %s", path, what, Reason(reason));
            return false;
        }
    }
    if (!written) {
        error.Format(u"%s: cannot write the %s: no free name for the file beside it", path, what);
        return false;
    }
    TestPause();
    if (WasInterrupted()) {
        unlink(temporary.c_str());
        error = u"interrupted";
        return false;
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        error.Format(u"%s: cannot write the %s: %s", path, what, Reason(reason));
        return false;
    }
    return true;
}
