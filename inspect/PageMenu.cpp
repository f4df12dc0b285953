#include "PageMenu.h"

#include "HtmlPage.h"
#include "model/MenuItem.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kFolderClass[] = "treemenu_folder";
constexpr char kItemClass[] = "treemenu_item";
constexpr char kExpandedClass[] = "treemenu_expanded";

const GumboVector* Children(const GumboNode& node)
{
    if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE)
        return &node.v.element.children;
    if (node.type == GUMBO_NODE_DOCUMENT)
        return &node.v.document.children;
    return nullptr;
}

const GumboNode& Child(const GumboVector& children, unsigned i) { return *static_cast<const GumboNode*>(children.data[i]); }

bool IsList(const GumboNode& node)
{
    const GumboTag tag = HtmlTag(node);
    return tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL;
}

// Elements whose content is no text of the page (or, for select, no text of an item).
bool IsHidden(const GumboNode& node)
{
    if (node.type == GUMBO_NODE_TEMPLATE)
        return true;
    switch (HtmlTag(node)) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
        return true;
    default:
        return false;
    }
}

// Elements that a browser shows on lines of their own: their text is a word apart from the text around.
bool IsBlock(const GumboNode& node)
{
    switch (HtmlTag(node)) {
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_ADDRESS:
        return true;
    default:
        return false;
    }
}

bool IsLink(const GumboNode& node) { return HtmlTag(node) == GUMBO_TAG_A && AttributeValue(node, "href"); }

// Visits the node's descendants in document order with an explicit stack (a page is as deep as it likes);
// visit returns false to leave the node's own descendants out.
template <typename Visit>
void WalkBelow(const GumboNode& top, Visit visit)
{
    struct Frame {
        const GumboNode* node;
        unsigned next;
    };
    std::vector<Frame> stack { { &top, 0 } };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector* children = Children(*frame.node);
        if (!children || frame.next == children->length) {
            stack.pop_back();
            continue;
        }
        const GumboNode& child = Child(*children, frame.next++);
        if (visit(child) && Children(child))
            stack.push_back({ &child, 0 });
    }
}

struct ListFound {
    const GumboNode* list;
    bool inNav;
    size_t links { 0 };
    size_t elements { 0 };
};

// The lists that lie in no other list, in document order, with what each holds. A nav's content is walked
// apart, to know its lists lie in one.
void CollectTopLists(const GumboNode& top, bool inNav, std::vector<ListFound>& lists)
{
    WalkBelow(top, [&](const GumboNode& node) {
        if (node.type != GUMBO_NODE_ELEMENT || IsHidden(node))
            return false;
        if (IsList(node)) {
            ListFound found { &node, inNav };
            WalkBelow(node, [&](const GumboNode& inside) {
                if (inside.type != GUMBO_NODE_ELEMENT || IsHidden(inside))
                    return false;
                found.links += IsLink(inside);
                found.elements += HtmlTag(inside) == GUMBO_TAG_LI;
                return true;
            });
            lists.push_back(found);
            return false;
        }
        if (!inNav && HtmlTag(node) == GUMBO_TAG_NAV) {
            CollectTopLists(node, true, lists);
            return false;
        }
        return true;
    });
}

std::vector<ListFound> TopLists(const GumboNode& root)
{
    std::vector<ListFound> lists;
    CollectTopLists(root, false, lists);
    return lists;
}

const GumboNode* ElementWithId(const GumboNode& root, const std::string& id)
{
    const GumboNode* found = nullptr;
    WalkBelow(root, [&](const GumboNode& node) {
        if (found || node.type != GUMBO_NODE_ELEMENT)
            return false;
        const char* value = AttributeValue(node, "id");
        if (value && id == value)
            found = &node;
        return !found;
    });
    return found;
}

const GumboNode* FirstList(const GumboNode& element)
{
    if (IsList(element))
        return &element;
    const GumboNode* found = nullptr;
    WalkBelow(element, [&](const GumboNode& node) {
        if (!found && IsList(node) && !IsHidden(node))
            found = &node;
        return !found && !IsHidden(node);
    });
    return found;
}

const GumboNode* ChooseList(const GumboNode& root, const PageListChoice& choice, CString& error)
{
    if (!choice.id.IsEmpty()) {
        const GumboNode* element = ElementWithId(root, Utf16ToUtf8(choice.id.View()));
        if (!element) {
            error.Format(u"--id: no element of the page has the id \"%s\"", choice.id);
            return nullptr;
        }
        const GumboNode* list = FirstList(*element);
        if (!list)
            error.Format(u"--id: the element with the id \"%s\" holds no list (ul or ol)", choice.id);
        return list;
    }
    const std::vector<ListFound> lists = TopLists(root);
    if (lists.empty()) {
        error = u"the page has no list (ul or ol)";
        return nullptr;
    }
    if (choice.number > 0) {
        if (static_cast<size_t>(choice.number) > lists.size()) {
            error.Format(u"--list %d: the page has %d list%s (a list inside another one belongs to it)", choice.number,
                static_cast<int>(lists.size()), lists.size() == 1 ? u"" : u"s");
            return nullptr;
        }
        return lists[choice.number - 1].list;
    }
    bool nav = false;
    for (const ListFound& found : lists)
        nav = nav || found.inNav;
    const ListFound* best = nullptr;
    for (const ListFound& found : lists) {
        if (nav && !found.inNav)
            continue;
        if (!best || found.links > best->links || (found.links == best->links && found.elements > best->elements))
            best = &found;
    }
    return best->list;
}

// Whether the list is a menu as the module writes one: then a nested list without the class for an open
// branch is a closed one.
bool WrittenByTheModule(const GumboNode& list)
{
    bool ours = false;
    WalkBelow(list, [&](const GumboNode& node) {
        ours = ours || (node.type == GUMBO_NODE_ELEMENT && (HasClass(node, kFolderClass) || HasClass(node, kItemClass)));
        return !ours;
    });
    return ours;
}

