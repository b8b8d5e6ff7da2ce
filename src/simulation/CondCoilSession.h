#pragma once
// The condenser coil dialog without its window: the nine rows of its grid
// (coil model, barometer, entering air, air volume and velocity, refrigerant,
// condensing temperature, design duty, calculation mode) and what an edit of
// each does to the coil, the two calculation modes (rate the coil as it is,
// or size it on face area to the design duty first), the typical
// conditions, the calibration factors of the coil dialogs, the coil data
// file (".aqx") with its saved / modified / solved state, and the settings
// the dialog keeps between runs. The coil is the caller's (the unit's
// condenser coil); the session edits it in place.
//
//   TCondCoilSession acc(equipment.Coil());
//   acc.EditRow(accOnCoil, std::string("32/21"));
//   acc.SetCalcMode(cmCoilSize);
//   acc.Solve();                  // sized to DesignDuty, then rated

#include "equipment/AqxFile.h"
#include "equipment/Calibration.h"
#include "equipment/ExchangerStatus.h"
#include "persist/ProjectProperties.h"
#include "simulation/CoilUnitChoices.h"
#include "simulation/ZolvaState.h"
#include "units/Field.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TCondCoil;
class TSettingsStore;

/// Rows of the condenser coil dialog's grid (row 0 is the header).
enum TACCRow : int {
    accModel = 1,
    accBarometer,
    accOnCoil,
    accAirVolume,
    accAirVelocity,
    accRefrigerant,
    accCondensing,
    accDesignDuty,
    accCalculate,
};
inline constexpr int kACCRowCount = 9;

/// "Calculate": rate the coil as defined, or size it to the design duty.
enum TCalcMode : int { cmHeatRejection = 0, cmCoilSize = 1 };

/// The grid's field-definition lines, the header first.
const std::vector<std::string>& ACCFieldLines();

/// A row with a unit: its unit type and the choice that shows it.
struct TACCRowUnits {
    int row;
    TUnitsType type;
};
/// Rows 2, 3, 4, 5, 7 and 8 with their unit types.
const std::vector<TACCRowUnits>& ACCRowUnits();
/// The unit choice a row shows (rows of ACCRowUnits only; others give null).
int* ChoiceOfRow(TCoilUnitChoices& units, int row);

/// What an edit of a row led to.
struct TRowEdit {
    bool accepted = true; ///< false: the value was refused, the row shows the model's value again
    std::string message;  ///< what was wrong with a refused value ("" when none is due)
};

/// How a solve went.
struct TSolveRun {
    /// Status of the face-area sizing (Coil Size mode), None when none ran.
    TExchangerStatus sizing = TExchangerStatus::None;
    /// Status of the coil's solve (not run after an aborted sizing).
    TExchangerStatus rating = TExchangerStatus::None;
    bool aborted = false;
};

/// The condenser coil dialog's model over one coil.
class TCondCoilSession {
public:
    static constexpr const char* kSection = "ACCForm";        ///< settings section of the dialog
    static constexpr const char* kDefaultSection = "Default"; ///< "Condensing", "RNumber"
    static constexpr const char* kDefaultModel = "686 1720 3r 8f 9c";
    static constexpr const char* kTitle = "ACC";
    static constexpr const char* kFileExt = ".aqx";
    static constexpr const char* kPlotFile = "NoName.psy";
    static constexpr double kTypicalPressure = 101.325; ///< kPa
    static constexpr const char* kTypicalAirOn = "30.0/20.0";
    static constexpr double kTypicalVelocity = 2.75;   ///< m/s
    static constexpr double kTypicalCondensing = 49.0; ///< °C

    /// A session over coil (not owned). Pressure is the coil's; the design
    /// duty 20 kW, rating mode; the coil keeps its calibration factors.
    explicit TCondCoilSession(TCondCoil& coil);
    ~TCondCoilSession();

    TCondCoil& Coil() const { return *coil_; }

    /// Barometric pressure, kPa.
    double Pressure() const { return pressure_; }
    /// The pressure from outside (the main window's barometer): both air
    /// records are evaluated again at it, the face velocity kept. Not a
    /// change of the model (neither modified nor solved changes).
    void ApplyPressure(double kPa);

    double DesignDuty = 20.0; ///< kW: the target of Coil Size, the duty found after a rating
    int CalcMode = cmHeatRejection;
    /// Set when the coil editor closed with OK: the next model row edit takes
    /// the coil's own model text.
    bool CoilEditedFlag = false;

    TZolvaState& State() { return state_; }
    const TZolvaState& State() const { return state_; }
    TProjectProperties& Project() { return project_; }
    const TProjectProperties& Project() const { return project_; }
    TCoilUnitChoices& Units() { return units_; }
    const TCoilUnitChoices& Units() const { return units_; }
    /// The calibration factors of the coil dialogs, given to every coil they build.
    const TCalFactors& Factors() const { return factors_; }

