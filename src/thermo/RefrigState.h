#pragma once
// The refrigerant side of a coil within its cycle: evaporating and condensing
// temperatures, superheat, subcooling and compressor efficiency, from which a
// coil duty gives the refrigerant mass flow.

#include <pugixml.hpp>

namespace pelkaron {

class TRefrigFluid;
class TRefrigLib;
class TXMLFile;

/// The cycle conditions around a refrigerant coil. Abstract: the derived
/// state says which temperature its fluid carries. Saved in XML as the element
/// "refstate" under a parent, with its fluid inside.
class TRefrigState {
public:
    explicit TRefrigState(TRefrigLib& lib) : lib_(&lib) {}
    virtual ~TRefrigState() = default;

    TRefrigFluid* Fluid = nullptr; // the refrigerant fluid, not owned
    double Vr = 0;                 // refrigerant velocity in the tubes, m/s
    double FPhase = 10.0;          // two-phase multiplier of the refrigerant pressure drop
    double RefRatio = 1.0;         // share of the mass flow used for the flow per circuit
    double sh = 7.5;               // suction superheat, K
    double sc = 5.0;               // liquid subcooling, K
    double Ie = 0.7;               // compressor isentropic efficiency

    /// Condensing temperature, °C.
    virtual double GetTc() const = 0;
    /// Evaporating temperature, °C.
    virtual double GetTe() const = 0;
    virtual void SetTc(double x) = 0;
    virtual void SetTe(double x) = 0;
    /// Sets the fluid's enthalpy change and mass flow for a duty Q_kW.
    virtual void SetDuty(double Q_kW) = 0;

    /// Loads from "refstate" under parent: the fluid first, then "te" (SetTe),
    /// "tc" (SetTc, which updates the fluid), "Vr", "FPhase", "RefRatio", "sh",
    /// "sc", "Ie", each with the current value as default. Nothing changes when
    /// "refstate" is missing.
    virtual void LoadFromXML(TXMLFile& xml, pugi::xml_node parent);
    /// Saves into "refstate" under parent: the fluid first, then te, tc, Vr,
    /// FPhase, RefRatio, sh, sc, Ie ("%0.3f").
    virtual void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const;

    TRefrigLib& Lib() const { return *lib_; }

protected:
    /// The fluid; throws std::logic_error when none was set.
    TRefrigFluid& RequireFluid() const;

private:
    TRefrigLib* lib_; // never null
};

} // namespace pelkaron
