#include "CheckRecord.h"

#include "SitePages.h"

#include "model/MenuItem.h"
#include "platform/Characters.h"
#include "shared/LinkSchemes.h"
#include "platform/FileSystem.h"
#include "site/XmlDocument.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

bool IsElement(const CXmlNode& node, const char16_t* name) { return node.m_strName.CompareNoCase(name) == 0; }

bool HasBookmark(const CXmlNode& page, const CString& name)
{
    for (POSITION pos = page.m_Children.GetHeadPosition(); pos;) {
        const CXmlNode* child = page.m_Children.GetNext(pos);
        if (IsElement(*child, u"bookmark") && child->AttributeView(u"name") == name.View())
            return true;
    }
    return false;
}

// The link's local file as the host reads it: a drive as it is, or under Wine through the prefix's dosdevices;
// a relative path from the record's folder.
CString LocalFile(const CString& path, const CheckSetup& setup)
{
    CString local = path;
    local.Replace(u'\\', u'/');
    const bool drive = local.GetLength() >= 2 && local[1] == u':'
        && ((local[0] >= u'a' && local[0] <= u'z') || (local[0] >= u'A' && local[0] <= u'Z'));
    if (drive && setup.winePrefix.IsEmpty())
        return local;
    if (drive) {
        CString letter = local.Left(1);
        letter.MakeLower();
        return setup.winePrefix + u"/dosdevices/" + letter + u":" + local.Mid(2);
    }
    if (local.Left(1) == u"/")
        return local;
    return setup.recordFolder + u"/" + local;
}

void CheckLink(const CMenuItem& item, int number, const SitePages& pages, const CheckSetup& setup,
    std::vector<LinkFinding>& findings)
{
    const CString& link = item.m_strURL;
    const auto add = [&](const char* kind, const CString& message) {
        findings.push_back({ number, kind, item.m_strText, link, message });
    };
    if (link.IsEmpty() || link.CompareNoCase(u"http://") == 0)
        return;
    if (const char16_t* what = LinkSchemeWarning(link.View())) {
        add("script-link", CString(u"the link ") + what);
        return;
    }
    // The links that publish copies a file for: "file://" and a path with a folder in it.
    if (link.Find(u"file://") == 0) {
        if (link.ReverseFind(u'\\') < 7)
            return;
        const CString file = LocalFile(link.Mid(7), setup);
        const CString problem = AfxInputFileProblem(AfxGetFileStatus(file));
        if (!problem.IsEmpty())
            add("missing-file", u"the linked file " + file + u" cannot be read: " + problem);
        return;
    }
    SiteLink into;
    if (!setup.site || !LinkIntoSite(link, into))
        return;
    const CString& page = into.page;
    const CString& bookmark = into.bookmark;
    const CXmlNode* node = nullptr;
    if (page.IsEmpty()) {
        node = pages.current;
        if (!node) {
            add("no-bookmark", u"the bookmark \"" + bookmark + u"\" is on the current page, and the site marks no page as current");
            return;
        }
    } else {
        const auto found = pages.byUrl.find(std::u16string(page.View()));
        if (found == pages.byUrl.end()) {
            add("no-page", u"no page of the site has the url \"" + page + u"\"");
            return;
        }
        node = found->second;
    }
    if (!bookmark.IsEmpty() && !HasBookmark(*node, bookmark))
        add("no-bookmark", u"the page \"" + node->GetAttribute(u"name") + u"\" has no bookmark \"" + bookmark + u"\"");
}

} // namespace

// Items are numbered depth first, each before its sub-items; each level keeps the texts its items had so far.
std::vector<LinkFinding> CheckMenu(const CMenuItemArray& items, const CheckSetup& setup)
{
    const SitePages pages = CollectPages(setup.site);
    struct Level {
        const CMenuItemArray* items;
        size_t next;
        std::unordered_map<std::u16string, int> texts;  // lowered text -> the first item's number
    };
    std::vector<LinkFinding> findings;
    std::vector<Level> levels;
    levels.push_back({ &items, 0, {} });
    int number = -1;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.items->size()) {
            levels.pop_back();
            continue;
        }
        const CMenuItem& item = (*level.items)[level.next++];
        ++number;
        if (TrimWhiteSpace(item.m_strText.View()).empty()) {
            findings.push_back({ number, "no-text", item.m_strText, item.m_strURL, u"the item has no text" });
        } else {
            CString lowered = item.m_strText;
            lowered.MakeLower();
            const auto [first, added] = level.texts.emplace(std::u16string(lowered.View()), number);
            if (!added) {
                CString message;
                message.Format(u"item %d under the same parent has the same text", first->second);
                findings.push_back({ number, "duplicate-text", item.m_strText, item.m_strURL, message });
            }
        }
        CheckLink(item, number, pages, setup, findings);
        if (!item.m_SubItems.empty())
            levels.push_back({ &item.m_SubItems, 0, {} });
    }
    return findings;
}
