#pragma once
// The rules of the fin-and-tube editor, without its window: the spin
// arithmetic of its edits (whole hairpins of fin height, tenths of a metre of
// finned length, rows by ones and twos, even fin counts, whole millimetres of
// fin pitch, circuits that divide the tubes evenly), what each edit does to
// the coil (the air flow or the face velocity kept, the circuits following the
// circuiting arrangement), the six auto-size commands, a maker's model taken
// from the picker, and Cancel giving the coil back what it had when the
// editor opened.
//
//   TFatEditor editor(coil);
//   editor.Open();                       // remembered for Cancel
//   editor.Spin(TFatEdit::Rows, true);   // 5 rows -> 6, 6 -> 8
//   editor.AutoSize(TFatAutoSize::RowsAndFins);
//   editor.Cancel();                     // the coil as it was

#include "equipment/ExchangerStatus.h"
#include "equipment/ModelRec.h"

#include <optional>
#include <string>

namespace pelkaron {

class TCoil;

/// The ranges of the editor's edits, in base units.
inline constexpr double kFatMinHeight = 0.0127; ///< fin height, m
inline constexpr double kFatMaxHeight = 9.144;
inline constexpr double kFatMinLength = 0.1; ///< finned length, m
inline constexpr double kFatMaxLength = 10.0;
inline constexpr int kFatMinRows = 1;
inline constexpr int kFatMaxRows = 20;
inline constexpr double kFatMinFpi = 0.1; ///< fin density, fins per inch
inline constexpr double kFatMaxFpi = 30.0;
inline constexpr double kFatMinPitch = 0.1; ///< fin pitch, mm
inline constexpr double kFatMaxPitch = 30.0;
inline constexpr double kFatMinCircuits = 1.0;
inline constexpr double kFatMaxCircuits = 1440.0;
/// Finned length step of the spin, m.
inline constexpr double kFatLengthStep = 0.1;

// ------------------------------------------------------------------ spins
// Each gives the value one click of the spin button makes of the current
// value, or nothing when that click does not apply (it would leave the
// edit's range).

/// round(height / step ± 1) × step, m; step is one hairpin (two tube pitches).
std::optional<double> SpinFinHeight(double height_m, double step_m, bool up);
/// round(length / 0.1 m ± 1) × 0.1 m.
std::optional<double> SpinFinnedLength(double length_m, bool up);
/// Up: +1 below 6 rows or from an odd count, else +2 (5 -> 6, 6 -> 8, 7 -> 8).
/// Down: −1 below 8 rows or from an odd count, else −2 (8 -> 6, 7 -> 6, 6 -> 5).
std::optional<int> SpinRows(int rows, bool up);
/// The next even number of fins per inch above or below (11 -> 12, 10 -> 12, 11 -> 10).
std::optional<double> SpinFinDensity(double fpi, bool up);
/// Up: the next whole millimetre (trunc(pitch + 1)) while the pitch is below
/// the upper bound. Down: the whole part of a pitch with a fraction, else one
/// millimetre less, while the pitch is above the lower bound plus 1 mm
/// (2.5 -> 2, 2 -> 1, 1.05 -> nothing).
std::optional<double> SpinFinPitch(double pitch_mm, bool up);
/// Circuits that divide totalTubes evenly. With n = round(tubes / circuits)
/// tubes per circuit, more circuits try n − 1, n − 2, ... (nothing once n
/// reaches 1); fewer circuits try n + 1, n + 2, ... (nothing beyond the tube
/// count). 72 tubes in 12 circuits: more gives 18, fewer gives 9.
std::optional<double> SpinCircuits(int totalTubes, double circuits, bool more);

/// The editor's edits with a spin button.
enum class TFatEdit { FinHeight, FinnedLength, Rows, FinDensity, FinPitch, Circuits };

/// The six auto-size commands: "Auto Face Area", the "Fin Height", "Finned
/// Length", "Rows Deep" and "Fin Density"/"Fin Pitch" labels, "Auto Rows && Fins".
enum class TFatAutoSize { FaceArea, FinHeight, FinnedLength, Rows, Fins, RowsAndFins };

/// What the editor's edits show.
struct TFatValues {
    std::string TubeSize;      ///< the maker's model name ("1/2 inch")
    double FinHeight = 0.0;    ///< m
    double FinnedLength = 0.0; ///< m
    int Rows = 0;
    double FinDensity = 0.0; ///< fins per inch
    double FinPitch = 0.0;   ///< mm, 25.4 / fin density
    double Circuits = 0.0;
    std::string SerpLabel; ///< the circuiting arrangement ("1/2")
    int TubeMaterial = 0;  ///< material indices
    int FinMaterial = 0;
    int CasingMaterial = 0;
};

/// The editor's rules over one coil (not owned).
class TFatEditor {
public:
    explicit TFatEditor(TCoil& coil);

    TCoil& Coil() const { return *coil_; }

    /// "Keep entered airflow on auto size": edits and auto-sizing keep the
    /// coil's air volume flow (the face velocity follows the face area);
    /// unchecked they keep the face velocity.
    bool KeepAirFlow = false;
    /// The duty the auto-size commands aim at, kW.
    double TargetDuty = 20.0;

    /// Remembers the coil's construction record and air volume flow for Cancel.
    void Open();
    /// Gives the coil the record and air flow remembered by Open.
    void Cancel();

    /// The values the edits show.
    TFatValues Values() const;
    /// One hairpin: twice the tube pitch in the face, m.
    double HeightStep() const;
    /// The window's caption: maker + ": " + the size text, or the coil's model
    /// text when the geometry has no size text.
    std::string Caption() const;

    // ------------------------------------------------------------ edits
    // Each value is limited to its edit's range and applied to the coil.

    /// A height below one hairpin becomes one hairpin; the air flow (or the
    /// face velocity) is kept, and the circuits follow the circuiting
    /// arrangement the coil had: its ratio times the tubes of the basis.
    void SetFinHeight(double height_m);
    /// The air flow (or the face velocity) is kept.
    void SetFinnedLength(double length_m);
    void SetRows(int rows);
    void SetFinDensity(double fpi);
    /// The fin density becomes 25.4 / pitch.
    void SetFinPitch(double pitch_mm);
    void SetCircuits(double circuits);
    void SetTubeMaterial(int index);
    void SetFinMaterial(int index);
    /// Kept in the geometry (the casing adds weight only).
    void SetCasingMaterial(int index);

    /// One click of an edit's spin button; false when it does not apply (the
    /// coil is then unchanged).
    bool Spin(TFatEdit edit, bool up);

    /// Runs an auto-size command of the coil at TargetDuty, keeping the air
    /// volume flow when KeepAirFlow is set; returns the coil's status.
    TExchangerStatus AutoSize(TFatAutoSize command);

    /// The coil maker picker's choice: the record goes into the geometry and
    /// the fin height is rounded to whole hairpins (at least one); the air
    /// flow (or the face velocity) is kept.
    void TakeMakerModel(const TModelRec& rec);

    /// The circuit picture of the current rows and tubes per circuit, as a
    /// path under the data folder: "CoilCirc/Images/<rows>r<tubes>t.png".
    std::string CircuitPictureName() const;

private:
    void KeepAir(double volume_m3_s, double velocity_m_s);

    TCoil* coil_;
    TModelRec openedRec_;
    double openedVolume_ = 0.0;
    bool opened_ = false;
};

} // namespace pelkaron
