// TPelkaronForm: the commands of the menus, the tool bar, the keys and the
// entries. Each turns into operations of the range session; a write error is
// reported at the command and leaves the window's state as it was.

#include "app/PelkaronForm.h"

#include "app/CompForm.h"
#include "app/ModelsForm.h"
#include "app/RangeSolveJob.h"
#include "app/RepSettingsForm.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "coildlg/ACCForm.h"
#include "coildlg/AltBaromForm.h"
#include "equipment/Comp.h"
#include "equipment/CondCoil.h"
#include "output/CompEnvelopeChart.h"
#include "output/ResultReport.h"
#include "output/StdReport.h"
#include "report/PreviewForm.h"
#include "report/PsyChartForm.h"
#include "report/ReportForm.h"
#include "simulation/RangeSession.h"
#include "simulation/RecentRange.h"
#include "simulation/ScratchRange.h"
#include "simulation/UnitEquipment.h"
#include "thermo/RefrigLib.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/IniEditForm.h"
#include "util/QtText.h"
#include "util/UnitForm.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <thread>
#include <tuple>

namespace pelkaron {

namespace {

// File filter shared by the Open and Save As dialogs.
const char* const kRangeFilter = "Pelkaron Data File (*.qrd)";

/// The value of a formatted edit in base units (def when it does not convert).
double Value(const TFmtEdit& edit, double def) { return FieldValueAsFloat(edit.GetValue(), def); }

} // namespace

// Runs a command that writes files. An EFileWriteError is shown, the status is refreshed and false
// is returned. Any other exception passes through, and success returns true without refreshing the
// status.
bool TPelkaronForm::Guard(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
    }
    ShowStatus();
    return false;
}

// ---- entries

void TPelkaronForm::CommitEntries()
{
    // The focused entry commits first, so text typed but not yet committed reaches the session.
    // The condenser field has its own commit step.
    if (auto* edit = qobject_cast<TxCustomEdit*>(QApplication::focusWidget()))
        edit->CommitEdit();
    else if (QApplication::focusWidget() == edCondenser)
        CondenserTyped();
    // Each entry goes through EntryChanged. StartTa stands for all six grid entries, because that
    // branch reads all of them at once.
    for (QObject* e : {static_cast<QObject*>(edRangeName), static_cast<QObject*>(edRangeDescription),
                       static_cast<QObject*>(edDescription), static_cast<QObject*>(edBarometer),
                       static_cast<QObject*>(edV), static_cast<QObject*>(StartTa)})
        EntryChanged(e);
}

void TPelkaronForm::EntryChanged(QObject* entry)
{
    // Ignored while the fields are being filled from the session, or while a range solve runs.
    if (showing_ || job_)
        return;
    TRangeSession& s = *session_;
    // Only a real change marks the range as touched and writes the scratch file. Re-entering an
    // unchanged value compares equal and leaves both alone.
    const auto snapshot = [&s] {
        return std::make_tuple(s.RangeName(), s.RangeDescription(), s.ModelDescription(), s.Barometer(), s.Velocity(),
                               s.Grid());
    };
    const auto before = snapshot();
    // An entry whose text does not convert keeps the session's current value, because Value falls
    // back to that value.
    if (entry == edRangeName)
        s.SetRangeName(ToStd(edRangeName->text()));
    else if (entry == edRangeDescription)
        s.SetRangeDescription(ToStd(edRangeDescription->text()));
    else if (entry == edDescription)
        s.SetModelDescription(ToStd(edDescription->text()));
    else if (entry == edBarometer)
        s.SetBarometer(Value(*edBarometer, s.Barometer()));
    else if (entry == edV)
        s.SetVelocity(Value(*edV, s.Velocity()));
    else {
        // A grid entry: the Te and Ta vectors follow the six entries.
        TGridSettings g = s.Grid();
        g.StartTa = Value(*StartTa, g.StartTa);
        g.IncTa = Value(*IncTa, g.IncTa);
        g.NTa = Value(*Nta, g.NTa);
        g.StartTe = Value(*StartTe, g.StartTe);
        g.IncTe = Value(*IncTe, g.IncTe);
        g.NTe = Value(*Nte, g.NTe);
        s.SetGrid(g);
    }
    if (snapshot() != before) {
        touched_ = true;
        KeepScratch();
    }
    ShowStatus();
}

