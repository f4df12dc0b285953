#include "UrlHistoryCombo.h"

#include "platform/win/WinApp.h"

BEGIN_MESSAGE_MAP(CUrlHistoryCombo, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CUrlHistoryCombo::LoadHistory(const CString& historyName)
{
    const CWinApp* app = AfxGetApp();
    if (!app || !app->m_pszRegistryKey)
        return;
    CString path;
    path.Format(u"Software\\%s\\%s\\%s", app->m_pszRegistryKey, app->m_pszProfileName, historyName);
    // Values are all it reads and writes: full access would also ask to delete the key and change its
    // security, which a locked-down profile refuses, and the history would be off.
    if (m_regKey.Create(HKEY_CURRENT_USER, path, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return;
    m_strHistoryName = historyName;

    for (int i = 0;; ++i) {
        const CString entry = ReadEntry(i);
        if (entry.IsEmpty())
            break;
        const int bar = entry.Find(u'|');
        if (bar < 0) {
            AppendEntry(entry, CString());
            continue;
        }
        const int second = entry.Find(u'|', bar + 1);
        AppendEntry(entry.Left(bar), second < 0 ? entry.Mid(bar + 1) : entry.Mid(bar + 1, second - bar - 1));
    }
}

void CUrlHistoryCombo::AddEntry()
{
    CString text = GetWindowText();
    text.Trim();
    if (text.IsEmpty() || text.Find(u"./") >= 0 || text == u"http://")
        return;
    // The list's exact search ignores case.
    if (FindStringExact(-1, text) == CB_ERR) {
        if (GetCount() >= m_nMaxEntries)
            RemoveEntry(0);
        AppendEntry(text, CString());
    }
    SaveHistory();
}

void CUrlHistoryCombo::SaveHistory()
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        text += u'|';
        if (const auto* extra = static_cast<const CString*>(GetItemDataPtr(i)))
            text += *extra;
        WriteEntry(i, text);
    }
}

CString CUrlHistoryCombo::ValueName(int index) const
{
    CString name;
    name.Format(u"%s%d", m_strHistoryName, index);
    return name;
}

CString CUrlHistoryCombo::ReadEntry(int index) const
{
    CString text;
    if (!m_regKey.m_hKey || m_regKey.QueryValue(text, ValueName(index)) != ERROR_SUCCESS)
        return CString();
    return text;
}

void CUrlHistoryCombo::WriteEntry(int index, const CString& text)
{
    if (m_regKey.m_hKey)
        m_regKey.SetValue(text, ValueName(index));
}

int CUrlHistoryCombo::AppendEntry(const CString& text, const CString& extra)
{
    const int index = AddString(text);
    if (index >= 0)
        SetItemDataPtr(index, new CString(extra));
    return index;
}

void CUrlHistoryCombo::RemoveEntry(int index)
{
    delete static_cast<CString*>(GetItemDataPtr(index));
    DeleteString(index);
}

void CUrlHistoryCombo::OnDestroy()
{
    for (int i = GetCount() - 1; i >= 0; --i)
        RemoveEntry(i);
    m_regKey.Close();
    CComboBox::OnDestroy();
}
