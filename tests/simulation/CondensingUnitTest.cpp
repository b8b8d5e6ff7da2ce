// The condensing unit: the secant balance on the condensing temperature, the
// starting-value checks, the failure paths of Solve and the cycle values.

#include "simulation/CondensingUnit.h"

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"
#include "simulation/FakeCondenser.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace pelkaron;
using test::FakeCondenser;

namespace {

/// A refrigerant library, a sample compressor and a fake coil at 35 °C air.
struct Rig : test::FakeUnitParts {
    explicit Rig(const std::string& model = "SAMPLE-R22-P08") : FakeUnitParts(model)
    {
        coil.airOn.pa = 101.325;
        coil.airOn.db = 35.0;
    }
};

} // namespace

TEST(CondensingUnit, StartsWithTheInitialValuesAndSetsTheCoilState)
{
    Rig rig;
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    EXPECT_EQ(unit.Name, "Condensing Unit");
    EXPECT_DOUBLE_EQ(unit.Te, 5.0);
    EXPECT_DOUBLE_EQ(unit.Tc, 45.0);
    EXPECT_DOUBLE_EQ(rig.coil.stateTc, 45.0);
    EXPECT_DOUBLE_EQ(unit.Superheat, rig.comp.UnitSuperheat());
    EXPECT_DOUBLE_EQ(unit.Subcooling, rig.comp.UnitSubcooling());
    EXPECT_EQ(&unit.AirState(), &rig.coil.airOn);
}

TEST(CondensingUnit, BalancesTheCoilAgainstTheCompressorHeatRejection)
{
    for (double ua : {0.8, 1.5, 4.0}) {
        SCOPED_TRACE(ua);
        Rig rig;
        rig.coil.ua = ua;
        TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
        unit.Te = -5.0;
        unit.Tc = 50.0;
        ASSERT_EQ(unit.Solve(), TCycleStatus::Converged);
        EXPECT_DOUBLE_EQ(unit.Te, -5.0); // given, never moved
        EXPECT_NEAR(unit.Qc, rig.comp.HeatRejection(unit.Te, unit.Tc), 1e-5);
        EXPECT_NEAR(unit.Qc, ua * (unit.Tc - 35.0), 1e-9);
        EXPECT_DOUBLE_EQ(unit.Qe, rig.comp.Capacity(unit.Te, unit.Tc));
        EXPECT_GT(unit.Tc, 35.0);
        EXPECT_LT(unit.Iterations, 10);
        EXPECT_EQ(unit.RangeFlags, 0);
        // The cycle after the balance.
        EXPECT_DOUBLE_EQ(unit.Pe, rig.lib.SatPressure(unit.Te));
        EXPECT_DOUBLE_EQ(unit.Pc, rig.lib.SatPressure(unit.Tc));
        EXPECT_DOUBLE_EQ(unit.Pw, rig.comp.Power(unit.Te, unit.Tc));
        EXPECT_GT(unit.MassFlow, 0.0);
        EXPECT_GT(unit.Tdis, unit.Tc);
    }
}

TEST(CondensingUnit, SmallerCoilsCondenseHigher)
{
    Rig rig;
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    double previousTc = 0.0;
    for (double ua : {4.0, 2.0, 1.0}) {
        rig.coil.ua = ua;
        unit.Te = 0.0;
        unit.Tc = 50.0;
        ASSERT_EQ(unit.Solve(), TCycleStatus::Converged);
        EXPECT_GT(unit.Tc, previousTc);
        previousTc = unit.Tc;
    }
}

