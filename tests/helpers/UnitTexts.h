// Texts for comparing the scalar and SSE2 forms of a scan: every length up to 40 at each of the eight unit
// offsets from a 16-byte boundary, each text ending where its allocation ends, so that a read past the end
// is reported by AddressSanitizer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Units every scan treats apart, and a letter.
inline constexpr char16_t kScanUnits[] = { u'a', u'<', u'>', u'&', u'"', u'\'', u' ', u'\t', u'\n', u'\r', 0x0B,
    0x0C, 0x08, 0x0E, u'=', 0x7F, 0x80, 0xFF, 0x100, 0x3C3C, 0xD83C, 0xDF32, 0xFFFF, 0 };

// Calls check(text, length) for every length 0..40 and offset 0..7, with texts of one repeated letter and one
// other unit at each place, and random ones; description names the text in a failure.
inline void ForEachScanText(const std::function<void(const char16_t*, size_t, const std::string&)>& check)
{
    std::uint64_t state = 88172645463325252ull;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    constexpr size_t kUnits = sizeof(kScanUnits) / sizeof(kScanUnits[0]);
    for (size_t length = 0; length <= 40; ++length) {
        for (size_t offset = 0; offset < 8; ++offset) {
            // new[] gives at least 16-byte alignment for this size on the platforms built for.
            std::unique_ptr<char16_t[]> room(new char16_t[offset + length]);
            char16_t* text = room.get() + offset;
            const auto run = [&](const char* kind, size_t at) {
                check(text, length,
                    std::string(kind) + " text of " + std::to_string(length) + " units at offset " + std::to_string(offset)
                        + ", place " + std::to_string(at));
            };
            for (size_t at = 0; at < length; ++at) {
                for (char16_t unit : kScanUnits) {
                    std::fill(text, text + length, u'a');
                    text[at] = unit;
                    run("one-unit", at);
                }
            }
            for (int round = 0; round < 16; ++round) {
                for (size_t i = 0; i < length; ++i)
                    text[i] = kScanUnits[next() % kUnits];
                run("random", round);
            }
            run("empty or first", 0);
        }
    }
}
