// CSizingDialog: a dialog the user can resize, whose controls follow its edges as a resize map says.
#pragma once

#include "platform/win/Dialog.h"

#include <vector>

// One pair of a resize map: a control ID and how its edges follow the dialog's size.
struct SIZING_MAP_ENTRY {
    int nID;
    int nFlags;
};

// Edge rules of a resize map entry; a map ends with the pair (-1, 0).
enum : int {
    kSizeRight = 0x1, // the right edge follows the width
    kSizeBottom = 0x2, // the bottom edge follows the height
    kMoveRight = 0x4, // moves with the right edge, keeping its width
    kMoveBottom = 0x8, // moves with the bottom edge, keeping its height
    kRepaint = 0x10, // repainted completely at every layout
    kGripper = 0x4000, // the size grip's own entry
};

class CSizingDialog : public CDialog {
public:
    CSizingDialog(UINT templateId, CWnd* parent);

    // The controls that follow the dialog's size, as the dialog's client rectangle stands now.
    void InitResizing(BOOL gripper, BOOL minimumSize, DWORD forcedStyle);
    virtual const SIZING_MAP_ENTRY* GetResizeMap() const;

    // The size grip's control ID.
    static constexpr int kGripperId = 59393;

protected:
    struct ResizeEntry {
        int nID;
        int nFlags;
        CRect rcInitial;
    };

    void UpdateLayout(int cx, int cy);
    void PositionControl(const ResizeEntry& entry, int dx, int dy);

    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    LRESULT OnWindowPosChanging(WPARAM, LPARAM lParam);
    LRESULT OnShowHeldSize(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // Posted when the size the window system asked for was held to the smallest one.
    static constexpr UINT kShowHeldSizeMessage = WM_APP + 0x100;

    std::vector<ResizeEntry> m_ResizeEntries;
    CWnd m_wndGripper;
    int m_nInitialClientWidth { 0 };
    int m_nInitialClientHeight { 0 };
    int m_nMinTrackWidth { -1 };
    int m_nMinTrackHeight { -1 };
    int m_bGripper { 0 };
};
