// Each slot of the host's declaration reaches the module's operation of the same slot.
#include "ModuleFixture.h"

#include "extension/CorvaneExtension.h"
#include "platform/Archive.h"
#include "platform/Unicode.h"

#include <cstring>

namespace {

// Itanium ABI: a pointer to a virtual member holds 1 + the slot's byte offset in the vtable.
template <typename M>
std::ptrdiff_t SlotOffset(M member)
{
    // Such a pointer is two words: the slot value, then an adjustment to the object's address,
    // which is not needed here. For the third slot with 8-byte pointers the first word is 17, and
    // taking off 1 gives offset 16.
    std::ptrdiff_t words[2];
    static_assert(sizeof(member) == sizeof(words));
    std::memcpy(words, &member, sizeof(words));
    return words[0] - 1;
}

} // namespace

// A virtual call carries only a slot number, not a name. If an operation were added, removed or
// moved in one declaration alone, the host would call a different function with the wrong
// arguments and no compile error, so each pair is compared by position.
TEST(Slots, HostDeclarationAndModuleClassPlaceEveryOperationInTheSameSlot)
{
// The name is also streamed as text, so a failure tells which operation moved.
#define SAME_SLOT(name) EXPECT_EQ(SlotOffset(&IPageObjectExtension::name), SlotOffset(&CCorvaneExtension::name)) << #name
    SAME_SLOT(GetVersion);
    SAME_SLOT(Draw);
    SAME_SLOT(Properties);
    SAME_SLOT(GetHtml);
    SAME_SLOT(GetHeaderHtml);
    SAME_SLOT(CopyFiles);
    SAME_SLOT(Move);
    SAME_SLOT(Serialize);
    SAME_SLOT(UseDIV);
    SAME_SLOT(GetMinimumSize);
    SAME_SLOT(GetBkColor);
    SAME_SLOT(GetStartofPageHTML);
    SAME_SLOT(GetUniqueName);
    SAME_SLOT(SetUniqueName);
    SAME_SLOT(SetSiteStructure);
    SAME_SLOT(SetID);
    SAME_SLOT(IncludePngFix);
    SAME_SLOT(GetURLCount);
    SAME_SLOT(GetURL);
    SAME_SLOT(SetURL);
    SAME_SLOT(GetBeginOfBodyHTML);
    SAME_SLOT(GetAssetCount);
    SAME_SLOT(GetAssetFileName);
    SAME_SLOT(SetAssetFileName);
    SAME_SLOT(GetDocumentReadyScript);
    SAME_SLOT(IncludeResource);
    SAME_SLOT(GetTheme);
    SAME_SLOT(SetPublishFolders);
    SAME_SLOT(SetRootFolder);
    SAME_SLOT(SetSharedFolder);
    SAME_SLOT(SetStyleSheet);
    SAME_SLOT(GetBkImage);
    SAME_SLOT(GetEndOfBodyHTML);
    SAME_SLOT(GetCSS);
    SAME_SLOT(IncludeFonts);
    SAME_SLOT(GetDisplayMode);
    SAME_SLOT(LoadBreakpointData);
    SAME_SLOT(GetBreakPointCSS);
#undef SAME_SLOT
    // The destructor comes first: GetVersion follows its two entries (complete and deleting).
    EXPECT_EQ(SlotOffset(&IPageObjectExtension::GetVersion), 2 * static_cast<std::ptrdiff_t>(sizeof(void*)));
    // The 38 operations above follow the destructor's two entries, so the last one is in slot 2 +
    // 38 - 1 = 39, at byte 312 with 8-byte pointers. An operation added to both declarations but
    // not to the list would shift this number.
    EXPECT_EQ(SlotOffset(&IPageObjectExtension::GetBreakPointCSS), 39 * static_cast<std::ptrdiff_t>(sizeof(void*)));
}

// Matching slots do not prove matching signatures, so this calls through them and checks numbers,
// output parameters and returned strings.
TEST(Slots, ValueSlotsAnswerThroughTheHostDeclaration)
{
    HostObject object;
    EXPECT_EQ(object->GetVersion(), 10);
    EXPECT_EQ(object->UseDIV(), 1);
    EXPECT_EQ(object->IncludePngFix(), 0);
    EXPECT_EQ(object->GetAssetCount(), 0);
    EXPECT_EQ(object->GetDisplayMode(), 1);
    EXPECT_EQ(object->CopyFiles(u"a", u"b"), 1);
    // Starting from 0 shows that both values are really written by the call.
    int cx = 0, cy = 0;
    object->GetMinimumSize(cx, cy);
    EXPECT_EQ(cx, 100);
    EXPECT_EQ(cy, 100);
    EXPECT_EQ(object->GetURLCount(), 22);
    // There are no assets, so both -1 and 0 are outside the range and must give an empty text.
    for (CString empty : { object->GetHeaderHtml(), object->GetTheme(), object->GetBkColor(), object->GetStartofPageHTML(),
             object->GetBeginOfBodyHTML(), object->GetBkImage(), object->GetEndOfBodyHTML(), object->GetUniqueName(),
             object->GetAssetFileName(-1), object->GetAssetFileName(0) })
        EXPECT_TRUE(empty.IsEmpty());
}

