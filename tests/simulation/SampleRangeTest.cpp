// The shipped sample range solved with the real compressors and coils: what
// it names resolves in the sample data, and the balance holds at every point.

#include "simulation/RangeSession.h"

#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/MnfRec.h"
#include "equipment/SizeText.h"
#include "persist/IniFile.h"
#include "simulation/RangeFile.h"
#include "simulation/UnitEquipment.h"
#include "support/TestSupport.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

using namespace pelkaron;

namespace {

std::filesystem::path SamplePath(const std::string& name = "Sample.qrd")
{
    return test::SourceDataDir() / "samples" / name;
}

/// The program's objects over the shipped data, with a scratch copy of a sample.
struct Shipped {
    test::TempDir dir;
    std::string range;
    RecordingMessages messages;
    TCoilMakers makers{(test::SourceDataDir() / "CoilMakers.xml").string(), messages};
    TUnitEquipment equipment{test::SourceDataDir().string(), makers, messages};
    TUnitSettings units;
    TRangeSession session{equipment.Unit(), units, messages};
    explicit Shipped(const std::string& name = "Sample.qrd") : range(dir.file(name))
    {
        std::filesystem::copy_file(SamplePath(name), range);
    }
};

/// Both shipped sample ranges, with the refrigerant each is built for.
struct SampleFile {
    const char* name;
    const char* refrigerant;
};

class EverySample : public testing::TestWithParam<SampleFile> {};

INSTANTIATE_TEST_SUITE_P(SampleRange, EverySample,
                         testing::Values(SampleFile{"Sample.qrd", "R22"}, SampleFile{"SampleR448A.qrd", "R448A"}),
                         [](const testing::TestParamInfo<SampleFile>& s) { return std::string(s.param.refrigerant); });

} // namespace

TEST_P(EverySample, EveryModelResolvesInTheSampleData)
{
    Shipped s(GetParam().name);
    TMemIniFile ini(SamplePath(GetParam().name).string());
    EXPECT_EQ(ini.ReadString("Header", "Refrig", ""), GetParam().refrigerant);
    std::vector<std::string> models;
    for (const std::string& section : ini.ReadSections())
        if (section != "Header")
            models.push_back(section);
    ASSERT_GE(models.size(), 4u);
    const std::vector<std::string> makers = s.makers.GetCoilMakers();
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(s.equipment.Comp().LoadByName(ini.ReadString(model, "Compressor", "")));
        EXPECT_EQ(s.equipment.Comp().RefrigerantName(), GetParam().refrigerant);
        TSizeText size;
        EXPECT_EQ(ReadSizeText(ini.ReadString(model, "Condenser", ""), size), steNone);
        const std::string maker = ini.ReadString(model, "Cond CoilMaker", "");
        EXPECT_NE(std::find(makers.begin(), makers.end(), maker), makers.end());
        TModelLineRead line = ReadModelLine(maker, ini.ReadString(model, "Cond CoilMR", ""));
        ASSERT_TRUE(line.Ok);
        EXPECT_TRUE(s.makers.MatchModel(maker, line.Rec)); // a model of the maker's own geometry
    }
    EXPECT_TRUE(s.messages.messages.empty());
}

TEST(SampleRange, TheBalanceHoldsOverTheDefaultGrid)
{
    Shipped s;
    ASSERT_TRUE(s.session.OpenRange(s.range));
    ASSERT_EQ(s.session.CurrentModel(), "CU-08");
    s.session.SetGrid(TGridSettings{}); // StartTe 10, IncTe -5, NTe 7, StartTa 34, IncTa 2, NTa 4
    s.session.SolveUnit();
    const TCUDataNum& r = s.session.Results();
    ASSERT_EQ(r.Te.size(), 8u);
    ASSERT_EQ(r.Ta.size(), 5u);
    TComp& comp = s.equipment.Comp();
    TCondCoil& coil = s.equipment.Coil();
    TPsychrometrics psy;
    int valid = 0;
    for (std::size_t i = 0; i < r.Ta.size(); ++i)
        for (std::size_t j = 0; j < r.Te.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "Ta " << r.Ta[i] << " Te " << r.Te[j]);
            if (r.Valid[i][j] != 0)
                continue;
            ++valid;
            const double te = r.Te[j], tc = r.Tc[i][j];
            EXPECT_NEAR(r.Qc[i][j], comp.HeatRejection(te, tc), 1e-5);
            EXPECT_GT(tc, r.Ta[i]);
            // The stored heat rejection is the coil's own duty at that point.
            psy.SetState(coil.AirOn(), s.session.Barometer(), r.Ta[i], 0.5, 3);
            coil.SetFaceVelocity(s.session.Velocity());
            EXPECT_NEAR(coil.Duty(te, tc), r.Qc[i][j], 1e-4);
            if (j > 0 && r.Valid[i][j - 1] == 0) {
                EXPECT_LT(r.Qe[i][j], r.Qe[i][j - 1]); // capacity falls as Te falls
            }
            if (i > 0 && r.Valid[i - 1][j] == 0) {
                EXPECT_LT(r.Qe[i][j], r.Qe[i - 1][j]); // and as the ambient rises
            }
        }
    EXPECT_GE(valid, 30);
    EXPECT_TRUE(s.session.Warning().empty());
}

