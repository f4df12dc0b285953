#include "XmlAttributes.h"

#include "platform/Characters.h"
#include "platform/Units.h"

#include <cstring>
#include <unordered_map>

namespace {

// A length is one unit, or 0xFFFF and two more units, low half first, for a text too long for one.
constexpr size_t kLongLength = 0xFFFF;

size_t LengthUnits(size_t length) { return length < kLongLength ? 1 : 3; }

char16_t* PutLength(char16_t* out, size_t length)
{
    if (length < kLongLength) {
        *out = static_cast<char16_t>(length);
        return out + 1;
    }
    out[0] = static_cast<char16_t>(kLongLength);
    out[1] = static_cast<char16_t>(length & 0xFFFF);
    out[2] = static_cast<char16_t>(length >> 16);
    return out + 3;
}

char16_t* Put(char16_t* out, std::u16string_view text)
{
    out = PutLength(out, text.size());
    CopyUnits(out, text.data(), text.size());
    return out + text.size();
}

// Up to this many pairs, a repeated name is found by looking at every earlier pair whenever the pairs are read;
// beyond, the pairs are kept once, with repeated names found through a table.
constexpr size_t kSearchedUpTo = 16;

} // namespace

namespace {

// The pair whose name starts the search at p, and where the next search starts; false when no "=" follows.
bool NextPair(const char16_t* begin, const char16_t* end, size_t& offset, CXmlAttributes::Pair& pair)
{
    const char16_t* p = begin + offset;
    const char16_t* equals = FindUnit(p, end, u'=');
    if (equals == end)
        return false;
    const char16_t* first = SkipWhiteSpaceUnits(p, equals);
    const char16_t* last = equals;
    while (last > first && IsWhiteSpace(last[-1]))
        --last;
    pair.name = std::u16string_view(first, last - first);
    const char16_t* open = FindUnit(equals + 1, end, u'"');
    if (open == end) {
        pair.value = {};
        offset = end - begin;
        return true;
    }
    const char16_t* close = FindUnit(open + 1, end, u'"');
    std::u16string_view value(open + 1, close - open - 1);
    while (!value.empty() && value.front() == u'"')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == u'"')
        value.remove_suffix(1);
    pair.value = value;
    offset = (close == end ? end : close + 1) - begin;
    return true;
}

} // namespace

void CXmlAttributes::Read(std::u16string_view text, std::vector<Pair>& pairs)
{
    pairs.clear();
    size_t offset = 0;
    Pair pair;
    while (NextPair(text.data(), text.data() + text.size(), offset, pair))
        pairs.push_back(pair);
}

bool CXmlAttributes::PairAt(size_t& offset, Pair& pair) const
{
    if (m_pText) {
        const std::u16string_view text = m_pText->View();
        return NextPair(text.data(), text.data() + text.size(), offset, pair);
    }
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

// Read from the text, a name may come again: only its first pair counts, with the value of its last one.
bool CXmlAttributes::NamedBefore(size_t offset, std::u16string_view name) const
{
    if (!m_pText)
        return false;
    Pair pair;
    for (size_t at = 0; at < offset && PairAt(at, pair);) {
        if (pair.name == name)
            return true;
    }
    return false;
}

std::u16string_view CXmlAttributes::LastValue(size_t offset, const Pair& first) const
{
    std::u16string_view value = first.value;
    if (!m_pText)
        return value;
    Pair pair;
    while (PairAt(offset, pair)) {
        if (pair.name == first.name)
            value = pair.value;
    }
    return value;
}

int CXmlAttributes::GetCount() const
{
    int count = 0;
    Pair pair;
    for (size_t offset = 0, at = 0; PairAt(offset, pair); at = offset) {
        if (!NamedBefore(at, pair.name))
            ++count;
    }
    return count;
}

bool CXmlAttributes::Lookup(const char16_t* name, CString& value) const
{
    const std::u16string_view wanted(name ? name : u"");
    Pair pair;
    for (size_t offset = 0; PairAt(offset, pair);) {
        if (pair.name == wanted) {
            value = CString(LastValue(offset, pair));
            return true;
        }
    }
    return false;
}

// A position is the offset of the pair plus one, so that the first pair is not the null position.
POSITION CXmlAttributes::GetStartPosition() const { return IsEmpty() ? nullptr : reinterpret_cast<POSITION>(size_t { 1 }); }

void CXmlAttributes::GetNextAssoc(POSITION& position, CString& name, CString& value) const
{
    size_t offset = reinterpret_cast<size_t>(position) - 1;
    Pair pair;
    PairAt(offset, pair);
    name = CString(pair.name);
    value = CString(LastValue(offset, pair));
    position = nullptr;
    Pair next;
    for (size_t at = offset; PairAt(offset, next); at = offset) {
        if (!NamedBefore(at, next.name)) {
            position = reinterpret_cast<POSITION>(at + 1);
            break;
        }
    }
}

void CXmlAttributes::RemoveAll()
{
    m_pText = nullptr;
    m_strPairs.Empty();
}

void CXmlAttributes::Assign(const CString& text, std::vector<Pair>& pairs, CStringArena& strings)
{
    RemoveAll();
    // Each pair has its "=": with few of them, the pairs are read from the text when asked.
    const std::u16string_view units = text.View();
    size_t marks = 0;
    for (const char16_t* p = units.data(), *end = p + units.size(); marks <= kSearchedUpTo; ++p, ++marks) {
        p = FindUnit(p, end, u'=');
        if (p == end)
            break;
    }
    if (marks == 0)
        return;
    if (marks <= kSearchedUpTo) {
        m_pText = &text;
        return;
    }
    // Later values go to the first pair of their name; the later pairs are dropped.
    Read(units, pairs);
    size_t kept = 0;
    std::unordered_map<std::u16string_view, size_t> first;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [at, added] = first.emplace(pairs[i].name, kept);
        if (added)
            pairs[kept++] = pairs[i];
        else
            pairs[at->second].value = pairs[i].value;
    }
    size_t length = 0;
    for (size_t i = 0; i < kept; ++i)
        length += LengthUnits(pairs[i].name.size()) + pairs[i].name.size() + LengthUnits(pairs[i].value.size()) + pairs[i].value.size();
    char16_t* out = strings.Carve(m_strPairs, static_cast<int>(length));
    for (size_t i = 0; i < kept; ++i)
        out = Put(Put(out, pairs[i].name), pairs[i].value);
}
