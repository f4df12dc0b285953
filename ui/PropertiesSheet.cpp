#include "ui/PropertiesSheet.h"

#include "ui/GeneralPage.h"
#include "ui/StylePage.h"

namespace {

// The seventeen style settings the Style page edits, moved between the settings and the page's copies.
template <typename From, typename To>
void CopyStyle(const From& from, To& to)
{
    to.m_strFontFamily = from.m_strFontFamily;
    to.m_nFontSize = from.m_nFontSize;
    to.m_crText = from.m_crText;
    to.m_crTextHover = from.m_crTextHover;
    to.m_crBackground = from.m_crBackground;
    to.m_crIcon = from.m_crIcon;
    to.m_crLine = from.m_crLine;
    to.m_crBorder = from.m_crBorder;
    to.m_nBorderWidth = from.m_nBorderWidth;
    to.m_nFontStyle = from.m_nFontStyle;
    to.m_nOverflow = from.m_nOverflow;
    to.m_strOpenedIcon = from.m_strOpenedIcon;
    to.m_strClosedIcon = from.m_strClosedIcon;
    to.m_nPadding = from.m_nPadding;
    to.m_nTextIndent = from.m_nTextIndent;
    to.m_nLineHeight = from.m_nLineHeight;
    to.m_nSublevelIndent = from.m_nSublevelIndent;
}

} // namespace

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
    CopyStyle(settings, style);

    if (sheet.DoModal() != IDOK)
        return false;
    // Items and style are written back together, once the sheet has accepted every page.
    settings.m_Items = general.m_items;
    CopyStyle(style, settings);
    return true;
}
