// ramulet-inspect: shows what stored records, site texts and the icon table hold, as JSON, without Wine.
#include "Inspect.h"

#include "platform/Exception.h"
#include "platform/Unicode.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const char kUsage[] = "usage: ramulet-inspect record RECORD | site SITE_TEXT | icons\n";

// Prints the JSON only when all of it was made; an error is one line.
int Run(int argc, char** argv, std::string& out, CString& error)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            out = kUsage;
            return 0;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "record") == 0)
        return InspectRecord(Utf8ToUtf16(argv[2]), out, error);
    if (argc == 3 && std::strcmp(argv[1], "site") == 0)
        return InspectSite(Utf8ToUtf16(argv[2]), out, error);
    if (argc == 2 && std::strcmp(argv[1], "icons") == 0)
        return InspectIcons(out);
    const bool known = argc > 1
        && (std::strcmp(argv[1], "record") == 0 || std::strcmp(argv[1], "site") == 0 || std::strcmp(argv[1], "icons") == 0);
    if (argc > 1 && !known)
        error = u"unknown command \"" + Utf8ToUtf16(argv[1]) + u"\"; " + Utf8ToUtf16(kUsage);
    else
        error = Utf8ToUtf16(kUsage);
    error.TrimRight();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    CString error;
    int status = 1;
    try {
        status = Run(argc, argv, out, error);
    } catch (const std::exception& e) {
        error = u"inspect failed: " + Utf8ToUtf16(e.what());
    } catch (const CException&) {
        error = u"inspect failed in the class library";
    }
    if (status == 0)
        std::fwrite(out.data(), 1, out.size(), stdout);
    else if (error.IsEmpty())
        error = u"inspect failed";
    if (status != 0)
        std::fprintf(stderr, "%s\n", Utf16ToUtf8(error.View()).c_str());
    return status == 0 ? 0 : 1;
}
