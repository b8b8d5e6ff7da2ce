#pragma once
// The refrigeration cycle model: a compressor between an evaporator and a
// condenser, balanced by moving the evaporating and condensing temperatures
// until the exchangers' duties agree with the compressor's, followed by the
// rest of the cycle (saturation pressures, mass flow, discharge temperature,
// power input).

#include "equipment/HeatExchangerPort.h"
#include "simulation/CycleStatus.h"

#include <pugixml.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pelkaron {

class TComp;
class TRefrigLib;
class TStreamReader;
class TStreamWriter;
class TXMLFile;

/// An arithmetic fault inside the balance (a secant step through two equal
/// residuals, a value that is no longer finite). The unit's Solve catches it.
class EBalanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A refrigeration cycle with two unknowns, the evaporating temperature Te and
/// the condensing temperature Tc, and two residuals (evaporator duty against
/// compressor capacity, condenser duty against compressor heat rejection).
/// The model refers to its compressor, exchangers and refrigerant library and
/// owns none of them; they must outlive it. Temperatures °C, differences K,
/// duties and power kW, pressures Pa.
class TCycleModel {
public:
    /// Residual tolerance, kW; secant perturbation, K; iteration limit.
    static constexpr double kTolerance = 1e-5;
    static constexpr double kPerturbation = 0.01;
    static constexpr int kMaxIterations = 100;

    /// A cycle of compressor and condenser, with an evaporator or none. The
    /// superheat and subcooling start as the compressor's unit values; lib
    /// answers the property questions of CycleValues.
    TCycleModel(TRefrigLib& lib, TComp& compressor, HeatExchangerPort& condenser,
                HeatExchangerPort* evaporator = nullptr);
    virtual ~TCycleModel() = default;
    TCycleModel(const TCycleModel&) = delete;
    TCycleModel& operator=(const TCycleModel&) = delete;

    /// Evaporator residual at (Te, Tc), kW: evaporator duty − compressor
    /// capacity at the line-corrected temperatures; sets Qe and CompCapacity.
    virtual double EvapResidual(double Te, double Tc);
    /// Condenser residual at (Te, Tc), kW: condenser duty − compressor heat
    /// rejection at the line-corrected temperatures; sets Qc and CompHeatRejection.
    virtual double CondResidual(double Te, double Tc);
    /// The cycle after a balance: Pe, Pc, MassFlow, Tdis and Pw at the current
    /// Te, Tc and Qe. Throws EBalanceError when the enthalpy difference of the
    /// evaporator is zero.
    virtual void CycleValues();

    /// Component-stream form: refrigerant name, compressor model name, duty
    /// factor, line drops and lengths, line sizes, Te, Tc, superheat and
    /// subcooling, then the evaporator's and the condenser's own forms.
    virtual void ReadData(TStreamReader& in);
    virtual void WriteData(TStreamWriter& out) const;
    /// XML form: element "compressor" under parent, then the exchangers' own
    /// elements under the same parent.
    virtual void LoadFromXML(TXMLFile& xml, pugi::xml_node parent);
    virtual void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const;

    /// The secant iteration on the current Te and Tc: steps the variable of
    /// the larger residual (Tc on a tie) until both residuals are within
    /// kTolerance. Returns and keeps Status: Converged, CountOut after more
    /// than kMaxIterations iterations, DataError when an exchanger reported a
    /// failed calculation. Throws EBalanceError on an arithmetic fault (and lets the
    /// exchangers' and the property code's exceptions through).
    TCycleStatus Balance();

    HeatExchangerPort* Evaporator() const { return evaporator_; }
    HeatExchangerPort& Condenser() const { return condenser_; }
    TComp& Compressor() const { return compressor_; }
    TRefrigLib& Lib() const { return lib_; }

    double CompCapacity = 0.0;      ///< compressor capacity of the last evaporator residual, kW
    double CompHeatRejection = 0.0; ///< compressor heat rejection of the last condenser residual, kW
    double Superheat;               ///< suction superheat, K
    double Subcooling;              ///< liquid subcooling, K
    std::string Name = "Refrigeration Cycle";
    double Pe = 0.0;                               ///< saturation pressure at Te, Pa
    double Pc = 0.0;                               ///< saturation pressure at Tc, Pa
    double Te = 5.0;                               ///< evaporating temperature, °C
    double Tc = 45.0;                              ///< condensing temperature, °C
    double Tdis = 0.0;                             ///< discharge temperature, °C
    double Qe = 0.0;                               ///< evaporator duty = cooling capacity, kW
    double Qc = 0.0;                               ///< condenser duty, kW
    double Pw = 0.0;                               ///< compressor power input, kW
    double MassFlow = 0.0;                         ///< refrigerant mass flow, kg/s
    double dts = 0.0;                              ///< saturation-temperature drop of the suction line, K
    double dtd = 0.0;                              ///< saturation-temperature drop of the discharge line, K
    double lSuc = 20.0;                            ///< suction line length, m
    double lLiq = 20.0;                            ///< liquid line length, m
    double lDis = 4.0;                             ///< discharge line length, m
    std::int32_t dSuc = 28;                        ///< suction line nominal size, mm
    std::int32_t dLiq = 12;                        ///< liquid line nominal size, mm
    std::int32_t dDis = 12;                        ///< discharge line nominal size, mm
    TCycleStatus Status = TCycleStatus::Converged; ///< result of the last solve
    std::int32_t Iterations = 0;                   ///< iterations of the last solve
    std::uint8_t RangeFlags = 0; ///< starting values out of range when a solve failed (bits 1, 2, 4, 8)

protected:
    /// What the iteration of Balance leaves when it gives up after its limit:
    /// Te and Tc (stepped once more after the last evaluation), the values of
    /// its last residual evaluations and where the exchangers' next duties
    /// would start.
    struct SecantEnd {
        double Te, Tc, Qe, Qc, CompCapacity, CompHeatRejection;
        HeatExchangerPort::DutyStart condenser, evaporator;
    };

    /// The iteration of Balance, without deferring the exchangers' leaving
    /// air. With end it also stops, with CountOut, as soon as an iteration
    /// starts from exactly what an earlier one started from (Te, Tc, both
    /// residuals and the exchangers' duty starts): it would repeat the same
    /// iterates until its limit. Whenever it ends with CountOut, end receives
    /// what the iteration would have left at its limit, also after such a
    /// stop; the model itself then holds the values of the stop.
    TCycleStatus SecantIteration(SecantEnd* end);
    /// Puts back what the iteration left (the model's values and the
    /// exchangers' duty starts).
    void Restore(const SecantEnd& end);

    /// The cycle's own values of the stream form (without the exchangers').
    void WriteOwnData(TStreamWriter& out) const;
    void ReadOwnData(TStreamReader& in);

private:
    TRefrigLib& lib_;
    TComp& compressor_;
    HeatExchangerPort& condenser_;
    HeatExchangerPort* evaporator_;
};

} // namespace pelkaron
