// The nonlinear fits of the refrigerant fitting tool: Levenberg-Marquardt,
// its minimax variant, the scalar search, and the two nonlinear forms.

#include "LevenbergMarquardt.h"
#include "RefFit.h"
#include "ScalarSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pelkaron::reffit;

// Rosenbrock's function written as two residuals, 10(x1 − x0²) and 1 − x0, whose squares sum to
// zero only at (1, 1). From the classic start (−1.2, 1) the residuals are −4.4 and 2.2, a sum of
// squares of 24.2, so startCost stays above 1 even if the cost is taken as half of that sum.
TEST(LevenbergMarquardt, FindsTheRosenbrockValley)
{
    const ResidualFunction r = [](std::span<const double> x) {
        return std::vector<double>{10 * (x[1] - x[0] * x[0]), 1 - x[0]};
    };
    const LmResult fit = LevenbergMarquardt(r, {-1.2, 1.0});
    EXPECT_TRUE(fit.converged);
    EXPECT_NEAR(fit.x[0], 1.0, 1e-6);
    EXPECT_NEAR(fit.x[1], 1.0, 1e-6);
    EXPECT_LT(fit.cost, 1e-12);
    EXPECT_GT(fit.startCost, 1.0);
}

TEST(LevenbergMarquardt, RecoversAnExponentialAndNeverWorsensTheStart)
{
    std::vector<double> t, y;
    for (int i = 0; i <= 20; ++i) {
        t.push_back(0.1 * i);
        // Noise-free samples of 2.5·e^(−1.3t) at t = 0, 0.1, …, 2.0 (21 points), so the exact
        // parameters give zero residuals and the fit must find them.
        y.push_back(2.5 * std::exp(-1.3 * t.back()));
    }
    const ResidualFunction r = [&](std::span<const double> x) {
        std::vector<double> res(t.size());
        for (std::size_t i = 0; i < t.size(); ++i)
            res[i] = x[0] * std::exp(x[1] * t[i]) - y[i];
        return res;
    };
    // The start (1, 0) is the constant model 1, far from the data in both parameters.
    const LmResult fit = LevenbergMarquardt(r, {1.0, 0.0});
    EXPECT_NEAR(fit.x[0], 2.5, 1e-7);
    EXPECT_NEAR(fit.x[1], -1.3, 1e-7);

    // Residuals that are never finite: the start comes back unchanged.
    const ResidualFunction broken = [](std::span<const double>) { return std::vector<double>{NAN, NAN}; };
    // With no finite cost anywhere, no step can be accepted, so the returned x must be exactly the
    // start.
    const LmResult none = LevenbergMarquardt(broken, {1.0});
    EXPECT_EQ(none.x, std::vector<double>{1.0});
}

TEST(LevenbergMarquardt, MinimaxVariantMatchesTheKnownUniformBest)
{
    // A line to x² on [0, 1] (see the linear minimax test): largest error 1/8.
    std::vector<double> x;
    for (int i = 0; i <= 100; ++i)
        x.push_back(i / 100.0);
    // Residuals of the line c0 + c1·x against x² on 101 points in [0, 1]; the same function feeds
    // both solvers so only the norm differs.
    const ResidualFunction r = [&](std::span<const double> c) {
        std::vector<double> res(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            res[i] = c[0] + c[1] * x[i] - x[i] * x[i];
        return res;
    };
    const LmResult ls = LevenbergMarquardt(r, {0.0, 0.0});
    const LmResult mm = LevenbergMarquardtMinimax(r, {0.0, 0.0});
    // The least-squares line has a largest error near 1/6 and the minimax variant brings it down
    // to 1/8.
    EXPECT_NEAR(MaxAbsResidual(r, ls.x), 1.0 / 6, 2e-3);
    EXPECT_NEAR(MaxAbsResidual(r, mm.x), 0.125, 1e-3);
}

// f has a local valley at x = −2 with value 1 and a deeper one at x = 3 with value 0, so a search
// that stopped at the first valley would fail.
TEST(ScalarSearch, FindsTheGlobalMinimumAmongSeveral)
{
    // Two valleys; the deeper one at x = 3.
    auto f = [](double x) { return std::min((x + 2) * (x + 2) + 1.0, 2 * (x - 3) * (x - 3)); };
    const ScalarMinimum m = MinimizeScalar(f, -5, 5);
    EXPECT_NEAR(m.x, 3.0, 1e-6);
    EXPECT_NEAR(m.value, 0.0, 1e-10);
    // A minimum at the end of the interval.
    EXPECT_NEAR(MinimizeScalar([](double x) { return x; }, 1, 2).x, 1.0, 1e-9);
}

TEST(NonlinearForms, AntoineAndVapourVolumeComeBackFromTheirOwnValues)
{
    // Values made with the built-in R22 coefficients are fitted back exactly.
    const double a = 21.39916, b = -2103.23, c = 254.0905;
    const double vv[6] = {-11.92094, 2418.916, 1.009912, 0.000931342, -1.615272e-05, -2.761813e-07};
    std::vector<double> T, p, v;
    for (double t = -45; t <= 65; t += 1) {
        T.push_back(t);
        // Antoine form, p = exp(a + b/(t + c)).
        p.push_back(std::exp(a + b / (t + c)));
        // Vapour volume form: exp(v0 + v1/(T in K)) times a cubic in °C.
        v.push_back(std::exp(vv[0] + vv[1] / (t + 273.15)) * (vv[2] + t * (vv[3] + t * (vv[4] + t * vv[5]))));
    }
    const std::array<double, 3> ant = FitAntoine(T, p);
    EXPECT_NEAR(ant[0], a, 1e-6);
    EXPECT_NEAR(ant[1], b, 1e-3);
    EXPECT_NEAR(ant[2], c, 1e-4);

    // The form's scale is shared between exp(v0) and the cubic: exp(v0)·(v2 + …) equals exp(v0 +
    // ln v2)·(1 + (v3/v2)t + …). The fit therefore fixes the constant of the cubic at 1, so only
    // fit[1] can be compared with vv directly, and the other terms are checked through the ratio
    // of the values.
    const std::array<double, 6> fit = FitVaporVolume(T, v);
    EXPECT_EQ(fit[2], 1.0);
    EXPECT_NEAR(fit[1], vv[1], 1e-3);
    for (std::size_t i = 0; i < T.size(); ++i) {
        const double t = T[i];
        const double f = std::exp(fit[0] + fit[1] / (t + 273.15)) * (fit[2] + t * (fit[3] + t * (fit[4] + t * fit[5])));
        EXPECT_NEAR(f / v[i], 1.0, 1e-9) << t;
    }
}
