// Page texts are written into room taken for them: measured first, into room of that size taken once
// (AppendWritten), or in one pass into room that grows ahead of the writing (CTextAppender).
#pragma once

#include "platform/Check.h"
#include "platform/String.h"
#include "platform/Units.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>

// Writes into room that ends at end; a write past it stops the process (see RAMULET_CHECK).
class CTextWriter {
public:
    CTextWriter(char16_t* out, char16_t* end)
        : m_pOut(out)
        , m_pEnd(end)
    {
    }
    template <size_t N>
    void Literal(const char16_t (&text)[N])
    {
        Units(text, N - 1);
    }
    void Units(const char16_t* text, size_t count)
    {
        RAMULET_CHECK(count <= static_cast<size_t>(m_pEnd - m_pOut));
        CopyUnits(m_pOut, text, count);
        m_pOut += count;
    }
    void Unit(char16_t ch)
    {
        RAMULET_CHECK(m_pOut < m_pEnd);
        *m_pOut++ = ch;
    }
    char16_t* End() const { return m_pOut; }
    char16_t* RoomEnd() const { return m_pEnd; }

private:
    char16_t* m_pOut;
    char16_t* const m_pEnd;
};

// Units of a literal, for measuring.
template <size_t N>
constexpr size_t LiteralUnits(const char16_t (&)[N])
{
    return N - 1;
}

// Appends what write writes, exactly the units measured before, to text. A text longer than a string can hold is as
// much out of memory as one the memory cannot hold.
template <typename Write>
void AppendWritten(CString& text, size_t units, Write write)
{
    const int old = text.GetLength();
    if (units > static_cast<size_t>(INT_MAX - old))
        throw std::bad_alloc();
    char16_t* start = text.GetBuffer(old + static_cast<int>(units));
    CTextWriter writer(start + old, start + old + units);
    write(writer);
    // A text shorter than measured is a fault of the measure as much as a longer one.
    RAMULET_CHECK(writer.End() == writer.RoomEnd());
    text.ReleaseBuffer(static_cast<int>(writer.End() - start));
}

// Appends to a text in one pass: each piece first asks for room for the most it can write, then writes through
// a CTextWriter over that room, which stops a write past it. The room doubles when it runs short, so that the text
// moves a few times at most, and what is left over goes back at the end. A writing that throws before Finish
// leaves the text as it was.
class CTextAppender {
public:
    explicit CTextAppender(CString& text)
        : m_Text(text)
        , m_nStartLength(static_cast<size_t>(text.GetLength()))
        , m_nLength(m_nStartLength)
    {
    }
    CTextAppender(const CTextAppender&) = delete;
    CTextAppender& operator=(const CTextAppender&) = delete;
    ~CTextAppender()
    {
        if (m_pStart)
            m_Text.ReleaseBuffer(static_cast<int>(m_nStartLength));
    }

    // A writer over room for units more after what is written so far, and no more, so that a piece that takes
    // more than it asked for stops even where the text has room; valid until the next Room.
    CTextWriter Room(size_t units)
    {
        if (!m_pStart || units > m_nCapacity - m_nLength)
            Grow(units);
        return CTextWriter(m_pStart + m_nLength, m_pStart + m_nLength + units);
    }
    // Room for about units more, taken now: as much of it as a string can hold.
    void Expect(size_t units)
    {
        if (units > kMost - m_nLength)
            units = kMost - m_nLength;
        if (!m_pStart || units > m_nCapacity - m_nLength)
            Take(m_nLength + units);
    }
    // What the writer from Room wrote belongs to the text from now on.
    void Wrote(const CTextWriter& sink) { m_nLength = static_cast<size_t>(sink.End() - m_pStart); }
    // The text takes its length, and the room it did not use goes back.
    void Finish()
    {
        if (!m_pStart)
            return;
        m_Text.ReleaseBuffer(static_cast<int>(m_nLength));
        m_Text.FreeExtra();
        m_pStart = nullptr;
    }

private:
    static constexpr size_t kMost = INT_MAX;

    // A text longer than a string can hold is as much out of memory as one the memory cannot hold.
    void Grow(size_t units)
    {
        if (units > kMost - m_nLength)
            throw std::bad_alloc();
        size_t capacity = m_nCapacity < kMost / 2 ? m_nCapacity * 2 : kMost;
        if (capacity < m_nLength + units)
            capacity = m_nLength + units;
        Take(capacity < 4096 ? 4096 : capacity);
    }
    void Take(size_t capacity)
    {
        m_pStart = m_Text.GetBuffer(static_cast<int>(capacity));
        m_nCapacity = capacity;
    }

    CString& m_Text;
    const size_t m_nStartLength;
    char16_t* m_pStart { nullptr };
    size_t m_nLength;
    size_t m_nCapacity { 0 };
};

// The decimal digits of a numeric character reference, "&#%lu;".
inline void NumericReference(CTextWriter& sink, std::uint32_t value)
{
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value);
    sink.Literal(u"&#");
    while (n > 0)
        sink.Unit(digits[--n]);
    sink.Unit(u';');
}
