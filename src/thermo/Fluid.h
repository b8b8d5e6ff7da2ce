#pragma once
// A fluid stream inside a heat exchanger: temperatures, mass flow and the
// transport properties the heat-transfer correlations need.

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace pelkaron {

class TStreamReader;
class TStreamWriter;
class TXMLFile;

/// The base of every fluid. It keeps the values; what the properties are is
/// up to the derived class (UpdateProperties). Persists itself in the
/// component stream and as child elements directly under a parent XML node.
class TFluid {
public:
    TFluid() = default;
    virtual ~TFluid() = default;

    double P = 0;             // pressure, Pa (stored for a plain fluid)
    double t = 0;             // mean temperature, °C
    double tfi = 0;           // inlet temperature, °C
    double tfo = 0;           // outlet temperature, °C
    std::string Caption;      // display name
    double m = 0;             // mass flow, kg/s
    double ro = 0;            // density, kg/m³
    double Cp = 0;            // specific heat, kJ/(kg·K)
    double mu = 0;            // dynamic viscosity, Pa·s
    double Ko = 0;            // thermal conductivity, kW/(m·K)
    double Pr = 0;            // Prandtl number
    bool UserProps = false;   // user-given properties (stored only)
    double UserRo = 983.3;    // kg/m³
    double UserCp = 4.185;    // kJ/(kg·K)
    double UserMu = 0.000463; // Pa·s
    double UserKo = 0.000653; // kW/(m·K)
    int32_t TempClamped = 0;  // 1 once an update had to clamp the temperature

    /// Mean temperature, °C.
    virtual double GetT() const;
    /// Sets the mean temperature (°C) keeping the inlet: tfo = 2x - tfi; then
    /// updates the properties.
    virtual void SetT(double x);
    /// The fluid's name.
    virtual std::string Name() const = 0;
    /// Name by default.
    virtual std::string Description() const;
    /// Empty by default.
    virtual std::string Notes() const;
    /// Stores the pressure, Pa.
    virtual void SetP(double pressure);
    /// The stored pressure, Pa.
    virtual double GetP() const;
    /// Recomputes the properties at the current temperature.
    virtual void UpdateProperties() = 0;

    /// Reads the values written by WriteStream. All or nothing: a truncated or
    /// malformed stream throws EStreamError before any value changes.
    void ReadStream(TStreamReader& reader);
    /// Appends t, tfi, tfo, Caption, m, Cp, ro, Ko, mu, Pr, UserCp, UserRo,
    /// UserKo, UserMu; derived classes append theirs after.
    virtual void WriteStream(TStreamWriter& writer) const;
    /// Reads the values under parent (current values as defaults; UserProps
    /// defaults to false). Does not update the properties.
    virtual void LoadFromXML(TXMLFile& xml, pugi::xml_node parent);
    /// Writes the values as child elements of parent.
    virtual void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const;

protected:
    TFluid(const TFluid&) = default;
    TFluid& operator=(const TFluid&) = default;

    /// Reads this class's part of the stream after its base's; assigns the
    /// values only when apply is set (the first pass checks the stream).
    virtual void ReadValues(TStreamReader& reader, bool apply);
};

} // namespace pelkaron
