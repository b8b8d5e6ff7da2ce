/*
 * Sizes, clears and formats the result tables of one model. ResizeResults shapes the four numeric
 * matrices and Valid before a grid fills them. BuildResultTexts then turns the numbers into
 * display texts in the user's units, leaving cells empty where the point is invalid.
 * ResultsOutOfRange reads both structures: it counts invalid cells through the texts and negative
 * values through the numbers, so it expects texts built from the same numbers.
 */
#include "simulation/CUData.h"

#include "base/Format.h"
#include "units/UnitSettings.h"

namespace pelkaron {

namespace {

// Each row is assigned rather than resized, so cells kept from an earlier size are zeroed too. For
// example, a 2×3 matrix resized to 3×2 ends with all six cells 0.
template <class T>
void ResizeZeroed(std::vector<std::vector<T>>& m, std::size_t rows, std::size_t columns)
{
    m.resize(rows);
    for (auto& row : m)
        row.assign(columns, T{});
}

// Stops at the first negative cell; an empty matrix gives false.
bool AnyNegative(const TFloatMat& m)
{
    for (const auto& row : m)
        for (double x : row)
            if (x < 0.0)
                return true;
    return false;
}

/// A matrix of texts shaped like m, each cell the text of its value, or empty
/// where the Valid flag is not 0.
TStrMat CellTexts(const TFloatMat& m, const TIntMat& valid, const TUnitsCtrl& unit, int extraDecimals)
{
    TStrMat out(m.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        out[i].resize(m[i].size());
        for (std::size_t j = 0; j < m[i].size(); ++j) {
            // Valid may be smaller than m. A cell with no matching flag counts as invalid and
            // keeps an empty text.
            const bool ok = i < valid.size() && j < valid[i].size() && valid[i][j] == 0;
            if (ok)
                out[i][j] = unit.FormatDisplay(extraDecimals, m[i][j]);
        }
    }
    return out;
}

} // namespace

void ResizeResults(TCUDataNum& num, std::size_t rows, std::size_t columns)
{
    ResizeZeroed(num.Qc, rows, columns);
    ResizeZeroed(num.Pw, rows, columns);
    ResizeZeroed(num.Qe, rows, columns);
    ResizeZeroed(num.Tc, rows, columns);
    ResizeZeroed(num.Valid, rows, columns);
}

void ClearResults(TCUDataNum& num) { num = TCUDataNum{}; }

void ClearResults(TCUDataStr& str) { str = TCUDataStr{}; }

TCUDataStr BuildResultTexts(const TCUDataNum& num, const TUnitSettings& units)
{
    TCUDataStr str;
    for (double t : num.Te)
        str.Te.push_back(units.Temperature().FormatDisplay(0, t));
    for (double t : num.Ta)
        str.Ta.push_back(units.Temperature().FormatDisplay(0, t));
    // The Valid texts mirror num.Valid row by row, so a flag other than 0 or 1 keeps its own
    // numeral.
    str.Valid.resize(num.Valid.size());
    for (std::size_t i = 0; i < num.Valid.size(); ++i)
        for (std::int32_t flag : num.Valid[i])
            str.Valid[i].push_back(IntToStr(flag));
    str.Qc = CellTexts(num.Qc, num.Valid, units.Cooling(), 0);
    // Power is the only value shown with one extra decimal.
    str.Pw = CellTexts(num.Pw, num.Valid, units.Power(), 1);
    str.Qe = CellTexts(num.Qe, num.Valid, units.Cooling(), 0);
    str.Tc = CellTexts(num.Tc, num.Valid, units.Temperature(), 0);
    return str;
}

bool ResultsOutOfRange(const TCUDataNum& num, const TCUDataStr& str)
{
    // Skipping an empty Valid matrix, or one whose first row is empty, keeps the ratio below from
    // dividing by zero.
    if (!str.Valid.empty() && !str.Valid.front().empty()) {
        std::size_t invalid = 0;
        for (const auto& row : str.Valid)
            for (const std::string& flag : row)
                if (flag == "1")
                    ++invalid;
        // The cell count takes every row to be as long as the first. With 4 rows × 5 columns = 20
        // cells, 7 texts of "1" give 0.35 > 0.33, which is out of range; 6 give 0.30, which is
        // not.
        const double cells = static_cast<double>(str.Valid.size() * str.Valid.front().size());
        if (static_cast<double>(invalid) / cells > 0.33)
            return true;
    }
    // The negative check runs even when the invalid ratio was skipped.
    return AnyNegative(num.Qe) || AnyNegative(num.Qc) || AnyNegative(num.Pw);
}

} // namespace pelkaron
