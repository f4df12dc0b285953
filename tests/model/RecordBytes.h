// Stored records as bytes: composed from the stored-format rules, or stored and loaded through the
// object's own Serialize.
#pragma once

#include "extension/CorvaneExtension.h"
#include "tests/platform/ArchiveBytes.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Fields 3 to 23 of the record in stored order, holding what a new object has.
struct RecordFields {
    std::u16string fontFamily { u"Arial" };
    int fontSize { 10 };
    std::uint32_t text { 0x996633 };
    std::uint32_t background { 0xFFFFFF };
    std::uint32_t hover { 0 };
    std::uint32_t icon { 0x996633 };
    std::uint32_t line { 0x996633 };
    int fontStyle { 0 };
    int reserved1 { 2 };
    int overflow { 3 };
    std::uint32_t border { 0xD8E2E6 };
    int borderWidth { 0 };
    std::u16string reserved {};
    std::u16string openedIcon { u"minus-circle" };
    std::u16string closedIcon { u"plus-circle" };
    int reserved2 { 12 };
    int displayMode { 1 };
    int lineHeight { 24 };
    int sublevelIndent { 10 };
    int padding { 10 };
    int textIndent { 5 };
};

// A record written out field by field: the version, the items depth first, the fields, the map.
struct RecordBytes : ArchiveBytes {
    RecordBytes& Version(int version)
    {
        Int(version);
        return *this;
    }
    RecordBytes& ItemCount(std::uint32_t count)
    {
        Count(count);
        return *this;
    }
    // One item: five strings and the flag, then the count of its sub-items, which follow it.
    RecordBytes& Item(const std::u16string& text, const std::u16string& url, int expanded, std::uint32_t children,
        const std::u16string& target = u"", const std::u16string& reserved = u"", const std::u16string& textCopy = u"")
    {
        String(text).String(url).String(target).String(reserved).String(textCopy).Int(expanded).Count(children);
        return *this;
    }
    RecordBytes& Fields(const RecordFields& f = {})
    {
        String(f.fontFamily).Int(f.fontSize).Dword(f.text).Dword(f.background).Dword(f.hover).Dword(f.icon);
        Dword(f.line).Int(f.fontStyle).Int(f.reserved1).Int(f.overflow).Dword(f.border).Int(f.borderWidth);
        String(f.reserved).String(f.openedIcon).String(f.closedIcon).Int(f.reserved2).Int(f.displayMode);
        Int(f.lineHeight).Int(f.sublevelIndent).Int(f.padding).Int(f.textIndent);
        return *this;
    }
    // The map's count, then each key and value.
    RecordBytes& Breakpoints(std::initializer_list<std::pair<std::u16string, std::u16string>> pairs)
    {
        Count(static_cast<std::uint32_t>(pairs.size()));
        for (const auto& [key, value] : pairs)
            String(key).String(value);
        return *this;
    }
};

inline std::vector<BYTE> StoredRecord(CCorvaneExtension& object)
{
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

inline void LoadRecordBytes(CCorvaneExtension& object, const std::vector<BYTE>& bytes)
{
    LoadFrom(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}
