// The SSE2 forms of the escaping scans give what the scalar forms give, at every length and alignment, and
// the escaped text is as long as measured.
#include "../helpers/UnitTexts.h"

#include "output/Escaping.h"

#include <gtest/gtest.h>

#include <string>

#ifdef RAMULET_HAVE_SSE2

TEST(EscapingScans, VectorFormsMatchScalarForms)
{
    namespace scalar = escaping::scalar;
    namespace sse2 = escaping::sse2;
    ForEachScanText([](const char16_t* text, size_t length, const std::string& description) {
        const char16_t* end = text + length;
        for (int quotes : { 0, 1 }) {
            for (Spaces spaces : { Spaces::Keep, Spaces::NonBreaking }) {
                ASSERT_EQ(sse2::FindEscaped(text, end, quotes, spaces), scalar::FindEscaped(text, end, quotes, spaces))
                    << description;
                ASSERT_EQ(sse2::EscapedUnits(text, end, quotes, spaces), scalar::EscapedUnits(text, end, quotes, spaces))
                    << description;
            }
        }
    });
}

#endif

// Written into room of exactly the measured size; a difference stops the process.
TEST(EscapingScans, EscapedTextFillsItsMeasuredRoom)
{
    ForEachScanText([](const char16_t* text, size_t length, const std::string& description) {
        std::u16string terminated(text, length);
        for (int quotes : { 0, 1 }) {
            for (Spaces spaces : { Spaces::Keep, Spaces::NonBreaking }) {
                CString out(u"x");
                AppendEscapedText(out, terminated.c_str(), quotes, spaces);
                const size_t measured = EscapedUnits(terminated.c_str(), terminated.size(), quotes, spaces);
                ASSERT_EQ(static_cast<size_t>(out.GetLength()), measured + 1) << description;
            }
        }
    });
}
