#pragma once
// TCondCoil: the air-cooled condenser coil of a condensing unit. Given the
// evaporating and condensing temperatures it works out the heat rejected to
// the air (Duty), the condensing coefficient, the refrigerant mass flow, the
// leaving air, the liquid-line connection size and the temperature profile
// along the coil.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/PropertyMemo.h"
#include "equipment/CondenserPort.h"
#include "equipment/RefrigCoil.h"
#include "thermo/CondRefrigState.h"
#include "thermo/CondensingRefrig.h"

namespace pelkaron {

/// The condenser coil. Temperatures °C, duties kW, mass flows kg/s,
/// refrigerant pressure drop kPa.
///
/// A coil starts with its own air records ("30.0/20.0" at 101.325 kPa) and its
/// own condensing refrigerant (at 49 °C, the library's current refrigerant);
/// Link replaces them with the records and the fluid of its owner. A coil
/// works with one refrigerant library and is used by one thread at a time;
/// coils with libraries of their own may run in parallel.
class TCondCoil final : public TRefrigCoil, public CondenserPort {
public:
    /// Subcooling the coil dialog gives a new coil, K.
    static constexpr double kDefaultSubcooling = 5.0;
    /// Passes after which a solve gives up (status 2 after pass 101, counted from 0).
    static constexpr int kMaxPass = 100;

    /// A condenser coil of maker's model with tube code tubeCode, sized by
    /// modelText (size text), with subcooling sc (K).
    TCondCoil(TRefrigLib& lib, TCoilMakers* makers, std::string_view maker, double sc, std::string_view modelText,
              int tubeCode);
    ~TCondCoil() override;

    /// Links the entering and leaving air records and the condensing fluid
    /// (none owned; they must outlive the coil), keeping the face velocity.
    void Link(TAirState& airOn, TAirState& airOff, TCondensingRefrig& fluid);

    TCondRefrigState& CondState() const { return *condState_; }
    TCondensingRefrig& CondFluid() const { return *condFluid_; }

    /// Passes the last solve ran.
    int Passes() const { return passes_; }

    /// Heat rejected to the air, kW, with the refrigerant evaporating at te and
    /// condensing at tc: sets both on the state and solves.
    double Duty(double te, double tc) override;
    /// Solves the coil at the state's condensing temperature and the current
    /// air; returns Status: None converged, CountOut not converged, DataError
    /// no air flow or a temperature that is not a number.
    TExchangerStatus Solve() override;
    /// The condensing coefficient hc, kW/(m²·K), at the fluid's heat flux;
    /// sets the fluid's CondRate.
    double CondensingCoefficient();
    /// Liquid-line size code, mm, of the smallest copper line of 20 m whose
    /// saturation-temperature drop at twice the mass flow stays within 0.6 K;
    /// −1 when none does. Sets the state's Vr.
    int PipeConnection() override;
    /// Temperatures along the coil in 100 equal area steps from the refrigerant
    /// inlet: Profile rows refrigerant, air, wall and the air's dew point.
    /// Returns (and gives in total) the summed duty, kW; 0 before a solve.
    double ComputeProfile(double& total) override;
    /// Serpentine index 119 (one circuit per tube high).
    void ResetSerpentine() override;

    /// Takes everything source keeps in a data file (the exchanger's results,
    /// the geometry, both air records, the air flow, the fluid with its
    /// refrigerant and the refrigerant state) into this coil exactly; the
    /// links of this coil stay. A coil read into a scratch coil is swapped in
    /// this way only once the whole file was read. Throws EStreamError (this
    /// coil unchanged) only when source holds values no coil can hold.
    void Assign(const TCondCoil& source);

    /// A coil of its own (its own air records and fluid) on the same library
    /// and coil makers database, holding what Assign takes and this coil's
    /// calibration factors and design settings.
    std::unique_ptr<TCondCoil> Clone() const;

    /// The TCoil stream, the fluid's stream, then the subcooling.
    void WriteStream(TStreamWriter& out) const override;
    /// Reads what WriteStream wrote, all or nothing (EStreamError); then the
    /// state takes the fluid's temperature.
    void ReadStream(TStreamReader& in) override;

    // ------------------------------------------------------------ CondenserPort

    TExchangerStatus Status() const override { return TCustomHeatExchanger::Status(); }
    TAirState& AirOn() override { return TCoil::AirOn(); }
    const TAirState& AirOn() const { return TCoil::AirOn(); }
    void SetFaceVelocity(double v_m_s) override { TCoil::SetFaceVelocity(v_m_s); }
    void SetPressure(double pa_kPa) override { TCoil::SetPressure(pa_kPa); }
    void SetStateTc(double Tc) override;
    bool DeferLeavingAir(bool deferred) override;
    /// The passes of a duty start from the coil's Qt and its fluid's heat
    /// flux as the last duty left them; SetDutyStart sets both.
    DutyStart GetDutyStart() const override;
    void SetDutyStart(const DutyStart& start) override;
    std::string Designation() const override;
    bool SetDesignation(std::string_view text) override;
    std::string CoilMaker() const override;
    std::string ModelRecText() const override;
    void SetMakerModel(std::string_view maker, std::string_view modelText) override;
    std::string TakeMakerModel(std::string_view maker, std::string_view modelText) override;
    void WriteData(TStreamWriter& out) const override { WriteStream(out); }
    void ReadData(TStreamReader& in) override { ReadStream(in); }
    /// The element "condcoil" under parent: the coil's values, then "refstate".
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const override;
    /// Reads "condcoil" under parent; nothing changes without it.
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) override;

private:
    // The solve; propertiesCurrent says the fluid's properties were just
    // updated at its temperature (Duty), so the first pass need not redo it.
    TExchangerStatus SolveCoil(bool propertiesCurrent);
    void NoAirFlow();
    // The parts of the condensing coefficient that depend on the fluid's
    // properties alone: 0.8 · 0.951 · k, and g ρl (ρl − ρv).
    struct FilmTerms {
        double factor;
        double density;
    };
    static FilmTerms FilmTermsOf(const TCondensingRefrig& f);
    double CondensingCoefficient(const FilmTerms& film);
    // Sets the leaving air's dry bulb (°C) and humidity ratio and finishes the
    // record, or leaves that to FinishLeavingAir while deferred.
    void SetLeavingAir(double db, double wa);
    void FinishLeavingAir();

    TCondensingRefrig ownFluid_;
    TCondRefrigState* condState_;
    TCondensingRefrig* condFluid_;
    int passes_ = 0;
    PropertyMemo<1, double, 1> bypass_; // the bypass factor of its last exponent
    bool deferLeavingAir_ = false;
    bool leavingAirPending_ = false; // the leaving air awaits FinishLeavingAir
};

} // namespace pelkaron
