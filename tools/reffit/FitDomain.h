#pragma once
// The temperatures over which the refrigerant forms are fitted and checked,
// and the table points that lie inside them.

#include "RefTables.h"

#include <vector>

namespace pelkaron::reffit {

/// Where condensing units work; each refrigerant's fit covers this range as
/// far as its tables reach.
struct FitRange {
    double TeMin = -45, TeMax = 15; // evaporating temperature, °C
    double TcMin = 20, TcMax = 65;  // condensing temperature, °C
    double superheatMax = 40;       // suction and discharge superheat, K
};

/// The range of one refrigerant's fit: FitRange clipped to its tables.
struct FitDomain {
    double TLow = 0, THigh = 0;   // saturation properties, °C (TMin and TMax of the record)
    double TsLow = 0, TsHigh = 0; // superheated vapour: dew temperatures, °C
    double superheatMax = 0;      // K
    double TeLow = 0, TeHigh = 0; // isentropic work: evaporating temperatures, °C
    double TcLow = 0, TcHigh = 0; // isentropic work: condensing temperatures, °C
};

/// One tabulated isentropic compression.
struct WorkPoint {
    double Te = 0;        // evaporating (dew) temperature, °C
    double Tc = 0;        // condensing (dew) temperature, °C
    double superheat = 0; // suction superheat, K
    double work = 0;      // J/kg
};

/// The domain of a refrigerant's tables. Throws ETableError when the tables do
/// not reach into the range far enough to fit (fewer than 20 saturation rows,
/// 12 superheated rows or 12 work points inside it).
FitDomain DomainOf(const RefTables& t, const FitRange& range);

/// Saturation rows with TLow <= T <= THigh.
std::vector<SatRow> SatPoints(const RefTables& t, const FitDomain& d);
/// Which superheated rows: suction gas (Ts up to TeHigh, where the program
/// needs volumes), gas at condensing pressures (Ts above TeHigh), or both.
enum class VapourSide { Suction, Condensing, Both };

/// Superheated rows (superheat above 0) with TsLow <= Ts <= TsHigh on the
/// given side and superheat <= maxSuperheat (superheatMax when negative).
std::vector<SuperheatRow> SuperheatPoints(const RefTables& t, const FitDomain& d, VapourSide side = VapourSide::Both,
                                          double maxSuperheat = -1);
/// Work points with TeLow <= Te <= TeHigh, TcLow <= Tc <= TcHigh, Tc > Te,
/// superheat <= superheatMax and a tabulated work.
std::vector<WorkPoint> WorkPoints(const RefTables& t, const FitDomain& d);

} // namespace pelkaron::reffit
