// Resource identifiers of the module's resource script.
#pragma once

#define IDB_TOOLBAR 31603

// The icon font's TrueType file, which the preview and the icon lists draw with (type RCDATA).
#define IDR_ICON_FONT 31604

// Icons, made from resources/icons/ by tools/make-icons.py.
#define IDI_FOLDER 131
#define IDI_MENU_TREE 235
#define IDI_MENU_ITEM 236
#define IDI_WEB_PAGE 31154
#define IDI_WEB_SITE 31155

// The Select Page dialog.
#define IDD_SELECT_PAGE 31069
#define IDC_SITE_TREE 1006

// The General page: the menu items as a tree.
#define IDD_GENERAL_PAGE 31066
#define IDC_MENU_TREE 345
#define IDC_ADD_ITEM 5027
#define IDC_EDIT_ITEM 5028
#define IDC_DELETE_ITEM 5029
#define IDC_MOVE_UP 5037
#define IDC_MOVE_DOWN 5038
#define IDC_MOVE_OUT 1242
#define IDC_MOVE_IN 1243
#define IDC_COPY_ITEM 606
#define IDC_PASTE_ITEM 1182

// The menu item dialog: one item's text, link and target.
#define IDD_MENU_ITEM 31068
#define IDC_ITEM_TEXT 142
#define IDC_ITEM_LINK_TYPE 148
#define IDC_ITEM_LINK_LABEL 5051
#define IDC_ITEM_URL 5040
#define IDC_ITEM_PAGE 434
#define IDC_ITEM_SELECT_PAGE 192
#define IDC_ITEM_TARGET_LABEL 427
#define IDC_ITEM_TARGET 689
#define IDC_ITEM_VALUE_LABEL 688
#define IDC_ITEM_VALUE 5018
#define IDC_ITEM_BROWSE 128
#define IDC_ITEM_FILE_NAME 127
#define IDC_ITEM_SMART_LINK 692
#define IDC_ITEM_BOOKMARK 265

// The Style page.
#define IDD_STYLE_PAGE 31602
#define IDC_FONT_FAMILY 5043
#define IDC_FONT_SIZE 5042
#define IDC_BACKGROUND_COLOR 153
#define IDC_BORDER_COLOR 154
#define IDC_TEXT_COLOR 149
#define IDC_TEXT_HOVER_COLOR 151
#define IDC_ICON_COLOR 152
#define IDC_LINE_COLOR 155
#define IDC_OVERFLOW 858
#define IDC_BORDER_WIDTH 5060
#define IDC_BORDER_WIDTH_SPIN 5061
#define IDC_FONT_STYLE 276
#define IDC_CLOSED_ICON 5063
#define IDC_OPENED_ICON 5064
#define IDC_LINE_HEIGHT 721
#define IDC_LINE_HEIGHT_SPIN 718
#define IDC_TEXT_INDENT 169
#define IDC_TEXT_INDENT_SPIN 723
#define IDC_SUBLEVEL_INDENT 162
#define IDC_SUBLEVEL_INDENT_SPIN 724
#define IDC_PADDING 720
#define IDC_PADDING_SPIN 719
