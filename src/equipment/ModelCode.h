#pragma once
// Manufacturer-style model codes of a fin-and-tube coil. Which style a maker
// uses is data of the coil makers database (TCoilMakers::ModelCodeStyle).

#include <string>

#include "equipment/ModelRec.h"

namespace pelkaron {

/// Model-code styles; 0 means the maker has none.
inline constexpr int kNoModelCode = 0;
inline constexpr int kModelCodeStyleCount = 5;

/// The model code of rec in style 1 ... 5; empty for any other style.
/// With H and L the finned height and length, N the tubes high (fHeight / Sy),
/// P the fin pitch in mm and T the tube code:
///   1 "N T  Rows NR  L(mm) A  P P  Circ NC"         "14T 4NR 740A 3P 7NC"
///   2 "N - L(cm) - Rows / P - Circ c"                  "14 - 74 - 4 / 2.54 - 7c"
///   3 "T application H(in) x L(mm) x Rows r x fpi f - Circ c (materials)"
///   4 "application tube-size Sx / N / Rows / fpi / L materials (Circ)"
///   5 "QNT T  H(in)\" x L mm x Rows r x fpi f - Circ c"
std::string FormatModelCode(int style, const TModelRec& rec);

} // namespace pelkaron
