#include "output/Breakpoints.h"
#include "output/StyleValues.h"
#include "platform/Characters.h"

#include <climits>

namespace {

// The decimal number the value starts with, read as atoi reads it; 0 without leading digits. The number
// ends at the first non-digit, so a "|" and the fields after it are never read.
// Values out of range saturate instead of overflowing.
int StoredSize(const CString& value)
{
    const char16_t* p = value.GetString();
    while (IsWhiteSpace(*p))
        ++p;
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    long long magnitude = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        magnitude = magnitude * 10 + (*p - u'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long size = negative ? -magnitude : magnitude;
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

} // namespace

// Keys are compared as text, entry by entry: "+1" or "01" do not stand for breakpoint 1.
bool FindBreakpointSize(const CMapStringToString& map, int breakpoint, int& size)
{
    CString wanted;
    wanted.Format(u"%d", breakpoint);
    CString key;
    CString value;
    for (POSITION position = map.GetStartPosition(); position;) {
        map.GetNextAssoc(position, key, value);
        if (key == wanted) {
            size = StoredSize(value);
            return true;
        }
    }
    return false;
}

void StoreBreakpointSize(CMapStringToString& map, int breakpoint, int fontSize)
{
    CString key;
    CString value;
    key.Format(u"%d", breakpoint);
    value.Format(u"%d", fontSize);
    map.SetAt(key, value);
}

CString BreakpointStyleSheet(const CMapStringToString& map, int breakpoint, int fontSize)
{
    int size = 0;
    if (!FindBreakpointSize(map, breakpoint, size) || size == 0)
        size = fontSize;
    CString css(u"#$ID$, #$ID$ ul\r\n"
                u"{\r\n");
    css.AppendFormat(u"   font-size: %spx;\r\n", FontSizeToPixels(size));
    css += u"}\r\n";
    return css;
}
