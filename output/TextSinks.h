// A page text is measured, then written into room of that size taken once: a large text is neither grown
// step by step nor copied again.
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
