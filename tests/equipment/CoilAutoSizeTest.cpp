// Coil auto-sizing: the candidates each search tries, its statuses and where
// it ends, first with a coil whose duty is a known function of its geometry,
// then with the condenser coil.

#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pelkaron {
namespace {

/// A coil whose solve gives duty(geometry) and notes every geometry it solved.
class ScriptedCoil : public TCoil {
public:
    using DutyFn = std::function<double(const TFinAndTube&)>;

    explicit ScriptedCoil(DutyFn duty) : TCoil(nullptr, "Default", "544 x 720 4r 10f 14c", 4, 4), duty_(std::move(duty))
    {}

    std::vector<TModelRec> tried;
    std::vector<double> airVolumes;
    TExchangerStatus solveStatus = TExchangerStatus::None;
    bool fail = false;

    TExchangerStatus Solve() override
    {
        tried.push_back(Geometry().Rec());
        airVolumes.push_back(AirVolume());
        if (fail)
            throw std::runtime_error("no solve");
        Qt = duty_(Geometry());
        SetStatus(solveStatus);
        return solveStatus;
    }
    double Duty(double, double) override
    {
        Solve();
        return Qt;
    }
    double ComputeProfile(double& total) override { return total = 0.0; }

    std::vector<std::pair<int, double>> RowsAndFins() const
    {
        std::vector<std::pair<int, double>> out;
        for (const TModelRec& r : tried)
            out.emplace_back(r.Rows, r.fpi);
        return out;
    }

private:
    DutyFn duty_;
};

double RowsDuty(const TFinAndTube& g) { return 10.0 * g.Rec().Rows; }
double FinsDuty(const TFinAndTube& g) { return g.Rec().fpi; }
double RowsFinsDuty(const TFinAndTube& g) { return g.Rec().Rows * g.Rec().fpi; }
double AreaDuty(const TFinAndTube& g) { return 20.0 * g.FaceArea(); }
double HeightDuty(const TFinAndTube& g) { return 10.0 * g.Rec().fHeight; }

using Pairs = std::vector<std::pair<int, double>>;

TEST(CoilAutoSize, ChooseRowsTriesFourThenThreeToSix)
{
    ScriptedCoil coil(RowsDuty);
    EXPECT_EQ(coil.ChooseRows(52.0), TExchangerStatus::None);
    EXPECT_EQ(coil.RowsAndFins(), (Pairs{{4, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {5, 10}}));
    EXPECT_EQ(coil.Geometry().Rec().Rows, 5);
    EXPECT_EQ(coil.Qt, 50.0);

    // 40 and 50 kW are equally far from 45: the first evaluated (4 rows) stays.
    ScriptedCoil tie(RowsDuty);
    EXPECT_EQ(tie.ChooseRows(45.0), TExchangerStatus::None);
    EXPECT_EQ(tie.RowsAndFins().back(), (std::pair<int, double>{4, 10}));
    // Each evaluation sets the air flow by the design face velocity.
    for (double V : tie.airVolumes)
        EXPECT_NEAR(V / tie.Geometry().FaceArea() / tie.DesignVf, 1.0, 1e-12);
}

TEST(CoilAutoSize, ChooseFinsTriesEightTenTwelve)
{
    ScriptedCoil coil(FinsDuty);
    EXPECT_EQ(coil.ChooseFins(11.9, 1.7), TExchangerStatus::None);
    EXPECT_EQ(coil.RowsAndFins(), (Pairs{{4, 10}, {4, 8}, {4, 10}, {4, 12}, {4, 12}}));
    for (double V : coil.airVolumes)
        EXPECT_DOUBLE_EQ(V, 1.7); // the kept air flow

    ScriptedCoil far(FinsDuty);
    EXPECT_EQ(far.ChooseFins(30.0), TExchangerStatus::None); // 14 is not a candidate of this search
    EXPECT_EQ(far.Geometry().Rec().fpi, 12.0);
}

TEST(CoilAutoSize, ChooseRowsAndFinsTriesSixteenPairs)
{
    ScriptedCoil coil(RowsFinsDuty);
    EXPECT_EQ(coil.ChooseRowsAndFins(40.0), TExchangerStatus::None);
    Pairs expected{{4, 10}};
    for (int rows = 3; rows <= 6; ++rows) {
        for (double fpi : {8.0, 10.0, 12.0, 14.0})
            expected.emplace_back(rows, fpi);
    }
    expected.emplace_back(4, 10); // 5 x 8 is as good, but came later
    EXPECT_EQ(coil.RowsAndFins(), expected);
    EXPECT_EQ(coil.tried.size(), 18u);

    ScriptedCoil high(RowsFinsDuty);
    high.ChooseRowsAndFins(84.0);
    EXPECT_EQ(high.RowsAndFins().back(), (std::pair<int, double>{6, 14}));
}

TEST(CoilAutoSize, TargetsBelowTenWattsFailAtOnce)
{
    using Op = TExchangerStatus (TCoil::*)(double, std::optional<double>);
    for (Op op : {&TCoil::SizeFaceArea, &TCoil::SizeFinHeight, &TCoil::SizeFinnedLength, &TCoil::ChooseRows,
                  &TCoil::ChooseFins, &TCoil::ChooseRowsAndFins}) {
        for (double target : {0.0, 0.0099, -5.0, static_cast<double>(NAN)}) {
            ScriptedCoil coil(AreaDuty);
            const TModelRec before = coil.Geometry().Rec();
            EXPECT_EQ((coil.*op)(target, std::nullopt), TExchangerStatus::DataError);
            EXPECT_EQ(coil.Status(), TExchangerStatus::DataError);
            EXPECT_TRUE(coil.tried.empty());
            EXPECT_EQ(coil.Geometry().Rec(), before);
        }
    }
}

TEST(CoilAutoSize, FailingSolvesGiveStatusFive)
{
    ScriptedCoil thrower(AreaDuty);
    thrower.fail = true;
    EXPECT_EQ(thrower.SizeFaceArea(30.0), TExchangerStatus::DataError);
    EXPECT_EQ(thrower.ChooseRows(30.0), TExchangerStatus::DataError);
    EXPECT_EQ(thrower.SizeFinHeight(30.0), TExchangerStatus::DataError);

    ScriptedCoil countOut(AreaDuty);
    countOut.solveStatus = TExchangerStatus::CountOut;
    EXPECT_EQ(countOut.SizeFaceArea(30.0), TExchangerStatus::DataError);
    // The choosing searches give the last solve's status.
    EXPECT_EQ(countOut.ChooseFins(30.0), TExchangerStatus::CountOut);
}

TEST(CoilAutoSize, FaceAreaMeetsTheTarget)
{
    ScriptedCoil coil(AreaDuty);
    EXPECT_EQ(coil.SizeFaceArea(30.0), TExchangerStatus::None);
    EXPECT_NEAR(coil.Qt, 30.0, 1e-4);
    const double step = 2.0 * coil.Geometry().Rec().Sy; // one hairpin
    for (const TModelRec& r : coil.tried) {
        const double hairpins = r.fHeight / step;
        EXPECT_NEAR(hairpins, std::round(hairpins), 1e-9);
    }
    // The first area is the estimated air flow (30 kW at 15.8 kW per m³/s) at
    // the design face velocity; the next 2 % less.
    EXPECT_NEAR(coil.tried[0].fHeight * coil.tried[0].fLength, 30.0 / 15.8 / 2.5, 1e-12);
    EXPECT_NEAR(coil.tried[1].fHeight * coil.tried[1].fLength, 0.98 * 30.0 / 15.8 / 2.5, 1e-12);
    // The estimate learns from the result, within 10 ... 40 kW per m³/s.
    EXPECT_EQ(coil.DutyPerAirflow, 10.0); // 30 kW / (1.5 m² × 2.5 m/s) = 8

    ScriptedCoil kept([](const TFinAndTube& g) { return 50.0 * g.FaceArea(); });
    EXPECT_EQ(kept.SizeFaceArea(30.0, 1.0), TExchangerStatus::None);
    EXPECT_NEAR(kept.Qt, 30.0, 1e-4);
    EXPECT_NEAR(kept.tried[0].fHeight * kept.tried[0].fLength, 1.0 / 2.5, 1e-12);
    EXPECT_DOUBLE_EQ(kept.DutyPerAirflow, kept.Qt / 1.0);
    for (double V : kept.airVolumes)
        EXPECT_DOUBLE_EQ(V, 1.0);
}

TEST(CoilAutoSize, FaceAreaThatCannotReachTheTarget)
{
    // The largest coil (9.144 m x 10 m) gives 20 x 91.44 kW.
    ScriptedCoil coil(AreaDuty);
    EXPECT_EQ(coil.SizeFaceArea(5000.0), TExchangerStatus::DataError);
    // Nor can a coil smaller than the smallest face the search tries.
    ScriptedCoil tiny([](const TFinAndTube& g) { return 1000.0 + g.FaceArea(); });
    EXPECT_NE(tiny.SizeFaceArea(10.0), TExchangerStatus::None);
}

TEST(CoilAutoSize, FinnedLengthKeepsTheHeight)
{
    ScriptedCoil coil(AreaDuty);
    const double H = coil.Geometry().Rec().fHeight;
    EXPECT_EQ(coil.SizeFinnedLength(30.0), TExchangerStatus::None);
    EXPECT_NEAR(coil.Qt, 30.0, 1e-4);
    for (const TModelRec& r : coil.tried)
        EXPECT_EQ(r.fHeight, H);
    EXPECT_NEAR(coil.Geometry().Rec().fLength, 1.5 / H, 1e-5);

    // A target beyond the longest coil: the length stops at its limit and the
    // search reports the failure.
    ScriptedCoil tooLong(AreaDuty);
    EXPECT_EQ(tooLong.SizeFinnedLength(1000.0), TExchangerStatus::DataError);
    EXPECT_EQ(tooLong.Geometry().Rec().fLength, 10.0);
}

TEST(CoilAutoSize, FinHeightSteps)
{
    // Kept 10 m³/s at 2.5 m/s over the 0.72 m length: start at 73 hairpins.
    auto run = [](double target) {
        auto coil = std::make_unique<ScriptedCoil>(HeightDuty);
        EXPECT_EQ(coil->SizeFinHeight(target, 10.0), TExchangerStatus::None);
        return coil;
    };
    const double step = 2.0 * 0.0381;
    auto heights = [&](const ScriptedCoil& c) {
        std::vector<long> hairpins;
        for (const TModelRec& r : c.tried)
            hairpins.push_back(std::lround(r.fHeight / step));
        return hairpins;
    };

    // Shrinking stops at the first step within 1 % above the target.
    auto shrink = run(20.0);
    std::vector<long> expected;
    for (long n = 73; n >= 26; --n)
        expected.push_back(n);
    EXPECT_EQ(heights(*shrink), expected);
    EXPECT_LE(shrink->Qt, 1.01 * 20.0);

    // ... and goes back up one step when that falls more than 2 % short.
    auto back = run(3.0);
    const std::vector<long> backed = heights(*back);
    ASSERT_GE(backed.size(), 2u);
    EXPECT_EQ(backed[backed.size() - 2], 3);
    EXPECT_EQ(backed.back(), 4);
    EXPECT_GE(back->Qt, 3.0);

    // Growing stops at the first step that reaches the target.
    auto grow = run(60.0);
    EXPECT_EQ(heights(*grow).front(), 73);
    EXPECT_EQ(heights(*grow).back(), 79);
    EXPECT_GE(grow->Qt, 60.0);

    // A target no coil reaches: up to the height limit, passing it by less than a step.
    auto limit = run(1000.0);
    const double last = limit->tried.back().fHeight;
    EXPECT_GE(last, 9.144 - 1e-9);
    EXPECT_LE(last, 9.144 + step + 1e-9);
    EXPECT_LT(limit->tried[limit->tried.size() - 2].fHeight, 9.144);
}

class CondCoilAutoSize : public ::testing::Test {
protected:
    CondCoilAutoSize()
    {
        coil.SetAirOnText("35/24");
        coil.CondState().SetTe(5.0);
        coil.SetStateTc(48.0);
    }

    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
};

TEST_F(CondCoilAutoSize, SizesTheCondenser)
{
    const int tubesHigh = coil.Geometry().TubesHigh();
    EXPECT_EQ(coil.SizeFaceArea(25.0), TExchangerStatus::None);
    EXPECT_NEAR(coil.Qt, 25.0, 1e-4);
    EXPECT_NEAR(coil.FaceVelocity(), coil.DesignVf, 1e-12);
    EXPECT_DOUBLE_EQ(coil.Geometry().Rec().Circ, tubesHigh); // one circuit per tube high before the search
    EXPECT_EQ(coil.CondState().GetTc(), 48.0);
    EXPECT_EQ(coil.DutyPerAirflow, 10.0); // 25 kW over 3.4 m³/s, within 10 ... 40

    EXPECT_EQ(coil.SizeFinnedLength(20.0, 2.0), TExchangerStatus::None);
    EXPECT_NEAR(coil.Qt, 20.0, 1e-4);
    EXPECT_NEAR(coil.AirVolume(), 2.0, 1e-12);

    EXPECT_EQ(coil.SizeFinHeight(30.0), TExchangerStatus::None);
    EXPECT_GE(coil.Qt, 0.98 * 30.0);

    const double before = std::fabs(coil.Qt - 26.0);
    EXPECT_EQ(coil.ChooseRowsAndFins(26.0), TExchangerStatus::None);
    EXPECT_LE(std::fabs(coil.Qt - 26.0), before + 1e-9);
    EXPECT_EQ(coil.ChooseRows(26.0), TExchangerStatus::None);
    EXPECT_EQ(coil.ChooseFins(26.0), TExchangerStatus::None);
}

} // namespace
} // namespace pelkaron
