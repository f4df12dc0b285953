// The one way between the class library's text (char16_t) and Win32's (wchar_t): on Windows both are the same
// UTF-16 units, so a pointer to one is a pointer to the other.
#pragma once

#include "platform/Types.h"

inline LPCWSTR AfxW(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }
inline LPWSTR AfxW(char16_t* text) { return reinterpret_cast<LPWSTR>(text); }
inline const char16_t* AfxU(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
inline char16_t* AfxU(wchar_t* text) { return reinterpret_cast<char16_t*>(text); }
