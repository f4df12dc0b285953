#include "output/PageText.h"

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
    if (!text)
        return;
    // Runs of characters that stay as they are are copied in one piece.
    const char16_t* run = text;
    const char16_t* p = text;
    for (; *p; ++p) {
        const char16_t* entity = nullptr;
        switch (*p) {
        case u'<':
            entity = u"&lt;";
            break;
        case u'>':
            entity = u"&gt;";
            break;
        case u'&':
            entity = u"&amp;";
            break;
        case u'"':
            entity = escapeQuotes ? u"&quot;" : nullptr;
            break;
        case u'\'':
            entity = escapeQuotes ? u"&apos;" : nullptr;
            break;
        case u' ':
            entity = spaces == Spaces::NonBreaking ? u"&nbsp;" : nullptr;
            break;
        default:
            break;
        }
        if (!entity && *p < 128)
            continue;
        out.Append(run, static_cast<int>(p - run));
        if (entity) {
            out += entity;
        } else if (*p >= 0xD800 && *p <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // One reference for the whole pair: a reference to a lone surrogate shows as U+FFFD in browsers.
            out.AppendFormat(u"&#%lu;", 0x10000ul + ((p[0] - 0xD800ul) << 10) + (p[1] - 0xDC00ul));
            ++p;
        } else {
            out.AppendFormat(u"&#%lu;", static_cast<unsigned long>(*p));
        }
        run = p + 1;
    }
    out.Append(run, static_cast<int>(p - run));
}
