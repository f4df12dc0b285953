// Room for a structure that is taken apart as a whole (a loaded menu tree): its blocks and strings are carved
// from one CBlockArena, and all of it goes back to the heap at once when the last holder lets go, instead of
// piece by piece. The holders are the structure's own blocks, each with a reference.
//
// Strings carved here are lent: they never give their piece back, so that taking the structure apart reads
// none of them, and a copy or a move of one takes its characters into a string of its own, so that nothing
// outside the structure points into the room. A lent string therefore stays where it was lent (a field of
// something in one of the arena's blocks); everything else about it is as for any string. The count of
// holders is not locked: a structure and its arena stay on one thread, as everything of the module does.
#pragma once

#include "BlockArena.h"
#include "String.h"

#include <cstddef>

class PLATFORM_API CSharedArena {
public:
    // A new arena, with one reference for the caller.
    static CSharedArena* Create();
    CSharedArena(const CSharedArena&) = delete;
    CSharedArena& operator=(const CSharedArena&) = delete;

    void AddRef() noexcept { ++m_nRefs; }
    // Gives the room back, all of it, when this was the last reference.
    void Release() noexcept
    {
        if (--m_nRefs == 0)
            Destroy();
    }

    void* Allocate(size_t bytes, size_t alignment) { return m_Blocks.Allocate(bytes, alignment); }
    // The piece is of no more use; its room is marked until the arena goes.
    void Free(void* at, size_t bytes) noexcept { m_Blocks.Free(at, bytes); }

    // Makes target a lent string of length units and returns them to be filled; the terminator is set.
    char16_t* Lend(CString& target, int length)
    {
        if (target.m_pData)
            target.Release();
        if (length <= 0)
            return nullptr;
        auto* piece = static_cast<CString::HeaderBlock*>(m_Strings.Allocate(
            sizeof(CString::HeaderBlock) + (static_cast<size_t>(length) + 1) * sizeof(char16_t), alignof(CString::HeaderBlock)));
        piece->length = length;
        piece->capacity = length;
        target.m_pData = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(piece) | CString::kLent);
        char16_t* units = target.Chars();
        units[length] = 0;
        return units;
    }

private:
    CSharedArena() = default;
    ~CSharedArena() = default;
    void Destroy() noexcept;

    // Blocks and strings apart: a walk over the blocks, which reads none of the strings, reads them front to back.
    CBlockArena m_Blocks;
    CBlockArena m_Strings;
    long m_nRefs { 1 };
};
