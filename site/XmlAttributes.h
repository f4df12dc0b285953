// An element's attributes, name to value, read as a CMapStringToString is read: pairs in the order their
// names first appeared, a repeated name with its last value, walked by POSITION. The pairs are read once,
// when the element is parsed, and kept each name once in one string of their own, each text preceded by
// its length.
#pragma once

#include "platform/ObList.h"
#include "platform/StringArena.h"

#include <string_view>
#include <vector>

class CXmlAttributes {
public:
    struct Pair {
        std::u16string_view name;
        std::u16string_view value;
    };

    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    bool Lookup(const char16_t* name, CString& value) const;
    // The value held for the name, valid while the attributes stay as they are.
    bool Find(std::u16string_view name, std::u16string_view& value) const;
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& name, CString& value) const;
    void RemoveAll();

    // Name="value" pairs of an attribute text: a name runs to the next "=", a value sits between the next
    // two double quotes.
    static void Read(std::u16string_view text, std::vector<Pair>& pairs);
    // Adds the pairs Read from text, a name already held taking the new value; pairs is room for reading.
    void Add(std::u16string_view text, std::vector<Pair>& pairs, CStringArena& strings);

private:
    // Reads the pair at offset and moves offset to the next one; false at the end.
    bool PairAt(size_t& offset, Pair& pair) const;

    CString m_strPairs;
    int m_nCount { 0 };
};