void TPelkaronForm::CondenserTyped()
{
    // Runs only when the text was edited; the modified flag is cleared first, so repeated commits
    // do nothing.
    if (showing_ || job_ || !edCondenser->isModified())
        return;
    edCondenser->setModified(false);
    TCondCoil& coil = context_.Equipment().Coil();
    const std::string typed = ToStd(edCondenser->text().trimmed());
    if (typed != coil.Designation()) {
        // The session hears of the change only when the coil accepts the designation.
        if (coil.SetDesignation(typed)) {
            session_->EquipmentChanged();
            touched_ = true;
            KeepScratch();
        }
    }
    // A text that does not read as a designation goes back to the coil's.
    edCondenser->setText(ToQ(coil.Designation()));
    ShowStatus();
}

// ---- files

void TPelkaronForm::CurrentFileChanged(const std::string& previous)
{
    const std::string current = session_->CurrentFile();
    if (previous != current) {
        // Scratch files are passed as empty names, so the unnamed range never enters the
        // recent-file list.
        recent_.CurrentFileChanged(IsScratchRangeFile(previous) ? std::string() : previous,
                                   IsScratchRangeFile(current) ? std::string() : current);
        // Only a named file on disk becomes the folder for later dialogs, stored with a trailing
        // slash.
        if (!IsScratchRangeFile(current) && !current.empty())
            lastPath_ = std::filesystem::path(current).parent_path().string() + "/";
        FillRecentMenu();
    }
    ShowStatus();
}

void TPelkaronForm::KeepScratch()
{
    // The unnamed range's work goes into the scratch file as it is done, so
    // that a crash does not lose it (the next start offers to recover it).
    if (UnnamedRange() && touched_ && !session_->CurrentFile().empty())
        Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); });
}

bool TPelkaronForm::KeepUnnamedWork()
{
    // True means the caller may go on. There is no question when there is nothing to lose: the
    // range is named, or it is untouched and its scratch file holds no work.
    if (!UnnamedRange() || (!touched_ && !ScratchHoldsWork(scratch_)))
        return true;
    const int answer = Ask(QStringLiteral("Save the unnamed range first?"), true);
    if (answer == QMessageBox::Cancel)
        return false;
    // Yes leads to Save As, whose cancel returns false and so stops the caller. No returns true
    // and the work is dropped.
    if (answer == QMessageBox::Yes)
        return FileSaveAsExecute();
    return true;
}

void TPelkaronForm::FileNewExecute()
{
    CommitEntries();
    if (!KeepUnnamedWork())
        return;
    const std::string previous = session_->CurrentFile();
    // The open range's unsaved work goes into its file (not into the scratch
    // file, which New starts again).
    if (!UnnamedRange() && !Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); }))
        return;
    // A failure to write the new scratch range is shown by Guard, but New still goes on to show
    // the empty range.
    Guard([this] { session_->NewRange(scratch_); });
    touched_ = false;
    ShowEntries();
    ShowCompressor();
    ShowResults();
    ResultPages->setCurrentIndex(0);
    // previous was captured before the switch, so the recent list sees which file was left.
    CurrentFileChanged(previous);
}

void TPelkaronForm::FileOpenExecute()
{
    CommitEntries();
    const QString path = AskOpenFile ? AskOpenFile(QStringLiteral("Open Range"), DefaultFolder())
                                     : QFileDialog::getOpenFileName(this, QStringLiteral("Open Range"), DefaultFolder(),
                                                                    QString::fromLatin1(kRangeFilter));
    if (!path.isEmpty())
        OpenRange(path);
}

bool TPelkaronForm::OpenRange(const QString& path)
{
    if (job_)
        return false;
    const std::string previous = session_->CurrentFile();
    bool opened = false;
    if (UnnamedRange()) {
        if (!KeepUnnamedWork())
            return false;
        // The result is true only when no write error occurred and the session opened the file.
        opened = Guard([&] { opened = session_->OpenRange(ToStd(path)); }) && opened;
    } else {
        opened = OpenRangeKeepingWork(*session_, recent_, ToStd(path), context_.Messages());
    }
    // The scratch file is removed only when another file really became current.
    if (opened && IsScratchRangeFile(previous) && session_->CurrentFile() != previous) {
        RemoveScratchRange(previous); // its work was saved under a name or dropped by the user's answer
        touched_ = false;
    }
    ShowEntries();
    ShowCompressor();
    ShowResults();
    CurrentFileChanged(previous);
    return opened;
}

