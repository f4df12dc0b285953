// The lock that lets one command at a time change a publish folder: a file in the folder that its holder
// opens unshared and locks. Wine keeps the sharing of open files within one Wine server, but maps the lock
// to the Unix one, so the lock also holds against a command run through another Wine prefix.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <optional>

class CPublishLock {
public:
    // The folder's lock, taken; none while another command holds it. Throws HostError when the lock file
    // cannot be opened for any other reason.
    static std::optional<CPublishLock> Take(const CString& folder);

    CPublishLock(CPublishLock&& other) noexcept;
    CPublishLock(const CPublishLock&) = delete;
    CPublishLock& operator=(const CPublishLock&) = delete;
    // Removes the lock file and gives the lock up.
    ~CPublishLock();

    // The name of the lock file in the folder.
    static const char16_t* FileName();

private:
    explicit CPublishLock(HANDLE file);

    HANDLE m_hFile;
};
