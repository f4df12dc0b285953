// The class library is its own DLL in the Windows build and a static library natively.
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
