// Resource identifiers of the module's resource script.
#pragma once

#define IDB_TOOLBAR 31603

// Icons, made from resources/icons/ by tools/make-icons.py.
#define IDI_FOLDER 131
#define IDI_MENU_TREE 235
#define IDI_MENU_ITEM 236
#define IDI_WEB_PAGE 31154
#define IDI_WEB_SITE 31155
