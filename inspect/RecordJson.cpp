#include "RecordJson.h"

#include "JsonReader.h"
#include "model/SettingsRecord.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <vector>

namespace {

using Token = CJsonReader::Token;

// The stored size of what has been read so far is kept, so that no record is made that no command could
// read back (records, like every input file, are at most kMaxInputFileBytes).
class CRecordSize {
public:
    void Add(CJsonReader& json, std::uint64_t bytes)
    {
        m_bytes += bytes;
        if (m_bytes > kMaxInputFileBytes) {
            CString reason;
            reason.Format(u"the record would be larger than %u bytes (1 GiB), the most a record file may hold",
                static_cast<unsigned>(kMaxInputFileBytes));
            json.Fail(reason);
        }
    }
    static std::uint64_t String(const CString& text)
    {
        const std::uint64_t length = static_cast<std::uint64_t>(text.GetLength());
        return (length < 0xFF ? 4 : length < 0xFFFE ? 6 : 10) + 2 * length;
    }
    static std::uint64_t Count(std::uint64_t count) { return count < 0xFFFF ? 2 : 6; }

private:
    std::uint64_t m_bytes { 0 };
};

// The member names are ASCII.
CString Name(const char* name)
{
    CString text;
    for (; *name; ++name)
        text += static_cast<char16_t>(*name);
    return text;
}

CString Quoted(const char* name) { return u"\"" + Name(name) + u"\""; }

[[noreturn]] void WrongType(CJsonReader& json, Token found, const char* field, const char16_t* expected)
{
    json.Fail(CString(Name(field)) + u": expected " + expected + u", found " + json.Describe(found));
}

CString ReadString(CJsonReader& json, const char* field)
{
    const Token token = json.Next();
    if (token != Token::String)
        WrongType(json, token, field, u"a string");
    return json.String();
}

std::int64_t ReadInteger(CJsonReader& json, const char* field, std::int64_t least, std::int64_t most)
{
    const Token token = json.Next();
    if (token != Token::Number || !json.IsInteger() || json.Integer() < least || json.Integer() > most) {
        CString expected;
        expected.Format(least < 0 ? u"an integer from %d to %d" : u"an integer from %u to %u", least, most);
        WrongType(json, token, field, expected);
    }
    return json.Integer();
}

int ReadInt(CJsonReader& json, const char* field) { return static_cast<int>(ReadInteger(json, field, INT32_MIN, INT32_MAX)); }

// After an object's "{" or a member: true when another member follows (its key read), false at "}".
bool NextKey(CJsonReader& json, bool first)
{
    Token token = json.Next();
    if (!first) {
        if (token == Token::EndObject)
            return false;
        if (token != Token::Comma)
            json.Fail(u"expected \",\" or \"}\" after a member, found " + json.Describe(token));
        token = json.Next();
    } else if (token == Token::EndObject) {
        return false;
    }
    if (token != Token::String)
        json.Fail(u"expected a field name in quotes, found " + json.Describe(token));
    return true;
}

// The item fields in the order inspect prints them; a field left out keeps the new item's value.
enum ItemField { kText, kURL, kTarget, kReserved, kTextCopy, kExpanded, kSubItems, kItemFieldCount };
const char* const kItemFieldNames[kItemFieldCount] = { "m_strText", "m_strURL", "m_strTarget", "m_strReserved",
    "m_strTextCopy", "m_bExpanded", "m_SubItems" };
CString CMenuItem::*const kItemStrings[kExpanded]
    = { &CMenuItem::m_strText, &CMenuItem::m_strURL, &CMenuItem::m_strTarget, &CMenuItem::m_strReserved,
          &CMenuItem::m_strTextCopy };
// Five empty strings, the flag and an empty sub-item count.
constexpr std::uint64_t kNewItemBytes = 5 * 4 + 4 + 2;

int FindName(const CString& name, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        if (name == Name(names[i]))
            return i;
    }
    return -1;
}

