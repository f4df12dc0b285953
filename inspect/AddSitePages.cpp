#include "Inspect.h"

#include "RecordFile.h"
#include "SiteFile.h"
#include "SiteMenu.h"
#include "SitePages.h"
#include "model/MenuTree.h"
#include "site/XmlDocument.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

// What a link opens, for telling whether two links name one page: the page inside the site ("./a.html#top"
// and "a.html" are one), any other link as it is; empty for no link or the current page.
std::u16string PageKey(const CString& link)
{
    SiteLink into;
    if (LinkIntoSite(link, into))
        return std::u16string(into.page.View());
    if (link.IsEmpty() || link.CompareNoCase(u"http://") == 0)
        return {};
    return std::u16string(link.View());
}

std::unordered_set<std::u16string> LinkedPages(const CMenuItemArray& items)
{
    std::unordered_set<std::u16string> linked;
    WalkPreorder(items, [&](const CMenuItem& item) {
        linked.insert(PageKey(item.m_strURL));
        return false;
    });
    return linked;
}

// Each page of the site that no item links, once, in the site's order.
CMenuItemArray UnlinkedPageItems(const CMenuItemArray& items, const std::vector<const CXmlNode*>& pages)
{
    std::unordered_set<std::u16string> linked = LinkedPages(items);
    linked.insert({});
    CMenuItemArray added;
    for (const CXmlNode* page : pages) {
        const std::u16string key = PageKey(page->GetAttribute(u"url"));
        if (!key.empty() && linked.insert(key).second)
            added.push_back(PageItem(*page));
    }
    return added;
}

} // namespace

int AddSitePages(const AddPagesRequest& request, std::string& out, CString& error)
{
    CMenuSettings settings;
    RecordProgress progress;
    if (!ReadRecordFile(request.record, settings, progress, error) || RefuseNewerWriteBack(request.record, progress, error))
        return 1;
    CString text;
    if (!ReadSiteFile(request.site, text, error))
        return 1;
    CXmlDocument site;
    site.Parse(text);
    const std::vector<const CXmlNode*> pages = CollectPages(&site.m_Root).inOrder;
    if (std::none_of(pages.begin(), pages.end(), [](const CXmlNode* page) { return !page->AttributeView(u"url").empty(); })) {
        error.Format(u"%s: the site has no page with a url: there is nothing to add", request.site);
        return 1;
    }
    CMenuItemArray* under = &settings.m_Items;
    if (request.under >= 0) {
        int counter = -1;
        CMenuItem* parent = FindNumberedItem(settings.m_Items, request.under, counter);
        if (!parent) {
            error.Format(u"--under: the menu has no item %d; its items are numbered 0 to %d", request.under,
                CountItems(settings.m_Items) - 1);
            return 1;
        }
        under = &parent->m_SubItems;
    }
    CMenuItemArray added = UnlinkedPageItems(settings.m_Items, pages);
    if (request.count) {
        out = std::to_string(added.size()) + "\n";
        return 0;
    }
    for (CMenuItem& item : added)
        under->push_back(std::move(item));
    out = StoredRecordBytes(settings);
    return 0;
}
