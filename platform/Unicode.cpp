#include "Unicode.h"

#include "Check.h"
#include "Units.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point at i and the units it takes; an unpaired surrogate reads as U+FFFD.
char32_t CodePointAt(std::u16string_view text, size_t i, size_t& units)
{
    const char32_t c = text[i];
    units = 1;
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        units = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
}

size_t Utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// The units from i on below 0x80: the runs that most texts of the page are.
size_t AsciiRun(std::u16string_view text, size_t i)
{
    const char16_t* p = text.data() + i;
    return static_cast<size_t>(SkipAsciiUnits(p, text.data() + text.size()) - p);
}

} // namespace

// Measured first and written into a string of that size: a page's text is large.
std::string Utf16ToUtf8(std::u16string_view text)
{
    size_t bytes = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t run = AsciiRun(text, i);
        bytes += run;
        i += run;
        if (i == text.size())
            break;
        size_t units;
        bytes += Utf8Bytes(CodePointAt(text, i, units));
        i += units;
    }
    std::string out(bytes, '\0');
    char* o = out.data();
    char* const end = o + out.size();
    for (size_t i = 0; i < text.size();) {
        const size_t run = AsciiRun(text, i);
        RAMULET_CHECK(run <= static_cast<size_t>(end - o));
        NarrowAsciiUnits(o, text.data() + i, run);
        o += run;
        i += run;
        if (i == text.size())
            break;
        size_t units;
        const char32_t c = CodePointAt(text, i, units);
        i += units;
        RAMULET_CHECK(Utf8Bytes(c) <= static_cast<size_t>(end - o));
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    RAMULET_CHECK(o == end);
    return out;
}

namespace {

void AppendCodePoint(CString& out, char32_t c)
{
    if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

} // namespace

// The decoder of the WHATWG encoding standard: each lead byte allows only the second bytes that can
// still give a shortest form below U+10FFFF outside the surrogates, so every maximal ill-formed
// part becomes one U+FFFD, and a byte that breaks a sequence starts over.
CString Utf8ToUtf16(std::string_view text)
{
    CString out;
    out.Preallocate(static_cast<int>(text.size()));
    char32_t c = 0;
    int needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (needed == 0) {
            ++i;
            if (b < 0x80) {
                out += static_cast<char16_t>(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
                c = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                lower = b == 0xE0 ? 0xA0 : 0x80;
                upper = b == 0xED ? 0x9F : 0xBF;
                needed = 2;
                c = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                lower = b == 0xF0 ? 0x90 : 0x80;
                upper = b == 0xF4 ? 0x8F : 0xBF;
                needed = 3;
                c = b & 0x07;
            } else {
                out += char16_t(0xFFFD);
            }
            continue;
        }
        if (b < lower || b > upper) {
            needed = 0;
            lower = 0x80;
            upper = 0xBF;
            out += char16_t(0xFFFD);
            continue; // the byte is read again as the start of what follows
        }
        ++i;
        lower = 0x80;
        upper = 0xBF;
        c = (c << 6) | (b & 0x3F);
        if (--needed == 0)
            AppendCodePoint(out, c);
    }
    if (needed)
        out += char16_t(0xFFFD);
    return out;
}

namespace {

// The offset of the first byte that does not start a well-formed sequence (the Unicode standard's table of
// well-formed UTF-8 byte sequences: the lead byte fixes the length and the range of the second byte), or npos.
size_t FindInvalidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, CString& text, size_t& badOffset)
{
    const size_t units = bytes.size() / 2;
    text.Preallocate(static_cast<int>(units));
    auto unit = [&](size_t i) {
        const unsigned char a = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned char b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (size_t i = 1; i < units; ++i) {
        const char16_t c = unit(i);
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool paired = high && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF;
        if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF) || (high && !paired)) {
            badOffset = 2 * i;
            return false;
        }
        text += c;
        if (paired)
            text += unit(++i);
    }
    if (bytes.size() % 2) {
        badOffset = bytes.size() - 1;
        return false;
    }
    return true;
}

} // namespace

bool DecodeTextFile(std::string_view bytes, CString& text, size_t& badOffset)
{
    text.Empty();
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return DecodeUtf16(bytes, bytes[0] == '\xFE', text, badOffset);
    const size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const std::string_view body = bytes.substr(start);
    size_t bad = std::min(FindInvalidUtf8(body), body.find('\0'));
    if (bad != std::string_view::npos) {
        badOffset = start + bad;
        return false;
    }
    text = Utf8ToUtf16(body);
    return true;
}
