// The grid loop of one model, with a fake coil that records what it is asked.

#include "simulation/UnitGrid.h"

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "simulation/CondensingUnit.h"
#include "simulation/FakeCondenser.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

using namespace pelkaron;
using test::FakeCondenser;

namespace {

struct Rig : test::FakeUnitParts {
    TCondensingUnit unit{lib, comp, coil};
    TCUDataNum num;
    explicit Rig(const std::string& model = "SAMPLE-R22-P08", double pa = 101.325) : FakeUnitParts(model)
    {
        coil.SetPressure(pa);
        coil.ua = 1.2;
    }
};

TGridSettings Grid(double startTe, double incTe, double nTe, double startTa, double incTa, double nTa)
{
    return {startTe, incTe, nTe, startTa, incTa, nTa};
}

} // namespace

TEST(UnitGrid, SolvesEveryPointOfTheDefaultGrid)
{
    Rig rig;
    SolveUnitGrid(rig.unit, TGridSettings{}, 2.9, rig.num);
    EXPECT_EQ(rig.num.Te, (TDoubleDynArray{10, 5, 0, -5, -10, -15, -20, -25}));
    EXPECT_EQ(rig.num.Ta, (TDoubleDynArray{34, 36, 38, 40, 42}));
    ASSERT_EQ(rig.num.Valid.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(rig.num.Valid[i].size(), 8u);
        for (std::size_t j = 0; j < 8; ++j) {
            SCOPED_TRACE(testing::Message() << "Ta " << rig.num.Ta[i] << " Te " << rig.num.Te[j]);
            ASSERT_EQ(rig.num.Valid[i][j], 0);
            const double te = rig.num.Te[j], tc = rig.num.Tc[i][j];
            EXPECT_NEAR(rig.num.Qc[i][j], rig.comp.HeatRejection(te, tc), 1e-5);
            EXPECT_NEAR(rig.num.Qc[i][j], 1.2 * (tc - rig.num.Ta[i]), 1e-9);
            EXPECT_DOUBLE_EQ(rig.num.Qe[i][j], rig.comp.Capacity(te, tc));
            EXPECT_DOUBLE_EQ(rig.num.Pw[i][j], rig.comp.Power(te, tc));
            if (j > 0) {
                EXPECT_LT(rig.num.Qe[i][j], rig.num.Qe[i][j - 1]); // falls as Te falls
            }
            if (i > 0) {
                EXPECT_LT(rig.num.Qe[i][j], rig.num.Qe[i - 1][j]); // falls as Ta rises
            }
        }
    }
}

TEST(UnitGrid, RebuildsTheAmbientAirAndStartsEachPoint15KAboveIt)
{
    Rig rig("SAMPLE-R22-P08", 95.0);
    SolveUnitGrid(rig.unit, Grid(0, -10, 1, 30, 5, 2), 3.5, rig.num);
    EXPECT_EQ(rig.num.Ta, (TDoubleDynArray{30, 35, 40}));
    // One face velocity per point, before the point is solved.
    EXPECT_EQ(rig.coil.faceVelocities, std::vector<double>(6, 3.5));
    // The first coil call of every point: columns outside, the ambient
    // sequence restarting for each column.
    std::vector<const FakeCondenser::Call*> firsts;
    double lastTa = -1e9;
    for (const FakeCondenser::Call& c : rig.coil.calls) {
        EXPECT_DOUBLE_EQ(c.air.pa, 95.0);
        EXPECT_DOUBLE_EQ(c.air.rh, 0.5);
        if (c.air.db != lastTa)
            firsts.push_back(&c);
        lastTa = c.air.db;
    }
    ASSERT_EQ(firsts.size(), 6u);
    const double te[] = {0, 0, 0, -10, -10, -10};
    const double ta[] = {30, 35, 40, 30, 35, 40};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(firsts[k]->Te, te[k]);
        EXPECT_DOUBLE_EQ(firsts[k]->air.db, ta[k]);
        EXPECT_DOUBLE_EQ(firsts[k]->Tc, ta[k] + 15.0);
        EXPECT_GT(firsts[k]->air.wb, 0.0); // a complete state, not just the dry bulb
        EXPECT_LT(firsts[k]->air.wb, ta[k]);
    }
}

TEST(UnitGrid, TemperaturesAccumulateByRepeatedAddition)
{
    Rig rig;
    SolveUnitGrid(rig.unit, Grid(-10, 0.7, 9, 25.3, 1.1, 6), 2.5, rig.num);
    double te = -10;
    for (double v : rig.num.Te) {
        EXPECT_EQ(v, te);
        te += 0.7;
    }
    double ta = 25.3;
    for (double v : rig.num.Ta) {
        EXPECT_EQ(v, ta);
        ta += 1.1;
    }
}

