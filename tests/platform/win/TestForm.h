// The platform tests' dialog: every exchange kind and a handler for each kind of routed message.
#pragma once

#include "TestDialogs.h"

#include "platform/win/Button.h"
#include "platform/win/ComboBox.h"
#include "platform/win/DataExchange.h"
#include "platform/win/Dialog.h"
#include "platform/win/TreeCtrl.h"

#include <stdexcept>

// Lies in the private range that begins at WM_USER, clear of the system's own messages.
constexpr UINT WM_TEST_PING = WM_USER + 1001;

// Handles its own click, so the dialog never hears of it.
class CReflectingButton : public CButton {
public:
    int m_nReflectedClicks { 0 };

protected:
    void OnReflectedClick() { ++m_nReflectedClicks; }
    DECLARE_MESSAGE_MAP()
};

class CTestForm : public CDialog {
public:
    CTestForm()
        : CDialog(IDD_TEST_FORM)
    {
    }

    // The starting values are not zero, so a test can see that they reach the controls and that
    // Cancel leaves them as they were.
    int m_nNumber { 7 };
    CString m_strText;
    int m_nChoice { 1 };
    CString m_strTarget;
    CButton m_press;
    CReflectingButton m_reflect;
    CTreeCtrl m_tree;

    int m_nPresses { 0 };
    int m_nChoiceChanges { 0 };
    int m_nTextChanges { 0 };
    int m_nParentHeardReflect { 0 };
    CString m_strTreeSelection;
    LPARAM m_pinged { 0 };
    // 99 is none of the SIZE_ values, which run from 0 to 4, so any other value shows that OnSize
    // has run.
    UINT m_nLastSizeType { 99 };

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_PRESS, m_press);
        DDX_Control(dx, IDC_REFLECT, m_reflect);
        DDX_Control(dx, IDC_TREE, m_tree);
        DDX_Text(dx, IDC_NUMBER, m_nNumber);
        DDX_Text(dx, IDC_TEXT, m_strText);
        // The choice travels as an index into the list, while the target below travels as text.
        DDX_CBIndex(dx, IDC_CHOICE, m_nChoice);
        DDX_CBString(dx, IDC_TARGET, m_strTarget);
    }

    BOOL OnInitDialog() override
    {
        // The base class comes first because m_tree has no window to fill until DDX_Control has
        // attached it.
        CDialog::OnInitDialog();
        const HTREEITEM root = m_tree.InsertItem(u"Root");
        m_tree.InsertItem(u"Child", root);
        m_tree.InsertItem(u"Other", root);
        m_tree.Expand(root, TVE_EXPAND);
        return TRUE;
    }

    void OnPress() { ++m_nPresses; }
    void OnReflectHeard() { ++m_nParentHeardReflect; }
    void OnThrow() { throw std::runtime_error("a handler that fails"); }
    void OnChoice() { ++m_nChoiceChanges; }
    void OnTextChange() { ++m_nTextChanges; }
    void OnTreeSelChanged(NMHDR* header, LRESULT* result)
    {
        // NMTREEVIEWW begins with its NMHDR, so the cast is valid as long as this handler is
        // mapped to tree notifications only.
        const auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        m_strTreeSelection = m_tree.GetItemText(tree->itemNew.hItem);
        *result = 0;
    }
    LRESULT OnPing(WPARAM, LPARAM lParam)
    {
        m_pinged = lParam;
        // Becomes the result of the sender's SendMessage: a ping with lParam 77 stores 77 and
        // answers 42.
        return 42;
    }
    void OnSize(UINT type, int cx, int cy)
    {
        CDialog::OnSize(type, cx, cy);
        m_nLastSizeType = type;
    }

    DECLARE_MESSAGE_MAP()
};
