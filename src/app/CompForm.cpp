/*
 * Runs the compressor selection dialog: the user picks a refrigerant, a compressor file and a
 * model, sets the rating point and duty factor, and sees cooling, heat rejection and the model's
 * envelope. The choice lives in selection_, a TCompSelection over comp_ and lib_. Each user step
 * calls one of its methods, whose bool result goes to Changed; Changed redraws through
 * ShowSelection, ShowRating and ShowEnvelope and calls OnChange only on a real change. The
 * showing_ flag keeps list refills from being read as choices. Settings are read in the
 * constructor and written by SaveSettings.
 */
#include "app/CompForm.h"

#include "app/RefrigTypeForm.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "equipment/CoefImport.h"
#include "equipment/Comp.h"
#include "persist/FindFiles.h"
#include "report/ChartPanel.h"
#include "simulation/UnitEquipment.h"
#include "thermo/RefrigLib.h"
#include "units/UnitCatalog.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/EntryKeys.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pelkaron {

namespace {

// Object name of the window, and the key under which its placement is saved and restored in the
// user store.
const char* const kFormName = "CompForm";
// Per-user store: the rating point.
const char* const kSettings = "Settings";
// Read back in the constructor, where a value outside the edit's range falls back to 5 or 48.
const char* const kTeKey = "CompressorTe";
const char* const kTcKey = "CompressorTc";
// Shared store: the units of the two temperature edits and of the two duty edits.
const char* const kCompressorSection = "Compressor";
// Unit indexes of the suction edit and of the cooling edit; their partner edits are set to the
// same unit.
const char* const kUnitsTempKey = "UnitsTemp";
const char* const kUnitsDutyKey = "UnitsDuty";
// Shared store: the folder of the compressor files the user chose.
const char* const kDataPathSection = "DataPath";
// Written by UseFolder once a folder holding compressor files has been chosen.
const char* const kDataPathKey = "Compressor";

const char* const kFolderTitle = "Select compressor library folder";
const char* const kNoFilesText = "No compressor data files found!";
// Shown by Activate when there are still no files after the folder question.
const char* const kNoFilesStatus = "No compressor data files: choose their folder with \"Folder...\"";
const char* const kImportTitle = "Import compressor coefficients";

// The envelope view's colours.
constexpr TChartColor kOutlineColour = 0x1F4E9A;
constexpr TChartColor kNodeColour = 0x7F9CC8;
// Rating point, then solved points that were valid or not valid; values read as 0xRRGGBB, the way
// Colour prints them.
constexpr TChartColor kRatingColour = 0xC00000;
constexpr TChartColor kValidColour = 0x1E8C2A;
constexpr TChartColor kNotValidColour = 0xE07000;

// Sets an edit's format, units type, range and displayed unit in one call; the constructor passes
// lo and hi of 0 for the read-only duty outputs.
void SetUp(TFmtEdit& edit, TUnitsType type, const char* format, double lo, double hi, int unit)
{
    edit.SetFormatStr(QString::fromLatin1(format));
    edit.SetUnitsType(type);
    edit.SetRangeLo(lo);
    edit.SetRangeHi(hi);
    edit.SetUnitsValue(unit);
}

double ValueOf(const TFmtEdit& edit, double fallback) { return FieldValueAsFloat(edit.GetValue(), fallback); }

// Formats a colour for the legend's HTML as # followed by six zero-padded hex digits, so 0x1E8C2A
// gives #1e8c2a and a value under 0x100000 keeps its leading zero.
QString Colour(TChartColor c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); }

} // namespace

