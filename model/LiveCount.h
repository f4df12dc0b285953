// Counts the objects of a class that exist now, for tests that check an editor neither leaks them nor
// frees one twice. An empty base: it adds nothing to the object's size. The objects live on one thread, as
// everything of the module does: the count is read and written without a locked instruction, which would
// cost each object made or destroyed in a loop a wait for all the stores before it.
#pragma once

#include <atomic>

template <typename T>
class CLiveCount {
public:
    static int GetLiveCount() { return s_live.load(std::memory_order_relaxed); }

protected:
    CLiveCount() noexcept { Add(1); }
    CLiveCount(const CLiveCount&) noexcept { Add(1); }
    CLiveCount& operator=(const CLiveCount&) noexcept = default;
    ~CLiveCount() { Add(-1); }

private:
    static void Add(int change) noexcept
    {
        s_live.store(s_live.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
    }
    static inline std::atomic<int> s_live { 0 };
};
