#include "ctlkit.h"

#include <gtest/gtest.h>

TEST(Apstring, DefaultIsEmpty) {
    apstring s;
    EXPECT_EQ(s.length(), 0);
    EXPECT_EQ(s.capacity, 1);
}
