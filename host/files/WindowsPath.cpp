#include "host/files/WindowsPath.h"

#include <algorithm>
#include <vector>

CString FullPathFrom(const CString& base, const CString& path)
{
    const bool rooted = path.Left(1) == u"\\" || path.Left(1) == u"/";
    const bool drive = path.GetLength() >= 2 && path[1] == u':';
    return FullPath(rooted || drive || path.IsEmpty() ? path : JoinPath(base, path));
}

CString ParentPath(const CString& path)
{
    const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    if (slash < 0 || slash + 1 == path.GetLength())
        return CString();
    // "C:\x" is held by "C:\".
    if (slash == 2 && path[1] == u':')
        return path.Left(3);
    return path.Left(slash);
}

CString LastComponent(const CString& path)
{
    return path.Mid(std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/')) + 1);
}

bool SameNameText(const CString& a, const CString& b)
{
    return CompareStringOrdinal(Wide(a), a.GetLength(), Wide(b), b.GetLength(), TRUE) == CSTR_EQUAL;
}

CString RealPath(const CString& path)
{
    // No access asked: a file that cannot be read still tells where it is.
    HANDLE file = CreateFileW(Wide(AfxLongPath(path)), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CString();
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD n = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
    }
    CloseHandle(file);
    if (n == 0 || n >= buffer.size())
        return CString();
    CString real(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<int>(n));
    if (real.Left(8) == u"\\\\?\\UNC\\")
        real = u"\\" + real.Mid(7);
    else if (real.Left(4) == u"\\\\?\\")
        real = real.Mid(4);
    return FullPath(real);
}

bool IsWithin(const CString& path, const CString& folder)
{
    if (folder.IsEmpty() || path.GetLength() < folder.GetLength())
        return false;
    const bool sameStart = CompareStringOrdinal(Wide(path), folder.GetLength(), Wide(folder), folder.GetLength(), TRUE) == CSTR_EQUAL;
    return sameStart
        && (path.GetLength() == folder.GetLength() || path[folder.GetLength()] == u'\\'
            || folder[folder.GetLength() - 1] == u'\\');
}
