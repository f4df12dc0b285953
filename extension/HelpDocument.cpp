/*
 * Swaps the file name's extension for .pdf; in C:\a.b\menu the dot at 4 lies before nameStart 7,
 * so .pdf is appended.
 */
#include "HelpDocument.h"

#include <algorithm>

CString HelpDocumentPath(const CString& modulePath)
{
    const int nameStart = std::max(modulePath.ReverseFind(u'\\'), modulePath.ReverseFind(u'/')) + 1;
    const int dot = modulePath.ReverseFind(u'.');
    return (dot >= nameStart ? modulePath.Left(dot) : modulePath) + u".pdf";
}
