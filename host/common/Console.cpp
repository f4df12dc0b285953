#include "host/common/Console.h"

#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/common/SystemError.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

// A console shows bytes in its own code page, so it is given the text as UTF-16; a file or a pipe gets UTF-8.
// False when not all of it was taken (a full disk, a reader that went away), with the error set.
bool Write(FILE* stream, DWORD which, const std::string& utf8)
{
    const HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        const bool all = std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
        return std::fflush(stream) == 0 && all;
    }
    std::fflush(stream);
    const CString text = Utf8ToUtf16(utf8);
    const char16_t* next = text.GetString();
    size_t left = static_cast<size_t>(text.GetLength());
    while (left > 0) {
        // Older consoles refuse large writes; a piece never ends between the halves of a surrogate pair.
        DWORD piece = left < 8192 ? static_cast<DWORD>(left) : 8192;
        if (piece < left && next[piece - 1] >= 0xD800 && next[piece - 1] <= 0xDBFF)
            --piece;
        DWORD written = 0;
        if (!::WriteConsoleW(handle, next, piece, &written, nullptr) || written == 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

// Output is the last thing a command does: an interrupted one prints none.
void WriteOut(const std::string& bytes)
{
    TestPause(u"output");
    StopIfInterrupted();
    // Output that was lost is a failure, not a success with nothing printed.
    if (!Write(stdout, STD_OUTPUT_HANDLE, bytes)) {
        const DWORD error = GetLastError();
        throw HostError { u"cannot write the output: " + (error ? AfxSystemErrorText(error) : CString(u"it was not taken")) };
    }
}

void WriteOut(const CString& text) { WriteOut(Utf16ToUtf8(text.View())); }

void WriteError(const CString& line) { Write(stderr, STD_ERROR_HANDLE, Utf16ToUtf8(line.View()) + "\n"); }

void WriteJsonStrings(const std::vector<CString>& items)
{
    nlohmann::json array = nlohmann::json::array();
    for (const CString& item : items)
        array.push_back(Utf16ToUtf8(item.View()));
    WriteOut(array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}
