/*
 * Checks the built module from outside: its export table, the five functions a host calls by name,
 * and the class that becomes known once the module is loaded. Functions are looked up by name in
 * the loaded module and called through pointers of the host's function types, so a wrong name or
 * signature shows here as it would in the host. The module is loaded on first use and stays
 * loaded, so the tests share one copy of it and can run in any order.
 */
#include "ModuleFixture.h"

#include "extension/CorvaneExtension.h"
#include "platform/Object.h"

#include <set>

namespace {

// Names in the loaded module's export directory.
std::set<std::string> ExportedNames(HMODULE module)
{
    // A module handle is the address the module is mapped at. Offsets in its headers count from
    // that address, so adding them to base gives usable pointers without any section lookup.
    auto base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> result;
    // NumberOfNames covers the named exports alone; a function exported by ordinal only has no
    // entry here.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        result.insert(reinterpret_cast<const char*>(base + names[i]));
    return result;
}

} // namespace

TEST(Exports, TheFiveFunctionsAreExportedUndecoratedAndTheClassByName)
{
    ASSERT_NE(RamuletModule(), nullptr);
    const auto names = ExportedNames(RamuletModule());
    for (const char* name :
        { "GetToolbarText", "GetDescription", "GetToolbarBitmap", "CreateExtensionObject", "DeleteExtensionObject" })
        EXPECT_TRUE(names.count(name)) << name;
    // Itanium-mangled members of the class: constructor, destructor, a virtual and a non-virtual.
    for (const char* name : { "_ZN17CCorvaneExtensionC1Ev", "_ZN17CCorvaneExtensionD1Ev",
             "_ZN17CCorvaneExtension6GetCSSEv", "_ZN17CCorvaneExtension11SetDefaultsEv", "_Z12OpenHelpFilev" })
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(Exports, ToolbarTextAndDescriptionFollowTheCopyRule)
{
    auto text = RamuletExport<GetToolbarTextFn>("GetToolbarText");
    auto description = RamuletExport<GetDescriptionFn>("GetDescription");
    char16_t buffer[100];
    std::fill(std::begin(buffer), std::end(buffer), u'#');

    // The size counts the terminator. With room for 4, three letters and a null are written and 4
    // is returned; with room for 100, all of "Ramulet" fits and 7 is returned, without the null.
    // The '#' fill shows that nothing is written past the given size.
    EXPECT_EQ(text(buffer, 4), 4u);
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"Ram\0", 4));
    EXPECT_EQ(buffer[4], u'#');

    EXPECT_EQ(text(buffer, 100), 7u);
    EXPECT_EQ(std::u16string(buffer), u"Ramulet");

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The smallest case: room for one unit holds just the terminator, and the result is 1.
    EXPECT_EQ(description(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], u'#');

    EXPECT_EQ(description(buffer, 100), 49u);
    EXPECT_EQ(std::u16string(buffer), u"The Ramulet displays links in a tree-like format.");
}

TEST(Exports, ToolbarBitmapIsTheModules16By16By24Resource)
{
    HBITMAP bitmap = RamuletExport<GetToolbarBitmapFn>("GetToolbarBitmap")();
    ASSERT_NE(bitmap, nullptr);
    BITMAP info {};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    // The caller owns the returned bitmap and has to delete it.
    DeleteObject(bitmap);

    // A bitmap in memory can have another colour depth than its resource, so the 24 bits are read
    // from the resource. A bitmap resource starts directly with its BITMAPINFOHEADER, with no file
    // header before it.
    HRSRC found = FindResourceW(RamuletModule(), MAKEINTRESOURCEW(31603), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    ASSERT_NE(found, nullptr);
    auto header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(RamuletModule(), found)));
    EXPECT_EQ(header->biWidth, 16);
    EXPECT_EQ(header->biHeight, 16);
    EXPECT_EQ(header->biBitCount, 24);
}

TEST(Exports, CreateAndDeleteGiveAnObjectWithDefaults)
{
    HostObject object;
    ASSERT_NE(object.object, nullptr);
    EXPECT_EQ(object->GetURLCount(), 22);
    // Deleting null must simply return, as with C++ delete.
    RamuletExport<DeleteExtensionObjectFn>("DeleteExtensionObject")(nullptr);
}

TEST(ModuleStart, RegistersTheSerializableItemClass)
{
    // Loading comes first, because the lookup by name below depends on the module having
    // registered its class.
    ASSERT_NE(RamuletModule(), nullptr);
    CRuntimeClass* cls = CRuntimeClass::FromName("CMenuItem");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_wSchema, 1u);
    CObject* created = cls->CreateObject();
    ASSERT_NE(created, nullptr);
    // The same descriptor has to come back by address, not merely one with an equal name.
    EXPECT_EQ(created->GetRuntimeClass(), cls);
    delete created;
}
