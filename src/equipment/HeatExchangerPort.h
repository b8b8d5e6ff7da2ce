#pragma once
// What a refrigeration cycle asks of one of its heat exchangers: the duty at a
// pair of saturation temperatures, whether that calculation succeeded, and the
// exchanger's own stream and XML forms, which the cycle's forms embed.

#include <pugixml.hpp>

namespace pelkaron {

class TStreamReader;
class TStreamWriter;
class TXMLFile;

/// A heat exchanger of a refrigeration cycle as the balance solver sees it.
/// The condenser coil implements it (through CondenserPort); tests use fakes.
class HeatExchangerPort {
public:
    virtual ~HeatExchangerPort() = default;

    /// Heat exchanged, kW, with the refrigerant evaporating at Te °C and
    /// condensing at Tc °C. Calculates the exchanger at its current air state
    /// and air flow. May throw; the balance solver catches every exception.
    virtual double Duty(double Te, double Tc) = 0;
    /// Status of the last Duty calculation: 0 converged; any other value
    /// (2 not converged, 5 data error ...) counts as a failed calculation.
    virtual int Status() const = 0;

    /// Appends the exchanger's component-stream form.
    virtual void WriteData(TStreamWriter& out) const = 0;
    /// Reads the form WriteData wrote; throws EStreamError on truncated or
    /// malformed data.
    virtual void ReadData(TStreamReader& in) = 0;
    /// Writes the exchanger's own element(s) under parent (nothing without one).
    virtual void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const = 0;
    /// Reads the exchanger's own element(s) under parent; missing values keep
    /// the current ones.
    virtual void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) = 0;
};

} // namespace pelkaron
