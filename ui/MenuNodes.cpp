#include "ui/MenuNodes.h"

#include <utility>
#include <vector>

void CMenuNodes::SetRoot(HTREEITEM root)
{
    m_hRoot = root;
    m_root.handle = root;
}

CMenuNodes::Node* CMenuNodes::Find(HTREEITEM handle) const
{
    if (handle && handle == m_hRoot)
        return const_cast<Node*>(&m_root);
    const auto found = m_nodes.find(handle);
    return found == m_nodes.end() ? nullptr : found->second.get();
}

void CMenuNodes::Add(HTREEITEM handle, HTREEITEM parent, HTREEITEM place, std::unique_ptr<Node> owned)
{
    Node* node = owned.get();
    node->handle = handle;
    m_nodes[handle] = std::move(owned);
    Node* up = Find(parent);
    if (!up)
        return;
    node->parent = up;
    // After the given sibling, as the tree places it; at the end for TVI_LAST or a node that is no child.
    Node* after = place == TVI_FIRST ? nullptr : up->last;
    if (place != TVI_FIRST && place != TVI_LAST) {
        if (Node* sibling = Find(place); sibling && sibling->parent == up)
            after = sibling;
    }
    node->prev = after;
    node->next = after ? after->next : up->first;
    (node->prev ? node->prev->next : up->first) = node;
    (node->next ? node->next->prev : up->last) = node;
}

void CMenuNodes::Remove(HTREEITEM handle)
{
    Node* node = handle == m_hRoot ? nullptr : Find(handle);
    if (!node)
        return;
    // The children may be reported after their parent: they no longer point at it or at each other.
    for (Node* child = node->first; child;) {
        Node* next = child->next;
        child->parent = child->prev = child->next = nullptr;
        child = next;
    }
    if (Node* up = node->parent) {
        (node->prev ? node->prev->next : up->first) = node->next;
        (node->next ? node->next->prev : up->last) = node->prev;
    }
    m_nodes.erase(handle);
}

void CMenuNodes::SetExpanded(HTREEITEM handle, bool expanded)
{
    if (Node* node = Find(handle))
        node->expanded = expanded;
}

// Level by level with a work list, as the items' own copies go: depth follows the record.
void CMenuNodes::Collect(CMenuItemArray& items) const
{
    std::vector<std::pair<const Node*, CMenuItemArray*>> pending { { &m_root, &items } };
    while (!pending.empty()) {
        const auto [parent, into] = pending.back();
        pending.pop_back();
        size_t count = 0;
        for (const Node* child = parent->first; child; child = child->next)
            ++count;
        into->reserve(into->size() + count);
        const size_t first = into->size();
        for (const Node* child = parent->first; child; child = child->next) {
            // The node's item has no sub-items: its fields are all there is to copy.
            CMenuItem& item = into->emplace_back();
            item.m_strText = child->item.m_strText;
            item.m_strURL = child->item.m_strURL;
            item.m_strTarget = child->item.m_strTarget;
            item.m_strReserved = child->item.m_strReserved;
            item.m_strTextCopy = child->item.m_strTextCopy;
            item.m_bExpanded = child->expanded ? 1 : 0;
        }
        // This array is complete, so the sub-item arrays inside it stay where they are.
        size_t i = first;
        for (const Node* child = parent->first; child; child = child->next, ++i) {
            if (child->first)
                pending.emplace_back(child, &(*into)[i].m_SubItems);
        }
    }
}
