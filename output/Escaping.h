// Markup escaping of a text, one UTF-16 unit at a time up to the terminator; runs of units that stay as
// they are go in one piece.
#pragma once

#include "output/TextEscaping.h"
#include "output/TextSinks.h"

#include <cstdint>

namespace escaping {

// What a unit below 128 becomes: itself, the end of the text, or one of the entities.
enum Class : std::uint8_t { kPlain, kEnd, kLess, kGreater, kAmpersand, kQuote, kApostrophe, kSpace };

inline constexpr struct Table {
    Class units[128] {};
    constexpr Table()
    {
        units[0] = kEnd;
        units[u'<'] = kLess;
        units[u'>'] = kGreater;
        units[u'&'] = kAmpersand;
        units[u'"'] = kQuote;
        units[u'\''] = kApostrophe;
        units[u' '] = kSpace;
    }
} kTable;

// Units of the decimal digits of a value.
inline size_t DecimalDigits(std::uint32_t value)
{
    size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Each kernel in a scalar form and, where the processor has it, an SSE2 form that looks at eight units at
// a time; both read only [p, end).
namespace scalar {

// The first unit from p on that does not stay as it is: the terminator, a unit of 128 or more, "<", ">",
// "&", and the quotes or the space when they are escaped; end when there is none before it.
inline const char16_t* FindEscaped(const char16_t* p, const char16_t* end, int escapeQuotes, Spaces spaces)
{
    for (; p < end; ++p) {
        const char16_t ch = *p;
        if (ch >= 128)
            return p;
        const Class kind = kTable.units[ch];
        if (kind != kPlain && !(kind >= kQuote && kind <= kApostrophe && !escapeQuotes)
            && !(kind == kSpace && spaces == Spaces::Keep))
            return p;
    }
    return p;
}

// The units the escaping writes for [text, end), scanning from p with extra counted for [text, p).
inline size_t EscapedUnitsFrom(const char16_t* text, const char16_t* p, const char16_t* end, size_t extra,
    int escapeQuotes, Spaces spaces)
{
    for (; p < end; ++p) {
        const char16_t ch = *p;
        if (ch >= 128) {
            if (ch >= 0xD800 && ch <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
                extra += DecimalDigits(0x10000u + ((ch - 0xD800u) << 10) + (p[1] - 0xDC00u)) + 1;
                ++p;
            } else {
                extra += DecimalDigits(ch) + 2;
            }
            continue;
        }
        switch (kTable.units[ch]) {
        case kEnd:
            return static_cast<size_t>(p - text) + extra;
        case kLess:
        case kGreater:
            extra += 3;
            break;
        case kAmpersand:
            extra += 4;
            break;
        case kQuote:
        case kApostrophe:
            extra += escapeQuotes ? 5 : 0;
            break;
        case kSpace:
            extra += spaces == Spaces::NonBreaking ? 5 : 0;
            break;
        default:
            break;
        }
    }
    return static_cast<size_t>(p - text) + extra;
}

inline size_t EscapedUnits(const char16_t* text, const char16_t* end, int escapeQuotes, Spaces spaces)
{
    return EscapedUnitsFrom(text, text, end, 0, escapeQuotes, spaces);
}

} // namespace scalar

#ifdef RAMULET_HAVE_SSE2
namespace sse2 {

using namespace unitscan::sse2;

inline const char16_t* FindEscaped(const char16_t* p, const char16_t* end, int escapeQuotes, Spaces spaces)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i quote = _mm_set1_epi16(escapeQuotes ? u'"' : 0);
    const __m128i apostrophe = _mm_set1_epi16(escapeQuotes ? u'\'' : 0);
    const __m128i space = _mm_set1_epi16(spaces == Spaces::NonBreaking ? u' ' : 0);
    for (; end - p >= 8; p += 8) {
        const __m128i units = Load(p);
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(units, zero), NotAscii(units));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, _mm_set1_epi16(u'<')));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, _mm_set1_epi16(u'>')));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, _mm_set1_epi16(u'&')));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, quote));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, apostrophe));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, space));
        if (const unsigned mask = Mask(hits))
            return p + FirstUnit(mask);
    }
    return scalar::FindEscaped(p, end, escapeQuotes, spaces);
}

