// The slots that need the window system: the preview and the property sheet.
#include "extension/CorvaneExtension.h"

#include "extension/HelpFile.h"
#include "preview/win/PreviewRenderer.h"
#include "ui/PropertiesSheet.h"

void CCorvaneExtension::Draw(HDC dc, const RECT* rect)
{
    if (dc && rect)
        DrawPreview(dc, *rect, *this);
}

// The size now in m_nFontSize is recorded for the breakpoint shown once OK has written it back.
void CCorvaneExtension::Properties(HWND parent)
{
    if (EditProperties(parent, *this, m_SiteStructure, &OpenHelpFile))
        StoreBreakpointData();
}
