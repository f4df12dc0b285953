// CUrlHistoryCombo: the URL box, whose list is the addresses typed before, kept per user in the registry.
#pragma once

#include "RegistryKey.h"

#include "platform/win/ComboBox.h"

class CUrlHistoryCombo : public CComboBox {
public:
    // Reads the list from the registry; without a key nothing is shown and nothing will be stored.
    void LoadHistory(const CString& historyName);
    // Adds the box's text to the list, unless it is there already or is not worth keeping, and stores the list.
    void AddEntry();

    CString m_strHistoryName;
    CRegistryKey m_regKey;
    int m_nMaxEntries { 16 };

protected:
    void SaveHistory();
    CString ReadEntry(int index) const;
    void WriteEntry(int index, const CString& text);
    CString ValueName(int index) const;

    // Every entry carries an extra string of its own, which goes with the entry or with the window.
    int AppendEntry(const CString& text, const CString& extra);
    void RemoveEntry(int index);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