// The controls must exist before ConnectControls wires them and before the stored settings are put
// into the edits, hence the order below.
TCompForm::TCompForm(TAppContext& context, QWidget* parent)
    : TRootForm(parent), context_(context), comp_(context.Equipment().Comp()), lib_(context.Equipment().Lib())
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Select Compressor"));
    setProperty("helpPage", QStringLiteral("compressor.html"));
    setSizeGripEnabled(true);
    selection_ = std::make_unique<TCompSelection>(comp_, lib_, context_.Messages());

    // The dialogs are reached only through AskYesNo, ChooseFolder and ChooseCoefficientFile; each
    // caller checks that the member is set before calling it.
    AskYesNo = [this](const QString& question) {
        return QMessageBox::information(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes;
    };
    ChooseFolder = [this] {
        // The folder dialog opens at the folder comp_ currently reads its data from.
        return QFileDialog::getExistingDirectory(this, QString::fromLatin1(kFolderTitle), ToQ(comp_.DataPath()));
    };

    ChooseCoefficientFile = [this] {
        return QFileDialog::getOpenFileName(this, QString::fromLatin1(kImportTitle), QString(),
                                            QStringLiteral("Coefficient files (*.csv);;All files (*)"));
    };

    BuildControls();
    ConnectControls();

    // Settings: the rating point (per user), the units of the edits (shared).
    const TSettingsStore user = context_.UserStore();
    const TSettingsStore shared = context_.Folders().SharedStore();
    const TUnitSettings& units = context_.Units();
    SetUp(*EdEvapTemp, utTemperature, "%0.1f", -40, 30,
          shared.ReadInteger(kCompressorSection, kUnitsTempKey, units.Temperature().UnitIndex()));
    // The discharge edit takes the suction edit's unit, and EdQc below takes EdQe's, so each pair
    // shows a single unit.
    SetUp(*EdCondTemp, utTemperature, "%0.1f", 20, 90, EdEvapTemp->UnitsValue());
    SetUp(*EdQe, utDutyPrim, "%0.3f", 0, 0,
          shared.ReadInteger(kCompressorSection, kUnitsDutyKey, units.Cooling().UnitIndex()));
    SetUp(*EdQc, utDutyPrim, "%0.3f", 0, 0, EdQe->UnitsValue());
    // The duty factor has no unit and is accepted from 0.1 to 10.
    SetUp(*DutyFactorEdit, utNone, "%0.3f", 0.1, 10, 0);
    double te = user.ReadFloat(kSettings, kTeKey, 5.0);
    double tc = user.ReadFloat(kSettings, kTcKey, 48.0);
    // The range test is negated so that a NaN read from the store also falls back: for te = 35 or
    // NaN the test fails and te becomes 5.0.
    if (!(te >= -40 && te <= 30))
        te = 5.0;
    if (!(tc >= 20 && tc <= 90))
        tc = 48.0;
    selection_->SetRatingPointQuietly(te, tc);
    EdEvapTemp->SetValue(te);
    EdCondTemp->SetValue(tc);
    DutyFactorEdit->SetValue(comp_.DutyFactor());

    RefrigLabel->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(ToQ(selection_->RefrigerantName())));
    // showing_ is held across the refresh, so any list row signal that reaches the handlers
    // meanwhile is not taken as a user choice.
    if (!comp_.Files().empty()) {
        showing_ = true;
        selection_->Refresh();
        showing_ = false;
        ShowSelection();
    } else {
        // Without files the lists stay empty and only the envelope view is drawn.
        ShowEnvelope();
    }
    // The default size is set first, so a saved placement replaces it when RestoreFormPlacement
    // finds one.
    resize(780, 540);
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TCompForm::~TCompForm() = default;

