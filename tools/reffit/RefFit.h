#pragma once
// Fitting the refrigerant library's correlations to a refrigerant's tables.
//
// Every coefficient list is fitted in the form the refrigerant library
// evaluates (thermo/RefrigLib.cpp), over the refrigerant's FitDomain, and every
// fit aims at the least largest error (minimax), since the goals of the data
// file are largest errors:
//   dp, bp  ln P = a + b / (T + c): for each c the minimax a, b of ln P (the
//           relative pressure error to within its square), c by a scalar
//           search (variable projection), then Levenberg-Marquardt with
//           Lawson weights on the relative pressure error itself;
//   lh, vh  cubics of the saturated enthalpies, J/kg;
//   vv      exp(vv0 + vv1 / (T + 273.15)) × cubic: for each vv1 the cubic
//           (which absorbs exp(vv0)) in the relative volume error, vv1 by a
//           scalar search, the cubic then scaled so that vv2 = 1;
//   vh4, sh for each offset vh4 the superheat correction in the relative
//           enthalpy error, the offset by a scalar search;
//   sv      the superheat correction of suction-gas volumes, relative error;
//   ic, sc  the exponent each tabulated work needs, fitted linearly as a start,
//           then Levenberg-Marquardt with Lawson weights on the relative error
//           of IsentropicWork itself;
//   lv, cl, cv, ul, uv, kl, kv, si  polynomials in the relative error;
//   th      cubic of T in the liquid enthalpy, K.
// Pure fluids, and blends whose tabulated glide falls below 0.05 K, get the
// bubble line equal to the dew line (Glide 0).

#include "FitDomain.h"
#include "RefTables.h"
#include "thermo/RefrigData.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace pelkaron::reffit {

/// The fitted record of one refrigerant and what the fit has to say about it.
struct FitResult {
    TRefrigData data;
    FitDomain domain;
    std::vector<std::string> notes; // properties not tabulated, lines written equal, ...
};

/// Fits every coefficient list of the refrigerant's record over its domain.
/// Throws ETableError when the tables cannot support a fit.
FitResult FitRefrigerant(const RefTables& t, const FitRange& range);

/// The identity, constants and limits of the record (no coefficients):
/// InternalNumber, names and formula from identity.csv (a blend's formula made
/// from its composition when none is given), Components, RefState "IIR",
/// SourceFile the table files, critical data and boiling point from
/// fluids.csv, TMin/TMax the saturation domain.
TRefrigData IdentityRecord(const RefTables& t, const FitDomain& d);

/// "R32 23.0/R125 25.0/R134a 52.0 mass%" → "R32/R125/R134a 23/25/52 mass%";
/// the text itself when it is not such a composition.
std::string BlendFormula(const std::string& composition);

/// Number of components of a composition "A x/B y/..." (1 for a formula).
int ComponentCount(const std::string& composition);

/// The saturation properties whose reach ReachUpTo can measure.
enum class SatProperty { DewPressure, BubblePressure, LiquidEnthalpy, VaporEnthalpy, VaporVolume };

/// How far up the form of a saturation property can meet its goal: the
/// highest whole temperature hi (°C) such that the form, fitted to the rows
/// from the first one up to hi alone, stays within goal (% for pressure and
/// volume, kJ/kg for enthalpies). NaN when it cannot even over the first 10 K;
/// the last row's temperature when it can over all rows.
double ReachUpTo(SatProperty property, const std::vector<SatRow>& rows, double goal);

// --- The single fits (exposed for the tests) ---------------------------------

/// a, b, c of ln P = a + b / (T + c) with the least largest relative pressure error.
std::array<double, 3> FitAntoine(std::span<const double> T, std::span<const double> p);

/// vv0 … vv5 of exp(vv0 + vv1 / (T + 273.15)) × (vv2 + vv3 T + vv4 T² + vv5 T³)
/// with the least largest relative volume error; vv2 = 1.
std::array<double, 6> FitVaporVolume(std::span<const double> T, std::span<const double> v);

/// The terms of the superheat correction F(c; dT, Ts) = Σ c_k term_k.
std::array<double, 6> SuperheatTerms(double dT, double Ts);
/// The terms of the exponent at saturated suction, k0 = Σ ic_k term_k (L = Tc − Te).
std::array<double, 8> ExponentTerms(double Te, double L);
/// The terms of the exponent's superheat factor, M = 1 + Σ sc_k term_k.
std::array<double, 4> ExponentSuperheatTerms(double Te, double S);
/// The isentropic work, J/kg, of compression from P1 (Pa, suction volume v1
/// m³/kg) to P2 with exponent k: P1 v1 ((P2/P1)^n − 1) / n, n = (k − 1) / k.
double PolytropicWork(double P1, double v1, double P2, double k);

} // namespace pelkaron::reffit
