#include "TreeIcons.h"

#include "WindowDpi.h"
#include "platform/win/ExtensionModule.h"

int TreeIconSize(int dpi)
{
    const int wanted = ::MulDiv(16, dpi, 96);
    int size = 16;
    for (const int step : { 20, 24, 32 })
        if (wanted >= step)
            size = step;
    return size;
}

void LoadTreeIcons(CImageList& list, CTreeCtrl& tree, std::initializer_list<UINT> icons)
{
    const int size = TreeIconSize(WindowDpi(tree.m_hWnd));
    CImageList fresh;
    fresh.Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(icons.size()), 1);
    for (const UINT id : icons) {
        // The module's own icons, whatever the program holds under the same numbers; Windows scales the
        // 16-pixel pictures to the sizes they do not have.
        if (const HICON icon = static_cast<HICON>(
                ::LoadImageW(AfxGetOwnInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR))) {
            fresh.Add(icon);
            ::DestroyIcon(icon);
        }
    }
    tree.SetImageList(&fresh, TVSIL_NORMAL);
    list.Attach(fresh.Detach());
}
