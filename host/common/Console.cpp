#include "host/common/Console.h"

#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/common/SystemError.h"
#include "platform/Unicode.h"
#include "platform/win/ConsoleText.h"

#include <cstdio>
#include <nlohmann/json.hpp>

// Output is the last thing a command does: an interrupted one prints none.
void WriteOut(const std::string& bytes)
{
    TestPause(u"output");
    StopIfInterrupted();
    // Output that was lost is a failure, not a success with nothing printed.
    if (!WriteConsoleText(stdout, STD_OUTPUT_HANDLE, bytes)) {
        const DWORD error = GetLastError();
        throw HostError { u"cannot write the output: " + (error ? AfxSystemErrorText(error) : CString(u"it was not taken")) };
    }
}

void WriteOut(const CString& text) { WriteOut(Utf16ToUtf8(text.View())); }

void WriteError(const CString& line)
{
    // The editor's window program started from a shortcut or Explorer has no standard error to say it on.
    const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(line.GetString()), L"Corvane", MB_OK | MB_ICONERROR);
        return;
    }
    WriteConsoleText(stderr, STD_ERROR_HANDLE, Utf16ToUtf8(line.View()) + "\n");
}

void WriteJsonStrings(const std::vector<CString>& items)
{
    nlohmann::json array = nlohmann::json::array();
    for (const CString& item : items)
        array.push_back(Utf16ToUtf8(item.View()));
    WriteOut(array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}
