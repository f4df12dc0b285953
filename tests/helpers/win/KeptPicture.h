// What a screenshot that a test keeps must show: the whole area on the screen (a part beyond it would be
// black) and something drawn in it, not one flat colour.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace kept_picture {

// The distinct colours of a 32-bit picture, counted up to the limit.
inline int DistinctColours(const void* bits, int width, int height, int limit = 16)
{
    std::unordered_set<DWORD> seen;
    const auto* pixel = static_cast<const DWORD*>(bits);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n && seen.size() < static_cast<size_t>(limit); ++i)
        seen.insert(pixel[i] & 0xFFFFFF);
    return static_cast<int>(seen.size());
}

// A window, a frame, its text and its controls need three colours at the least.
inline void ExpectShows(const std::string& name, const RECT& area, const void* bits)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    EXPECT_TRUE(width > 0 && height > 0) << name << " is empty";
    EXPECT_TRUE(area.left >= 0 && area.top >= 0 && area.right <= ::GetSystemMetrics(SM_CXSCREEN)
        && area.bottom <= ::GetSystemMetrics(SM_CYSCREEN))
        << name << " reaches past the screen";
    if (bits && width > 0 && height > 0) {
        EXPECT_GE(DistinctColours(bits, width, height), 3) << name << " is blank";
    }
}

// A dialog opened at its template's size is pictured at that size; nothing to check when none was kept.
inline void ExpectSize(SIZE shown, SIZE expected)
{
    if (shown.cx || shown.cy) {
        EXPECT_TRUE(shown.cx == expected.cx && shown.cy == expected.cy)
            << shown.cx << " x " << shown.cy << " pictured, " << expected.cx << " x " << expected.cy << " expected";
    }
}

} // namespace kept_picture
