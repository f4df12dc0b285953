// The published page around one object's texts.
#pragma once

#include "platform/String.h"

#include <optional>
#include <vector>

struct MediaStyle {
    int maxWidth;  // pixels
    CString css;
};

// The document that a visitor gets around the menu: its language, title and description, a link past the
// menu, the navigation landmark with its name, a heading that wraps, an icon of its own (so that no request
// for one fails), and the host's accessibility layer. Its scripts wait for the page, which is drawn without
// them. Texts here are plain; the page escapes them.
struct PageDocument {
    CString lang;
    CString title;
    CString description;  // empty: none
    CString label;
    CString skipMenu;     // the text of the link past the menu
    CString menuEnd;      // the identifier of the element after the menu, where that link leads
    CString currentPage;   // the link of the site's current page, or empty
    CString iconStyle;     // the icon font's rules, inlined
    CString preloadFont;   // the WOFF2 font file those rules name first, fetched from the start; or empty
    CString accessHeadScript;  // the layer's statement before the menu is drawn, its style rules and script
    CString accessStyle;
    CString accessScript;
};

struct PageParts {
    CString id;           // the object's element identifier, already put in place of $ID$ below
    CString html;
    CString css;
    std::vector<MediaStyle> media;  // narrowest last, so that it wins where several apply
    CString script;                 // statements of the document-ready handler
    std::vector<CString> scriptFiles;
    std::vector<CString> styleSheetFiles;
    std::optional<PageDocument> document;  // none: the bare page, the object's texts in a minimal wrapper
};

// The whole page: UTF-16 here, written as UTF-8 with a matching charset; lines end with CR LF.
CString ComposePage(const PageParts& parts);

// Text for an element's content or a quoted attribute value: & < > " ' as references, the rest as it is.
CString EscapePageText(const CString& text);
