#include "extension/HelpDocument.h"

#include <gtest/gtest.h>

TEST(HelpDocument, IsThePdfWithTheModulesBaseNameBesideIt)
{
    const struct {
        const char16_t* module;
        const char16_t* document;
    } cases[] = {
        { u"C:\\Corvane\\Ramulet.ukvx", u"C:\\Corvane\\Ramulet.pdf" },
        { u"C:\\Corvane\\Ramulet.kvx", u"C:\\Corvane\\Ramulet.pdf" },
        // Windows' file names ignore case: a module named in capitals must not be opened in place of its help.
        { u"C:\\CORVANE\\RAMULET.UKVX", u"C:\\CORVANE\\RAMULET.pdf" },
        { u"C:\\Corvane\\Ramulet.Ukvx", u"C:\\Corvane\\Ramulet.pdf" },
        // Only the file name's extension: a folder named like a module is left as it is.
        { u"C:\\Modules.ukvx\\Ramulet.ukvx", u"C:\\Modules.ukvx\\Ramulet.pdf" },
        { u"C:\\Modules.ukvx\\Ramulet", u"C:\\Modules.ukvx\\Ramulet.pdf" },
        // Any other name still leads to a PDF, never to the module itself.
        { u"C:\\Corvane\\Ramulet.dll", u"C:\\Corvane\\Ramulet.pdf" },
        { u"C:\\Corvane\\Ramulet.ukvx.bak", u"C:\\Corvane\\Ramulet.ukvx.pdf" },
        { u"\\\\?\\D:\\a very long folder\\Ramulet.ukvx", u"\\\\?\\D:\\a very long folder\\Ramulet.pdf" },
        { u"/opt/corvane/Ramulet.ukvx", u"/opt/corvane/Ramulet.pdf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpDocumentPath(c.module), c.document) << testing::PrintToString(std::u16string(c.module));
}
