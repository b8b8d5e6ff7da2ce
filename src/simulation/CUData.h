#pragma once
// The result tables of one condensing-unit model over its grid of evaporating
// temperatures (columns) and ambient temperatures (rows): the numbers the grid
// loop and the range file fill, and the display texts built from them in the
// user's units.

#include "equipment/CompData.h"

#include <string>
#include <vector>

namespace pelkaron {

class TUnitSettings;

using TStringDynArray = std::vector<std::string>;
using TStrMat = std::vector<TStringDynArray>;

/// The numeric results of one model. Every matrix is indexed
/// [ambient row][evaporating column]; at a point whose Valid flag is 1 the
/// four numeric matrices hold 0.
struct TCUDataNum {
    TDoubleDynArray Te; ///< evaporating temperatures of the columns, °C
    TDoubleDynArray Ta; ///< ambient temperatures of the rows, °C
    TFloatMat Qc;       ///< heat rejected by the condenser, kW
    TFloatMat Pw;       ///< compressor power input, kW
    TFloatMat Qe;       ///< cooling capacity, kW
    TFloatMat Tc;       ///< condensing temperature found, °C
    TIntMat Valid;      ///< 0 point valid, 1 point not valid
};

/// The same results as display texts (note that Valid comes before Qe here).
struct TCUDataStr {
    TStringDynArray Te;
    TStringDynArray Ta;
    TStrMat Qc;
    TStrMat Pw;
    TStrMat Valid;
    TStrMat Qe;
    TStrMat Tc;
};

/// The text of the out-of-range warning.
inline constexpr const char* kOutOfRangeWarning = "Warning: Equipment out of range";

/// Sets every matrix to rows × columns with every cell 0 (cells kept are
/// zeroed too); the vectors are left as they are.
void ResizeResults(TCUDataNum& num, std::size_t rows, std::size_t columns);
/// Empties vectors and matrices.
void ClearResults(TCUDataNum& num);
void ClearResults(TCUDataStr& str);

/// The display texts of num: Te and Ta with the "Temperature" choice; per cell
/// the Valid flag as "0"/"1"; for valid cells Qc and Qe with "Cooling", Pw with
/// "Power" and one extra decimal, Tc with "Temperature"; invalid cells empty.
TCUDataStr BuildResultTexts(const TCUDataNum& num, const TUnitSettings& units);

/// True when more than 33 % of the cells are invalid (Valid texts "1" over
/// rows × columns of the first row; an empty Valid matrix counts as in range)
/// or when any Qe, Qc or Pw value is negative.
bool ResultsOutOfRange(const TCUDataNum& num, const TCUDataStr& str);

} // namespace pelkaron
