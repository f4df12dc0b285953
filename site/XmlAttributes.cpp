#include "XmlAttributes.h"

#include "platform/Characters.h"
#include "platform/Units.h"

#include <new>
#include <unordered_map>

namespace {

// Up to this many pairs a repeated name is found by looking at the pairs kept so far, beyond through a table.
constexpr size_t kSearchedUpTo = 8;

std::u16string_view Piece(std::u16string_view text, std::uint32_t at, std::uint32_t length)
{
    if (at > text.size() || length > text.size() - at)
        return {};
    return text.substr(at, length);
}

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
        // An empty value still has its place in the text.
        Pair pair { std::u16string_view(first, last - first), std::u16string_view(end, 0) };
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

CXmlAttributes::Pair CXmlAttributes::PairAt(int index) const
{
    const std::u16string_view text = m_pText->View();
    const Place& place = (*m_pPlaces)[index];
    return { Piece(text, place.nameAt, place.nameLength), Piece(text, place.valueAt, place.valueLength) };
}

bool CXmlAttributes::Find(std::u16string_view name, std::u16string_view& value) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const Pair pair = PairAt(i);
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

// A position is the index of the pair plus one, so that the first pair is not the null position.
POSITION CXmlAttributes::GetStartPosition() const { return IsEmpty() ? nullptr : reinterpret_cast<POSITION>(size_t { 1 }); }

void CXmlAttributes::GetNextAssoc(POSITION& position, CString& name, CString& value) const
{
    const size_t index = reinterpret_cast<size_t>(position) - 1;
    const Pair pair = PairAt(static_cast<int>(index));
    name = CString(pair.name);
    value = CString(pair.value);
    position = index + 1 < static_cast<size_t>(GetCount()) ? reinterpret_cast<POSITION>(index + 2) : nullptr;
}

void CXmlAttributes::RemoveAll()
{
    m_pText = nullptr;
    m_pPlaces = nullptr;
}

void CXmlAttributes::KeepText(CXmlText& keptText)
{
    if (!IsEmpty() && m_pText != &keptText) {
        keptText = m_pText->View();
        m_pText = &keptText;
    }
}

void CXmlAttributes::Add(const CXmlText& text, std::vector<Pair>& pairs, CBlockArena& room, CXmlText& keptText)
{
    pairs.clear();
    // The pairs held come first, so that their names keep their places; the new ones follow in the same text.
    for (int i = 0; i < GetCount(); ++i)
        pairs.push_back(PairAt(i));
    const size_t heldCount = pairs.size();
    if (heldCount) {
        KeepText(keptText);
        const size_t start = keptText.View().size();
        keptText += text.View();
        // The pieces held moved with the text: read them again from the longer one.
        for (size_t i = 0; i < heldCount; ++i) {
            const Place& place = (*m_pPlaces)[static_cast<int>(i)];
            pairs[i] = { Piece(keptText.View(), place.nameAt, place.nameLength),
                Piece(keptText.View(), place.valueAt, place.valueLength) };
        }
        Read(keptText.View().substr(start), pairs);
    } else {
        m_pText = &text;
        Read(text.View(), pairs);
    }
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
    const char16_t* const base = m_pText->View().data();
    auto* places = static_cast<Places*>(room.Allocate(sizeof(Places) + kept * sizeof(Place), alignof(Places)));
    places->count = static_cast<std::uint32_t>(kept);
    auto* at = reinterpret_cast<Place*>(places + 1);
    for (size_t i = 0; i < kept; ++i) {
        at[i] = { static_cast<std::uint32_t>(pairs[i].name.data() - base), static_cast<std::uint32_t>(pairs[i].name.size()),
            static_cast<std::uint32_t>(pairs[i].value.data() - base), static_cast<std::uint32_t>(pairs[i].value.size()) };
    }
    m_pPlaces = places;
}
