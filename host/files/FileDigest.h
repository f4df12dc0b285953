// What a file holds, told by its size and the SHA-256 digest of its bytes: enough to know later that a file
// is still the one the host wrote.
#pragma once

#include "platform/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FileIdentity {
    std::uint64_t size;
    std::string sha256;  // 64 lower-case hexadecimal digits
};

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// The identity of a plain file reached by that very path (OwnFiles.h), read in pieces; nothing when it is not
// one or cannot be read whole.
std::optional<FileIdentity> IdentityOfFile(const CString& path);
