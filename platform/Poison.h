// Marks memory that a block allocator holds but hands to nobody, so that AddressSanitizer reports any access
// to it as it would an access outside a heap block. Without the sanitizer the marks cost nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define RAMULET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAMULET_ASAN 1
#endif
#endif

#ifdef RAMULET_ASAN
#include <sanitizer/asan_interface.h>
inline void PoisonMemory(void* at, size_t bytes) { ASAN_POISON_MEMORY_REGION(at, bytes); }
inline void UnpoisonMemory(void* at, size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(at, bytes); }
// The sanitizer marks memory in granules of eight bytes: pieces start on a granule so that each is marked alone.
inline constexpr size_t kPoisonGranule = 8;
#else
inline void PoisonMemory(void*, size_t) { }
inline void UnpoisonMemory(void*, size_t) { }
inline constexpr size_t kPoisonGranule = 1;
#endif
