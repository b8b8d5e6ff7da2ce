#pragma once
// TPelkaronForm: the main window. Page "Range" holds the range's name,
// description, barometric pressure, design air velocity and picture; page
// "Unit" the model with its compressor and condenser coil, the temperature
// grid entries and the six result pages (a grid above a chart each). The state
// is the core's TRangeSession; the texts, tables and chart series come from
// output/ResultView.h: the window only draws them and turns keys, clicks and
// menu commands into session operations.

#include "output/ResultView.h"
#include "persist/RecentFiles.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace pelkaron {

class MessageSink;
class TACCForm;
class TCompForm;
class TAppContext;
class TChartPanel;
class TFmtEdit;
class TIniEditForm;
class TPropertiesForm;
class TPsyChartForm;
class TRangeSession;
class TRangeSolveJob;
struct TResultReport;
class TxStringGrid;

class TPelkaronForm : public QMainWindow {
    Q_OBJECT
public:
    /// The window over the context's equipment with a new, unnamed range in
    /// the scratch file (a scratch file holding work is kept until
    /// OfferRecovery has asked about it).
    explicit TPelkaronForm(TAppContext& context, QWidget* parent = nullptr);
    ~TPelkaronForm() override;

    /// Asks whether to recover an unnamed range a previous run left unsaved
    /// (the program crashed or was killed); yes opens it, no removes it.
    void OfferRecovery();

    /// Opens a file as named on the command line or handed over by a second
    /// start: a range (".qrd") becomes the open range, a chart file (".psy")
    /// opens in the psychrometric chart, a coil data file (".aqx") becomes the
    /// unit's coil in the condenser coil dialog, any other file in the text editor.
    void OpenFile(const QString& path);
    /// Opens a range, saving what is unsaved of the open one first.
    bool OpenRange(const QString& path);
    /// "Save Range As" to a chosen path without asking; false (reported) when it cannot be written.
    bool SaveRangeAs(const QString& path);
    TIniEditForm& Editor();
    /// The condenser coil dialog on the unit's coil (made once), with the range's barometer.
    TACCForm& CoilDialog();

    TRangeSession& Session() { return *session_; }
    const TRecentFiles& Recent() const { return recent_; }

    // --- actions -------------------------------------------------------------------
    void FileNewExecute();
    void FileOpenExecute();
    bool FileSaveExecute();
    bool FileSaveAsExecute();
    void SolveUpdateExecute();
    void SolveRangeExecute();
    /// Stops a running "Solve Range" after the models already started.
    void CancelSolveRange();
    bool SolvingRange() const { return job_ != nullptr; }
    void TemperatureRangesExecute();
    void ViewRangeExecute();
    void UnitConversionsExecute();
    void OpenPictureExecute();
    void ResultTextExecute();
    void ReportPreviewExecute();
    void ExportResultsExecute();
    void FilePrintSetupExecute();
    /// "Edit unit range": the model list editor; its list is applied to the range file.
    void EditModelsExecute();
    /// The report settings window (modal).
    void ReportSettingsExecute();
    /// The pressure calculator on the range's barometric pressure; OK applies its pressure.
    void BarometerExecute();
    /// Copies the shown result grid as tab-separated text.
    void CopyResults();
    /// Shows a model of the list (saving the shown one first when modified).
    void SelectModel(const QString& name);
    /// The compressor window and the condenser coil dialog.
    void OpenCompressorWindow();
    void OpenCoilDialog();
    /// The compressor window on the unit's compressor (made once), in step
    /// with the shown model.
    TCompForm& CompressorWindow();
    /// The model of that name of the compressor's file becomes the compressor
    /// (what choosing it in the compressor window does).
    void ChooseCompressor(const QString& model);
    /// The compressor window's change: the compressor (and perhaps the
    /// refrigerant) already changed; the model becomes unsaved and unsolved.
    void CompressorChanged();
    /// The report of the shown model (result text and preview).
    TResultReport ShownModelReport();

    // --- display ---------------------------------------------------------------------
    void ShowResults();
    void ShowCaptions();
    void ShowCompressor();
    void ShowEntries();
    void ShowStatus();
    /// Reads every entry into the session (the "commit before every action").
    void CommitEntries();

    /// The questions and file dialogs, replaced by tests. Ask answers
    /// QMessageBox::Yes, No or Cancel.
    std::function<int(const QString& text, bool withCancel)> Ask;
    std::function<QString(const QString& caption, const QString& start)> AskOpenFile;
    std::function<QString(const QString& caption, const QString& start)> AskSaveFile;
    /// Shows a modal window of the main window (the model list editor, the
    /// report settings, the pressure calculator) and gives its result; tests
    /// replace it.
    std::function<int(QDialog& dialog)> ShowModal;
    /// Workers of "Solve Range" (0: one per core).
    int SolveJobs = 0;

