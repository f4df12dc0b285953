#include "platform/win/ConsoleText.h"

#include "platform/String.h"
#include "platform/Unicode.h"

bool WriteConsoleText(std::FILE* stream, DWORD which, std::string_view utf8)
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
