// A text of a parsed element: a piece of the document's own copy of the source where the tag held it in one
// run, so that the text is not copied a second time, else a text of its own. A piece is read through its place
// in the source: a source changed since gives an empty text, never a read outside it.
#pragma once

#include "platform/String.h"
#include "platform/StringArena.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

class CXmlText {
public:
    CXmlText() { new (&m_strOwn) CString(); }
    CXmlText(const CXmlText&) = delete;
    CXmlText& operator=(const CXmlText&) = delete;
    ~CXmlText() { DropOwn(); }

    std::u16string_view View() const
    {
        if (!m_pSource)
            return m_strOwn.View();
        const std::u16string_view source = m_pSource->View();
        if (m_Place.at > source.size() || m_Place.length > source.size() - m_Place.at)
            return {};
        return source.substr(m_Place.at, m_Place.length);
    }
    int GetLength() const { return static_cast<int>(View().size()); }
    bool IsEmpty() const { return View().empty(); }
    void Empty() { Own().Empty(); }

    // A copy of its own.
    CXmlText& operator=(std::u16string_view text)
    {
        CString own(text);
        Own() = std::move(own);
        return *this;
    }
    // A text of its own grows in place, so that appending again and again copies it only as it grows.
    CXmlText& operator+=(std::u16string_view text)
    {
        if (!m_pSource) {
            m_strOwn.Append(text.data(), static_cast<int>(text.size()));
            return *this;
        }
        CString own(View());
        own.Append(text.data(), static_cast<int>(text.size()));
        Own() = std::move(own);
        return *this;
    }
    // The piece text where it lies within source, else a copy carved from room.
    void Assign(const CString& source, std::u16string_view text, CStringArena& room)
    {
        const std::u16string_view whole = source.View();
        if (!text.empty() && text.data() >= whole.data() && text.data() + text.size() <= whole.data() + whole.size()) {
            DropOwn();
            m_pSource = &source;
            m_Place = { static_cast<std::uint32_t>(text.data() - whole.data()), static_cast<std::uint32_t>(text.size()) };
            return;
        }
        CString& own = Own();
        own.Empty();
        room.Assign(own, text);
    }

private:
    // The text of its own, made the text if it was a piece.
    CString& Own()
    {
        if (m_pSource) {
            m_pSource = nullptr;
            new (&m_strOwn) CString();
        }
        return m_strOwn;
    }
    void DropOwn()
    {
        if (!m_pSource)
            m_strOwn.~CString();
    }

    // A piece's source, or null while the text is m_strOwn.
    const CString* m_pSource { nullptr };
    union {
        struct {
            std::uint32_t at;
            std::uint32_t length;
        } m_Place;
        CString m_strOwn;
    };
};
