#pragma once
// The refrigerant property library: the refrigerant data file, the current
// refrigerant and its properties from closed-form correlations.

#include "base/PropertyMemo.h"
#include "thermo/RefrigData.h"
#include "thermo/Root.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelkaron {

class TMemIniFile;

/// A coefficient list of the refrigerant data file that is too short or holds
/// an item that is not a number; what() names the file, the section and the key.
class ERefrigDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one source of refrigerant properties. It reads the data file once when
/// created, keeps one refrigerant current and answers every property question
/// for it. Interface units: temperature °C, temperature difference K, pressure
/// Pa (absolute), enthalpy J/kg, specific volume m³/kg, specific heat
/// J/(kg·K), viscosity Pa·s, conductivity W/(m·K).
///
/// The program creates one library and hands it to whoever needs it; an
/// instance is not shared between threads (each thread creates its own).
/// Property calls neither touch the file nor allocate. The saturation
/// pressure, dew temperature, vapour volumes and compression work remember
/// their last answers (a solve asks for the same ones many times) and set the
/// same Status when they answer from them; even the const calls must not run
/// on two threads at once.
///
/// Status records the most recent problem and is never reset: 1 name or number
/// not found, 2 temperature below saturation, 3 condensing below evaporating
/// temperature, 5 the search of SuperheatTemperature did not converge, 6 a
/// transport fit gave zero and R22's coefficients were used instead.
class TRefrigLib {
public:
    static constexpr int kNotFound = 1;
    static constexpr int kBelowSaturation = 2;
    static constexpr int kNegativeLift = 3;
    static constexpr int kNoConvergence = 5;
    static constexpr int kTransportFallback = 6;

    /// Reads the data file (a missing or unreadable file acts as an empty one),
    /// builds the sorted name list and selects "R22". Throws ERefrigDataError
    /// when the file's R22 section holds a broken coefficient list.
    explicit TRefrigLib(const std::string& dataFile);
    ~TRefrigLib();
    TRefrigLib(const TRefrigLib&) = delete;
    TRefrigLib& operator=(const TRefrigLib&) = delete;

    /// The data file the library was created from.
    const std::string& FileName() const { return fileName_; }

    // --- Selection ---------------------------------------------------------

    /// RNumber of the current record.
    const std::string& Refrigerant() const { return data_.RNumber; }
    /// Selects the section of that name (ignoring case). Selecting the
    /// refrigerant last loaded does nothing. An unknown name makes the built-in
    /// R22 record current with Status 1. A broken coefficient list throws
    /// ERefrigDataError and leaves the previous refrigerant current.
    void SetRefrigerant(const std::string& name);
    /// Place of the current refrigerant in the name list (-1 when absent).
    int RefIndex() const { return index_; }
    /// Selects the name at that place; an index outside the list sets Status 1
    /// and keeps the current refrigerant.
    void SetRefIndex(int index);
    /// InternalNumber of the current record.
    int RefNumber() const { return data_.InternalNumber; }
    /// Selects the first listed section with that InternalNumber; none sets
    /// Status 1 and keeps the current refrigerant.
    void SetRefNumber(int number);
    /// Selects the next / previous name of the list, wrapping around at the
    /// ends (nothing happens with an empty list).
    void NextRefrigerant();
    void PrevRefrigerant();
    /// "R22 (chlorodifluoromethane, CHClF2)".
    std::string Description() const;
    /// The current record.
    const TRefrigData& Data() const { return data_; }

    // --- The name list: sections of the data file, sorted ignoring case ----

    const std::vector<std::string>& Names() const { return names_; }
    /// Place of the section name in the list (ignoring case), -1 when absent.
    int IndexOfName(const std::string& name) const;
    /// InternalNumber of the listed section of that name (ignoring case), -1
    /// when the name is not listed.
    int RefrigNumberOf(const std::string& name) const;
    /// Index of the first listed section with that InternalNumber, 0 if none.
    int RefrigIndexOf(int number) const;
    /// Name of the first listed section with that InternalNumber, "R22" if none.
    std::string RefrigNameOf(int number) const;

    /// The most recent problem (0 when there was none).
    int Status() const { return status_; }
    /// How many problems were recorded so far (each one that set Status):
    /// tells a caller whether its property calls recorded one.
    std::uint64_t ProblemCount() const { return problemCount_; }
    /// Records status as the most recent problem: for a caller that answers
    /// from what it remembers of earlier property calls, which recorded it.
    void RecordProblem(int status);
    /// Changes whenever another refrigerant record is loaded: what a caller
    /// remembers of the property calls holds while it stays the same.
    std::uint64_t DataVersion() const { return dataVersion_; }

    // --- Properties of the current refrigerant ------------------------------