bool TPelkaronForm::FileSaveExecute()
{
    CommitEntries();
    if (UnnamedRange())
        return FileSaveAsExecute();
    const bool ok = Guard([this] {
        // Saving writes both the range header and the current model to the current file.
        session_->SaveHeader(session_->CurrentFile());
        session_->SaveModel(session_->CurrentFile(), session_->CurrentModel());
    });
    FillModelList();
    ShowStatus();
    return ok;
}

bool TPelkaronForm::FileSaveAsExecute()
{
    CommitEntries();
    QString path = AskSaveFile
        ? AskSaveFile(QStringLiteral("Save Range As"), DefaultFolder())
        : QFileDialog::getSaveFileName(this, QStringLiteral("Save Range As"), DefaultFolder(),
                                       QString::fromLatin1(kRangeFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".qrd");
    if (QFileInfo::exists(path) && Ask(QStringLiteral("File exists. Overwrite? "), false) != QMessageBox::Yes)
        return false;
    return SaveRangeAs(path);
}

bool TPelkaronForm::SaveRangeAs(const QString& path)
{
    CommitEntries();
    const std::string previous = session_->CurrentFile();
    if (!Guard([&] { session_->SaveRangeAs(ToStd(path)); }))
        return false;
    // A successful Save As gives the unnamed range a name, so its scratch file goes away.
    if (IsScratchRangeFile(previous)) {
        RemoveScratchRange(previous); // the unnamed range has a name now
        touched_ = false;
    }
    FillModelList();
    CurrentFileChanged(previous);
    return true;
}

void TPelkaronForm::OpenFile(const QString& path)
{
    raise();
    activateWindow();
    // The file type is chosen by suffix: qrd is a range, psy a psychrometric chart, aqx a
    // condenser coil file, and anything else opens in the text editor.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("qrd")) {
        OpenRange(path);
        return;
    }
    if (suffix == QLatin1String("psy")) {
        // The chart window is created once and then reused for later files.
        if (!psyChart_)
            psyChart_ = new TPsyChartForm(context_, this);
        psyChart_->LoadFile(path);
        psyChart_->show();
        psyChart_->raise();
        return;
    }
    if (suffix == QLatin1String("aqx")) {
        // A coil data file becomes the unit's coil in the condenser coil dialog
        // (its save question first; a file that does not read leaves the coil).
        if (job_)
            return;
        CommitEntries();
        TACCForm& acc = CoilDialog();
        if (!QFileInfo::exists(path)) {
            context_.Messages().ShowMessage("File " + ToStd(path) + " not found.");
            return;
        }
        // The coil dialog's own save question comes first; a refusal, or a file that does not
        // read, leaves the dialog closed.
        if (acc.QueryClose() && acc.LoadDataFile(path))
            acc.Open();
        return;
    }
    TIniEditForm& editor = Editor();
    // A file the editor cannot load is not shown.
    if (editor.Load(ToStd(path))) {
        editor.show();
        editor.raise();
    }
}

TIniEditForm& TPelkaronForm::Editor()
{
    if (!editor_)
        editor_ = new TIniEditForm(context_, this);
    return *editor_;
}

void TPelkaronForm::OfferRecovery()
{
    if (!recovery_)
        return;
    // The offer is made at most once, because the flag is cleared before the question.
    recovery_ = false;
    const int answer = Ask(QStringLiteral("Pelkaron was not closed properly last time and an unnamed range was "
                                          "not saved.\nRecover it?"),
                           false);
    if (answer == QMessageBox::Yes && session_->OpenRange(scratch_)) {
        ShowEntries();
        ShowCompressor();
        ShowResults();
        ShowStatus();
        return;
    }
    // When the user declines or the scratch range does not open, the old scratch file is removed
    // and a fresh unnamed range is started in its place.
    RemoveScratchRange(scratch_);
    Guard([this] { session_->NewRange(scratch_); });
    touched_ = false;
    ShowEntries();
    ShowResults();
    ShowStatus();
}