void TCompForm::BuildControls()
{
    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Accept goes through TCompForm::Accept, which can still reject when no model is chosen;
    // Cancel rejects directly.
    QAction* accept = ToolBar->addAction(QStringLiteral("Accept"));
    QAction* cancel = ToolBar->addAction(QStringLiteral("Cancel"));
    connect(accept, &QAction::triggered, this, &TCompForm::Accept);
    connect(cancel, &QAction::triggered, this, &QDialog::reject);

    // In the window, not on the tool bar: the main window hides that.
    FolderButton = new QPushButton(QStringLiteral("Folder..."), this);
    FolderButton->setToolTip(QString::fromLatin1(kFolderTitle));
    // Without auto-default, a focused push button does not become the dialog's default, so Enter
    // in an edit does not open the folder or import dialog.
    FolderButton->setAutoDefault(false);
    ImportButton = new QPushButton(QStringLiteral("Import coefficients..."), this);
    ImportButton->setToolTip(QStringLiteral("Make compressor files from a maker's ten-coefficient polynomials (CSV)"));
    ImportButton->setAutoDefault(false);
    connect(FolderButton, &QPushButton::clicked, this, &TCompForm::FindFolder);
    connect(ImportButton, &QPushButton::clicked, this, &TCompForm::ImportCoefficients);

    RefrigLabel = new QLabel(this);
    RefrigLabel->setTextFormat(Qt::RichText);
    RefrigLabel->setToolTip(QStringLiteral("Choose the refrigerant"));
    QFont big = RefrigLabel->font();
    big.setBold(true);
    RefrigLabel->setFont(big);
    Image1 = new QToolButton(this);
    Image1->setArrowType(Qt::LeftArrow);
    Image1->setToolTip(QStringLiteral("Previous refrigerant"));
    Image2 = new QToolButton(this);
    Image2->setArrowType(Qt::RightArrow);
    Image2->setToolTip(QStringLiteral("Next refrigerant"));

    FileNames = new QListWidget(this);
    CompNames = new QListWidget(this);
    DataMemo = new QPlainTextEdit(this);
    DataMemo->setReadOnly(true);
    DataMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    DataMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    DataMemo->setMinimumHeight(6 * DataMemo->fontMetrics().lineSpacing());

    DutyFactorEdit = new TFmtEdit(this);
    EdEvapTemp = new TFmtEdit(this);
    EdCondTemp = new TFmtEdit(this);
    EdQe = new TFmtEdit(this);
    EdQc = new TFmtEdit(this);
    // Cooling and heat rejection are outputs: they are read-only, and ClickFocus keeps Tab from
    // stopping in them.
    for (TFmtEdit* out : {EdQe, EdQc}) {
        out->setReadOnly(true);
        out->setFocusPolicy(Qt::ClickFocus);
    }
    EvapUnits = new TFmtEditLabel(this);
    CondUnits = new TFmtEditLabel(this);
    QeUnits = new TFmtEditLabel(this);
    QcUnits = new TFmtEditLabel(this);
    EdEvapTemp->SetUnitsLabel(EvapUnits);
    EdCondTemp->SetUnitsLabel(CondUnits);
    EdQe->SetUnitsLabel(QeUnits);
    EdQc->SetUnitsLabel(QcUnits);

    EnvelopeChart = new TChartPanel(this);
    EnvelopeChart->setObjectName(QStringLiteral("EnvelopeChart"));
    EnvelopeChart->SetMessageSink(&context_.Messages());
    EnvelopeChart->SetMargins(52, 14, 26, 40);
    // Points on the envelope are for display only; the chart never lets one be moved.
    EnvelopeChart->OnAllowPointMove = [](Qt::KeyboardModifiers, int, int) { return false; };
    EnvelopeChart->setMinimumSize(300, 230);
    EnvelopeLegend = new QLabel(this);
    EnvelopeLegend->setTextFormat(Qt::RichText);
    EnvelopeLegend->setWordWrap(true);

    StatusBar1 = new QStatusBar(this);
    status_ = new QLabel(this);
    status_->setText(QStringLiteral("Select compressor and press accept"));
    StatusBar1->addWidget(status_, 1);

    // Left: refrigerant, files, models. Right: envelope over the data.
    auto* refrigRow = new QHBoxLayout;
    refrigRow->addWidget(new QLabel(QStringLiteral("Refrigerant"), this));
    refrigRow->addWidget(Image1);
    refrigRow->addWidget(RefrigLabel);
    refrigRow->addWidget(Image2);
    refrigRow->addStretch();
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(refrigRow);
    leftLayout->addWidget(new QLabel(QStringLiteral("Compressor files"), this));
    leftLayout->addWidget(FileNames, 2);
    leftLayout->addWidget(new QLabel(QStringLiteral("Models"), this));
    leftLayout->addWidget(CompNames, 3);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(FolderButton);
    fileButtons->addWidget(ImportButton);
    fileButtons->addStretch();
    leftLayout->addLayout(fileButtons);

    auto* envelope = new QWidget(this);
    auto* envelopeLayout = new QVBoxLayout(envelope);
    envelopeLayout->setContentsMargins(0, 0, 0, 0);
    envelopeLayout->setSpacing(2);
    envelopeLayout->addWidget(EnvelopeChart, 1);
    envelopeLayout->addWidget(EnvelopeLegend);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(envelope);
    right->addWidget(DataMemo);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    // Room for the model's eleven lines of data under the envelope.
    right->setSizes({300, 12 * DataMemo->fontMetrics().lineSpacing()});
    right->setChildrenCollapsible(false);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);

    // The rating point and its results.
    auto* rating = new QGridLayout;
    rating->setHorizontalSpacing(6);
    rating->addWidget(new QLabel(QStringLiteral("Duty Factor"), this), 0, 0);
    rating->addWidget(DutyFactorEdit, 0, 1);
    rating->addWidget(new QLabel(QStringLiteral("Suction"), this), 0, 3);
    rating->addWidget(EdEvapTemp, 0, 4);
    rating->addWidget(EvapUnits, 0, 5);
    rating->addWidget(new QLabel(QStringLiteral("Cooling"), this), 0, 7);
    rating->addWidget(EdQe, 0, 8);
    rating->addWidget(QeUnits, 0, 9);
    rating->addWidget(new QLabel(QStringLiteral("Discharge"), this), 1, 3);
    rating->addWidget(EdCondTemp, 1, 4);
    rating->addWidget(CondUnits, 1, 5);
    rating->addWidget(new QLabel(QStringLiteral("Heat Rejection"), this), 1, 7);
    rating->addWidget(EdQc, 1, 8);
    rating->addWidget(QcUnits, 1, 9);
    rating->setColumnMinimumWidth(2, 12);
    rating->setColumnMinimumWidth(6, 12);
    rating->setColumnStretch(10, 1);
    for (TFmtEdit* edit : {DutyFactorEdit, EdEvapTemp, EdCondTemp, EdQe, EdQc})
        edit->setMaximumWidth(90);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    body->addWidget(split, 1);
    body->addLayout(rating);
    // The tool bar and status bar run edge to edge; only the body has margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);
}

