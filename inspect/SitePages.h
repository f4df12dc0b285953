// The pages of a site text and the page a menu link names in it, as the page picker and a browser see them.
#pragma once

#include "platform/String.h"

#include <string>
#include <unordered_map>
#include <vector>

class CXmlNode;

struct SitePages {
    std::vector<const CXmlNode*> inOrder;                       // every page, in document order
    std::unordered_map<std::u16string, const CXmlNode*> byUrl;  // the first page of each url
    const CXmlNode* current { nullptr };
};

// The pages below root at any depth; elements other than folders and pages are skipped with all below them.
SitePages CollectPages(const CXmlNode* root);

// A scheme (RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":") or "//" leaves the site.
bool LeavesSite(const CString& link);

struct SiteLink {
    CString page;      // empty: the current page
    CString bookmark;  // after "#", or empty
};
// The page and bookmark a link names inside the site: false for no link ("", "http://") and for a link that
// leaves the site. "./about.html?x=1" names the page "about.html", as a browser reads it.
bool LinkIntoSite(const CString& link, SiteLink& into);
