// Air-state texts ("25/17"): the first line of the input is the barometric
// pressure (kPa; 101.325 when it does not read), the rest the text. A text
// either reads or throws EAirStateError, and no state ever holds a NaN or an
// infinity.

#include "FuzzSupport.h"

#include "base/Format.h"
#include "thermo/AirStateText.h"

#include <cmath>

using namespace pelkaron;

namespace {

bool AllFinite(const TAirState& s)
{
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        if (!std::isfinite(s.field(i)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view pressureText;
    std::string_view text;
    fuzz::SplitFirstLine(fuzz::Bytes(data, size), pressureText, text);
    const double P = StrToFloatDef(pressureText, 101.325);

    TPsychrometrics psy;
    TAirState state;
    try {
        ParseAirState(text, state, P, 0.5, psy);
        FUZZ_CHECK(AllFinite(state));
        (void)FormatAirState(state);
        (void)FormatAirState(state, "%0.3f");
        (void)ValidateAirState(state, psy.PsyStatus());
    } catch (const EAirStateError&) {}
    try {
        (void)NormalizeAirState(text, P, 0.5, psy);
    } catch (const EAirStateError&) {}
    double db = 0.0;
    if (TryStrToFloat(text, db))
        (void)NormalizeAirState(db, P, 0.5, psy);
    return 0;
}
