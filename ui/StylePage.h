// CStylePage: the sheet's "Style" page, editing copies of the menu's font, colours, icons and spacing.
#pragma once

#include "ColorPicker.h"
#include "FontCombo.h"
#include "IconCombo.h"

#include "model/MenuSettings.h"

#include "platform/win/ComboBox.h"
#include "platform/win/PropertySheet.h"
#include "platform/win/SpinButtonCtrl.h"

// The page holds a copy of the whole style (CMenuStyle): the owner fills it before the sheet opens and reads it
// after OK; the page edits the settings it has controls for and leaves the others as they came.
class CStylePage : public CPropertyPage, public CMenuStyle {
    DECLARE_DYNCREATE(CStylePage)

public:
    CStylePage();

    // Called when the sheet's Help button is pressed while this page is open, before the standard handling.
    void (*m_pfnHelp)() { nullptr };

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSelchangeFontFamily();
    void OnSelchangeFontSize();
    void OnSelchangeOpenedIcon();
    void OnSelchangeClosedIcon();
    DECLARE_MESSAGE_MAP()

    CColorPicker m_btnBackground;
    CColorPicker m_btnBorder;
    CColorPicker m_btnText;
    CColorPicker m_btnTextHover;
    CColorPicker m_btnIcon;
    CColorPicker m_btnLine;
    CFontCombo m_cbFontFamily;
    CComboBox m_cbFontSize;
    CIconCombo m_cbOpenedIcon;
    CIconCombo m_cbClosedIcon;
    CSpinButtonCtrl m_spinBorderWidth;
    CSpinButtonCtrl m_spinLineHeight;
    CSpinButtonCtrl m_spinTextIndent;
    CSpinButtonCtrl m_spinSublevelIndent;
    CSpinButtonCtrl m_spinPadding;
};
