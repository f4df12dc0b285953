#include "host/editor/RecoveryCopy.h"

#include "host/files/FileBytes.h"
#include "platform/FileLayer.h"
#include "host/files/WindowsPath.h"

namespace {

const char16_t kWhat[] = u"recovery copy of the unsaved changes";

} // namespace

CString RecoveryCopyPath(const CString& record) { return record + u".recovery"; }

void KeepRecoveryCopy(const CString& record, const std::vector<unsigned char>& bytes)
{
    WriteFileBytes(RecoveryCopyPath(record), bytes.data(), bytes.size(), kWhat);
}

std::optional<std::vector<unsigned char>> ReadRecoveryCopy(const CString& record)
{
    const CString path = RecoveryCopyPath(record);
    if (!Exists(path))
        return std::nullopt;
    const std::string bytes = ReadFileBytes(path, kWhat);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void ForgetRecoveryCopy(const CString& record)
{
    const CString path = RecoveryCopyPath(record);
    if (Exists(path))
        AfxDeleteEntry(path);
}
