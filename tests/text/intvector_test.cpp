// The checked integer vector.
#include "intvector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(Intvector, ResizeKeepsTheFirstElements) {
    intvector v;
    EXPECT_EQ(v.length(), 0);
    v.resize(5);
    for (int i = 0; i < 5; ++i) v[i] = 10 * i;
    v.resize(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], 10 * i);
    v.resize(2);
    EXPECT_EQ(v.length(), 2);
    v.resize(5);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 10);
    v.resize(0);
    EXPECT_EQ(v.length(), 0);
    v.resize(-1);
    EXPECT_EQ(v.length(), 0) << "a negative size changes nothing";
}

TEST(Intvector, WritesThroughTheReference) {
    intvector v;
    v.resize(1);
    v[0] = -7;
    EXPECT_EQ(v[0], -7);
}

TEST(Intvector, CopiesAreIndependent) {
    intvector a;
    a.resize(2);
    a[0] = 1;
    a[1] = 2;
    intvector b(a);
    b[0] = 9;
    EXPECT_EQ(a[0], 1);
    intvector c;
    c = a;
    c[1] = 8;
    EXPECT_EQ(a[1], 2);
    c = c;
    EXPECT_EQ(c[1], 8);
}

TEST(IntvectorFatal, IndexOutsideTheVectorEndsTheProcess) {
    intvector three;
    three.resize(3);
    EXPECT_EXIT(three[3], testing::ExitedWithCode(1),
                testing::HasSubstr("Illegal vector index: 3 max index = 2\n"));
    EXPECT_EXIT(three[-1], testing::ExitedWithCode(1),
                testing::HasSubstr("Illegal vector index: -1 max index = 2\n"));
    intvector empty;
    EXPECT_EXIT(empty[0], testing::ExitedWithCode(1),
                testing::HasSubstr("Illegal vector index: 0 max index = -1\n"));
    three.resize(0);
    EXPECT_EXIT(three[0], testing::ExitedWithCode(1),
                testing::HasSubstr("Illegal vector index: 0 max index = -1\n"));
}
