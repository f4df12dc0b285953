// Counts the objects of a class that exist now, for tests that check an editor neither leaks them nor
// frees one twice. Only the build of those tests counts (RAMULET_LIVE_COUNT): the atomic step in every
// item's making and unmaking was 13 % of loading a large record. Elsewhere it is an empty base, and in
// both it adds nothing to the object's size.
#pragma once

#ifdef RAMULET_LIVE_COUNT

#include <atomic>

template <typename T>
class CLiveCount {
public:
    static int GetLiveCount() { return s_live.load(std::memory_order_relaxed); }

protected:
    CLiveCount() noexcept { s_live.fetch_add(1, std::memory_order_relaxed); }
    CLiveCount(const CLiveCount&) noexcept { s_live.fetch_add(1, std::memory_order_relaxed); }
    CLiveCount& operator=(const CLiveCount&) noexcept = default;
    ~CLiveCount() { s_live.fetch_sub(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int> s_live { 0 };
};

#else

template <typename T>
class CLiveCount { };

#endif