TEST(UnitGrid, OneStepEachWayGivesATwoByTwoTable)
{
    Rig rig;
    SolveUnitGrid(rig.unit, Grid(5, -5, 1, 30, 5, 1), 2.9, rig.num);
    EXPECT_EQ(rig.num.Te.size(), 2u);
    EXPECT_EQ(rig.num.Ta.size(), 2u);
    for (const TFloatMat* m : {&rig.num.Qc, &rig.num.Pw, &rig.num.Qe, &rig.num.Tc}) {
        ASSERT_EQ(m->size(), 2u);
        EXPECT_EQ((*m)[1].size(), 2u);
    }
}

TEST(UnitGrid, FailedPointsCarryFlagOneAndZeros)
{
    Rig rig;
    // The coil fails whenever the ambient is 40 °C.
    rig.coil.duty = [&](double, double tc) {
        rig.coil.status = rig.coil.airOn.db == 40.0 ? TExchangerStatus::CountOut : TExchangerStatus::None;
        return 1.2 * (tc - rig.coil.airOn.db);
    };
    TGridDiagnostics diagnostics;
    SolveUnitGrid(rig.unit, Grid(5, -5, 2, 30, 5, 2), 2.9, rig.num, &diagnostics);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(diagnostics.Status[2][j], TCycleStatus::DataError);
        EXPECT_EQ(diagnostics.Iterations[2][j], 1);
        EXPECT_TRUE(std::isnan(diagnostics.Tc[2][j])); // no balance, no place in the Te-Tc plane
        EXPECT_EQ(diagnostics.Tc[1][j], rig.num.Tc[1][j]);
        EXPECT_EQ(diagnostics.Status[1][j], TCycleStatus::Converged);
        EXPECT_GE(diagnostics.Iterations[1][j], 1);
        EXPECT_EQ(rig.num.Valid[2][j], 1);
        EXPECT_EQ(rig.num.Valid[1][j], 0);
        for (const TFloatMat* m : {&rig.num.Qc, &rig.num.Pw, &rig.num.Qe, &rig.num.Tc})
            EXPECT_EQ((*m)[2][j], 0.0);
        EXPECT_GT(rig.num.Qe[1][j], 0.0);
    }
}

TEST(UnitGrid, PointsOutsideTheCompressorEnvelopeAreNotValid)
{
    Rig rig("SAMPLE-R22-T10");
    rig.coil.ua = 0.6; // condensing high
    TGridDiagnostics diagnostics;
    SolveUnitGrid(rig.unit, Grid(10, -10, 4, 30, 10, 2), 2.9, rig.num, &diagnostics);
    bool someInvalid = false;
    int refused = 0;
    for (std::size_t i = 0; i < rig.num.Ta.size(); ++i)
        for (std::size_t j = 0; j < rig.num.Te.size(); ++j) {
            if (rig.num.Valid[i][j] == 0) {
                EXPECT_TRUE(rig.comp.InEnvelope(rig.num.Te[j], rig.num.Tc[i][j]));
                EXPECT_EQ(diagnostics.Tc[i][j], rig.num.Tc[i][j]);
            } else {
                someInvalid = true;
                EXPECT_EQ(rig.num.Tc[i][j], 0.0);
                // A balance the envelope refused keeps its condensing temperature.
                if (diagnostics.Status[i][j] == TCycleStatus::Converged) {
                    EXPECT_TRUE(std::isfinite(diagnostics.Tc[i][j]));
                    refused += !rig.comp.InEnvelope(rig.num.Te[j], diagnostics.Tc[i][j]);
                }
            }
        }
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(someInvalid);
}

TEST(UnitGrid, APointCondensingAboveTheCriticalTemperatureIsNotValid)
{
    // A polynomial compressor accepts every point; a coil far too small
    // balances it only far above R22's critical temperature (96 °C), where
    // nothing condenses.
    Rig rig("SAMPLE-R22-P08");
    rig.coil.ua = 0.1;
    rig.coil.airOn.db = 35.0;
    rig.unit.Te = 0.0;
    rig.unit.Tc = 50.0;
    ASSERT_EQ(rig.unit.Solve(), TCycleStatus::Converged);
    ASSERT_GT(rig.unit.Tc, rig.lib.CriticalTemperature());
    ASSERT_TRUE(rig.comp.InEnvelope(rig.unit.Te, rig.unit.Tc));

    TGridDiagnostics diagnostics;
    SolveUnitGrid(rig.unit, Grid(0, 5, 1, 35, 5, 1), 2.9, rig.num, &diagnostics); // Te 0 and 5, Ta 35 and 40
    for (const auto& row : rig.num.Valid)
        for (int flag : row)
            EXPECT_EQ(flag, 1);
    for (const auto& row : diagnostics.Status)
        for (TCycleStatus status : row)
            EXPECT_EQ(status, TCycleStatus::Converged); // solved, but above the critical point
    for (const auto& row : rig.num.Tc)
        for (double tc : row)
            EXPECT_EQ(tc, 0.0);

    // The same compressor with a coil of a sensible size is valid throughout.
    rig.coil.ua = 1.2;
    SolveUnitGrid(rig.unit, Grid(0, -5, 1, 35, 5, 1), 2.9, rig.num);
    for (const auto& row : rig.num.Valid)
        for (int flag : row)
            EXPECT_EQ(flag, 0);
}