std::string TrimmedLink(std::string_view link)
{
    size_t begin = 0;
    size_t end = link.size();
    while (begin < end && IsHtmlSpace(link[begin]))
        ++begin;
    while (end > begin && IsHtmlSpace(link[end - 1]))
        --end;
    return std::string(link.substr(begin, end - begin));
}

// A list element whose item is being made: the texts gathered so far, and where its item is.
struct OpenItem {
    CMenuItem* item;
    std::string ownText;   // all its text outside its nested lists
    std::string linkText;  // the text of its link
    bool linked { false };
};

void Finish(OpenItem& open, bool ours)
{
    std::string text = CollapseText(open.linkText);
    if (text.empty())
        text = CollapseText(open.ownText);
    open.item->m_strText = open.item->m_strTextCopy = Utf8ToUtf16(text);
    // A branch's state shows only where it has sub-items.
    if (ours && open.item->m_SubItems.empty())
        open.item->m_bExpanded = 1;
}

// The items of the list, depth first. A list element's nested lists give its sub-items; a list written
// straight inside a list (a common slip) belongs to the element before it, as browsers indent it.
void CollectItems(const GumboNode& list, bool ours, CMenuItemArray& items)
{
    struct Frame {
        const GumboNode* node;
        unsigned next;
        CMenuItemArray* items;  // where a list element inside goes
        int open;               // the list element whose text this is, or -1
        bool link;              // inside that element's link
    };
    std::vector<OpenItem> open;
    std::vector<Frame> stack { { &list, 0, &items, -1, false } };
    const auto addText = [&](const Frame& frame, std::string_view text) {
        if (frame.open < 0)
            return;
        open[frame.open].ownText += text;
        if (frame.link)
            open[frame.open].linkText += text;
    };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector* children = Children(*frame.node);
        if (!children || frame.next == children->length) {
            const GumboNode& node = *frame.node;
            if (HtmlTag(node) == GUMBO_TAG_LI && &node != &list) {
                Finish(open.back(), ours);
                open.pop_back();
            }
            stack.pop_back();
            if (!stack.empty() && IsBlock(node))
                addText(stack.back(), "\n");
            continue;
        }
        const GumboNode& child = Child(*children, frame.next++);
        Frame next { &child, 0, frame.items, frame.open, frame.link };
        if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE || child.type == GUMBO_NODE_CDATA) {
            addText(frame, child.v.text.text);
            continue;
        }
        if (child.type != GUMBO_NODE_ELEMENT || IsHidden(child))
            continue;
        switch (HtmlTag(child)) {
        case GUMBO_TAG_LI: {
            CMenuItem& item = frame.items->emplace_back();
            item.m_bExpanded = ours ? 0 : 1;
            open.push_back({ &item, {}, {}, false });
            next = { &child, 0, &item.m_SubItems, static_cast<int>(open.size()) - 1, false };
            break;
        }
        case GUMBO_TAG_UL:
        case GUMBO_TAG_OL:
            if (frame.open >= 0) {
                CMenuItem& owner = *open[frame.open].item;
                next.items = &owner.m_SubItems;
                if (HasClass(child, kExpandedClass))
                    owner.m_bExpanded = 1;
            } else if (IsList(*frame.node) && !frame.items->empty()) {
                next.items = &frame.items->back().m_SubItems;
            }
            next.open = -1;
            next.link = false;
            break;
        case GUMBO_TAG_A:
            if (frame.open >= 0 && !frame.link && HasClass(child, kFolderClass))
                continue;
            if (frame.open >= 0 && !frame.link && !open[frame.open].linked && IsLink(child)) {
                OpenItem& owner = open[frame.open];
                owner.linked = true;
                owner.item->m_strURL = Utf8ToUtf16(TrimmedLink(AttributeValue(child, "href")));
                const char* target = AttributeValue(child, "target");
                // The item's empty target is "_self".
                if (target && Utf8ToUtf16(target).CompareNoCase(u"_self") != 0)
                    owner.item->m_strTarget = Utf8ToUtf16(target);
                next.link = true;
            }
            break;
        case GUMBO_TAG_SPAN:
            // The module's place for the fold icon, before an item's link.
            if (HasClass(child, kItemClass))
                continue;
            break;
        case GUMBO_TAG_BR:
            addText(frame, "\n");
            continue;
        case GUMBO_TAG_IMG:
            if (const char* alt = AttributeValue(child, "alt"))
                addText(frame, alt);
            continue;
        default:
            break;
        }
        if (IsBlock(child))
            addText(frame, "\n");
        stack.push_back(next);
    }
}

} // namespace

std::string CollapseText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool space = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHtmlSpace(text[i])) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        // U+00A0 in UTF-8: no other character's encoding holds these two bytes together.
        if (text.compare(i, 2, "\xC2\xA0") == 0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool MenuFromPage(std::string_view utf8, const PageListChoice& choice, CMenuItemArray& items, CString& error)
{
    if (static_cast<size_t>(std::count(utf8.begin(), utf8.end(), '<')) > kMaxPageTags) {
        error.Format(u"the page has more than %d tags (\"<\"), more than a page with a menu needs", static_cast<int>(kMaxPageTags));
        return false;
    }
    const CHtmlPage page(utf8);
    const GumboNode* list = ChooseList(page.Root(), choice, error);
    if (!list)
        return false;
    CMenuItemArray found;
    CollectItems(*list, WrittenByTheModule(*list), found);
    if (found.empty()) {
        error = u"the list has no items (li): there is nothing to import";
        return false;
    }
    items = std::move(found);
    return true;
}
