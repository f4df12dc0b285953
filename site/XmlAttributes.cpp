#include "XmlAttributes.h"

#include "platform/Characters.h"
#include "platform/Units.h"

#include <unordered_map>

namespace {

// A length is one unit, or 0xFFFF and two more units, low half first, for a text too long for one.
constexpr size_t kLongLength = 0xFFFF;

size_t LengthUnits(size_t length) { return length < kLongLength ? 1 : 3; }

char16_t* Put(char16_t* out, std::u16string_view text)
{
    const size_t length = text.size();
    if (length < kLongLength) {
        *out++ = static_cast<char16_t>(length);
    } else {
        out[0] = static_cast<char16_t>(kLongLength);
        out[1] = static_cast<char16_t>(length & 0xFFFF);
        out[2] = static_cast<char16_t>(length >> 16);
        out += 3;
    }
    CopyUnits(out, text.data(), length);
    return out + length;
}

// Up to this many pairs a repeated name is found by looking at the pairs kept so far, beyond through a table.
constexpr size_t kSearchedUpTo = 8;

} // namespace

void CXmlAttributes::Read(std::u16string_view text, std::vector<Pair>& pairs)
{
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    for (;;) {
        const char16_t* equals = FindUnit(p, end, u'=');
        if (equals == end)
            return;
        const char16_t* first = SkipWhiteSpaceUnits(p, equals);
        const char16_t* last = equals;
        while (last > first && IsWhiteSpace(last[-1]))
            --last;
        Pair pair { std::u16string_view(first, last - first), {} };
        // Without both quotes the value is empty or runs to the end, and the reading ends.
        const char16_t* open = FindUnit(equals + 1, end, u'"');
        if (open == end) {
            pairs.push_back(pair);
            return;
        }
        const char16_t* close = FindUnit(open + 1, end, u'"');
        pair.value = std::u16string_view(open + 1, close - open - 1);
        pairs.push_back(pair);
        if (close == end)
            return;
        p = close + 1;
    }
}

bool CXmlAttributes::PairAt(size_t& offset, Pair& pair) const
{
    if (offset >= static_cast<size_t>(m_strPairs.GetLength()))
        return false;
    const char16_t* units = m_strPairs.GetString();
    for (std::u16string_view* text : { &pair.name, &pair.value }) {
        size_t length = units[offset++];
        if (length == kLongLength) {
            length = units[offset] | (static_cast<size_t>(units[offset + 1]) << 16);
            offset += 2;
        }
        *text = std::u16string_view(units + offset, length);
        offset += length;
    }
    return true;
}

bool CXmlAttributes::Find(std::u16string_view name, std::u16string_view& value) const
{
    Pair pair;
    for (size_t offset = 0; PairAt(offset, pair);) {
        if (pair.name == name) {
            value = pair.value;
            return true;
        }
    }
    return false;
}

bool CXmlAttributes::Lookup(const char16_t* name, CString& value) const
{
    std::u16string_view found;
    if (!Find(name ? name : u"", found))
        return false;
    value = CString(found);
    return true;
}

// A position is the offset of the pair plus one, so that the first pair is not the null position.
POSITION CXmlAttributes::GetStartPosition() const { return IsEmpty() ? nullptr : reinterpret_cast<POSITION>(size_t { 1 }); }

void CXmlAttributes::GetNextAssoc(POSITION& position, CString& name, CString& value) const
{
    size_t offset = reinterpret_cast<size_t>(position) - 1;
    Pair pair;
    PairAt(offset, pair);
    name = CString(pair.name);
    value = CString(pair.value);
    position = offset < static_cast<size_t>(m_strPairs.GetLength()) ? reinterpret_cast<POSITION>(offset + 1) : nullptr;
}

void CXmlAttributes::RemoveAll()
{
    m_strPairs.Empty();
    m_nCount = 0;
}

void CXmlAttributes::Add(std::u16string_view text, std::vector<Pair>& pairs, CStringArena& strings)
{
    pairs.clear();
    // The pairs held come first, so that their names keep their places.
    Pair held;
    for (size_t offset = 0; PairAt(offset, held);)
        pairs.push_back(held);
    const size_t heldCount = pairs.size();
    Read(text, pairs);
    if (pairs.size() == heldCount)
        return;
    // Later values go to the first pair of their name; the later pairs are dropped.
    size_t kept = 0;
    if (pairs.size() <= kSearchedUpTo) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            size_t at = 0;
            while (at < kept && pairs[at].name != pairs[i].name)
                ++at;
            if (at == kept)
                pairs[kept++] = pairs[i];
            else
                pairs[at].value = pairs[i].value;
        }
    } else {
        std::unordered_map<std::u16string_view, size_t> first;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto [at, added] = first.emplace(pairs[i].name, kept);
            if (added)
                pairs[kept++] = pairs[i];
            else
                pairs[at->second].value = pairs[i].value;
        }
    }
    size_t length = 0;
    for (size_t i = 0; i < kept; ++i)
        length += LengthUnits(pairs[i].name.size()) + pairs[i].name.size() + LengthUnits(pairs[i].value.size()) + pairs[i].value.size();
    // The held pairs are read from the string being replaced: the new one is written apart first.
    CString packed;
    char16_t* out = strings.Carve(packed, static_cast<int>(length));
    for (size_t i = 0; i < kept; ++i)
        out = Put(Put(out, pairs[i].name), pairs[i].value);
    m_strPairs = std::move(packed);
    m_nCount = static_cast<int>(kept);
}
