// A loaded extension module and its exported functions.
#pragma once

#include "host/module/ExtensionInterface.h"

#include <memory>

class CExtensionModule {
public:
    // Loads the module by file name; Error() tells why when it fails.
    explicit CExtensionModule(const char16_t* fileName);
    CExtensionModule(const CExtensionModule&) = delete;
    CExtensionModule& operator=(const CExtensionModule&) = delete;
    ~CExtensionModule();

    bool IsLoaded() const { return m_pCreate && m_pDelete; }
    const CString& Error() const { return m_strError; }

    GetToolbarTextFn m_pGetToolbarText { nullptr };
    GetDescriptionFn m_pGetDescription { nullptr };
    GetToolbarBitmapFn m_pGetToolbarBitmap { nullptr };
    CreateExtensionObjectFn m_pCreate { nullptr };
    DeleteExtensionObjectFn m_pDelete { nullptr };

    // An object that goes back to the module's DeleteExtensionObject.
    struct Deleter {
        DeleteExtensionObjectFn pDelete;
        void operator()(IPageObjectExtension* object) const { pDelete(object); }
    };
    using ObjectPtr = std::unique_ptr<IPageObjectExtension, Deleter>;
    ObjectPtr CreateObject() const { return ObjectPtr(m_pCreate(), Deleter { m_pDelete }); }

private:
    HMODULE m_hModule { nullptr };
    CString m_strError;
};
