#include "thermo/AirStateText.h"

#include "base/Format.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

constexpr double kLowestDb = -60.0; // °C
constexpr double kHighestDb = 99.0; // °C
constexpr double kLowestRh = 0.01;  // the driest air a text can give, fraction

double NumberOf(std::string_view part, std::string_view text)
{
    double value = 0;
    if (!TryStrToFloat(part, value))
        throw EAirStateError("\"" + std::string(text) +
                             "\" is not an air state: expected a dry bulb or dry bulb/wet bulb in °C, such as 25/17");
    return value;
}

// A record read from a file may hold anything; one that is not all numbers is bad data.
bool AllFinite(const TAirState& state)
{
    for (int i = 0; i < TAirState::fMa; ++i)
        if (!std::isfinite(state.field(i)))
            return false;
    return true;
}

} // namespace

void ParseAirState(std::string_view text, TAirState& state, double P, double defaultRh, TPsychrometrics& psy)
{
    const size_t slash = text.find('/');
    double db = 0, wb = 0;
    if (slash == std::string_view::npos) {
        db = std::clamp(NumberOf(text, text), kLowestDb, kHighestDb);
        wb = psy.WetBulb(P, db, defaultRh, 3);
    } else {
        db = std::clamp(NumberOf(text.substr(0, slash), text), kLowestDb, kHighestDb);
        wb = std::min(NumberOf(text.substr(slash + 1), text), db);
        wb = std::max(wb, psy.WetBulb(P, db, kLowestRh, 3));
    }
    psy.SetState(state, P, db, wb, 0);
}

std::string FormatAirState(const TAirState& state, std::string_view f)
{
    const std::string pattern = std::string(f) + "/" + std::string(f);
    return Format(pattern, {state.db, state.wb});
}

std::string NormalizeAirState(std::string_view value, double P, double rh, TPsychrometrics& psy)
{
    TAirState state;
    if (value.find('/') != std::string_view::npos)
        ParseAirState(value, state, P, 0.5, psy);
    else
        psy.SetState(state, P, NumberOf(value, value), rh, 3);
    return FormatAirState(state, "%0.1f");
}

std::string NormalizeAirState(double db, double P, double rh, TPsychrometrics& psy)
{
    TAirState state;
    psy.SetState(state, P, db, rh, 3);
    return FormatAirState(state, "%0.1f");
}

std::string ValidateAirState(const TAirState& state, int psyStatus)
{
    if (state.db > 99)
        return "Dry bulb too high...";
    if (state.wb > 99)
        return "Wet bulb too high...";
    if (state.db < -60)
        return "Dry bulb too low...";
    if (state.wb < -60)
        return "Wet bulb too low...";
    // A wet bulb up to 0.1 K above the dry bulb passes; the allowance keeps "exactly
    // 0.1 K" passing when the difference of two decimals is a hair above 0.1.
    if (state.wb - state.db > 0.1 + 1e-9)
        return "Wet Bulb > Dry Bulb °C...";
    if (state.rh < -0.01)
        return "Low Relative Humidity...";
    if (state.rh > 1.01)
        return "High Relative Humidity...";
    if (state.wa < -1e-5)
        return "Absolute Humidity < 0 g/kg...";
    if (psyStatus != 0 || !AllFinite(state))
        return "Bad data...";
    return {};
}

} // namespace pelkaron
