// Options that set an object up before a command reads it, applied in the order written.
#pragma once

#include "host/common/Commands.h"
#include "shared/CommandWords.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using CommandOptions = std::vector<CommandOption>;

// The words after a verb as options, each "--name value" or "--name=value"; the flags given take no value.
// Throws HostError for a word that is not an option and for an option without its value.
CommandOptions SplitOptions(const CommandArgs& args, std::initializer_list<const char16_t*> flags = {});

// --record R loads R; --site S hands the text of S (UTF-8, or UTF-16 with a byte order mark) to
// SetSiteStructure; --folder EXT|SUB hands every entry given so far to SetPublishFolders; --breakpoint N
// selects breakpoint N; --set-url N=TEXT calls SetURL for a link N that the menu has.
// Throws HostError for anything else.
struct ObjectSetup {
    CStringArray folders;  // the publish-folder table as handed over last
    CString recordFolder;  // the folder of the record loaded last, where its relative local links start
};
// The text of each --site file as read once, by its path as given. The editor applies its options to every
// object it makes (undo, open, publish): a site file changed or removed since the editor began must not
// change what those objects hold, nor make them fail.
using SiteTexts = std::map<std::u16string, CString>;
SiteTexts ReadSiteTexts(const CommandOptions& options);
// With siteTexts, --site takes its text from there.
ObjectSetup ApplyObjectOptions(IPageObjectExtension& object, const CommandOptions& options,
    const SiteTexts* siteTexts = nullptr);

// The file of the last --site among the options (the one the object keeps), or empty.
CString LastSiteOption(const CommandOptions& options);

// The site text of --site as the host keeps it: UTF-8 (a byte order mark allowed) or UTF-16 with a byte order
// mark; anything else throws HostError naming the offset of its first bad byte.
CString ReadSiteText(const CString& path);

// A decimal int option value; throws HostError naming the option otherwise.
int ParseOptionNumber(const CString& text, const char16_t* option);