void TPelkaronForm::ViewRangeExecute()
{
    CommitEntries();
    if (session_->CurrentFile().empty() || !QFileInfo::exists(ToQ(session_->CurrentFile()))) {
        // When the file is not on disk, only an unnamed range can write its scratch file here. A
        // named range without its file, a failed write, or an empty path ends with the message.
        if (!UnnamedRange() || !Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); }) ||
            session_->CurrentFile().empty()) {
            context_.Messages().ShowMessage("Open file first...");
            return;
        }
    }
    // What is unsaved goes into the file first: the editor shows it, and
    // reading the file again afterwards then loses nothing.
    if (!Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); }))
        return;
    ShowStatus();
    const std::string file = session_->CurrentFile();
    TIniEditForm& editor = Editor();
    if (!editor.Load(file))
        return;
    editor.exec();
    // After the editor saved, the range is read again. If that shows a different model, the one
    // shown before is loaded back, provided it is still in the list.
    if (editor.Saved()) {
        const std::string model = session_->CurrentModel();
        if (session_->OpenRange(file) && model != session_->CurrentModel())
            for (const std::string& m : session_->ModelList())
                if (m == model)
                    session_->LoadModel(file, model, false);
        ShowEntries();
        ShowCompressor();
        ShowResults();
        ShowStatus();
    }
}

void TPelkaronForm::SelectModel(const QString& name)
{
    if (job_ || ToStd(name) == session_->CurrentModel())
        return;
    CommitEntries();
    // Models cannot be loaded into an unnamed range whose scratch file is not on disk.
    if (UnnamedRange() && !QFileInfo::exists(ToQ(session_->CurrentFile())))
        return;
    Guard([&] { session_->LoadModel(session_->CurrentFile(), ToStd(name), false); });
    ShowEntries();
    ShowCompressor();
    ShowResults();
    ShowStatus();
}

// ---- solving

void TPelkaronForm::SolveUpdateExecute()
{
    if (job_)
        return;
    CommitEntries();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Solving one unit runs in the window's thread, with a wait cursor shown; the results count as
    // work on the range.
    session_->SolveUnit();
    QApplication::restoreOverrideCursor();
    touched_ = true;
    ShowResults();
    ShowStatus();
}

void TPelkaronForm::SetBusy(bool busy)
{
    PageControl->setEnabled(!busy);
    for (QAction* a : {FileNew, FileOpen, FileSave, FileSaveAs, SolveUpdate, SolveRange, ViewRange})
        a->setEnabled(!busy);
    // The recent-file menu also stays disabled when the list is empty.
    RecentMenu->setEnabled(!busy && !recent_.Shown().empty());
    Progress->setVisible(busy);
    CancelButton->setVisible(busy);
    CancelButton->setEnabled(busy);
}

void TPelkaronForm::SolveRangeExecute()
{
    if (job_)
        return;
    CommitEntries();
    // An unnamed range gets its scratch file first (Solve Range solves a file).
    if (UnnamedRange() && !session_->CurrentFile().empty() && !QFileInfo::exists(ToQ(session_->CurrentFile())) &&
        !Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); }))
        return;
    if (session_->CurrentFile().empty()) {
        context_.Messages().ShowMessage("Open file first...");
        return;
    }
    // A positive SolveJobs overrides the thread count. Otherwise hardware_concurrency is used, and
    // because it may return 0, at least one job is run.
    const int jobs = SolveJobs > 0 ? SolveJobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    job_ = std::make_unique<TRangeSolveJob>(*session_, context_.Folders().SharedData(), jobs);
    connect(job_.get(), &TRangeSolveJob::progress, this, [this](int done, int total) {
        Progress->setMaximum(total);
        Progress->setValue(done);
    });
    // The queued connection runs FinishSolveRange from this window's event loop, whichever thread
    // emits finished.
    connect(job_.get(), &TRangeSolveJob::finished, this, &TPelkaronForm::FinishSolveRange, Qt::QueuedConnection);
    // A maximum of at least 1 means an empty model list still gives an ordinary bar, not Qt's busy
    // indicator, which appears when both limits are 0.
    Progress->setMaximum(std::max<int>(1, static_cast<int>(session_->ModelList().size())));
    Progress->setValue(0);
    SetBusy(true);
    StatusPanels[0]->setText(QStringLiteral("Solving range..."));
    job_->Start();
}

