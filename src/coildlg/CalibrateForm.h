#pragma once
// TCalibrateForm ("Coil Calibrator"): five correction factors of the coil's
// model adjusted while the user watches the duty and pressure drops, so that
// the model matches measured or catalogue performance. Each factor has an
// up-down button (× or ÷ 1.0001, 1.001 for the pressure drops). "Update"
// and leaving a factor write the calibration file for other tools; "Reset"
// puts every factor back to 1. "Accept" keeps the factors on the coil;
// "Cancel" (or closing) gives the coil back the factors it had when the
// window was opened. The window comes back where the user left it
// (KeepPlacement).

#include "equipment/Calibration.h"
#include "persist/SettingsStore.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace pelkaron {

class TCoil;
class TFmtEdit;

class TCalibrateForm : public QDialog {
    Q_OBJECT
public:
    /// calFile: where the calibration file goes (the user's data folder).
    explicit TCalibrateForm(std::string calFile, QWidget* parent = nullptr);
    ~TCalibrateForm() override;

    /// Keeps the window's placement in store, section "CalibrateForm":
    /// restores position and size now and saves them whenever it is hidden.
    void KeepPlacement(const TSettingsStore& store);

    QToolBar* ToolBar1;
    QAction* AcceptAction;
    QAction* CancelAction;
    QAction* UpdateAction;
    QAction* ResetAction;
    /// The factor edits in TCalFactor order (Q, ho, hi, air DP, fluid DP).
    std::array<TFmtEdit*, kCalFactorCount> Edits{};
    std::array<QToolButton*, kCalFactorCount> UpButtons{};
    std::array<QToolButton*, kCalFactorCount> DownButtons{};
    QLabel* TotalDutyLabel;
    QLabel* SensibleDutyLabel;
    QLabel* SHRLabel;
    QLabel* AirDPLabel;
    QLabel* FluidDPLabel;
    QStatusBar* StatusBar1;

    /// The coil to calibrate (not owned); its factors fill the edits and
    /// are kept to be given back on Cancel.
    void BindCoil(TCoil& coil);
    /// Enables or disables the fluid pressure-drop factor and its result.
    void SetFluidDPEnabled(bool enabled);

    /// The edits go to the coil, the coil is solved and the results shown.
    void ApplyFactors();
    /// One click of a factor's up-down button.
    void Step(int factor, bool up);
    /// Every factor back to 1.
    void Reset();
    /// Writes the calibration file; a failure shows in the status bar.
    void WriteCalFile();
    /// The factors in the edits.
    TCalFactors Factors() const;
    const std::string& CalFile() const { return calFile_; }
    QString StatusText() const;

protected:
    void done(int result) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowFactors(const TCalFactors& f);

    std::string calFile_;
    TCoil* coil_ = nullptr;
    TCalFactors opened_;
    std::array<QLabel*, kCalFactorCount> captions_{};
    QLabel* fluidDPCaption_ = nullptr;
    QLabel* status_;
    std::optional<TSettingsStore> placementStore_;
};

} // namespace pelkaron
