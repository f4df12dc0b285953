#include "host/publish/CurrentPage.h"

#include <string_view>

namespace {

using Text = std::u16string_view;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

CString Decoded(Text value)
{
    static const struct {
        Text reference;
        char16_t character;
    } kReferences[] = { { u"&amp;", u'&' }, { u"&lt;", u'<' }, { u"&gt;", u'>' }, { u"&quot;", u'"' }, { u"&apos;", u'\'' } };
    CString text;
    for (size_t i = 0; i < value.size(); ++i) {
        bool replaced = false;
        for (const auto& r : kReferences) {
            if (value.substr(i, r.reference.size()) == r.reference) {
                text += r.character;
                i += r.reference.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += value[i];
    }
    return text;
}

// The value of one attribute in a start tag's text (after the element name), or nothing.
bool FindAttribute(Text tag, Text name, CString& value)
{
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == u'/'))
            ++i;
        const size_t nameStart = i;
        while (i < tag.size() && tag[i] != u'=' && !IsSpace(tag[i]) && tag[i] != u'/')
            ++i;
        const Text attribute = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != u'=')
            continue;  // an attribute without a value
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != u'"' && tag[i] != u'\''))
            return false;
        const size_t close = tag.find(tag[i], i + 1);
        if (close == Text::npos)
            return false;
        if (attribute == name) {
            value = Decoded(tag.substr(i + 1, close - i - 1));
            return true;
        }
        i = close + 1;
    }
    return false;
}

} // namespace

CString CurrentPageLink(const CString& siteText)
{
    const Text text = siteText.View();
    bool root = true;
    // The next ">" is looked for again only once it is passed: a text of "<" without ">" after them is read
    // once, not once for each of them.
    size_t close = text.find(u'>');
    for (size_t open = text.find(u'<'); open != Text::npos; open = text.find(u'<', open + 1)) {
        if (close < open)
            close = text.find(u'>', open);
        if (close == Text::npos)
            break;
        const Text tag = text.substr(open + 1, close - open - 1);
        if (tag.empty() || tag[0] == u'/' || tag[0] == u'?' || tag[0] == u'!')
            continue;
        if (root) {
            root = false;
            continue;
        }
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != u'/')
            ++nameEnd;
        CString current;
        if (FindAttribute(tag.substr(nameEnd), u"current_page", current) && current.CompareNoCase(u"true") == 0) {
            CString url;
            FindAttribute(tag.substr(nameEnd), u"url", url);
            return url;
        }
        open = close;
    }
    return {};
}
