#include "MenuItemArray.h"

#include "MenuItem.h"

#include <cstdlib>
#include <stdexcept>

std::atomic<std::uint64_t> CMenuItemArray::s_nChanges { 0 };

static_assert(alignof(CMenuItem) <= 8, "items follow the block's eight-byte header");

CMenuItemArray::CMenuItemArray(const CMenuItemArray& other)
{
    reserve(other.size());
    for (const CMenuItem& item : other)
        emplace_back(item);
}

CMenuItemArray::CMenuItemArray(CMenuItemArray&& other) noexcept
    : m_pBlock(other.m_pBlock)
{
    other.m_pBlock = nullptr;
    Changed();
}

CMenuItemArray::CMenuItemArray(std::initializer_list<CMenuItem> items)
{
    reserve(items.size());
    for (const CMenuItem& item : items)
        emplace_back(item);
}

CMenuItemArray::~CMenuItemArray()
{
    if (!m_pBlock)
        return;
    clear();
    std::free(m_pBlock);
}

CMenuItemArray& CMenuItemArray::operator=(const CMenuItemArray& other)
{
    if (this != &other) {
        // Copied aside first: the source may lie inside one of these items.
        CMenuItemArray copy(other);
        swap(copy);
    }
    return *this;
}

CMenuItemArray& CMenuItemArray::operator=(CMenuItemArray&& other) noexcept
{
    if (this != &other) {
        CMenuItemArray old(std::move(*this));
        swap(other);
    }
    return *this;
}

CMenuItemArray& CMenuItemArray::operator=(std::initializer_list<CMenuItem> items)
{
    CMenuItemArray copy(items);
    swap(copy);
    return *this;
}

CMenuItem& CMenuItemArray::at(size_t index)
{
    if (index >= size())
        throw std::out_of_range("CMenuItemArray::at");
    return data()[index];
}

const CMenuItem& CMenuItemArray::at(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("CMenuItemArray::at");
    return data()[index];
}

// Items move to the new block one by one; moving an item moves its sub-items' array, not the sub-items.
void CMenuItemArray::Reallocate(size_t capacity)
{
    Changed();
    if (capacity > max_size())
        throw std::length_error("CMenuItemArray");
    const size_t count = size();
    if (capacity == 0) {
        std::free(m_pBlock);
        m_pBlock = nullptr;
        return;
    }
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + capacity * sizeof(CMenuItem)));
    if (!block)
        throw std::bad_alloc();
    auto* items = reinterpret_cast<CMenuItem*>(block + 1);
    for (size_t i = 0; i < count; ++i) {
        new (items + i) CMenuItem(std::move(data()[i]));
        data()[i].~CMenuItem();
    }
    std::free(m_pBlock);
    block->size = static_cast<std::uint32_t>(count);
    block->capacity = static_cast<std::uint32_t>(capacity);
    m_pBlock = block;
}

void CMenuItemArray::reserve(size_t count)
{
    if (count > capacity())
        Reallocate(count);
}

void CMenuItemArray::shrink_to_fit()
{
    if (capacity() > size())
        Reallocate(size());
}

void CMenuItemArray::clear() noexcept
{
    if (empty())
        return;
    Changed();
    // The last item goes first, as a vector's do.
    while (m_pBlock->size > 0)
        data()[--m_pBlock->size].~CMenuItem();
}

void CMenuItemArray::Grow() { Reallocate(capacity() < 4 ? 4 : capacity() * 2); }

void CMenuItemArray::resize(size_t count)
{
    if (count < size()) {
        Changed();
        while (m_pBlock->size > count)
            data()[--m_pBlock->size].~CMenuItem();
        return;
    }
    reserve(count);
    while (size() < count)
        emplace_back();
}

void CMenuItemArray::push_back(const CMenuItem& item)
{
    // A copy first: the item may be one of these, and growing would move it.
    CMenuItem copy(item);
    emplace_back(std::move(copy));
}

void CMenuItemArray::push_back(CMenuItem&& item) { emplace_back(std::move(item)); }

void CMenuItemArray::pop_back()
{
    Changed();
    data()[--m_pBlock->size].~CMenuItem();
}

CMenuItemArray::iterator CMenuItemArray::insert(const_iterator position, const CMenuItem& item)
{
    CMenuItem copy(item);
    return insert(position, std::move(copy));
}

// Appended, then moved into place by swapping down: items are moved, never copied.
CMenuItemArray::iterator CMenuItemArray::insert(const_iterator position, CMenuItem&& item)
{
    const size_t at = static_cast<size_t>(position - begin());
    emplace_back(std::move(item));
    for (size_t i = size() - 1; i > at; --i)
        std::swap(data()[i], data()[i - 1]);
    return begin() + at;
}

CMenuItemArray::iterator CMenuItemArray::erase(const_iterator position) { return erase(position, position + 1); }

CMenuItemArray::iterator CMenuItemArray::erase(const_iterator first, const_iterator last)
{
    const size_t from = static_cast<size_t>(first - begin());
    const size_t to = static_cast<size_t>(last - begin());
    if (from == to)
        return begin() + from;
    Changed();
    for (size_t i = to; i < size(); ++i)
        data()[from + i - to] = std::move(data()[i]);
    resize(size() - (to - from));
    return begin() + from;
}

void CMenuItemArray::swap(CMenuItemArray& other) noexcept
{
    std::swap(m_pBlock, other.m_pBlock);
    Changed();
}
