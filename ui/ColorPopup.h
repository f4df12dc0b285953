// CColorPopup: the borderless grid of named colours that a colour picker opens under itself, with a
// "More Colors..." entry for the system's colour dialog. It reports the colour under the pointer and the
// final choice or the cancellation to its picker, then destroys its window and deletes itself.
#pragma once

#include "ColorMessages.h"
#include "platform/win/Font.h"
#include "platform/win/Palette.h"
#include "platform/win/ToolTipCtrl.h"

class CDC;

class CColorPopup : public CWnd {
public:
    // Creates the visible window at once with the mouse captured; the object lives as long as its window.
    // When the window cannot be made, nothing is shown and the caller deletes the object.
    CColorPopup(CPoint topLeft, COLORREF start, CWnd* ownerPicker, const char16_t* moreText);
    ~CColorPopup() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    // The whole client area; painting draws it off-screen first and copies it in one block.
    void Draw(CDC& dc);

protected:
    DECLARE_MESSAGE_MAP()

    void OnNcDestroy();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void OnKillFocus(CWnd* next);
    void OnActivateApp(BOOL active, DWORD thread);
    void OnClose();

private:
    enum class Ending { OK, Cancel };

    void Layout(CPoint topLeft);
    void CreateToolTips();
    void FindMarkedEntry();
    void ChangeHotEntry(int entry);
    void RedrawEntry(int entry);
    void DrawCell(CDC& dc, int index);
    void DrawMoreEntry(CDC& dc);
    void DrawEntryBack(CDC& dc, const CRect& area, int entry);
    bool IsHighlighted(int entry) const { return entry == m_nHotEntry || entry == m_nMarkedEntry; }
    CRect CellRect(int index) const;
    void End(Ending ending);

    int m_nCellCount;
    int m_nColumns { 0 };
    int m_nRows { 0 };
    int m_nCellSize;
    int m_nEdge;
    int m_nHotEntry;
    int m_nMarkedEntry;
    CString m_strMoreText;
    CRect m_rcMoreEntry;
    CRect m_rcPopup;
    CFont m_fontText;
    CPalette m_palette;
    COLORREF m_crStart { 0 };
    COLORREF m_crPicked { 0 };
    CToolTipCtrl m_tips;
    CWnd* m_pOwnerPicker { nullptr };
    // An ending is under way (the colour dialog may be open).
    bool m_bEnding { false };
    // Where the last pointer move was: Windows repeats a move where the pointer rests when a window (a
    // tooltip) appears under it, and that must not take the hot entry back from the keys.
    bool m_bPointerSeen { false };
    CPoint m_ptPointer;
};