// An item list, its items and all their sub-items, without recursion: depth follows the input. Each level
// is a list being filled and, while its object is open, the item being read with the fields seen.
void ReadItems(CJsonReader& json, CMenuItemArray& top, CRecordSize& size)
{
    struct Level {
        CMenuItemArray* items;
        CMenuItem* item;   // null between the list's items
        unsigned seen;
        bool firstMember;
    };
    const Token open = json.Next();
    if (open != Token::BeginArray)
        WrongType(json, open, "m_Items", u"an array of items");
    std::vector<Level> levels { { &top, nullptr, 0, false } };
    while (!levels.empty()) {
        const size_t at = levels.size() - 1;
        if (!levels[at].item) {
            Token token = json.Next();
            CMenuItemArray& items = *levels[at].items;
            const bool close = token == Token::EndArray;
            if (!items.empty() && !close) {
                if (token != Token::Comma)
                    json.Fail(u"expected \",\" or \"]\" after an item, found " + json.Describe(token));
                token = json.Next();
            }
            if (close) {
                size.Add(json, CRecordSize::Count(items.size()) - 2);
                levels.pop_back();
                continue;
            }
            if (token != Token::BeginObject)
                json.Fail(u"an item: expected an object, found " + json.Describe(token));
            if (items.size() == UINT32_MAX)
                json.Fail(u"a list of items holds at most 4294967295 items");
            size.Add(json, kNewItemBytes);
            items.emplace_back();
            levels[at] = { &items, &items.back(), 0, true };
            continue;
        }
        Level& level = levels[at];
        CMenuItem& item = *level.item;
        const bool more = NextKey(json, level.firstMember);
        level.firstMember = false;
        if (!more) {
            level.item = nullptr;
            continue;
        }
        const int field = FindName(json.String(), kItemFieldNames, kItemFieldCount);
        if (field < 0)
            json.Fail(u"unknown field \"" + json.String() + u"\" in an item (an item has m_strText, m_strURL, "
                      u"m_strTarget, m_strReserved, m_strTextCopy, m_bExpanded and m_SubItems)");
        if (level.seen & (1u << field))
            json.Fail(u"the field " + Quoted(kItemFieldNames[field]) + u" is given twice in one item");
        level.seen |= 1u << field;
        json.Expect(Token::Colon, u"\":\" after the field name");
        if (field < kExpanded) {
            CString& text = item.*kItemStrings[field];
            text = ReadString(json, kItemFieldNames[field]);
            size.Add(json, CRecordSize::String(text) - 4);
        } else if (field == kExpanded) {
            item.m_bExpanded = ReadInt(json, kItemFieldNames[field]);
        } else {
            const Token token = json.Next();
            if (token != Token::BeginArray)
                WrongType(json, token, "m_SubItems", u"an array of items");
            levels.push_back({ &item.m_SubItems, nullptr, 0, false });
        }
    }
}

void ReadBreakpoints(CJsonReader& json, CMapStringToString& map, CRecordSize& size)
{
    const Token open = json.Next();
    if (open != Token::BeginObject)
        WrongType(json, open, "m_BreakpointData", u"an object of strings");
    size.Add(json, 2);
    CString value;
    for (bool first = true; NextKey(json, first); first = false) {
        const CString key = json.String();
        if (map.Lookup(key, value))
            json.Fail(u"m_BreakpointData: the breakpoint \"" + key + u"\" is given twice");
        json.Expect(Token::Colon, u"\":\" after the breakpoint");
        map.SetAt(key, ReadString(json, "m_BreakpointData"));
        map.Lookup(key, value);
        size.Add(json, CRecordSize::String(key) + CRecordSize::String(value));
    }
    if (map.GetCount() >= 0xFFFF)
        size.Add(json, 4);
}

} // namespace

void ReadRecordJson(std::string_view text, CMenuSettings& settings)
{
    // The fields in the order inspect prints them: the version, the items, the style fields, the map.
    constexpr int kFieldCount = 21;
    constexpr int kVersion = kFieldCount;
    constexpr int kItems = kFieldCount + 1;
    constexpr int kBreakpoints = kFieldCount + 2;
    std::vector<const char*> names;
    for (const RecordField& field : kRecordFields)
        names.push_back(field.name);
    names.insert(names.end(), { "version", "m_Items", "m_BreakpointData" });

    CJsonReader json(text);
    const Token open = json.Next();
    if (open != Token::BeginObject)
        json.Fail(u"expected the record as an object, found " + json.Describe(open));
    CRecordSize size;
    std::uint64_t seen = 0;
    for (bool first = true; NextKey(json, first); first = false) {
        const CString name = json.String();
        const int field = FindName(name, names.data(), static_cast<int>(names.size()));
        if (field < 0)
            json.Fail(u"unknown field \"" + name + u"\" in the record");
        if (seen & (std::uint64_t(1) << field))
            json.Fail(u"the field " + Quoted(names[field]) + u" is given twice");
        seen |= std::uint64_t(1) << field;
        json.Expect(Token::Colon, u"\":\" after the field name");
        if (field == kVersion) {
            const Token token = json.Peek();
            CString expected;
            expected.Format(u"%d (records are made in version %d only)", kRecordVersion, kRecordVersion);
            if (token != Token::Number || !json.IsInteger() || json.Integer() != kRecordVersion)
                WrongType(json, json.Next(), "version", expected);
            json.Next();
            size.Add(json, 4);
        } else if (field == kItems) {
            ReadItems(json, settings.m_Items, size);
        } else if (field == kBreakpoints) {
            ReadBreakpoints(json, settings.m_BreakpointData, size);
        } else {
            const RecordField& record = kRecordFields[field];
            switch (record.kind) {
            case RecordField::Kind::Int:
                settings.*record.pInt = ReadInt(json, record.name);
                size.Add(json, 4);
                break;
            case RecordField::Kind::Color:
                settings.*record.pColor = static_cast<COLORREF>(ReadInteger(json, record.name, 0, UINT32_MAX));
                size.Add(json, 4);
                break;
            case RecordField::Kind::String:
                settings.*record.pString = ReadString(json, record.name);
                size.Add(json, CRecordSize::String(settings.*record.pString));
                break;
            }
        }
    }
    for (size_t field = 0; field < names.size(); ++field) {
        if (!(seen & (std::uint64_t(1) << field)))
            json.Fail(u"the record has no field " + Quoted(names[field]) + u" (every field that inspect prints is needed)");
    }
    const Token after = json.Next();
    if (after != Token::End)
        json.Fail(u"expected the end of the text after the record, found " + json.Describe(after));
}