TEST(CondensingUnit, StartingValuesOutsideTheirRangesAreReplaced)
{
    struct Case {
        double te, tc;         // given
        double teUsed, tcUsed; // at the first coil evaluation
    };
    const Case cases[] = {
        {25.0, 30.0, 5.0, 50.0},    {-70.0, 95.0, 5.0, 50.0},   {20.0, 90.0, 20.0, 90.0},
        {-60.0, 35.0, -60.0, 35.0}, {-10.0, 60.0, -10.0, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.te << "/" << c.tc);
        Rig rig;
        TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
        unit.Te = c.te;
        unit.Tc = c.tc;
        unit.Solve();
        ASSERT_FALSE(rig.coil.calls.empty());
        EXPECT_DOUBLE_EQ(rig.coil.calls[0].Te, c.teUsed);
        EXPECT_DOUBLE_EQ(rig.coil.calls[0].Tc, c.tcUsed);
    }
}

TEST(CondensingUnit, EqualResidualsStepTheCondensingTemperature)
{
    // A cycle with an evaporator whose residual has exactly the size of the
    // condenser's (the duties swamp the compressor's values): the condensing
    // temperature is the one perturbed; as neither residual then changes, the
    // step faults.
    Rig rig;
    FakeCondenser evaporator;
    evaporator.duty = [](double, double) { return 1e20; };
    rig.coil.duty = [](double, double) { return -1e20; };
    TCycleModel cycle(rig.lib, rig.comp, rig.coil, &evaporator);
    cycle.Te = 0.0;
    cycle.Tc = 45.0;
    EXPECT_THROW(cycle.Balance(), EBalanceError);
    ASSERT_EQ(rig.coil.calls.size(), 2u);
    EXPECT_DOUBLE_EQ(rig.coil.calls[1].Tc, 45.0 + TCycleModel::kPerturbation);
    EXPECT_DOUBLE_EQ(rig.coil.calls[1].Te, 0.0);
    EXPECT_EQ(evaporator.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(cycle.Te, 0.0);
}

TEST(CondensingUnit, AFailingCoilEndsTheSolveAfterTheFirstEvaluation)
{
    Rig rig;
    rig.coil.status = TExchangerStatus::CountOut;
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = 0.0;
    unit.Tc = 50.0;
    EXPECT_EQ(unit.Solve(), TCycleStatus::DataError);
    EXPECT_EQ(rig.coil.calls.size(), 1u);
    EXPECT_EQ(unit.Iterations, 1);
    EXPECT_EQ(unit.RangeFlags, 0);
    EXPECT_DOUBLE_EQ(unit.Pw, rig.comp.Power(0.0, 50.0)); // the cycle values still ran
}

TEST(CondensingUnit, AZeroResidualDifferenceTakesTheExceptionPath)
{
    // The residual does not change with Tc: the secant step divides by zero.
    Rig rig;
    rig.coil.duty = [&](double te, double tc) { return rig.comp.HeatRejection(te, tc) + 3.0; };
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Pe = unit.Pc = unit.Tdis = unit.MassFlow = unit.Pw = -1.0;
    unit.Te = 0.0;
    unit.Tc = 50.0;
    EXPECT_EQ(unit.Solve(), TCycleStatus::DataError);
    EXPECT_EQ(unit.Status, TCycleStatus::DataError);
    EXPECT_EQ(unit.RangeFlags, 0);
    EXPECT_DOUBLE_EQ(unit.Te, 0.0);
    EXPECT_DOUBLE_EQ(unit.Tc, 50.0 + TCycleModel::kPerturbation);
    EXPECT_DOUBLE_EQ(unit.Qe, rig.comp.Capacity(unit.Te, unit.Tc));
    EXPECT_DOUBLE_EQ(unit.Qc, rig.comp.HeatRejection(unit.Te, unit.Tc));
    for (double untouched : {unit.Pe, unit.Pc, unit.Tdis, unit.MassFlow, unit.Pw})
        EXPECT_DOUBLE_EQ(untouched, -1.0);
}

TEST(CondensingUnit, ACoilExceptionSetsTheRangeFlagsAndLimitsTheTemperatures)
{
    // A coil far too small drives Tc upwards until the coil gives up.
    Rig rig;
    rig.coil.duty = [&](double, double tc) {
        if (tc > 100.0)
            throw std::runtime_error("coil data error");
        return 0.02 * (tc - 35.0);
    };
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = 0.0;
    unit.Tc = 50.0;
    EXPECT_EQ(unit.Solve(), TCycleStatus::DataError);
    EXPECT_EQ(unit.RangeFlags, TCondensingUnit::kTcHigh);
    EXPECT_DOUBLE_EQ(unit.Tc, 90.0);
    EXPECT_DOUBLE_EQ(unit.Te, 0.0);
    EXPECT_DOUBLE_EQ(unit.Qe, rig.comp.Capacity(0.0, 90.0));
    EXPECT_DOUBLE_EQ(unit.Qc, rig.comp.HeatRejection(0.0, 90.0));
    // The flags describe the last solve only.
    rig.coil.duty = [](double, double tc) { return 1.0 * (tc - 35.0); };
    unit.Tc = 50.0;
    EXPECT_EQ(unit.Solve(), TCycleStatus::Converged);
    EXPECT_EQ(unit.RangeFlags, 0);
}

TEST(CondensingUnit, ANonFiniteDutyTakesTheExceptionPath)
{
    Rig rig;
    rig.coil.duty = [](double, double) { return std::nan(""); };
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = -10.0;
    unit.Tc = 45.0;
    EXPECT_EQ(unit.Solve(), TCycleStatus::DataError);
    EXPECT_DOUBLE_EQ(unit.Tc, 45.0);
    EXPECT_TRUE(std::isfinite(unit.Qc));
}

TEST(CondensingUnit, AfterCountOutTheCycleValuesStillRun)
{
    // A residual that flips sign on every call never settles: Tc creeps by
    // half a perturbation per iteration. The bracketed search after it sees
    // a sign change between any two points but never a residual near zero.
    Rig rig;
    int n = 0;
    rig.coil.duty = [&](double te, double tc) { return rig.comp.HeatRejection(te, tc) + (n++ % 2 == 0 ? 1.0 : -1.0); };
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = 0.0;
    unit.Tc = 50.0;
    EXPECT_EQ(unit.Balance(), TCycleStatus::CountOut); // the iteration alone
    EXPECT_EQ(unit.Iterations, TCycleModel::kMaxIterations + 1);

    n = 0;
    unit.Pw = unit.Pc = -1.0;
    unit.Te = 0.0;
    unit.Tc = 50.0;
    EXPECT_EQ(unit.Solve(), TCycleStatus::CountOut);
    EXPECT_GT(unit.Iterations, TCycleModel::kMaxIterations + 1); // the search's evaluations count too
    EXPECT_LE(unit.Iterations, TCondensingUnit::kMaxSolveIterations);
    EXPECT_NEAR(unit.Tc, 50.0 + 101 * 0.005, 1e-9); // where the iteration left it
    EXPECT_DOUBLE_EQ(unit.Pw, rig.comp.Power(unit.Te, unit.Tc));
    EXPECT_DOUBLE_EQ(unit.Pc, rig.lib.SatPressure(unit.Tc));
}

namespace {

/// A residual shaped like a V that never reaches zero: 1 kW at 50 °C and 1 kW
/// more for every kelvin away. The secant iteration jumps from either arm to
/// the zero of the other arm's line (49 and 51 °C) and back, for ever.
double NoZeroV(double tc) { return 1.0 + std::fabs(tc - 50.0); }

/// The same V, falling steeply beyond 70 °C: a zero at 80.5 °C that the
/// iteration never sees.
double VThenZero(double tc) { return tc <= 70.0 ? NoZeroV(tc) : 21.0 - 2.0 * (tc - 70.0); }

/// A rig whose coil duty is the compressor's heat rejection plus residual(Tc).
struct ResidualRig : Rig {
    explicit ResidualRig(std::function<double(double)> residual)
    {
        coil.duty = [this, residual](double te, double tc) { return comp.HeatRejection(te, tc) + residual(tc); };
    }
};

/// The values a balance leaves, bit for bit.
std::vector<double> Left(const TCondensingUnit& u)
{
    return {u.Te, u.Tc, u.Qe, u.Qc, u.CompCapacity, u.CompHeatRejection, u.Pe, u.Pc, u.Pw, u.MassFlow, u.Tdis};
}

} // namespace

TEST(CondensingUnit, AnIterationCyclingPastABalanceIsTakenOverByTheBracketedSearch)
{
    ResidualRig alone(VThenZero);
    TCondensingUnit iteration(alone.lib, alone.comp, alone.coil);
    iteration.Te = 0.0;
    iteration.Tc = 50.0;
    EXPECT_EQ(iteration.Balance(), TCycleStatus::CountOut);
    EXPECT_EQ(iteration.Iterations, TCycleModel::kMaxIterations + 1);

    ResidualRig rig(VThenZero);
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = 0.0;
    unit.Tc = 50.0;
    ASSERT_EQ(unit.Solve(), TCycleStatus::Converged);
    EXPECT_NEAR(unit.Tc, 80.5, 1e-5);
    EXPECT_LE(std::fabs(unit.Qc - unit.CompHeatRejection), TCycleModel::kTolerance);
    // The cycle is seen at once, not after the iteration's limit.
    EXPECT_LT(unit.Iterations, 30);
    // The values of the balance point, as if the iteration had found it.
    EXPECT_EQ(rig.coil.calls.back().Tc, unit.Tc);
    EXPECT_EQ(unit.Qe, rig.comp.Capacity(0.0, unit.Tc));
    EXPECT_EQ(unit.CompHeatRejection, rig.comp.HeatRejection(0.0, unit.Tc));
    EXPECT_EQ(unit.Pw, rig.comp.Power(0.0, unit.Tc));
    EXPECT_EQ(unit.Pc, rig.lib.SatPressure(unit.Tc));
    // The coil's next duty starts where the iteration alone leaves it.
    EXPECT_EQ(rig.coil.GetDutyStart(), alone.coil.GetDutyStart());
}

TEST(CondensingUnit, WithoutABalanceTheSearchEndsInAHandfulOfEvaluations)
{
    // Positive over the whole interval (a coil far too large for the
    // compressor) and negative over it (far too small).
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const auto residual = [sign](double tc) { return sign * NoZeroV(tc); };
        ResidualRig rig(residual);
        TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
        unit.Te = 0.0;
        unit.Tc = 50.0;
        EXPECT_EQ(unit.Solve(), TCycleStatus::CountOut);
        EXPECT_LE(unit.Iterations, 12);
        // The search looked at the ends of the interval and between them:
        // from just above the 35 °C air to 90 °C (below R22's critical point).
        const std::size_t n = rig.coil.calls.size();
        ASSERT_GE(n, 6u);
        for (int k = 0; k <= TCondensingUnit::kScanParts; ++k)
            EXPECT_NEAR(rig.coil.calls[n - 6 + static_cast<std::size_t>(k)].Tc,
                        35.0 + TCondensingUnit::kAboveAir + k * (90.0 - 35.01) / TCondensingUnit::kScanParts, 1e-9);

        // Everything but Iterations as the iteration alone leaves it.
        ResidualRig twin(residual);
        TCondensingUnit iteration(twin.lib, twin.comp, twin.coil);
        iteration.Te = 0.0;
        iteration.Tc = 50.0;
        EXPECT_EQ(iteration.Balance(), TCycleStatus::CountOut);
        iteration.CycleValues();
        EXPECT_EQ(Left(unit), Left(iteration));
        EXPECT_EQ(rig.coil.GetDutyStart(), twin.coil.GetDutyStart());
    }
}

