// Brent's method inside a bracket: it closes in on a sign change to the
// tolerance asked, faster than halving the bracket would, keeps every point
// inside the bracket, and tells a jump across zero, a failed evaluation and
// an exhausted budget apart.

#include "simulation/BracketedRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace pelkaron;

namespace {

struct Case {
    std::string name;
    std::function<double(double)> f;
    double a, b;
    double root; // the zero inside [a, b]
};

} // namespace

TEST(BracketedRoot, ClosesInOnTheZeroOfSmoothKinkedAndFlatFunctions)
{
    const Case cases[] = {
        {"cubic", [](double x) { return x * x * x - 2.0 * x - 5.0; }, 2.0, 3.0, 2.0945514815423265},
        {"cosine", [](double x) { return std::cos(x) - x; }, 0.0, 1.0, 0.7390851332151607},
        // A coil's duty against a compressor's heat rejection: nothing below
        // the air temperature (24.5), then rising steeply.
        {"kinked", [](double x) { return (x > 24.5 ? 3.0 * (x - 24.5) : 0.0) - 1.95; }, 24.51, 90.0, 25.15},
        {"steep", [](double x) { return std::exp(x) - 1e6; }, 0.0, 30.0, std::log(1e6)},
        {"flat near the zero", [](double x) { return std::pow(x - 1.0, 3.0); }, 0.0, 3.0, 1.0},
    };
    constexpr double kTolerance = 1e-5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        double lo = c.b, hi = c.a;
        const auto f = [&](double x) -> std::optional<double> {
            ++calls;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            return c.f(x);
        };
        const TBracketedRoot r = FindBracketedRoot(f, c.a, c.f(c.a), c.b, c.f(c.b), kTolerance, 100);
        ASSERT_EQ(r.outcome, TBracketedRoot::Outcome::Found);
        EXPECT_LE(std::fabs(c.f(r.x)), kTolerance);
        EXPECT_EQ(r.evaluations, calls);
        EXPECT_GE(lo, c.a);
        EXPECT_LE(hi, c.b);
        if (c.name != "flat near the zero") { // there |f| is small far from the zero
            EXPECT_NEAR(r.x, c.root, 1e-4);
        }
        // Halving the bracket until |f| is within the tolerance takes some
        // 20 to 30 evaluations on these.
        EXPECT_LE(calls, 20);
    }
}

TEST(BracketedRoot, EndsWithoutARootWhereTheFunctionJumpsAcrossZero)
{
    // A sign change without a zero: the bracket shrinks to neighbouring
    // numbers around the jump.
    const auto step = [](double x) -> std::optional<double> { return x < 40.0 ? -1.0 : 1.0; };
    const TBracketedRoot r = FindBracketedRoot(step, 30.0, -1.0, 90.0, 1.0, 1e-5, 200);
    EXPECT_EQ(r.outcome, TBracketedRoot::Outcome::NoRoot);
    EXPECT_NEAR(r.x, 40.0, 1e-12);
    EXPECT_LT(r.evaluations, 200);
}

TEST(BracketedRoot, StopsAtAFailedEvaluationAndAfterItsBudget)
{
    int calls = 0;
    const auto failing = [&](double x) -> std::optional<double> {
        ++calls;
        if (calls == 3)
            return std::nullopt;
        return std::cbrt(x - 50.123);
    };
    TBracketedRoot r = FindBracketedRoot(failing, 0.0, std::cbrt(-50.123), 1000.0, std::cbrt(949.877), 1e-12, 100);
    EXPECT_EQ(r.outcome, TBracketedRoot::Outcome::Stopped);
    EXPECT_EQ(r.evaluations, 3);

    const auto notFinite = [](double) -> std::optional<double> { return std::nan(""); };
    r = FindBracketedRoot(notFinite, 0.0, -1.0, 1.0, 1.0, 1e-5, 100);
    EXPECT_EQ(r.outcome, TBracketedRoot::Outcome::Stopped);
    EXPECT_EQ(r.evaluations, 1);

    calls = 0;
    const auto slow = [&](double x) -> std::optional<double> {
        ++calls;
        return std::cbrt(x - 0.3);
    };
    r = FindBracketedRoot(slow, 0.0, std::cbrt(-0.3), 1.0, std::cbrt(0.7), 1e-15, 4);
    EXPECT_EQ(r.outcome, TBracketedRoot::Outcome::CountOut);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(r.evaluations, 4);
}
