// Drives real modal dialogs as a user would, and keeps pictures of them.
//
// Run() shows the dialog on the test's thread (its own modal loop runs as in the product) and runs the
// steps on the driver's thread. Each action posts what the user's action would deliver and returns once
// the dialog has handled it, or is showing a modal window of its own (a message box). The time limit is for
// a hang, not a measure of speed: it runs from the start of each step (and from the end of the steps), so a
// slow machine only makes a test slower. A dialog still open when it runs out fails the test, naming the
// step, and is closed by the driver; nothing waits forever.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class DialogDriver {
public:
    explicit DialogDriver(DWORD timeoutMs = 60000) : m_timeoutMs(timeoutMs) { }

    // open() runs whatever is modal (DoModal of a dialog or a sheet) and returns its result.
    INT_PTR Run(const std::function<INT_PTR()>& open, const std::function<void(DialogDriver&)>& steps);

    // The window the user sees on top: the enabled, visible top-level window of the dialog's thread.
    HWND Top() const;
    // Waits for a top window with this caption (any caption when empty); null and a failure on timeout.
    HWND WaitForTop(const std::u16string& caption = {});
    // A control of the top window by ID, among all its descendants (a sheet's pages too), visible ones first.
    HWND Item(int id) const;

    // Actions.
    void Click(int id); // BM_CLICK; the control must be enabled and visible
    void ClickAt(int id, POINT client); // mouse down and up at a point of the control
    void DoubleClickAt(int id, POINT client);
    // Selects as a click on the item does (TVN_SELCHANGING, TVN_SELCHANGED); the path is item texts from the top.
    void SelectTreeItem(int id, const std::vector<std::u16string>& path);
    // Selects an entry and sends CBN_SELCHANGE as the list does when the user picks it.
    void SelectComboIndex(int id, int index);
    // Focus to the box (a combo box's edit field), then one WM_CHAR per character; the box sends EN_CHANGE.
    void Type(int id, const std::u16string& text);
    // Selects all the box's text first, so that the typed text replaces it.
    void TypeOver(int id, const std::u16string& text);
    void Focus(int id);
    // Key down and up to the focused window, through the dialog's loop (Tab, Enter and Esc as in the product).
    void PressKey(UINT virtualKey);
    // Alt and a letter, as the keyboard delivers them (a system key and its character), to the focused window
    // through the dialog's loop: a control's access key.
    void PressAccessKey(char16_t letter);
    // The top window's new size, as dragging its border gives it (minimum and maximum sizes apply).
    void SetWindowSize(int width, int height);
    void Maximize()
    {
        Begin("Maximize");
        PostAndWait(Top(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    void Restore()
    {
        Begin("Restore");
        PostAndWait(Top(), WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    // A drag with the left button, as the mouse delivers it: pressed at a point of the control and moved
    // past the drag threshold (a tree view then reports that a drag begins), moved to a point and released
    // there. Points are in the control's client coordinates and may lie outside it; once a window holds
    // the mouse capture, the moves and the release go to that window.
    void BeginDrag(int id, POINT from);
    void MoveMouse(int id, POINT to);
    void ReleaseMouse(int id, POINT to);
    void Drag(int id, POINT from, POINT to)
    {
        BeginDrag(id, from);
        MoveMouse(id, to);
        ReleaseMouse(id, to);
    }
    // A property sheet's tab, as clicking it does (the page left is read back first and may refuse).
    void SelectSheetPage(int index);
    // Posts any message to a window and waits until the dialog has handled it.
    void PostAndWait(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Reading.
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    std::u16string Text(int id) const;
    std::u16string TextOf(HWND hWnd) const;
    // The static texts of the top window, one a line: a message box's message.
    std::u16string TopText() const;
    int ComboSelection(int id) const;
    HTREEITEM FindTreeItem(int id, const std::vector<std::u16string>& path) const;
    std::u16string TreeItemText(int id, HTREEITEM item) const;
    std::u16string TreeSelectionText(int id) const;
    // In the top window's client coordinates.
    RECT ItemRect(int id) const;
    RECT TopWindowRect() const;
    RECT TopClientRect() const;
    HWND FocusWindow() const;
    HWND CaptureWindow() const;
    // The control has the focus, or a window inside it has (a combo box's edit field).
    bool HasFocus(int id) const;
    int SheetPageIndex() const;

    // Runs a function on the dialog's thread and waits for it; it must not open anything modal.
    void OnDialogThread(const std::function<void()>& fn);

    // The top window as a PNG in the screenshot folder (build/artifacts); nothing when the run keeps none.
    // The picture must show the whole window, on the screen, and not be blank. Returns its size (none when
    // nothing is kept).
    SIZE Screenshot(const std::u16string& name);
    // An area of the screen instead, with every window of the dialog's thread redrawn first (a pop-up
    // over its dialog).
    SIZE Screenshot(const std::u16string& name, const RECT& screenArea);
    // The window size a dialog of the top window's styles and font has for a template of this size.
    SIZE TemplateWindowSize(int widthDialogUnits, int heightDialogUnits);

    DWORD TimeoutMs() const { return m_timeoutMs; }
    // The steps have returned: the dialog has the time limit once more to close.
    void StepsEnded();

private:
    static LRESULT CALLBACK HelperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // A step begins: the watchdog's time starts again, and a report names it.
    void Begin(const char* action, int id = 0);
    void Call(const std::function<void()>& fn);
    void Sync();
    void Watchdog();
    std::vector<HWND> ThreadWindows() const;
    static bool ScreenshotPath(const std::u16string& name, std::u16string& path);
    SIZE Capture(const std::u16string& path, const std::u16string& name, const RECT& rect);

    DWORD m_timeoutMs;
    DWORD m_uiThread { 0 };
    HWND m_helper { nullptr };
    std::atomic<ULONGLONG> m_deadline { 0 };
    std::atomic<bool> m_stepsEnded { false };
    std::mutex m_stepLock;
    std::string m_step;
    int m_stepCount { 0 };
    bool m_reported { false };
};
