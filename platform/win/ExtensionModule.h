// Extension-module registration and the resource chain that dialogs, bitmaps and classes are found through.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;
};

PLATFORM_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
PLATFORM_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Links a module into the chain searched for resources and serializable classes.
class PLATFORM_API CDynLinkLibrary : public CObject {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    CRuntimeClass* m_pFirstSharedClass;
    CDynLinkLibrary* m_pNextDLL { nullptr };
};

// The application's resource module: the host's program.
PLATFORM_API HINSTANCE AfxGetResourceHandle();
// The application's resources first, then each library of the chain in the order they were loaded.
PLATFORM_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// The file a module (the program for null) was loaded from, however long its path.
PLATFORM_API CString AfxGetModuleFileName(HMODULE module);

// The instance of the module the calling code is linked into (the linker gives each image its own
// __ImageBase): for a module's own resources, which the program may hold under the same numbers.
extern "C" IMAGE_DOS_HEADER __ImageBase;
inline HINSTANCE AfxGetOwnInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }
