// The part of the icon font's style sheet that a published page needs for its fold icons.
#pragma once

#include "platform/String.h"

#include <string>
#include <vector>

// One published file of the icon font and its format() name in the font face.
struct IconFontFile {
    CString name;
    const char* format;
};

// Whether a screen reader may read an icon's glyph (a character of the private use area) as text.
enum class IconGlyphs { Read, Unread };

// An @font-face for the published font files (family "FontAwesome", tried in the order given), then the
// ".fa" base rule and the ".fa-NAME:before" rules of the given icons as the font's own style sheet has
// them. Icons that sheet does not know are left out. Unread glyphs get a second content declaration with
// an empty alternative text, which a browser that does not know it drops. Lines end with CR LF.
std::string IconStyleSheet(const std::string& fontSheet, const std::vector<IconFontFile>& fontFiles,
    const std::vector<std::string>& icons, IconGlyphs glyphs);
