// What the editor asks the module's tool about a record: the record handed over is always the object's own
// stored bytes, and a record that comes back is made by the module's code. Failures throw HostError.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <optional>
#include <vector>

// One item of the menu in the order of the object's link slots (depth first, each item before its sub-items):
// its text, and how deep it lies (0 for a top-level item).
struct OutlineItem {
    CString text;
    int depth { 0 };
};
std::vector<OutlineItem> RecordOutline(const std::vector<BYTE>& record);

// Where added items go: after the sub-items of an item (its number in the order above), or at the top level.
inline constexpr int kTopOfMenu = -1;

// How many pages of the site (a site text, as --site takes it) no item links yet.
int UnlinkedSitePageCount(const std::vector<BYTE>& record, const CString& site);
// The record with an item for each of those pages, in the site's order, added under the item.
std::vector<BYTE> WithUnlinkedSitePages(const std::vector<BYTE>& record, const CString& site, int under);

// The menu of the nested list of links in an HTML page, in a fresh object's record.
std::vector<BYTE> RecordFromPage(const CString& page);
// The record with the page's items in place of its own, or, with under, added after the sub-items of that item
// (kTopOfMenu: at the top level).
std::vector<BYTE> WithPageItems(const std::vector<BYTE>& record, const CString& page, std::optional<int> under);