void TPelkaronForm::CancelSolveRange()
{
    if (!job_)
        return;
    // Cancelling only asks the job to stop; FinishSolveRange still runs when finished arrives. The
    // button is disabled so it is pressed only once.
    job_->Cancel();
    CancelButton->setEnabled(false);
    StatusPanels[0]->setText(QStringLiteral("Cancelling..."));
}

void TPelkaronForm::FinishSolveRange()
{
    // closeEvent can finish the job directly, so a queued finished signal that arrives later finds
    // job_ empty and does nothing.
    if (!job_)
        return;
    job_->Wait();
    // Moving the job out of job_ makes the window idle again for the calls below, while the job
    // itself lives on until this method returns so its report can be read.
    const std::unique_ptr<TRangeSolveJob> job = std::move(job_);
    SetBusy(false);
    if (!job->Error().empty())
        context_.Messages().ShowMessage(job->Error());
    // The session shows the model shown before, solved as the file now holds it.
    ShowEntries();
    ShowCompressor();
    ShowResults();
    ShowStatus();
    const TRangeSolveReport& report = job->Report();
    std::size_t solved = 0;
    for (const TModelOutcome& m : report.models)
        solved += m.solved ? 1 : 0;
    // For example, after cancelling, the status bar shows "3 of 10 models solved and written" for
    // 8 seconds.
    if (report.cancelled)
        statusBar()->showMessage(QStringLiteral("Solve Range cancelled: %1 of %2 models solved and written")
                                     .arg(solved)
                                     .arg(session_->ModelList().size()),
                                 8000);
}

void TPelkaronForm::TemperatureRangesExecute()
{
    CommitEntries();
    // The ranges are applied to a file, so an unnamed range writes its scratch file first. A
    // failed write is shown by Guard, and ApplyTemperatureRanges then reports whether anything was
    // applied.
    if (UnnamedRange() && !QFileInfo::exists(ToQ(session_->CurrentFile())))
        Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); });
    bool applied = false;
    if (!Guard([&] { applied = session_->ApplyTemperatureRanges(); }))
        return;
    if (!applied)
        context_.Messages().ShowMessage("Open file first...");
    ShowEntries();
    ShowResults();
    ShowStatus();
}

// ---- equipment

void TPelkaronForm::OpenCompressorWindow()
{
    if (job_)
        return;
    CommitEntries();
    TCompForm& comp = CompressorWindow();
    comp.Refresh();
    // The solve's points are passed only when the unit is solved; otherwise an empty list clears
    // any marks from an earlier model.
    comp.SetSolvedPoints(session_->UnitSolved() ? SolvedEnvelopeMarks(session_->Results(), &session_->Diagnostics())
                                                : std::vector<TEnvelopeMark>());
    comp.show();
    comp.raise();
    comp.activateWindow();
}

TCompForm& TPelkaronForm::CompressorWindow()
{
    // The window is made once, as a child of this window, and is kept for later calls.
    if (!comp_) {
        // The window works on the unit's compressor and calls back after every change.
        comp_ = new TCompForm(context_, this);
        comp_->ToolBar->hide(); // Accept/Cancel belong to a modal use
        comp_->AskYesNo = [this](const QString& question) { return Ask(question, false) == QMessageBox::Yes; };
        comp_->OnChange = [this] { CompressorChanged(); };
    }
    return *comp_;
}

void TPelkaronForm::ChooseCompressor(const QString& model)
{
    // A name the compressor cannot load changes nothing.
    if (job_ || !context_.Equipment().Comp().LoadByName(ToStd(model)))
        return;
    // An open compressor window is brought in step before the session hears of the change.
    if (comp_)
        comp_->Refresh();
    CompressorChanged();
}

void TPelkaronForm::CompressorChanged()
{
    if (job_)
        return;
    TComp& comp = context_.Equipment().Comp();
    // changingComp_ is held true while the session and the shown fields catch up with the new
    // compressor.
    changingComp_ = true;
    session_->EquipmentChanged();
    touched_ = true;
    KeepScratch();
    edCompressor->setText(ToQ(comp.ModelName()));
    edCompressor->setToolTip(ToQ(session_->CompressorCaption()));
    ShowCompressor();
    if (acc_)
        acc_->UpdateGrid(); // the coil dialog shows the compressor's refrigerant
    changingComp_ = false;
    ShowStatus();
}

