/*
 * Checks FrictionFactor, which picks a flow regime from Reynolds number and relative roughness and
 * returns the Darcy friction factor with the regime it used. The arguments are a turbulent-only
 * flag, Re, diameter, absolute roughness and a starting or fallback factor f0. Relative roughness
 * is roughness over diameter, so 1e-6 over 0.01 gives 1e-4. Turbulent results are checked against
 * the Colebrook residual, Prandtl's smooth law or the closed fully rough form.
 */
#include "equipment/FrictionFactor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelkaron {
namespace {

// The residual of the Colebrook equation for f: 1/√f + 2 log10(r/3.71 + 2.51/(Re √f)).
double ColebrookResidual(double f, double Re, double r)
{
    // Zero when f solves Colebrook for this Re and relative roughness r.
    return 1.0 / std::sqrt(f) + 2.0 * std::log10(r / 3.71 + 2.51 / (Re * std::sqrt(f)));
}

TEST(FrictionFactor, LaminarAndNoFlow)
{
    // 64/50 = 1.28 is above 1, so the laminar value is dropped and f0 returned, though the regime
    // still reads laminar.
    const TFriction slow = FrictionFactor(false, 50, 0.01, 1.5e-6, 0.02);
    EXPECT_DOUBLE_EQ(slow.f, 0.02); // 64/50 exceeds 1
    EXPECT_EQ(slow.regime, frLaminar);
    const TFriction laminar = FrictionFactor(false, 1000, 0.01, 1.5e-6, 0.02);
    // 64/1000 = 0.064.
    EXPECT_DOUBLE_EQ(laminar.f, 0.064);
    EXPECT_EQ(laminar.regime, frLaminar);

    struct Case {
        double Re, f0, f;
    };
    // With no usable Re (zero, negative or NaN), a start of 0.013 or 0.5 comes back unchanged,
    // while 0.02 replaces a start of 2.0 or −1.0.
    for (const Case& c : {Case{0, 0.013, 0.013}, Case{-10, 0.5, 0.5}, Case{0, 2.0, 0.02}, Case{0, -1.0, 0.02},
                          Case{NAN, 0.013, 0.013}}) {
        const TFriction none = FrictionFactor(false, c.Re, 0.01, 1.5e-6, c.f0);
        EXPECT_DOUBLE_EQ(none.f, c.f) << c.Re << " " << c.f0;
        EXPECT_EQ(none.regime, frFallback);
    }
}

TEST(FrictionFactor, TurbulentRegimes)
{
    // Smooth pipe: Prandtl's law 1/√f = 2 log10(Re √f) − 0.8.
    const TFriction smooth = FrictionFactor(false, 1e5, 0.01, 0.0, 0.02);
    EXPECT_EQ(smooth.regime, frSmooth);
    EXPECT_NEAR(1.0 / std::sqrt(smooth.f), 2.0 * std::log10(1e5 * std::sqrt(smooth.f)) - 0.8, 1e-5);
    EXPECT_NEAR(smooth.f, 0.0180, 2e-4);
    EXPECT_NEAR(FrictionFactor(false, 1e5, 0.01, 0.0, 0.0).f, smooth.f, 1e-9); // started from 1/√f = 7

    // Rough pipe below the fully rough limit: Colebrook.
    const TFriction rough = FrictionFactor(false, 1e5, 0.01, 1e-6, 0.02);
    EXPECT_EQ(rough.regime, frColebrook);
    EXPECT_NEAR(ColebrookResidual(rough.f, 1e5, 1e-4), 0.0, 1e-6);
    EXPECT_NEAR(rough.f, 0.0185, 3e-4);

    // √f0 Re r above 200: fully rough, 1/(1.14 − 2 log10 r)².
    const TFriction fully = FrictionFactor(false, 1e8, 0.01, 1e-4, 0.02);
    EXPECT_EQ(fully.regime, frFullyRough);
    EXPECT_NEAR(fully.f, 1.0 / (5.14 * 5.14), 1e-12);

    // A start of 0 begins at the fully rough value.
    const TFriction fromZero = FrictionFactor(false, 1e5, 0.01, 1e-6, 0.0);
    EXPECT_EQ(fromZero.regime, frColebrook);
    EXPECT_NEAR(fromZero.f, rough.f, 1e-7);
}

TEST(FrictionFactor, TurbulentOnlyFlag)
{
    // With the flag set, Re 10 is not solved: a start of 0.03 comes back, while 7.0 is replaced by
    // 0.02.
    const TFriction low = FrictionFactor(true, 10, 0.01, 1e-5, 0.03);
    EXPECT_EQ(low.regime, frFallback);
    EXPECT_DOUBLE_EQ(low.f, 0.03);
    EXPECT_DOUBLE_EQ(FrictionFactor(true, 5, 0.01, 1e-5, 7.0).f, 0.02);

    // The flag forces Colebrook at Re 1000, where the unflagged call gives laminar 64/Re.
    const TFriction turbulent = FrictionFactor(true, 1000, 0.01, 1e-5, 0.03);
    EXPECT_EQ(turbulent.regime, frColebrook);
    EXPECT_NEAR(ColebrookResidual(turbulent.f, 1000, 1e-3), 0.0, 1e-6);
    // A starting value of 0 is no friction factor to start from.
    EXPECT_NEAR(FrictionFactor(true, 1000, 0.01, 1e-5, 0.0).f, turbulent.f, 1e-7);
}

TEST(FrictionFactor, ColebrookSolvesAcrossTheTurbulentRange)
{
    // Re grows by a factor of 1.7 from 2300 up to 2e7, and with diameter 1 the roughness equals
    // the relative roughness.
    for (double Re = 2300; Re < 2e7; Re *= 1.7) {
        for (double r : {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 5e-2}) {
            for (double f0 : {0.0, 0.013, 0.02, 0.1}) {
                const TFriction fr = FrictionFactor(false, Re, 1.0, r, f0);
                // ASSERT ends the test at the first unusable factor.
                ASSERT_TRUE(std::isfinite(fr.f) && fr.f > 0.0) << Re << " " << r << " " << f0;
                if (fr.regime == frColebrook) {
                    EXPECT_NEAR(ColebrookResidual(fr.f, Re, r), 0.0, 1e-6) << Re << " " << r << " " << f0;
                } else {
                    EXPECT_EQ(fr.regime, frFullyRough);
                }
            }
        }
    }
}

} // namespace
} // namespace pelkaron
