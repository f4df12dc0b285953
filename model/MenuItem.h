// One node of the menu tree. Sub-items are owned by value and every copy is deep.
#pragma once

#include "model/LiveCount.h"
#include "model/MenuItemArray.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <new>
#include <utility>

class CMenuItem : public CObject, public CLiveCount<CMenuItem> {
    DECLARE_SERIAL(CMenuItem)
public:
    CMenuItem() = default;
    CMenuItem(const CMenuItem& other);
    CMenuItem(CMenuItem&& other) noexcept = default;
    CMenuItem& operator=(const CMenuItem& other);
    CMenuItem& operator=(CMenuItem&& other) noexcept;
    // Takes the tree apart with a work list, so a deeply nested tree cannot exhaust the stack.
    ~CMenuItem() override
    {
        if (!m_SubItems.empty())
            TakeApartSubItems();
    }

    // The item and its whole sub-tree, in the stored form.
    void Serialize(CArchive& ar) override;

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strReserved;
    CString m_strTextCopy;
    int m_bExpanded { 1 };
    CMenuItemArray m_SubItems;

private:
    void CopyFields(const CMenuItem& other);
    void TakeApartSubItems() noexcept;
};

// Asks early for the texts of an item that a walk reaches a few places later: a tree built by editing keeps
// them anywhere in memory.
inline void PrefetchTexts(const CMenuItem& item)
{
    __builtin_prefetch(item.m_strText.GetString());
    __builtin_prefetch(item.m_strURL.GetString());
}

// An item list in the stored form: a count, then each item with its sub-tree, depth first.
// Loading appends items as they are read and throws the archive's end-of-file error when data ends.
// Into an empty list, the loaded tree's arrays and strings share one arena (ItemRoom::kShared).
void SerializeItemList(CArchive& ar, CMenuItemArray& items);
// Where a load puts the tree it reads: every array and string in room of its own (the plain form, which a
// load into a list that already has items takes), or all of them in one arena that goes back to the heap
// at once when the tree is taken apart.
enum class ItemRoom { kOwn, kShared };
void LoadItemList(CArchive& ar, CMenuItemArray& items, ItemRoom room);

CMenuItem* CMenuItemArray::data() noexcept { return m_pBlock ? reinterpret_cast<CMenuItem*>(m_pBlock + 1) : nullptr; }

const CMenuItem* CMenuItemArray::data() const noexcept
{
    return m_pBlock ? reinterpret_cast<const CMenuItem*>(m_pBlock + 1) : nullptr;
}

CMenuItemArray::iterator CMenuItemArray::end() noexcept { return data() + size(); }
CMenuItemArray::const_iterator CMenuItemArray::end() const noexcept { return data() + size(); }
CMenuItem& CMenuItemArray::operator[](size_t index) { return data()[index]; }
const CMenuItem& CMenuItemArray::operator[](size_t index) const { return data()[index]; }
CMenuItem& CMenuItemArray::back() { return data()[size() - 1]; }
const CMenuItem& CMenuItemArray::back() const { return data()[size() - 1]; }

CMenuItem* CMenuItemArray::AddSlot()
{
    Changed();
    if (size() == capacity())
        Grow();
    return data() + size();
}

template <typename... Args>
CMenuItem& CMenuItemArray::emplace_back(Args&&... args)
{
    CMenuItem* slot = AddSlot();
    new (slot) CMenuItem(std::forward<Args>(args)...);
    Added();
    return *slot;
}

template <typename InputIt>
CMenuItemArray::iterator CMenuItemArray::insert(const_iterator position, InputIt first, InputIt last)
{
    const size_t at = static_cast<size_t>(position - begin());
    for (size_t i = at; first != last; ++first, ++i)
        insert(begin() + i, CMenuItem(*first));
    return begin() + at;
}

template <typename InputIt>
void CMenuItemArray::assign(InputIt first, InputIt last)
{
    clear();
    for (; first != last; ++first)
        emplace_back(*first);
}