void TPelkaronForm::OpenCoilDialog()
{
    if (job_)
        return;
    CommitEntries();
    CoilDialog().Open();
}

TACCForm& TPelkaronForm::CoilDialog()
{
    // The coil dialog is made once; its pressure is set from the barometer entry every time it is
    // fetched.
    if (!acc_) {
        // The condenser coil dialog edits the unit's coil in place and calls back after every change.
        acc_ = new TACCForm(context_, context_.Equipment().Coil(), this);
        acc_->OnChange = [this] {
            session_->EquipmentChanged();
            touched_ = true;
            KeepScratch();
            edCondenser->setText(ToQ(context_.Equipment().Coil().Designation()));
            edCondenser->setModified(false);
            ShowStatus();
        };
    }
    acc_->SetPressure(session_->Barometer());
    return *acc_;
}

// ---- the model list, report settings and pressure calculator

void TPelkaronForm::EditModelsExecute()
{
    if (job_)
        return;
    CommitEntries();
    TModelsForm editor(context_, this);
    editor.SetModels(session_->ModelList());
    // Cancel leaves the range and its model list as they were.
    if (ShowModal(editor) != QDialog::Accepted)
        return;
    // The list is applied to the range file (the unnamed range's scratch
    // file), with what is unsaved written first; the first model is shown.
    bool applied = false;
    if (!Guard([&] { applied = session_->ApplyModelList(editor.Entries()); }))
        return;
    // The message appears only when nothing was applied because no file is open.
    if (!applied && session_->CurrentFile().empty())
        context_.Messages().ShowMessage("Open file first...");
    if (applied)
        touched_ = true;
    ShowEntries();
    ShowCompressor();
    ShowResults();
    ShowStatus();
}

void TPelkaronForm::ReportSettingsExecute()
{
    // The window keeps its choices in the user's settings when it closes;
    // the result text and the preview read them.
    TRepSettingsForm settings(context_, this);
    ShowModal(settings);
}

void TPelkaronForm::FilePrintSetupExecute()
{
    // One printer for the program: the page chosen here is the one the
    // report preview prints on.
    if (!TPreviewForm::PrinterAvailable()) {
        context_.Messages().ShowMessage("No printer is installed.");
        return;
    }
    QPageSetupDialog dialog(&context_.Printer(), this);
    ShowModal(dialog);
}

void TPelkaronForm::BarometerExecute()
{
    if (job_)
        return;
    CommitEntries();
    TAltBaromForm calculator(context_, this);
    calculator.SetPressure(session_->Barometer());
    // The calculator opens just below the barometer entry, aligned with its left edge.
    const QPoint at = edBarometer->mapToGlobal(QPoint(0, edBarometer->height()));
    calculator.PlaceAt(at.x(), at.y());
    if (ShowModal(calculator) != QDialog::Accepted)
        return;
    edBarometer->SetValue(calculator.Pressure());
    // The accepted pressure goes through EntryChanged, exactly as a typed value would, so it marks
    // and saves the work in the same way.
    EntryChanged(edBarometer);
}

// ---- results out of the program

void TPelkaronForm::CopyResults()
{
    const int k = ResultPages->currentIndex();
    // A page index outside kResultPages copies nothing.
    if (k < 0 || k >= static_cast<int>(std::size(kResultPages)))
        return;
    const TResultPage page = kResultPages[k];
    const TUnitSettings& units = context_.Units();
    // The compressor page is built from the compressor's own view; every other page is built from
    // the session's result texts.
    TResultTable table = page == TResultPage::Comp ? CompressorView(context_.Equipment().Comp(), units).table
                                                   : ResultTable(page, session_->ResultTexts());
    std::string unit;
    // Cooling, Qc and the compressor page carry the cooling unit, Power the power unit and Tc the
    // temperature unit; any other page has no unit label.
    if (page == TResultPage::Cooling || page == TResultPage::Qc || page == TResultPage::Comp)
        unit = units.Cooling().UnitLabel();
    else if (page == TResultPage::Power)
        unit = units.Power().UnitLabel();
    else if (page == TResultPage::Tc)
        unit = units.Temperature().UnitLabel();
    QApplication::clipboard()->setText(ToQ(TableAsTsv(table, unit)));
}

