// CWinApp: the application object, with its names and its profile (the per-user settings store).
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CWnd;

class PLATFORM_API CWinApp : public CObject {
public:
    // The one application object of the process; its name is also the profile name until one is set.
    explicit CWinApp(const char16_t* appName);
    ~CWinApp() override;

    // From then on the profile lives in HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>;
    // without a key it is the file named by the profile name.
    void SetRegistryKey(const char16_t* registryKey);
    void SetProfileName(const char16_t* profileName);

    CString GetProfileString(const char16_t* section, const char16_t* entry, const char16_t* defaultValue = u"") const;
    BOOL WriteProfileString(const char16_t* section, const char16_t* entry, const char16_t* value);

    // Null until set; they point into the object's own copies.
    const char16_t* m_pszAppName { nullptr };
    const char16_t* m_pszRegistryKey { nullptr };
    const char16_t* m_pszProfileName { nullptr };
    // The application's main window, when it has one; visual styles are opened against it.
    CWnd* m_pMainWnd { nullptr };

private:
    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
};

PLATFORM_API CWinApp* AfxGetApp();
// A message box owned by the active window, titled with the application's name; returns the button pressed.
PLATFORM_API int AfxMessageBox(const char16_t* text, UINT type = MB_OK, UINT helpId = 0);
