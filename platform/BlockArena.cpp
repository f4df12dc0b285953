#include "BlockArena.h"

#include "Poison.h"

#include <cstdlib>
#include <new>

namespace {

// Blocks grow from 4 KB to 32 KB, so that a small document keeps little spare room; a piece larger than a
// quarter of a block gets a block of its own. Blocks stay below the size from which the C library gives
// freed memory back to the system at once, so that a document made again soon finds its room still mapped.
constexpr size_t kFirstBlockBytes = 4 * 1024;
constexpr size_t kLargestBlockBytes = 32 * 1024;
constexpr size_t kHeapOverhead = 16;

} // namespace

CBlockArena::Block* CBlockArena::NewBlock(size_t size)
{
    auto* block = static_cast<Block*>(std::malloc(size));
    if (!block)
        throw std::bad_alloc();
    block->pNext = nullptr;
    block->size = size;
    PoisonMemory(block + 1, size - sizeof(Block));
    return block;
}

void CBlockArena::FreeList(Block* first)
{
    while (first) {
        Block* next = first->pNext;
        UnpoisonMemory(first, first->size);
        std::free(first);
        first = next;
    }
}

char* CBlockArena::Start(Block* block, size_t alignment) const { return AlignUp(reinterpret_cast<char*>(block + 1), alignment); }

void* CBlockArena::AllocateElsewhere(size_t bytes, size_t alignment)
{
    const size_t needed = bytes + kRedZone;
    size_t size = kFirstBlockBytes << (m_nBlocks < 3 ? m_nBlocks : 3);
    if (size > kLargestBlockBytes)
        size = kLargestBlockBytes;
    size -= kHeapOverhead;
    if (sizeof(Block) + alignment + needed > size / 4) {
        Block* large = NewBlock(sizeof(Block) + alignment + needed);
        large->pNext = m_pLarge;
        m_pLarge = large;
        char* start = Start(large, alignment);
        UnpoisonMemory(start, bytes);
        return start;
    }
    // The next kept block when it has room; a new one after the current block otherwise.
    Block*& link = m_pCurrent ? m_pCurrent->pNext : m_pFirst;
    Block* next = link;
    if (!next || reinterpret_cast<char*>(next) + next->size < Start(next, alignment) + needed) {
        Block* added = NewBlock(size);
        ++m_nBlocks;
        added->pNext = next;
        link = added;
        next = added;
    }
    m_pCurrent = next;
    char* at = Start(next, alignment);
    m_pEnd = reinterpret_cast<char*>(next) + next->size;
    m_pNext = at + needed;
    UnpoisonMemory(at, bytes);
    return at;
}

void CBlockArena::Rewind()
{
    for (Block* block = m_pFirst; block && m_pNext; block = block->pNext) {
        PoisonMemory(block + 1, block->size - sizeof(Block));
        if (block == m_pCurrent)
            break;
    }
    FreeList(m_pLarge);
    m_pLarge = nullptr;
    m_pCurrent = nullptr;
    m_pNext = m_pEnd = nullptr;
}

void CBlockArena::ReleaseUnused()
{
    Block*& unused = m_pCurrent ? m_pCurrent->pNext : m_pFirst;
    for (Block* block = unused; block; block = block->pNext)
        --m_nBlocks;
    FreeList(unused);
    unused = nullptr;
}

void CBlockArena::Release()
{
    FreeList(m_pFirst);
    FreeList(m_pLarge);
    m_pFirst = m_pCurrent = m_pLarge = nullptr;
    m_pNext = m_pEnd = nullptr;
    m_nBlocks = 0;
}
