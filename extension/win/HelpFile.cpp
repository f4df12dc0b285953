#include "ui/HelpFile.h"

#include "extension/HelpDocument.h"
#include "extension/win/ModuleState.h"
#include "platform/win/WinApp.h"

#include <shellapi.h>

namespace {

// The shell's reasons, by its result codes.
const char16_t* OpenFailure(INT_PTR result)
{
    switch (result) {
    case SE_ERR_FNF:
    case SE_ERR_PNF:
        return u"the document or the program that opens it was not found";
    case SE_ERR_ACCESSDENIED:
        return u"access is denied";
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
        return u"no program is set to open PDF documents";
    case 0:
    case SE_ERR_OOM:
        return u"there is not enough memory";
    default:
        return u"the shell refused to open it";
    }
}

} // namespace

void OpenHelpFile()
{
    const CString document = HelpDocumentPath(AfxGetModuleFileName(g_RamuletModule.hModule));
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", reinterpret_cast<const wchar_t*>(document.GetString()), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return;
    CString message;
    message.Format(u"The help document could not be opened: %s.\n\n%s", OpenFailure(result), document);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}
