// TPelkaronForm: construction, layout, settings and what the window shows.
// The commands are in PelkaronActions.cpp.

#include "app/PelkaronForm.h"

#include "app/CompForm.h"
#include "app/RangeSolveJob.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CondCoil.h"
#include "output/CompEnvelopeChart.h"
#include "report/ChartPanel.h"
#include "simulation/RangeFile.h"
#include "simulation/RangeSession.h"
#include "simulation/ScratchRange.h"
#include "simulation/UnitEquipment.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/HelpForm.h"
#include "util/QtText.h"
#include "util/controls/EntryKeys.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"
#include "util/controls/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace {

// Used as the window's object name and as the settings key under which SaveFormPlacement and
// RestoreFormPlacement keep the window's place.
const char* const kFormName = "MainForm";
// Settings section for the grid defaults, air velocity, compressor and coil models, last folder,
// picture and chart heights.
const char* const kDefaults = "Defaults";
// Settings section for the unit each entry shows, kept per entry by RestoreEntryUnits and
// SaveSettings.
const char* const kSettings = "Settings";

/// The keys of the result pages' chart heights (pages without one: empty).
constexpr const char* kGraphHeightKeys[] = {"QeGraphHeight", "PwGraphHeight", "", "QcGraphHeight", "TcGraphHeight", ""};

/// A formatted edit showing a unit choice of the program.
void SetUp(TFmtEdit& edit, const TUnitsCtrl& unit, const char* format, double lo, double hi)
{
    // The units value starts as the unit control's current index, so the edit opens in the
    // program-wide choice; RestoreEntryUnits may later replace it with a choice saved for this
    // entry.
    edit.SetFormatStr(QString::fromLatin1(format));
    edit.SetUnitsType(unit.UnitsType());
    edit.SetUnitsBase(unit.UnitsBase());
    edit.SetUnitsValue(unit.UnitIndex());
    // Lo and hi bound what the edit accepts; the caller passes them per entry.
    edit.SetRangeLo(lo);
    edit.SetRangeHi(hi);
}

/// Passes messages on to target on the window's thread.
class TRelayMessages : public MessageSink {
public:
    // Holds references only, so owner and target must outlive the relay; the form owns it through
    // relay_ and passes itself as owner.
    TRelayMessages(QObject& owner, MessageSink& target) : owner_(owner), target_(target) {}
    void ShowMessage(const std::string& text) override
    {
        // Called on the window's thread, the message goes straight through. From any other thread
        // (such as a solve job's) it is queued to owner's thread; text is captured by value
        // because the caller's string may be gone by then. With owner as the context object, Qt
        // drops the queued call if owner is destroyed first.
        if (QThread::currentThread() == owner_.thread())
            target_.ShowMessage(text);
        else
            QMetaObject::invokeMethod(
                &owner_, [this, text] { target_.ShowMessage(text); }, Qt::QueuedConnection);
    }

private:
    QObject& owner_;
    MessageSink& target_;
};

// A push button with auto-default turned off, so it never takes Enter presses meant to move
// between entries (see eventFilter).
QPushButton* SmallButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order of steps matters: the relay exists before the session that reports through it, the
// widgets exist before anything fills them, and the settings and equipment are loaded before the
// first Show calls read them.
TPelkaronForm::TPelkaronForm(TAppContext& context, QWidget* parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Condensing Unit"));
    setProperty("helpPage", QStringLiteral("main-window.html"));
    // Every yes/no question goes through Ask; withCancel adds a Cancel button and the chosen
    // QMessageBox button comes back to the caller.
    Ask = [this](const QString& text, bool withCancel) {
        return QMessageBox::question(this, QStringLiteral("Pelkaron"), text,
                                     withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                                : QMessageBox::Yes | QMessageBox::No);
    };
    // Modal dialogs run through ShowModal, which returns the dialog's exec() result code.
    ShowModal = [](QDialog& dialog) { return dialog.exec(); };

    TUnitEquipment& equipment = context_.Equipment();
    // Created before session_ because the session is handed *relay_ as its message sink, so
    // worker-thread messages reach the window's thread.
    relay_ = std::make_unique<TRelayMessages>(*this, context_.Messages());
    session_ = std::make_unique<TRangeSession>(equipment.Unit(), context_.Units(), *relay_);
    // The recent-range list is loaded here and shown at the end of the constructor by
    // FillRecentMenu.
    recent_.Load(context_.UserStore());

    PageControl = new QTabWidget(this);
    auto* rangePage = new QWidget(PageControl);
    rangePage->setObjectName(QStringLiteral("RangeSheet"));
    auto* unitPage = new QWidget(PageControl);
    unitPage->setObjectName(QStringLiteral("UnitSheet"));
    BuildRangePage(rangePage);
    BuildUnitPage(unitPage);
    PageControl->addTab(rangePage, QStringLiteral("Range"));
    PageControl->addTab(unitPage, QStringLiteral("Unit"));
    // Index 1 is the Unit page, so the window opens on it rather than on the Range page.
    PageControl->setCurrentIndex(1);
    setCentralWidget(PageControl);

    // Status bar: range solved, unit solved, saved marks and the file.
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        // The first two panels (range and unit solved) keep a fixed 110 px minimum and do not
        // stretch; every later panel gets stretch factor 1 and takes the remaining width.
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        StatusPanels[i]->setMinimumWidth(i < 2 ? 110 : 50);
        statusBar()->addWidget(StatusPanels[i], i < 2 ? 0 : 1);
    }
    Progress = new QProgressBar(this);
    Progress->setMaximumWidth(180);
    // Qt fills %v with the current value and %m with the maximum, for example "3 of 12 models".
    Progress->setFormat(QStringLiteral("%v of %m models"));
    // The progress bar and the Cancel button are created hidden.
    Progress->hide();
    CancelButton = SmallButton(QStringLiteral("Cancel"), this);
    CancelButton->hide();
    statusBar()->addPermanentWidget(Progress);
    statusBar()->addPermanentWidget(CancelButton);
    // Cancel stops a running range solve through CancelSolveRange.
    connect(CancelButton, &QPushButton::clicked, this, &TPelkaronForm::CancelSolveRange);

    BuildMenus();
    LoadSettings();
    // Must run before ShowEntries, which shows the compressor and coil chosen here.
    StartEquipment();

    // A new, unnamed range in the scratch file. One left with work by a run
    // that did not end is kept for OfferRecovery.
    scratch_ = ScratchRangeFile(context_.Folders().UserSharedData());
    // The error_code overload keeps a failure to create the folder from throwing; the error is not
    // checked afterwards.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(scratch_).parent_path(), ec);
    // When the scratch file still holds work, no new range is started so that file is not
    // overwritten before OfferRecovery can offer it.
    recovery_ = ScratchHoldsWork(scratch_);
    if (!recovery_)
        Guard([this] { session_->NewRange(scratch_); });
    // ApplyUnits first sets every entry to the program-wide units; RestoreEntryUnits then replaces
    // them with the choices saved per entry, so the saved ones win.
    ApplyUnits();
    RestoreEntryUnits();
    ShowEntries();
    ShowCaptions();
    ShowCompressor();
    ShowResults();
    ShowStatus();
    FillRecentMenu();
    // Default size, used only when RestoreFormPlacement finds no saved placement to apply.
    resize(980, 720);
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

