#include "thermo/Root.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;

TEST(Root, FindsTheRootOfASmoothFunction)
{
    TRoot root([](double x) { return x * x * x - 2.0; });
    root.Tolerance = 1e-12;
    const double x = root.Solve(0.0, 5.0);
    EXPECT_EQ(root.Status(), TRootStatus::Converged);
    EXPECT_NEAR(x, std::cbrt(2.0), 1e-10);
    EXPECT_GT(root.Iterations(), 0);
}

TEST(Root, ReturnsTheTrialPointThatLandsOnTheRoot)
{
    // The second start point is the root: the search must not end on the first.
    TRoot root([](double x) { return 5.0 - x; });
    root.Tolerance = 0.001;
    EXPECT_EQ(root.Solve(0.0, 5.0), 5.0);
    EXPECT_EQ(root.Status(), TRootStatus::Converged);
    EXPECT_EQ(root.Iterations(), 0);
}

TEST(Root, AnswerHasATrueResidualBelowTolerance)
{
    // Curved functions make the Illinois step halve the retained end's
    // residual; converging on that halved value must not return that end.
    for (double c : {0.5, 2.0, 5.0, 20.0}) {
        auto f = [c](double x) { return 700.0 * (7.3 - x) - c * (7.3 - x) * (7.3 - x); };
        TRoot root(f);
        root.Tolerance = 0.001;
        const double x = root.Solve(0.0, 5.0);
        EXPECT_EQ(root.Status(), TRootStatus::Converged) << c;
        EXPECT_LT(std::fabs(f(x)), 0.001) << c;
    }
}

TEST(Root, ReportsFlatSlopeAndIterationCap)
{
    TRoot flat([](double) { return 1.0; });
    flat.Solve(0.0, 1.0);
    EXPECT_EQ(flat.Status(), TRootStatus::FlatSlope);
    EXPECT_EQ(flat.Iterations(), 0);

    // No root: the iterations run into the cap (or a flat slope), and the
    // answer is still a finite point near the minimum.
    TRoot capped([](double x) { return x * x + 1.0; });
    capped.MaxIterations = 3;
    const double x = capped.Solve(-2.0, 1.0);
    EXPECT_TRUE(capped.Status() == TRootStatus::CountOut || capped.Status() == TRootStatus::FlatSlope);
    EXPECT_LE(capped.Iterations(), 3);
    EXPECT_TRUE(std::isfinite(x));
}

TEST(Root, FunctionCanBeReplacedBetweenSolves)
{
    TRoot root([](double x) { return x - 1.0; });
    EXPECT_NEAR(root.Solve(0.0, 0.5), 1.0, 1e-9);
    root.SetFunction([](double x) { return x + 3.0; });
    EXPECT_NEAR(root.Solve(0.0, 0.5), -3.0, 1e-9);
}
