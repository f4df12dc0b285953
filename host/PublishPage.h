// Publishing one object as a page: its texts with the identifier in place, its support files, one folder.
#pragma once

#include "ExtensionInterface.h"

#include <vector>

struct MediaBreakpoint {
    int breakpoint;
    int maxWidth;  // pixels
};

struct PublishSettings {
    CString out;
    CString id { u"TreeMenu1" };
    CString assets;  // the folder holding the jquery and font-awesome packages
    std::vector<MediaBreakpoint> media;
    // The document around the menu (see PageDocument); plain leaves it and the accessibility layer out.
    bool plain { false };
    CString lang { u"en" };
    CString title;  // empty: the identifier
    CString label { u"Site menu" };
    CString site;   // the site structure's file, whose current page the layer marks; empty: none
};

// Writes index.html and the support files the object names into settings.out; throws HostError.
void PublishObjectPage(IPageObjectExtension& object, const PublishSettings& settings);
