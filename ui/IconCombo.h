// CIconCombo: the icon table's entries, each drawn as its glyph from the icon font and its name.
#pragma once

#include "platform/win/ComboBox.h"
#include "platform/win/Font.h"

class CDC;

class CIconCombo : public CComboBox {
public:
    static constexpr int kItemHeight = 18;

protected:
    // The list's items were measured before it was bound; they take this class's height now.
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CFont& IconFont(CDC& dc);

    CFont m_fontIcon;
    int m_nIconFontDpi { 0 };
};
