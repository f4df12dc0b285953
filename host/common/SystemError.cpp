#include "host/common/SystemError.h"

#include <iterator>
#include <wincodec.h>

namespace {

struct Phrase {
    DWORD code;
    const char16_t* text;
};

const Phrase kHresults[] = {
    { static_cast<DWORD>(E_OUTOFMEMORY), u"not enough memory" },
    { static_cast<DWORD>(E_INVALIDARG), u"an argument was not accepted" },
    { static_cast<DWORD>(E_NOTIMPL), u"the operation is not supported" },
    { static_cast<DWORD>(E_FAIL), u"the operation failed" },
    { static_cast<DWORD>(REGDB_E_CLASSNOTREG), u"the component is not installed" },
    { static_cast<DWORD>(CO_E_NOTINITIALIZED), u"COM is not initialised" },
    { static_cast<DWORD>(WINCODEC_ERR_COMPONENTNOTFOUND), u"the imaging component has no encoder for it" },
    { static_cast<DWORD>(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT), u"the picture's pixel format is not supported" },
};

const char16_t* Find(const Phrase* table, size_t count, DWORD code)
{
    for (size_t i = 0; i < count; ++i) {
        if (table[i].code == code)
            return table[i].text;
    }
    return nullptr;
}

// The system's own text for codes the tables do not hold, without its full stop and line end.
CString SystemMessage(DWORD code)
{
    wchar_t buffer[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
        512, nullptr);
    CString text(reinterpret_cast<const char16_t*>(buffer), static_cast<int>(n));
    text.TrimRight();
    if (!text.IsEmpty() && text[text.GetLength() - 1] == u'.')
        text = text.Left(text.GetLength() - 1);
    return text;
}

} // namespace

CString HresultText(HRESULT result)
{
    if (HRESULT_FACILITY(result) == FACILITY_WIN32)
        return AfxSystemErrorText(HRESULT_CODE(result));
    if (const char16_t* text = Find(kHresults, std::size(kHresults), static_cast<DWORD>(result)))
        return text;
    CString text = SystemMessage(static_cast<DWORD>(result));
    CString code;
    code.Format(u"0x%08X", static_cast<unsigned>(result));
    return text.IsEmpty() ? code : text + u" (" + code + u")";
}
