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
        if (entity)
            out += entity;
        else
            out.AppendFormat(u"&#%lu;", static_cast<unsigned long>(*p));
        run = p + 1;
    }
    out.Append(run, static_cast<int>(p - run));
}
