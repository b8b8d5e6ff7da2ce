#pragma once
// Air-state texts ("25/17": dry bulb / wet bulb in °C) and the validation of a
// state with the messages the windows show.

#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelkaron {

/// A text that does not hold an air state; what() says which text and why.
class EAirStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Fills `state` from "db/wb" or "db" (°C) at pressure P (kPa). A lone dry bulb
/// takes the wet bulb at relative humidity defaultRh (fraction). The dry bulb is
/// clamped to -60..99 °C and the wet bulb to between the wet bulb at 1 % relative
/// humidity and the dry bulb. Throws EAirStateError when the text does not hold
/// the numbers; psy holds the status of the state's computation.
void ParseAirState(std::string_view text, TAirState& state, double P, double defaultRh, TPsychrometrics& psy);

/// "db/wb" of a state, each with number format f ("%0.1f" gives "25.0/17.0").
std::string FormatAirState(const TAirState& state, std::string_view f = "%0.1f");

/// "%0.1f/%0.1f" of the state a value describes at pressure P (kPa): a text with
/// "/" is read as ParseAirState reads it (default relative humidity 0.5), any
/// other text is a dry bulb (°C) at relative humidity rh (fraction). Throws
/// EAirStateError when the text holds no number.
std::string NormalizeAirState(std::string_view value, double P, double rh, TPsychrometrics& psy);
/// The same for a dry bulb given as a number, °C.
std::string NormalizeAirState(double db, double P, double rh, TPsychrometrics& psy);

/// Empty when the state is acceptable, otherwise the first message that applies
/// ("Dry bulb too high...", ..., "Bad data..." when psyStatus, the status of the
/// computation that gave the state, is not 0).
std::string ValidateAirState(const TAirState& state, int psyStatus);

} // namespace pelkaron
