#include "RegistryKey.h"

#include "platform/win/Wnd.h"

#include <vector>

LONG CRegistryKey::Create(HKEY parent, const char16_t* path, DWORD options, REGSAM access)
{
    HKEY key = nullptr;
    const LONG status = ::RegCreateKeyExW(parent, AfxW(path), 0, nullptr, options, access, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        Close();
        m_hKey = key;
    }
    return status;
}

void CRegistryKey::Close()
{
    if (m_hKey)
        ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

LONG CRegistryKey::QueryValue(CString& text, const char16_t* valueName) const
{
    text.Empty();
    // The size is asked for first, so that no stored value is too long to read.
    DWORD bytes = 0;
    LONG status = ::RegQueryValueExW(m_hKey, AfxW(valueName), nullptr, nullptr, nullptr, &bytes);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<char16_t> data(bytes / sizeof(char16_t) + 1);
    status = ::RegQueryValueExW(m_hKey, AfxW(valueName), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &bytes);
    if (status != ERROR_SUCCESS)
        return status;
    data[bytes / sizeof(char16_t)] = 0;
    text = data.data();
    return ERROR_SUCCESS;
}

LONG CRegistryKey::SetValue(const CString& text, const char16_t* valueName)
{
    return ::RegSetValueExW(m_hKey, AfxW(valueName), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
        static_cast<DWORD>((text.GetLength() + 1) * sizeof(char16_t)));
}
