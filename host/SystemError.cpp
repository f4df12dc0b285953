#include "SystemError.h"

CString SystemErrorText(DWORD code)
{
    wchar_t buffer[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        buffer, sizeof(buffer) / sizeof(buffer[0]), nullptr);
    CString text(reinterpret_cast<const char16_t*>(buffer));
    text.TrimRight();
    while (!text.IsEmpty() && text[text.GetLength() - 1] == u'.')
        text = text.Left(text.GetLength() - 1);
    if (length == 0 || text.IsEmpty())
        text.Format(u"error %u", static_cast<unsigned>(code));
    return text;
}
