#include "base/PropertyMemo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;

namespace {

/// A function that counts how often it is really computed.
struct CountingSquare {
    int calls = 0;
    double operator()(const std::array<double, 1>& x)
    {
        ++calls;
        return x[0] * x[0];
    }
};

TEST(PropertyMemo, TwoAnswersRememberedTheLeastRecentReplaced)
{
    PropertyMemo<1> memo;
    CountingSquare f;
    EXPECT_EQ(memo.Get({2.0}, f), 4.0);
    EXPECT_EQ(memo.Get({3.0}, f), 9.0);
    EXPECT_EQ(memo.Get({2.0}, f), 4.0); // both remembered: the secant's two points
    EXPECT_EQ(memo.Get({3.0}, f), 9.0);
    EXPECT_EQ(f.calls, 2);
    EXPECT_EQ(memo.Get({5.0}, f), 25.0); // replaces 2, used less recently than 3
    EXPECT_EQ(memo.Get({3.0}, f), 9.0);
    EXPECT_EQ(f.calls, 3);
    EXPECT_EQ(memo.Get({2.0}, f), 4.0);
    EXPECT_EQ(f.calls, 4);
    memo.Clear();
    EXPECT_EQ(memo.Get({2.0}, f), 4.0);
    EXPECT_EQ(f.calls, 5);
}

TEST(PropertyMemo, OneSlotKeepsTheLastAnswerOnly)
{
    PropertyMemo<1, double, 1> memo;
    CountingSquare f;
    memo.Get({2.0}, f);
    memo.Get({2.0}, f);
    EXPECT_EQ(f.calls, 1);
    memo.Get({3.0}, f);
    memo.Get({2.0}, f);
    EXPECT_EQ(f.calls, 3);
}

// Keys compare bit for bit: -0 is not 0 (a function may answer differently),
// and a NaN key finds its own answer again.
TEST(PropertyMemo, KeysCompareBitForBit)
{
    PropertyMemo<2> memo;
    int calls = 0;
    const auto f = [&](const std::array<double, 2>& x) {
        ++calls;
        return std::copysign(1.0, x[0]) + x[1];
    };
    EXPECT_EQ(memo.Get({0.0, 1.0}, f), 2.0);
    EXPECT_EQ(memo.Get({-0.0, 1.0}, f), 0.0);
    EXPECT_EQ(calls, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(memo.Get({1.0, nan}, f)));
    EXPECT_TRUE(std::isnan(memo.Get({1.0, nan}, f)));
    EXPECT_EQ(calls, 3);
}

// A caller that may remember an answer only under a condition finds first and
// remembers afterwards; what it does not remember leaves the memo as it was.
TEST(PropertyMemo, FindAndRememberApart)
{
    struct Record {
        double a = 0.0;
        int b = 0;
    };
    PropertyMemo<2, Record, 1> memo;
    EXPECT_EQ(memo.Find({101.325, 35.0}), nullptr);
    memo.Remember({101.325, 35.0}, {1.5, 7});
    const Record* known = memo.Find({101.325, 35.0});
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->a, 1.5);
    EXPECT_EQ(known->b, 7);
    EXPECT_EQ(memo.Find({101.325, 35.5}), nullptr);
    EXPECT_NE(memo.Find({101.325, 35.0}), nullptr);
}

} // namespace
