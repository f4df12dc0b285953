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
