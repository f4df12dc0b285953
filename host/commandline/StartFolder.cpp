#include "host/commandline/StartFolder.h"

#include "host/common/HostError.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"

#include <string>
#include <vector>

namespace {

// Wine's own code page for Unix names (CP_UNIXCP), in which it turned the variable into UTF-16.
constexpr UINT kUnixCodePage = 65010;

CString CurrentFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (n < buffer.size())
            return CString(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<int>(n));
        buffer.resize(n);
    }
}

CString WithoutLongForm(const CString& path) { return path.Left(4) == u"\\\\?\\" ? path.Mid(4) : path; }

bool SameFolder(const CString& a, const CString& b)
{
    const CString x = WithoutLongForm(FullPath(a));
    const CString y = WithoutLongForm(FullPath(b));
    return SameNameText(x, y);
}

// The Windows path Wine gives the Unix folder, or empty.
CString WindowsFolder(const std::wstring& unix)
{
    using ToDos = wchar_t*(CDECL*)(const char*);
    static const ToDos toDos = reinterpret_cast<ToDos>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos)
        return CString();
    const int size = WideCharToMultiByte(kUnixCodePage, 0, unix.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return CString();
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(kUnixCodePage, 0, unix.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    wchar_t* dos = toDos(bytes.c_str());
    if (!dos)
        return CString();
    const CString folder(reinterpret_cast<const char16_t*>(dos));
    HeapFree(GetProcessHeap(), 0, dos);
    return folder;
}

} // namespace

void EnterStartFolder()
{
    const DWORD size = GetEnvironmentVariableW(L"CORVANE_START_FOLDER", nullptr, 0);
    if (size == 0 || !GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name"))
        return;
    std::wstring unix(size, L'\0');
    unix.resize(GetEnvironmentVariableW(L"CORVANE_START_FOLDER", unix.data(), size));
    const CString folder = WindowsFolder(unix);
    const CString shown(reinterpret_cast<const char16_t*>(unix.c_str()));
    if (folder.IsEmpty())
        throw HostError { shown + u": cannot run in this folder: Wine gives it no Windows path" };
    if (SameFolder(CurrentFolder(), folder))
        return;
    if (!SetCurrentDirectoryW(Wide(folder)) || !SameFolder(CurrentFolder(), folder)) {
        throw HostError { shown + u": cannot run in this folder, which the system could not enter: "
            + AfxSystemErrorText(GetLastError()) + u"; run the command from another folder" };
    }
}
