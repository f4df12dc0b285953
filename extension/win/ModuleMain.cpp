// The module's start and stop, and the export that needs the module's resources.
#include "extension/Exports.h"
#include "extension/win/ModuleState.h"

#include "platform/win/ExtensionModule.h"
#include "resources/resource.h"

AFX_EXTENSION_MODULE g_RamuletModule = {};

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_RamuletModule, instance))
            return FALSE;
        // Without memory for its registration the module does not load; nothing unwinds through the loader.
        try {
            new CDynLinkLibrary(g_RamuletModule);
        } catch (...) {
            return FALSE;
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_RamuletModule);
    }
    return TRUE;
}

extern "C" HBITMAP GetToolbarBitmap()
{
    HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_TOOLBAR), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    return LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_TOOLBAR));
}
