#include "MapStringToString.h"

#include "Archive.h"

// Memory is taken when the first pair arrives: most maps of a site tree stay small or empty.
CMapStringToString::CMapStringToString(int) { }

// The index views the keys of its own pairs, so a copy builds its own.
CMapStringToString::CMapStringToString(const CMapStringToString& other)
    : m_Pairs(other.m_Pairs)
{
    IndexAll();
}

CMapStringToString& CMapStringToString::operator=(const CMapStringToString& other)
{
    if (this != &other) {
        m_pIndex.reset();
        m_Pairs = other.m_Pairs;
        IndexAll();
    }
    return *this;
}

void CMapStringToString::IndexAll()
{
    if (m_Pairs.size() < kIndexedFrom)
        return;
    m_pIndex = std::make_unique<std::unordered_map<std::u16string_view, size_t>>();
    for (size_t slot = 0; slot < m_Pairs.size(); ++slot)
        m_pIndex->emplace(m_Pairs[slot].key.View(), slot);
}

std::ptrdiff_t CMapStringToString::Find(std::u16string_view key) const
{
    if (!m_pIndex) {
        for (size_t slot = 0; slot < m_Pairs.size(); ++slot) {
            if (m_Pairs[slot].key.View() == key)
                return static_cast<std::ptrdiff_t>(slot);
        }
        return -1;
    }
    const auto it = m_pIndex->find(key);
    return it == m_pIndex->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

// Index keys view the pairs' own key strings, whose buffers stay put when the vector moves them.
CString& CMapStringToString::Slot(std::u16string_view key)
{
    const std::ptrdiff_t found = Find(key);
    if (found >= 0)
        return m_Pairs[found].value;
    if (m_Pairs.empty())
        m_Pairs.reserve(2);
    m_Pairs.push_back(Pair { CString(key), CString() });
    if (m_pIndex) {
        m_pIndex->emplace(m_Pairs.back().key.View(), m_Pairs.size() - 1);
    } else {
        IndexAll();
    }
    return m_Pairs.back().value;
}

bool CMapStringToString::Lookup(const char16_t* key, CString& value) const
{
    const std::ptrdiff_t found = Find(key ? key : u"");
    if (found < 0)
        return false;
    value = m_Pairs[found].value;
    return true;
}

void CMapStringToString::SetAt(const char16_t* key, const char16_t* value) { Slot(key ? key : u"") = value; }

void CMapStringToString::SetAt(std::u16string_view key, std::u16string_view value) { Slot(key) = CString(value); }

void CMapStringToString::RemoveAll()
{
    m_Pairs.clear();
    m_pIndex.reset();
}

// A position is the slot index plus one, so that slot 0 is not the null position.
POSITION CMapStringToString::PositionFrom(size_t slot) const
{
    return slot < m_Pairs.size() ? reinterpret_cast<POSITION>(slot + 1) : nullptr;
}

POSITION CMapStringToString::GetStartPosition() const { return PositionFrom(0); }

void CMapStringToString::GetNextAssoc(POSITION& position, CString& key, CString& value) const
{
    const size_t slot = reinterpret_cast<size_t>(position) - 1;
    key = m_Pairs[slot].key;
    value = m_Pairs[slot].value;
    position = PositionFrom(slot + 1);
}

void CMapStringToString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_Pairs.size()));
        for (const Pair& pair : m_Pairs)
            ar << pair.key << pair.value;
        return;
    }
    // Pairs are set as they arrive; a stored count is never trusted for allocation.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        CString key;
        CString value;
        ar >> key >> value;
        SetAt(key, value);
    }
}
