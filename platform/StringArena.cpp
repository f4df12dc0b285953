#include "StringArena.h"

#include "Poison.h"
#include "Units.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks grow from 1 KB to 16 KB: a small record keeps little spare room, a large one makes few blocks, and
// what one surviving string can hold on to stays small.
constexpr size_t kFirstBlockBytes = 1024;
constexpr size_t kLargestBlockBytes = 16 * 1024;
// The heap's own bookkeeping, so that a block fills the heap's chunk exactly.
constexpr size_t kHeapOverhead = 16;

} // namespace

CStringArena::~CStringArena()
{
    DropCurrent();
    ReleaseSpare();
    // Blocks still holding strings free themselves with their last piece.
    for (Block* block = m_pInUse; block; block = block->next)
        block->arena = nullptr;
}

void CStringArena::FreeBlock(Block* block)
{
    UnpoisonMemory(block, block->size);
    std::free(block);
}

void CStringArena::Unlink(Block* block)
{
    (block->prev ? block->prev->next : m_pInUse) = block->next;
    if (block->next)
        block->next->prev = block->prev;
}

// A block whose last piece came back waits, poisoned, to be carved from again.
void CStringArena::TakeBack(Block* block)
{
    Unlink(block);
    char* start = reinterpret_cast<char*>(block + 1);
    PoisonMemory(start, reinterpret_cast<char*>(block) + block->size - start);
    block->next = m_pSpare;
    m_pSpare = block;
}

void CStringArena::ReleaseSpare()
{
    while (m_pSpare) {
        Block* block = m_pSpare;
        m_pSpare = block->next;
        FreeBlock(block);
    }
}

void CStringArena::DropCurrent()
{
    Block* block = m_pCurrent;
    if (!block)
        return;
    m_pCurrent = nullptr;
    m_pNext = m_pEnd = nullptr;
    if (--block->pieces == 0)
        TakeBack(block);
}

void CStringArena::NewBlock(size_t pieceBytes)
{
    static_assert(sizeof(Block) % kPieceAlign == 0, "the first piece starts on a granule");
    DropCurrent();
    Block* block = nullptr;
    while (m_pSpare && !block) {
        block = m_pSpare;
        m_pSpare = block->next;
        // One of the first, small blocks may be too small for the piece: it is of no more use.
        if (block->size - sizeof(Block) < pieceBytes) {
            FreeBlock(block);
            block = nullptr;
        }
    }
    if (!block) {
        size_t bytes = kFirstBlockBytes << (m_nBlocks < 4 ? m_nBlocks : 4);
        if (bytes > kLargestBlockBytes)
            bytes = kLargestBlockBytes;
        bytes -= kHeapOverhead;
        if (bytes < sizeof(Block) + pieceBytes)
            bytes = sizeof(Block) + pieceBytes;
        block = static_cast<Block*>(std::malloc(bytes));
        if (!block)
            throw std::bad_alloc();
        block->size = static_cast<int>(bytes);
        block->arena = this;
        ++m_nBlocks;
        char* start = reinterpret_cast<char*>(block + 1);
        PoisonMemory(start, bytes - sizeof(Block));
    }
    block->pieces = 1;
    block->prev = nullptr;
    block->next = m_pInUse;
    if (m_pInUse)
        m_pInUse->prev = block;
    m_pInUse = block;
    m_pCurrent = block;
    m_pNext = reinterpret_cast<char*>(block + 1);
    m_pEnd = reinterpret_cast<char*>(block) + block->size;
}

// Past the end of the current block, an empty length or a string that is long: the way around Carve.
char16_t* CStringArena::CarveElsewhere(CString& target, int length)
{
    static_assert(kLargestPieceBytes <= kLargestBlockBytes / 4, "a long piece would waste most of a block");
    if (target.m_pData)
        target.Release();
    if (length <= 0)
        return nullptr;
    const size_t bytes = PieceBytes(length);
    if (bytes > kLargestPieceBytes) {
        target.Reserve(length);
        target.SetLength(length);
        return target.Chars();
    }
    if (static_cast<size_t>(m_pEnd - m_pNext) < bytes)
        NewBlock(bytes);
    return Carve(target, length);
}

void CStringArena::Assign(CString& target, std::u16string_view text)
{
    char16_t* units = Carve(target, static_cast<int>(text.size()));
    if (units)
        CopyUnits(units, text.data(), text.size());
}

void CStringArena::GiveBack(CString::HeaderBlock* piece)
{
    auto* block = reinterpret_cast<Block*>(reinterpret_cast<char*>(piece) + piece->capacity);
    PoisonMemory(piece, sizeof(CString::HeaderBlock) + (piece->length + 1) * sizeof(char16_t));
    if (--block->pieces > 0)
        return;
    if (block->arena)
        block->arena->TakeBack(block);
    else
        FreeBlock(block);
}

void CStringArena::PoisonTail(char16_t* from, int units) { PoisonMemory(from, units * sizeof(char16_t)); }
