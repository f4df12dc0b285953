#include "extension/CorvaneExtension.h"
#include "output/PageText.h"
#include "tests/output/PageTextLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed afterwards. The module's paths use "\"
// between folders; natively the platform turns them into "/".
struct TemporaryFolder : testing::Test {
    fs::path root;
    CString base; // the root as the module writes paths, ending with "\"

    TemporaryFolder()
    {
        std::u16string temp = fs::temp_directory_path().u16string();
        while (!temp.empty() && (temp.back() == u'\\' || temp.back() == u'/'))
            temp.pop_back();
        const std::u16string name = u"ramulet-test-" + fs::path(std::to_string(std::random_device {}())).u16string();
        root = fs::temp_directory_path() / fs::path(name);
        base = CString(temp) + u"\\" + CString(name) + u"\\";
    }
    ~TemporaryFolder() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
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
