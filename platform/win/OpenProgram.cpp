#include "platform/win/OpenProgram.h"

#include <iterator>
#include <shlwapi.h>
#include <string>

namespace {

// Whether the double of Windows' classes says that no program opens files of the extension.
bool NoProgramInDouble(const wchar_t* extension)
{
    wchar_t behaviours[4096] = {};
    const DWORD n = GetEnvironmentVariableW(L"RAMULET_TEST_WINDOWS_SHELL", behaviours, static_cast<DWORD>(std::size(behaviours)));
    if (n == 0 || n >= std::size(behaviours))
        return false;
    const std::wstring all = std::wstring(L";") + behaviours + L";";
    const std::wstring wanted = std::wstring(L";no-program=") + extension + L";";
    for (size_t at = 0; at + wanted.size() <= all.size(); ++at) {
        if (CompareStringOrdinal(all.c_str() + at, static_cast<int>(wanted.size()), wanted.c_str(),
                static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL)
            return true;
    }
    return false;
}

} // namespace

bool IsOpenProgramRegistered(const wchar_t* extension)
{
    if (NoProgramInDouble(extension))
        return false;
    wchar_t command[2048] = {};
    DWORD length = static_cast<DWORD>(std::size(command));
    const HRESULT found = AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_COMMAND, extension, L"open", command, &length);
    // A command longer than the buffer is one all the same.
    return SUCCEEDED(found) || found == E_POINTER;
}
