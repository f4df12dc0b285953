#include "host/files/FileNames.h"

namespace {

// The DOS devices, also with the superscript digits Windows counts as digits in COM and LPT names.
const char16_t* const kDevices[] = { u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$" };
const char16_t* const kNumberedDevices[] = { u"COM", u"LPT" };

bool IsDeviceDigit(char16_t c) { return (c >= u'1' && c <= u'9') || c == 0xB9 || c == 0xB2 || c == 0xB3; }

} // namespace

CString ReservedDeviceName(const CString& name)
{
    // What Windows compares: the name before its first dot, without the spaces before that dot.
    CString base = name;
    const int dot = base.Find(u'.');
    if (dot >= 0)
        base = base.Left(dot);
    while (!base.IsEmpty() && (base[base.GetLength() - 1] == u' ' || base[base.GetLength() - 1] == u':'))
        base = base.Left(base.GetLength() - 1);
    for (const char16_t* device : kDevices) {
        if (base.CompareNoCase(device) == 0)
            return device;
    }
    for (const char16_t* device : kNumberedDevices) {
        if (base.GetLength() == 4 && base.Left(3).CompareNoCase(device) == 0 && IsDeviceDigit(base[3]))
            return CString(device) + base[3];
    }
    return CString();
}

CString DeviceNameProblem(const CString& path)
{
    int last = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] == u'\\' || path[i] == u'/')
            last = i;
    }
    const CString device = ReservedDeviceName(path.Mid(last + 1));
    return device.IsEmpty() ? CString() : u"Windows keeps this name for the device " + device + u"; choose another name";
}

CString NameProblem(const CString& name)
{
    if (name.IsEmpty())
        return u"the name is empty";
    if (name == u"." || name == u"..")
        return u"the name is a folder reference";
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t c = name[i];
        if (c < u' ' || c == 0x7F)
            return u"the name holds a control character";
        if (c == u'/' || c == u'\\')
            return u"the name holds a folder separator";
        // The page can only write it as U+FFFD, and a link to that name finds no file.
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if ((high && !(i + 1 < name.GetLength() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF))
            || (low && !(i > 0 && name[i - 1] >= 0xD800 && name[i - 1] <= 0xDBFF)))
            return u"the name holds a lone surrogate, which no page can link to";
        if (c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|') {
            CString problem;
            problem.Format(u"Windows refuses \"%c\" in a name", c);
            return problem;
        }
    }
    const char16_t last = name[name.GetLength() - 1];
    if (last == u'.' || last == u' ')
        return u"Windows drops a dot or space at the end of a name";
    const CString device = ReservedDeviceName(name);
    if (!device.IsEmpty())
        return u"the name stands for the device " + device;
    return CString();
}
