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
};

// Writes index.html and the support files the object names into settings.out; throws HostError.
void PublishObjectPage(IPageObjectExtension& object, const PublishSettings& settings);
