#pragma once
// How well a refrigerant's record reproduces its tables: every property the
// program uses, evaluated through the refrigerant library.

#include "FitDomain.h"
#include "RefTables.h"
#include "thermo/RefrigLib.h"

#include <string>
#include <vector>

namespace pelkaron::reffit {

/// The errors of one property over the points of the domain.
struct ErrorLine {
    std::string property; // library operation or record key
    std::string unit;     // unit of the errors: "%", "kJ/kg" or "K"
    double max = 0;       // largest |error|
    double typical = 0;   // root mean square of the errors
    double goal = 0;      // largest |error| aimed at; 0 when there is no goal
    int points = 0;
    std::string worstAt;  // where the largest error is, "T 65 °C"
    std::string overGoal; // where the goal is missed, "" when it is met
    std::string remark;   // "not tabulated: R22 fallback", ...
    std::string reach;    // for a missed goal: how far the form can meet it
    bool MissesGoal() const { return goal > 0 && max > goal; }
};

/// The errors of the library's current refrigerant against the tables.
/// Relative errors are (library − table) / table; enthalpies in kJ/kg,
/// temperatures in K. Properties the program reads go through the library's
/// operations; the kept-only lists (bubble pressure, th, cv, kv, si) are
/// evaluated from the library's record with the same polynomial forms.
/// checkGrid: optional dense grid (Te_C, superheat_K, Tsuction_C, p1_Pa,
/// h1_J_per_kg, v1_m3_per_kg, Tc_C, w_is_J_per_kg) evaluated as well.
std::vector<ErrorLine> EvaluateRecord(TRefrigLib& lib, const RefTables& t, const FitDomain& d,
                                      const std::string& checkGridFile = {});

/// The report of one refrigerant: a title line, the range, the notes and one
/// line per property with max, RMS, goal, where the maximum lies and where
/// the goal is missed.
std::string FormatReport(const std::string& title, const FitDomain& d, const std::vector<std::string>& notes,
                         const std::vector<ErrorLine>& lines);

} // namespace pelkaron::reffit
