// A sweep over random but valid condensing units: every compressor model of
// the sample data with coils of 0.2 ... 4 m² face area, 1 ... 8 rows and
// 6 ... 16 fins per inch, grids anywhere inside the entry limits and
// barometric pressures of 70 ... 110 kPa. Whatever the unit, no number that
// is not finite reaches a result table, a display text or the range file,
// every point whose solve failed is flagged not valid, every solve ends
// within its iteration limits, every valid point is a balance that cools,
// takes power and rejects heat, and no point ends unsolved where the balance
// residual changes sign. The seed is fixed, so a failure can be run again as
// it was.

#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/CompFile.h"
#include "equipment/SizeText.h"
#include "persist/IniFile.h"
#include "simulation/CondensingUnit.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "support/TestSupport.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace pelkaron;

namespace {

constexpr unsigned kSeed = 20261213;
constexpr int kUnits = 36;

/// Every compressor model of the sample data folder.
std::vector<std::string> SampleCompressors(const TComp& comp)
{
    std::vector<std::string> names;
    for (const std::string& path : comp.Files()) {
        TCompFileReader reader(path);
        TCompData record;
        while (reader.Next(record))
            names.push_back(record.ModelName);
    }
    return names;
}

/// One random unit: what the range file and the main window entries hold.
struct Unit {
    std::string compressor;
    std::string condenser;  // size text
    double barometer = 0.0; // kPa
    double velocity = 0.0;  // m/s
    TGridSettings grid;
};

Unit RandomUnit(std::mt19937& random, const std::vector<std::string>& compressors)
{
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Unit u;
    u.compressor = compressors[static_cast<std::size_t>(whole(0, static_cast<int>(compressors.size()) - 1))];
    // Face area and shape; the height takes whole 25.4 mm tube pitches or not.
    const double area = uniform(0.2, 4.0);          // m²
    const double aspect = uniform(0.6, 4.0);        // length over height
    const double height = std::sqrt(area / aspect); // m
    const double length = area / height;
    const int rows = whole(1, 8);
    const double fpi = std::round(uniform(6.0, 16.0) * 2.0) / 2.0;
    const double tubesHigh = std::max(1.0, std::floor(height / 0.0254));
    const double circuits = std::max(1.0, std::round(tubesHigh * uniform(0.1, 1.0)));
    u.condenser = FormatSizeText(height, length, rows, fpi, circuits);
    u.barometer = uniform(70.0, 110.0);
    u.velocity = uniform(1.0, 5.0);
    // The entries' limits: starts -60 ... 90 °C, 1 ... 20 steps, ambient
    // steps 1 ... 30 K; the evaporating step has no limit (either sign).
    u.grid.StartTe = uniform(-60.0, 90.0);
    u.grid.IncTe = uniform(-15.0, 15.0);
    if (u.grid.IncTe == 0.0)
        u.grid.IncTe = -5.0;
    u.grid.NTe = whole(1, 20);
    u.grid.StartTa = uniform(-60.0, 90.0);
    u.grid.IncTa = uniform(1.0, 30.0);
    u.grid.NTa = whole(1, 20);
    return u;
}

/// True when the residual of the unit's balance at its evaporating
/// temperature changes sign anywhere between just above the air at ta and
/// the highest condensing temperature the unit searches, looked at every
/// 0.25 K. The coil must be set up for the point.
bool ResidualChangesSign(TCondensingUnit& unit, double ta)
{
    const double top = std::min(unit.Lib().CriticalTemperature(), TCondensingUnit::kMaxTc);
    int sign = 0;
    for (double tc = ta + TCondensingUnit::kAboveAir; tc <= top; tc += 0.25) {
        double r = 0.0;
        try {
            unit.EvapResidual(unit.Te, tc);
            r = unit.CondResidual(unit.Te, tc);
        } catch (...) {
            continue;
        }
        if (!std::isfinite(r) || unit.Coil().Status() != TExchangerStatus::None)
            continue;
        const int now = r > 0.0 ? 1 : -1;
        if (sign != 0 && now != sign)
            return true;
        sign = now;
    }
    return false;
}

bool AllFinite(const TFloatMat& m)
{
    return std::all_of(m.begin(), m.end(), [](const std::vector<double>& row) {
        return std::all_of(row.begin(), row.end(), [](double x) { return std::isfinite(x); });
    });
}

bool AllFinite(const TDoubleDynArray& v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

/// True when text names a number that is not finite ("NAN", "INF", any case).
bool NamesNonFinite(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

bool AnyTextNamesNonFinite(const TCUDataStr& str)
{
    for (const TStrMat* m : {&str.Qc, &str.Pw, &str.Qe, &str.Tc, &str.Valid})
        for (const auto& row : *m)
            for (const std::string& cell : row)
                if (NamesNonFinite(cell))
                    return true;
    for (const TStringDynArray* v : {&str.Te, &str.Ta})
        for (const std::string& cell : *v)
            if (NamesNonFinite(cell))
                return true;
    return false;
}

} // namespace

TEST(Sweep, RandomUnitsGiveFiniteTablesAndFlagEveryFailedPoint)
{
    test::TempDir dir;
    const std::string range = dir.file("Sweep.qrd");
    RecordingMessages messages;
    TCoilMakers makers((test::SourceDataDir() / "CoilMakers.xml").string(), messages);
    TUnitEquipment equipment(test::SourceDataDir().string(), makers, messages);
    TUnitSettings units;
    TRangeSession session(equipment.Unit(), units, messages);
    session.SaveHeader(range);
    const std::vector<std::string> compressors = SampleCompressors(equipment.Comp());
    ASSERT_GE(compressors.size(), 10u);

    std::mt19937 random(kSeed);
    int points = 0, failed = 0, valid = 0;
    for (int n = 0; n < kUnits; ++n) {
        const Unit u = RandomUnit(random, compressors);
        SCOPED_TRACE(testing::Message() << "unit " << n << ": " << u.compressor << ", " << u.condenser << ", "
                                        << u.barometer << " kPa, " << u.velocity << " m/s, Te " << u.grid.StartTe
                                        << " by " << u.grid.IncTe << " x" << u.grid.NTe << ", Ta " << u.grid.StartTa
                                        << " by " << u.grid.IncTa << " x" << u.grid.NTa);
        ASSERT_TRUE(equipment.Comp().LoadByName(u.compressor));
        ASSERT_TRUE(equipment.Coil().SetDesignation(u.condenser));
        session.SetCurrentModel("Unit " + IntToStr(n));
        session.EquipmentChanged();
        session.SetBarometer(u.barometer);
        session.SetVelocity(u.velocity);
        session.SetGrid(u.grid);
        session.SolveUnit();

        const TCUDataNum& r = session.Results();
        const TGridDiagnostics& d = session.Diagnostics();
        ASSERT_EQ(r.Ta.size(), static_cast<std::size_t>(GridPointCount(u.grid.NTa)));
        ASSERT_EQ(r.Te.size(), static_cast<std::size_t>(GridPointCount(u.grid.NTe)));
        EXPECT_TRUE(AllFinite(r.Te) && AllFinite(r.Ta));
        for (const TFloatMat* m : {&r.Qe, &r.Pw, &r.Qc, &r.Tc})
            EXPECT_TRUE(AllFinite(*m));
        const double critical = equipment.Lib().CriticalTemperature();
        for (std::size_t i = 0; i < r.Ta.size(); ++i)
            for (std::size_t j = 0; j < r.Te.size(); ++j) {
                ++points;
                const TCycleStatus status = d.Status[i][j];
                EXPECT_TRUE(status == TCycleStatus::Converged || status == TCycleStatus::CountOut ||
                            status == TCycleStatus::DataError)
                    << static_cast<int>(status);
                // The balance gives up after its iteration limit, never later.
                EXPECT_GE(d.Iterations[i][j], status == TCycleStatus::DataError ? 0 : 1);
                EXPECT_LE(d.Iterations[i][j], TCondensingUnit::kMaxSolveIterations);
                if (status != TCycleStatus::Converged) {
                    ++failed;
                    EXPECT_EQ(r.Valid[i][j], 1) << "a failed point at row " << i << ", column " << j;
                }
                if (status == TCycleStatus::CountOut && r.Te[j] >= TCondensingUnit::kMinTe &&
                    r.Te[j] <= TCondensingUnit::kMaxTe) {
                    // Given up where a balance exists? The point as the grid
                    // loop sets it up, looked at closely.
                    TAirState& air = equipment.Unit().AirState();
                    TPsychrometrics().SetState(air, air.pa, r.Ta[i], 0.5, 3);
                    equipment.Coil().SetFaceVelocity(u.velocity);
                    equipment.Unit().Te = r.Te[j];
                    EXPECT_FALSE(ResidualChangesSign(equipment.Unit(), r.Ta[i]))
                        << "status 2 at Te " << r.Te[j] << ", Ta " << r.Ta[i];
                }
                if (r.Valid[i][j] != 0) {
                    EXPECT_EQ(r.Valid[i][j], 1);
                    EXPECT_TRUE(r.Qe[i][j] == 0.0 && r.Pw[i][j] == 0.0 && r.Qc[i][j] == 0.0 && r.Tc[i][j] == 0.0);
                    continue;
                }
                ++valid;
                // A valid point condenses: above the air and the evaporator, at
                // most at the critical temperature, and the coil rejects heat.
                EXPECT_GT(r.Tc[i][j], r.Ta[i]);
                EXPECT_GT(r.Tc[i][j], r.Te[j]);
                EXPECT_LE(r.Tc[i][j], critical);
                // It cools, takes power and rejects heat, and the coil
                // rejects what the compressor does.
                EXPECT_GT(r.Qe[i][j], 0.0);
                EXPECT_GT(r.Pw[i][j], 0.0);
                EXPECT_GT(r.Qc[i][j], 0.0);
                EXPECT_LE(std::fabs(r.Qc[i][j] - equipment.Comp().HeatRejection(r.Te[j], r.Tc[i][j])),
                          TCycleModel::kTolerance);
            }
        EXPECT_FALSE(AnyTextNamesNonFinite(session.ResultTexts()));
        session.SaveModel(range, session.CurrentModel());
    }
    // Every number of every model's lists in the file reads back as a number.
    const TMemIniFile ini(range);
    int models = 0;
    for (const std::string& section : ini.ReadSections()) {
        if (section == "Header")
            continue;
        ++models;
        for (const std::string& key : ini.ReadSection(section)) {
            const std::string prefix = key.substr(0, key.find_first_of("0123456789"));
            if (prefix != "Te" && prefix != "Ta" && prefix != "Qe" && prefix != "Pw" && prefix != "Qc" &&
                prefix != "Tc" && prefix != "Valid")
                continue;
            const std::string list = ini.ReadString(section, key, "");
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                double x = 0.0;
                EXPECT_TRUE(TryStrToFloat(list.substr(at, comma - at), x)) << section << " " << key << "=" << list;
                at = comma + 1;
            }
        }
    }
    EXPECT_EQ(models, kUnits);
    // The sweep reaches both ends: points that balance and points that fail.
    EXPECT_GT(valid, points / 20);
    EXPECT_GT(failed, points / 20);
}
