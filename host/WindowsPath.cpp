#include "WindowsPath.h"

#include <algorithm>
#include <vector>

CString FullPath(const CString& path)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetFullPathNameW(Wide(path), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return path;
        if (n < buffer.size()) {
            CString full(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<int>(n));
            // "C:\" keeps its separator; any other folder loses it.
            while (full.GetLength() > 3 && full[full.GetLength() - 1] == u'\\')
                full = full.Left(full.GetLength() - 1);
            return full;
        }
        buffer.resize(n);
    }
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
