#include "IconFont.h"

#include "platform/win/ExtensionModule.h"
#include "resources/resource.h"

namespace {

// A private font of the process, which GDI keeps its own copy of; it goes with the module.
class CMemoryFont {
public:
    CMemoryFont()
    {
        const HINSTANCE instance = AfxGetOwnInstance();
        const HRSRC resource = ::FindResourceW(instance, MAKEINTRESOURCEW(IDR_ICON_FONT), RT_RCDATA);
        const HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
        void* bytes = loaded ? ::LockResource(loaded) : nullptr;
        DWORD fonts = 0;
        if (bytes)
            m_hFont = ::AddFontMemResourceEx(bytes, ::SizeofResource(instance, resource), nullptr, &fonts);
    }
    CMemoryFont(const CMemoryFont&) = delete;
    CMemoryFont& operator=(const CMemoryFont&) = delete;
    ~CMemoryFont()
    {
        if (m_hFont)
            ::RemoveFontMemResourceEx(m_hFont);
    }

private:
    HANDLE m_hFont { nullptr };
};

} // namespace

void LoadIconFont() { static const CMemoryFont font; }
