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
    char16_t* Carve(CString& target, int length);
    void Assign(CString& target, std::u16string_view text);
    // Frees the blocks that came back and were not carved from again.
    void ReleaseSpare();

private:
    friend class CString;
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
