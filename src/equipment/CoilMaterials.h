#pragma once
// The materials a fin-and-tube coil is made of (fins, tubes, casing), with the
// properties the geometry and the heat-transfer model use.

#include <string>
#include <string_view>

namespace pelkaron {

/// One construction material.
struct TCoilMaterial {
    std::string_view Short; ///< short name, "Cu"
    std::string_view Long;  ///< long name, "Copper"
    double Density;         ///< kg/m³
    double Conductivity;    ///< kW/(m·K)
    double SpecificHeat;    ///< kJ/(kg·K)
};

/// Number of materials (6).
inline constexpr int kCoilMaterialCount = 6;

/// Material indices.
inline constexpr int kCopper = 0;
inline constexpr int kAluminium = 1;
inline constexpr int kSteel = 2;
inline constexpr int kGalvanisedIron = 3;
inline constexpr int kStainlessSteel = 4;
inline constexpr int kEpoxyAluminium = 5;

/// True for 0 ... kCoilMaterialCount - 1.
bool IsCoilMaterial(int index);

/// The material of index; an index outside the table gives copper, so a
/// lookup can never leave the table (readers refuse such indices first).
const TCoilMaterial& CoilMaterial(int index);

/// Index of the material whose short name is name (case ignored), or
/// fallback when there is none.
int CoilMaterialIndexOf(std::string_view name, int fallback);

} // namespace pelkaron
