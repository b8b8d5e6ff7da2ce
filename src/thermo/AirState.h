#pragma once
// The moist-air state record: fifteen doubles, 120 bytes, copied whole between
// objects and stored byte for byte in ".psx" files, so its layout is fixed.

#include <cstddef>
#include <type_traits>

namespace pelkaron {

/// One moist-air state. The first eleven fields are, in this order, the
/// properties the user can name (their one-letter codes p t b h w f d v s r c
/// number them 0..10); the library fills the first fourteen.
struct TAirState {
    double pa = 0.0; ///< barometric pressure, kPa
    double db = 0.0; ///< dry bulb, °C
    double wb = 0.0; ///< wet bulb, °C
    double ha = 0.0; ///< enthalpy, kJ/kg dry air
    double wa = 0.0; ///< humidity ratio, kg water / kg dry air
    double rh = 0.0; ///< relative humidity, fraction
    double td = 0.0; ///< dew point, °C
    double pv = 0.0; ///< vapour pressure, kPa
    double ps = 0.0; ///< saturation pressure at the dry bulb, kPa
    double ro = 0.0; ///< density of the moist air, kg/m³
    double cp = 0.0; ///< specific heat, kJ/(kg·K) per kg dry air
    double v = 0.0;  ///< specific volume, m³/kg dry air
    double k = 0.0;  ///< thermal conductivity of the air, kW/(m·K)
    double mu = 0.0; ///< dynamic viscosity of the air, Pa·s
    double ma = 0.0; ///< not touched by the library; the coil keeps its air mass flow here, kg/s

    /// The number of fields and the index of each one.
    static constexpr int kFieldCount = 15;
    enum Field : int { fPa, fDb, fWb, fHa, fWa, fRh, fTd, fPv, fPs, fRo, fCp, fV, fK, fMu, fMa };

    /// Field by index 0..14 (the order above).
    double& field(int index);
    double field(int index) const;
};

static_assert(sizeof(TAirState) == 120, "a TAirState is stored raw as 120 bytes");
static_assert(std::is_standard_layout_v<TAirState> && std::is_trivially_copyable_v<TAirState>,
              "a TAirState is copied and stored as raw bytes");
static_assert(offsetof(TAirState, pa) == 0 && offsetof(TAirState, cp) == 80 && offsetof(TAirState, ma) == 112,
              "fields in their stored order");

} // namespace pelkaron
