// The verbs of the module's tool, each with what follows it: the tool takes and lists them, the host lists them in
// its usage as ./corvane takes them, and ./corvane runs them in the tool. ./corvane reads the rows of kToolVerbs
// from this file: keep each row on one line, in the form written here.
#pragma once

#include "platform/String.h"

enum class ToolVerbWords {
    kInspect,  // ./corvane takes it after "inspect"
    kOwn,      // ./corvane takes it as it is: a verb of its own, or with the option named, one the host has too
};
using enum ToolVerbWords;

struct ToolVerb {
    const char16_t* verb;
    ToolVerbWords words;
    const char16_t* option;  // with kOwn: the option that makes a verb of the host's the tool's; or null
    const char16_t* usage;   // what follows the verb
};

inline constexpr ToolVerb kToolVerbs[] = {
    { u"record", kInspect, nullptr, u"RECORD|-" },
    { u"site", kInspect, nullptr, u"SITE_TEXT" },
    { u"icons", kInspect, nullptr, u"" },
    { u"add-pages", kInspect, nullptr, u"[RECORD] --site SITE [--under N] [--count]" },
    { u"new", kOwn, u"--from-site", u"RECORD --from-site SITE [--depth N]" },
    { u"import", kOwn, nullptr, u"JSON RECORD" },
    { u"import-page", kOwn, nullptr, u"PAGE RECORD [--list N | --id ID] [--into RECORD [--under N|top]]" },
    { u"check", kOwn, nullptr, u"RECORD [--site S] [--folder EXT|SUB]... [--json]" },
};

// One verb's usage line, after "corvane " (as ./corvane takes it) or after the tool's name.
inline CString ToolVerbUsage(const ToolVerb& verb, bool asCorvane)
{
    CString line = asCorvane && verb.words == kInspect ? CString(u"inspect ") : CString();
    line += verb.verb;
    if (*verb.usage)
        line += CString(u" ") + verb.usage;
    return line;
}
