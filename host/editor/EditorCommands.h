// The editor window's class name, where it places the object, and its command identifiers (menu items and
// keys); its tests drive it by these.
#pragma once

inline constexpr wchar_t kEditorWindowClass[] = L"CorvaneEditor";

// The object's top-left corner in the window's client area, and the page around it on every side.
inline constexpr int kEditorPageMargin = 24;

enum EditorCommand : unsigned {
    kCommandSave = 100,
    kCommandPublish = 101,
    kCommandExit = 102,
    kCommandOpen = 103,
    kCommandSaveAs = 104,
    kCommandPreview = 105,
    kCommandUndo = 120,
    kCommandRedo = 121,
    kCommandProperties = 110,
    kCommandAddSitePages = 111,
    kCommandImportPage = 112,
    // One per row of kEditorBreakpoints, in order.
    kCommandFirstBreakpoint = 200,
};
