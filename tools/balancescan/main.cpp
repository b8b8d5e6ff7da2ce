// balancescan: how the balance of every point of a range ends.
//
//     balancescan RANGE.qrd [--data DIR] [--step K] [--list]
//
// Solves every model of the range file over its own grid (each model on
// equipment of its own, as pelkaron-cli solve does; the file is not written)
// and prints the count of points by solver status with their balance
// iterations, the count of valid points, and the valid points whose cooling
// capacity, power or heat rejection is not above zero. Then, for every point
// that ended with status 2, it evaluates the balance residual (coil duty −
// compressor heat rejection, kW) every K kelvin (default 0.05 K) over the
// interval where a condenser can work, from just above the entering air to
// the refrigerant's critical temperature or the solver's upper limit of the
// condensing temperature, whichever is lower, and counts the points where the
// residual changes sign there: a balance existed that the solve did not find.
// The same for the points that ended with status 5 (a failed calculation).
// --list prints each point that ended with status 2 or 5 and what was found.

#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "persist/IniFile.h"
#include "simulation/CondensingUnit.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"
#include "units/UnitSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace pelkaron;

namespace {

struct Counts {
    std::map<int, long> points;     // by status
    std::map<int, long> iterations; // by status
    long valid = 0;
    long validQeNotPositive = 0, validPwNotPositive = 0, validQcNotPositive = 0;
    long countOutWithSignChange = 0;
    long failedWithSignChange = 0; // status 5
};

/// The residual of unit at its Te and condensing temperature tc, kW, or NaN
/// when the coil reports a failed calculation or throws.
double Residual(TCondensingUnit& unit, double tc)
{
    try {
        unit.EvapResidual(unit.Te, tc);
        const double r = unit.CondResidual(unit.Te, tc);
        return unit.Coil().Status() == TExchangerStatus::None ? r : std::nan("");
    } catch (...) {
        return std::nan("");
    }
}

/// Scans the residual of one point; returns the number of sign changes and
/// the first bracket found.
int SignChanges(TCondensingUnit& unit, double ta, double step, double& lo, double& hi)
{
    const double top = std::min(unit.Lib().CriticalTemperature(), TCondensingUnit::kMaxTc);
    int changes = 0;
    double previousTc = 0.0, previous = std::nan("");
    for (double tc = ta + TCycleModel::kPerturbation; tc <= top; tc += step) {
        const double r = Residual(unit, tc);
        if (std::isfinite(r) && std::isfinite(previous) && (r > 0.0) != (previous > 0.0)) {
            if (changes == 0) {
                lo = previousTc;
                hi = tc;
            }
            ++changes;
        }
        if (std::isfinite(r)) {
            previous = r;
            previousTc = tc;
        }
    }
    return changes;
}

void ScanModel(const std::string& range, const std::string& model, const std::string& data, double step, bool list,
               Counts& counts)
{
    SilentMessages messages;
    TCoilMakers makers(data + "/" + std::string(TCoilMakers::kFileName), messages);
    TUnitEquipment equipment(data, makers, messages);
    TUnitSettings units;
    TRangeSession session(equipment.Unit(), units, messages);
    if (!session.OpenRange(range))
        return;
    session.LoadModel(range, model, false);
    session.SolveUnit();
    const TCUDataNum& r = session.Results();
    const TGridDiagnostics& d = session.Diagnostics();
    TCondensingUnit& unit = equipment.Unit();
    TPsychrometrics psychrometrics;
    for (std::size_t i = 0; i < r.Ta.size(); ++i)
        for (std::size_t j = 0; j < r.Te.size(); ++j) {
            const TCycleStatus status = d.Status[i][j];
            const int code = static_cast<int>(status); // as the outputs show it
            ++counts.points[code];
            counts.iterations[code] += d.Iterations[i][j];
            if (r.Valid[i][j] == 0) {
                ++counts.valid;
                counts.validQeNotPositive += r.Qe[i][j] <= 0.0;
                counts.validPwNotPositive += r.Pw[i][j] <= 0.0;
                counts.validQcNotPositive += r.Qc[i][j] <= 0.0;
            }
            if (status != TCycleStatus::CountOut && status != TCycleStatus::DataError)
                continue;
            // The point as the grid loop sets it up.
            TAirState& air = unit.AirState();
            psychrometrics.SetState(air, air.pa, r.Ta[i], 0.5, 3);
            equipment.Coil().SetFaceVelocity(session.Velocity());
            unit.Te = r.Te[j];
            double lo = 0.0, hi = 0.0;
            const int changes = SignChanges(unit, r.Ta[i], step, lo, hi);
            if (changes > 0)
                ++(status == TCycleStatus::CountOut ? counts.countOutWithSignChange : counts.failedWithSignChange);
            if (list) {
                std::cout << model << " Te " << FloatToStr(r.Te[j]) << " Ta " << FloatToStr(r.Ta[i]) << ": status "
                          << code << ", " << d.Iterations[i][j] << " iterations, ";
                if (changes > 0)
                    std::cout << changes << " sign change(s), the first between Tc " << FloatToStr(lo) << " and "
                              << FloatToStr(hi) << "\n";
                else
                    std::cout << "no sign change\n";
            }
        }
}

} // namespace

int main(int argc, char** argv)
{
    std::string range, data = PELKARON_SOURCE_DATA_DIR;
    double step = 0.05;
    bool list = false;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--data") == 0 && a + 1 < argc)
            data = argv[++a];
        else if (std::strcmp(argv[a], "--step") == 0 && a + 1 < argc && TryStrToFloat(argv[a + 1], step) && step > 0.0)
            ++a;
        else if (std::strcmp(argv[a], "--list") == 0)
            list = true;
        else if (argv[a][0] != '-' && range.empty())
            range = argv[a];
        else {
            std::cerr << "usage: balancescan RANGE.qrd [--data DIR] [--step K] [--list]\n";
            return 2;
        }
    }
    if (range.empty()) {
        std::cerr << "usage: balancescan RANGE.qrd [--data DIR] [--step K] [--list]\n";
        return 2;
    }
    TMemIniFile ini(range);
    Counts counts;
    long models = 0;
    for (const std::string& section : ini.ReadSections()) {
        if (section == "Header")
            continue;
        ++models;
        ScanModel(range, section, data, step, list, counts);
    }
    long total = 0;
    for (const auto& [status, n] : counts.points)
        total += n;
    std::cout << "range " << range << ": " << models << " models, " << total << " points\n";
    for (const auto& [status, n] : counts.points)
        std::cout << "  status " << status << ": " << n << " points, " << counts.iterations[status]
                  << " balance iterations\n";
    std::cout << "  valid: " << counts.valid << " points; of them Qe <= 0: " << counts.validQeNotPositive
              << ", Pw <= 0: " << counts.validPwNotPositive << ", Qc <= 0: " << counts.validQcNotPositive << "\n";
    std::cout << "  status 2 with a sign change of the residual (scanned every " << FloatToStr(step)
              << " K): " << counts.countOutWithSignChange << "\n";
    std::cout << "  status 5 with a sign change of the residual: " << counts.failedWithSignChange << "\n";
    return 0;
}
