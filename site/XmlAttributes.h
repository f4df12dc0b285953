// An element's attributes, name to value, read as a CMapStringToString is read: pairs in the order their
// names first appeared, a repeated name with its last value, walked by POSITION. The pairs are read once,
// when the element is parsed, and kept each name once as the places of name and value in the element's
// attribute text; the room for the places is the document's, as the nodes' own.
#pragma once

#include "platform/BlockArena.h"
#include "platform/ObList.h"
#include "platform/String.h"
#include "site/XmlText.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CXmlAttributes {
public:
    struct Pair {
        std::u16string_view name;
        std::u16string_view value;
    };

    CXmlAttributes() = default;
    // The places are those of one element's text.
    CXmlAttributes(const CXmlAttributes&) = delete;
    CXmlAttributes& operator=(const CXmlAttributes&) = delete;

    int GetCount() const { return m_pPlaces ? static_cast<int>(m_pPlaces->count) : 0; }
    bool IsEmpty() const { return !m_pPlaces; }
    bool Lookup(const char16_t* name, CString& value) const;
    // The value held for the name, valid while the element's attribute text stays as it is.
    bool Find(std::u16string_view name, std::u16string_view& value) const;
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& name, CString& value) const;
    void RemoveAll();

    // Name="value" pairs of an attribute text: a name runs to the next "=", a value sits between the next
    // two double quotes.
    static void Read(std::u16string_view text, std::vector<Pair>& pairs);
    // Before the element's attribute text is replaced: the pairs held keep a copy of the text they are in, in
    // keptText, which lasts as long as they do.
    void KeepText(CXmlText& keptText);
    // Adds the pairs Read from text, the element's attribute text, which stays where it is; a name already held
    // takes the new value, and the pairs held and added are then in keptText. pairs is room for reading, room the
    // document's.
    void Add(const CXmlText& text, std::vector<Pair>& pairs, CBlockArena& room, CXmlText& keptText);

private:
    struct Place {
        std::uint32_t nameAt;
        std::uint32_t nameLength;
        std::uint32_t valueAt;
        std::uint32_t valueLength;
    };
    // The places follow their count in the document's room, so that an element holds one pointer for them.
    struct Places {
        std::uint32_t count;
        const Place& operator[](int index) const { return reinterpret_cast<const Place*>(this + 1)[index]; }
    };
    // The pair at index, read from the text; a text changed since gives empty pieces, never a read outside it.
    Pair PairAt(int index) const;

    const CXmlText* m_pText { nullptr }; // the text the places are in: the element's, or a kept one
    const Places* m_pPlaces { nullptr };
};