void TCompForm::ConnectControls()
{
    // Each refrigerant step returns whether the selection changed; Changed redraws either way and
    // passes that result on to OnChange.
    connect(Image1, &QToolButton::clicked, this, [this] { Changed(selection_->PrevRefrigerant()); });
    connect(Image2, &QToolButton::clicked, this, [this] { Changed(selection_->NextRefrigerant()); });
    connect(RefrigLabel, &QLabel::linkActivated, this, &TCompForm::ChooseRefrigerant);
    // ShowSelection clears and refills this list, which emits currentRowChanged (clearing gives
    // row -1). showing_ is true at that time, so those rows are not sent to ChooseFile as the
    // user's pick.
    connect(FileNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_)
            Changed(selection_->ChooseFile(row));
    });
    connect(CompNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_)
            Changed(selection_->ChooseModel(row));
    });
    // The rating is taken when the edit is left, not on each keystroke.
    connect(EdEvapTemp, &TxCustomEdit::exited, this, [this] { RatingEdited(EdEvapTemp); });
    connect(EdCondTemp, &TxCustomEdit::exited, this, [this] { RatingEdited(EdCondTemp); });
    connect(DutyFactorEdit, &TxCustomEdit::exited, this, [this] { RatingEdited(DutyFactorEdit); });
    // One unit for both temperatures, one for both duties.
    auto pair = [this](TFmtEdit* a, TFmtEdit* b, bool temperature) {
        // The pairs are wired both ways, so changing either edit's unit moves its partner. A
        // temperature unit change also redraws the envelope, whose axes are in that unit; duty
        // units affect only the two outputs.
        connect(a, &TxCustomEdit::unitsEdited, this, [this, a, b, temperature] {
            b->SetUnitsValue(a->UnitsValue());
            if (temperature)
                ShowEnvelope();
        });
    };
    pair(EdEvapTemp, EdCondTemp, true);
    pair(EdCondTemp, EdEvapTemp, true);
    pair(EdQe, EdQc, false);
    pair(EdQc, EdQe, false);
}

// --- Showing the selection ---------------------------------------------------------