TEST(CondensingUnit, TheSearchLooksOnlyWhereACondenserCanWork)
{
    struct Case {
        const char* compressor;
        double air; // °C
        double top; // the highest condensing temperature searched, °C
        int checks; // evaluations of the search
    };
    const double r404aCritical = [] {
        Rig r("SAMPLE-R404A-P08");
        return r.lib.CriticalTemperature();
    }();
    const Case cases[] = {
        {"SAMPLE-R22-P08", 35.0, TCondensingUnit::kMaxTc, TCondensingUnit::kScanParts + 1},
        {"SAMPLE-R404A-P08", 35.0, r404aCritical, TCondensingUnit::kScanParts + 1},
        {"SAMPLE-R22-P08", 95.0, 0.0, 0}, // air above the limit: nowhere to look
    };
    ASSERT_LT(r404aCritical, TCondensingUnit::kMaxTc);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compressor << " at " << c.air << " °C");
        Rig rig(c.compressor);
        rig.coil.airOn.db = c.air;
        // No zero anywhere, and one at 30 °C, below the 35 °C air.
        for (const auto& residual :
             {std::function<double(double)>(NoZeroV),
              std::function<double(double)>([](double tc) { return tc > 40.0 ? NoZeroV(tc) : tc - 30.0; })}) {
            rig.coil.calls.clear();
            rig.coil.duty = [&](double te, double tc) { return rig.comp.HeatRejection(te, tc) + residual(tc); };
            TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
            unit.Te = 0.0;
            unit.Tc = 50.0;
            ASSERT_EQ(unit.Balance(), TCycleStatus::CountOut);
            const std::size_t iterationCalls = rig.coil.calls.size();
            rig.coil.calls.clear();
            unit.Tc = 50.0;
            EXPECT_EQ(unit.Solve(), TCycleStatus::CountOut);
            const std::size_t n = rig.coil.calls.size();
            ASSERT_GE(n, static_cast<std::size_t>(c.checks));
            ASSERT_LE(n, iterationCalls);
            if (c.checks == 0)
                continue;
            double lo = 1e9, hi = -1e9;
            for (std::size_t k = n - static_cast<std::size_t>(c.checks); k < n; ++k) {
                lo = std::min(lo, rig.coil.calls[k].Tc);
                hi = std::max(hi, rig.coil.calls[k].Tc);
            }
            EXPECT_DOUBLE_EQ(lo, c.air + TCondensingUnit::kAboveAir);
            EXPECT_DOUBLE_EQ(hi, c.top);
        }
    }
}

