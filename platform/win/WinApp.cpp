#include "WinApp.h"

#include "CentreOnOwner.h"
#include "Wnd.h"

#include <vector>

namespace {

CWinApp* g_pApp = nullptr;

// The section's key, created when writing; null when it cannot be opened.
HKEY OpenSectionKey(const CWinApp& app, const char16_t* section, bool create)
{
    CString path;
    path.Format(u"Software\\%s\\%s\\%s", app.m_pszRegistryKey, app.m_pszProfileName, section);
    HKEY key = nullptr;
    const LONG status = create
        ? ::RegCreateKeyExW(HKEY_CURRENT_USER, AfxW(path.GetString()), 0, nullptr, REG_OPTION_NON_VOLATILE,
              KEY_WRITE | KEY_READ, nullptr, &key, nullptr)
        : ::RegOpenKeyExW(HKEY_CURRENT_USER, AfxW(path.GetString()), 0, KEY_READ, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

} // namespace

CWinApp::CWinApp(const char16_t* appName)
    : m_strAppName(appName)
    , m_strProfileName(appName)
{
    m_pszAppName = m_strAppName.GetString();
    m_pszProfileName = m_strProfileName.GetString();
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::SetRegistryKey(const char16_t* registryKey)
{
    m_strRegistryKey = registryKey;
    m_pszRegistryKey = m_strRegistryKey.GetString();
}

void CWinApp::SetProfileName(const char16_t* profileName)
{
    m_strProfileName = profileName;
    m_pszProfileName = m_strProfileName.GetString();
}

CString CWinApp::GetProfileString(const char16_t* section, const char16_t* entry, const char16_t* defaultValue) const
{
    if (!m_pszRegistryKey) {
        std::vector<wchar_t> buffer(4096);
        const DWORD n = ::GetPrivateProfileStringW(AfxW(section), AfxW(entry), AfxW(defaultValue), buffer.data(),
            static_cast<DWORD>(buffer.size()), AfxW(m_pszProfileName));
        return CString(AfxU(buffer.data()), static_cast<int>(n));
    }
    const HKEY key = OpenSectionKey(*this, section, false);
    if (!key)
        return defaultValue;
    CString value(defaultValue);
    // Any length: the size is asked for first.
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key, AfxW(entry), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1);
        if (::RegQueryValueExW(key, AfxW(entry), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes)
            == ERROR_SUCCESS) {
            buffer[bytes / sizeof(wchar_t)] = 0;
            value = AfxU(buffer.data());
        }
    }
    ::RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(const char16_t* section, const char16_t* entry, const char16_t* value)
{
    if (!m_pszRegistryKey)
        return ::WritePrivateProfileStringW(AfxW(section), AfxW(entry), AfxW(value), AfxW(m_pszProfileName));
    const HKEY key = OpenSectionKey(*this, section, true);
    if (!key)
        return FALSE;
    LONG status;
    if (value) {
        const CString text(value);
        status = ::RegSetValueExW(key, AfxW(entry), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
            static_cast<DWORD>((text.GetLength() + 1) * sizeof(char16_t)));
    } else {
        status = ::RegDeleteValueW(key, AfxW(entry));
    }
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

CWinApp* AfxGetApp() { return g_pApp; }

int AfxMessageBox(const char16_t* text, UINT type, UINT)
{
    const CWinApp* app = AfxGetApp();
    return AfxMessageBoxOver(AfxGetSafeOwner(nullptr), AfxW(text), app ? AfxW(app->m_pszAppName) : nullptr, type);
}
