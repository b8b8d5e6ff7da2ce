#pragma once
// A fluid that changes phase in the exchanger: heat flux, enthalpy change and
// the vapour-side properties.

#include "thermo/Fluid.h"

namespace pelkaron {

/// A fluid condensing or evaporating in the tubes.
class TPhaseChangeFluid : public TFluid {
public:
    double Flux = 0; // heat flux through the tube wall, kW/m²
    double dh = 0;   // enthalpy change across the exchanger, kJ/kg (set by the refrigerant state)
    double hfg = 0;  // latent heat, kJ/kg
    double vv = 0;   // saturated-vapour specific volume, m³/kg
    double mug = 0;  // vapour dynamic viscosity, Pa·s

    /// Appends Flux, hfg, vv after the base values (dh and mug are not streamed).
    void WriteStream(TStreamWriter& writer) const override;
    /// Reads "Flux", "hfg", "vv", "mug" after the base values.
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) override;
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const override;

protected:
    void ReadValues(TStreamReader& reader, bool apply) override;
};

} // namespace pelkaron
