// The host takes the fold icons from the object's record: what its layer swaps and the icons whose glyphs the
// page carries must be what the object's own script swaps and puts on a branch, for any stored name.
#include "host/files/RecordFile.h"
#include "host/module/ExtensionModule.h"
#include "host/publish/FoldIcons.h"
#include "platform/Unicode.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

TEST(FoldIcons, AreTheOnesTheObjectsScriptSwapsAndShows)
{
    const CExtensionModule module(u"Ramulet.ukvx");
    ASSERT_TRUE(module.IsLoaded());
    struct Case {
        std::u16string opened;
        std::u16string closed;
        std::string swap;  // as the page's script must read it
        std::vector<std::string> names;
        std::string closedClass;
    } cases[] = {
        { u"minus-circle", u"plus-circle", "fa-minus-circle fa-plus-circle", { "plus-circle", "minus-circle" },
            "fa-plus-circle" },
        { u"caret-down", u"caret-down", "fa-caret-down fa-caret-down", { "caret-down" }, "fa-caret-down" },
        // A stored name keeps only the characters of icon names, in the script and for the host alike.
        { u"x'); alert(\"1\"", u"folder open", "fa-xalert1 fa-folderopen", { "folderopen", "xalert1" },
            "fa-folderopen" },
        { u"", u"plus_2", "fa- fa-plus_2", { "plus_2" }, "fa-plus_2" },
    };
    for (const Case& c : cases) {
        RecordFields fields;
        fields.openedIcon = c.opened;
        fields.closedIcon = c.closed;
        // Items three deep before the fields: the host walks past the tree to reach them.
        struct RecordBytes record;
        record.Version(101).ItemCount(2).Item(u"a", u"", 1, 1).Item(u"b", u"x.html", 0, 1).Item(u"c", u"", 1, 0);
        record.Item(u"d", u"", 1, 0).Fields(fields).Breakpoints({ { u"1", u"12" } });
        const auto object = module.CreateObject();
        LoadRecordBytes(*object, record.bytes);

        const FoldIcons icons = FoldIconsOf(*object);
        EXPECT_EQ(Utf16ToUtf8(icons.swap.View()), c.swap);
        EXPECT_EQ(icons.names, c.names);
        // The module's script, as the page runs it.
        const std::string script = Utf16ToUtf8(object->GetDocumentReadyScript().View());
        EXPECT_NE(script.find("icon.toggleClass('" + c.swap + "');"), std::string::npos) << script;
        EXPECT_NE(script.find("<i class='fa " + c.closedClass + " tree-button'></i>"), std::string::npos) << script;
    }
}
