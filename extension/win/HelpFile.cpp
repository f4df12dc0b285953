#include "extension/HelpFile.h"

#include "extension/HelpDocument.h"
#include "extension/win/ModuleState.h"
#include "platform/String.h"
#include "platform/win/CentreOnOwner.h"
#include "platform/win/ExtensionModule.h"
#include "platform/win/OpenProgram.h"
#include "platform/win/WideText.h"

#include <shellapi.h>

namespace {

struct ShellFailure {
    INT_PTR code;
    const char16_t* reason;
};

// ShellExecute's results of 32 and below, as the user reads them.
const ShellFailure kShellFailures[] = {
    { 0, u"the system is out of memory" },
    { ERROR_FILE_NOT_FOUND, u"the file is not there" },
    { ERROR_PATH_NOT_FOUND, u"its folder is not there" },
    { SE_ERR_ACCESSDENIED, u"access to it is denied" },
    { SE_ERR_OOM, u"the system is out of memory" },
    { SE_ERR_SHARE, u"another program holds it" },
    { SE_ERR_ASSOCINCOMPLETE, u"no program is set up to open PDF files" },
    { SE_ERR_NOASSOC, u"no program is set up to open PDF files" },
};

} // namespace

void OpenHelpFile()
{
    const CString document = HelpDocumentPath(AfxGetModuleFileName(g_RamuletModule.hModule));
    const HWND owner = GetActiveWindow();
    const INT_PTR result = IsOpenProgramRegistered(L".pdf")
        ? reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", AfxW(document.GetString()), nullptr, nullptr, SW_SHOWNORMAL))
        : SE_ERR_NOASSOC;
    if (result > 32)
        return;
    // The user pressed Help and must learn why nothing opens.
    CString reason;
    reason.Format(u"the shell reported error %d", static_cast<int>(result));
    for (const ShellFailure& failure : kShellFailures) {
        if (failure.code == result)
            reason = failure.reason;
    }
    CString text;
    text.Format(u"The help document could not be opened: %s.\n\n%s", reason, document);
    AfxMessageBoxOver(owner, AfxW(text.GetString()), L"Ramulet", MB_OK | MB_ICONEXCLAMATION);
}