TEST(CondensingUnit, ACoilFailingAtATrialPointEndsTheSolveWithStatus5)
{
    // The iteration cycles near 50 °C; the coil fails above 85 °C, where only
    // the search goes: by its status, or by an exception (the exception path).
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        Rig rig;
        rig.coil.duty = [&](double te, double tc) {
            rig.coil.status = tc > 85.0 && !throws ? TExchangerStatus::CountOut : TExchangerStatus::None;
            if (tc > 85.0 && throws)
                throw std::runtime_error("coil data error");
            return rig.comp.HeatRejection(te, tc) + NoZeroV(tc);
        };
        TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
        unit.Te = 0.0;
        unit.Tc = 50.0;
        EXPECT_EQ(unit.Solve(), TCycleStatus::DataError);
        EXPECT_GT(rig.coil.calls.back().Tc, 85.0);
        if (throws) {
            EXPECT_DOUBLE_EQ(unit.Tc, 90.0); // limited to 35 … 90 °C
            EXPECT_DOUBLE_EQ(unit.Qc, rig.comp.HeatRejection(0.0, 90.0));
        }
    }
}

TEST(CondensingUnit, MassFlowIsPositiveWhateverTheSignOfTheDuty)
{
    Rig rig;
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = 0.0;
    unit.Tc = 45.0;
    unit.Qe = 10.0;
    unit.CycleValues();
    const double forward = unit.MassFlow;
    unit.Qe = -10.0;
    unit.CycleValues();
    EXPECT_GT(forward, 0.0);
    EXPECT_DOUBLE_EQ(unit.MassFlow, forward);
    // 10 kW over the refrigerating effect of R22 at 0/45 °C: some 0.06 kg/s.
    EXPECT_NEAR(forward, 0.065, 0.015);
}