    // ------------------------------------------------------------ the grid

    /// Row values in base units: model text, kPa, "db/wb" (°C), m³/s, m/s,
    /// refrigerant index, °C, kW, mode.
    std::vector<TFieldValue> GridValues() const;
    /// The maker, shown in the units cell of the model row.
    std::string MakerText() const;
    /// "Design Duty  " for a coil with a duty factor of exactly 1, "Design Duty §" otherwise.
    std::string DesignDutyCaption() const;
    /// Rows 1 and 8 are editable by turns with the mode; every other row is.
    bool RowEnabled(int row) const;
    /// The refrigerant names of row 6.
    std::vector<std::string> RefrigerantNames() const;

    /// An edit of a row with its new value (base units). An accepted edit
    /// marks the model modified.
    TRowEdit EditRow(int row, const TFieldValue& value);

    // Each row's edit; EditRow calls them and marks the model modified.
    TRowEdit SetModelText(std::string_view text);
    void SetBarometer(double kPa);
    TRowEdit SetOnCoil(std::string_view text);
    void SetAirVolume(double V_m3_s);
    void SetAirVelocity(double v_m_s);
    void SetRefrigerant(int index);
    void SetCondensing(double t_C);
    void SetDesignDuty(double q_kW);
    void SetCalcMode(int mode);

    /// While the coil editor is open, after each change in it: the entered
    /// face velocity is set again (or, when the editor keeps the air flow, the
    /// air volume it kept), so the dialog's air flow survives geometry
    /// changes. Then the caller solves.
    void CoilEdited(bool editorKeepsAirFlow);
    /// The coil editor closed with OK.
    void CoilEditorAccepted();

    // ------------------------------------------------------------ solving

    /// Solve as one step: RunSolve then FinishSolve.
    TSolveRun Solve();
    /// The computation alone: in the Coil Size mode the coil is first sized
    /// on face area to DesignDuty (air flow by the design face velocity),
    /// then rated. It touches the coil (and its library) only, so it may run
    /// on a worker thread while nothing else uses them; abort, when set,
    /// stops the sizing between two evaluations.
    TSolveRun RunSolve(const std::atomic<bool>* abort = nullptr);
    /// Takes a run's result: solved when sizing and rating succeeded, and
    /// then DesignDuty := the coil's total duty; a failure shows "Data
    /// Error..." and keeps the design duty. An aborted run gives the coil back
    /// what it had before (taken by PrepareSolve) and leaves it not solved.
    void FinishSolve(const TSolveRun& run);
    /// Remembers the coil for an aborted run (FinishSolve gives it back).
    void PrepareSolve();

    /// "Typical Airconditioning Conditions": the pressure 101.325 kPa (when
    /// the barometer row may be edited) with both air states evaluated again
    /// at it, entering air 30/20 °C, face velocity 2.75 m/s, condensing at
    /// 49 °C, the rating mode; the model is modified. The caller solves.
    void TypicalConditions(bool barometerEditable = true);

    /// The calibrator closed with OK: the coil's factors become the dialogs'
    /// factors; the model is modified.
    void TakeCalibration();

    /// Where "Plot process" writes its chart file: beside the data file with
    /// the extension ".psy", or "NoName.psy" in userDataFolder without a data file.
    std::string PlotFileName(const std::string& userDataFolder) const;

    // ------------------------------------------------------------ data file

    /// Reads a coil data file (all or nothing). On success: saved, not
    /// solved, the data file named, Pressure taken from the coil.
    TAqxReadResult LoadDataFile(const std::string& path, const CalendarDate& today);
    /// Writes the data file; saved and named on success. Throws EFileWriteError
    /// (the previous file stays whole and the state unchanged).
    void SaveDataFile(const std::string& path);

    // ------------------------------------------------------------ settings

    /// The dialog's own values from the settings (section "ACCForm"): design
    /// duty, mode and calibration factors, which the coil takes.
    void ReadSettings(const TSettingsStore& store);
    /// The coil as the settings left it, as the dialog builds it when the
    /// program starts: pressure, entering and leaving air, model, maker's
    /// model, height and length, face velocity, condensing temperature and
    /// refrigerant (section "Default").
    void RestoreStoredCoil(const TSettingsStore& store);
    /// Writes the values and the coil into the settings; throws EFileWriteError.
    void WriteSettings(TSettingsStore& store) const;

private:
    TCondCoil* coil_;
    double pressure_;
    TCalFactors factors_;
    TZolvaState state_;
    TProjectProperties project_;
    TCoilUnitChoices units_;
    std::unique_ptr<TCondCoil> beforeSolve_;
};

} // namespace pelkaron
