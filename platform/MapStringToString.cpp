#include "MapStringToString.h"

#include "Archive.h"

CMapStringToString::CMapStringToString(int blockSize) { m_Pairs.reserve(blockSize > 0 ? blockSize : 10); }

bool CMapStringToString::Lookup(const char16_t* key, CString& value) const
{
    auto it = m_Index.find(CString(key));
    if (it == m_Index.end())
        return false;
    value = m_Pairs[it->second].value;
    return true;
}

void CMapStringToString::SetAt(const char16_t* key, const char16_t* value) { (*this)[key] = value; }

CString& CMapStringToString::operator[](const char16_t* key)
{
    CString k(key);
    auto it = m_Index.find(k);
    if (it != m_Index.end())
        return m_Pairs[it->second].value;
    m_Index.emplace(k, m_Pairs.size());
    m_Pairs.push_back(Pair { std::move(k), CString() });
    return m_Pairs.back().value;
}

bool CMapStringToString::RemoveKey(const char16_t* key)
{
    auto it = m_Index.find(CString(key));
    if (it == m_Index.end())
        return false;
    Pair& pair = m_Pairs[it->second];
    pair.removed = true;
    pair.key.Empty();
    pair.value.Empty();
    m_Index.erase(it);
    return true;
}

void CMapStringToString::RemoveAll()
{
    m_Pairs.clear();
    m_Index.clear();
}

// A position is the slot index plus one, so that slot 0 is not the null position.
POSITION CMapStringToString::PositionFrom(size_t slot) const
{
    while (slot < m_Pairs.size() && m_Pairs[slot].removed)
        ++slot;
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
        ar.WriteCount(m_Index.size());
        for (const Pair& pair : m_Pairs) {
            if (!pair.removed)
                ar << pair.key << pair.value;
        }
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
