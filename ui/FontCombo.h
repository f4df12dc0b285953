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
