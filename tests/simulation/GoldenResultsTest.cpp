// Every model of the sample ranges solved as "Solve unit" solves it, over its
// own grid and over the largest grid, compared bit for bit with the results
// recorded in tests/data/golden/SampleResults.txt. Work that only makes the
// solve faster must leave every number of that file as it is.
//
// The numbers are written as hexadecimal floating point, so one changed bit
// anywhere fails the test. When the physics change on purpose, rewrite the
// file with
//     PELKARON_UPDATE_GOLDEN=1 build/tests/test_simulation --gtest_filter='GoldenResults.*'
// and commit it with the change that explains it.
//
// Changes so far:
// - The balance no longer gives up where its secant iteration cycles or runs
//   out of iterations although the residual changes sign between the air
//   temperature and the upper limit: a bracketed search finds that balance.
//   Points that ended with status 2 changed (most are now solved, with
//   more iterations counted), and so did the lines after the last point of
//   the grids whose last point was one of them. No point the iteration
//   solves changed: the search puts the coil's duty start back, so the next
//   point starts as before.
// - A point is valid only when its cooling capacity, power and heat
//   rejection are all above zero: points where an extrapolated compressor
//   polynomial balanced with a power below zero became not valid (flag 1 and
//   zeros).

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "persist/IniFile.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "support/TestSupport.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace pelkaron;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSamples[] = {"Sample.qrd", "SampleR448A.qrd"};

/// The largest grid the program allows (21 × 21 points), wide enough that
/// some points fail: Te 15 … −45 °C, Ta 10 … 60 °C.
const TGridSettings kLargestGrid{15.0, -3.0, 20.0, 10.0, 2.5, 20.0};

fs::path GoldenFile() { return test::TestDataDir() / "golden" / "SampleResults.txt"; }

std::string HexList(const std::vector<double>& values)
{
    std::string line;
    for (double v : values) {
        if (!line.empty())
            line += ' ';
        line += FloatToHex(v);
    }
    return line;
}

std::string IntList(const std::vector<std::int32_t>& values)
{
    std::string line;
    for (std::int32_t v : values) {
        if (!line.empty())
            line += ' ';
        line += IntToStr(v);
    }
    return line;
}

void Rows(std::ostringstream& out, const char* name, const TFloatMat& m)
{
    for (std::size_t i = 0; i < m.size(); ++i)
        out << name << i + 1 << "=" << HexList(m[i]) << "\n";
}

void Rows(std::ostringstream& out, const char* name, const TIntMat& m)
{
    for (std::size_t i = 0; i < m.size(); ++i)
        out << name << i + 1 << "=" << IntList(m[i]) << "\n";
}

/// Statuses by their numbers.
void Rows(std::ostringstream& out, const char* name, const TCycleStatusMat& m)
{
    TIntMat codes(m.size());
    for (std::size_t i = 0; i < m.size(); ++i)
        for (const TCycleStatus status : m[i])
            codes[i].push_back(static_cast<std::int32_t>(status));
    Rows(out, name, codes);
}

