#include "SiteTreeText.h"

#include "extension/CorvaneExtension.h"

#include <gtest/gtest.h>

namespace {

std::string Parsed(const char16_t* text)
{
    CXmlDocument doc;
    doc.Parse(text);
    return TreePicture(doc.m_Root);
}

struct ParseCase {
    const char16_t* text;
    const char* tree;
};

const ParseCase kParseCases[] = {
    { u"", "" },
    { u"<site><folder name=\"A\"><page name=\"P\" url=\"a/p.html\" current_page=\"true\"/></folder></site>",
        "site{folder[name=A]{page[current_page=true;name=P;url=a/p.html]}}" },
    // White space around "=" and before ">" is absorbed.
    { u"<page name = \"x\" >", "page[name=x]" },
    { u"<page name='x'>", "page[name=]" },
    { u"<page name=x url=\"y\">", "page[name=y]" },
    { u"<page\tname=\"x\">", "page\tname=\"x\"" },
    { u"<a b=\"1\"c=\"2\" =\"v\" d=\"\">", "a[=v;b=1;c=2;d=]" },
    { u"<p n=\"1\" n=\"2\">", "p[n=2]" },
    { u"<p x n=\"1\" y>", "p[x n=1]" },
    { u"<p n=\"abc>", "p[n=abc]" },
    // End tags are not matched: any of them moves up one level, and does nothing at the root.
    { u"<a><b></c><d/>", "a{b,d}" },
    { u"</x><a></a><b/>", "a{b}" },
    { u"<a/><b>", "a{b}" },
    // A nameless tag does not name the root, but its attributes are the root's, with those of the tag that names it.
    { u"< x=\"1\"><site>", "site[x=1]" },
    { u"<>< x=\"1\"><site y=\"2\" x=\"3\">", "site[x=3;y=2]" },
    { u"<a><b>tail", "a{b}" },
    { u"<a>hello<b/>world</a>", "a\"world\"{b}" },
    { u"<a>  hi there \r\n</a>", "a\"hi there\"" },
    { u"<?xml version=\"1.0\"?>\r\n<site>", "site" },
    { u"<site>\r\n<page name=\"1\"/>\r\n<!-- note -->\r\n<page name=\"2\"/>\r\n</site>", "site{page[name=1],page[name=2]}" },
    { u"<site><page name=\"&amp; \u00dcber \u65e5\u672c\"/></site>", "site{page[name=&amp; Über 日本]}" },
    // A ">" in text is a tag of its own with an empty name; the text around it stays one run.
    { u"<a>x > y</a>", "a{\"x  y\"}" },
    // A second "<" before the ">" hands the current element the empty text gathered since the first.
    { u"<a>hi<<b>", "a{b}" },
    { u"<a>hi<b<c>", "a{bc}" },
};

} // namespace

TEST(SiteParse, BuildsTheTreeTheRulesDescribe)
{
    for (const ParseCase& c : kParseCases)
        EXPECT_EQ(Parsed(c.text), c.tree) << Utf16ToUtf8(c.text);
}

TEST(SiteParse, ClassifiesTags)
{
    struct ClassifyCase {
        const char16_t* tag;
        int kind;
        const char16_t* content;
    };
    const ClassifyCase cases[] = {
        { u"", -1, u"" },
        { u"<page>", 0, u"page" },
        { u"</page>", 1, u"page" },
        { u"<bookmark name=\"top\"/>", 2, u"bookmark name=\"top\"" },
        { u"<!-- note -->", -1, u"" },
        { u"<?xml version=\"1.0\"?>", -1, u"" },
        { u"<a/b>", 0, u"a/b" },
        { u"</>", 2, u"" },
        { u"<a</>", 2, u"" },
        { u">", 0, u"" },
    };
    CXmlDocument doc;
    for (const ClassifyCase& c : cases) {
        CString content(u"stale");
        EXPECT_EQ(doc.ClassifyTag(c.tag, content), c.kind) << Utf16ToUtf8(c.tag);
        EXPECT_EQ(content, c.content) << Utf16ToUtf8(c.tag);
    }
}

