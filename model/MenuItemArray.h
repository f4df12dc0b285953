// The sub-items of a menu item, and the top level of a menu: items in order, held by value, used as a
// std::vector is. One pointer when empty or not, so that the many leaf items stay small.
//
// An array's room comes from the heap, or, for the arrays of a loaded tree, from the tree's shared arena
// (ReserveIn), whose reference each such block holds: the tree's arrays and strings then go back to the heap
// at once with the last of them. Items move between the blocks of one array as their bytes (they hold
// nothing that points into themselves), so that the strings an arena lent them stay in its blocks.
//
// Every change of an array's shape (items added, removed or moved elsewhere) goes through the members
// below and is counted, for all arrays together: an index of numbered items knows from the count alone
// whether it still holds (CMenuNumbering). The count is one atomic word, since tests make items on more than
// one thread, and it moves only when it was asked for since the last change: a load of many items pays one
// atomic step, not one per item. The members that change the shape are in the module, so that a program
// linking the module counts in the same place.
#pragma once

#include "platform/Export.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

class CMenuItem;
class CSharedArena;

class AFX_EXT_CLASS CMenuItemArray {
public:
    using value_type = CMenuItem;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = CMenuItem&;
    using const_reference = const CMenuItem&;
    using pointer = CMenuItem*;
    using const_pointer = const CMenuItem*;
    using iterator = CMenuItem*;
    using const_iterator = const CMenuItem*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CMenuItemArray() noexcept = default;
    CMenuItemArray(const CMenuItemArray& other);
    CMenuItemArray(CMenuItemArray&& other) noexcept;
    CMenuItemArray(std::initializer_list<CMenuItem> items);
    ~CMenuItemArray()
    {
        if (m_pBlock)
            Destroy();
    }
    CMenuItemArray& operator=(const CMenuItemArray& other);
    CMenuItemArray& operator=(CMenuItemArray&& other) noexcept;
    CMenuItemArray& operator=(std::initializer_list<CMenuItem> items);

    size_t size() const noexcept { return m_pBlock ? m_pBlock->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    size_t capacity() const noexcept { return m_pBlock ? m_pBlock->capacity : 0; }
    size_t max_size() const noexcept { return UINT32_MAX; }

    // Defined with the item, which they need whole.
    inline CMenuItem* data() noexcept;
    inline const CMenuItem* data() const noexcept;
    iterator begin() noexcept { return data(); }
    inline iterator end() noexcept;
    const_iterator begin() const noexcept { return data(); }
    inline const_iterator end() const noexcept;
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    inline CMenuItem& operator[](size_t index);
    inline const CMenuItem& operator[](size_t index) const;
    CMenuItem& at(size_t index);
    const CMenuItem& at(size_t index) const;
    CMenuItem& front() { return *begin(); }
    const CMenuItem& front() const { return *begin(); }
    inline CMenuItem& back();
    inline const CMenuItem& back() const;

    void reserve(size_t count);
    // An empty array: its room for count items, and later its room to grow, from the arena.
    void ReserveIn(CSharedArena& arena, size_t count);
    void shrink_to_fit();
    void clear() noexcept;
    void resize(size_t count);
    void push_back(const CMenuItem& item);
    void push_back(CMenuItem&& item);
    template <typename... Args>
    CMenuItem& emplace_back(Args&&... args);
    void pop_back();
    iterator insert(const_iterator position, const CMenuItem& item);
    iterator insert(const_iterator position, CMenuItem&& item);
    template <typename InputIt>
    iterator insert(const_iterator position, InputIt first, InputIt last);
    iterator erase(const_iterator position);
    iterator erase(const_iterator first, const_iterator last);
    template <typename InputIt>
    void assign(InputIt first, InputIt last);
    void swap(CMenuItemArray& other) noexcept;

    // Changes of shape of all arrays that came after a call of Changes; the next change will count.
    static std::uint64_t Changes() { return s_nChanges.fetch_or(kAsked, std::memory_order_relaxed) >> 1; }

private:
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
        CSharedArena* pArena; // the arena the room comes from, holding a reference; null for the heap
    };
    // Room for one more item at the end, not yet made; the caller makes it and then calls Added.
    inline CMenuItem* AddSlot();
    void Added() { ++m_pBlock->size; }
    void Grow();
    void Reallocate(size_t capacity);
    void Destroy() noexcept;
    static size_t BlockBytes(size_t capacity);
    static Block* NewBlock(size_t capacity, CSharedArena* arena);
    static void FreeBlock(Block* block) noexcept;
    // The count moves in steps of two; the lowest bit says it was asked for since. One word, so that every
    // thread sees the asking and the counting in one order.
    static constexpr std::uint64_t kAsked = 1;
    static void Changed()
    {
        std::uint64_t word = s_nChanges.load(std::memory_order_relaxed);
        while ((word & kAsked) && !s_nChanges.compare_exchange_weak(word, (word & ~kAsked) + 2, std::memory_order_relaxed)) {
        }
    }

    static std::atomic<std::uint64_t> s_nChanges;
    Block* m_pBlock { nullptr };
};
