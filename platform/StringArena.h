// Strings carved out of large shared blocks, for readers that make many strings at once (a parsed site
// structure, a loaded record): one allocation for many strings instead of one each.
//
// A carved string is an ordinary CString to everyone else. It owns its piece: copies of it are heap strings,
// it may be changed, moved and kept after the arena is gone, and a block goes back to the heap when its last
// piece does, or back to its arena while the arena lasts, so that a reader filling the same arena again
// reuses its room. Space of a block that no string holds is poisoned for AddressSanitizer, with a poisoned
// gap after every piece, so that an overrun of a carved string is still reported. Blocks count their pieces
// without locking: the strings of one arena stay on one thread, as everything of the module does.
#pragma once

#include "Poison.h"
#include "String.h"

#include <cstddef>
#include <string_view>

class PLATFORM_API CStringArena {
public:
    CStringArena() = default;
    CStringArena(const CStringArena&) = delete;
    CStringArena& operator=(const CStringArena&) = delete;
    ~CStringArena();

    // Makes target a string of length units and returns them to be filled; the terminator is set.
    // A long string gets a heap block of its own.
    char16_t* Carve(CString& target, int length)
    {
        const size_t bytes = PieceBytes(length);
        if (target.m_pData || length <= 0 || bytes > kLargestPieceBytes || static_cast<size_t>(m_pEnd - m_pNext) < bytes)
            return CarveElsewhere(target, length);
        auto* piece = reinterpret_cast<CString::HeaderBlock*>(m_pNext);
        m_pNext += bytes;
        ++m_pCurrent->pieces;
        UnpoisonMemory(piece, sizeof(CString::HeaderBlock) + (length + 1) * sizeof(char16_t));
        piece->length = length;
        piece->capacity = static_cast<int>(reinterpret_cast<char*>(m_pCurrent) - reinterpret_cast<char*>(piece));
        target.m_pData = piece;
        char16_t* units = target.Chars();
        units[length] = 0;
        return units;
    }
    void Assign(CString& target, std::u16string_view text);
    // Frees the blocks that came back and were not carved from again.
    void ReleaseSpare();

private:
    friend class CString;
    static constexpr size_t kPieceAlign = kPoisonGranule > alignof(int) ? kPoisonGranule : alignof(int);
    // Under the sanitizer a poisoned granule follows every piece, as a heap block's red zone does, so that an
    // overrun is reported even where another piece comes next.
    static constexpr size_t kRedZone = kPoisonGranule > 1 ? kPoisonGranule : 0;
    // Longer strings would leave too much of a block unused: they take a heap block.
    static constexpr size_t kLargestPieceBytes = 4 * 1024;
    static constexpr size_t PieceBytes(int length)
    {
        const size_t bytes = sizeof(int) * 2 + (static_cast<size_t>(length) + 1) * sizeof(char16_t) + kRedZone;
        return (bytes + kPieceAlign - 1) & ~(kPieceAlign - 1);
    }
    char16_t* CarveElsewhere(CString& target, int length);
    struct Block {
        int pieces;           // strings carved from the block, plus one while it is the current block
        int size;             // bytes, this header included
        CStringArena* arena;  // while the arena lasts
        Block* prev;          // the arena's blocks in use
        Block* next;          // also the link of the spare blocks
    };
    static void GiveBack(CString::HeaderBlock* piece);
    static void PoisonTail(char16_t* from, int units);
    static void FreeBlock(Block* block);
    void NewBlock(size_t pieceBytes);
    void DropCurrent();
    void Unlink(Block* block);
    void TakeBack(Block* block);

    Block* m_pCurrent { nullptr };
    char* m_pNext { nullptr };
    char* m_pEnd { nullptr };
    Block* m_pInUse { nullptr };
    Block* m_pSpare { nullptr };
    int m_nBlocks { 0 };
};
