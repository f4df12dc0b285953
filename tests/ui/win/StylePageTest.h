// The Style page alone in a property sheet, opened on given settings, as the sheet's owner fills it.
#pragma once

#include "resources/resource.h"
#include "tests/helpers/win/DialogDriver.h"
#include "ui/StylePage.h"

#include <functional>

struct StylePageRun {
    StylePageRun()
    {
        page.m_strFontFamily = u"Arial";
        page.m_nFontSize = 10;
        page.m_strOpenedIcon = u"minus-circle";
        page.m_strClosedIcon = u"plus-circle";
        page.m_crText = RGB(0x33, 0x66, 0x99);
        page.m_crTextHover = RGB(0x33, 0x66, 0x99);
        page.m_crBackground = static_cast<COLORREF>(-1);
        page.m_crIcon = RGB(0x33, 0x66, 0x99);
        page.m_crLine = RGB(0x33, 0x66, 0x99);
        page.m_crBorder = RGB(0xFF, 0xFF, 0xFF);
        page.m_nFontStyle = 0;
        page.m_nOverflow = 0;
    }

    INT_PTR Run(const std::function<void(DialogDriver&)>& steps)
    {
        CPropertySheet sheet(u"Ramulet");
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&page);
        DialogDriver driver;
        return driver.Run([&] { return sheet.DoModal(); }, steps);
    }

    CStylePage page;
};