// A running solve job is waited for before the form's members, such as the session, are destroyed.
TPelkaronForm::~TPelkaronForm()
{
    if (job_)
        job_->Wait();
}

// ---- layout

void TPelkaronForm::BuildRangePage(QWidget* page)
{
    const TUnitSettings& units = context_.Units();
    edRangeName = new QLineEdit(page);
    edRangeName->setObjectName(QStringLiteral("edRangeName"));
    edRangeDescription = new QLineEdit(page);
    edRangeDescription->setObjectName(QStringLiteral("edRangeDescription"));
    edBarometer = new TFmtEdit(page);
    edBarometer->setObjectName(QStringLiteral("edBarometer"));
    // The barometer accepts 70 to 120 and shows three decimals.
    SetUp(*edBarometer, units.Pressure(), "%0.3f", 70.0, 120.0);
    edV = new TFmtEdit(page);
    edV->setObjectName(QStringLiteral("edV"));
    SetUp(*edV, units.Velocity(), "%0.2f", 0.0, 100.0);
    auto* baromUnits = new TFmtEditLabel(page);
    auto* vUnits = new TFmtEditLabel(page);
    // Each edit writes its unit name into its own label, placed beside it in the rows below.
    edBarometer->SetUnitsLabel(baromUnits);
    edV->SetUnitsLabel(vUnits);
    edBarometer->setMaximumWidth(120);
    edV->setMaximumWidth(120);
    auto* baromBtn = SmallButton(QStringLiteral("..."), page);
    baromBtn->setObjectName(QStringLiteral("BaromBtn"));
    baromBtn->setToolTip(QStringLiteral("Pressure from altitude or a place"));
    baromBtn->setMaximumWidth(32);
    connect(baromBtn, &QPushButton::clicked, this, &TPelkaronForm::BarometerExecute);

    Image1 = new QLabel(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(320, 240);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("Click to choose the range picture"));
    // The filter turns a click on the picture into OpenPictureExecute (see eventFilter).
    Image1->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), edRangeName);
    form->addRow(QStringLiteral("Description:"), edRangeDescription);
    auto* baromRow = new QHBoxLayout;
    baromRow->addWidget(edBarometer);
    baromRow->addWidget(baromUnits);
    baromRow->addWidget(baromBtn);
    baromRow->addStretch();
    // The underlined label opens the pressure calculator too.
    auto* baromLabel = new QLabel(QStringLiteral("<a href=\"barometer\">Barometric Pressure</a>"), page);
    baromLabel->setObjectName(QStringLiteral("BaromLabel"));
    baromLabel->setToolTip(baromBtn->toolTip());
    connect(baromLabel, &QLabel::linkActivated, this, &TPelkaronForm::BarometerExecute);
    form->addRow(baromLabel, baromRow);
    auto* vRow = new QHBoxLayout;
    vRow->addWidget(edV);
    vRow->addWidget(vUnits);
    vRow->addStretch();
    form->addRow(QStringLiteral("Design air velocity"), vRow);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(Image1, 1);

    // The casts give the list one element type; the filter gives these entries the Enter/Up/Down
    // moves of eventFilter.
    for (QLineEdit* e :
         {edRangeName, edRangeDescription, static_cast<QLineEdit*>(edBarometer), static_cast<QLineEdit*>(edV)})
        e->installEventFilter(this);
    // Plain line edits report through editingFinished, the formatted edits through their exited
    // signal; each calls EntryChanged with the entry that changed.
    connect(edRangeName, &QLineEdit::editingFinished, this, [this] { EntryChanged(edRangeName); });
    connect(edRangeDescription, &QLineEdit::editingFinished, this, [this] { EntryChanged(edRangeDescription); });
    connect(edBarometer, &TxCustomEdit::exited, this, [this] { EntryChanged(edBarometer); });
    connect(edV, &TxCustomEdit::exited, this, [this] { EntryChanged(edV); });
}