TEST(SiteParse, KeepsTheSourceAndReplacesTheTreeOnEachCall)
{
    CCorvaneExtension object;
    const char16_t* text = u"<site x=\"1\"><page name=\"P\"/></site>";
    object.SetSiteStructure(text);
    EXPECT_EQ(object.m_SiteStructure.m_strSource, text);
    EXPECT_EQ(TreePicture(object.m_SiteStructure.m_Root), "site[x=1]{page[name=P]}");
    object.SetSiteStructure(u"");
    EXPECT_EQ(object.m_SiteStructure.m_strSource, u"");
    EXPECT_EQ(TreePicture(object.m_SiteStructure.m_Root), "");
    EXPECT_EQ(object.m_SiteStructure.m_Root.GetFirstChild(), nullptr);
}

TEST(SiteParse, ChildCursorsAndAttributeLookup)
{
    CXmlDocument doc;
    doc.Parse(u"<site><page name=\"1\"><bookmark name=\"b\"/></page><page name=\"2\"/></site>");
    CXmlNode& root = doc.m_Root;
    EXPECT_EQ(root.GetNextChild(), nullptr) << "no position before the first GetFirstChild";
    CXmlNode* first = root.GetFirstChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_pParent, &root);
    EXPECT_EQ(first->GetAttribute(u"name"), u"1");
    EXPECT_EQ(first->GetAttribute(u"Name"), u"");
    EXPECT_EQ(first->GetAttribute(u"url"), u"");
    // A walk over a child's children leaves the parent's position alone.
    CXmlNode* bookmark = first->GetFirstChild();
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->GetAttribute(u"name"), u"b");
    EXPECT_EQ(first->GetNextChild(), nullptr);
    CXmlNode* second = root.GetNextChild();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetAttribute(u"name"), u"2");
    EXPECT_EQ(root.GetNextChild(), nullptr);
    EXPECT_EQ(root.GetNextChild(), nullptr);
    EXPECT_EQ(root.GetFirstChild(), first) << "GetFirstChild starts over";
}

TEST(SiteParse, ManyAttributesKeepFirstPlaceAndLastValue)
{
    std::u16string text = u"<site";
    std::string expected = "site[";
    for (int i = 0; i < 20; ++i) {
        const std::string name = "a" + std::to_string(10 + i);
        text += u" " + std::u16string(name.begin(), name.end()) + u"=\"" + char16_t(u'A' + i) + u"\"";
        expected += (i ? ";" : "") + name + "=" + (i == 3 ? std::string("z") : std::string(1, char('A' + i)));
    }
    text += u" a13=\"z\">";
    EXPECT_EQ(Parsed(text.c_str()), expected + "]");
}

// The Select Page dialog lower-cases names in place; what readers copied or took out of the tree stays theirs
// when the document parses again.
TEST(SiteParse, NamesChangeInPlaceAndTakenStringsOutliveTheTree)
{
    CXmlDocument doc;
    doc.Parse(u"<site><Folder name=\"Products\"><PAGE name=\"Cafe\" url=\"c.html\"/></Folder></site>");
    CXmlNode* folder = doc.m_Root.GetFirstChild();
    ASSERT_NE(folder, nullptr);
    CXmlNode* page = folder->GetFirstChild();
    ASSERT_NE(page, nullptr);
    folder->m_strName.MakeLower();
    page->m_strName.MakeLower();
    EXPECT_EQ(TreePicture(doc.m_Root), "site{folder[name=Products]{page[name=Cafe;url=c.html]}}");
    const CString url = page->GetAttribute(u"url");
    const CString copied = folder->m_strName;
    const CString taken = std::move(page->m_strName);
    page->m_strName = u"a longer name than before";
    doc.Parse(u"<site><page name=\"Other\"/></site>");
    EXPECT_EQ(url, u"c.html");
    EXPECT_EQ(copied, u"folder");
    EXPECT_EQ(taken, u"page");
    EXPECT_EQ(TreePicture(doc.m_Root), "site{page[name=Other]}");
}

