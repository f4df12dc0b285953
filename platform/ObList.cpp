/*
 * Links heap nodes both ways and hands out their addresses, cast to POSITION, as positions. A
 * position therefore holds until its own node is removed, and a null one ends a walk. Elements are
 * only pointed to.
 */
#include "ObList.h"

POSITION CObList::AddTail(CObject* element)
{
    Node* node = new Node { nullptr, m_pTail, element };
    if (m_pTail)
        m_pTail->pNext = node;
    else
        m_pHead = node;
    m_pTail = node;
    ++m_nCount;
    return reinterpret_cast<POSITION>(node);
}

CObject* CObList::RemoveHead()
{
    CObject* element = m_pHead->data;
    RemoveAt(GetHeadPosition());
    return element;
}

void CObList::RemoveAt(POSITION position)
{
    // Where a neighbour is absent, the list's own head or tail pointer is rewired instead.
    Node* node = ToNode(position);
    (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
    delete node;
    --m_nCount;
}

void CObList::RemoveAll()
{
    for (Node* node = m_pHead; node;) {
        Node* next = node->pNext;
        delete node;
        node = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
}

CObject*& CObList::GetNext(POSITION& position) const
{
    Node* node = ToNode(position);
    // Stepping on before returning lets the caller remove the node it has just been given.
    position = reinterpret_cast<POSITION>(node->pNext);
    return node->data;
}
