#pragma once
// The input pair of the moist-air state window: from the properties the user
// edited last, the mode in which the state is computed.

#include "thermo/Combin.h"

#include <cstdint>
#include <string_view>

namespace pelkaron {

/// TCombin over the codes of the state window's rows. The codes, by row and in
/// the order of the TAirState fields: p pressure, t dry bulb, b wet bulb,
/// h enthalpy, w humidity ratio, f relative humidity, d dew point, v vapour
/// pressure, s saturation pressure, r density, c specific heat. A new
/// combination holds "tb" (dry bulb and wet bulb, mode 0).
class TAirCombin : public TCombin {
public:
    /// The code table; a code's index is the TAirState field it stands for.
    static constexpr std::string_view kCodes = "ptbhwfdvsrc";

    TAirCombin();

    /// The property at `index` (1..10 into kCodes) was edited: it becomes the most
    /// recent entry and the mode is that of the first usable pair, or 0 (dry bulb
    /// and wet bulb) when none is. Other indices (0, the pressure) change nothing.
    void PropertyEdited(int index);

    /// The input mode for TPsychrometrics::AirState.
    std::uint8_t Mode() const { return mode_; }

protected:
    bool PairUsable() override;

private:
    std::uint8_t mode_ = 0;
    int pairMode_ = 0; // the mode of the pair PairUsable accepted last
};

} // namespace pelkaron