// Eight units at a time while none takes a reference or ends the text: each entity adds its length less one.
inline size_t EscapedUnits(const char16_t* text, const char16_t* end, int escapeQuotes, Spaces spaces)
{
    const char16_t* p = text;
    size_t extra = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i quotes = _mm_set1_epi16(escapeQuotes ? 5 : 0);
    const __m128i nbsp = _mm_set1_epi16(spaces == Spaces::NonBreaking ? 5 : 0);
    const auto weighted = [](__m128i units, char16_t ch, __m128i weight) {
        return _mm_and_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(ch))), weight);
    };
    for (; end - p >= 8; p += 8) {
        const __m128i units = Load(p);
        if (Mask(_mm_or_si128(_mm_cmpeq_epi16(units, zero), NotAscii(units))))
            break;
        __m128i add = weighted(units, u'<', _mm_set1_epi16(3));
        add = _mm_add_epi16(add, weighted(units, u'>', _mm_set1_epi16(3)));
        add = _mm_add_epi16(add, weighted(units, u'&', _mm_set1_epi16(4)));
        add = _mm_add_epi16(add, weighted(units, u'"', quotes));
        add = _mm_add_epi16(add, weighted(units, u'\'', quotes));
        add = _mm_add_epi16(add, weighted(units, u' ', nbsp));
        const __m128i sums = _mm_sad_epu8(add, zero);
        extra += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
    return scalar::EscapedUnitsFrom(text, p, end, extra, escapeQuotes, spaces);
}

} // namespace sse2
#endif

#ifdef RAMULET_SCAN_SSE2
namespace chosen = sse2;
#else
namespace chosen = scalar;
#endif

} // namespace escaping

// The units WriteEscapedText writes for the text.
inline size_t EscapedUnits(const char16_t* text, size_t length, int escapeQuotes, Spaces spaces)
{
    return text ? escaping::chosen::EscapedUnits(text, text + length, escapeQuotes, spaces) : 0;
}

// Up to the terminator, or the end of the text when it has none: length bounds the scan.
inline void WriteEscapedText(CTextWriter& sink, const char16_t* text, size_t length, int escapeQuotes, Spaces spaces)
{
    using namespace escaping;
    if (!text)
        return;
    const char16_t* const end = text + length;
    const char16_t* run = text;
    for (const char16_t* p = chosen::FindEscaped(text, end, escapeQuotes, spaces);; p = chosen::FindEscaped(p + 1, end, escapeQuotes, spaces)) {
        if (p == end) {
            sink.Units(run, p - run);
            return;
        }
        const char16_t ch = *p;
        if (ch < 128) {
            const Class kind = kTable.units[ch];
            sink.Units(run, p - run);
            run = p + 1;
            switch (kind) {
            case kEnd:
                return;
            case kLess:
                sink.Literal(u"&lt;");
                break;
            case kGreater:
                sink.Literal(u"&gt;");
                break;
            case kAmpersand:
                sink.Literal(u"&amp;");
                break;
            case kQuote:
                sink.Literal(u"&quot;");
                break;
            case kApostrophe:
                sink.Literal(u"&apos;");
                break;
            default:
                sink.Literal(u"&nbsp;");
                break;
            }
            continue;
        }
        sink.Units(run, p - run);
        if (ch >= 0xD800 && ch <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // One reference for the whole pair: a reference to a lone surrogate shows as U+FFFD in browsers.
            NumericReference(sink, 0x10000u + ((ch - 0xD800u) << 10) + (p[1] - 0xDC00u));
            ++p;
        } else {
            NumericReference(sink, ch);
        }
        run = p + 1;
    }
}
