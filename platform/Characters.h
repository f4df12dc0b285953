// Character classes that the module and the host share, for UTF-16 units (a char widens to one).
#pragma once

#include "String.h"

#include <string_view>

// White space as the C library sees it in its default locale: space, tab, line feed, vertical tab,
// form feed and carriage return.
inline constexpr bool IsWhiteSpace(char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

// The text without white space at either end.
template <typename Char>
constexpr std::basic_string_view<Char> TrimWhiteSpace(std::basic_string_view<Char> text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The characters of icon names and element identifiers: ASCII letters and digits, "-" and "_". Such a
// name reads the same in markup, style sheet selectors and script strings without escaping.
inline constexpr bool IsNameCharacter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'-'
        || ch == u'_';
}

// What a link does when followed that a reader of the menu should hear of (script, or a document the link
// holds), or null. The scheme as a browser parses it: leading controls and spaces go, tabs and line breaks
// anywhere are dropped, letter case does not count. The page ends a link at a terminator, but the whole stored
// text is what another reader of the record may take, so terminators are dropped as well.
inline const char16_t* LinkSchemeWarning(std::u16string_view link)
{
    struct SchemeWarning {
        std::u16string_view scheme;
        const char16_t* what;
    };
    constexpr SchemeWarning kSchemeWarnings[] = {
        { u"javascript:", u"runs script in the page when it is followed" },
        { u"vbscript:", u"runs script in the page when it is followed" },
        { u"data:", u"opens a document that the link itself holds, which can run script, when it is followed" },
    };
    constexpr size_t kLongestScheme = 11;
    // Compared as it is read, without a copy: every link of a large menu passes here.
    char16_t start[kLongestScheme] = {};
    size_t length = 0;
    for (size_t i = 0; i < link.size() && length < kLongestScheme; ++i) {
        const char16_t c = link[i];
        if ((length == 0 && c <= u' ') || c == u'\t' || c == u'\n' || c == u'\r' || c == 0)
            continue;
        start[length++] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    }
    for (const SchemeWarning& warning : kSchemeWarnings) {
        if (length >= warning.scheme.size() && std::u16string_view(start, warning.scheme.size()) == warning.scheme)
            return warning.what;
    }
    return nullptr;
}

// A stored text on one line of a report: controls as "?", at most 80 units and then "...".
inline CString OneLineText(const CString& text)
{
    CString shown;
    for (int i = 0; i < text.GetLength() && i < 80; ++i)
        shown += text[i] < u' ' || text[i] == 0x7F ? u'?' : text[i];
    if (text.GetLength() > 80)
        shown += u"...";
    return shown;
}
