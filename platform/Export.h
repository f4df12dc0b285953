// What the class library's DLL exports, and what an extension module exports (the library's
// AFX_EXT_CLASS and AFX_EXT_API): natively both are static libraries and nothing is marked.
#pragma once

#if defined(_WIN32) && defined(PLATFORM_SHARED)
#ifdef PLATFORM_BUILDING
#define PLATFORM_API __declspec(dllexport)
#else
#define PLATFORM_API __declspec(dllimport)
#endif
#else
#define PLATFORM_API
#endif

// _AFXEXT while the module itself is built; AFX_EXT_IMPORT in programs that link to the module's DLL.
#if defined(_WIN32) && defined(_AFXEXT)
#define AFX_EXT_CLASS __declspec(dllexport)
#elif defined(_WIN32) && defined(AFX_EXT_IMPORT)
#define AFX_EXT_CLASS __declspec(dllimport)
#else
#define AFX_EXT_CLASS
#endif
#define AFX_EXT_API AFX_EXT_CLASS