namespace {

// Everything the host can read back from an object: its record, its texts, its lists and its links.
std::string Observable(IPageObjectExtension& object)
{
    // The record is declared outside the block so that it outlives the archive writing to it.
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        object.Serialize(ar);
        // Closing flushes what the archive still buffers; the bytes are complete only after this.
        ar.Close();
    }
    std::string seen(memory.Data().begin(), memory.Data().end());
    // The separator marks where each text begins, so a change shows up near its place in the
    // joined string.
    for (const CString& text : { object.GetHtml(u""), object.GetCSS(), object.GetDocumentReadyScript(),
             object.GetBreakPointCSS(0, 0, -1, 0), object.GetUniqueName(), object.GetAssetFileName(0) })
        seen += "|" + Utf16ToUtf8(text.View());
    CStringArray lists;
    object.IncludeResource(lists);
    object.IncludeFonts(lists);
    for (int i = 0; i < lists.GetSize(); ++i)
        seen += "|" + Utf16ToUtf8(lists[i].View());
    // Items are numbered from 0, and those without a link add an empty entry, which keeps the
    // later ones in position.
    for (int i = 0; i < object.GetURLCount(); ++i)
        seen += "|" + Utf16ToUtf8(object.GetURL(i).View());
    int cx = 0, cy = 0;
    object.GetMinimumSize(cx, cy);
    seen += "|" + std::to_string(object.GetAssetCount()) + "|" + std::to_string(cx) + "x" + std::to_string(cy);
    return seen;
}

} // namespace

// The slots that ignore their arguments: called with texts that any of the object's settings, links or
// texts would show, and with the numbers of real items, they leave everything the host can see as it was.
TEST(Slots, IgnoringSlotsChangeNothingTheHostCanSee)
{
    HostObject object;
    // Taken before any call, so that both readings come from the same object and differ only by
    // what the setters did.
    const std::string before = Observable(*object.object);
    // The quote and the backslash are characters that output often escapes, and the text matches
    // nothing the object starts with.
    const char16_t* probe = u"Verdana\" probe\\ index.html";
    object->SetUniqueName(probe);
    object->SetID(2);
    object->SetRootFolder(probe);
    object->SetSharedFolder(probe);
    object->SetStyleSheet(probe);
    object->SetAssetFileName(0, probe);
    object->SetAssetFileName(2, probe);
    EXPECT_EQ(Observable(*object.object), before);
}

// Numbers go to items, not only to those with a link: item 0 counts although its address is empty
// at first. Writing item 0 must leave item 2 alone.
TEST(Slots, LinkSlotsReadAndRewriteNumberedItems)
{
    HostObject object;
    EXPECT_EQ(object->GetURL(0), u"");
    EXPECT_EQ(object->GetURL(2), kHomePageUrl);
    object->SetURL(0, u"index.html");
    EXPECT_EQ(object->GetURL(0), u"index.html");
    EXPECT_EQ(object->GetURL(2), kHomePageUrl);
}

TEST(Slots, MoveSetPublishFoldersAndSerializeReachTheObject)
{
    HostObject object;
    // Seen as the module's class, the object shows its stored fields directly, so each setter is
    // checked without relying on another slot to read the value back.
    auto* ext = reinterpret_cast<CCorvaneExtension*>(object.object);
    // Four different values, so that the first and last fields would expose a swapped or shifted
    // rectangle.
    const RECT rect { 1, 2, 3, 4 };
    object->Move(&rect);
    EXPECT_EQ(ext->m_rcPosition.left, 1);
    EXPECT_EQ(ext->m_rcPosition.bottom, 4);

    CStringArray folders;
    folders.Add(u"pdf|files");
    object->SetPublishFolders(folders);
    ASSERT_EQ(ext->m_PublishFolders.GetSize(), 1);
    EXPECT_EQ(ext->m_PublishFolders[0], u"pdf|files");
    // The new list replaces the old one instead of adding to it, so passing an empty list clears
    // the folders.
    CStringArray none;
    object->SetPublishFolders(none);
    EXPECT_EQ(ext->m_PublishFolders.GetSize(), 0);

    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        object->Serialize(ar);
        ar.Close();
    }
    // Stops the test before the fixed positions below are read from a record that is too short.
    // Low bytes come first, so 101 and 2 each fit in the first byte of their number.
    ASSERT_GE(memory.Data().size(), 6u);
    EXPECT_EQ(memory.Data()[0], 101); // the version
    EXPECT_EQ(memory.Data()[4], 2);   // two top-level items

    // The breakpoint given here becomes the current one, even though nothing has been stored for 7
    // in this test.
    object->LoadBreakpointData(7, 0);
    EXPECT_EQ(ext->m_nCurrentBreakpoint, 7);
}