// The walk gives each name once, where it first appeared, with its last value: with few pairs, with "=" in
// a value, and with more pairs than are searched one by one for a repeated name.
TEST(SiteParse, AttributeWalkKeepsFirstPlacesWithLastValues)
{
    const std::u16string many(20, u'=');
    const std::u16string texts[] = {
        u"<p b=\"1\" a=\"2\" b=\"3\" c=\"4\" a=\"5\">",
        u"<p b=\"1\" a=\"" + many + u"\" b=\"3\" c=\"4\" a=\"5\">",
        u"<p b=\"1\" a=\"2\" c=\"0\" b=\"3\" c=\"0\" c=\"0\" c=\"0\" c=\"0\" c=\"0\" c=\"4\" a=\"5\">",
    };
    for (const std::u16string& text : texts) {
        CXmlDocument doc;
        doc.Parse(text.c_str());
        const CXmlAttributes& attributes = doc.m_Root.m_Attributes;
        std::vector<std::pair<std::u16string, std::u16string>> walked;
        CString key;
        CString value;
        for (POSITION pos = attributes.GetStartPosition(); pos;) {
            attributes.GetNextAssoc(pos, key, value);
            walked.emplace_back(key.View(), value.View());
        }
        const std::vector<std::pair<std::u16string, std::u16string>> expected { { u"b", u"3" }, { u"a", u"5" }, { u"c", u"4" } };
        EXPECT_EQ(walked, expected);
        EXPECT_EQ(attributes.GetCount(), 3);
        EXPECT_EQ(doc.m_Root.GetAttribute(u"a"), u"5");
        EXPECT_EQ(doc.m_Root.GetAttribute(u"d"), u"");
    }
}

// The attributes are places in the element's attribute text: a reader that changes that text reads nothing
// outside it.
TEST(SiteParse, AttributesReadWithinAChangedAttributeText)
{
    CXmlDocument doc;
    doc.Parse(u"<site><page name=\"Products\" url=\"products/index.html\"/></site>");
    CXmlNode* page = doc.m_Root.GetFirstChild();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAttribute(u"url"), u"products/index.html");
    page->m_strAttributes = u"n";
    EXPECT_EQ(page->GetAttribute(u"url"), u"");
    EXPECT_EQ(page->m_Attributes.GetCount(), 2);
    page->m_strAttributes.Empty();
    EXPECT_EQ(page->GetAttribute(u"name"), u"");
}

// An attribute text that is a piece of the kept source reads nothing outside a source changed since; one that
// the tag did not hold in one run (a stray "<" inside it) is a text of its own and stays.
TEST(SiteParse, AttributeTextsReadWithinAChangedSource)
{
    CXmlDocument doc;
    doc.Parse(u"<site><page name=\"Products\" url=\"products/index.html\"/><page <name=\"Own\"/></site>");
    CXmlNode* piece = doc.m_Root.GetFirstChild();
    CXmlNode* own = doc.m_Root.GetNextChild();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(piece->m_strAttributes.View(), u"name=\"Products\" url=\"products/index.html\"");
    EXPECT_EQ(own->m_strAttributes.View(), u"name=\"Own\"");
    doc.m_strSource = u"<site>";
    EXPECT_EQ(piece->m_strAttributes.View(), u"");
    EXPECT_EQ(piece->GetAttribute(u"url"), u"");
    EXPECT_EQ(own->GetAttribute(u"name"), u"Own");
    doc.m_strSource.Empty();
    EXPECT_EQ(piece->AttributeView(u"name"), u"");
}
