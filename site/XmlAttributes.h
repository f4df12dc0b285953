// An element's attributes, name to value, read as a CMapStringToString is read: pairs in the order their
// names first appeared, walked by POSITION. All names and values of one element sit in one carved string,
// each preceded by its length, so that an element's attributes cost one piece of the document's room and
// one pointer in the element.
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

    int GetCount() const;
    bool IsEmpty() const { return m_strPairs.IsEmpty(); }
    bool Lookup(const char16_t* name, CString& value) const;
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& name, CString& value) const;
    void RemoveAll();

    // Replaces every pair; a repeated name keeps its first place and takes its last value.
    void Assign(std::vector<Pair>& pairs, CStringArena& strings);

private:
    // Reads the pair at offset and moves offset to the next one.
    Pair PairAt(size_t& offset) const;

    CString m_strPairs;
};
