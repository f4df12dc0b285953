// A menu that mirrors a site structure: each folder an item without a link holding its pages and folders,
// each page an item that links its "url" with its "name" as text, in the site's order.
#pragma once

#include "model/MenuItem.h"
#include "model/MenuItemArray.h"

#include <cstddef>

class CXmlNode;

struct SiteMenu {
    CMenuItemArray items;
    size_t pages { 0 };  // the items that link a page
};

// The item for a page of the site: its "name" as text, its "url" as link.
CMenuItem PageItem(const CXmlNode& page);

// The elements below root down to depth levels (the root's children are level 1; 0 for every level).
// Other elements than folders and pages (bookmarks among them) make no items and are not looked into.
SiteMenu MenuFromSite(const CXmlNode& root, int depth);
