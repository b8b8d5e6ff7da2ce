#pragma once
// What a refrigeration cycle asks of one of its heat exchangers: the duty at a
// pair of saturation temperatures, whether that calculation succeeded, and the
// exchanger's own stream and XML forms, which the cycle's forms embed.

#include "equipment/ExchangerStatus.h"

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
    /// Status of the last Duty calculation: None converged; any other value
    /// (CountOut, DataError ...) counts as a failed calculation.
    virtual TExchangerStatus Status() const = 0;

    /// While a balance runs only the duties count. With deferred set the
    /// exchanger may leave its leaving-air record unfinished after a duty (what
    /// the duty needs set, the rest as an earlier duty left it); clearing it
    /// finishes the record exactly as the last duty would have. While deferred
    /// only Duty, Status and the air flow may be used. Returns the previous
    /// setting. DeferredLeavingAir sets and restores it.
    virtual bool DeferLeavingAir(bool deferred) { return false; }

    /// What the exchanger's next duty starts its own iteration from: the duty
    /// (kW) and heat flux (kW/m²) the last duty ended with. A balance that
    /// tries points it then discards puts it back, so that the next duty
    /// comes out, bit for bit, as it would have without them. An exchanger
    /// whose duty does not depend on an earlier one keeps nothing (zeros).
    struct DutyStart {
        double duty;
        double flux;
        bool operator==(const DutyStart&) const = default;
    };
    virtual DutyStart GetDutyStart() const { return {}; }
    virtual void SetDutyStart(const DutyStart& start) {}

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

/// Defers an exchanger's leaving air for the lifetime of the object (a
/// balance, a grid of balances) and then puts the previous setting back,
/// which finishes the record when that ends the deferral, also when an
/// exception leaves the scope.
class DeferredLeavingAir {
public:
    explicit DeferredLeavingAir(HeatExchangerPort& exchanger)
        : exchanger_(exchanger), before_(exchanger.DeferLeavingAir(true))
    {}
    ~DeferredLeavingAir() { exchanger_.DeferLeavingAir(before_); }
    DeferredLeavingAir(const DeferredLeavingAir&) = delete;
    DeferredLeavingAir& operator=(const DeferredLeavingAir&) = delete;

private:
    HeatExchangerPort& exchanger_;
    bool before_;
};

} // namespace pelkaron
