#include "extension/HelpFile.h"

#include "extension/win/ModuleState.h"
#include "platform/String.h"

#include <shellapi.h>

void OpenHelpFile()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(g_RamuletModule.hModule, path, MAX_PATH);
    CString document(reinterpret_cast<const char16_t*>(path));
    document.Replace(u".kvx", u".pdf");
    document.Replace(u".ukvx", u".pdf");
    ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(document.GetString()), nullptr, nullptr, SW_SHOWNORMAL);
}
