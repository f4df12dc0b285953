// The module's start and stop, and its exported C entry points.
#include "extension/CorvaneExtension.h"
#include "extension/win/ModuleState.h"

#include "platform/win/ExtensionModule.h"
#include "resources/resource.h"

#include <algorithm>
#include <new>
#include <string_view>

AFX_EXTENSION_MODULE g_RamuletModule = {};

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_RamuletModule, instance))
            return FALSE;
        new CDynLinkLibrary(g_RamuletModule);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_RamuletModule);
    }
    return TRUE;
}

namespace {

// lstrcpynW's rule: at most max - 1 characters and a terminator.
UINT CopyText(std::u16string_view text, char16_t* buffer, UINT maxLength)
{
    if (buffer && maxLength > 0) {
        const size_t n = std::min<size_t>(text.size(), maxLength - 1);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = 0;
    }
    return static_cast<UINT>(std::min<size_t>(text.size(), maxLength));
}

} // namespace

extern "C" {

AFX_EXT_API UINT GetToolbarText(char16_t* buffer, UINT maxLength) { return CopyText(u"Ramulet", buffer, maxLength); }

AFX_EXT_API UINT GetDescription(char16_t* buffer, UINT maxLength)
{
    return CopyText(u"The Ramulet displays links in a tree-like format.", buffer, maxLength);
}

AFX_EXT_API HBITMAP GetToolbarBitmap()
{
    HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCEW(IDB_TOOLBAR), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    return LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_TOOLBAR));
}

AFX_EXT_API CCorvaneExtension* CreateExtensionObject() { return new (std::nothrow) CCorvaneExtension; }

AFX_EXT_API void DeleteExtensionObject(CCorvaneExtension* object) { delete object; }
}
