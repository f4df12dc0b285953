// A program that loads a module from a folder of its own choosing, as a page builder loads its extensions:
// it creates an object, lets the class library's end-of-record error cross the module into it, and prints
// what it saw as UTF-8 lines.
#include "host/module/ExtensionModule.h"
#include "host/common/HostError.h"
#include "host/files/RecordFile.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

void PrintLine(const CString& text) { std::printf("%s\n", Utf16ToUtf8(text.View()).c_str()); }

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    _setmode(_fileno(stdout), _O_BINARY);
    CExtensionModule module(reinterpret_cast<const char16_t*>(argv[1]));
    if (!module.IsLoaded()) {
        PrintLine(module.Error());
        return 1;
    }
    auto object = module.CreateObject();
    CString line;
    line.Format(u"links: %d", object->GetURLCount());
    PrintLine(line);
    std::vector<BYTE> record = RecordBytes(*object);
    record.resize(100);
    try {
        LoadRecordBytes(*object, record);
        PrintLine(u"a short record loaded");
    } catch (const HostError& e) {
        PrintLine(e.message);
    }
    return 0;
}
