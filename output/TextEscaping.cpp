#include "output/Escaping.h"

CString EscapeText(const char16_t* text, int escapeQuotes)
{
    CString out;
    AppendEscapedText(out, text, escapeQuotes, Spaces::Keep);
    return out;
}

// Escaping never writes a space, so making spaces non-breaking in the same pass is the same as doing it
// afterwards on the escaped text.
void AppendEscapedText(CString& out, const char16_t* text, int escapeQuotes, Spaces spaces)
{
    const size_t length = text ? UnitLength(text) : 0;
    AppendWritten(out, EscapedUnits(text, length, escapeQuotes, spaces),
        [&](CTextWriter& sink) { WriteEscapedText(sink, text, length, escapeQuotes, spaces); });
}
