#include "extension/CorvaneExtension.h"
#include "preview/IconTable.h"
#include "tests/output/ExpectedPageTexts.h"

#include <gtest/gtest.h>

using expected_text::Script;

namespace {

TEST(DocumentReadyScript, DefaultIcons)
{
    CCorvaneExtension ext;
    EXPECT_EQ(Utf8(ext.GetDocumentReadyScript()), Script(u"plus-circle", u"minus-circle"));
}

TEST(DocumentReadyScript, IconNamesAreWrittenWithTheirOwnCharactersOnly)
{
    const struct {
        const char16_t* closed;
        const char16_t* opened;
        const char16_t* writtenClosed;
        const char16_t* writtenOpened;
    } cases[] = {
        { u"", u"", u"", u"" },
        { u"caret-right", u"caret-right", u"caret-right", u"caret-right" },
        { u"Icon_2-x", u"A9", u"Icon_2-x", u"A9" },
        // Names from a project file cannot end a script string, the class attribute or the script element.
        { u"x'); alert(1); ('", u"y\"); alert(2); (\"", u"xalert1", u"yalert2" },
        { u"a' onload='b", u"</script><script>evil()//", u"aonloadb", u"scriptscriptevil" },
        { u"a\\u0027b\r\n", u"plus circle\u00A0\u2028", u"au0027b", u"pluscircle" },
    };
    for (const auto& c : cases) {
        CCorvaneExtension ext;
        ext.m_strClosedIcon = c.closed;
        ext.m_strOpenedIcon = c.opened;
        EXPECT_EQ(Utf8(ext.GetDocumentReadyScript()), Script(c.writtenClosed, c.writtenOpened)) << Utf8(c.closed);
    }
}

TEST(DocumentReadyScript, EveryNameOfTheIconTableIsWrittenUnchanged)
{
    CCorvaneExtension ext;
    for (int i = 0; i < GetIconCount(); ++i) {
        ext.m_strClosedIcon = ext.m_strOpenedIcon = GetIconName(i);
        ASSERT_EQ(Utf8(ext.GetDocumentReadyScript()), Script(GetIconName(i), GetIconName(i))) << i;
    }
}

} // namespace
