#include "output/Assets.h"

void AddUniqueString(CStringArray& list, const char16_t* text)
{
    const CString candidate(text);
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] == candidate)
            return;
    }
    list.Add(candidate);
}

// The script needs jQuery, the fold icons need the icon font; the host publishes both.
void IncludeSupportFiles(CStringArray& list)
{
    AddUniqueString(list, u"jquery-1.12.4.min.js");
    AddUniqueString(list, u"fontawesome-webfont.ttf");
}
