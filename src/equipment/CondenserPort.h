#pragma once
// What a condensing unit, the grid loop of a range and the range file ask of
// the unit's air-cooled condenser coil. TCondCoil implements this interface;
// the simulation code depends only on it, so it is tested with fakes and the
// coil can change inside without touching the solver.

#include "equipment/HeatExchangerPort.h"

#include <string>
#include <string_view>

namespace pelkaron {

struct TAirState;

/// The condenser coil of a condensing unit.
///
/// Duty(Te, Tc) sets Te and Tc on the coil's refrigerant state, solves the
/// coil with its current air-on state and air flow, and returns the heat
/// rejected, kW; Status() is the coil's solve status (0 converged).
class CondenserPort : public HeatExchangerPort {
public:
    // --- air side ---------------------------------------------------------

    /// The air-on state the coil calculates with (the record the coil is
    /// linked to). The grid loop replaces it whole at every point (barometric
    /// pressure kPa, dry bulb °C, 50 % relative humidity) and then calls
    /// SetFaceVelocity.
    virtual TAirState& AirOn() = 0;
    /// Sets the air flow from a face velocity, m/s, at the density of the
    /// current air-on state (air mass = v × face area × ρ).
    virtual void SetFaceVelocity(double v_m_s) = 0;
    /// Barometric pressure of both air records, kPa (each recomputed at it,
    /// keeping its dry and wet bulb); the air flow follows the face velocity.
    virtual void SetPressure(double pa_kPa) = 0;

    // --- refrigerant side -------------------------------------------------

    /// Condensing temperature, °C, of the coil's refrigerant state, set
    /// without solving the coil (the unit's starting value).
    virtual void SetStateTc(double Tc) = 0;

    // --- identity, as the range file keeps it -------------------------------

    /// The coil's model designation (its size text), for example
    /// "686 x 1400  3r  8f  9c".
    virtual std::string Designation() const = 0;
    /// Takes a model designation of the coil's maker. False, and nothing
    /// changed, when the text does not read as a designation.
    virtual bool SetDesignation(std::string_view text) = 0;
    /// Coil maker name of the coil's model record ("Typical").
    virtual std::string CoilMaker() const = 0;
    /// The maker's model of the coil as a model text line (the coil makers
    /// database's line form); empty when the coil has none.
    virtual std::string ModelRecText() const = 0;
    /// Takes maker and the maker's model a model text line describes, read
    /// and completed as the coil makers database reads such lines.
    virtual void SetMakerModel(std::string_view maker, std::string_view modelText) = 0;
    /// SetMakerModel without any substitute: only a maker the coil makers
    /// database lists, and a line that reads as one of its models (or as a
    /// complete model of its own); otherwise nothing changes. Never writes the
    /// database. Returns what is missing ("Coil maker X not found in
    /// <database>"), empty when the coil took the model.
    virtual std::string TakeMakerModel(std::string_view maker, std::string_view modelText) = 0;
};

} // namespace pelkaron