TEST(CondensingUnit, StreamFormRoundTripsAndATruncatedStreamChangesNothing)
{
    Rig rig;
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = -7.5;
    unit.Tc = 47.25;
    unit.dts = 1.5;
    unit.lSuc = 12.0;
    unit.dLiq = 15;
    unit.Superheat = 6.0;
    rig.comp.SetDutyFactor(0.95);
    TStreamWriter out;
    unit.WriteData(out);
    const std::string bytes = out.Take();

    Rig other("SAMPLE-R22-P03");
    other.coil.designation = "old";
    TCondensingUnit copy(other.lib, other.comp, other.coil);
    TStreamReader in(bytes);
    copy.ReadData(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(other.comp.ModelName(), "SAMPLE-R22-P08");
    EXPECT_DOUBLE_EQ(other.comp.DutyFactor(), 0.95);
    EXPECT_EQ(other.coil.designation, rig.coil.designation);
    EXPECT_DOUBLE_EQ(copy.Te, -7.5);
    EXPECT_DOUBLE_EQ(copy.Tc, 47.25);
    EXPECT_DOUBLE_EQ(copy.dts, 1.5);
    EXPECT_DOUBLE_EQ(copy.lSuc, 12.0);
    EXPECT_EQ(copy.dLiq, 15);
    EXPECT_DOUBLE_EQ(copy.Superheat, 6.0);

    Rig third("SAMPLE-R22-P03");
    TCondensingUnit broken(third.lib, third.comp, third.coil);
    TStreamReader cut(std::string_view(bytes).substr(0, 40));
    EXPECT_THROW(broken.ReadData(cut), EStreamError);
    EXPECT_EQ(third.comp.ModelName(), "SAMPLE-R22-P03");
    EXPECT_DOUBLE_EQ(broken.Te, 5.0);
}

TEST(CondensingUnit, XmlFormRoundTripsUnderItsParent)
{
    test::TempDir dir;
    Rig rig;
    TCondensingUnit unit(rig.lib, rig.comp, rig.coil);
    unit.Te = -12.0;
    unit.Tc = 52.5;
    unit.dtd = 0.75;
    unit.dDis = 16;
    unit.Subcooling = 3.0;
    rig.coil.designation = "500 x 1000  2r  10f  5c";
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("unit", "Pelkaron", "1");
    unit.SaveToXML(xml, root);
    unit.SaveToXML(xml, root); // saving again replaces, never duplicates
    EXPECT_EQ(xml.CollectChildren(root, "compressor").size(), 1u);
    EXPECT_EQ(root.child("compressor").child_value("model"), std::string("SAMPLE-R22-P08"));
    EXPECT_EQ(root.child("compressor").child_value("rnum"), std::string("R22"));
    EXPECT_EQ(root.child("compressor").child_value("te"), std::string("-12.000"));

    Rig other("SAMPLE-R22-P03");
    TCondensingUnit copy(other.lib, other.comp, other.coil);
    copy.LoadFromXML(xml, root);
    EXPECT_EQ(other.comp.ModelName(), "SAMPLE-R22-P08");
    EXPECT_EQ(other.coil.designation, "500 x 1000  2r  10f  5c");
    EXPECT_DOUBLE_EQ(copy.Te, -12.0);
    EXPECT_DOUBLE_EQ(copy.Tc, 52.5);
    EXPECT_DOUBLE_EQ(copy.dtd, 0.75);
    EXPECT_EQ(copy.dDis, 16);
    EXPECT_DOUBLE_EQ(copy.Subcooling, 3.0);

    // Without the element the model keeps its values.
    TXMLFile empty;
    pugi::xml_node bare = empty.NewDocument("unit", "Pelkaron", "1");
    copy.Te = 1.0;
    copy.LoadFromXML(empty, bare);
    EXPECT_DOUBLE_EQ(copy.Te, 1.0);
}
