#include "ui/PropertiesSheet.h"

#include "ui/GeneralPage.h"
#include "ui/StylePage.h"

bool EditProperties(HWND parent, CMenuSettings& settings, CXmlDocument& siteStructure, void (*help)())
{
    CPropertySheet sheet(u"Ramulet", CWnd::FromHandle(parent), 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;

    CGeneralPage general;
    CStylePage style;
    general.m_psp.dwFlags |= PSP_HASHELP;
    style.m_psp.dwFlags |= PSP_HASHELP;
    general.m_pfnHelp = help;
    style.m_pfnHelp = help;
    sheet.AddPage(&general);
    sheet.AddPage(&style);

    // The pages work on copies; the site structure is only read.
    general.m_items = settings.m_Items;
    general.m_pSiteStructure = &siteStructure;
    static_cast<CMenuStyle&>(style) = settings;

    if (sheet.DoModal() != IDOK)
        return false;
    // Items and style are written back together, once the sheet has accepted every page.
    settings.m_Items = general.m_items;
    static_cast<CMenuStyle&>(settings) = style;
    return true;
}
