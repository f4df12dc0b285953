// The SSE2 forms of the unit scans give what the scalar forms give, at every length and alignment.
#include "../helpers/UnitTexts.h"

#include "platform/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifdef RAMULET_HAVE_SSE2

TEST(UnitScans, VectorFormsMatchScalarForms)
{
    namespace scalar = unitscan::scalar;
    namespace sse2 = unitscan::sse2;
    // A failed ASSERT returns from this lambda only, so the description streamed into each one is
    // what tells which text failed.
    ForEachScanText([](const char16_t* text, size_t length, const std::string& description) {
        const char16_t* end = text + length;
        ASSERT_EQ(sse2::FindEitherUnit(text, end, u'<', u'>'), scalar::FindEitherUnit(text, end, u'<', u'>')) << description;
        // Passing the same unit twice turns the search for either of two units into a search for
        // one.
        ASSERT_EQ(sse2::FindEitherUnit(text, end, u'=', u'='), scalar::FindEitherUnit(text, end, u'=', u'=')) << description;
        // 0xFFFF is the largest unit and reads as -1 in a signed 16-bit lane, so it tries the
        // extreme of the comparison.
        ASSERT_EQ(sse2::FindAnyOfUnits(text, end, u'"', u'&', char16_t(0xFFFF)),
            scalar::FindAnyOfUnits(text, end, u'"', u'&', char16_t(0xFFFF)))
            << description;
        ASSERT_EQ(sse2::SkipWhiteSpaceUnits(text, end), scalar::SkipWhiteSpaceUnits(text, end)) << description;
        ASSERT_EQ(sse2::SkipAsciiUnits(text, end), scalar::SkipAsciiUnits(text, end)) << description;
        const size_t ascii = static_cast<size_t>(scalar::SkipAsciiUnits(text, end) - text);
        // Both buffers hold one '#' more than is narrowed, so a vector form that stored a whole
        // block past the count would overwrite it.
        std::string narrowVector(ascii + 1, '#');
        std::string narrowScalar(ascii + 1, '#');
        sse2::NarrowAsciiUnits(narrowVector.data(), text, ascii);
        scalar::NarrowAsciiUnits(narrowScalar.data(), text, ascii);
        ASSERT_EQ(narrowVector, narrowScalar) << description;
        ASSERT_EQ(narrowVector.back(), '#') << description;
    });
}

#endif

// The length stops at the terminator and reads nothing after it: the terminator is the last unit of its room.
TEST(UnitScans, LengthReadsUpToTheTerminatorOnly)
{
    for (size_t length = 0; length <= 40; ++length) {
        // Offsets of 0 to 7 units move the start by 0 to 14 bytes, which covers each place a
        // two-byte unit can take in a 16-byte block.
        for (size_t offset = 0; offset < 8; ++offset) {
            // With offset 3 and length 5 the room has 9 units and the terminator is at index 8.
            std::unique_ptr<char16_t[]> room(new char16_t[offset + length + 1]);
            char16_t* text = room.get() + offset;
            std::fill(text, text + length, u'x');
            text[length] = 0;
            EXPECT_EQ(UnitLength(text), length);
        }
    }
}
