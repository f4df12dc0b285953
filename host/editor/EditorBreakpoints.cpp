#include "host/editor/EditorBreakpoints.h"

const EditorBreakpoint kEditorBreakpoints[] = {
    { -1, u"&Desktop (all widths)", 0 },
    { 2, u"&Tablet (up to 900 px)", 900 },
    { 1, u"&Phone (up to 600 px)", 600 },
};
const int kEditorBreakpointCount = sizeof(kEditorBreakpoints) / sizeof(kEditorBreakpoints[0]);

int FindEditorBreakpoint(int id)
{
    for (int i = 0; i < kEditorBreakpointCount; ++i) {
        if (kEditorBreakpoints[i].id == id)
            return i;
    }
    return -1;
}

std::vector<MediaBreakpoint> EditorMediaBreakpoints()
{
    std::vector<MediaBreakpoint> media;
    for (const EditorBreakpoint& breakpoint : kEditorBreakpoints) {
        if (breakpoint.maxWidth > 0)
            media.push_back({ breakpoint.id, breakpoint.maxWidth });
    }
    return media;
}
