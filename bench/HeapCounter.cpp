#include "HeapCounter.h"

#include <malloc.h>

#include <cstddef>

// glibc's allocator alone is taken over (the Windows build counts nothing).
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define RAMULET_COUNT_HEAP 1
#endif

namespace {
bool g_counting = false;
long long g_bytes = 0;
} // namespace

#ifdef RAMULET_COUNT_HEAP
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size)
{
    void* block = __libc_malloc(size);
    if (g_counting && block)
        g_bytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}

void* calloc(size_t count, size_t size)
{
    void* block = __libc_calloc(count, size);
    if (g_counting && block)
        g_bytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}

void* realloc(void* block, size_t size)
{
    const long long before = g_counting && block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    if (g_counting && (moved || size == 0))
        g_bytes += (moved ? static_cast<long long>(malloc_usable_size(moved)) : 0) - before;
    return moved;
}

// Aligned blocks are counted too, so that nothing a measured piece of code takes can pass unseen.
void* aligned_alloc(size_t alignment, size_t size)
{
    void* block = __libc_memalign(alignment, size);
    if (g_counting && block)
        g_bytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return 12; // ENOMEM
    if (g_counting)
        g_bytes += static_cast<long long>(malloc_usable_size(block));
    *out = block;
    return 0;
}

void free(void* block)
{
    if (g_counting && block)
        g_bytes -= static_cast<long long>(malloc_usable_size(block));
    __libc_free(block);
}
}
#endif

bool CHeapCounter::Available()
{
#ifdef RAMULET_COUNT_HEAP
    return true;
#else
    return false;
#endif
}

CHeapCounter::CHeapCounter()
    : m_nStart(g_bytes)
{
    g_counting = true;
}

CHeapCounter::~CHeapCounter() { Stop(); }

long long CHeapCounter::Bytes() const { return (m_bStopped ? m_nStopped : g_bytes) - m_nStart; }

// Counters do not nest: stopping one stops the counting.
void CHeapCounter::Stop()
{
    if (!m_bStopped) {
        m_bStopped = true;
        m_nStopped = g_bytes;
        g_counting = false;
    }
}