    /// Saturation pressure on the dew line, Pa, at T °C.
    double SatPressure(double T) const;
    /// Dew-point temperature, °C, at P Pa.
    double DewTemperature(double P) const;
    /// Bubble-point temperature, °C, at P Pa.
    double BubbleTemperature(double P) const;
    /// Dew minus bubble temperature, K, at P Pa.
    double Glide(double P) const;
    /// °C.
    double CriticalTemperature() const { return data_.TCrit; }
    /// Pa.
    double CriticalPressure() const { return data_.PCrit * 1000.0; }
    /// Normal boiling point, °C.
    double BoilingPoint() const { return data_.TBoil; }
    /// Lower limit of the fits, °C, never below -273.
    double MinTemperature() const;
    /// Upper limit for property evaluation, °C: 0.8 TCrit + 0.2 TMax.
    double MaxTemperature() const;
    /// Saturated-liquid specific volume, m³/kg.
    double LiquidVolume(double T) const;
    /// Liquid specific heat, J/(kg·K).
    double LiquidCp(double T) const;
    /// Liquid dynamic viscosity, Pa·s.
    double LiquidViscosity(double T);
    /// Vapour dynamic viscosity, Pa·s.
    double VaporViscosity(double T);
    /// Liquid thermal conductivity, W/(m·K).
    double LiquidConductivity(double T);
    /// Saturated-liquid enthalpy, J/kg.
    double LiquidEnthalpy(double T) const;
    /// Saturated-vapour enthalpy, J/kg.
    double VaporEnthalpy(double T) const;
    /// VaporEnthalpy - LiquidEnthalpy, J/kg.
    double LatentHeat(double T) const;
    /// Enthalpy, J/kg, of vapour at the pressure whose saturation temperature
    /// is Ts °C, at T °C. T below Ts sets Status 2.
    double SuperheatEnthalpy(double Ts, double T);
    /// Temperature, °C, of vapour at P Pa with enthalpy h J/kg (Tguess is not
    /// used). A search that does not converge sets Status 5.
    double SuperheatTemperature(double P, double h, double Tguess);
    /// Saturated-vapour specific volume, m³/kg.
    double VaporVolume(double T) const;
    /// Specific volume, m³/kg, of vapour at P Pa and T °C. T below the dew
    /// temperature sets Status 2.
    double SuperheatVolume(double P, double T);
    /// Effective isentropic exponent for compression from saturation at Te
    /// with suction gas at Tsuction, to saturation at Tc (all °C).
    double IsentropicExponent(double Te, double Tc, double Tsuction) const;
    /// Isentropic compression work, J/kg, from the saturation pressure at Te
    /// with suction gas at Tsuction to the saturation pressure at Tc. Tc below
    /// Te sets Status 3, Tsuction below Te Status 2.
    double IsentropicWork(double Te, double Tc, double Tsuction);

private:
    // What a superheated-vapour volume or a compression work answered, with
    // whether the vapour volume found the vapour below saturation (the status
    // it sets), so that a remembered answer sets the same status again.
    struct VolumeAnswer {
        double v = 0.0;
        bool belowSaturation = false;
    };
    struct WorkAnswer {
        double w = 0.0;
        bool volumeBelowSaturation = false;
    };
    VolumeAnswer ComputeSuperheatVolume(double P, double T) const;

    /// Loads the section name into the current record (the loading rules of
    /// the data file); restores the previous state and throws on a broken list.
    void Load(const std::string& name);
    void ReadRecord(const std::string& section, TRefrigData& r) const;
    double Transport(const std::array<double, 4> TRefrigData::*coef, double T, double scale);
    double Hv(double T) const;
    void SetStatus(int status);

    std::string fileName_;
    std::unique_ptr<TMemIniFile> ini_; // the data file, read once
    std::vector<std::string> names_;   // section names, sorted ignoring case
    std::vector<int> numbers_;         // InternalNumber of each listed section
    TRefrigData data_;                 // the current record
    std::string lastLoaded_;           // RNumber of the record last loaded from the file
    int index_ = -1;
    int status_ = 0;
    std::uint64_t problemCount_ = 0;
    std::uint64_t dataVersion_ = 0;
    TRoot root_;
    double scratchTs_ = 0; // saturation temperature of the enthalpy inversion, °C
    double scratchH_ = 0;  // target enthalpy of the enthalpy inversion, J/kg
    // The last answers of the costly correlations of the current refrigerant
    // (cleared whenever another record is loaded).
    mutable PropertyMemo<1> satPressure_;
    mutable PropertyMemo<1> dewTemperature_;
    mutable PropertyMemo<1> vaporVolume_;
    PropertyMemo<2, VolumeAnswer> superheatVolume_;
    PropertyMemo<3, WorkAnswer> isentropicWork_;
};

} // namespace pelkaron
