// CImageList: owns an image list; also the drag-image operations, which work on the one dragged list.
#pragma once

#include "Wnd.h"

class PLATFORM_API CImageList : public CObject {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() override { DeleteImageList(); }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow)
    {
        return Attach(ImageList_Create(cx, cy, flags, initial, grow));
    }
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    int Add(HBITMAP image, HBITMAP mask) { return ImageList_Add(m_hImageList, image, mask); }
    BOOL Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon) != -1; }
    BOOL Draw(HDC dc, int image, POINT at, UINT style) const
    {
        return ImageList_Draw(m_hImageList, image, dc, at.x, at.y, style);
    }

    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    // Takes ownership; a list held before is destroyed.
    BOOL Attach(HIMAGELIST list)
    {
        DeleteImageList();
        m_hImageList = list;
        return list != nullptr;
    }
    HIMAGELIST Detach()
    {
        HIMAGELIST list = m_hImageList;
        m_hImageList = nullptr;
        return list;
    }
    BOOL DeleteImageList() { return m_hImageList && ImageList_Destroy(Detach()); }

    BOOL BeginDrag(int image, POINT hotSpot) { return ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y); }
    static BOOL DragEnter(CWnd* lock, POINT point) { return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, point.x, point.y); }
    static BOOL DragMove(POINT point) { return ImageList_DragMove(point.x, point.y); }
    static BOOL DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr); }
    static void EndDrag() { ImageList_EndDrag(); }
    static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }

    HIMAGELIST m_hImageList { nullptr };
};
