// ramulet-inspect: the module's native tool. It shows what stored records, site texts and the icon table
// hold as JSON, and makes records (from JSON or from a site text) and checks them, without Wine.
#include "Inspect.h"
#include "OutputFile.h"
#include "StandardText.h"
#include "ToolMain.h"

#include "platform/Exception.h"
#include "platform/Unicode.h"
#include "shared/CommandWords.h"
#include "shared/ToolVerbs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

std::string Usage()
{
    std::string text;
    for (const ToolVerb& verb : kToolVerbs)
        text += (text.empty() ? "usage: ramulet-inspect " : "       | ") + Utf16ToUtf8(ToolVerbUsage(verb, false).View()) + "\n";
    return text;
}

// The words after the verb, split as the host splits its own.
bool SplitWords(int argc, char** argv, std::initializer_list<const char16_t*> flags, CommandWords& words, CString& error)
{
    std::vector<CString> given;
    for (int i = 2; i < argc; ++i)
        given.push_back(Utf8ToUtf16(argv[i]));
    return SplitCommandWords(given, flags, true, words, error);
}

// A number of up to nine decimal digits, nothing else.
bool ReadDecimal(const CString& text, int& value)
{
    value = 0;
    bool ok = !text.IsEmpty() && text.GetLength() <= 9;
    for (int i = 0; ok && i < text.GetLength(); ++i) {
        ok = text[i] >= u'0' && text[i] <= u'9';
        value = value * 10 + (text[i] - u'0');
    }
    return ok;
}

bool ParseDepth(const CString& text, int& depth, CString& error)
{
    int value = 0;
    if (!ReadDecimal(text, value) || value < 1) {
        error.Format(u"--depth: \"%s\" is not a number of levels from 1 on", text);
        return false;
    }
    depth = value;
    return true;
}

int RunNew(int argc, char** argv, CString& error)
{
    CommandWords words;
    if (!SplitWords(argc, argv, {}, words, error))
        return 1;
    CString site;
    int depth = 0;
    for (const auto& [name, value] : words.options) {
        if (name == u"--from-site") {
            site = value;
        } else if (name == u"--depth") {
            if (!ParseDepth(value, depth, error))
                return 1;
        } else {
            error.Format(u"unknown option \"%s\"", name);
            return 1;
        }
    }
    if (words.plain.size() != 1 || site.IsEmpty()) {
        error = u"usage: new RECORD --from-site SITE [--depth N]";
        return 1;
    }
    return NewRecordFromSite(words.plain[0], site, depth, error);
}

bool ParseItemNumber(const CString& text, int& number, CString& error)
{
    if (!ReadDecimal(text, number)) {
        error.Format(u"--under: \"%s\" is not an item number (0 is the first item)", text);
        return false;
    }
    return true;
}

// The record comes in and goes out whole: "-" or no RECORD reads it from standard input, and the new record goes to
// standard output, so a program holding a menu in memory writes no file.
int RunAddPages(int argc, char** argv, std::string& out, CString& error)
{
    CommandWords words;
    if (!SplitWords(argc, argv, { u"--count" }, words, error))
        return 1;
    AddPagesRequest request;
    for (const auto& [name, value] : words.options) {
        if (name == u"--site") {
            request.site = value;
        } else if (name == u"--under") {
            if (!ParseItemNumber(value, request.under, error))
                return 1;
        } else if (name == u"--count") {
            request.count = true;
        } else {
            error.Format(u"unknown option \"%s\"", name);
            return 1;
        }
    }
    if (words.plain.size() > 1 || request.site.IsEmpty()) {
        error = u"usage: add-pages [RECORD] --site SITE [--under N] [--count]";
        return 1;
    }
    request.record = words.plain.empty() ? CString(u"-") : words.plain[0];
    return AddSitePages(request, out, error);
}