void TPelkaronForm::BuildUnitPage(QWidget* page)
{
    const TUnitSettings& units = context_.Units();
    CBUnitName = new QComboBox(page);
    CBUnitName->setObjectName(QStringLiteral("CBUnitName"));
    CBUnitName->setMinimumWidth(200);
    auto* modelsBtn = SmallButton(QStringLiteral("Edit unit range"), page);
    modelsBtn->setObjectName(QStringLiteral("ModelsBtn"));
    modelsBtn->setToolTip(QStringLiteral("Rename, add, delete and reorder the models of the range"));
    connect(modelsBtn, &QPushButton::clicked, this, &TPelkaronForm::EditModelsExecute);
    edDescription = new QLineEdit(page);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edCompressor = new QLineEdit(page);
    edCompressor->setObjectName(QStringLiteral("edCompressor"));
    // Read-only: the compressor is chosen in the compressor window, which a double-click here also
    // opens (see eventFilter).
    edCompressor->setReadOnly(true);
    auto* compBtn = SmallButton(QStringLiteral("Edit compressor"), page);
    compBtn->setObjectName(QStringLiteral("CompressorButton"));
    edCondenser = new QLineEdit(page);
    edCondenser->setObjectName(QStringLiteral("edCondenser"));
    auto* coilBtn = SmallButton(QStringLiteral("Edit condenser coil"), page);
    coilBtn->setObjectName(QStringLiteral("CoilButton"));
    connect(compBtn, &QPushButton::clicked, this, &TPelkaronForm::OpenCompressorWindow);
    connect(coilBtn, &QPushButton::clicked, this, &TPelkaronForm::OpenCoilDialog);
    // The filter gives both fields double-click opening as well as the entry keys.
    edCompressor->installEventFilter(this);
    edCondenser->installEventFilter(this);

    auto* equipment = new QGridLayout;
    equipment->addWidget(new QLabel(QStringLiteral("Model"), page), 0, 0);
    equipment->addWidget(CBUnitName, 0, 1);
    equipment->addWidget(modelsBtn, 0, 2);
    equipment->addWidget(new QLabel(QStringLiteral("Description"), page), 1, 0);
    equipment->addWidget(edDescription, 1, 1, 1, 2);
    // The underlined labels open the compressor window and the coil dialog too.
    auto* compLabel = new QLabel(QStringLiteral("<a href=\"compressor\">Compressor</a>"), page);
    compLabel->setObjectName(QStringLiteral("CompressorLabel"));
    connect(compLabel, &QLabel::linkActivated, this, &TPelkaronForm::OpenCompressorWindow);
    auto* coilLabel = new QLabel(QStringLiteral("<a href=\"condenser\">Condenser</a>"), page);
    coilLabel->setObjectName(QStringLiteral("CondenserLabel"));
    connect(coilLabel, &QLabel::linkActivated, this, &TPelkaronForm::OpenCoilDialog);
    equipment->addWidget(compLabel, 2, 0);
    equipment->addWidget(edCompressor, 2, 1);
    equipment->addWidget(compBtn, 2, 2);
    equipment->addWidget(coilLabel, 3, 0);
    equipment->addWidget(edCondenser, 3, 1);
    equipment->addWidget(coilBtn, 3, 2);
    equipment->setColumnStretch(1, 1);

    // The grid entries: Start, Step, N Steps of the ambient and evaporating temperatures.
    auto makeEdit = [&](const char* name) {
        auto* e = new TFmtEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(80);
        e->installEventFilter(this);
        connect(e, &TxCustomEdit::exited, this, [this, e] { EntryChanged(e); });
        return e;
    };
    StartTa = makeEdit("StartTa");
    IncTa = makeEdit("IncTa");
    Nta = makeEdit("Nta");
    StartTe = makeEdit("StartTe");
    IncTe = makeEdit("IncTe");
    Nte = makeEdit("Nte");
    // The start entries share one temperature range; the step and count entries are set up
    // separately below.
    SetUp(*StartTa, units.Temperature(), "%0.1f", -60.0, 90.0);
    SetUp(*IncTa, units.TemperatureChange(), "%0.1f", 1.0, 30.0);
    SetUp(*StartTe, units.Temperature(), "%0.1f", -60.0, 90.0);
    SetUp(*IncTe, units.TemperatureChange(), "%0.1f", 0.0, 0.0);
    // The step counts carry no units: whole numbers from 1 to 20.
    for (TFmtEdit* n : {Nta, Nte}) {
        n->SetFormatStr(QStringLiteral("%0.0f"));
        n->SetRangeLo(1.0);
        n->SetRangeHi(20.0);
    }
    // The two start edits share one units label and the two step edits another, placed in column 3
    // of the grid.
    auto* tUnits = new TFmtEditLabel(page);
    auto* dtUnits = new TFmtEditLabel(page);
    StartTa->SetUnitsLabel(tUnits);
    StartTe->SetUnitsLabel(tUnits);
    IncTa->SetUnitsLabel(dtUnits);
    IncTe->SetUnitsLabel(dtUnits);

    auto* gridBox = new QGroupBox(QStringLiteral("Temperatures"), page);
    auto* g = new QGridLayout(gridBox);
    g->addWidget(new QLabel(QStringLiteral("Ambient"), gridBox), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Evaporator"), gridBox), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Start"), gridBox), 1, 0);
    g->addWidget(StartTa, 1, 1);
    g->addWidget(StartTe, 1, 2);
    g->addWidget(tUnits, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Step"), gridBox), 2, 0);
    g->addWidget(IncTa, 2, 1);
    g->addWidget(IncTe, 2, 2);
    g->addWidget(dtUnits, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("N Steps"), gridBox), 3, 0);
    g->addWidget(Nta, 3, 1);
    g->addWidget(Nte, 3, 2);
    TemperatureRanges = new QLabel(QStringLiteral("<a href=\"apply\">Apply these temperatures to the whole range</a>"),
                                   gridBox);
    TemperatureRanges->setObjectName(QStringLiteral("TemperatureRanges"));
    TemperatureRanges->setToolTip(QStringLiteral("Temperature Ranges"));
    connect(TemperatureRanges, &QLabel::linkActivated, this, &TPelkaronForm::TemperatureRangesExecute);
    g->addWidget(TemperatureRanges, 4, 0, 1, 4);

    auto* top = new QHBoxLayout;
    top->addLayout(equipment, 1);
    top->addWidget(gridBox);

    WarningLabel = new QLabel(page);
    WarningLabel->setObjectName(QStringLiteral("WarningLabel"));
    WarningLabel->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));

    ResultPages = new QTabWidget(page);
    ResultPages->setObjectName(QStringLiteral("ResultPages"));
    // Each result page gets a vertical splitter with the grid in the top pane and, except on the
    // Envelope page, a chart with its legend in the bottom pane. Grids, Charts, Legends and
    // splits_ are indexed by position in kResultPages, the same order as the tabs.
    for (std::size_t k = 0; k < std::size(kResultPages); ++k) {
        const TResultPage kind = kResultPages[k];
        auto* sheet = new QWidget(ResultPages);
        sheet->setObjectName(ToQ(ResultPageName(kind)) + QStringLiteral("Sheet"));
        auto* split = new QSplitter(Qt::Vertical, sheet);
        auto* grid = new TxStringGrid(split);
        grid->setObjectName(ToQ(ResultPageName(kind)) + QStringLiteral("Grid"));
        // Fixed and normal grid lines, and range selection so a block of cells can be copied.
        grid->SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect);
        grid->SetDefaultColWidth(64);
        // A 2 by 2 grid: a header row and column plus one cell, the same minimum ShowTable keeps.
        grid->SetColCount(2);
        grid->SetRowCount(2);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The shortcut context is the grid itself, so Ctrl+C copies only from the grid that has
        // focus.
        auto* copy = new QAction(QStringLiteral("&Copy"), grid);
        copy->setShortcut(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WidgetShortcut);
        connect(copy, &QAction::triggered, this, &TPelkaronForm::CopyResults);
        grid->addAction(copy);
        auto* exportAll = new QAction(QStringLiteral("Export results..."), grid);
        connect(exportAll, &QAction::triggered, this, &TPelkaronForm::ExportResultsExecute);
        grid->addAction(exportAll);
        Grids[k] = grid;
        // Only pages with a chart fill Charts[k] and Legends[k]; ShowResults and
        // RestoreGraphHeight check Charts[k] before using them.
        if (kind != TResultPage::Envelope) {
            // The chart with its legend above it, one pane of the splitter.
            auto* pane = new QWidget(split);
            auto* paneLayout = new QVBoxLayout(pane);
            paneLayout->setContentsMargins(0, 0, 0, 0);
            paneLayout->setSpacing(2);
            auto* legend = new QLabel(pane);
            legend->setObjectName(ToQ(ResultPageName(kind)) + QStringLiteral("Legend"));
            legend->setTextFormat(Qt::RichText);
            auto* chart = new TChartPanel(pane);
            chart->setObjectName(ToQ(ResultPageName(kind)) + QStringLiteral("Graph"));
            chart->SetMessageSink(&context_.Messages());
            chart->SetShowXYPos(true);
            chart->setMinimumHeight(160);
            paneLayout->addWidget(legend);
            paneLayout->addWidget(chart, 1);
            Charts[k] = chart;
            Legends[k] = legend;
            // Extra height is shared 2 to 3 between the grid and the chart pane.
            split->setStretchFactor(0, 2);
            split->setStretchFactor(1, 3);
        }
        splits_[k] = split;
        // The filter catches the splitter's resize so RestoreGraphHeight can reapply a saved chart
        // height once the splitter has a real size.
        split->installEventFilter(this);
        // Dragging the handle unpins the page, so SaveSettings stores the height the user chose
        // instead of the loaded one.
        connect(split, &QSplitter::splitterMoved, this, [this, k] { pinned_[k] = false; });
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(split);
        // This tab text is replaced by the unit-aware caption in ShowCaptions.
        ResultPages->addTab(sheet, ToQ(ResultPageName(kind)));
    }

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(WarningLabel);
    layout->addWidget(ResultPages, 1);

    for (QLineEdit* e : {edDescription, edCondenser})
        e->installEventFilter(this);
    connect(edDescription, &QLineEdit::editingFinished, this, [this] { EntryChanged(edDescription); });
    // A typed condenser designation goes to CondenserTyped rather than to EntryChanged.
    connect(edCondenser, &QLineEdit::editingFinished, this, &TPelkaronForm::CondenserTyped);
    // activated fires only when the user picks an item, so FillModelList's setCurrentIndex never
    // calls SelectModel.
    connect(CBUnitName, &QComboBox::activated, this, [this](int index) { SelectModel(CBUnitName->itemText(index)); });
}

