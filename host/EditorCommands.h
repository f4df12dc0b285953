// The editor window's class name and command identifiers (menu items and keys), also used by its tests.
#pragma once

inline constexpr wchar_t kEditorWindowClass[] = L"CorvaneEditor";

enum EditorCommand : unsigned {
    kCommandSave = 100,
    kCommandPublish = 101,
    kCommandExit = 102,
    kCommandProperties = 110,
    // One per row of kEditorBreakpoints, in order.
    kCommandFirstBreakpoint = 200,
};
