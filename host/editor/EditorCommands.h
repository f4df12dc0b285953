// The editor window's class name, where it places the object, and its command identifiers (menu items and
// keys); its tests drive it by these.
#pragma once

#include "host/resources/HostResource.h"

inline constexpr wchar_t kEditorWindowClass[] = L"CorvaneEditor";

// The object's top-left corner in the window's client area, and the page around it on every side.
inline constexpr int kEditorPageMargin = 24;

// The menus and keys that send them are in the host programs' resources (host/resources/HostShared.rc).
enum EditorCommand : unsigned {
    kCommandSave = ID_EDITOR_SAVE,
    kCommandPublish = ID_EDITOR_PUBLISH,
    kCommandExit = ID_EDITOR_EXIT,
    kCommandOpen = ID_EDITOR_OPEN,
    kCommandSaveAs = ID_EDITOR_SAVE_AS,
    kCommandPreview = ID_EDITOR_PREVIEW,
    kCommandUndo = ID_EDITOR_UNDO,
    kCommandRedo = ID_EDITOR_REDO,
    kCommandProperties = ID_EDITOR_PROPERTIES,
    kCommandAddSitePages = ID_EDITOR_ADD_SITE_PAGES,
    kCommandImportPage = ID_EDITOR_IMPORT_PAGE,
    // One per row of kEditorBreakpoints, in order.
    kCommandFirstBreakpoint = 200,
};
