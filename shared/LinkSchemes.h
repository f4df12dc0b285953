// Links whose scheme a reader of the menu should hear of: the host's publish warns of them, and the module's
// tool's check reports them, in the same words.
#pragma once

#include <string_view>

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
