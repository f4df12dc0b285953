#include "host/files/FileDigest.h"

#include "host/files/OwnFiles.h"
#include "platform/win/FileCalls.h"

#include <bcrypt.h>

#include <algorithm>
#include <vector>

namespace {

// A SHA-256 computation by the system's own provider.
class CSha256 {
public:
    CSha256()
    {
        if (BCryptOpenAlgorithmProvider(&m_hAlgorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0)
            m_hAlgorithm = nullptr;
        else if (BCryptCreateHash(m_hAlgorithm, &m_hHash, nullptr, 0, nullptr, 0, 0) != 0)
            m_hHash = nullptr;
    }
    CSha256(const CSha256&) = delete;
    CSha256& operator=(const CSha256&) = delete;
    ~CSha256()
    {
        if (m_hHash)
            BCryptDestroyHash(m_hHash);
        if (m_hAlgorithm)
            BCryptCloseAlgorithmProvider(m_hAlgorithm, 0);
    }

    bool Add(const void* data, ULONG size)
    {
        return m_hHash && BCryptHashData(m_hHash, static_cast<PUCHAR>(const_cast<void*>(data)), size, 0) == 0;
    }

    // The digest in hexadecimal, or empty when the provider failed.
    std::string Finish()
    {
        UCHAR digest[32] = {};
        if (!m_hHash || BCryptFinishHash(m_hHash, digest, sizeof(digest), 0) != 0)
            return std::string();
        static const char kDigits[] = "0123456789abcdef";
        std::string text;
        for (UCHAR byte : digest) {
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
        }
        return text;
    }

private:
    BCRYPT_ALG_HANDLE m_hAlgorithm { nullptr };
    BCRYPT_HASH_HANDLE m_hHash { nullptr };
};

} // namespace

std::string Sha256Hex(std::string_view bytes)
{
    CSha256 hash;
    constexpr size_t kPiece = 1 << 30;
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        if (!hash.Add(bytes.data() + at, static_cast<ULONG>(std::min(kPiece, bytes.size() - at))))
            return std::string();
    }
    return hash.Finish();
}

std::optional<FileIdentity> IdentityOfFile(const CString& path)
{
    HANDLE file = OpenOwnFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    CSha256 hash;
    std::vector<char> buffer(1 << 16);
    std::uint64_t size = 0;
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!Calls().readFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) || !hash.Add(buffer.data(), got)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        size += got;
    }
    // A read that ended short of the size the file has is no end.
    LARGE_INTEGER length {};
    ok = ok && GetFileSizeEx(file, &length) && static_cast<std::uint64_t>(length.QuadPart) == size;
    Calls().closeHandle(file);
    const std::string digest = ok ? hash.Finish() : std::string();
    if (digest.empty())
        return std::nullopt;
    return FileIdentity { size, digest };
}
