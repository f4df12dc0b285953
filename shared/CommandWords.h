// The words after a verb, split alike by the host's command line and the module's tool: options written
// "--name value" or "--name=value" (a flag takes no value), in the order written, and the other words.
#pragma once

#include "platform/String.h"

#include <initializer_list>
#include <vector>

struct CommandOption {
    CString name;   // with its dashes: "--record"
    CString value;  // empty for a flag
};
struct CommandWords {
    std::vector<CString> plain;  // the words that are no option, in order
    std::vector<CommandOption> options;
};

// False with error naming the word: an option without its value, a flag with one, and, when plainWords is
// false, the first word that is no option.
inline bool SplitCommandWords(const std::vector<CString>& words, std::initializer_list<const char16_t*> flags,
    bool plainWords, CommandWords& split, CString& error)
{
    for (size_t i = 0; i < words.size(); ++i) {
        const CString& word = words[i];
        if (word.Left(2) != u"--" || word.GetLength() == 2) {
            if (!plainWords) {
                error.Format(u"unexpected argument \"%s\" (options start with --)", word);
                return false;
            }
            split.plain.push_back(word);
            continue;
        }
        const int equals = word.Find(u'=');
        CommandOption option { equals < 0 ? word : word.Left(equals), CString() };
        bool flag = false;
        for (const char16_t* name : flags)
            flag = flag || option.name == name;
        if (flag && equals >= 0) {
            error.Format(u"%s: takes no value", option.name);
            return false;
        }
        if (!flag && equals >= 0) {
            option.value = word.Mid(equals + 1);
        } else if (!flag && i + 1 < words.size()) {
            option.value = words[++i];
        } else if (!flag) {
            error.Format(u"%s: a value is missing", option.name);
            return false;
        }
        split.options.push_back(option);
    }
    return true;
}
