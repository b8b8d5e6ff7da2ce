/*
 * Implements the condenser coil dialog over a coil the caller owns: grid edits are checked against
 * fixed base-unit ranges and applied to the coil in place. Modified, solved and saved flags live
 * in state_ and change with edits, solves, loads and saves. A solve runs in three steps:
 * PrepareSolve snapshots the coil, RunSolve computes and touches only the coil, and FinishSolve
 * takes the result and consumes the snapshot. An abort can restore the coil only when PrepareSolve
 * came first. pressure_ mirrors the barometer given to the coil and is resynced on construction,
 * load and restore.
 */
#include "simulation/CondCoilSession.h"

#include "base/Format.h"
#include "equipment/CondCoil.h"
#include "equipment/SizeText.h"
#include "persist/SettingsStore.h"
#include "thermo/AirStateText.h"
#include "thermo/Psychrometrics.h"
#include "thermo/RefrigLib.h"

#include <cmath>

namespace pelkaron {

namespace {

// Ranges of the grid's rows (base units).
constexpr double kMinBarometer = 70.0, kMaxBarometer = 120.0;   // kPa
// These ranges match the limits written in ACCFieldLines. EditRow, ApplyPressure and the settings
// readers all check against them.
constexpr double kMinVolume = 0.1, kMaxVolume = 20.0;           // m³/s
constexpr double kMinVelocity = 0.5, kMaxVelocity = 10.0;       // m/s
constexpr double kMinCondensing = 15.0, kMaxCondensing = 125.0; // °C
constexpr double kMinDuty = 0.1, kMaxDuty = 500.0;              // kW
// Calibration factors the settings may hold.
constexpr double kMinFactor = 0.1, kMaxFactor = 10.0;

// Bounds are inclusive, and NaN or infinity fails. EditRow relies on this, because a value it
// cannot read as a number becomes NAN.
bool Within(double x, double lo, double hi) { return std::isfinite(x) && x >= lo && x <= hi; }

// A stored value that is out of range or not finite falls back to def, not to the nearest bound.
// For example, a stored DesignDuty of 600 gives 20.
double StoredFloat(const TSettingsStore& store, const char* section, const char* key, double def, double lo, double hi)
{
    const double x = store.ReadFloat(section, key, def);
    return Within(x, lo, hi) ? x : def;
}

// Settings keys of the calibration factors, in TCalFactor order.
constexpr const char* kFactorKeys[kCalFactorCount] = {"DutyFactor", "hoFactor", "hiFactor", "AirDPFactor",
                                                      "FluidDPFactor"};

// Reads "db/wb" into state at P; a text that holds no air state gives fallback.
void StoredAir(const TSettingsStore& store, const char* key, const char* fallback, TAirState& state, double P,
               TPsychrometrics& psy)
{
    // If the stored text does not parse as an air state, the fallback text is parsed into state
    // instead.
    try {
        ParseAirState(store.ReadString(TCondCoilSession::kSection, key, fallback), state, P, 0.5, psy);
    } catch (const EAirStateError&) {
        ParseAirState(fallback, state, P, 0.5, psy);
    }
}

} // namespace

// Each line is semicolon-separated. The function-local static is built on the first call and
// shared afterwards.
const std::vector<std::string>& ACCFieldLines()
{
    static const std::vector<std::string> lines = {
        "Property; Value; Units",
        "Coil Model; %s; ; PE",
        "Barometer; %0.3f; kPa; PE; 70; 120",
        "On Coil; %0.1f/%0.1f; °C; PE; 0; 55",
        "Air Volume; %0.3f; m³/s; NPE; 0.1; 20",
        "Air Velocity; %0.3f; m/s; NPE; 0.5; 10",
        "Refrigerant; enum; ; R22",
        "Condensing; %0.1f; °C; NPE; 15; 125",
        "Design Duty; %0.1f; kW; PE; 0.1; 500",
        "Calculate; enum; ; Heat Rejection; Coil Size",
    };
    return lines;
}

const std::vector<TACCRowUnits>& ACCRowUnits()
{
    // Six rows carry units; Model, Refrigerant and Calculate have none.
    static const std::vector<TACCRowUnits> rows = {
        {accBarometer, utPressureBar}, {accOnCoil, utTemperature},     {accAirVolume, utAirFlowPrim},
        {accAirVelocity, utVelocity},  {accCondensing, utTemperature}, {accDesignDuty, utDutyPrim},
    };
    return rows;
}

// The Condensing row shows the refrigerant temperature choice held in Refrig, not a coil key.
// Callers must check for null on rows without units.
int* ChoiceOfRow(TCoilUnitChoices& units, int row)
{
    switch (row) {
    case accBarometer: return &units.Pressure;
    case accOnCoil: return &units.AirOn;
    case accAirVolume: return &units.AirVol;
    case accAirVelocity: return &units.AirVel;
    case accCondensing: return &units.Refrig.Temp;
    case accDesignDuty: return &units.DesDuty;
    default: return nullptr;
    }
}

// The pressure and the calibration factors both start from the coil's current values.
TCondCoilSession::TCondCoilSession(TCondCoil& coil)
    : coil_(&coil), pressure_(coil.MeanPressure()), factors_(CalibrationOf(coil))
{}

TCondCoilSession::~TCondCoilSession() = default;

// An out-of-range pressure is ignored without any state change, unlike SetBarometer, which does
// not check the range itself.
void TCondCoilSession::ApplyPressure(double kPa)
{
    if (!Within(kPa, kMinBarometer, kMaxBarometer))
        return;
    pressure_ = kPa;
    coil_->SetPressure(kPa);
}

// ------------------------------------------------------------------ grid

std::vector<TFieldValue> TCondCoilSession::GridValues() const
{
    // The order follows TACCRow from accModel to accCalculate. The refrigerant index and the mode
    // are given as long long.
    const TCondCoil& c = *coil_;
    return {
        c.GetModel(),          pressure_,        FormatAirState(c.AirOn(), "%0.1f"),
        c.AirVolume(),         c.FaceVelocity(), static_cast<long long>(c.Lib().RefIndex()),
        c.CondState().GetTc(), DesignDuty,       static_cast<long long>(CalcMode),
    };
}

std::string TCondCoilSession::MakerText() const { return coil_->Geometry().Rec().Mnf; }

std::string TCondCoilSession::DesignDutyCaption() const
{
    // This is an exact comparison: a factor of 1.0000001 already shows the § mark.
    return coil_->QFactor == 1.0 ? "Design Duty  " : "Design Duty §";
}

// The Model and Design Duty rows are enabled in alternation with the mode; rows 2–7 and 9 always
// are. Header row 0 and any row past 9 give false.
bool TCondCoilSession::RowEnabled(int row) const
{
    if (row == accModel)
        return CalcMode != cmCoilSize;
    if (row == accDesignDuty)
        return CalcMode == cmCoilSize;
    return row >= accModel && row <= accCalculate;
}

std::vector<std::string> TCondCoilSession::RefrigerantNames() const { return coil_->Lib().Names(); }

TRowEdit TCondCoilSession::EditRow(int row, const TFieldValue& value)
{
    TRowEdit edit;
    // The value is read as a float with NAN as default, so an unreadable value fails Within and is
    // refused with an empty message.
    auto number = [&](double lo, double hi, auto apply) {
        const double x = FieldValueAsFloat(value, NAN);
        if (!Within(x, lo, hi)) {
            edit.accepted = false;
            return;
        }
        apply(x);
    };
    switch (row) {
    case accModel: edit = SetModelText(FieldValueAsText(value)); break;
    case accBarometer: number(kMinBarometer, kMaxBarometer, [this](double x) { SetBarometer(x); }); break;
    case accOnCoil: edit = SetOnCoil(FieldValueAsText(value)); break;
    case accAirVolume: number(kMinVolume, kMaxVolume, [this](double x) { SetAirVolume(x); }); break;
    case accAirVelocity: number(kMinVelocity, kMaxVelocity, [this](double x) { SetAirVelocity(x); }); break;
    case accRefrigerant: {
        const long long index = FieldValueAsInt(value, -1);
        // The index is checked against the library's name count; with 10 names, index 10 is
        // refused.
        if (index < 0 || index >= static_cast<long long>(coil_->Lib().Names().size()))
            edit.accepted = false;
        else
            SetRefrigerant(static_cast<int>(index));
        break;
    }
    case accCondensing: number(kMinCondensing, kMaxCondensing, [this](double x) { SetCondensing(x); }); break;
    case accDesignDuty: number(kMinDuty, kMaxDuty, [this](double x) { SetDesignDuty(x); }); break;
    case accCalculate: {
        const long long mode = FieldValueAsInt(value, -1);
        if (mode != cmHeatRejection && mode != cmCoilSize)
            edit.accepted = false;
        else
            SetCalcMode(static_cast<int>(mode));
        break;
    }
    default: edit.accepted = false; break;
    }
    // Only an accepted edit marks the model modified; a refused one leaves the state as it was.
    if (edit.accepted)
        state_.SetModified();
    return edit;
}

TRowEdit TCondCoilSession::SetModelText(std::string_view text)
{
    // The face velocity is captured before the model changes and set again afterwards, so a new
    // model keeps the same face velocity.
    const double velocity = coil_->FaceVelocity();
    // While the flag is set, the text is ignored and the flag cleared, so only the one edit after
    // the editor's OK takes the coil's own model.
    if (CoilEditedFlag) {
        // The coil editor has just given the coil its own model.
        CoilEditedFlag = false;
    } else {
        TSizeText values;
        // The size text is parsed before it reaches the coil. A text that parses but that the coil
        // marks invalid is refused after SetModel has run.
        if (ReadSizeText(text, values) != steNone)
            return {false, {}};
        coil_->SetModel(text);
        if (!coil_->ModelValid)
            return {false, {}};
    }
    coil_->SetFaceVelocity(velocity);
    return {};
}

void TCondCoilSession::SetBarometer(double kPa)
{
    pressure_ = kPa;
    coil_->SetPressure(kPa);
}

TRowEdit TCondCoilSession::SetOnCoil(std::string_view text)
{
    try {
        // A parse error becomes a refused edit carrying the error's text.
        coil_->SetAirOnText(text);
    } catch (const EAirStateError& e) {
        return {false, e.what()};
    }
    return {};
}

void TCondCoilSession::SetAirVolume(double V_m3_s) { coil_->SetAirVolume(V_m3_s); }

void TCondCoilSession::SetAirVelocity(double v_m_s) { coil_->SetFaceVelocity(v_m_s); }

void TCondCoilSession::SetRefrigerant(int index)
{
    TCondensingRefrig& fluid = coil_->CondFluid();
    // The properties are updated after the index changes, so they belong to the newly chosen
    // refrigerant.
    fluid.SetRefIndex(index);
    fluid.UpdateProperties();
}

void TCondCoilSession::SetCondensing(double t_C) { coil_->CondState().SetTc(t_C); }

void TCondCoilSession::SetDesignDuty(double q_kW) { DesignDuty = q_kW; }

// Any mode other than cmCoilSize becomes the rating mode.
void TCondCoilSession::SetCalcMode(int mode) { CalcMode = mode == cmCoilSize ? cmCoilSize : cmHeatRejection; }

void TCondCoilSession::CoilEdited(bool editorKeepsAirFlow)
{
    // The editor kept what the user asked for; the dialog's entered face
    // velocity counts unless the editor was told to keep the air volume.
    if (!editorKeepsAirFlow)
        coil_->SetFaceVelocity(coil_->FaceVelocity());
}

void TCondCoilSession::CoilEditorAccepted()
{
    // Setting the flag makes the next SetModelText skip parsing and keep the model the editor gave
    // the coil.
    CoilEditedFlag = true;
    state_.SetModified();
}

// ------------------------------------------------------------------ solving

TSolveRun TCondCoilSession::Solve()
{
    PrepareSolve();
    const TSolveRun run = RunSolve();
    FinishSolve(run);
    return run;
}

// A new clone replaces any earlier snapshot.
void TCondCoilSession::PrepareSolve() { beforeSolve_ = coil_->Clone(); }

TSolveRun TCondCoilSession::RunSolve(const std::atomic<bool>* abort)
{
    TSolveRun run;
    if (CalcMode == cmCoilSize) {
        // The abort flag is set only around the sizing and cleared right after, so the rating
        // cannot be aborted. An aborted sizing skips the rating entirely.
        coil_->SetAbortFlag(abort);
        run.sizing = coil_->SizeFaceArea(DesignDuty);
        coil_->SetAbortFlag(nullptr);
        if (run.sizing == TExchangerStatus::Aborted) {
            run.aborted = true;
            return run;
        }
    }
    // Any std::exception from the coil's solve becomes DataError, so the rating step does not
    // throw out of RunSolve.
    try {
        run.rating = coil_->Solve();
    } catch (const std::exception&) {
        run.rating = TExchangerStatus::DataError;
    }
    return run;
}

void TCondCoilSession::FinishSolve(const TSolveRun& run)
{
    // The snapshot is moved out, so each FinishSolve consumes it. A second call without
    // PrepareSolve finds none, and an aborted run then only clears the solved state.
    std::unique_ptr<TCondCoil> before = std::move(beforeSolve_);
    if (run.aborted) {
        if (before) {
            // DutyPerAirflow is taken from the snapshot before Assign and set on the coil again
            // after it.
            const double dutyPerAirflow = before->DutyPerAirflow;
            coil_->Assign(*before);
            coil_->DutyPerAirflow = dutyPerAirflow;
        }
        state_.SetSolved(false);
        return;
    }
    // A sizing that changed the coil changed the model the file holds.
    if (CalcMode == cmCoilSize && before && before->Geometry().Rec() != coil_->Geometry().Rec())
        state_.SetModified();
    // Both statuses must be None. In rating mode the sizing stays None, so only the rating
    // decides.
    if (run.sizing == TExchangerStatus::None && run.rating == TExchangerStatus::None) {
        state_.SetSolved(true);
        DesignDuty = coil_->Qt;
    } else {
        state_.SetSolveFailed();
    }
}

void TCondCoilSession::TypicalConditions(bool barometerEditable)
{
    if (barometerEditable) {
        // The air states follow the pressure before the entering air is set.
        SetBarometer(kTypicalPressure);
    }
    coil_->SetAirOnText(kTypicalAirOn);
    coil_->SetFaceVelocity(kTypicalVelocity);
    SetCondensing(kTypicalCondensing);
    CalcMode = cmHeatRejection;
    state_.SetModified();
}

void TCondCoilSession::TakeCalibration()
{
    factors_ = CalibrationOf(*coil_);
    state_.SetModified();
}

// For "jobs/unit.aqx" the result is "jobs/unit.psy". A dot right after the last slash, as in
// "jobs/.cfg", keeps the whole name: "jobs/.cfg.psy". Without a file name, a slash is added to a
// non-empty folder that lacks one before "NoName.psy".
std::string TCondCoilSession::PlotFileName(const std::string& userDataFolder) const
{
    const std::string& data = state_.DataFileName();
    if (FileNameOnly(data).empty()) {
        std::string folder = userDataFolder;
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        return folder + kPlotFile;
    }
    const auto slash = data.find_last_of('/');
    const auto dot = data.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
        ? data.substr(0, dot)
        : data;
    return stem + ".psy";
}

// ------------------------------------------------------------------ data file

TAqxReadResult TCondCoilSession::LoadDataFile(const std::string& path, const CalendarDate& today)
{
    // The file is read into the coil and the project. A failed read returns before any state or
    // pressure changes.
    TAqxReadResult r = ReadAqxFile(path, *coil_, project_, today);
    if (!r.ok)
        return r;
    state_.SetSaved();
    state_.SetSolved(false);
    state_.SetDataFileName(path);
    // pressure_ is resynced from the loaded coil.
    pressure_ = coil_->MeanPressure();
    return r;
}

void TCondCoilSession::SaveDataFile(const std::string& path)
{
    // The state is updated only after the write returns, so a throw leaves the saved flag and the
    // file name unchanged.
    WriteAqxFile(path, project_, *coil_);
    state_.SetSaved();
    state_.SetDataFileName(path);
}

// ------------------------------------------------------------------ settings

void TCondCoilSession::ReadSettings(const TSettingsStore& store)
{
    DesignDuty = StoredFloat(store, kSection, "DesignDuty", 20.0, kMinDuty, kMaxDuty);
    // Any stored mode other than cmCoilSize gives the rating mode.
    CalcMode = store.ReadInteger(kSection, "CalcMode", cmHeatRejection) == cmCoilSize ? cmCoilSize : cmHeatRejection;
    // Each factor's default is its current value, so a missing or out-of-range factor outside
    // [0.1, 10] keeps that value. The coil then takes the whole set.
    TCalFactors f = factors_;
    for (int i = 0; i < kCalFactorCount; ++i)
        CalFactor(f, i) = StoredFloat(store, kSection, kFactorKeys[i], CalFactor(f, i), kMinFactor, kMaxFactor);
    factors_ = f;
    ApplyCalibration(*coil_, factors_);
}

void TCondCoilSession::RestoreStoredCoil(const TSettingsStore& store)
{
    TPsychrometrics psy;
    TCondCoil& c = *coil_;
    // The pressure is read first because both air states are parsed at it.
    const double P = StoredFloat(store, kSection, "Pressure", kTypicalPressure, kMinBarometer, kMaxBarometer);
    StoredAir(store, "Ambient", "32/21", c.AirOn(), P, psy);
    StoredAir(store, "AirOff", "11/10", c.AirOff(), P, psy);
    pressure_ = P;

    const std::string model = store.ReadString(kSection, "CoilModel", kDefaultModel);
    TSizeText size;
    // The stored model is applied only when its size text reads; otherwise the coil keeps its
    // model.
    if (ReadSizeText(model, size) == steNone)
        c.SetModel(model);
    // A height or length of 0 means none is stored; a nonzero value out of range is ignored too.
    const double height = store.ReadFloat(kSection, "CoilHeight", 0.0);
    if (height != 0.0 && Within(height, kMinHeight, kMaxHeight))
        c.SetHeight(height);
    const double length = store.ReadFloat(kSection, "CoilLength", 0.0);
    if (length != 0.0 && Within(length, kMinLength, kMaxLength))
        c.SetLength(length);
    const std::string maker = store.ReadString(kSection, "CoilMaker", "Typical");
    const std::string makerModel = store.ReadString(kSection, "CoilMR", "");
    // The maker's model is applied only when CoilMR holds text.
    if (!makerModel.empty())
        c.SetMakerModel(maker, makerModel);
    c.SetFaceVelocity(StoredFloat(store, kSection, "AirVelocity", 2.5, kMinVelocity, kMaxVelocity));

    // The refrigerant name is applied only when the library knows it. It and the condensing
    // temperature come from section "Default".
    const std::string refrigerant = store.ReadString(kDefaultSection, "RNumber", "R22");
    if (c.Lib().IndexOfName(refrigerant) >= 0)
        c.CondFluid().SetRefName(refrigerant);
    c.CondState().SetTc(
        StoredFloat(store, kDefaultSection, "Condensing", kTypicalCondensing, kMinCondensing, kMaxCondensing));
    // The calibration is applied after the geometry, air and fluid have been set.
    ApplyCalibration(c, factors_);
}

void TCondCoilSession::WriteSettings(TSettingsStore& store) const
{
    const TCondCoil& c = *coil_;
    store.WriteString(kSection, "FileName", state_.DataFileName());
    store.WriteFloat(kSection, "Pressure", pressure_);
    // "AirOn" and "Ambient" both hold the entering air, four decimals against the grid's one.
    // RestoreStoredCoil reads "Ambient", not "AirOn".
    store.WriteString(kSection, "AirOn", FormatAirState(c.AirOn(), "%0.4f"));
    store.WriteString(kSection, "AirOff", FormatAirState(c.AirOff(), "%0.4f"));
    store.WriteString(kSection, "Ambient", FormatAirState(c.AirOn(), "%0.4f"));
    store.WriteString(kSection, "CoilModel", c.GetModel());
    store.WriteFloat(kSection, "CoilHeight", c.Geometry().Rec().fHeight);
    store.WriteFloat(kSection, "CoilLength", c.Geometry().Rec().fLength);
    store.WriteString(kSection, "CoilMaker", c.CoilMaker());
    store.WriteString(kSection, "CoilMR", c.ModelRecText());
    store.WriteFloat(kSection, "AirVelocity", c.FaceVelocity());
    store.WriteFloat(kSection, "DesignDuty", DesignDuty);
    store.WriteInteger(kSection, "CalcMode", CalcMode);
    for (int i = 0; i < kCalFactorCount; ++i)
        store.WriteFloat(kSection, kFactorKeys[i], CalFactor(factors_, i));
    // These two keys go to section "Default", where RestoreStoredCoil reads them.
    store.WriteFloat(kDefaultSection, "Condensing", c.CondState().GetTc());
    store.WriteString(kDefaultSection, "RNumber", c.Lib().Refrigerant());
}

} // namespace pelkaron
