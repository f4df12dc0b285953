// Resource identifiers of the module's resource script.
#pragma once

#define IDB_TOOLBAR 31603

// Icons, made from resources/icons/ by tools/make-icons.py.
#define IDI_FOLDER 131
#define IDI_MENU_TREE 235
#define IDI_MENU_ITEM 236
#define IDI_WEB_PAGE 31154
#define IDI_WEB_SITE 31155

// The Select Page dialog.
#define IDD_SELECT_PAGE 31069
#define IDC_SITE_TREE 1006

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
