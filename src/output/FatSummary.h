#pragma once
// The summary panel of the fin-and-tube editor: an HTML list of what the
// geometry gives (face area, aspect, outside area, weight, tubes and
// circuits, connections) and what the solved coil does (face velocity, air
// and refrigerant pressure drops, duty), with warning colours that deepen
// from black towards orange-red as a value nears its limit. Every text that
// comes from the user or the database is escaped.

#include "simulation/CoilUnitChoices.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TCoil;

/// The warning colour of the summary.
inline constexpr const char* kSummaryWarning = "#FF4500";

/// The colour of value between a (black) and b (the warning colour):
/// t = (value − a) / (b − a) within 0 ... 1, each of red, green and blue
/// (1 − t) × black + t × warning, as "#RRGGBB". A value that is not a number
/// gives the warning colour.
std::string SummaryColour(double value, double a, double b);

/// The summary's HTML lines. The coil is solved first; the duty is listed
/// when the solve succeeded. When something fails on the way, the line
/// "coil not solved..." follows what was built (and the page is closed).
std::vector<std::string> FatSummaryHtml(TCoil& coil, const TCoilUnitChoices& units);

/// The page that shows a circuit picture (its path escaped), 220 pixels high.
std::vector<std::string> CircuitPictureHtml(std::string_view path);

} // namespace pelkaron
