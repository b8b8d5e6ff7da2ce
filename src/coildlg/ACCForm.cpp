/*
 * A Qt window that rates or sizes one air-cooled condenser coil held by a TCondCoilSession. Grid
 * edits go through session_.EditRow, and UpdateGrid then repaints every field from the session.
 * Accepted edits call Changed, which refreshes the status panels, calls OnChange and emits
 * coilChanged. Solve rates on the GUI thread but sizes on a worker thread, with every top-level
 * window disabled, while busy_ blocks grid edits, another Solve and closing. File dialogs, save
 * questions and modal display go through function members set in the constructor, and the report,
 * viewer, chart, psychrometric and coil-editor windows are created on first use and then kept.
 */
#include "coildlg/ACCForm.h"

#include "base/FileUtil.h"
#include "coildlg/AirStateBox.h"
#include "coildlg/AirStateDlg.h"
#include "coildlg/AltBaromForm.h"
#include "coildlg/CalibrateForm.h"
#include "coildlg/CoilSettingsForm.h"
#include "coildlg/FatForm.h"
#include "equipment/Calibration.h"
#include "equipment/CondCoil.h"
#include "output/CoilWindowReport.h"
#include "output/PsyChartFile.h"
#include "report/DataChart.h"
#include "report/PsyChartForm.h"
#include "report/ReportForm.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/HelpForm.h"
#include "util/QtText.h"
#include "util/controls/EntryGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <thread>

namespace pelkaron {

namespace {

// Serves both as the window's object name and as the settings section for column widths and
// placement.
const char* const kFormName = "ACCForm";
const char* const kCoilsSection = "Coils";
/// A sizing that has not ended after this long shows the busy window.
constexpr int kBusyAfter_ms = 100;

// The same title is set when the report window is created and again on each showEvent.
QString ReportTitle() { return QStringLiteral("%1 Report").arg(QString::fromLatin1(TCondCoilSession::kTitle)); }

QString FileFilter()
{
    return QStringLiteral("%1 Data File (*%2)")
        .arg(QString::fromLatin1(TCondCoilSession::kTitle), QString::fromLatin1(TCondCoilSession::kFileExt));
}

} // namespace

TACCForm::TACCForm(TAppContext& context, TCondCoil& coil, QWidget* parent)
    : TTechForm(parent), context_(context), session_(coil)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Condenser Coil"));
    setProperty("helpPage", QStringLiteral("coil.html#rating"));
    SetMessageSink(&context_.Messages());

