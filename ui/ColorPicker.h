// CColorPicker: a button showing a colour swatch with a drop-down arrow; a click opens the colour pop-up
// under it, and the pop-up's notifications reach the parent with the picker's control ID.
#pragma once

#include "ColorMessages.h"
#include "ThemeApi.h"
#include "model/MenuSettings.h"
#include "platform/win/Button.h"

class CDataExchange;

class CColorPicker : public CButton {
    DECLARE_DYNCREATE(CColorPicker)

public:
    CColorPicker();
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_crColor; }
    // Redraws at once when the window exists.
    void SetColor(COLORREF color);

protected:
    // A picker whose visual styles come from another library than the system's (tests of the classic look).
    explicit CColorPicker(const wchar_t* themeLibrary);

    DECLARE_MESSAGE_MAP()

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    int OnCreate(LPCREATESTRUCT create);
    void OnClicked();
    // F4 and Alt+Down open the pop-up, as they drop a combo box's list.
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnSysKeyDown(WPARAM key, LPARAM);
    LRESULT OnSelEndOK(WPARAM color, LPARAM);
    LRESULT OnSelEndCancel(WPARAM color, LPARAM);
    LRESULT OnSelChange(WPARAM color, LPARAM);

private:
    // Square arrow from the scroll-bar metrics; the height follows it, the width only grows.
    void SizeToContent();
    void CloseUp(UINT message, COLORREF color);

    CThemeApi m_theme;
    bool m_bPopupOpen { false };
    COLORREF m_crColor;
    CRect m_rcArrow;
    CString m_strMoreText { u"More Colors..." };
};

// Binds nothing: the picker must be bound already (DDX_Control). Reading takes GetColor, setting SetColor.
void DDX_ColorPicker(CDataExchange* dx, int id, COLORREF& color);
