// The linear least-squares code of the refrigerant fitting tool.

#include "LeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pelkaron::reffit;

TEST(LeastSquares, LineThroughThreePointsHasTheTextbookAnswer)
{
    // Points (0,0), (1,1), (2,1): slope 1/2, intercept 1/6, residuals 1/6, -1/3, 1/6.
    Matrix A(0, 0);
    for (double x : {0.0, 1.0, 2.0})
        A.AddRow(std::vector<double>{1.0, x});
    const std::vector<double> y{0, 1, 1};
    const LinearSolution s = SolveLeastSquares(A, y);
    ASSERT_TRUE(s.fullRank);
    EXPECT_NEAR(s.x[0], 1.0 / 6, 1e-14);
    EXPECT_NEAR(s.x[1], 0.5, 1e-14);
    EXPECT_NEAR(s.residualNorm, std::sqrt(1.0 / 6), 1e-14);
}

TEST(LeastSquares, BadlyScaledColumnsAreSolvedToFullAccuracy)
{
    // A cubic in °C over the fitting range, with coefficients of the sizes
    // met in enthalpy fits, is recovered exactly from exact values.
    const std::vector<double> c{200005.4, 1169.513, 1.346602, 0.01149432};
    std::vector<double> T, h;
    for (double t = -45; t <= 65; t += 1) {
        T.push_back(t);
        h.push_back(EvalPolynomial(c, t));
    }
    const std::vector<double> fit = FitPolynomial(T, h, 3);
    ASSERT_EQ(fit.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(fit[k], c[k], 1e-9 * std::fabs(c[k])) << k;

    // Columns a factor 1e16 apart, unknowns the other way round.
    Matrix A(0, 0);
    std::vector<double> b;
    for (double x = 1; x <= 5; x += 1) {
        A.AddRow(std::vector<double>{1e8 * x, 1e-8 * x * x});
        b.push_back(3 * x - 2 * x * x);
    }
    const LinearSolution s = SolveLeastSquares(A, b);
    ASSERT_TRUE(s.fullRank);
    EXPECT_NEAR(s.x[0] / 3e-8, 1.0, 1e-13);
    EXPECT_NEAR(s.x[1] / -2e8, 1.0, 1e-13);
}

TEST(LeastSquares, DependentColumnsAndTooFewRowsAreRefused)
{
    Matrix dup(0, 0);
    for (double x : {1.0, 2.0, 3.0})
        dup.AddRow(std::vector<double>{x, 2 * x});
    EXPECT_FALSE(SolveLeastSquares(dup, std::vector<double>{1, 2, 3}).fullRank);

    Matrix zeroColumn(0, 0);
    for (double x : {1.0, 2.0, 3.0})
        zeroColumn.AddRow(std::vector<double>{x, 0.0});
    EXPECT_FALSE(SolveLeastSquares(zeroColumn, std::vector<double>{1, 2, 3}).fullRank);

    Matrix wide(0, 0);
    wide.AddRow(std::vector<double>{1, 2});
    EXPECT_FALSE(SolveLeastSquares(wide, std::vector<double>{1}).fullRank);

    const std::vector<double> x{1, 2}, y{1, 2};
    EXPECT_THROW(FitPolynomial(x, y, 2), std::runtime_error);
    Matrix m(0, 0);
    m.AddRow(std::vector<double>{1, 2});
    EXPECT_THROW(m.AddRow(std::vector<double>{1}), std::logic_error);
}

TEST(LeastSquares, WeightsDecideWhichRowsCount)
{
    // Four points on y = 2x + 1 and one outlier; a weight near zero on the
    // outlier gives the line back, equal weights do not.
    const std::vector<double> x{0, 1, 2, 3, 4}, y{1, 3, 5, 7, 40};
    const std::vector<double> w{1, 1, 1, 1, 1e-9};
    const std::vector<double> fit = FitPolynomial(x, y, 1, w);
    EXPECT_NEAR(fit[0], 1.0, 1e-6);
    EXPECT_NEAR(fit[1], 2.0, 1e-6);
    EXPECT_GT(std::fabs(FitPolynomial(x, y, 1)[1] - 2.0), 1.0);
}

TEST(LeastSquares, MinimaxLineToAParabolaEquioscillates)
{
    // The best uniform straight line to x² on [0, 1] is x − 1/8, with the
    // largest error 1/8 reached at 0, 1/2 and 1 (least squares gives 1/6).
    std::vector<double> x, y;
    for (int i = 0; i <= 200; ++i) {
        x.push_back(i / 200.0);
        y.push_back(x.back() * x.back());
    }
    const std::vector<double> ls = FitPolynomial(x, y, 1);
    const std::vector<double> mm = FitPolynomial(x, y, 1, {}, FitNorm::Minimax);
    EXPECT_NEAR(mm[0], -0.125, 2e-4);
    EXPECT_NEAR(mm[1], 1.0, 4e-4);
    double lsMax = 0, mmMax = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        lsMax = std::max(lsMax, std::fabs(EvalPolynomial(ls, x[i]) - y[i]));
        mmMax = std::max(mmMax, std::fabs(EvalPolynomial(mm, x[i]) - y[i]));
    }
    EXPECT_NEAR(lsMax, 1.0 / 6, 1e-3);
    EXPECT_NEAR(mmMax, 0.125, 2e-4);

    // An exact fit stays exact.
    Matrix A(0, 0);
    std::vector<double> b;
    for (double t : {0.0, 1.0, 2.0, 3.0}) {
        A.AddRow(std::vector<double>{1.0, t});
        b.push_back(4 - t);
    }
    const LinearSolution s = SolveMinimax(A, b, std::vector<double>(4, 1.0));
    ASSERT_TRUE(s.fullRank);
    EXPECT_NEAR(s.x[0], 4, 1e-12);
    EXPECT_NEAR(s.x[1], -1, 1e-12);
    EXPECT_NEAR(MaxAbsResidual(A, b, s.x), 0, 1e-12);
}
