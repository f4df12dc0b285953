#include "Console.h"

#include "Interrupt.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <nlohmann/json.hpp>

// Output is the last thing a command does: an interrupted one prints none.
void WriteOut(const std::string& bytes)
{
    TestPause(u"output");
    StopIfInterrupted();
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void WriteOut(const CString& text) { WriteOut(Utf16ToUtf8(text.View())); }

void WriteError(const CString& line)
{
    const std::string bytes = Utf16ToUtf8(line.View()) + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

void WriteJsonStrings(const std::vector<CString>& items)
{
    nlohmann::json array = nlohmann::json::array();
    for (const CString& item : items)
        array.push_back(Utf16ToUtf8(item.View()));
    WriteOut(array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}
