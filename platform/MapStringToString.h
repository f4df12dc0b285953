// CMapStringToString: string keys to string values, walked by POSITION.
#pragma once

#include "ObList.h"
#include "String.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class CArchive;

class PLATFORM_API CMapStringToString {
public:
    explicit CMapStringToString(int blockSize = 10);
    CMapStringToString(const CMapStringToString& other);
    CMapStringToString(CMapStringToString&& other) noexcept = default;
    CMapStringToString& operator=(const CMapStringToString& other);
    CMapStringToString& operator=(CMapStringToString&& other) noexcept = default;

    int GetCount() const { return static_cast<int>(m_Pairs.size()); }
    bool IsEmpty() const { return m_Pairs.empty(); }

    bool Lookup(const char16_t* key, CString& value) const;
    void SetAt(const char16_t* key, const char16_t* value);
    // For readers that hold keys and values as pieces of a larger text.
    void SetAt(std::u16string_view key, std::u16string_view value);
    void RemoveAll();

    // Walks pairs in the order they were first added.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& key, CString& value) const;

    // A count, then each key and value as strings; loading sets each pair into the map.
    void Serialize(CArchive& ar);

private:
    struct Pair {
        CString key;
        CString value;
    };
    POSITION PositionFrom(size_t slot) const;
    // The slot holding the key, or -1.
    std::ptrdiff_t Find(std::u16string_view key) const;
    CString& Slot(std::u16string_view key);
    void IndexAll();

    // Small maps (an element's attributes) are searched in order; larger ones get a hash index.
    static constexpr size_t kIndexedFrom = 16;
    std::vector<Pair> m_Pairs;
    // Held apart so that the many small maps stay small.
    std::unique_ptr<std::unordered_map<std::u16string_view, size_t>> m_pIndex;
};
