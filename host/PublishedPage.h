// The published page around one object's texts.
#pragma once

#include "platform/String.h"

#include <vector>

struct MediaStyle {
    int maxWidth;  // pixels
    CString css;
};

struct PageParts {
    CString id;           // the object's element identifier, already put in place of $ID$ below
    CString html;
    CString css;
    std::vector<MediaStyle> media;  // narrowest last, so that it wins where several apply
    CString script;                 // statements of the document-ready handler
    std::vector<CString> scriptFiles;
    std::vector<CString> styleSheetFiles;
};

// The whole page: UTF-16 here, written as UTF-8 with a matching charset; lines end with CR LF.
CString ComposePage(const PageParts& parts);
