#pragma once
// The record of one refrigerant: identity, critical and limit data and the
// coefficients of the property correlations of the refrigerant library.

#include <array>
#include <cstdint>
#include <string>

namespace pelkaron {

/// One refrigerant's data, as read from a section of the refrigerant data
/// file. Temperatures in °C; the correlations take T in °C and give the
/// library's interface units (Pa, J/kg, m³/kg). Fields the library never reads
/// (CASNumber, Components, RefState, SourceFile, FluidType, DCrit, wm, TTrip,
/// th, cv, kv, si) are kept so that the record is complete.
struct TRefrigData {
    int32_t InternalNumber = 0; // number used in binary files
    std::string RNumber;        // designation, e.g. "R22"
    std::string Formula;
    std::string ChemicalName;
    std::string CASNumber;
    int32_t Components = 1;
    std::string RefState;       // enthalpy reference state
    std::string SourceFile;     // data source of the fit
    std::string FluidType;      // family description
    double TCrit = 0;           // critical temperature, °C
    double PCrit = 0;           // critical pressure, kPa
    double DCrit = 0;           // critical density, kg/m³
    double wm = 0;              // molar mass, kg/kmol
    double TTrip = 0;           // triple point, °C
    double TBoil = 0;           // normal boiling point, °C
    double TMax = 0;            // upper temperature of the fits, °C
    double TMin = 0;            // lower temperature of the fits, °C
    std::array<double, 3> dp{}; // dew line, Antoine form: ln P(Pa) = dp0 + dp1 / (T + dp2)
    std::array<double, 3> bp{}; // bubble line, same form
    std::array<double, 4> lh{}; // saturated-liquid enthalpy, J/kg, cubic in T
    std::array<double, 4> th{}; // liquid temperature as a cubic in enthalpy
    std::array<double, 5> vh{}; // saturated-vapour enthalpy, J/kg: cubic in T plus vh4
    std::array<double, 6> sh{}; // superheat correction of the vapour enthalpy
    std::array<double, 6> vv{}; // saturated-vapour volume, m³/kg
    std::array<double, 6> sv{}; // superheat correction of the vapour volume
    std::array<double, 8> ic{}; // isentropic exponent at saturated suction
    std::array<double, 4> sc{}; // superheat correction of the isentropic exponent
    std::array<double, 4> lv{}; // saturated-liquid volume, m³/kg, cubic in T
    std::array<double, 5> cl{}; // liquid specific heat, J/(kg·K), quartic in T
    std::array<double, 5> cv{}; // vapour specific heat, J/(kg·K), quartic in T
    std::array<double, 4> ul{}; // liquid viscosity, µPa·s, cubic in T
    std::array<double, 4> uv{}; // vapour viscosity, µPa·s, cubic in T
    std::array<double, 4> kl{}; // liquid conductivity, mW/(m·K), cubic in T
    std::array<double, 4> kv{}; // vapour conductivity, mW/(m·K), cubic in T
    std::array<double, 4> si{}; // surface tension, mN/m, cubic in T

    bool operator==(const TRefrigData&) const = default;
};

/// The built-in R22 record: the default of every key of the data file and the
/// refrigerant used when a name is not found.
const TRefrigData& BuiltInR22();

} // namespace pelkaron
