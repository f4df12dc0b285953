// CRegistryKey: holds one open registry key, or none, and closes it when it goes.
#pragma once

#include "platform/String.h"

#include <windows.h>

class CRegistryKey {
public:
    CRegistryKey() = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey() { Close(); }

    // Creates or opens the key; on success the key held before is closed. Returns the system's error code.
    LONG Create(HKEY parent, const char16_t* path, DWORD options, REGSAM access);
    void Close();

    // A value's data of any length and type, read as text up to its first zero.
    LONG QueryValue(CString& text, const char16_t* valueName) const;
    // A string value, stored with its terminating zero.
    LONG SetValue(const CString& text, const char16_t* valueName);

    HKEY m_hKey { nullptr };
};