/// One model solved over one grid by a program that has just started (its
/// own refrigerant library, compressor and coil), then every result and what
/// the unit, the coil, the compressor and the library hold after the last point.
void SolveCase(const std::string& range, const std::string& model, const TGridSettings* grid, std::ostringstream& out)
{
    RecordingMessages messages;
    TCoilMakers makers((test::SourceDataDir() / "CoilMakers.xml").string(), messages);
    TUnitEquipment equipment(test::SourceDataDir().string(), makers, messages);
    TUnitSettings units;
    TRangeSession session(equipment.Unit(), units, messages);
    ASSERT_TRUE(session.OpenRange(range));
    session.LoadModel(range, model, false);
    if (grid != nullptr)
        session.SetGrid(*grid);
    session.SolveUnit();
    EXPECT_TRUE(messages.messages.empty()) << model;

    const TCUDataNum& r = session.Results();
    const TGridDiagnostics& d = session.Diagnostics();
    out << "[" << fs::path(range).filename().string() << " " << model << " " << (grid ? "largest" : "own")
        << " grid]\n";
    out << "Te=" << HexList(r.Te) << "\n";
    out << "Ta=" << HexList(r.Ta) << "\n";
    Rows(out, "Qe", r.Qe);
    Rows(out, "Pw", r.Pw);
    Rows(out, "Qc", r.Qc);
    Rows(out, "Tc", r.Tc);
    Rows(out, "Valid", r.Valid);
    Rows(out, "Status", d.Status);
    Rows(out, "Iterations", d.Iterations);

    const TCondensingUnit& u = equipment.Unit();
    out << "Unit="
        << HexList({u.Te, u.Tc, u.Qe, u.Qc, u.Pw, u.Pe, u.Pc, u.MassFlow, u.Tdis, u.CompCapacity, u.CompHeatRejection})
        << " " << IntList({static_cast<std::int32_t>(u.Status), u.Iterations, u.RangeFlags}) << "\n";
    const TCondCoil& c = equipment.Coil();
    out << "Coil="
        << HexList({c.Qt, c.Qs, c.Qmax, c.e, c.Ntu, c.ho, c.hi, c.Uo, c.Ui, c.Roi, c.BypassFactor, c.OnDewPoint,
                    c.AirMass(), c.AirCap()})
        << " " << IntList({static_cast<std::int32_t>(c.Status()), c.Passes()}) << "\n";
    const TCondensingRefrig& f = c.CondFluid();
    out << "Fluid=" << HexList({f.t, f.m, f.dh, f.Flux, f.CondRate, f.hfg, f.ro, f.mu, f.Ko, f.vv}) << "\n";
    const TCondRefrigState& st = c.CondState();
    out << "State=" << HexList({st.te, st.Vr}) << "\n";
    for (const auto& [name, record] : {std::pair{"AirOn", &c.AirOn()}, {"AirOff", &c.AirOff()}}) {
        std::vector<double> air;
        for (int k = 0; k < TAirState::kFieldCount; ++k)
            air.push_back(record->field(k));
        out << name << "=" << HexList(air) << "\n";
    }
    TComp& comp = equipment.Comp();
    const TInterpolator& cell = comp.Interpolator();
    out << "Comp=" << HexList({comp.CapacityFactor(), comp.PowerFactor(), cell.FracTe, cell.FracTc}) << " "
        << IntList({cell.IxTe, cell.IxTc, static_cast<std::int32_t>(cell.Code)}) << "\n";
    out << "Lib=" << IntList({equipment.Lib().Status()}) << "\n\n";
}

