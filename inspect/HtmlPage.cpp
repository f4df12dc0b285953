#include "HtmlPage.h"

namespace {

constexpr size_t kBlockBytes = size_t(1) << 20;
constexpr size_t kAlign = alignof(std::max_align_t);

} // namespace

void* CHtmlPage::Allocate(void* userdata, size_t bytes)
{
    Arena& arena = *static_cast<Arena*>(userdata);
    const size_t units = bytes / kAlign + 1;
    constexpr size_t blockUnits = kBlockBytes / kAlign;
    // A large request has a block of its own, so that the open block keeps its room.
    if (units > blockUnits / 4) {
        arena.blocks.emplace_back(new std::max_align_t[units]);
        return arena.blocks.back().get();
    }
    if (units > arena.room) {
        arena.blocks.emplace_back(new std::max_align_t[blockUnits]);
        arena.next = arena.blocks.back().get();
        arena.room = blockUnits;
    }
    void* at = arena.next;
    arena.next += units;
    arena.room -= units;
    return at;
}

CHtmlPage::CHtmlPage(std::string_view utf8)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &CHtmlPage::Allocate;
    options.deallocator = &CHtmlPage::Release;
    options.userdata = &m_arena;
    // The parse errors are of no use here, and a broken page would collect one for every few bytes.
    options.max_errors = 0;
    m_output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
}

// The arena's blocks go with it; nothing of the tree is released one by one.
CHtmlPage::~CHtmlPage() = default;

GumboTag HtmlTag(const GumboNode& node)
{
    if (node.type != GUMBO_NODE_ELEMENT || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return GUMBO_TAG_UNKNOWN;
    return node.v.element.tag;
}

const char* AttributeValue(const GumboNode& element, const char* name)
{
    if (element.type != GUMBO_NODE_ELEMENT)
        return nullptr;
    const GumboAttribute* attribute = gumbo_get_attribute(&element.v.element.attributes, name);
    return attribute ? attribute->value : nullptr;
}

bool HasClass(const GumboNode& element, std::string_view name)
{
    const char* value = AttributeValue(element, "class");
    if (!value)
        return false;
    const std::string_view names(value);
    for (size_t i = 0; i < names.size();) {
        while (i < names.size() && IsHtmlSpace(names[i]))
            ++i;
        size_t end = i;
        while (end < names.size() && !IsHtmlSpace(names[end]))
            ++end;
        if (end > i && names.substr(i, end - i) == name)
            return true;
        i = end;
    }
    return false;
}
