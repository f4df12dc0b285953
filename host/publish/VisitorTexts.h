// The words that the page and its layer add for visitors (the menu's own texts are the object's), in the
// page's language.
#pragma once

#include "platform/String.h"

struct VisitorTexts {
    const char16_t* skipMenu;     // the link past the menu
    const char16_t* skipBranch;   // the link past an open branch; "{label}" stands for the branch's label
    const char16_t* subpages;     // the fold icon before a branch's own link, read as its name; "{label}" as above
    const char16_t* newWindow;    // read after a link that opens another window
    const char16_t* currentPage;  // read after the current page's link where no script marks it
};

// The texts of the language tag's first subtag, in any letter case; English for a language without texts
// of its own.
const VisitorTexts& VisitorTextsFor(const CString& lang);