std::string SolveEverySample()
{
    test::TempDir dir;
    std::ostringstream out;
    out << "# Results of every sample model, bit for bit (hexadecimal floating point), written by\n"
           "# tests/simulation/GoldenResultsTest.cpp; PELKARON_UPDATE_GOLDEN=1 rewrites it.\n"
           "# Matrices [ambient row][evaporating column]; the lines after them: what the unit,\n"
           "# the coil, its fluid, refrigerant state and air records, the compressor and the\n"
           "# refrigerant library hold after the last point.\n\n";
    for (const char* sample : kSamples) {
        const std::string range = dir.file(sample);
        fs::copy_file(test::SourceDataDir() / "samples" / sample, range);
        std::vector<std::string> models;
        for (std::string& section : TMemIniFile(range).ReadSections())
            if (section != "Header")
                models.push_back(std::move(section));
        for (const std::string& model : models) {
            SolveCase(range, model, nullptr, out);
            SolveCase(range, model, &kLargestGrid, out);
        }
    }
    return out.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(GoldenResults, PointsTheIterationSolvesComeOutTheSameWithOrWithoutTheSafeguard)
{
    // The first point of each sample model's grids, as recorded in the golden
    // file (a fresh program, so the point depends on nothing solved before):
    // the unit's Solve, which would take over from the secant iteration where
    // that fails, and the iteration alone (Balance) both give these bits.
    struct Point {
        const char* range;
        const char* model;
        double te, ta;         // °C
        double qe, pw, qc, tc; // recorded: kW, kW, kW, °C
        int iterations;
    };
    const Point points[] = {
        {"Sample.qrd", "CU-08", 10, 34, 0x1.19c7e63a0c2dbp+4, 0x1.536b2e6d0e6b7p+2, 0x1.66266a31c5d66p+4,
         0x1.9859d9f2de44cp+5, 3},
        {"Sample.qrd", "CU-12", 10, 34, 0x1.827cf6cd415d6p+4, 0x1.0b845e58fd52ep+3, 0x1.fadeee141185bp+4,
         0x1.ca2f5964889e9p+5, 4},
        {"Sample.qrd", "CU-18", 15, 10, 0x1.d3f48f0247d8cp+5, 0x1.d8a08e9c4abdfp+2, 0x1.04901c7d01f11p+6,
         0x1.00abb55769853p+5, 4},
        {"Sample.qrd", "CU-T10", 10, 34, 0x1.5527bffe68bf5p+4, 0x1.3f4eafaf2bcb8p+2, 0x1.9cffda127fe5bp+4,
         0x1.741f9c040986fp+5, 4},
        {"Sample.qrd", "CU-T20", 10, 34, 0x1.49d33eb855c8fp+5, 0x1.4f4ed39c35dabp+3, 0x1.9544fb9d57d9bp+5,
         0x1.8d16d64898b24p+5, 3},
        {"SampleR448A.qrd", "CU-448-05", 15, 10, 0x1.fa833e53c57d9p+3, 0x1.5536484bea17cp+1, 0x1.23a484a747c31p+4,
         0x1.ea8a08f4628a7p+4, 4},
        {"SampleR448A.qrd", "CU-448-08", 5, 25, 0x1.059ab6698e599p+4, 0x1.31167e7e7b9b8p+2, 0x1.4a3fc5e433aa1p+4,
         0x1.43fe7a7f59d48p+5, 3},
        {"SampleR448A.qrd", "CU-448-12", 15, 10, 0x1.131c3cd2c4eacp+5, 0x1.e949f6527ccb6p+2, 0x1.4a27c2046330dp+5,
         0x1.3d3413488faf9p+5, 4},
        {"SampleR448A.qrd", "CU-448-T10", 5, 25, 0x1.4477575644656p+4, 0x1.27acdd279d6c4p+2, 0x1.86fe3c3c8556ap+4,
         0x1.2571496557affp+5, 4},
    };
    test::TempDir dir;
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.model << " at " << p.te << " / " << p.ta);
        const std::string range = dir.file(p.model + std::string(".qrd"));
        fs::copy_file(test::SourceDataDir() / "samples" / p.range, range, fs::copy_options::overwrite_existing);
        for (const bool safeguarded : {true, false}) {
            SCOPED_TRACE(safeguarded ? "Solve" : "Balance");
            RecordingMessages messages;
            TCoilMakers makers((test::SourceDataDir() / "CoilMakers.xml").string(), messages);
            TUnitEquipment equipment(test::SourceDataDir().string(), makers, messages);
            TUnitSettings units;
            TRangeSession session(equipment.Unit(), units, messages);
            ASSERT_TRUE(session.OpenRange(range));
            session.LoadModel(range, p.model, false);
            // The point as the grid loop sets it up.
            TCondCoil& coil = equipment.Coil();
            coil.SetPressure(session.Barometer());
            TPsychrometrics().SetState(coil.AirOn(), session.Barometer(), p.ta, 0.5, 3);
            TCondensingUnit& unit = equipment.Unit();
            unit.Te = p.te;
            unit.Tc = coil.AirOn().db + 15.0;
            coil.SetFaceVelocity(session.Velocity());
            if (safeguarded) {
                ASSERT_EQ(unit.Solve(), TCycleStatus::Converged);
            } else {
                if (unit.Tc < TCondensingUnit::kMinTc) // where Solve starts instead
                    unit.Tc = 50.0;
                ASSERT_EQ(unit.Balance(), TCycleStatus::Converged);
                unit.CycleValues();
            }
            EXPECT_EQ(FloatToHex(unit.Qe), FloatToHex(p.qe));
            EXPECT_EQ(FloatToHex(equipment.Comp().Power(unit.Te, unit.Tc)), FloatToHex(p.pw));
            EXPECT_EQ(FloatToHex(unit.Qc), FloatToHex(p.qc));
            EXPECT_EQ(FloatToHex(unit.Tc), FloatToHex(p.tc));
            EXPECT_EQ(unit.Iterations, p.iterations);
        }
    }
}

TEST(GoldenResults, EverySampleModelSolvesToTheRecordedBits)
{
    const std::string fresh = SolveEverySample();
    if (const char* update = std::getenv("PELKARON_UPDATE_GOLDEN"); update != nullptr && *update != '\0') {
        fs::create_directories(GoldenFile().parent_path());
        WriteFileAtomic(GoldenFile().string(), fresh);
        GTEST_SKIP() << "rewrote " << GoldenFile().string();
    }
    const auto recorded = ReadFileBytes(GoldenFile().string());
    ASSERT_TRUE(recorded.has_value()) << "no golden file " << GoldenFile().string();

    const std::vector<std::string> want = Lines(*recorded);
    const std::vector<std::string> got = Lines(fresh);
    EXPECT_EQ(got.size(), want.size());
    std::string section;
    int reported = 0;
    for (std::size_t n = 0; n < std::min(got.size(), want.size()) && reported < 10; ++n) {
        if (want[n].starts_with("["))
            section = want[n];
        if (got[n] != want[n]) {
            ++reported;
            ADD_FAILURE() << section << " line " << n + 1 << "\n  recorded: " << want[n] << "\n  solved:   " << got[n];
        }
    }
}
