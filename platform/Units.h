// Scans and copies of UTF-16 units for the hot loops of readers and writers. Each scan has a scalar form
// and, on x86-64, an SSE2 form that looks at eight units at a time; the SSE2 forms are used unless the
// build turns them off (RAMULET_SCALAR_SCANS), sanitizer builds included. No form reads outside [p, end).
#pragma once

#include "Characters.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#define RAMULET_HAVE_SSE2 1
#if !defined(RAMULET_SCALAR_SCANS)
#define RAMULET_SCAN_SSE2 1
#endif
#endif

namespace unitscan {

namespace scalar {

inline const char16_t* FindEitherUnit(const char16_t* p, const char16_t* end, char16_t a, char16_t b)
{
    while (p < end && *p != a && *p != b)
        ++p;
    return p;
}

template <typename... Units>
inline const char16_t* FindAnyOfUnits(const char16_t* p, const char16_t* end, Units... units)
{
    while (p < end && ((*p != units) && ...))
        ++p;
    return p;
}

inline const char16_t* SkipWhiteSpaceUnits(const char16_t* p, const char16_t* end)
{
    while (p < end && IsWhiteSpace(*p))
        ++p;
    return p;
}

inline const char16_t* SkipAsciiUnits(const char16_t* p, const char16_t* end)
{
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

// Units below 0x80 as bytes.
inline void NarrowAsciiUnits(char* to, const char16_t* from, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        to[i] = static_cast<char>(from[i]);
}

} // namespace scalar

#ifdef RAMULET_HAVE_SSE2
namespace sse2 {

inline __m128i Load(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// One bit per byte of the 16 loaded, two per unit.
inline unsigned Mask(__m128i hits) { return static_cast<unsigned>(_mm_movemask_epi8(hits)); }
inline size_t FirstUnit(unsigned mask) { return static_cast<size_t>(__builtin_ctz(mask)) / 2; }
// All ones in the units of 0x80 or more.
inline __m128i NotAscii(__m128i units)
{
    return _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))),
                             _mm_setzero_si128()),
        _mm_set1_epi16(-1));
}

inline const char16_t* FindEitherUnit(const char16_t* p, const char16_t* end, char16_t a, char16_t b)
{
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    for (; end - p >= 8; p += 8) {
        const __m128i units = Load(p);
        const unsigned mask = Mask(_mm_or_si128(_mm_cmpeq_epi16(units, va), _mm_cmpeq_epi16(units, vb)));
        if (mask)
            return p + FirstUnit(mask);
    }
    return scalar::FindEitherUnit(p, end, a, b);
}

template <typename... Units>
inline const char16_t* FindAnyOfUnits(const char16_t* p, const char16_t* end, Units... units)
{
    for (; end - p >= 8; p += 8) {
        const __m128i loaded = Load(p);
        const __m128i hits = (... | [&] { return _mm_cmpeq_epi16(loaded, _mm_set1_epi16(static_cast<short>(units))); }());
        if (const unsigned mask = Mask(hits))
            return p + FirstUnit(mask);
    }
    return scalar::FindAnyOfUnits(p, end, units...);
}

inline const char16_t* SkipWhiteSpaceUnits(const char16_t* p, const char16_t* end)
{
    const __m128i space = _mm_set1_epi16(u' ');
    const __m128i tab = _mm_set1_epi16(0x09);
    const __m128i span = _mm_set1_epi16(0x0D - 0x09);
    for (; end - p >= 8; p += 8) {
        const __m128i units = Load(p);
        // unit - tab, as an unsigned number, is at most span exactly for the controls.
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(units, tab), span), _mm_setzero_si128());
        const unsigned mask = Mask(_mm_or_si128(control, _mm_cmpeq_epi16(units, space)));
        if (mask != 0xFFFF)
            return p + FirstUnit(~mask & 0xFFFF);
    }
    return scalar::SkipWhiteSpaceUnits(p, end);
}

inline const char16_t* SkipAsciiUnits(const char16_t* p, const char16_t* end)
{
    for (; end - p >= 8; p += 8) {
        if (const unsigned mask = Mask(NotAscii(Load(p))))
            return p + FirstUnit(mask);
    }
    return scalar::SkipAsciiUnits(p, end);
}

inline void NarrowAsciiUnits(char* to, const char16_t* from, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i units = Load(from + i);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(units, units));
    }
    scalar::NarrowAsciiUnits(to + i, from + i, count - i);
}

} // namespace sse2
#endif

#ifdef RAMULET_SCAN_SSE2
namespace chosen = sse2;
#else
namespace chosen = scalar;
#endif

} // namespace unitscan

// The units before the terminator, read one at a time: nothing after the terminator is touched.
inline size_t UnitLength(const char16_t* text)
{
    const char16_t* q = text;
    while (*q)
        ++q;
    return static_cast<size_t>(q - text);
}

// The first unit equal to a or b in [p, end), or end.
inline const char16_t* FindEitherUnit(const char16_t* p, const char16_t* end, char16_t a, char16_t b)
{
    return unitscan::chosen::FindEitherUnit(p, end, a, b);
}

inline const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t a) { return FindEitherUnit(p, end, a, a); }

// The first unit equal to one of the given ones in [p, end), or end.
template <typename... Units>
inline const char16_t* FindAnyOfUnits(const char16_t* p, const char16_t* end, Units... units)
{
    return unitscan::chosen::FindAnyOfUnits(p, end, units...);
}

// The first unit in [p, end) that is not white space (IsWhiteSpace), or end.
inline const char16_t* SkipWhiteSpaceUnits(const char16_t* p, const char16_t* end)
{
    return unitscan::chosen::SkipWhiteSpaceUnits(p, end);
}

// The first unit in [p, end) of 0x80 or more, or end.
inline const char16_t* SkipAsciiUnits(const char16_t* p, const char16_t* end) { return unitscan::chosen::SkipAsciiUnits(p, end); }

// Units below 0x80, each as the byte of the same value.
inline void NarrowAsciiUnits(char* to, const char16_t* from, size_t count) { unitscan::chosen::NarrowAsciiUnits(to, from, count); }

// Most pieces the readers copy are a few units long: moves of a fixed size, the last one overlapping, beat a
// call then (and the compiler's own expansion of a short copy, a string instruction slow to start).
inline void CopyUnits(char16_t* to, const char16_t* from, size_t count)
{
    const auto move = [](char16_t* t, const char16_t* f, auto unitsPerMove) {
        constexpr size_t bytes = decltype(unitsPerMove)::value * sizeof(char16_t);
        char piece[bytes];
        std::memcpy(piece, f, bytes);
        std::memcpy(t, piece, bytes);
    };
    using Eight = std::integral_constant<size_t, 8>;
    if (count > 256) {
        std::memcpy(to, from, count * sizeof(char16_t));
    } else if (count >= 8) {
        for (size_t i = 0; i + 8 < count; i += 8)
            move(to + i, from + i, Eight());
        move(to + count - 8, from + count - 8, Eight());
    } else if (count >= 4) {
        move(to, from, std::integral_constant<size_t, 4>());
        move(to + count - 4, from + count - 4, std::integral_constant<size_t, 4>());
    } else if (count >= 2) {
        move(to, from, std::integral_constant<size_t, 2>());
        move(to + count - 2, from + count - 2, std::integral_constant<size_t, 2>());
    } else if (count == 1) {
        // Archive windows hold units at any byte offset: moves, never typed loads.
        std::memcpy(to, from, sizeof(char16_t));
    }
}