void TCompForm::ShowSelection()
{
    // showing_ is held true only while the lists are rebuilt and their current rows set; the
    // handlers are live again before the data and rating are shown.
    showing_ = true;
    // The refrigerant name is HTML-escaped because the label shows rich text inside a link.
    RefrigLabel->setText(
        QStringLiteral("<a href=\"#\">%1</a>").arg(ToQ(selection_->ListedRefrigerant()).toHtmlEscaped()));
    FileNames->clear();
    for (const TCompFileEntry& entry : selection_->Files()) {
        auto* item = new QListWidgetItem(ToQ(entry.Caption), FileNames);
        item->setToolTip(ToQ(entry.Path));
    }
    // A FileIndex of -1 leaves no row current.
    FileNames->setCurrentRow(selection_->FileIndex());
    CompNames->clear();
    for (const std::string& name : selection_->Models())
        CompNames->addItem(ToQ(name));
    CompNames->setCurrentRow(selection_->ModelIndex());
    showing_ = false;
    QStringList lines;
    for (const std::string& line : selection_->DataLines())
        lines << ToQ(line);
    DataMemo->setPlainText(lines.join(QLatin1Char('\n')));
    DutyFactorEdit->SetValue(comp_.DutyFactor());
    ShowRating();
    ShowEnvelope();
}

void TCompForm::ShowRating()
{
    // With no model shown, the outputs are emptied rather than left holding the last model's
    // figures.
    if (selection_->Shown()) {
        EdQe->SetValue(selection_->Cooling());
        EdQc->SetValue(selection_->HeatRejection());
    } else {
        EdQe->clear();
        EdQc->clear();
    }
    // An empty status leaves the status bar's current text in place.
    if (!selection_->Status().empty())
        SetStatus(ToQ(selection_->Status()));
}

void TCompForm::SetStatus(const QString& text) { status_->setText(text); }

QString TCompForm::StatusText() const { return status_->text(); }

void TCompForm::Changed(bool changed)
{
    if (changed) {
        // The model is identified by file path and name joined with a newline, so a model of the
        // same name in another file counts as different; for example, a.cmp with M1 differs from
        // b.cmp with M1.
        const std::string model = comp_.FilePath() + "\n" + comp_.ModelName();
        // Solved points belong to one model. They are dropped when the key differs from the last
        // one shown, and kept when a step re-selects the same model.
        if (model != shownModel_)
            marks_.clear(); // they belong to the compressor chosen before
        shownModel_ = model;
    }
    ShowSelection();
    if (changed && OnChange)
        OnChange();
}

