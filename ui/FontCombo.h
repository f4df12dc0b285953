// CFontCombo: the installed font families, filled when the list is bound to its control.
#pragma once

#include "platform/win/ComboBox.h"

class CFontCombo : public CComboBox {
protected:
    void PreSubclassWindow() override;
    // Frees each entry's copy of its font description.
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The blocks attached to a list's entries as item data are freed with the window.
void FreeComboItemData(CComboBox& combo);
// The list drops as wide as its longest entry in the list's font, from indent pixels in, with the scroll bar
// beside it: the box itself is often too narrow for its names.
void FitDroppedWidth(CComboBox& combo, int indent);
