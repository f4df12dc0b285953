#include "ExtensionModule.h"

#include "Wnd.h"

#include <string>

namespace {

CDynLinkLibrary* g_pFirstDLL = nullptr;

} // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    if (state.bInitialized)
        return TRUE;
    if (!module)
        return FALSE;
    state.hModule = module;
    state.hResource = module;
    // The classes this module registered while its static objects were built.
    state.pFirstSharedClass = AfxTakeNewClasses();
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
    for (CDynLinkLibrary* dll = g_pFirstDLL; dll;) {
        CDynLinkLibrary* next = dll->m_pNextDLL;
        if (dll->m_hModule == state.hModule)
            delete dll;
        dll = next;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule)
    , m_hResource(state.hResource)
    , m_pFirstSharedClass(state.pFirstSharedClass)
{
    // The class list first: if it cannot grow, the chain holds no half-built library.
    AfxAddClassList(m_pFirstSharedClass);
    CDynLinkLibrary** link = &g_pFirstDLL;
    while (*link)
        link = &(*link)->m_pNextDLL;
    *link = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    for (CDynLinkLibrary** link = &g_pFirstDLL; *link; link = &(*link)->m_pNextDLL) {
        if (*link == this) {
            *link = m_pNextDLL;
            break;
        }
    }
    AfxRemoveClassList(m_pFirstSharedClass);
}

HINSTANCE AfxGetResourceHandle() { return GetModuleHandleW(nullptr); }

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    HINSTANCE app = AfxGetResourceHandle();
    if (FindResourceW(app, name, type))
        return app;
    for (CDynLinkLibrary* dll = g_pFirstDLL; dll; dll = dll->m_pNextDLL) {
        if (dll->m_hResource && FindResourceW(dll->m_hResource, name, type))
            return dll->m_hResource;
    }
    return app;
}

CString AfxGetModuleFileName(HMODULE module)
{
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, AfxW(path.data()), static_cast<DWORD>(path.size()));
        if (length < path.size())
            return CString(path.c_str());
        path.resize(path.size() * 2);
    }
}
