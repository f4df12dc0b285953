// CIconCombo: the icon table's entries, each drawn as its glyph from the icon font and its name.
#pragma once

#include "platform/win/ComboBox.h"
#include "platform/win/Font.h"

class CIconCombo : public CComboBox {
public:
    // At 96 dots per inch; the entries grow with the list's resolution, as do the glyph's box and the name's place.
    static constexpr int kItemHeight = 18;

    // Once the entries are in: the list drops wide enough for the longest name beside its glyph.
    void FitDroppedWidth();

protected:
    // The list's items were measured before it was bound; they take this class's height now.
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Where an entry's name begins, at 96 dots per inch.
    static constexpr int kNameIndent = 20;

    CFont& IconFont(int dpi);

    CFont m_fontIcon;
    int m_nIconFontDpi { 0 };
};
