#include "extension/CorvaneExtension.h"
#include "output/Assets.h"
#include "tests/output/PageTextLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> Contents(const CStringArray& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(Utf8(list[i]));
    return names;
}

using Names = std::vector<std::string>;

TEST(Assets, SupportFilesAreAddedOnceInOrder)
{
    CCorvaneExtension ext;
    CStringArray list;
    ext.IncludeResource(list);
    EXPECT_EQ(Contents(list), (Names { "jquery-1.12.4.min.js", "fontawesome-webfont.ttf" }));
    ext.IncludeResource(list);
    EXPECT_EQ(list.GetSize(), 2);

    CStringArray partial;
    partial.Add(u"site.css");
    partial.Add(u"jquery-1.12.4.min.js");
    ext.IncludeResource(partial);
    EXPECT_EQ(Contents(partial), (Names { "site.css", "jquery-1.12.4.min.js", "fontawesome-webfont.ttf" }));
}

TEST(Assets, FontFamilyIsAddedUnlessExactlyListed)
{
    CCorvaneExtension ext;
    CStringArray list;
    list.Add(u"arial");
    ext.IncludeFonts(list);
    ext.IncludeFonts(list);
    EXPECT_EQ(Contents(list), (Names { "arial", "Arial" }));

    CStringArray empty;
    ext.m_strFontFamily.Empty();
    ext.IncludeFonts(empty);
    ext.IncludeFonts(empty);
    EXPECT_EQ(Contents(empty), (Names { "" }));
}

TEST(Assets, AddUniqueStringComparesWholeStrings)
{
    CStringArray list;
    AddUniqueString(list, u"a.js");
    AddUniqueString(list, u"a.j");
    AddUniqueString(list, u"a.js ");
    AddUniqueString(list, u"a.js");
    EXPECT_EQ(Contents(list), (Names { "a.js", "a.j", "a.js " }));
}

TEST(Assets, NoFilesOfItsOwn)
{
    CCorvaneExtension ext;
    EXPECT_EQ(ext.CopyFiles(u"a", u"b"), 1);
    EXPECT_EQ(ext.GetAssetCount(), 0);
    EXPECT_TRUE(ext.GetAssetFileName(-1).IsEmpty());
}

} // namespace
