// Well-formed site texts in the host's form: the tree must be the one a real XML parser builds.
#include "../SiteTextGenerator.h"
#include "../SiteTreeText.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

std::string PugiElementPicture(const pugi::xml_node& node)
{
    AttributeList attributes;
    for (const pugi::xml_attribute& a : node.attributes())
        attributes.emplace_back(a.name(), a.value());
    return node.name() + AttributesPicture(std::move(attributes));
}

// Same picture as TreePicture, elements only (declarations, comments and white space are not elements).
std::string PugiTreePicture(const pugi::xml_node& root)
{
    std::string out = PugiElementPicture(root);
    std::vector<pugi::xml_node> open;
    pugi::xml_node child = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    auto nextElement = [](pugi::xml_node n) {
        do
            n = n.next_sibling();
        while (n && n.type() != pugi::node_element);
        return n;
    };
    if (child) {
        out += '{';
        open.push_back(root);
    }
    while (!open.empty()) {
        if (!child) {
            out += '}';
            child = nextElement(open.back());
            open.pop_back();
            if (open.empty())
                break;
            if (child)
                out += ',';
            continue;
        }
        out += PugiElementPicture(child);
        pugi::xml_node first = child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (first) {
            out += '{';
            open.push_back(child);
            child = first;
            continue;
        }
        child = nextElement(child);
        if (child)
            out += ',';
    }
    return out;
}

} // namespace

TEST(SiteParseAgainstPugixml, SameTreeForGeneratedSiteTexts)
{
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        CSiteTextGenerator generator(seed);
        const std::u16string text = generator.Generate(seed % 10 == 0 ? 40000 : 3000, 12);
        const std::string utf8 = Utf16ToUtf8(text);
        pugi::xml_document reference;
        const pugi::xml_parse_result result = reference.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
        ASSERT_TRUE(result) << "seed " << seed << ": " << result.description();

        CXmlDocument doc;
        doc.Parse(CString(text));
        ASSERT_EQ(TreePicture(doc.m_Root), PugiTreePicture(reference.document_element())) << "seed " << seed;
    }
}