    // --- controls --------------------------------------------------------------------
    QTabWidget* PageControl;
    QLineEdit* edRangeName;
    QLineEdit* edRangeDescription;
    TFmtEdit* edBarometer;
    TFmtEdit* edV;
    QLabel* Image1;
    QComboBox* CBUnitName;
    QLineEdit* edDescription;
    QLineEdit* edCompressor;
    QLineEdit* edCondenser;
    TFmtEdit* StartTa;
    TFmtEdit* IncTa;
    TFmtEdit* Nta;
    TFmtEdit* StartTe;
    TFmtEdit* IncTe;
    TFmtEdit* Nte;
    QLabel* TemperatureRanges;
    QLabel* WarningLabel;
    QTabWidget* ResultPages;
    std::array<TxStringGrid*, 6> Grids{};
    std::array<TChartPanel*, 6> Charts{}; // none for the envelope
    /// Above each chart: which line is which row ("Ta" or "Tc" and the row
    /// heads in the lines' colours).
    std::array<QLabel*, 6> Legends{};
    std::array<QLabel*, 3> StatusPanels{};
    QProgressBar* Progress;
    QPushButton* CancelButton;
    QMenu* RecentMenu;
    QAction* FileNew;
    QAction* FileOpen;
    QAction* FileSave;
    QAction* FileSaveAs;
    QAction* SolveUpdate;
    QAction* SolveRange;
    QAction* ViewRange;
    QAction* ReportBrief;
    QAction* ReportPreview;
    QAction* ExportResults;
    QAction* FilePrintSetup;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRangePage(QWidget* page);
    void BuildUnitPage(QWidget* page);
    void BuildMenus();
    void LoadSettings();
    void SaveSettings();
    /// The unit choices of the six unit entries as the settings left them.
    void RestoreEntryUnits();
    /// A pinned result page's chart takes its saved height (whenever its page is laid out).
    void RestoreGraphHeight(std::size_t page);
    void StartEquipment();
    void ApplyUnits();
    void FillRecentMenu();
    void FillModelList();
    void ShowPicture();
    void ShowTable(TxStringGrid& grid, const TResultTable& table);
    void ShowChart(TChartPanel& chart, const TResultChart& series);
    /// The legend of a chart: the lines' colours with the grid's row heads.
    void ShowLegend(QLabel& legend, const TResultChart& series, const TResultTable& table, const std::string& unit);
    /// The current file changed from previous: recent files and the status bar.
    void CurrentFileChanged(const std::string& previous);
    /// Runs a command that writes the range file; a write error is reported
    /// and false returned (the window's state as it was).
    bool Guard(const std::function<void()>& command);
    /// The unnamed range holds work: asks to save it; false when the user cancels.
    bool KeepUnnamedWork();
    /// Writes the unnamed range's unsaved work into the scratch file.
    void KeepScratch();
    bool UnnamedRange() const;
    void SetBusy(bool busy);
    void FinishSolveRange();
    void EntryChanged(QObject* entry);
    void CondenserTyped();
    QString DefaultFolder() const;

    TAppContext& context_;
    /// The session's messages: shown at once on the window's thread, queued
    /// to it from the worker of "Solve Range".
    std::unique_ptr<MessageSink> relay_;
    std::unique_ptr<TRangeSession> session_;
    TRecentFiles recent_;
    std::string scratch_;
    std::string lastPath_;
    std::string pictureFolder_;
    /// The picture shown when the range's own picture is not there.
    std::string defaultPicture_;
    std::array<QSplitter*, 6> splits_{};
    /// The saved chart heights of the result pages (0: as laid out); a page
    /// keeps its saved height (pinned) until the user drags its splitter.
    std::array<int, 6> graphHeights_{};
    std::array<bool, 6> pinned_{};
    std::array<bool, 6> laidOut_{};
    TIniEditForm* editor_ = nullptr;
    TPsyChartForm* psyChart_ = nullptr;
    TACCForm* acc_ = nullptr;
    TCompForm* comp_ = nullptr;
    std::unique_ptr<TRangeSolveJob> job_;
    bool showing_ = false;      // entries are being filled from the session
    bool changingComp_ = false; // the compressor window's change is being shown
    bool touched_ = false;      // the unnamed range was changed since it was made
    bool recovery_ = false;     // the scratch file holds work of a run that did not end
};

} // namespace pelkaron
