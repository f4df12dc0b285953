// CMapStringToString: string keys to string values, walked by POSITION.
#pragma once

#include "ObList.h"
#include "String.h"

#include <unordered_map>
#include <vector>

class CArchive;

class PLATFORM_API CMapStringToString {
public:
    explicit CMapStringToString(int blockSize = 10);

    int GetCount() const { return static_cast<int>(m_Index.size()); }
    bool IsEmpty() const { return m_Index.empty(); }

    bool Lookup(const char16_t* key, CString& value) const;
    void SetAt(const char16_t* key, const char16_t* value);
    CString& operator[](const char16_t* key);
    bool RemoveKey(const char16_t* key);
    void RemoveAll();

    // Walks pairs in the order they were first added; removed pairs are skipped.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& key, CString& value) const;

    // A count, then each key and value as strings; loading sets each pair into the map.
    void Serialize(CArchive& ar);

private:
    struct Pair {
        CString key;
        CString value;
        bool removed { false };
    };
    POSITION PositionFrom(size_t slot) const;

    std::vector<Pair> m_Pairs;
    std::unordered_map<CString, size_t> m_Index;
};
