#include "extension/CorvaneExtension.h"
#include "output/PublishFolders.h"
#include "tests/helpers/TemporaryFolder.h"
#include "tests/output/PageTextLines.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A fresh folder of the test's own. The module's paths use "\" between folders; natively the platform turns
// them into "/".
struct TemporaryFolder : testing::Test {
    CTemporaryFolder folder { "ramulet-publish-folders" };
    const fs::path& root = folder.Path();
    const CString base = CString(root.parent_path().u16string()) + u"\\" + CString(root.filename().u16string()) + u"\\";
};

TEST_F(TemporaryFolder, PrepareImagesFolderCreatesTheSubFolderOfTheFile)
{
    CCorvaneExtension ext;
    ext.m_PublishFolders.Add(u"pdf|files");
    EXPECT_EQ(Utf8(ext.PrepareImagesFolder(base + u"site\\", u"doc.PDF")), "files\\");
    EXPECT_TRUE(fs::is_directory(root / "site" / "files"));
}

TEST_F(TemporaryFolder, PrepareImagesFolderWithoutSubFolderCreatesOnlyTheFolder)
{
    CCorvaneExtension ext;
    ext.m_PublishFolders.Add(u"pdf|files");
    EXPECT_TRUE(ext.PrepareImagesFolder(base + u"site\\", u"photo.png").IsEmpty());
    EXPECT_TRUE(fs::is_directory(root / "site"));
    EXPECT_TRUE(fs::is_empty(root / "site"));
}

TEST_F(TemporaryFolder, CreateFolderPathReportsOnlyTheLastFolder)
{
    EXPECT_TRUE(CreateFolderPath(base + u"a\\b\\c"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    EXPECT_FALSE(CreateFolderPath(base + u"a\\b\\c")); // exists already
    EXPECT_FALSE(CreateFolderPath(base + u"a\\d\\"));  // ends with the separator
    EXPECT_TRUE(fs::is_directory(root / "a" / "d"));
}

TEST(PublishSubFolder, ExtensionOfTheFinalComponent)
{
    const struct {
        const char16_t* path;
        const char* folder;
    } cases[] = {
        { u"C:\\Docs\\a.PDF", "files" },
        { u"C:/Docs/a.pdf", "files" },
        { u"a.tar.pdf", "files" },
        { u"C:\\Docs.pdf\\readme", "" },
        { u"C:\\Docs\\a.zip", "" },
        { u"C:\\Docs\\a.jpg", "" }, // an entry without "|" names no folder
        { u"", "" },
    };
    CCorvaneExtension ext;
    ext.m_PublishFolders.Add(u"PDF|Files");
    ext.m_PublishFolders.Add(u"jpg");
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ext.GetPublishSubFolder(c.path)), c.folder) << Utf8(c.path);
}

} // namespace