    // The actions of a coil data-file window.
    for (QAction* a : {PasteAction, PrintAction, AcceptAction, CancelAction, AboutAction})
        a->setVisible(false);
    // The Reset button is turned into the metric/imperial units switch instead of a plain reset.
    ResetAction->setVisible(true);
    ResetAction->setToolTip(QStringLiteral("Set Imperial or Metric Units"));
    CopyAction->setToolTip(QStringLiteral("Copy result to clipboard"));
    UnitsMenu = new QMenu(this);
    MetricAction = UnitsMenu->addAction(QStringLiteral("&Metric"));
    ImperialAction = UnitsMenu->addAction(QStringLiteral("&Imperial"));
    connect(MetricAction, &QAction::triggered, this, [this] { ApplyUnitsPreset(false); });
    connect(ImperialAction, &QAction::triggered, this, [this] { ApplyUnitsPreset(true); });
    // The units menu hangs off the toolbar button of ResetAction. With MenuButtonPopup, the
    // button's own click (OnReset) and its drop-down arrow both reach the same menu.
    if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ResetAction))) {
        button->setMenu(UnitsMenu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The base form's toolbar hooks are routed to this window's handlers.
    OnOpen = [this] { OpenFile(); };
    OnSave = [this] { SaveAs(); };
    OnCopy = [this] { CopyResult(); };
    OnView = [this] { ViewReport(); };
    OnSolve = [this] { Solve(); };
    OnHelp = [this] { context_.Help().ShowPageOf(this); };
    // A pending cell edit is committed first, so its text is not lost when the units change
    // underneath it. The menu then opens at the cursor.
    OnReset = [this] {
        Grid->CommitEditor();
        UnitsMenu->exec(QCursor::pos());
    };

    // The coil commands follow "Copy to XML" on the pop-up menu.
    PopupMenu->addSeparator();
    DiagnosticsAction = PopupMenu->addAction(QStringLiteral("Diagnostics"));
    TypicalAction = PopupMenu->addAction(QStringLiteral("Typical Airconditioning Conditions"));
    PlotAction = PopupMenu->addAction(QStringLiteral("Plot process on Vintaloq"));
    ManufacturingAction = PopupMenu->addAction(QStringLiteral("Manufacturing Report"));
    CalibrateAction = PopupMenu->addAction(QStringLiteral("Calibrate Coil Performance"));
    StepByStepAction = PopupMenu->addAction(QStringLiteral("Step-by-Step Simulation"));
    connect(DiagnosticsAction, &QAction::triggered, this, &TACCForm::Diagnostics);
    connect(TypicalAction, &QAction::triggered, this, &TACCForm::TypicalConditions);
    connect(PlotAction, &QAction::triggered, this, &TACCForm::PlotProcess);
    connect(ManufacturingAction, &QAction::triggered, this, &TACCForm::ManufacturingReport);
    connect(CalibrateAction, &QAction::triggered, this, &TACCForm::Calibrate);
    connect(StepByStepAction, &QAction::triggered, this, &TACCForm::StepByStep);

    // Yes and No map directly, and any other way of leaving the box, including closing it, counts
    // as Cancel.
    AskSave = [this](const QString& question) {
        const auto answer = QMessageBox::question(this, windowTitle(), question,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return answer == QMessageBox::Yes ? TSaveAnswer::Yes
            : answer == QMessageBox::No   ? TSaveAnswer::No
                                          : TSaveAnswer::Cancel;
    };
    // The dialog does not confirm overwriting because SaveAs asks itself through AskOverwrite,
    // after it may have added the extension. That way the question is about the path actually
    // written.
    AskSaveFileName = [this](const QString& current) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save"), current, FileFilter(), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    AskOpenFileName = [this](const QString& current) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), current, FileFilter());
    };
    AskOverwrite = [this](const QString& path) {
        return QMessageBox::question(this, windowTitle(),
                                     QStringLiteral("OK to overwrite %1 ?").arg(QDir::toNativeSeparators(path)),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
    };
    // Every modal display goes through ShowModal, so it can be replaced without changing the
    // callers.
    ShowModal = [](QDialog& dialog) { return dialog.exec(); };

    // Settings and unit choices are read before SetUpGrid, so ApplyRowUnits picks up the saved
    // unit of each row.
    const TSettingsStore user = context_.UserStore();
    session_.ReadSettings(user);
    session_.Units().Read(context_.Folders().SharedStore());
    // The file dialogs start in the user data folder until a file is opened or saved.
    lastFolder_ = ToQ(context_.Folders().UserData());

    SetUpGrid();
    UpdateGrid();
    // Wide enough for the toolbar's buttons.
    setMinimumWidth(ToolBar1->sizeHint().width() + layout()->contentsMargins().left() +
                    layout()->contentsMargins().right());
    // This default size applies only until RestoreFormPlacement puts back a stored placement.
    resize(360, 330);
    RestoreFormPlacement(*this, user, kFormName, false, true);
}

TACCForm::~TACCForm() = default;

TCondCoil& TACCForm::Coil() const { return session_.Coil(); }

// ------------------------------------------------------------------ grid

void TACCForm::SetUpGrid()
{
    // The grid rows come from ACCFieldLines, the refrigerant row lists the session's refrigerant
    // names, and three rows open their own editors instead of taking typed text.
    QStringList lines;
    for (const std::string& line : ACCFieldLines())
        lines << ToQ(line);
    SetFieldLines(lines);
    QStringList names;
    for (const std::string& name : session_.RefrigerantNames())
        names << ToQ(name);
    Grid->SetRowEnumStrings(accRefrigerant, names);
    ApplyRowUnits();
    Grid->SetRowPropertyEditor(accModel, [this](TFieldValue& v) { return EditCoil(v); });
    Grid->SetRowPropertyEditor(accBarometer, [this](TFieldValue& v) { return EditBarometer(v); });
    Grid->SetRowPropertyEditor(accOnCoil, [this](TFieldValue& v) { return EditOnCoilAir(v); });
    // Every cell change reaches RowEdited with its row; the column is ignored.
    connect(Grid, &TEntryGrid::doSetData, this, [this](int, int row) { RowEdited(row); });
    connect(Grid, &TEntryGrid::afterRightClick, this, [this](int row) {
        // A right-click on a row that has a unit choice stores the grid's unit for that row in the
        // session and redraws the report. Rows without a choice are left alone.
        if (int* choice = ChoiceOfRow(session_.Units(), row)) {
            *choice = Grid->RowUnitsValue(row);
            RefreshReport();
        }
    });
    const TSettingsStore user = context_.UserStore();
    // Stored column widths win; 90, 126 and 65 are used only when none are stored.
    Grid->SetColWidths(0, user.ReadInteger(kFormName, "Col0", 90));
    Grid->SetColWidths(1, user.ReadInteger(kFormName, "Col1", 126));
    Grid->SetColWidths(2, user.ReadInteger(kFormName, "Col2", 65));
}

void TACCForm::ApplyRowUnits()
{
    for (const TACCRowUnits& r : ACCRowUnits()) {
        const int* choice = ChoiceOfRow(session_.Units(), r.row);
        // A row with no stored unit choice shows unit index 0.
        Grid->SetRowUnits(r.row, r.type, 0, 1, ft_Fixed, choice ? *choice : 0, 0);
    }
}

void TACCForm::UpdateGrid()
{
    // While updating_ is set, the cell writes made here are not taken as user edits by RowEdited.
    updating_ = true;
    SetFieldValues(session_.GridValues());
    Grid->SetCells(Grid->UnitCol(), accModel, ToQ(session_.MakerText()));
    Grid->SetCells(0, accDesignDuty, QString::fromUtf8(session_.DesignDutyCaption().c_str()));
    // Enables or disables each row from accModel through accCalculate as the session decides, for
    // example by calculation mode.
    for (int row = accModel; row <= accCalculate; ++row)
        SetRowEnabled(row, session_.RowEnabled(row));
    ShowState();
    updating_ = false;
}

void TACCForm::ShowState()
{
    for (int i = 0; i < 3; ++i)
        SetStatusText(i, ToQ(session_.State().Panel(i)));
}

void TACCForm::RowEdited(int row)
{
    if (updating_ || busy_)
        return;
    // The session judges the new text from column 1 and returns whether it accepted it.
    const TRowEdit edit = session_.EditRow(row, Grid->GetCellValue(1, row));
    // A rejection shows its message only when the text is non-empty. The grid is redrawn either
    // way, so a rejected entry is replaced by the session's value.
    if (!edit.accepted && !edit.message.empty())
        ShowMessage(edit.message);
    UpdateGrid();
    if (edit.accepted)
        Changed();
}

void TACCForm::Changed()
{
    ShowState();
    if (OnChange)
        OnChange();
    emit coilChanged();
}

void TACCForm::Open()
{
    UpdateGrid();
    show();
    raise();
    activateWindow();
}

void TACCForm::SetPressure(double kPa)
{
    session_.ApplyPressure(kPa);
    UpdateGrid();
}

void TACCForm::RestoreStoredCoil()
{
    session_.RestoreStoredCoil(context_.UserStore());
    UpdateGrid();
}

// ------------------------------------------------------------------ solving

void TACCForm::Solve()
{
    // Returns at once while a sizing is running, so a second solve cannot start on the same coil.
    if (busy_)
        return;
    // A half-typed cell is committed first, or the solve would use the old value.
    Grid->CommitEditor();
    session_.PrepareSolve();
    // Only sizing goes to the worker thread; rating runs here on the GUI thread.
    const TSolveRun run = session_.CalcMode == cmCoilSize ? RunSizing() : session_.RunSolve();
    session_.FinishSolve(run);
    UpdateGrid();
    RefreshReport();
    // A sizing gave the coil a new face.
    if (session_.CalcMode == cmCoilSize && !run.aborted)
        Changed();
}

TSolveRun TACCForm::RunSizing()
{
    // The sizing runs on a worker thread while this window waits in an event
    // loop of its own (it repaints and moves); after kBusyAfter_ms a busy
    // window offers Cancel.
    std::atomic<bool> abort{false};
    // done is set by the worker and read by the poll timer; both flags are atomics because two
    // threads use them.
    std::atomic<bool> done{false};
    TSolveRun run;
    busy_ = true;
    // Nothing else may use the coil (or its refrigerant library) meanwhile:
    // every open window takes no input until the sizing has ended.
    QList<QPointer<QWidget>> disabled;
    // Only windows that are visible and enabled are disabled, and QPointer lets a window deleted
    // meanwhile be skipped when they are re-enabled.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            disabled << w;
        }
    }
    Grid->setEnabled(false);
    ToolBar1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The worker captures run, abort and done by reference. They outlive it because join is called
    // before this method returns.
    std::thread worker([&] {
        run = session_.RunSolve(&abort);
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    // Every 10 ms the timer checks done and ends the local event loop. The worker itself never
    // touches Qt objects.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    // Without a parent: the windows are disabled, the busy window is not.
    QProgressDialog busyBox(QStringLiteral("Sizing the coil to the design duty..."), QStringLiteral("&Cancel"), 0, 0);
    busyBox.setObjectName(QStringLiteral("SizingBusy"));
    busyBox.setWindowTitle(windowTitle());
    busyBox.setWindowModality(Qt::ApplicationModal);
    // A sizing that ends within kBusyAfter_ms never shows the busy window.
    busyBox.setMinimumDuration(kBusyAfter_ms);
    // Cancel only sets abort, which RunSolve receives. The loop keeps waiting until the worker
    // reports done, so run is never read half-written.
    QObject::connect(&busyBox, &QProgressDialog::canceled, &loop, [&] { abort = true; });
    poll.start();
    // If the sizing already ended before the loop was entered, the loop is skipped, since no
    // timeout would come to end it.
    if (!done)
        loop.exec();
    poll.stop();
    // join comes after the loop, so the wait never blocks the GUI thread while the sizing runs.
    worker.join();
    busyBox.reset();
    QApplication::restoreOverrideCursor();
    // Only the windows disabled above are re-enabled; a window that was already disabled stays
    // that way.
    for (const QPointer<QWidget>& w : disabled)
        if (w)
            w->setEnabled(true);
    Grid->setEnabled(true);
    ToolBar1->setEnabled(true);
    busy_ = false;
    return run;
}

void TACCForm::TypicalConditions()
{
    Grid->CommitEditor();
    // Whether the barometer row is enabled is passed to the session before it applies the typical
    // conditions. Changed then runs after Solve even when Solve has already called it.
    session_.TypicalConditions(RowEnabled(accBarometer));
    Solve();
    Changed();
}

// ------------------------------------------------------------------ data file

QString TACCForm::StartFolder() const { return lastFolder_; }

bool TACCForm::LoadDataFile(const QString& path)
{
    // A missing file returns false without a message.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // Today's date is passed to the session's read of the file.
    const TAqxReadResult r = session_.LoadDataFile(ToStd(path), CalendarDate::Today());
    if (!r.ok) {
        ShowMessage(r.message);
        return false;
    }
    UpdateGrid();
    RefreshReport();
    Changed();
    // The read left the model saved; the main window's change handler may
    // not mark it otherwise.
    ShowState();
    if (!r.notice.empty())
        ShowMessage(r.notice);
    return true;
}

bool TACCForm::WriteDataFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    try {
        session_.SaveDataFile(ToStd(path));
    } catch (const std::exception& e) {
        // EFileWriteError names the file; the previous file is whole.
        ShowMessage(std::string(e.what()) + "\nThe coil was not saved.");
        return false;
    }
    ShowState();
    return true;
}

bool TACCForm::SaveAs()
{
    Grid->CommitEditor();
    const std::string& current = session_.State().DataFileName();
    QString path = AskSaveFileName(current.empty() ? StartFolder() : ToQ(current));
    if (path.isEmpty())
        return false;
    // The extension is added only when the name has no suffix at all; "coil" gains it, while
    // "coil.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromLatin1(TCondCoilSession::kFileExt);
    if (QFileInfo::exists(path) && !AskOverwrite(path))
        return false;
    lastFolder_ = QFileInfo(path).absolutePath();
    return WriteDataFile(path);
}

void TACCForm::OpenFile()
{
    Grid->CommitEditor();
    // If the user cancels the save question, the current coil stays open and no open dialog
    // appears.
    if (!QueryClose())
        return;
    const std::string& current = session_.State().DataFileName();
    const QString path = AskOpenFileName(current.empty() ? StartFolder() : ToQ(current));
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    LoadDataFile(path);
}

bool TACCForm::QueryClose()
{
    const TSavePrompt prompt = session_.State().SavePrompt();
    // When the state needs no question, the answer is taken as No and passed to Decide like a real
    // answer.
    const TSaveAnswer answer = prompt.ask ? AskSave(ToQ(prompt.question)) : TSaveAnswer::No;
    switch (session_.State().Decide(answer)) {
    case TCloseStep::Proceed: return true;
    case TCloseStep::Stay: return false;
    // Save writes to the current file name, while SaveAs asks for a name first. In both cases the
    // close or open goes ahead only if the write succeeds.
    case TCloseStep::Save: return WriteDataFile(ToQ(session_.State().DataFileName()));
    case TCloseStep::SaveAs: return SaveAs();
    }
    return false;
}

void TACCForm::closeEvent(QCloseEvent* event)
{
    // The window cannot close during a sizing or when the user cancels the save question.
    if (busy_ || !QueryClose()) {
        event->ignore();
        return;
    }
    SaveSettings();
    TTechForm::closeEvent(event);
}

void TACCForm::showEvent(QShowEvent* event)
{
    TTechForm::showEvent(event);
    if (report_)
        report_->Title = ReportTitle();
}

void TACCForm::SaveSettings()
{
    TSettingsStore user = context_.UserStore();
    // A failed settings write is reported, but the window placement is still saved afterwards.
    try {
        session_.WriteSettings(user);
        user.WriteInteger(kFormName, "Col0", Grid->ColWidths(0));
        user.WriteInteger(kFormName, "Col1", Grid->ColWidths(1));
        user.WriteInteger(kFormName, "Col2", Grid->ColWidths(2));
        TSettingsStore shared = context_.Folders().SharedStore();
        session_.Units().Write(shared);
    } catch (const EFileWriteError& e) {
        ShowMessage(std::string(e.what()) + "\nThe condenser coil's settings were not saved.");
    }
    SaveFormPlacement(*this, user, kFormName);
}

// ------------------------------------------------------------------ report and units

TReportForm& TACCForm::ReportWindow()
{
    // Created on first use and kept, so its place and content survive between views.
    if (!report_) {
        report_ = std::make_unique<TReportForm>(context_, this);
        report_->setWindowTitle(QStringLiteral("Report"));
        report_->Title = ReportTitle();
    }
    return *report_;
}

TReportForm& TACCForm::Viewer()
{
    if (!viewer_) {
        viewer_ = std::make_unique<TReportForm>(context_, this);
        viewer_->setObjectName(QStringLiteral("CoilViewer"));
        viewer_->setWindowTitle(QStringLiteral("Viewer"));
    }
    return *viewer_;
}

void TACCForm::RefreshReport()
{
    TReportForm& report = ReportWindow();
    report.Clear();
    // An unsolved coil gets a one-line report instead of rows computed from stale values.
    if (!session_.State().Solved()) {
        report.Sink().Line("Not Solved");
        return;
    }
    CondCoilRows(Coil(), ReportUnitsOf(session_.Units()), report.Sink());
    report.Sink().Line("");
    report.Sink().Line(ToStd(QApplication::applicationName()));
}

// The button toggles the report: a visible report is hidden, and otherwise it is shown modally.
void TACCForm::ViewReport()
{
    if (!session_.State().Solved())
        RefreshReport();
    TReportForm& report = ReportWindow();
    if (report.isVisible())
        report.hide();
    else
        ShowModal(report);
}

void TACCForm::CopyResult() { QApplication::clipboard()->setText(ToQ(Coil().Summary())); }

void TACCForm::ApplyUnitsPreset(bool imperial)
{
    // Both the application's units and this window's units are switched, and an open coil editor
    // is given the new units as well.
    Grid->CommitEditor();
    if (imperial)
        context_.Units().ApplyImperial();
    else
        context_.Units().ApplyMetric();
    session_.Units().ApplyPreset(imperial);
    ApplyRowUnits();
    UpdateGrid();
    if (fat_)
        fat_->SetUnits(session_.Units());
    RefreshReport();
}

// ------------------------------------------------------------------ coil commands

void TACCForm::Diagnostics()
{
    // Diagnostics, plotting and the step-by-step profile each solve first if the coil is unsolved.
    if (!session_.State().Solved())
        Solve();
    TReportForm& viewer = Viewer();
    viewer.setWindowTitle(QStringLiteral("Diagnostics"));
    viewer.Title = QStringLiteral("Diagnostics");
    viewer.Clear();
    RefrigCoilDiagnostics(Coil(), viewer.Sink());
    ShowModal(viewer);
}

void TACCForm::ManufacturingReport()
{
    TReportForm& viewer = Viewer();
    viewer.setWindowTitle(QStringLiteral("Manufacturing Report"));
    viewer.Title = QStringLiteral("Manufacturing Report");
    viewer.Clear();
    ManufacturingReportLines(Coil(), viewer.Sink());
    ShowModal(viewer);
}

TPsyChartForm& TACCForm::PsyChart()
{
    if (!psyChart_) {
        psyChart_ = std::make_unique<TPsyChartForm>(context_);
        psyChart_->SetMessageSink(&context_.Messages());
    }
    return *psyChart_;
}

void TACCForm::PlotProcess()
{
    if (!session_.State().Solved())
        Solve();
    const TCondCoil& c = Coil();
    const std::string path = session_.PlotFileName(context_.Folders().UserData());
    const TPsyChartFile chart = MakeCoilProcessChart(session_.Project(), session_.Pressure(), c.AirOn(), c.AirOff(),
                                                     c.AirMass());
    // The message sink is passed to the file writer. If the write fails, the chart window is not
    // opened.
    if (!WritePsyChartFile(path, chart, context_.Messages()))
        return;
    TPsyChartForm& form = PsyChart();
    if (form.LoadFile(ToQ(path))) {
        form.show();
        form.raise();
    }
}

void TACCForm::Calibrate()
{
    Grid->CommitEditor();
    // The calibration form edits the coil directly. The session takes the calibration only when
    // the form is accepted.
    TCalibrateForm form(CalFileName(context_.Folders().UserSharedData(), "pelkaron"), this);
    form.KeepPlacement(context_.UserStore());
    form.BindCoil(Coil());
    form.SetFluidDPEnabled(true);
    if (ShowModal(form) != QDialog::Accepted)
        return;
    session_.TakeCalibration();
    UpdateGrid();
    RefreshReport();
    Changed();
}

TDataChart& TACCForm::DataChart()
{
    if (!dataChart_)
        dataChart_ = std::make_unique<TDataChart>(context_, this);
    return *dataChart_;
}

void TACCForm::StepByStep()
{
    if (!session_.State().Solved())
        Solve();
    TCondCoil& c = Coil();
    // ComputeProfile fills total, which the chart then receives together with the profile.
    double total = 0.0;
    try {
        c.ComputeProfile(total);
    } catch (const std::exception& e) {
        ShowMessage(std::string("The step-by-step simulation failed: ") + e.what());
        return;
    }
    TDataChart& chart = DataChart();
    chart.SetTemperatureProfile(c.Profile, total);
    ShowModal(chart);
}

// ------------------------------------------------------------------ row editors

TFatForm& TACCForm::FatForm()
{
    if (!fat_)
        fat_ = std::make_unique<TFatForm>(context_, this);
    return *fat_;
}

void TACCForm::CoilEditorChanged()
{
    // Air flow is kept only when the coil editor exists and its editor has KeepAirFlow set;
    // otherwise false is passed.
    session_.CoilEdited(fat_ && fat_->Editor() && fat_->Editor()->KeepAirFlow);
    session_.State().SetModified();
    // The solve result is discarded here; its effect shows through UpdateGrid and the model text.
    const TSolveRun run = session_.Solve();
    (void)run;
    UpdateGrid();
    Grid->SetCells(1, accModel, ToQ(Coil().GetModel()));
    Changed();
}

int TACCForm::EditCoil(TFieldValue& value)
{
    TFatForm& fat = FatForm();
    fat.SetAllowEdit(false);
    fat.SetAllowMakerChange(true);
    {
        // The design settings bound to the coil give it its design face
        // velocity and aspect ratio.
        TCoilSettingsForm settings(context_, this);
        settings.BindCoil(Coil());
    }
    // Each change made in the coil editor calls CoilEditorChanged, which marks the coil modified
    // and solves it again.
    fat.Bind(Coil(), session_.DesignDuty, session_.Units(), [this] { CoilEditorChanged(); });
    const int result = ShowModal(fat);
    if (result == QDialog::Accepted) {
        value = Coil().GetModel();
        session_.CoilEditorAccepted();
        Grid->SetCells(Grid->UnitCol(), accModel, ToQ(session_.MakerText()));
        // kEditorWriteBack tells the grid to store value in the cell; returning 0 leaves the cell
        // unchanged.
        return kEditorWriteBack;
    }
    // On cancel the grid is redrawn, because live edits may already have changed the coil through
    // CoilEditorChanged.
    UpdateGrid();
    return 0;
}

int TACCForm::EditOnCoilAir(TFieldValue& value)
{
    TAirStateDlg dlg(context_.UserStore());
    dlg.setObjectName(QStringLiteral("OnCoilDlg"));
    dlg.Messages = &context_.Messages();
    dlg.Caption = QStringLiteral("On Coil Air");
    dlg.ItemName = QStringLiteral("On Coil");
    dlg.EditItemName = false;
    dlg.EditPressure = false;
    dlg.Modal = true;
    dlg.SetPressure(session_.Pressure());
    dlg.SetTemperature(ToQ(FieldValueAsText(value)));
    // The dialog is not placed on any chart (kNotPlaced), and a cancelled dialog leaves the cell
    // unchanged.
    if (dlg.Execute(nullptr, TAirconItem::kNotPlaced, TAirconItem::kNotPlaced, this) != QDialog::Accepted)
        return 0;
    value = ToStd(dlg.Temperature());
    return kEditorWriteBack;
}

int TACCForm::EditBarometer(TFieldValue& value)
{
    TAltBaromForm form(context_, this);
    // A cell value that cannot be read as a number falls back to the session's current pressure.
    form.SetPressure(FieldValueAsFloat(value, session_.Pressure()));
    const QPoint at = QCursor::pos();
    // The altitude and barometer form opens at the mouse cursor, next to the row being edited.
    form.PlaceAt(at.x(), at.y());
    if (ShowModal(form) != QDialog::Accepted)
        return 0;
    value = form.Pressure();
    return kEditorWriteBack;
}

} // namespace pelkaron
