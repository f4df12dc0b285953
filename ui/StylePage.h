// CStylePage: the sheet's "Style" page, editing copies of the menu's font, colours, icons and spacing.
#pragma once

#include "ColorPicker.h"
#include "FontCombo.h"
#include "IconCombo.h"

#include "platform/win/ComboBox.h"
#include "platform/win/PropertySheet.h"
#include "platform/win/SpinButtonCtrl.h"

class CStylePage : public CPropertyPage {
    DECLARE_DYNCREATE(CStylePage)

public:
    CStylePage();

    // The setting copies; the owner fills them before the sheet opens and reads them after OK.
    CString m_strFontFamily;
    int m_nFontSize { 0 };
    CString m_strOpenedIcon;
    CString m_strClosedIcon;
    COLORREF m_crText { 0 };
    COLORREF m_crBackground { 0 };
    COLORREF m_crTextHover { 0 };
    COLORREF m_crBorder { 0 };
    COLORREF m_crIcon { 0 };
    COLORREF m_crLine { 0 };
    int m_nFontStyle { -1 };
    int m_nOverflow { -1 };
    int m_nBorderWidth { 0 };
    int m_nPadding { 0 };
    int m_nTextIndent { 0 };
    int m_nLineHeight { 0 };
    int m_nSublevelIndent { 0 };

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
