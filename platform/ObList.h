// CObList: a doubly linked list of CObject pointers walked by POSITION, like the class library's.
#pragma once

#include "Export.h"

class CObject;

struct __POSITION { };
using POSITION = __POSITION*;

class PLATFORM_API CObList {
public:
    CObList() = default;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    ~CObList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    POSITION AddTail(CObject* element);
    CObject* RemoveHead();
    void RemoveAt(POSITION position);
    // Removes the list's nodes; the elements are the owner's to delete.
    void RemoveAll();

    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pHead); }
    CObject*& GetNext(POSITION& position) const;

private:
    struct Node {
        Node* pNext;
        Node* pPrev;
        CObject* data;
    };
    static Node* ToNode(POSITION p) { return reinterpret_cast<Node*>(p); }

    Node* m_pHead { nullptr };
    Node* m_pTail { nullptr };
    int m_nCount { 0 };
};
