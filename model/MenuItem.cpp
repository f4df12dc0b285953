#include "MenuItem.h"

#include "MenuTree.h"

#include "platform/Archive.h"
#include "platform/SharedArena.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    , CLiveCount<CMenuItem>()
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
    // The old sub-items go last: the source may lie among them.
    CMenuItemArray old = std::move(m_SubItems);
    m_strText = std::move(other.m_strText);
    m_strURL = std::move(other.m_strURL);
    m_strTarget = std::move(other.m_strTarget);
    m_strReserved = std::move(other.m_strReserved);
    m_strTextCopy = std::move(other.m_strTextCopy);
    m_bExpanded = other.m_bExpanded;
    m_SubItems = std::move(other.m_SubItems);
    return *this;
}

namespace {

// An array being taken apart, and the next of its items to take the sub-items from.
struct TakenApart {
    CMenuItemArray items;
    size_t next;
};

// Room for one more array on the work list; false when memory runs out.
bool TryMakeRoom(std::vector<TakenApart>& pending) noexcept
{
    if (pending.size() < pending.capacity())
        return true;
    try {
        pending.reserve(pending.capacity() ? pending.capacity() * 2 : 16);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// The sub-item arrays are taken out in pre-order, so that every item is destroyed without sub-items, and a
// loaded tree, whose arrays lie in its arena in that order, is read front to back. When memory for the work
// list runs out, an array's items go the ordinary way, one level deeper: a destructor cannot fail.
void CMenuItem::TakeApartSubItems() noexcept
{
    std::vector<TakenApart> pending;
    if (!TryMakeRoom(pending))
        return;
    pending.push_back({ std::move(m_SubItems), 0 });
    while (!pending.empty()) {
        TakenApart& array = pending.back();
        if (array.next == array.items.size()) {
            pending.pop_back();
            continue;
        }
        CMenuItem& item = array.items[array.next++];
        if (!item.m_SubItems.empty() && TryMakeRoom(pending))
            pending.push_back({ std::move(item.m_SubItems), 0 });
    }
}

namespace {

void StoreFields(CArchive& ar, const CMenuItem& item)
{
    ar.WriteStrings(item.m_strText, item.m_strURL, item.m_strTarget, item.m_strReserved, item.m_strTextCopy);
    ar << item.m_bExpanded;
}

void LoadFields(CArchive& ar, CMenuItem& item)
{
    ar.ReadStrings(item.m_strText, item.m_strURL, item.m_strTarget, item.m_strReserved, item.m_strTextCopy);
    ar >> item.m_bExpanded;
}

void StoreList(CArchive& ar, const CMenuItemArray& top)
{
    constexpr size_t kAhead = 4;
    struct Frame {
        const CMenuItemArray* items;
        size_t next;
    };
    ar.WriteCount(top.size());
    std::vector<Frame> stack { { &top, 0 } };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const CMenuItemArray& items = *frame.items;
        if (frame.next == items.size()) {
            stack.pop_back();
            continue;
        }
        if (frame.next + kAhead < items.size())
            PrefetchTexts(items[frame.next + kAhead]);
        const CMenuItem& item = items[frame.next++];
        StoreFields(ar, item);
        ar.WriteCount(item.m_SubItems.size());
        if (!item.m_SubItems.empty()) {
            for (size_t i = 0; i < kAhead && i < item.m_SubItems.size(); ++i)
                PrefetchTexts(item.m_SubItems[i]);
            stack.push_back({ &item.m_SubItems, 0 });
        }
    }
}

// The smallest stored item: five empty 8-bit strings of one byte, the flag and an empty count.
constexpr DWORD_PTR kSmallestItemBytes = 5 + 4 + 2;

// Room for the items a list says it has, as far as the data left can hold them: a stored count is never
// trusted for more.
DWORD_PTR BelievableCount(CArchive& ar, DWORD_PTR count)
{
    constexpr DWORD_PTR kAlwaysBelievable = 64;
    if (count > kAlwaysBelievable)
        count = std::min(count, std::max(kAlwaysBelievable, ar.GetBytesLeft() / kSmallestItemBytes));
    return count;
}

// The plain form: every array and string in room of its own; a list that already has items is loaded so.
struct OwnRoom {
    void Reserve(CArchive& ar, CMenuItemArray& items, DWORD_PTR count)
    {
        items.reserve(items.size() + BelievableCount(ar, count));
    }
    void Fields(CArchive& ar, CMenuItem& item) { LoadFields(ar, item); }
};

// An empty list: its arrays and short strings from one arena, in the order they are read, so that taking the
// tree apart reads only its items and gives the room back at once. The arena lives as long as one of its
// arrays does.
struct SharedRoom {
    CSharedArena* arena { CSharedArena::Create() };
    SharedRoom() = default;
    SharedRoom(const SharedRoom&) = delete;
    SharedRoom& operator=(const SharedRoom&) = delete;
    ~SharedRoom() { arena->Release(); }
    void Reserve(CArchive& ar, CMenuItemArray& items, DWORD_PTR count)
    {
        items.ReserveIn(*arena, BelievableCount(ar, count));
    }
    void Fields(CArchive& ar, CMenuItem& item)
    {
        ar.LendStrings(*arena, item.m_strText, item.m_strURL, item.m_strTarget, item.m_strReserved, item.m_strTextCopy);
        ar >> item.m_bExpanded;
    }
};

// Each frame holds the array being filled and how many items it still expects.
template <typename Room>
void LoadList(CArchive& ar, CMenuItemArray& top, Room& room)
{
    struct Frame {
        CMenuItemArray* items;
        DWORD_PTR remaining;
    };
    std::vector<Frame> stack { { &top, ar.ReadCount() } };
    room.Reserve(ar, top, stack.back().remaining);
    while (!stack.empty()) {
        if (stack.back().remaining == 0) {
            stack.pop_back();
            continue;
        }
        --stack.back().remaining;
        CMenuItemArray* items = stack.back().items;
        items->emplace_back();
        CMenuItem& item = items->back();
        room.Fields(ar, item);
        const DWORD_PTR count = ar.ReadCount();
        if (count) {
            room.Reserve(ar, item.m_SubItems, count);
            stack.push_back({ &item.m_SubItems, count });
        }
    }
}

} // namespace

void LoadItemList(CArchive& ar, CMenuItemArray& items, ItemRoom room)
{
    if (room == ItemRoom::kShared && items.empty()) {
        SharedRoom shared;
        LoadList(ar, items, shared);
    } else {
        OwnRoom own;
        LoadList(ar, items, own);
    }
}

void SerializeItemList(CArchive& ar, CMenuItemArray& items)
{
    if (ar.IsStoring())
        StoreList(ar, items);
    else
        LoadItemList(ar, items, ItemRoom::kShared);
}

void CMenuItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreFields(ar, *this);
        StoreList(ar, m_SubItems);
    } else {
        m_SubItems.clear();
        LoadFields(ar, *this);
        LoadItemList(ar, m_SubItems, ItemRoom::kShared);
    }
}
