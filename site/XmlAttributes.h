// An element's attributes, name to value, read as a CMapStringToString is read: pairs in the order their
// names first appeared, a repeated name with its last value, walked by POSITION. An element has few
// attributes: their pairs are read again from the element's attribute text whenever asked, so that names and
// values are not held twice. Only where the pairs are many are they kept, each name once, in one carved
// string of their own, each text preceded by its length.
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

    CXmlAttributes() = default;
    // A copy would read its pairs from the text of another element.
    CXmlAttributes(const CXmlAttributes&) = delete;
    CXmlAttributes& operator=(const CXmlAttributes&) = delete;

    int GetCount() const;
    bool IsEmpty() const { return !m_pText && m_strPairs.IsEmpty(); }
    bool Lookup(const char16_t* name, CString& value) const;
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& name, CString& value) const;
    void RemoveAll();

    // Name="value" pairs of an attribute text: a name runs to the next "=", a value sits between the next
    // two double quotes.
    static void Read(std::u16string_view text, std::vector<Pair>& pairs);
    // Replaces every pair with those Read from text, which stays as it is while this object reads from it;
    // pairs is room for reading them.
    void Assign(const CString& text, std::vector<Pair>& pairs, CStringArena& strings);

private:
    // Reads the pair at offset and moves offset to the next one; false at the end.
    bool PairAt(size_t& offset, Pair& pair) const;
    // Whether a pair before offset has the name.
    bool NamedBefore(size_t offset, std::u16string_view name) const;
    // The value of the last pair named as first, which was read just before offset.
    std::u16string_view LastValue(size_t offset, const Pair& first) const;

    const CString* m_pText { nullptr }; // the pairs are read from this text
    CString m_strPairs;                  // or kept here
};
