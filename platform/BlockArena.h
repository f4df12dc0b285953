// Room for many small objects that live and die together (the nodes of a parsed site structure), carved
// from a few large blocks and taken back all at once. Room that is not handed out, and room handed back,
// is poisoned for AddressSanitizer, with a poisoned gap after each piece, so that an overrun or a late
// access is still reported.
#pragma once

#include "Export.h"
#include "Poison.h"

#include <cstddef>
#include <cstdint>

class PLATFORM_API CBlockArena {
public:
    CBlockArena() = default;
    CBlockArena(const CBlockArena&) = delete;
    CBlockArena& operator=(const CBlockArena&) = delete;
    ~CBlockArena() { Release(); }

    // The usual case in place, so that a reader carving a piece per string pays no call.
    void* Allocate(size_t bytes, size_t alignment)
    {
        if (alignment < kPoisonGranule)
            alignment = kPoisonGranule;
        const size_t needed = bytes + kRedZone;
        char* at = AlignUp(m_pNext, alignment);
        if (!m_pNext || at > m_pEnd || static_cast<size_t>(m_pEnd - at) < needed)
            return AllocateElsewhere(bytes, alignment);
        m_pNext = at + needed;
        UnpoisonMemory(at, bytes);
        return at;
    }
    // The room stays the arena's until Rewind or Release; only the marks change.
    void Free(void* at, size_t bytes) { PoisonMemory(at, bytes); }
    // Everything carved so far is gone; the blocks are kept to be carved from again.
    void Rewind();
    // Frees the kept blocks that were not carved from since the last Rewind.
    void ReleaseUnused();
    void Release();

private:
    static constexpr size_t kRedZone = kPoisonGranule > 1 ? kPoisonGranule : 0;
    static char* AlignUp(char* at, size_t alignment)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        return reinterpret_cast<char*>((address + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1));
    }
    struct Block {
        Block* pNext;
        size_t size; // bytes, this header included
    };
    static Block* NewBlock(size_t size);
    static void FreeList(Block* first);
    char* Start(Block* block, size_t alignment) const;
    // Past the end of the current block: the next block, or one of its own for a large piece.
    void* AllocateElsewhere(size_t bytes, size_t alignment);

    Block* m_pFirst { nullptr };   // the blocks carved from in turn, first to last
    Block* m_pCurrent { nullptr };
    Block* m_pLarge { nullptr };   // one piece each
    char* m_pNext { nullptr };
    char* m_pEnd { nullptr };
    int m_nBlocks { 0 };
};
