// An allocator that fails on demand, for the boundaries that must turn a failed allocation into their
// failure result: after FailAfter(n) the allocation after the next n throws std::bad_alloc, and so does
// every later one until Stop. It replaces the program's operator new and delete, so exactly one file of
// a test program includes it. Memory taken with malloc (the strings') is not counted.
#pragma once

#include <cstdlib>
#include <new>

namespace failing_allocator {

inline long g_remaining = -1; // allocations left before failing; -1 never fails
inline long g_failures = 0;

inline void FailAfter(long allocations)
{
    g_failures = 0;
    g_remaining = allocations;
}

inline void Stop() { g_remaining = -1; }

inline void* Allocate(std::size_t size)
{
    if (g_remaining == 0) {
        ++g_failures;
        throw std::bad_alloc();
    }
    if (g_remaining > 0)
        --g_remaining;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

inline void* AllocateOrNull(std::size_t size) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace failing_allocator

void* operator new(std::size_t size) { return failing_allocator::Allocate(size); }
void* operator new[](std::size_t size) { return failing_allocator::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return failing_allocator::AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return failing_allocator::AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