void TCompForm::ShowEnvelope()
{
    TChartPanel& chart = *EnvelopeChart;
    chart.ClearAll();
    // Values are held in base units and converted for display with the suction edit's factor and
    // offset; both axes use this conversion because the two temperature edits share one unit.
    const double factor = EdEvapTemp->Factor();
    const double offset = EdEvapTemp->Offset();
    const QString unit = ToQ(GetUnitInfo(utTemperature, EdEvapTemp->UnitsValue(), 0).label);
    auto x = [&](double te) { return ToDisplay(te, factor, offset); };
    chart.SetScaleXLabel(QStringLiteral("Suction (evaporating), ") + unit);
    chart.SetScaleYLabel(QStringLiteral("Discharge (condensing), ") + unit);

    TCompEnvelopeOutline outline;
    if (selection_->Shown())
        outline = CompEnvelopeOutline(comp_.Data(), comp_.Header());
    const std::optional<TEnvPoint> rating = selection_->Shown()
        ? std::optional<TEnvPoint>(TEnvPoint{selection_->RatingTe(), selection_->RatingTc()})
        : std::nullopt;
    const std::optional<TEnvBox> box = EnvelopeBox(outline, rating, marks_);
    // Without a box, the chart gets a fixed frame from 60, 20, 10 and -40 (converted) and a note
    // instead of points.
    if (!box) {
        chart.SetTitle(QStringLiteral("Envelope"));
        chart.SetRanges(x(60), x(20), x(10), x(-40));
        EnvelopeLegend->setText(QStringLiteral("No compressor model chosen."));
        chart.Redraw();
        return;
    }
    chart.SetTitle(QStringLiteral("Envelope: ") + ToQ(comp_.ModelName()));
    // The pad is 5 % of the span but at least 2, in base units before conversion. Te from -25 to
    // 15 spans 40, so 5 % gives exactly 2; a span of 60 gives 3.
    const double padTe = std::max(2.0, 0.05 * (box->TeMax - box->TeMin));
    const double padTc = std::max(2.0, 0.05 * (box->TcMax - box->TcMin));
    chart.AutoScaleX(8, -1000, x(box->TeMax + padTe), x(box->TeMin - padTe));
    chart.AutoScaleY(8, -1000, x(box->TcMax + padTc), x(box->TcMin - padTc));

    for (const TEnvPoint& node : outline.RatedNodes) {
        TChartPoint& p = chart.AddPoint(x(node.Te), x(node.Tc), mkSquare, kNodeColour, 4);
        p.SetColours(kNodeColour, kNodeColour, false, 1);
        p.SetSelColours(kNodeColour, kNodeColour);
    }
    for (const auto& loop : outline.Loops) {
        TChartLine& line = chart.AddLine(kOutlineColour);
        // Each loop becomes its own line, and Dashed() picks one pen for all of them.
        line.SetPen(outline.Dashed() ? TChartPenStyle::Dash : TChartPenStyle::Solid, 2);
        for (const TEnvPoint& corner : loop)
            line.AddPoint(x(corner.Te), x(corner.Tc));
    }
    // Pixel offsets around the mark, reaching 4 pixels out along both diagonals, draw the cross
    // used for a point that is not valid.
    const std::vector<TPixelOffset> cross = {{-4, -4}, {4, 4}, {0, 0}, {4, -4}, {-4, 4}, {0, 0}};
    // A solved point is drawn as a filled circle when valid and as a cross when not; the points
    // come from SetSolvedPoints and are dropped by Changed when the model changes.
    for (const TEnvelopeMark& mark : marks_) {
        if (mark.Valid) {
            TChartPoint& p = chart.AddPoint(x(mark.Point.Te), x(mark.Point.Tc), mkCircle, kValidColour, 7);
            p.SetColours(kValidColour, kValidColour, false, 1);
            p.SetSelColours(kValidColour, kValidColour);
        } else {
            TChartPoint& p = chart.AddPoint(x(mark.Point.Te), x(mark.Point.Tc), mkPolygon, kNotValidColour, 8);
            p.Polygon = cross;
            p.SetColours(kNotValidColour, kNotValidColour, false, 2);
            p.SetSelColours(kNotValidColour, kNotValidColour);
        }
    }
    // The rating point exists only while a model is shown, and it is the only labelled point.
    if (rating) {
        TChartPoint& p = chart.AddPoint(x(rating->Te), x(rating->Tc), mkCircle, kRatingColour, 10);
        p.SetColours(kRatingColour, 0xFFFFFF, false, 2);
        p.SetSelColours(kRatingColour, 0xFFFFFF);
        p.SetLabel(lmText, "Rating");
        p.LabelPlace = TLabelPlace::AboveRight;
    }
    chart.Redraw();

    // The legend lists only what was drawn: outline entries by outline kind (none for other
    // kinds), the rating point when present, and both mark styles when any mark exists.
    QStringList legend;
    const QString swatch = QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3");
    if (outline.Kind == TCompEnvelopeOutline::TKind::Table) {
        legend << swatch.arg(Colour(kOutlineColour), QStringLiteral("&#9473;&#9473;"), QStringLiteral("rated region"))
               << swatch.arg(Colour(kNodeColour), QStringLiteral("&#9632;"), QStringLiteral("rated point"));
    } else if (outline.Kind == TCompEnvelopeOutline::TKind::Polynomial) {
        legend << swatch.arg(Colour(kOutlineColour), QStringLiteral("&#9476;&#9476;"),
                             QStringLiteral("file limits (a polynomial has no envelope)"));
    }
    if (rating)
        legend << swatch.arg(Colour(kRatingColour), QStringLiteral("&#9675;"), QStringLiteral("rating point"));
    if (!marks_.empty())
        legend << swatch.arg(Colour(kValidColour), QStringLiteral("&#9679;"), QStringLiteral("solved, valid"))
               << swatch.arg(Colour(kNotValidColour), QStringLiteral("&#10005;"), QStringLiteral("solved, not valid"));
    EnvelopeLegend->setText(legend.join(QStringLiteral("&nbsp;&nbsp; ")));
}

void TCompForm::SetSolvedPoints(std::vector<TEnvelopeMark> marks)
{
    marks_ = std::move(marks);
    // Recording the current model's key here keeps these marks through the next Changed that
    // re-selects this same model.
    shownModel_ = comp_.FilePath() + "\n" + comp_.ModelName();
    ShowEnvelope();
}

