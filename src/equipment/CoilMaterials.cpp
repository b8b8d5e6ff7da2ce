/*
 * Holds a fixed table of coil construction materials, looked up by index or by short name. Every
 * index lookup stays inside the table.
 */
#include "equipment/CoilMaterials.h"

#include <array>

#include "base/StringHelpers.h"

namespace pelkaron {

namespace {

// The row order must match the index constants kCopper ... kEpoxyAluminium in the header.
constexpr std::array<TCoilMaterial, kCoilMaterialCount> kMaterials = {{
    {"Cu", "Copper", 8900.0, 0.384, 0.394},
    {"Al", "Aluminium", 2700.0, 0.209, 0.904},
    {"St", "Steel", 7850.0, 0.054, 0.49},
    {"GI", "Galvanised Iron", 7800.0, 0.054, 0.49},
    {"SS", "Stainless Steel", 7800.0, 0.054, 0.49},
    {"Ale", "Epoxy Coated Aluminium", 2700.0, 0.19, 0.904},
}};

} // namespace

bool IsCoilMaterial(int index) { return index >= 0 && index < kCoilMaterialCount; }

const TCoilMaterial& CoilMaterial(int index)
{
    // An index outside 0 ... 5 returns the copper row.
    return kMaterials[static_cast<std::size_t>(IsCoilMaterial(index) ? index : kCopper)];
}

int CoilMaterialIndexOf(std::string_view name, int fallback)
{
    // A linear search ignoring case, where the first match wins; "al" gives 1.
    for (int i = 0; i < kCoilMaterialCount; ++i) {
        if (SameText(kMaterials[static_cast<std::size_t>(i)].Short, name))
            return i;
    }
    return fallback;
}

} // namespace pelkaron
