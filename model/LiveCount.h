// Counts the objects of a class that exist now, for tests that check an editor neither leaks them nor
// frees one twice. An empty base: it adds nothing to the object's size.
#pragma once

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
