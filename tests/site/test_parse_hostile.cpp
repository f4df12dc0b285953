// Site texts far from what a host writes: deep, long, unbalanced.
#include "SiteTreeText.h"

#include "extension/CorvaneExtension.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int Depth(CXmlNode& root)
{
    int depth = 0;
    for (CXmlNode* node = root.GetFirstChild(); node; node = node->GetFirstChild())
        ++depth;
    return depth;
}

std::u16string Repeated(const char16_t* piece, int times)
{
    std::u16string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(SiteParseHostile, HundredThousandLevelsParseWalkAndDestroy)
{
    const int depth = 100000;
    struct Case {
        std::u16string text;
        std::string element;
    };
    const Case cases[] = {
        { Repeated(u"<folder name=\"f\">", depth) + Repeated(u"</folder>", depth), "folder[name=f]" },
        { Repeated(u"<page>", depth), "page" },
    };
    for (const Case& c : cases) {
        std::string expected = c.element;
        for (int i = 1; i < depth; ++i)
            expected += '{' + c.element;
        expected += std::string(depth - 1, '}');
        auto object = std::make_unique<CCorvaneExtension>();
        object->SetSiteStructure(c.text.c_str());
        EXPECT_EQ(Depth(object->m_SiteStructure.m_Root), depth - 1);
        EXPECT_EQ(TreePicture(object->m_SiteStructure.m_Root), expected);
        object->SetSiteStructure(c.text.c_str());
        object.reset();
    }
}

TEST(SiteParseHostile, TextsAndTagsLongerThanTheBuffersHaveNoLimit)
{
    const std::u16string value(100000, u'v');
    const std::u16string words = Repeated(u"word > ", 5000);
    const std::u16string text = u"<site><page name=\"" + value + u"\"/>" + words + u"</site>";
    CXmlDocument doc;
    doc.Parse(text.c_str());
    // Each ">" in the text opens a nameless element one level deeper; the last one gets the whole text.
    std::string expected = "site{page[name=" + std::string(100000, 'v') + "],";
    expected += std::string(4999, '{') + '"';
    for (int i = 0; i < 5000; ++i)
        expected += "word  ";
    expected.resize(expected.size() - 2);
    expected += '"' + std::string(5000, '}');
    EXPECT_EQ(TreePicture(doc.m_Root), expected);
}
