#include "MenuItem.h"

#include "MenuTree.h"

#include "platform/Archive.h"

#include <utility>

IMPLEMENT_SERIAL(CMenuItem, CObject, 1)

void CMenuItem::CopyFields(const CMenuItem& other)
{
    m_strText = other.m_strText;
    m_strURL = other.m_strURL;
    m_strTarget = other.m_strTarget;
    m_strReserved = other.m_strReserved;
    m_strTextCopy = other.m_strTextCopy;
    m_bExpanded = other.m_bExpanded;
}

CMenuItem::CMenuItem(const CMenuItem& other)
    : CObject(other)
{
    // Explicit work list instead of recursion: depth follows the input.
    std::vector<std::pair<CMenuItem*, const CMenuItem*>> pending { { this, &other } };
    while (!pending.empty()) {
        auto [target, source] = pending.back();
        pending.pop_back();
        target->CopyFields(*source);
        target->m_SubItems.clear();
        target->m_SubItems.resize(source->m_SubItems.size());
        for (size_t i = 0; i < source->m_SubItems.size(); ++i)
            pending.emplace_back(&target->m_SubItems[i], &source->m_SubItems[i]);
    }
}

CMenuItem& CMenuItem::operator=(const CMenuItem& other)
{
    // Copying first keeps this safe when the source lies inside this item's own sub-tree.
    if (this != &other)
        *this = CMenuItem(other);
    return *this;
}

CMenuItem& CMenuItem::operator=(CMenuItem&& other) noexcept
{
    if (this == &other)
        return *this;
    CMenuItemArray old = std::move(m_SubItems);
    CopyFields(other);
    m_SubItems = std::move(other.m_SubItems);
    other.m_SubItems.clear();
    return *this;
}

namespace {

bool TryReserve(CMenuItemArray& items, size_t count) noexcept
{
    try {
        items.reserve(count);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

CMenuItem::~CMenuItem()
{
    if (m_SubItems.empty())
        return;
    CMenuItemArray pending = std::move(m_SubItems);
    while (!pending.empty()) {
        CMenuItem item = std::move(pending.back());
        pending.pop_back();
        // When memory for the work list runs out, the children go the ordinary way, one level deeper:
        // a destructor cannot fail.
        if (TryReserve(pending, pending.size() + item.m_SubItems.size())) {
            for (CMenuItem& child : item.m_SubItems)
                pending.push_back(std::move(child));
        }
        item.m_SubItems.clear();
    }
}

namespace {

void StoreFields(CArchive& ar, const CMenuItem& item)
{
    ar << item.m_strText << item.m_strURL << item.m_strTarget << item.m_strReserved << item.m_strTextCopy
       << item.m_bExpanded;
}

void LoadFields(CArchive& ar, CMenuItem& item)
{
    ar >> item.m_strText >> item.m_strURL >> item.m_strTarget >> item.m_strReserved >> item.m_strTextCopy
        >> item.m_bExpanded;
}

void StoreList(CArchive& ar, const CMenuItemArray& top)
{
    ar.WriteCount(top.size());
    WalkPreorder(top, [&ar](const CMenuItem& item) {
        StoreFields(ar, item);
        ar.WriteCount(item.m_SubItems.size());
        return false;
    });
}

// Each frame holds the array being filled and how many items it still expects.
void LoadList(CArchive& ar, CMenuItemArray& top)
{
    struct Frame {
        CMenuItemArray* items;
        DWORD_PTR remaining;
    };
    std::vector<Frame> stack { { &top, ar.ReadCount() } };
    while (!stack.empty()) {
        if (stack.back().remaining == 0) {
            // Growth left spare room; a loaded tree keeps only what it holds.
            stack.back().items->shrink_to_fit();
            stack.pop_back();
            continue;
        }
        --stack.back().remaining;
        CMenuItemArray* items = stack.back().items;
        items->emplace_back();
        CMenuItem& item = items->back();
        LoadFields(ar, item);
        const DWORD_PTR count = ar.ReadCount();
        if (count)
            stack.push_back({ &item.m_SubItems, count });
    }
}

} // namespace

void SerializeItemList(CArchive& ar, CMenuItemArray& items)
{
    if (ar.IsStoring())
        StoreList(ar, items);
    else
        LoadList(ar, items);
}

void CMenuItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreFields(ar, *this);
        StoreList(ar, m_SubItems);
    } else {
        m_SubItems.clear();
        LoadFields(ar, *this);
        LoadList(ar, m_SubItems);
    }
}
