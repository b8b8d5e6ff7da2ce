#pragma once
// TACCForm ("Condenser Coil"): the tool window in which the user defines the
// unit's air-cooled condenser coil: coil model (the fin-and-tube editor on
// the row's button), barometer (the pressure calculator), entering air (the
// moist-air state window), air volume or face velocity, refrigerant,
// condensing temperature, and either the coil is rated ("Heat Rejection") or
// sized on face area to "Design Duty" ("Coil Size") when solved. It reads and
// writes the coil as a coil data file (".aqx") with the saved / modified /
// solved state in its status bar, asks before unsaved changes are lost, and
// offers the coil commands on the grid's pop-up menu: diagnostics, typical
// conditions, the process on the psychrometric chart, the manufacturing
// report, calibration and the step-by-step simulation.
//
// The rules are the core's TCondCoilSession (simulation/CondCoilSession.h);
// this window shows the grid and forwards edits and commands to it.
//
// For the main window:
//
//   TACCForm acc(context, context.Equipment().Coil());  // once, at start-up
//   acc.RestoreStoredCoil();           // the coil as the settings left it (start-up only)
//   acc.OnChange = [&] { ... };        // or connect to coilChanged()
//   acc.Open();                        // show it on the coil as it is now
//
// The window edits the coil it is given in place: every change the user
// makes (an edit of a row, the fin-and-tube editor, a sizing, a file read,
// calibration, typical conditions, units) is already in the coil when
// OnChange runs and coilChanged() is emitted; the main window then marks its
// model unsolved and unsaved. SetPressure passes the main window's barometer.
// While a sizing runs on its worker thread (Coil Size mode, longer than about
// 100 ms) the coil must not be used elsewhere; IsBusy() tells.

#include "coildlg/TechForm.h"
#include "simulation/CondCoilSession.h"

#include <QPointer>

#include <functional>
#include <memory>

class QMenu;

namespace pelkaron {

class TAppContext;
class TCondCoil;
class TDataChart;
class TFatForm;
class TPsyChartForm;
class TReportForm;

class TACCForm : public TTechForm {
    Q_OBJECT
public:
    /// The dialog over coil (not owned; it must outlive the window). Reads
    /// the dialog's own settings (design duty, mode, calibration factors,
    /// unit choices) and fills the grid from the coil.
    TACCForm(TAppContext& context, TCondCoil& coil, QWidget* parent = nullptr);
    ~TACCForm() override;

    // ------------------------------------------------------ for the main window

    /// Called after every change of the coil made in this window.
    std::function<void()> OnChange;
    /// Refreshes the grid from the coil and shows and raises the window.
    void Open();
    /// The main window's barometric pressure (kPa): both air states are
    /// evaluated again at it; not a change of the coil's model.
    void SetPressure(double kPa);
    /// Builds the coil as the settings left it when the program last ended
    /// (call once at start-up, before a range is opened).
    void RestoreStoredCoil();
    TCondCoil& Coil() const;
    TCondCoilSession& Session() { return session_; }
    /// A sizing is running on the worker thread.
    bool IsBusy() const { return busy_; }

signals:
    /// The same moment as OnChange.
    void coilChanged();

public:
    // ------------------------------------------------------ the window's commands

    /// Writes the coil's values into the grid, the captions, enabled rows and
    /// status panels.
    void UpdateGrid();
    /// Solves (Coil Size: sizes first, off the window's thread when that
    /// takes longer than about 100 ms, with Cancel); the grid and report follow.
    void Solve();
    /// Reads a coil data file; on failure the message names the file and the
    /// coil stays as it was.
    bool LoadDataFile(const QString& path);
    /// Writes the data file; a write error is shown and gives false.
    bool WriteDataFile(const QString& path);
    /// "Save": asks for a file name (and whether to overwrite), then writes.
    bool SaveAs();
    /// "Open": the save question, then a file name, then LoadDataFile.
    void OpenFile();
    /// The close query: true when the window may close (or another file be opened).
    bool QueryClose();
    /// The report window ("Report"): refilled from the coil.
    void RefreshReport();
    /// "View": shows the report (hides it when shown).
    void ViewReport();
    /// "Copy": the coil's result summary on the clipboard.
    void CopyResult();
    /// "Metric" / "Imperial": every unit choice takes the preset.
    void ApplyUnitsPreset(bool imperial);

    void Diagnostics();
    void TypicalConditions();
    void PlotProcess();
    void ManufacturingReport();
    void Calibrate();
    void StepByStep();
    /// The model row's button: the fin-and-tube editor on the coil. On OK
    /// value becomes the coil's model text. Returns the editor's result.
    int EditCoil(TFieldValue& value);
    /// The on-coil row's button: the moist-air state window.
    int EditOnCoilAir(TFieldValue& value);
    /// The barometer row's button: the pressure calculator.
    int EditBarometer(TFieldValue& value);

    // Windows this one opens (made on first use), for tests and screenshots.
    TFatForm& FatForm();
    /// The coil's report ("ACC Report") and the viewer of the diagnostics and
    /// the manufacturing report: the program's report window, modal.
    TReportForm& ReportWindow();
    TReportForm& Viewer();
    TDataChart& DataChart();
    TPsyChartForm& PsyChart();

    /// The pop-up menu's coil commands and the units menu.
    QAction* DiagnosticsAction;
    QAction* TypicalAction;
    QAction* PlotAction;
    QAction* ManufacturingAction;
    QAction* CalibrateAction;
    QAction* StepByStepAction;
    QMenu* UnitsMenu;
    QAction* MetricAction;
    QAction* ImperialAction;

    // Questions and file dialogs; tests replace them.
    /// The save question: Yes, No or Cancel.
    std::function<TSaveAnswer(const QString& question)> AskSave;
    /// The file to save into (empty: cancelled).
    std::function<QString(const QString& current)> AskSaveFileName;
    /// The file to open (empty: cancelled).
    std::function<QString(const QString& current)> AskOpenFileName;
    /// "OK to overwrite <file> ?": true for Yes.
    std::function<bool(const QString& path)> AskOverwrite;
    /// Shows a window modally (the default: exec()); tests close it themselves.
    std::function<int(QDialog& dialog)> ShowModal;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetUpGrid();
    void ApplyRowUnits();
    void RowEdited(int row);
    void Changed();
    void ShowState();
    void SaveSettings();
    void CoilEditorChanged();
    TSolveRun RunSizing();
    QString StartFolder() const;

    TAppContext& context_;
    TCondCoilSession session_;
    bool busy_ = false;
    bool updating_ = false;
    QString lastFolder_;
    std::unique_ptr<TFatForm> fat_;
    std::unique_ptr<TReportForm> report_;
    std::unique_ptr<TReportForm> viewer_;
    std::unique_ptr<TDataChart> dataChart_;
    std::unique_ptr<TPsyChartForm> psyChart_;
};

} // namespace pelkaron