// --- Steps of the user ---------------------------------------------------------------

void TCompForm::RatingEdited(TFmtEdit* edit)
{
    // Leaving the edit with the text it had when it got the focus changes nothing.
    if (!edit->isModified() || edit->text() == edit->EnterText())
        return;
    // Each setter returns whether the selection changed; the outputs and envelope are redrawn
    // either way, but OnChange is called only on a change.
    bool changed = false;
    if (edit == EdEvapTemp)
        changed = selection_->SetRatingTe(ValueOf(*edit, selection_->RatingTe()));
    else if (edit == EdCondTemp)
        changed = selection_->SetRatingTc(ValueOf(*edit, selection_->RatingTc()));
    else
        changed = selection_->SetDutyFactor(ValueOf(*edit, comp_.DutyFactor()));
    ShowRating();
    ShowEnvelope();
    if (changed && OnChange)
        OnChange();
}

void TCompForm::ChooseRefrigerant()
{
    TRefrigTypeForm form(context_, this);
    // The refrigerant dialog starts from the rating suction temperature. Its result is not
    // checked, so the file list is rebuilt for whatever refrigerant is current after it closes.
    form.Init(selection_->RatingTe());
    form.exec();
    Changed(selection_->FillFiles());
}

void TCompForm::Refresh()
{
    // The current model is taken as the shown one without clearing solved points, so marks set
    // earlier survive a refresh.
    DutyFactorEdit->SetValue(comp_.DutyFactor());
    selection_->Refresh();
    shownModel_ = comp_.FilePath() + "\n" + comp_.ModelName();
    ShowSelection();
}

void TCompForm::Activate()
{
    // "No" keeps the program running with empty lists (the user's work is
    // still open in the main window); the status bar says where to go on.
    if (comp_.Files().empty() && AskYesNo && AskYesNo(QString::fromLatin1(kFindNowText)))
        FindFolder();
    // Refresh runs even after No or a cancelled folder choice, so the lists match comp_ either
    // way.
    Refresh();
    if (comp_.Files().empty())
        SetStatus(QString::fromLatin1(kNoFilesStatus));
    // Cleared so that a later modeless show does not run Activate again until reload_ is set.
    reload_ = false;
}

void TCompForm::FindFolder()
{
    const QString folder = ChooseFolder ? ChooseFolder() : QString();
    if (!folder.isEmpty())
        UseFolder(folder);
}

bool TCompForm::UseFolder(const QString& folder)
{
    const std::string path = ToStd(folder);
    std::vector<std::string> found;
    // Only *.cmp files count. A folder without any is refused with a message, and nothing changes.
    FindFiles(path, "*.cmp", found, true);
    if (found.empty()) {
        context_.Messages().ShowMessage(kNoFilesText);
        return false;
    }
    // The chosen folder comes first, then the user's own compressor folder.
    comp_.SetDataPaths({path, context_.UserCompressorFolder()});
    // Failing to store the folder is reported, but the choice stands and the files are still
    // listed.
    try {
        TSettingsStore shared = context_.Folders().SharedStore();
        shared.WriteString(kDataPathSection, kDataPathKey, path);
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
    }
    Changed(selection_->FillFiles());
    return true;
}

void TCompForm::ImportCoefficients()
{
    const QString csv = ChooseCoefficientFile ? ChooseCoefficientFile() : QString();
    if (!csv.isEmpty())
        ImportCoefficientsFrom(csv);
}

