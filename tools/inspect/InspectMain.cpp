// ramulet-inspect: shows what stored records, site texts and the icon table hold, as JSON, without Wine.
#include "Inspect.h"

#include "platform/Unicode.h"

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "usage: ramulet-inspect record RECORD | site SITE_TEXT | icons\n";

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    CString error;
    int status = 2;
    if (argc == 3 && std::strcmp(argv[1], "record") == 0)
        status = InspectRecord(Utf8ToUtf16(argv[2]), out, error);
    else if (argc == 3 && std::strcmp(argv[1], "site") == 0)
        status = InspectSite(Utf8ToUtf16(argv[2]), out, error);
    else if (argc == 2 && std::strcmp(argv[1], "icons") == 0)
        status = InspectIcons(out);
    else {
        std::fputs(kUsage, stderr);
        return status;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!error.IsEmpty())
        std::fprintf(stderr, "%s\n", Utf16ToUtf8(error.View()).c_str());
    return status;
}
