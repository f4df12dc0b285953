// Identifiers of the reference host's own resources (icon, menus, keys, dialogs), apart from the module's numbers.
#pragma once

// The program's icon: the lowest icon number, which Explorer and the taskbar show for the file.
#define IDI_HOST 1

// The editor's menu bar and keys, and its commands (host/editor/EditorCommands.h names them for the code).
#define IDR_EDITOR_MENU 2000
#define IDR_EDITOR_KEYS 2001
#define ID_EDITOR_SAVE 100
#define ID_EDITOR_PUBLISH 101
#define ID_EDITOR_EXIT 102
#define ID_EDITOR_OPEN 103
#define ID_EDITOR_SAVE_AS 104
#define ID_EDITOR_PREVIEW 105
#define ID_EDITOR_PROPERTIES 110
#define ID_EDITOR_ADD_SITE_PAGES 111
#define ID_EDITOR_IMPORT_PAGE 112
#define ID_EDITOR_UNDO 120
#define ID_EDITOR_REDO 121

#define IDD_HOST_PUBLISH 2100
#define IDC_PUBLISH_FOLDER 2101
#define IDC_PUBLISH_BROWSE 2102
#define IDC_PUBLISH_TITLE 2103
#define IDC_PUBLISH_LANGUAGE 2104
#define IDC_PUBLISH_LABEL 2105

#define IDD_HOST_ADD_PAGES 2110
#define IDC_ADD_PAGES_PROMPT 2111
#define IDC_ADD_PAGES_TREE 2112

#define IDD_HOST_IMPORT_PAGE 2120
#define IDC_IMPORT_PAGE_PROMPT 2121
#define IDC_IMPORT_PAGE_REPLACE 2122
#define IDC_IMPORT_PAGE_ADD 2123
#define IDC_IMPORT_PAGE_TREE 2124
