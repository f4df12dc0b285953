#include "host/module/ExtensionModule.h"

#include "host/common/SystemError.h"
#include "platform/win/WideText.h"

template <typename Fn>
static Fn Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

CExtensionModule::CExtensionModule(const char16_t* fileName)
{
    m_hModule = LoadLibraryW(AfxW(fileName));
    if (!m_hModule) {
        m_strError.Format(u"cannot load the module %s: %s", fileName, AfxSystemErrorText(GetLastError()));
        return;
    }
    m_pGetToolbarText = Export<GetToolbarTextFn>(m_hModule, "GetToolbarText");
    m_pGetDescription = Export<GetDescriptionFn>(m_hModule, "GetDescription");
    m_pGetToolbarBitmap = Export<GetToolbarBitmapFn>(m_hModule, "GetToolbarBitmap");
    m_pCreate = Export<CreateExtensionObjectFn>(m_hModule, "CreateExtensionObject");
    m_pDelete = Export<DeleteExtensionObjectFn>(m_hModule, "DeleteExtensionObject");
    if (!IsLoaded())
        m_strError.Format(u"the module %s lacks CreateExtensionObject or DeleteExtensionObject", fileName);
}

CExtensionModule::~CExtensionModule()
{
    if (m_hModule)
        FreeLibrary(m_hModule);
}