TEST(SampleRange, SolvedAgainTheFileStaysByteIdentical)
{
    Shipped s;
    ASSERT_TRUE(s.session.OpenRange(s.range));
    ASSERT_TRUE(s.session.SolveRange());
    const std::string once = test::ReadFileText(s.range);
    Shipped again;
    std::filesystem::copy_file(s.range, again.range, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(again.session.OpenRange(again.range));
    ASSERT_TRUE(again.session.SolveRange());
    again.session.SaveHeader(again.range);
    again.session.SaveModel(again.range, again.session.CurrentModel());
    EXPECT_EQ(test::ReadFileText(again.range), once);
}

TEST_P(EverySample, TheShippedTablesAreThoseTheProgramSolves)
{
    // When the physics change, scripts/make-sample-range brings the samples
    // up to date.
    Shipped s(GetParam().name);
    ASSERT_TRUE(s.session.OpenRange(s.range));
    for (const std::string& model : std::vector<std::string>(s.session.ModelList())) {
        SCOPED_TRACE(model);
        s.session.LoadModel(s.range, model, false);
        const TCUDataNum stored = s.session.Results();
        s.session.SolveUnit();
        const TCUDataNum& fresh = s.session.Results();
        ASSERT_EQ(fresh.Valid, stored.Valid);
        EXPECT_GT(std::count(stored.Valid.front().begin(), stored.Valid.front().end(), 0), 0);
        for (std::size_t i = 0; i < stored.Qe.size(); ++i)
            for (std::size_t j = 0; j < stored.Qe[i].size(); ++j) {
                EXPECT_NEAR(fresh.Qe[i][j], stored.Qe[i][j], 0.01 * stored.Qe[i][j] + 1e-6);
                EXPECT_NEAR(fresh.Tc[i][j], stored.Tc[i][j], 0.1);
            }
    }
}

TEST(SampleRange, ABalanceLeavesTheCoilsLeavingAirFinished)
{
    // The duties of a balance leave the leaving air unfinished; the balance
    // finishes it for its last duty before it returns.
    Shipped s;
    ASSERT_TRUE(s.session.OpenRange(s.range));
    TCondensingUnit& unit = s.equipment.Unit();
    TCondCoil& coil = s.equipment.Coil();
    TPsychrometrics psy;
    psy.SetState(coil.AirOn(), 101.325, 35.0, 0.5, 3);
    coil.SetFaceVelocity(2.9);
    unit.Te = 0.0;
    unit.Tc = 50.0;
    ASSERT_EQ(unit.Balance(), TCycleStatus::Converged);
    TAirState finished = coil.AirOff();
    psy.AirState(finished, finished, 2);
    EXPECT_EQ(std::memcmp(&finished, &coil.AirOff(), sizeof finished), 0);
    EXPECT_GT(coil.AirOff().wb, 0.0);
}

TEST_P(EverySample, ModelsSolvedApartGiveTheSameWhateverTheThreads)
{
    // Every model on equipment of its own: the same results, messages and file
    // with one thread or three, and each model as it comes out solved alone
    // by a program that has just opened the range.
    struct Run {
        std::vector<TCUDataNum> results;
        std::vector<std::string> messages;
        std::string file;
    };
    auto run = [&](int jobs) {
        Shipped s(GetParam().name);
        EXPECT_TRUE(s.session.OpenRange(s.range));
        Run r;
        const auto largest = [](TRangeSession& m, const std::string&) { m.SetGrid({10, -2, 20, 20, 1.5, 20}); };
        const auto keep = [&](TRangeSession& m, const std::string&) { r.results.push_back(m.Results()); };
        EXPECT_TRUE(s.session.SolveRangeIndependently(test::SourceDataDir().string(), jobs, largest, keep));
        r.messages = s.messages.messages;
        r.file = test::ReadFileText(s.range);
        return r;
    };
    const Run one = run(1);
    const Run three = run(3);
    ASSERT_GE(one.results.size(), 4u);
    EXPECT_EQ(three.file, one.file);
    EXPECT_EQ(three.messages, one.messages);
    ASSERT_EQ(three.results.size(), one.results.size());
    for (std::size_t k = 0; k < one.results.size(); ++k) {
        const TCUDataNum& a = one.results[k];
        const TCUDataNum& b = three.results[k];
        EXPECT_EQ(a.Valid, b.Valid);
        for (const auto& [x, y] : {std::pair{&a.Qe, &b.Qe}, {&a.Pw, &b.Pw}, {&a.Qc, &b.Qc}, {&a.Tc, &b.Tc}})
            EXPECT_EQ(*x, *y); // bit for bit
    }

    // The last model solved alone by a program that has just opened the range.
    Shipped alone(GetParam().name);
    ASSERT_TRUE(alone.session.OpenRange(alone.range));
    const std::string last = alone.session.ModelList().back();
    alone.session.LoadModel(alone.range, last, false);
    alone.session.SetGrid({10, -2, 20, 20, 1.5, 20});
    alone.session.SolveUnit();
    EXPECT_EQ(alone.session.Results().Qc, one.results.back().Qc);
    EXPECT_EQ(alone.session.Results().Tc, one.results.back().Tc);
}

TEST(SampleRange, ABalanceTheIterationCyclesPastIsFound)
{
    // CU-18 (SAMPLE-R22-P18 on "914 x 1800  3r  10f  16c") at Te -49.5 °C in
    // 24.5 °C air: the residual is about -1.95 kW at Tc 25 °C and +5.0 kW at
    // 27 °C, but the secant iteration jumps between about 39.3 °C and 24.4 °C
    // (just below the air, where the coil's duty has a kink) for ever.
    auto pointOf = [](Shipped& s) -> TCondensingUnit& {
        EXPECT_TRUE(s.session.OpenRange(s.range));
        s.session.LoadModel(s.range, "CU-18", false);
        TCondCoil& coil = s.equipment.Coil();
        coil.SetPressure(s.session.Barometer());
        TPsychrometrics psy;
        psy.SetState(coil.AirOn(), s.session.Barometer(), 24.5, 0.5, 3);
        coil.SetFaceVelocity(s.session.Velocity());
        TCondensingUnit& unit = s.equipment.Unit();
        unit.Te = -49.5;
        unit.Tc = 24.5 + 15.0; // where the grid loop starts
        return unit;
    };
    Shipped alone;
    EXPECT_EQ(pointOf(alone).Balance(), TCycleStatus::CountOut);

    Shipped s;
    TCondensingUnit& unit = pointOf(s);
    ASSERT_EQ(unit.Solve(), TCycleStatus::Converged);
    EXPECT_GT(unit.Tc, 25.0);
    EXPECT_LT(unit.Tc, 27.0);
    EXPECT_LE(std::fabs(unit.Qc - unit.CompHeatRejection), TCycleModel::kTolerance);
    EXPECT_EQ(unit.CompHeatRejection, s.equipment.Comp().HeatRejection(-49.5, unit.Tc));
    // A true zero: the residual changes sign across it.
    TCondCoil& coil = s.equipment.Coil();
    TComp& comp = s.equipment.Comp();
    EXPECT_LT(coil.Duty(-49.5, unit.Tc - 0.05) - comp.HeatRejection(-49.5, unit.Tc - 0.05), 0.0);
    EXPECT_GT(coil.Duty(-49.5, unit.Tc + 0.05) - comp.HeatRejection(-49.5, unit.Tc + 0.05), 0.0);

    // The grid finds it too; the point is still not valid, for the
    // compressor's polynomial gives a power below zero so far below the
    // evaporating temperatures it was fitted on.
    s.session.SetGrid({-49.5, -3.5, 1, 24.5, 1.5, 1});
    s.session.SolveUnit();
    EXPECT_EQ(s.session.Diagnostics().Status[0][0], TCycleStatus::Converged);
    EXPECT_LT(comp.Power(-49.5, unit.Tc), 0.0);
    EXPECT_EQ(s.session.Results().Valid[0][0], 1);
}