TEST(UnitGrid, ABalanceAtOrBelowTheAmbientIsNotValid)
{
    // A residual that vanishes 5 K below the ambient: the secant converges
    // there, but a coil cannot reject heat to warmer air.
    Rig rig;
    rig.coil.duty = [&](double te, double tc) {
        return rig.comp.HeatRejection(te, tc) + (tc - (rig.coil.airOn.db - 5.0));
    };
    TGridDiagnostics diagnostics;
    SolveUnitGrid(rig.unit, Grid(0, -5, 1, 40, 5, 1), 2.9, rig.num, &diagnostics);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_EQ(diagnostics.Status[i][j], TCycleStatus::Converged);
            EXPECT_EQ(rig.num.Valid[i][j], 1);
            EXPECT_EQ(rig.num.Qe[i][j], 0.0);
        }
}

TEST(UnitGrid, EvaporatingTemperaturesBeyondTheSolverRangeAreNotValid)
{
    // The unit replaces an evaporating temperature above 20 °C (or below
    // -60 °C) by 5 °C: its balance is a 5 °C point, not one of the column, so
    // the column's points are not valid even when that balance converged.
    Rig rig;
    TGridDiagnostics diagnostics;
    SolveUnitGrid(rig.unit, Grid(25, -5, 1, 30, 5, 0), 2.9, rig.num, &diagnostics);
    EXPECT_EQ(rig.num.Te, (TDoubleDynArray{25, 20}));
    EXPECT_EQ(diagnostics.Status[0][0], TCycleStatus::Converged);
    EXPECT_EQ(rig.num.Valid[0][0], 1);
    EXPECT_EQ(rig.num.Qe[0][0], 0.0);
    EXPECT_EQ(rig.num.Tc[0][0], 0.0);
    EXPECT_EQ(rig.num.Valid[0][1], 0); // 20 °C is solved as it is
    // -60 °C is solved as it is too, -60.5 °C as 5 °C. (No sample compressor
    // is valid at -60 °C: their polynomials give a power below zero there.)
    rig.coil.calls.clear();
    SolveUnitGrid(rig.unit, Grid(-60, -0.5, 1, 30, 5, 0), 2.9, rig.num, &diagnostics);
    auto solvedAt = [&](double te) {
        return std::any_of(rig.coil.calls.begin(), rig.coil.calls.end(), [&](const auto& c) { return c.Te == te; });
    };
    EXPECT_TRUE(solvedAt(-60.0));
    EXPECT_TRUE(solvedAt(5.0));
    EXPECT_FALSE(solvedAt(-60.5));
    EXPECT_EQ(diagnostics.Status[0][1], TCycleStatus::Converged);
    EXPECT_EQ(rig.num.Valid[0][1], 1);
}

TEST(UnitGrid, ABalanceWithoutCoolingOrPowerIsNotValid)
{
    // A polynomial compressor far from the points it was fitted on: the coil
    // balances it where its capacity, its power or its heat rejection has
    // fallen to zero or below. The balance converges; the point is not valid.
    struct Case {
        const char* what;
        double te, ta, tc; // °C: the column, the row, where the balance lies
        bool valid;
    };
    const Case cases[] = {
        {"capacity and heat rejection below zero", -10.0, 35.0, 95.8, false},
        {"power below zero", -42.5, 20.0, 21.2, false},
        {"all above zero", -10.0, 35.0, 45.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("SAMPLE-R134a-P03");
        rig.coil.duty = [&](double te, double tc) { return rig.comp.HeatRejection(te, tc) + (tc - c.tc); };
        TGridDiagnostics diagnostics;
        SolveUnitGrid(rig.unit, Grid(c.te, -1, 1, c.ta, 1, 1), 2.9, rig.num, &diagnostics);
        ASSERT_EQ(diagnostics.Status[0][0], TCycleStatus::Converged);
        ASSERT_NEAR(rig.unit.Tc, c.tc, 0.01); // the last point, 1 K warmer air, 1 K colder
        const double qe = rig.comp.Capacity(c.te, c.tc), pw = rig.comp.Power(c.te, c.tc);
        EXPECT_EQ(qe > 0.0 && pw > 0.0 && rig.comp.HeatRejection(c.te, c.tc) > 0.0, c.valid);
        EXPECT_EQ(rig.num.Valid[0][0], c.valid ? 0 : 1);
        if (!c.valid) {
            for (const TFloatMat* m : {&rig.num.Qe, &rig.num.Pw, &rig.num.Qc, &rig.num.Tc})
                EXPECT_EQ((*m)[0][0], 0.0);
        }
    }
}
