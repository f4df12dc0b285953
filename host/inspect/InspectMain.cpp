// ramulet-inspect: shows what stored records and site texts hold, as JSON, without Wine.
#include "Inspect.h"

#include "platform/Unicode.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "record") != 0) {
        std::fputs("usage: ramulet-inspect record RECORD\n", stderr);
        return 2;
    }
    std::string out;
    CString error;
    const int status = InspectRecord(Utf8ToUtf16(argv[2]), out, error);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!error.IsEmpty())
        std::fprintf(stderr, "%s\n", Utf16ToUtf8(error.View()).c_str());
    return status;
}
