// The size of the trees' icons at each resolution: Windows' small-icon sizes of 100, 125, 150 and 200 %.
#include "ui/TreeIcons.h"

#include <gtest/gtest.h>

TEST(TreeIcons, WindowsSmallIconSizeForEachResolution)
{
    const struct {
        int dpi;
        int size;
    } cases[] = { { 72, 16 }, { 96, 16 }, { 110, 16 }, { 120, 20 }, { 144, 24 }, { 168, 24 }, { 192, 32 }, { 288, 32 } };
    for (const auto& c : cases)
        EXPECT_EQ(TreeIconSize(c.dpi), c.size) << c.dpi << " dots per inch";
}