void TPelkaronForm::ExportResultsExecute()
{
    CommitEntries();
    // The suggested name is the current model's name with .csv, in the default folder.
    const QString start = DefaultFolder() + ToQ(session_->CurrentModel()) + QStringLiteral(".csv");
    const QString path = AskSaveFile ? AskSaveFile(QStringLiteral("Export results"), start)
                                     : QFileDialog::getSaveFileName(this, QStringLiteral("Export results"), start,
                                                                    QStringLiteral("CSV file (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        // A failed write is shown to the user.
        WriteFileAtomic(ToStd(path), ResultsCsv(session_->CurrentModel(), session_->ResultTexts(), context_.Units()));
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
    }
}

// The report covers the shown model only, with options read from the user's settings, where the
// report settings window keeps them.
TResultReport TPelkaronForm::ShownModelReport()
{
    TUnitEquipment& eq = context_.Equipment();
    TReportOptions options;
    options.Load(context_.UserStore());
    TResultReport report;
    report.rangeName = session_->RangeName();
    report.rangeDescription = session_->RangeDescription();
    report.models.push_back(CollectReportModel(*session_, eq.Comp(), eq.Coil(), context_.Units(), options));
    report.footer = "Pelkaron " + ToStd(TAboutBox::Version());
    return report;
}

void TPelkaronForm::ResultTextExecute()
{
    CommitEntries();
    // Text and preview reports need a solved unit.
    if (!session_->UnitSolved()) {
        context_.Messages().ShowMessage("Solve before viewing report...");
        return;
    }
    TReportForm text(context_, this);
    text.Clear();
    ResultReportRichText(ShownModelReport(), text.Sink());
    text.exec();
}

void TPelkaronForm::ReportPreviewExecute()
{
    CommitEntries();
    if (!session_->UnitSolved()) {
        context_.Messages().ShowMessage("Solve before viewing report...");
        return;
    }
    TStdReport report;
    PrepareResultReport(report, ShownModelReport(), context_);
    TPreviewForm preview(context_, this);
    preview.SetReport(&report);
    preview.exec();
}

// ---- settings and pictures

void TPelkaronForm::UnitConversionsExecute()
{
    CommitEntries();
    TUnitForm units(context_, this);
    units.exec();
    // The unit settings are saved and every field redrawn, whether or not anything changed in the
    // dialog.
    context_.SaveUnitSettings();
    ApplyUnits();
    ShowEntries();
    ShowCaptions();
    ShowResults();
    ShowCompressor();
}

void TPelkaronForm::OpenPictureExecute()
{
    const QString path = AskOpenFile
        ? AskOpenFile(QStringLiteral("Open Picture"), ToQ(pictureFolder_))
        : QFileDialog::getOpenFileName(this, QStringLiteral("Open Picture"), ToQ(pictureFolder_),
                                       QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif)"));
    if (path.isEmpty())
        return;
    session_->SetPicture(ToStd(path));
    // The picture's folder is remembered as the start folder for the next Open Picture.
    pictureFolder_ = ToStd(QFileInfo(path).absolutePath()) + "/";
    ShowPicture();
    ShowStatus();
}

void TPelkaronForm::closeEvent(QCloseEvent* event)
{
    // A running solve is cancelled and waited for, then finished at once, so the window shows its
    // results before the close questions.
    if (job_) {
        job_->Cancel();
        job_->Wait();
        FinishSolveRange();
    }
    CommitEntries();
    if (UnnamedRange()) {
        if (!KeepUnnamedWork()) {
            event->ignore();
            return;
        }
        // KeepUnnamedWork has by now saved the work under a name or dropped it at the user's
        // answer, so the scratch file is no longer needed.
        RemoveScratchRange(scratch_);
    } else if (!Guard([this] { session_->SaveUnsaved(session_->CurrentFile()); })) {
        // The work could not be written: keep the window open.
        if (Ask(QStringLiteral("The range could not be saved. Close anyway?"), false) != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    // Settings are saved only when the close goes ahead.
    SaveSettings();
    QMainWindow::closeEvent(event);
}

} // namespace pelkaron
