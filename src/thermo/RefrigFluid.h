#pragma once
// A refrigerant in the tubes; its properties come from the refrigerant
// library at the fluid's temperature.

#include "thermo/PhaseChangeFluid.h"

namespace pelkaron {

class TRefrigLib;

/// A refrigerant fluid. It owns no refrigerant: it answers for the library's
/// current refrigerant, selects it when read from a stream or XML, and
/// changing the selection elsewhere changes what its next update computes.
class TRefrigFluid : public TPhaseChangeFluid {
public:
    /// A fluid at t °C (inlet and outlet too), no mass flow; selects refName in
    /// the library, updates the properties; Flux 10 kW/m².
    TRefrigFluid(TRefrigLib& lib, std::string caption, double t, const std::string& refName);

    TRefrigLib& Lib() const { return *lib_; }

    /// The library's current refrigerant.
    std::string RefName() const;
    /// Selects the refrigerant in the library; Caption becomes the selected name.
    void SetRefName(const std::string& name);
    /// The library's list index of the current refrigerant.
    int RefIndex() const;
    /// Selects by list index; Caption becomes the selected name.
    void SetRefIndex(int index);

    /// t = tfi = tfo = x (°C), then updates the properties.
    void SetT(double x) override;
    /// Sets the temperature to the dew temperature at P Pa.
    void SetP(double pressure) override;
    /// Saturation pressure, Pa, at t; at 20 °C when t is not between the
    /// minimum and the critical temperature.
    double GetP() const override;
    /// Liquid Cp, density, conductivity, viscosity, vapour viscosity and
    /// volume, latent heat and Prandtl number at t, limited to the library's
    /// temperature range (TempClamped set when the limit moved t by > 0.1 K);
    /// a Flux <= 0 becomes 10 and one above 1e6 becomes 100 kW/m².
    void UpdateProperties() override;

    /// Appends the refrigerant's InternalNumber; reading selects that number.
    void WriteStream(TStreamWriter& writer) const override;
    /// Reads "RNum" (the refrigerant name) after the base values and selects
    /// it; without it the current refrigerant stays.
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) override;
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const override;

protected:
    void ReadValues(TStreamReader& reader, bool apply) override;

private:
    TRefrigLib* lib_; // never null
};

} // namespace pelkaron