// For the editor as for a script: --into starts from a record (or standard input), and RECORD "-" is
// standard output.
int RunImportPage(int argc, char** argv, std::string& out, CString& error)
{
    CommandWords words;
    if (!SplitWords(argc, argv, {}, words, error))
        return 1;
    ImportPageRequest request;
    for (const auto& [name, value] : words.options) {
        if (name == u"--list") {
            if (!ReadDecimal(value, request.list.number) || request.list.number < 1) {
                error.Format(u"--list: \"%s\" is not a list's number (1 is the first list)", value);
                return 1;
            }
        } else if (name == u"--id") {
            request.list.id = value;
            if (value.IsEmpty()) {
                error = u"--id: an id is empty";
                return 1;
            }
        } else if (name == u"--into") {
            request.into = value;
        } else if (name == u"--under") {
            int number = -1;
            if (value != u"top" && !ReadDecimal(value, number)) {
                error.Format(u"--under: \"%s\" is neither an item number (0 is the first item) nor top", value);
                return 1;
            }
            request.under = number;
        } else {
            error.Format(u"unknown option \"%s\"", name);
            return 1;
        }
    }
    const bool both = request.list.number > 0 && !request.list.id.IsEmpty();
    if (words.plain.size() != 2 || both || (request.under && request.into.IsEmpty())) {
        error = u"usage: import-page PAGE RECORD [--list N | --id ID] [--into RECORD [--under N|top]]";
        return 1;
    }
    request.page = words.plain[0];
    request.record = words.plain[1];
    return ImportPage(request, out, error);
}

int RunCheck(int argc, char** argv, std::string& out, CString& error)
{
    CommandWords words;
    if (!SplitWords(argc, argv, { u"--json" }, words, error))
        return 2;
    CheckRequest request;
    for (const auto& [name, value] : words.options) {
        if (name == u"--site") {
            request.site = value;
        } else if (name == u"--folder") {
            request.folders.push_back(value);
        } else if (name == u"--json") {
            request.json = true;
        } else {
            error.Format(u"unknown option \"%s\"", name);
            return 2;
        }
    }
    if (words.plain.size() != 1) {
        error = u"usage: check RECORD [--site SITE] [--folder EXT|SUB]... [--json]";
        return 2;
    }
    request.record = words.plain[0];
    return CheckRecord(request, out, error);
}

int Run(int argc, char** argv, std::string& out, CString& error)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            out = Usage();
            return 0;
        }
    }
    const auto is = [&](const char* verb) { return argc > 1 && std::strcmp(argv[1], verb) == 0; };
    if (is("record") && argc == 3)
        return InspectRecord(Utf8ToUtf16(argv[2]), out, error);
    if (is("site") && argc == 3)
        return InspectSite(Utf8ToUtf16(argv[2]), out, error);
    if (is("icons") && argc == 2)
        return InspectIcons(out);
    if (is("import") && argc == 4)
        return ImportRecord(Utf8ToUtf16(argv[2]), Utf8ToUtf16(argv[3]), error);
    if (is("new"))
        return RunNew(argc, argv, error);
    if (is("check"))
        return RunCheck(argc, argv, out, error);
    if (is("add-pages"))
        return RunAddPages(argc, argv, out, error);
    if (is("import-page"))
        return RunImportPage(argc, argv, out, error);
    bool known = false;
    for (const ToolVerb& verb : kToolVerbs)
        known = known || (argc > 1 && Utf8ToUtf16(argv[1]) == verb.verb);
    if (argc > 1 && !known)
        error = u"unknown command \"" + Utf8ToUtf16(argv[1]) + u"\"; " + Utf8ToUtf16(Usage());
    else
        error = Utf8ToUtf16(Usage());
    error.TrimRight();
    return 1;
}

} // namespace

int ToolMain(int argc, char** argv)
{
    WatchForInterrupt();
    std::string out;
    CString error;
    int status = 1;
    try {
        status = Run(argc, argv, out, error);
    } catch (const std::exception& e) {
        error = u"inspect failed: " + Utf8ToUtf16(e.what());
        status = -1;
    } catch (const CException&) {
        error = u"inspect failed in the class library";
        status = -1;
    }
    // A check that found something prints what it found; any other failure prints only its reason.
    const bool check = argc > 1 && std::strcmp(argv[1], "check") == 0;
    if (status == -1)
        status = check ? 2 : 1;
    if (WasInterrupted()) {
        WriteStandardText(stderr, "interrupted\n");
        return 130;
    }
    // Output lost on a full disk or to a reader that went away is a failure, not a result.
    if ((status == 0 || (check && status == 1))
        && !WriteStandardText(stdout, out)) {
        WriteStandardText(stderr, std::string("cannot write the output: ") + std::strerror(errno) + "\n");
        return check ? 2 : 1;
    }
    if (status != 0 && !(check && status == 1)) {
        if (error.IsEmpty())
            error = u"inspect failed";
        WriteStandardText(stderr, Utf16ToUtf8(error.View()) + "\n");
    }
    if (check && status != 0 && status != 1)
        return 2;
    return status == 0 ? 0 : 1;
}
