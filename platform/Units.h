// Scans and copies of UTF-16 units for the hot loops of readers and writers. Scans go eight units at a time
// where the processor can (SSE2 on x86-64), one at a time elsewhere and in sanitizer builds, which must see
// every unit read.
#pragma once

#include "Characters.h"
#include "Poison.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__) && !defined(RAMULET_ASAN)
#include <emmintrin.h>
#define RAMULET_SCAN_SSE2 1
#endif

namespace unitscan {

#ifdef RAMULET_SCAN_SSE2
inline __m128i Load(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// One bit per byte of the 16 loaded, two per unit.
inline unsigned Mask(__m128i hits) { return static_cast<unsigned>(_mm_movemask_epi8(hits)); }
inline size_t FirstUnit(unsigned mask) { return static_cast<size_t>(__builtin_ctz(mask)) / 2; }
#endif

} // namespace unitscan

// The units before the terminator. Loads stay within the aligned 16 bytes that hold the terminator, so they
// never reach a page the text does not touch.
inline size_t UnitLength(const char16_t* text)
{
#ifdef RAMULET_SCAN_SSE2
    const char16_t* p = text;
    if ((reinterpret_cast<std::uintptr_t>(p) & 1) == 0) {
        while (reinterpret_cast<std::uintptr_t>(p) & 15) {
            if (!*p)
                return static_cast<size_t>(p - text);
            ++p;
        }
        const __m128i zero = _mm_setzero_si128();
        for (;; p += 8) {
            const unsigned mask = unitscan::Mask(_mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(p)), zero));
            if (mask)
                return static_cast<size_t>(p - text) + unitscan::FirstUnit(mask);
        }
    }
#endif
    const char16_t* q = text;
    while (*q)
        ++q;
    return static_cast<size_t>(q - text);
}

// The first unit equal to a or b in [p, end), or end.
inline const char16_t* FindEitherUnit(const char16_t* p, const char16_t* end, char16_t a, char16_t b)
{
#ifdef RAMULET_SCAN_SSE2
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    for (; end - p >= 8; p += 8) {
        const __m128i units = unitscan::Load(p);
        const unsigned mask = unitscan::Mask(_mm_or_si128(_mm_cmpeq_epi16(units, va), _mm_cmpeq_epi16(units, vb)));
        if (mask)
            return p + unitscan::FirstUnit(mask);
    }
#endif
    while (p < end && *p != a && *p != b)
        ++p;
    return p;
}

inline const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t a) { return FindEitherUnit(p, end, a, a); }

// The first unit in [p, end) that is not white space (IsWhiteSpace), or end.
inline const char16_t* SkipWhiteSpaceUnits(const char16_t* p, const char16_t* end)
{
#ifdef RAMULET_SCAN_SSE2
    const __m128i space = _mm_set1_epi16(u' ');
    const __m128i tab = _mm_set1_epi16(0x09);
    const __m128i span = _mm_set1_epi16(0x0D - 0x09);
    for (; end - p >= 8; p += 8) {
        const __m128i units = unitscan::Load(p);
        // unit - tab, as an unsigned number, is at most span exactly for the controls.
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(units, tab), span), _mm_setzero_si128());
        const unsigned mask = unitscan::Mask(_mm_or_si128(control, _mm_cmpeq_epi16(units, space)));
        if (mask != 0xFFFF)
            return p + unitscan::FirstUnit(~mask & 0xFFFF);
    }
#endif
    while (p < end && IsWhiteSpace(*p))
        ++p;
    return p;
}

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
