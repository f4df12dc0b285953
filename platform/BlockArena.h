// Room for many small objects that live and die together (the nodes of a parsed site structure), carved
// from a few large blocks and taken back all at once. Room that is not handed out, and room handed back,
// is poisoned for AddressSanitizer, with a poisoned gap after each piece, so that an overrun or a late
// access is still reported.
#pragma once

#include "Export.h"

#include <cstddef>

class PLATFORM_API CBlockArena {
public:
    CBlockArena() = default;
    CBlockArena(const CBlockArena&) = delete;
    CBlockArena& operator=(const CBlockArena&) = delete;
    ~CBlockArena() { Release(); }

    void* Allocate(size_t bytes, size_t alignment);
    // The room stays the arena's until Rewind or Release; only the marks change.
    void Free(void* at, size_t bytes);
    // Everything carved so far is gone; the blocks are kept to be carved from again.
    void Rewind();
    // Frees the kept blocks that were not carved from since the last Rewind.
    void ReleaseUnused();
    void Release();

private:
    struct Block {
        Block* pNext;
        size_t size; // bytes, this header included
    };
    static Block* NewBlock(size_t size);
    static void FreeList(Block* first);
    char* Start(Block* block, size_t alignment) const;

    Block* m_pFirst { nullptr };   // the blocks carved from in turn, first to last
    Block* m_pCurrent { nullptr };
    Block* m_pLarge { nullptr };   // one piece each
    char* m_pNext { nullptr };
    char* m_pEnd { nullptr };
    int m_nBlocks { 0 };
};
