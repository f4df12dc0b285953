#include "Unicode.h"

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

CString Utf8FileText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return Utf8ToUtf16(bytes);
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
