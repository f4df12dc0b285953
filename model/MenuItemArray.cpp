#include "MenuItemArray.h"

#include "MenuItem.h"

#include "platform/SharedArena.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

std::atomic<std::uint64_t> CMenuItemArray::s_nChanges { 0 };

static_assert(alignof(CMenuItem) <= 8, "items follow the block's header");

namespace {

// Items change place as their bytes: nothing in an item points into the item itself, and the strings an
// arena lent it must not be copied out when it only moves within its array.
void Relocate(CMenuItem* to, const CMenuItem* from, size_t count)
{
    if (count)
        std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(CMenuItem));
}

} // namespace

size_t CMenuItemArray::BlockBytes(size_t capacity) { return sizeof(Block) + capacity * sizeof(CMenuItem); }

CMenuItemArray::Block* CMenuItemArray::NewBlock(size_t capacity, CSharedArena* arena)
{
    const size_t bytes = BlockBytes(capacity);
    void* room = arena ? arena->Allocate(bytes, alignof(Block)) : std::malloc(bytes);
    if (!room)
        throw std::bad_alloc();
    auto* block = static_cast<Block*>(room);
    block->size = 0;
    block->capacity = static_cast<std::uint32_t>(capacity);
    block->pArena = arena;
    if (arena)
        arena->AddRef();
    return block;
}

void CMenuItemArray::FreeBlock(Block* block) noexcept
{
    if (!block)
        return;
    if (CSharedArena* arena = block->pArena) {
        arena->Free(block, BlockBytes(block->capacity));
        arena->Release();
    } else {
        std::free(block);
    }
}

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

void CMenuItemArray::Destroy() noexcept
{
    clear();
    FreeBlock(m_pBlock);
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

// The new block comes from where the old one came from.
void CMenuItemArray::Reallocate(size_t capacity)
{
    Changed();
    if (capacity > max_size())
        throw std::length_error("CMenuItemArray");
    const size_t count = size();
    if (capacity == 0) {
        FreeBlock(m_pBlock);
        m_pBlock = nullptr;
        return;
    }
    Block* block = NewBlock(capacity, m_pBlock ? m_pBlock->pArena : nullptr);
    Relocate(reinterpret_cast<CMenuItem*>(block + 1), data(), count);
    block->size = static_cast<std::uint32_t>(count);
    FreeBlock(m_pBlock);
    m_pBlock = block;
}

void CMenuItemArray::reserve(size_t count)
{
    if (count > capacity())
        Reallocate(count);
}

void CMenuItemArray::ReserveIn(CSharedArena& arena, size_t count)
{
    Changed();
    if (count > max_size())
        throw std::length_error("CMenuItemArray");
    Block* block = count ? NewBlock(count, &arena) : nullptr;
    clear();
    FreeBlock(m_pBlock);
    m_pBlock = block;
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
        data()[--m_pBlock->size].CMenuItem::~CMenuItem();
}

void CMenuItemArray::Grow() { Reallocate(capacity() < 4 ? 4 : capacity() * 2); }

void CMenuItemArray::resize(size_t count)
{
    if (count < size()) {
        Changed();
        while (m_pBlock->size > count)
            data()[--m_pBlock->size].CMenuItem::~CMenuItem();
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
    data()[--m_pBlock->size].CMenuItem::~CMenuItem();
}

CMenuItemArray::iterator CMenuItemArray::insert(const_iterator position, const CMenuItem& item)
{
    CMenuItem copy(item);
    return insert(position, std::move(copy));
}

// Appended, then put in place with the items after it moved up.
CMenuItemArray::iterator CMenuItemArray::insert(const_iterator position, CMenuItem&& item)
{
    const size_t at = static_cast<size_t>(position - begin());
    emplace_back(std::move(item));
    const size_t last = size() - 1;
    if (at < last) {
        alignas(CMenuItem) unsigned char added[sizeof(CMenuItem)];
        Relocate(reinterpret_cast<CMenuItem*>(added), data() + last, 1);
        Relocate(data() + at + 1, data() + at, last - at);
        Relocate(data() + at, reinterpret_cast<CMenuItem*>(added), 1);
    }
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
    // The erased items go first, last to first, and the items after them move down.
    for (size_t i = to; i > from; --i)
        data()[i - 1].CMenuItem::~CMenuItem();
    Relocate(data() + from, data() + to, size() - to);
    m_pBlock->size -= static_cast<std::uint32_t>(to - from);
    return begin() + from;
}

void CMenuItemArray::swap(CMenuItemArray& other) noexcept
{
    std::swap(m_pBlock, other.m_pBlock);
    Changed();
}
