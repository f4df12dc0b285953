// The breakpoints the editor offers: the page's default and two narrower page widths.
#pragma once

#include "host/publish/PublishPage.h"

struct EditorBreakpoint {
    int id;                  // the identifier handed to LoadBreakpointData and GetBreakPointCSS
    const char16_t* label;   // the menu text
    int maxWidth;            // the media query's width in pixels; 0 for the default, which has none
};

extern const EditorBreakpoint kEditorBreakpoints[];
extern const int kEditorBreakpointCount;

// The index of the breakpoint with that identifier, or -1.
int FindEditorBreakpoint(int id);
// The media queries of every breakpoint but the default, as the editor publishes them.
std::vector<MediaBreakpoint> EditorMediaBreakpoints();
