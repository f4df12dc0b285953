// The verbs of the module's native tool: each returns the exit status, with what it prints in out and the
// reason of a failure in error.
#pragma once

#include "PageMenu.h"
#include "platform/String.h"
#include "platform/Unicode.h"

#include <optional>
#include <string>
#include <vector>

int InspectRecord(const CString& path, std::string& out, CString& error);
// The element tree of a UTF-8 site text, from the root element.
int InspectSite(const CString& path, std::string& out, CString& error);
// The icon table as [name, code point] pairs in row order.
int InspectIcons(std::string& out);

// Writes the record that the JSON of InspectRecord describes; nothing is written when the JSON is refused.
int ImportRecord(const CString& jsonPath, const CString& recordPath, CString& error);
// Writes a fresh object's record whose items mirror the site text down to depth levels (0: all of them).
int NewRecordFromSite(const CString& recordPath, const CString& sitePath, int depth, CString& error);

struct ImportPageRequest {
    CString page;
    CString record;        // "-": standard output
    PageListChoice list;
    CString into;          // the record whose look and items the new one starts from ("-": standard input);
                           // empty: a fresh object's look
    std::optional<int> under;  // the page's items go after the sub-items of this item (-1: at the top level);
                               // none: they replace the menu's items
};
// Writes the record of a menu read from the nested list of links in an HTML page; nothing is written when the
// page is refused.
int ImportPage(const ImportPageRequest& request, std::string& out, CString& error);

struct AddPagesRequest {
    CString record;  // "-": standard input
    CString site;
    int under { -1 };  // the item's number in depth-first order; -1: the top level
    bool count { false };
};
// The record with an item for each page of the site that no item links yet, in the site's order, added
// after the sub-items of the item numbered under; or, with count, only how many pages those are.
int AddSitePages(const AddPagesRequest& request, std::string& out, CString& error);

struct CheckRequest {
    CString record;
    CString site;
    std::vector<CString> folders;
    bool json { false };
};
// 0 when nothing is found, 1 when something is (listed in out), 2 when the input cannot be checked.
int CheckRecord(const CheckRequest& request, std::string& out, CString& error);
