// A menu read from the nested list of links in an HTML page: one item for each list element, with the
// link's text (or the element's own) as text, its link and target as written, and its nested lists as the
// item's sub-items. An element without a link of its own is a folder label.
#pragma once

#include "model/MenuItem.h"
#include "platform/String.h"

#include <cstdint>
#include <string>
#include <string_view>

// Larger pages are refused before they are parsed: a page with a menu is rarely more than a few hundred
// kilobytes, and the parsed tree takes many times the page's size.
inline constexpr std::uint64_t kMaxPageBytes = std::uint64_t(8) << 20;
// So are pages with more "<" than this: the HTML5 rules look through the open elements at many tags, so a
// parse takes time as the square of the nesting, and a page of 60000 nested elements takes seconds.
inline constexpr size_t kMaxPageTags = 60000;

// Which list of the page: the lists that lie in no other list are numbered from 1 in the page's order.
struct PageListChoice {
    int number { 0 };  // 0: not chosen by number
    CString id;        // the list with this id, or the first list inside the element with it; empty: none
};

// Without a choice, the list with the most links among those inside a nav element, or among all lists when
// no nav holds one. False with the reason in error when the page has no such list or it has no items.
bool MenuFromPage(std::string_view utf8, const PageListChoice& choice, CMenuItemArray& items, CString& error);

// The text of a page as the item's text holds it: runs of white space become one space and none is kept at
// either end, as a browser shows it; a no-break space is a space, since the menu writes every space as one.
std::string CollapseText(std::string_view text);