bool TCompForm::ImportCoefficientsFrom(const QString& csvPath)
{
    MessageSink& messages = context_.Messages();
    const std::string folder = context_.UserCompressorFolder();
    // Imported files are written to the user's compressor folder, so without one no import is
    // attempted.
    if (folder.empty()) {
        messages.ShowMessage("There is no folder for your own compressor files (no user data folder).");
        return false;
    }
    const std::string csv = ToStd(csvPath);
    TCoefImportOptions options;
    TCoefImportResult result = ImportCoefficientFile(csv, folder, lib_, options);
    // The first attempt does not overwrite. When files exist, the user is asked, and only a Yes
    // repeats the import with Overwrite set; No, or an unset AskYesNo, returns false.
    if (!result.Ok && !result.Existing.empty()) {
        // The only fault: files of those names exist already.
        std::string question = "These compressor files exist already:\n";
        for (const std::string& path : result.Existing)
            question += path + "\n";
        question += "Replace them?";
        if (!AskYesNo || !AskYesNo(ToQ(question)))
            return false;
        options.Overwrite = true;
        result = ImportCoefficientFile(csv, folder, lib_, options);
    }
    std::string text;
    for (const std::string& line : result.Messages)
        text += line + "\n";
    // Success needs both an Ok result and at least one model; the collected messages are shown
    // with either outcome.
    if (!result.Ok || result.Models.empty()) {
        messages.ShowMessage("Nothing was imported from " + csv + ":\n" + text);
        return false;
    }
    std::string summary;
    // One line per model gives its table size and step, and the largest capacity and power
    // differences from the polynomials the table was made from.
    for (const TCoefImportModel& m : result.Models)
        summary += Format("%s (%s): table of %d x %d, step %g K; largest difference from the polynomials: "
                          "capacity %0.3f %%, power %0.3f %%\n",
                          {m.ModelName, m.Refrigerant, static_cast<int>(m.Rows), static_cast<int>(m.Columns), m.Step,
                           m.Check.CapacityDiff, m.Check.PowerDiff});
    for (const std::string& file : result.Files)
        summary += "Wrote " + file + "\n";
    messages.ShowMessage(summary + text);

    // After an import the first imported model is chosen, so the dialog shows what was just made.
    const TCoefImportModel& first = result.Models.front();
    const bool chosen = selection_->ChooseNewModel(folder, first.Refrigerant, first.Path, first.ModelName);
    Changed(chosen);
    return true;
}

void TCompForm::Accept()
{
    // An edit commits its value only when it is left, so the focused one is committed here before
    // the dialog closes.
    for (TFmtEdit* edit : {DutyFactorEdit, EdEvapTemp, EdCondTemp})
        if (edit->hasFocus())
            edit->CommitEdit();
    // Without a file or a model name, the dialog closes as rejected.
    if (selection_->FileIndex() < 0 || comp_.ModelName().empty())
        reject();
    else
        accept();
}

// --- Window events -------------------------------------------------------------------

void TCompForm::showEvent(QShowEvent* event)
{
    TRootForm::showEvent(event);
    // Activate (the folder question and refresh) runs on every show of a modal dialog, but on a
    // modeless show only when reload_ is set.
    if (reload_ || isModal())
        Activate();
}

void TCompForm::changeEvent(QEvent* event)
{
    TRootForm::changeEvent(event);
    // Settings are saved each time the visible window loses activation, as well as in done.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        SaveSettings();
}

void TCompForm::done(int result)
{
    // Runs on accept and reject alike, before the base class closes the dialog.
    SaveSettings();
    TRootForm::done(result);
}

void TCompForm::keyPressEvent(QKeyEvent* event)
{
    const QWidget* focus = focusWidget();
    // In the lists and the data memo, keys keep their usual meaning. Elsewhere, a key with a
    // nonzero EntryKeyStep moves the focus forward when the step is positive and back when it is
    // negative.
    const bool inList = qobject_cast<const QListWidget*>(focus) || qobject_cast<const QPlainTextEdit*>(focus);
    if (const int step = inList ? 0 : EntryKeyStep(event->key())) {
        focusNextPrevChild(step > 0);
        return;
    }
    TRootForm::keyPressEvent(event);
}

void TCompForm::SaveSettings()
{
    try {
        // The rating point and placement go to the user store; the two unit indexes go to the
        // shared store that the constructor reads.
        TSettingsStore user = context_.UserStore();
        user.WriteFloat(kSettings, kTeKey, selection_->RatingTe());
        user.WriteFloat(kSettings, kTcKey, selection_->RatingTc());
        SaveFormPlacement(*this, user, kFormName);
        TSettingsStore shared = context_.Folders().SharedStore();
        shared.WriteInteger(kCompressorSection, kUnitsTempKey, EdEvapTemp->UnitsValue());
        shared.WriteInteger(kCompressorSection, kUnitsDutyKey, EdQe->UnitsValue());
    } catch (const std::exception&) {
        // Settings are not worth interrupting the user for.
    }
}

} // namespace pelkaron
