// A condition that the code's own arithmetic guarantees, such as a text written into room measured for it.
// Should one fail, the process stops at once, naming the place, rather than write past the room.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void CheckFailed(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

#define RAMULET_CHECK(condition) \
    do { \
        if (__builtin_expect(!(condition), 0)) \
            CheckFailed(__FILE__, __LINE__, #condition); \
    } while (0)
