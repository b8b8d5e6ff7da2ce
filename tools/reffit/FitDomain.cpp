/*
 * Clips FitRange to what a refrigerant's tables reach and selects the table points that lie inside
 * the result. DomainOf takes the first and last saturation rows as the lowest and highest
 * temperatures of the tables. It then sets the superheat limits, and it takes the evaporating and
 * condensing limits from the tabulated values that fall inside the range. Finally it counts points
 * with the three selectors, using the domain it has just built. All comparisons allow kEps of
 * slack.
 */
#include "FitDomain.h"

#include "CsvTable.h"
#include "base/Format.h"

#include <algorithm>
#include <cmath>

namespace pelkaron::reffit {

namespace {

constexpr double kEps = 1e-9;

// The kEps slack lets a value such as 14.9999999999 count as on the boundary 15.
bool Inside(double x, double lo, double hi) { return x >= lo - kEps && x <= hi + kEps; }

} // namespace

FitDomain DomainOf(const RefTables& t, const FitRange& range)
{
    FitDomain d;
    if (t.sat.empty() || t.superheat.empty())
        throw ETableError(t.fluid.name + ": the saturation or the superheat table is empty");
    d.TLow = std::max(range.TeMin, t.sat.front().T);
    d.THigh = std::min(range.TcMax, t.sat.back().T);

    double tsMin = INFINITY, tsMax = -INFINITY, shMax = 0;
    for (const SuperheatRow& r : t.superheat) {
        tsMin = std::min(tsMin, r.Ts);
        tsMax = std::max(tsMax, r.Ts);
        shMax = std::max(shMax, r.superheat);
    }
    // Superheated rows cover both the suction and the condensing dew temperatures, so they span
    // TeMin to TcMax.
    d.TsLow = std::max(range.TeMin, tsMin);
    d.TsHigh = std::min(range.TcMax, tsMax);
    // shMax starts at 0, so the largest superheat used is never negative.
    d.superheatMax = std::min(range.superheatMax, shMax);

    // The work limits are tabulated values, not the range ends: Ts rows of -40, -30, … with TeMin
    // -45 give TeLow -40. When no value lies inside, the limits stay at +inf and -inf, no work or
    // suction points are selected, and the count check throws.
    double teMin = INFINITY, teMax = -INFINITY;
    for (const SuperheatRow& r : t.superheat) {
        if (Inside(r.Ts, range.TeMin, range.TeMax)) {
            teMin = std::min(teMin, r.Ts);
            teMax = std::max(teMax, r.Ts);
        }
    }
    double tcMin = INFINITY, tcMax = -INFINITY;
    for (double Tc : t.workTc) {
        if (Inside(Tc, range.TcMin, range.TcMax)) {
            tcMin = std::min(tcMin, Tc);
            tcMax = std::max(tcMax, Tc);
        }
    }
    d.TeLow = teMin;
    d.TeHigh = teMax;
    d.TcLow = tcMin;
    d.TcHigh = tcMax;

    const std::size_t nSat = SatPoints(t, d).size();
    // Only suction rows are counted toward the 12 superheated rows needed.
    const std::size_t nSh = SuperheatPoints(t, d, VapourSide::Suction).size();
    const std::size_t nWork = WorkPoints(t, d).size();
    if (nSat < 20 || nSh < 12 || nWork < 12)
        throw ETableError(Format("%s: the tables hold too few points inside the fitted range (%d saturation rows, "
                                 "%d superheated rows, %d work points; 20, 12 and 12 are needed)",
                                 {t.fluid.name, nSat, nSh, nWork}));
    return d;
}

std::vector<SatRow> SatPoints(const RefTables& t, const FitDomain& d)
{
    std::vector<SatRow> out;
    for (const SatRow& r : t.sat)
        if (Inside(r.T, d.TLow, d.THigh))
            out.push_back(r);
    return out;
}

std::vector<SuperheatRow> SuperheatPoints(const RefTables& t, const FitDomain& d, VapourSide side, double maxSuperheat)
{
    if (maxSuperheat < 0)
        maxSuperheat = d.superheatMax;
    std::vector<SuperheatRow> out;
    for (const SuperheatRow& r : t.superheat) {
        // Rows at or below TeHigh count as suction gas; all others count as gas at condensing
        // pressures.
        const bool suction = r.Ts <= d.TeHigh + kEps;
        if (side != VapourSide::Both && suction != (side == VapourSide::Suction))
            continue;
        // Rows with zero superheat are left out.
        if (r.superheat > kEps && Inside(r.Ts, d.TsLow, d.TsHigh) && r.superheat <= maxSuperheat + kEps)
            out.push_back(r);
    }
    return out;
}

std::vector<WorkPoint> WorkPoints(const RefTables& t, const FitDomain& d)
{
    std::vector<WorkPoint> out;
    for (const SuperheatRow& r : t.superheat) {
        if (!Inside(r.Ts, d.TeLow, d.TeHigh) || r.superheat > d.superheatMax + kEps)
            continue;
        // work[k] belongs to workTc[k]; a row with a shorter work list covers only the first
        // condensing temperatures.
        for (std::size_t k = 0; k < t.workTc.size() && k < r.work.size(); ++k) {
            const double Tc = t.workTc[k];
            // Tc must lie above Te, and work that is not finite or not positive is skipped.
            if (Inside(Tc, d.TcLow, d.TcHigh) && Tc > r.Ts + kEps && std::isfinite(r.work[k]) && r.work[k] > 0)
                out.push_back({r.Ts, Tc, r.superheat, r.work[k]});
        }
    }
    return out;
}

} // namespace pelkaron::reffit
