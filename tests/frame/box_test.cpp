#include "ctlkit.h"

#include <climits>
#include <gtest/gtest.h>

TEST(CopyBOX, CopiesEveryMemberAndLeavesTheSource) {
    const BOX cases[] = {{1, 2, 3, 4}, {-1, -2, -3, -4}, {INT_MIN, INT_MAX, 0, INT_MIN}};
    for (const BOX& c : cases) {
        BOX source = c;
        BOX target = {9, 9, 9, 9};
        CopyBOX(target, source);
        EXPECT_EQ(target.first, c.first);
        EXPECT_EQ(target.second, c.second);
        EXPECT_EQ(target.third, c.third);
        EXPECT_EQ(target.fourth, c.fourth);
        EXPECT_EQ(source.first, c.first);
        EXPECT_EQ(source.fourth, c.fourth);
    }
}

TEST(CopyBOX, SameRecordAsTargetAndSource) {
    BOX b = {INT_MIN, -1, 0, INT_MAX};
    CopyBOX(b, b);
    EXPECT_EQ(b.first, INT_MIN);
    EXPECT_EQ(b.second, -1);
    EXPECT_EQ(b.third, 0);
    EXPECT_EQ(b.fourth, INT_MAX);
}
