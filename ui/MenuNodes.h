// The items of the General page's nodes, held in the shape of its tree and kept in step with every change
// the page makes or the tree reports, so that OK rebuilds the menu in one walk of its own. Asking the
// control instead costs a message per node, and some tree controls check every item handle they are given
// against all their items: OK was quadratic, half a second at 30,000 items.
#pragma once

#include "model/MenuItem.h"

#include "platform/win/TreeCtrl.h"

#include <memory>
#include <unordered_map>

class CMenuNodes {
public:
    CMenuNodes() = default;
    CMenuNodes(const CMenuNodes&) = delete;
    CMenuNodes& operator=(const CMenuNodes&) = delete;

    // A node's item, the one its tree node carries; to be inserted at the node's place with Add.
    struct Node {
        CMenuItem item;
        HTREEITEM handle { nullptr };
        Node* parent { nullptr };
        Node* first { nullptr };
        Node* last { nullptr };
        Node* prev { nullptr };
        Node* next { nullptr };
        bool expanded { false };
    };

    void SetRoot(HTREEITEM root);
    // The tree node was inserted under parent after place (a sibling, TVI_FIRST or TVI_LAST), carrying the
    // node's item.
    void Add(HTREEITEM handle, HTREEITEM parent, HTREEITEM place, std::unique_ptr<Node> node);
    // The tree reported the node's deletion; its children, going with it, are reported on their own.
    void Remove(HTREEITEM handle);
    void SetExpanded(HTREEITEM handle, bool expanded);
    // The node's parents up to the root's children, nearest first; none for an unknown node.
    template <typename Visit>
    void ForEachParent(HTREEITEM handle, Visit visit) const
    {
        const Node* node = Find(handle);
        for (const Node* up = node ? node->parent : nullptr; up && up != &m_root; up = up->parent)
            visit(up->handle);
    }
    // Appends the root's children with their subtrees, in the tree's order, as OK gives them back.
    void Collect(CMenuItemArray& items) const;

    size_t size() const { return m_nodes.size(); }
    template <typename Visit>
    void ForEachItem(Visit visit) const
    {
        for (const auto& entry : m_nodes)
            visit(entry.second->item);
    }

private:
    Node* Find(HTREEITEM handle) const;

    Node m_root;
    HTREEITEM m_hRoot { nullptr };
    std::unordered_map<HTREEITEM, std::unique_ptr<Node>> m_nodes;
};