void TPelkaronForm::BuildMenus()
{
    // Creates an action owned by the form, wires it to slot, and sets a shortcut only when one is
    // given.
    auto act = [this](const QString& caption, auto slot, const QKeySequence& key = {}) {
        auto* a = new QAction(caption, this);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    FileNew = act(QStringLiteral("&New Range"), &TPelkaronForm::FileNewExecute);
    FileOpen = act(QStringLiteral("&Open Range"), &TPelkaronForm::FileOpenExecute, QKeySequence(Qt::Key_F3));
    FileSave = act(QStringLiteral("&Save"), &TPelkaronForm::FileSaveExecute, QKeySequence(Qt::Key_F2));
    FileSaveAs = act(QStringLiteral("Save Range &As.."), &TPelkaronForm::FileSaveAsExecute);
    SolveUpdate = act(QStringLiteral("So&lve unit"), &TPelkaronForm::SolveUpdateExecute, QKeySequence(Qt::Key_F9));
    SolveRange = act(QStringLiteral("Solve Range"), &TPelkaronForm::SolveRangeExecute);
    ViewRange = act(QStringLiteral("&Range source"), &TPelkaronForm::ViewRangeExecute);
    ReportBrief = act(QStringLiteral("Result &Text"), &TPelkaronForm::ResultTextExecute);
    ReportPreview = act(QStringLiteral("Preview"), &TPelkaronForm::ReportPreviewExecute);
    ExportResults = act(QStringLiteral("&Export results..."), &TPelkaronForm::ExportResultsExecute);
    FilePrintSetup = act(QStringLiteral("Printer Set&up..."), &TPelkaronForm::FilePrintSetupExecute);
    QAction* reportSettings = act(QStringLiteral("Settings"), &TPelkaronForm::ReportSettingsExecute);
    reportSettings->setObjectName(QStringLiteral("ReportSettings"));
    QAction* openPicture = act(QStringLiteral("&Open Picture..."), &TPelkaronForm::OpenPictureExecute);
    QAction* units = act(QStringLiteral("Unit conversions"), &TPelkaronForm::UnitConversionsExecute);
    // ShowPageOf opens help for this window; the constructor set its helpPage property.
    QAction* help = act(QStringLiteral("Open help"), [this] { context_.Help().ShowPageOf(this); });
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* about = act(QStringLiteral("&About"), [this] {
        TAboutBox box(context_.UserStore(), false, this);
        ShowModal(box);
    });
    // Exit closes the main window like its close button.
    QAction* exit = act(QStringLiteral("E&xit"), &QWidget::close);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(FileNew);
    file->addAction(FileOpen);
    RecentMenu = file->addMenu(QStringLiteral("Open Re&cent Range..."));
    file->addAction(FileSave);
    file->addAction(FileSaveAs);
    file->addSeparator();
    file->addAction(openPicture);
    file->addAction(ExportResults);
    file->addSeparator();
    file->addAction(FilePrintSetup);
    file->addSeparator();
    file->addAction(exit);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(ReportBrief);
    view->addAction(ViewRange);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    settings->addAction(units);
    QMenu* solve = menuBar()->addMenu(QStringLiteral("&Solve"));
    solve->addAction(SolveUpdate);
    solve->addAction(SolveRange);
    QMenu* report = menuBar()->addMenu(QStringLiteral("&Report"));
    report->addAction(ReportPreview);
    report->addSeparator();
    report->addAction(reportSettings);
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->addAction(help);
    helpMenu->addSeparator();
    helpMenu->addAction(about);

    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->addAction(FileOpen);
    bar->addAction(FileSave);
    bar->addSeparator();
    // The toolbar's Solve button is a separate action with a shorter caption, wired to the same
    // slot as SolveUpdate.
    QAction* solveButton = bar->addAction(QStringLiteral("So&lve"));
    connect(solveButton, &QAction::triggered, this, &TPelkaronForm::SolveUpdateExecute);
    bar->addAction(SolveRange);
    bar->addAction(ReportPreview);
    bar->addAction(help);
}

// ---- settings

void TPelkaronForm::LoadSettings()
{
    // Each value falls back to TGridSettings' own default, or to the session's current velocity,
    // when the store has none.
    const TSettingsStore store = context_.UserStore();
    TGridSettings grid;
    grid.StartTe = store.ReadFloat(kDefaults, "StartTe", grid.StartTe);
    grid.IncTe = store.ReadFloat(kDefaults, "IncTe", grid.IncTe);
    // The step counts are kept as floats in the store, like the other grid values.
    grid.NTe = store.ReadFloat(kDefaults, "NTe", grid.NTe);
    grid.StartTa = store.ReadFloat(kDefaults, "StartTa", grid.StartTa);
    grid.IncTa = store.ReadFloat(kDefaults, "IncTa", grid.IncTa);
    grid.NTa = store.ReadFloat(kDefaults, "NTa", grid.NTa);
    session_->SetGrid(grid);
    session_->SetVelocity(store.ReadFloat(kDefaults, "Air Velocity", session_->Velocity()));
    lastPath_ = store.ReadString(kDefaults, "LastPath", "");
    std::error_code ec;
    // A missing or no longer existing folder falls back to the program's samples folder.
    if (lastPath_.empty() || !std::filesystem::is_directory(lastPath_, ec))
        lastPath_ = context_.Folders().SharedData() + "samples/";
    // The picture chooser starts in the same folder as the range dialogs.
    pictureFolder_ = lastPath_;
    // The picture: a name without a folder is one of the program's data folder.
    defaultPicture_ = store.ReadString(kDefaults, "Picture", std::string(rangefile::kDefaultPicture));
    // A relative name is joined to the shared data folder, for example "unit.png" becomes that
    // folder followed by "unit.png"; an absolute path is kept as it is.
    if (!defaultPicture_.empty() && std::filesystem::path(defaultPicture_).is_relative())
        defaultPicture_ = context_.Folders().SharedData() + defaultPicture_;
    // Only pages with a key read a height; pages with an empty key stay 0, and negative stored
    // values are clamped to 0.
    for (std::size_t k = 0; k < graphHeights_.size(); ++k)
        if (*kGraphHeightKeys[k])
            graphHeights_[k] = std::max(0, store.ReadInteger(kDefaults, kGraphHeightKeys[k], 0));
    // A page is pinned when it has a saved height, so RestoreGraphHeight applies it once the
    // splitter has been laid out.
    for (std::size_t k = 0; k < graphHeights_.size(); ++k)
        pinned_[k] = graphHeights_[k] > 0;
}

// The keys here differ from those in the Defaults section; an entry missing from the store keeps
// the unit it already shows.
void TPelkaronForm::RestoreEntryUnits()
{
    // The settings name the unit entries by what they hold.
    const TSettingsStore store = context_.UserStore();
    const std::pair<const char*, TFmtEdit*> entries[] = {{"Barometer", edBarometer}, {"Velocity", edV},
                                                         {"StartAmbient", StartTa},  {"StepAmbient", IncTa},
                                                         {"StartTe", StartTe},       {"StepTe", IncTe}};
    for (const auto& [key, edit] : entries)
        edit->SetUnitsValue(store.ReadInteger(kSettings, key, edit->UnitsValue()));
}

// Applies the saved chart height to one result page once its splitter has a real height. Pages
// without a chart, or a splitter not yet sized, are left alone.
void TPelkaronForm::RestoreGraphHeight(std::size_t page)
{
    QSplitter* split = splits_[page];
    // Space for the two panes is the splitter height less its handle.
    const int height = split->height() - split->handleWidth();
    if (!Charts[page] || height <= 0)
        return;
    // Marks the splitter as sized, so SaveSettings may trust its pane sizes.
    laidOut_[page] = true;
    if (pinned_[page]) {
        // The grid keeps at least 40 px: with 500 px free and 300 saved the sizes become {200,
        // 300}; with 480 saved the chart gets 460. At 40 px or less nothing is set.
        const int chart = std::min(graphHeights_[page], height - 40);
        if (chart > 0)
            split->setSizes({height - chart, chart});
    }
}

// Writes the window's place, grid defaults, models, folders, picture, chart heights, entry units
// and recent list. A write error stops the remaining writes and is shown as a message instead of
// propagating.
void TPelkaronForm::SaveSettings()
{
    TSettingsStore store = context_.UserStore();
    try {
        SaveFormPlacement(*this, store, kFormName);
        const TGridSettings& g = session_->Grid();
        store.WriteFloat(kDefaults, "Air Velocity", session_->Velocity());
        store.WriteString(kDefaults, "CompModel", context_.Equipment().Comp().ModelName());
        store.WriteString(kDefaults, "CondModel", context_.Equipment().Coil().Designation());
        store.WriteFloat(kDefaults, "StartTe", g.StartTe);
        store.WriteFloat(kDefaults, "IncTe", g.IncTe);
        store.WriteFloat(kDefaults, "NTe", g.NTe);
        store.WriteFloat(kDefaults, "StartTa", g.StartTa);
        store.WriteFloat(kDefaults, "IncTa", g.IncTa);
        store.WriteFloat(kDefaults, "NTa", g.NTa);
        store.WriteString(kDefaults, "LastPath", lastPath_);
        const std::string picture = session_->Picture();
        store.WriteString(kDefaults, "Picture",
                          !picture.empty() && std::filesystem::exists(picture) ? picture : defaultPicture_);
        for (std::size_t k = 0; k < graphHeights_.size(); ++k) {
            if (!*kGraphHeightKeys[k] || !Charts[k])
                continue;
            // A laid-out, unpinned page stores the chart pane's actual height; otherwise the
            // loaded value is kept. sizes().value(1) gives 0 when there is no second pane, and 0
            // is not written.
            const int height = laidOut_[k] && !pinned_[k] ? splits_[k]->sizes().value(1) : graphHeights_[k];
            if (height > 0)
                store.WriteInteger(kDefaults, kGraphHeightKeys[k], height);
        }
        const std::pair<const char*, const TFmtEdit*> entries[] = {{"Barometer", edBarometer}, {"Velocity", edV},
                                                                   {"StartAmbient", StartTa},  {"StepAmbient", IncTa},
                                                                   {"StartTe", StartTe},       {"StepTe", IncTe}};
        for (const auto& [key, edit] : entries)
            store.WriteInteger(kSettings, key, edit->UnitsValue());
        // An unnamed or scratch range is not added to the recent list.
        recent_.Save(store, UnnamedRange() ? std::string() : session_->CurrentFile());
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
    }
}

// Restores the compressor and condenser coil saved by SaveSettings before the first display.
void TPelkaronForm::StartEquipment()
{
    // The compressor and coil of the last session, else the sample defaults.
    const TSettingsStore store = context_.UserStore();
    TUnitEquipment& equipment = context_.Equipment();
    const std::string comp = store.ReadString(kDefaults, "CompModel", "");
    // FindModel runs only for a saved name that differs from the current model, so an unchanged
    // model is not looked up again.
    if (!comp.empty() && comp != equipment.Comp().ModelName())
        equipment.Comp().FindModel(comp);
    const std::string coil = store.ReadString(kDefaults, "CondModel", TUnitEquipment::kDefaultCondenser);
    // An unknown designation falls back to the default condenser.
    if (!equipment.Coil().SetDesignation(coil))
        equipment.Coil().SetDesignation(TUnitEquipment::kDefaultCondenser);
}

// ---- display

void TPelkaronForm::ApplyUnits()
{
    // Puts every unit entry into the program-wide unit of its kind; RestoreEntryUnits or the user
    // may override each one afterwards.
    const TUnitSettings& units = context_.Units();
    edBarometer->SetUnitsValue(units.Pressure().UnitIndex());
    edV->SetUnitsValue(units.Velocity().UnitIndex());
    StartTa->SetUnitsValue(units.Temperature().UnitIndex());
    StartTe->SetUnitsValue(units.Temperature().UnitIndex());
    IncTa->SetUnitsValue(units.TemperatureChange().UnitIndex());
    IncTe->SetUnitsValue(units.TemperatureChange().UnitIndex());
}

void TPelkaronForm::ShowEntries()
{
    // showing_ stays set while the form writes the session's values into the entries and is
    // cleared at the end.
    showing_ = true;
    const TRangeSession& s = *session_;
    edRangeName->setText(ToQ(s.RangeName()));
    edRangeDescription->setText(ToQ(s.RangeDescription()));
    edBarometer->SetValue(s.Barometer());
    edV->SetValue(s.Velocity());
    edDescription->setText(ToQ(s.ModelDescription()));
    const TGridSettings& g = s.Grid();
    StartTa->SetValue(g.StartTa);
    IncTa->SetValue(g.IncTa);
    Nta->SetValue(g.NTa);
    StartTe->SetValue(g.StartTe);
    IncTe->SetValue(g.IncTe);
    Nte->SetValue(g.NTe);
    // The values just written are not user edits, so every entry's modified flag is cleared.
    for (QLineEdit* e :
         {edRangeName, edRangeDescription, edDescription, edCondenser, static_cast<QLineEdit*>(edBarometer),
          static_cast<QLineEdit*>(edV), static_cast<QLineEdit*>(StartTa), static_cast<QLineEdit*>(IncTa),
          static_cast<QLineEdit*>(Nta), static_cast<QLineEdit*>(StartTe), static_cast<QLineEdit*>(IncTe),
          static_cast<QLineEdit*>(Nte)})
        e->setModified(false);
    edCompressor->setText(ToQ(context_.Equipment().Comp().ModelName()));
    // The tooltip gives the session's longer compressor caption behind the short model name.
    edCompressor->setToolTip(ToQ(s.CompressorCaption()));
    edCondenser->setText(ToQ(context_.Equipment().Coil().Designation()));
    FillModelList();
    ShowPicture();
    showing_ = false;
}

// Refills the model list from the session and selects the current model.
void TPelkaronForm::FillModelList()
{
    CBUnitName->clear();
    for (const std::string& m : session_->ModelList())
        CBUnitName->addItem(ToQ(m));
    // MatchFixedString without MatchCaseSensitive compares ignoring case, so "cu-10" finds
    // "CU-10".
    const int index = CBUnitName->findText(ToQ(session_->CurrentModel()), Qt::MatchFixedString);
    // A current model missing from the list is appended and selected, so the box still shows it.
    if (index < 0) {
        CBUnitName->addItem(ToQ(session_->CurrentModel()));
        CBUnitName->setCurrentIndex(CBUnitName->count() - 1);
    } else {
        CBUnitName->setCurrentIndex(index);
    }
}

// Shows the range's picture, falling back to the default picture; when neither loads, the label
// shows a prompt instead.
void TPelkaronForm::ShowPicture()
{
    QString path = ToQ(session_->Picture());
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = ToQ(defaultPicture_); // the range's own picture is not there
    QPixmap picture;
    if (!path.isEmpty() && QFileInfo::exists(path))
        picture.load(path);
    if (picture.isNull()) {
        Image1->setPixmap(QPixmap());
        Image1->setText(QStringLiteral("No picture: click to choose one"));
    } else {
        // Scaled to the label's size but at least 320 by 240, keeping the aspect ratio.
        Image1->setPixmap(
            picture.scaled(Image1->size().expandedTo(QSize(320, 240)), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Tab captions come from ResultPageCaption with the current units, so they change with the unit
// choices.
void TPelkaronForm::ShowCaptions()
{
    const TUnitSettings& units = context_.Units();
    for (std::size_t k = 0; k < std::size(kResultPages); ++k)
        ResultPages->setTabText(static_cast<int>(k), ToQ(ResultPageCaption(kResultPages[k], units)));
}

// Copies a result table into a grid: column 0 holds row heads, row 0 holds column heads, and
// SetCells takes the column first. Three column heads and two row heads give 4 columns and 3 rows;
// never below 2 by 2.
void TPelkaronForm::ShowTable(TxStringGrid& grid, const TResultTable& table)
{
    grid.SetColCount(std::max<int>(static_cast<int>(table.colHeads.size()) + 1, 2));
    grid.SetRowCount(std::max<int>(static_cast<int>(table.rowHeads.size()) + 1, 2));
    grid.SetCells(0, 0, ToQ(table.corner));
    // Column 0 widens to fit the corner text plus 12 px but never narrows.
    grid.SetColWidths(0, std::max(grid.ColWidths(0), grid.fontMetrics().horizontalAdvance(ToQ(table.corner)) + 12));
    // With no heads at all the single data cell and the header cells are blanked, so values from
    // an earlier table are not left behind.
    if (table.colHeads.empty() || table.rowHeads.empty()) {
        grid.SetCells(1, 0, QString());
        grid.SetCells(0, 1, QString());
        grid.SetCells(1, 1, QString());
        return;
    }
    for (std::size_t j = 0; j < table.colHeads.size(); ++j)
        grid.SetCells(static_cast<int>(j) + 1, 0, ToQ(table.colHeads[j]));
    for (std::size_t i = 0; i < table.rowHeads.size(); ++i) {
        grid.SetCells(0, static_cast<int>(i) + 1, ToQ(table.rowHeads[i]));
        for (std::size_t j = 0; j < table.colHeads.size(); ++j)
            grid.SetCells(static_cast<int>(j) + 1, static_cast<int>(i) + 1,
                          i < table.cells.size() && j < table.cells[i].size() ? ToQ(table.cells[i][j]) : QString());
    }
}

// Scales both axes from the series' limits before adding lines, then clears old lines, adds each
// line as points, and redraws once at the end.
void TPelkaronForm::ShowChart(TChartPanel& chart, const TResultChart& series)
{
    chart.SetTitle(ToQ(series.title));
    chart.SetScaleXLabel(ToQ(series.xLabel));
    chart.AutoScaleX(TResultChart::kMaxTicks, TResultChart::kLowerLimit, series.xMax, series.xMin);
    chart.AutoScaleY(TResultChart::kMaxTicks, TResultChart::kLowerLimit, series.yMax, series.yMin);
    chart.ClearLines();
    // The lines carry no caption of their own: on lines this close together
    // it would sit on the axis or on the next line; the legend above names them.
    for (const TResultLine& line : series.lines) {
        TChartLine& l = chart.AddLine(line.colour);
        // Every line is drawn 2 px wide.
        l.PenWidth = 2;
        for (const auto& [x, y] : line.points)
            l.AddPoint(x, y);
    }
    chart.Redraw();
}

// Builds the rich-text legend above a chart, pairing line i with row head i and stopping at the
// shorter of the two lists.
void TPelkaronForm::ShowLegend(QLabel& legend, const TResultChart& series, const TResultTable& table,
                               const std::string& unit)
{
    QString text;
    for (std::size_t i = 0; i < series.lines.size() && i < table.rowHeads.size(); ++i) {
        const TResultLine& line = series.lines[i];
        // The first entry is preceded by the line's legend text (or the table corner when that is
        // empty) and the unit, for example "Ambient, °C: ".
        if (i == 0)
            text += ToQ(line.legend.empty() ? table.corner : line.legend).toHtmlEscaped() + QStringLiteral(", ") +
                ToQ(unit).toHtmlEscaped() + QStringLiteral(": ");
        // The colour is written as six hex digits padded with zeros, so 0xff gives "0000ff"; every
        // text piece is HTML-escaped.
        text += QStringLiteral("&nbsp;&nbsp;<span style=\"color:#%1;\">&#9632;</span>&nbsp;%2")
                    .arg(line.colour, 6, 16, QLatin1Char('0'))
                    .arg(ToQ(table.rowHeads[i]).toHtmlEscaped());
    }
    legend.setText(text);
}

// Refreshes every result page except the compressor page, which ShowCompressor fills. Tables come
// from the session's result texts; charts come from its results in the current units.
void TPelkaronForm::ShowResults()
{
    TRangeSession& s = *session_;
    s.ShowResults();
    const TUnitSettings& units = context_.Units();
    for (std::size_t k = 0; k < std::size(kResultPages); ++k) {
        const TResultPage page = kResultPages[k];
        if (page == TResultPage::Comp)
            continue;
        const TResultTable table = ResultTable(page, s.ResultTexts());
        ShowTable(*Grids[k], table);
        if (Charts[k]) {
            const TResultChart chart = ResultChart(page, s.Results(), units);
            ShowChart(*Charts[k], chart);
            // Every legend names its lines by temperature, so the temperature unit label is
            // passed.
            ShowLegend(*Legends[k], chart, table, units.Temperature().UnitLabel());
        }
    }
    WarningLabel->setText(ToQ(s.Warning()));
    // The compressor window marks the points of the shown model's solve.
    if (comp_)
        comp_->SetSolvedPoints(s.UnitSolved() ? SolvedEnvelopeMarks(s.Results(), &s.Diagnostics())
                                              : std::vector<TEnvelopeMark>());
}

// Fills the last result page with the compressor's table and chart; this relies on that page being
// the one with a chart in the last place of kResultPages.
void TPelkaronForm::ShowCompressor()
{
    const TCompressorView view = CompressorView(context_.Equipment().Comp(), context_.Units());
    const std::size_t k = std::size(kResultPages) - 1;
    ShowTable(*Grids[k], view.table);
    // The first column is matched to the first result grid's, at least the default width, so the
    // pages line up.
    Grids[k]->SetColWidths(0, std::max(Grids[0]->ColWidths(0), Grids[0]->DefaultColWidth()));
    ShowChart(*Charts[k], view.chart);
    ShowLegend(*Legends[k], view.chart, view.table, context_.Units().Temperature().UnitLabel());
    // A model read from the range file brings its compressor: the open
    // compressor window follows (not while it reports its own change).
    if (comp_ && comp_->isVisible() && !changingComp_)
        comp_->Refresh();
}

// Shows the solved states, the save marks and the file name, and puts the file name in the window
// title.
void TPelkaronForm::ShowStatus()
{
    const TRangeSession& s = *session_;
    StatusPanels[0]->setText(s.RangeSolved() ? QStringLiteral("Range solved") : QStringLiteral("Range not solved"));
    StatusPanels[1]->setText(s.UnitSolved() ? QStringLiteral("Unit solved") : QStringLiteral("Unit not solved"));
    QString marks;
    // "*" marks an unsaved range and "¤" an unsaved model; both can appear together.
    if (!s.RangeSaved())
        marks += QStringLiteral("* ");
    if (!s.ModelSaved())
        marks += QStringLiteral("¤ ");
    StatusPanels[2]->setText(marks + (UnnamedRange() ? QStringLiteral("(unnamed range)") : ToQ(s.CurrentFile())));
    const QString name = UnnamedRange() ? QStringLiteral("Unnamed range") : QFileInfo(ToQ(s.CurrentFile())).fileName();
    setWindowTitle(QStringLiteral("Pelkaron %1 - %2").arg(QApplication::applicationVersion(), name));
}

// Rebuilds the recent menu from the shown list; the menu is disabled when the list is empty.
void TPelkaronForm::FillRecentMenu()
{
    RecentMenu->clear();
    for (const std::string& path : recent_.Shown()) {
        const QString file = ToQ(path);
        // Each "&" is doubled so Qt shows it rather than taking it as a shortcut marker.
        QAction* entry = RecentMenu->addAction(QString(file).replace(QLatin1Char('&'), QLatin1String("&&")));
        // From the list, the open range is not saved first: its unsaved work
        // is kept by asking (OpenRangeKeepingWork).
        connect(entry, &QAction::triggered, this, [this, file] { OpenRange(file); });
    }
    RecentMenu->setEnabled(!recent_.Shown().empty());
}

// A range counts as unnamed when it has no file or lives in the scratch file.
bool TPelkaronForm::UnnamedRange() const
{
    return session_->CurrentFile().empty() || IsScratchRangeFile(session_->CurrentFile());
}

QString TPelkaronForm::DefaultFolder() const { return ToQ(lastPath_); }

// ---- keys

bool TPelkaronForm::eventFilter(QObject* watched, QEvent* event)
{
    // A splitter resize reapplies that page's saved chart height; the event is not consumed and
    // goes on to the base filter.
    if (event->type() == QEvent::Resize)
        for (std::size_t k = 0; k < splits_.size(); ++k)
            if (watched == splits_[k])
                RestoreGraphHeight(k);
    // A press on the picture opens the picture chooser and is consumed.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        OpenPictureExecute();
        return true;
    }
    // A double-click on the compressor or condenser field opens its editor and is consumed.
    if ((watched == edCompressor || watched == edCondenser) && event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edCompressor)
            OpenCompressorWindow();
        else
            OpenCoilDialog();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Enter and Down move to the next entry, Up to the previous one.
        const int step = EntryKeyStep(static_cast<QKeyEvent*>(event)->key());
        // Only a forward move commits the entry first; a backward move leaves without committing.
        if (step > 0) {
            if (auto* edit = qobject_cast<TxCustomEdit*>(watched))
                edit->CommitEdit();
            else if (auto* line = qobject_cast<QLineEdit*>(watched))
                emit line->editingFinished();
        }
        if (step != 0) {
            // Focus moves to the next (or previous) widget in focus order and the key is consumed.
            focusNextPrevChild(step > 0);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pelkaron
