/*
 * The fin-and-tube editor dialog: a grid of edits with spin buttons, material combos, auto-size
 * links and an HTML summary pane. Every change to the coil goes through the TFatEditor that Bind
 * creates over it. After each change, Changed reloads the edits from the editor's values, calls
 * the caller's callback and rebuilds the summary. showing_ marks updates made by the code, so the
 * edit and combo handlers ignore them. Accept saves the unit choices and the placement; reject
 * first calls the editor's Cancel, then refreshes and notifies before saving. Before Bind, the
 * editing handlers return without effect.
 */
#include "coildlg/FatForm.h"

#include "coildlg/CoilMakerForm.h"
#include "coildlg/CoilSettingsForm.h"
#include "equipment/Coil.h"
#include "equipment/CoilMaterials.h"
#include "output/FatSummary.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace pelkaron {

namespace {

// Store section for this window's unit choices and placement.
const char* const kFormName = "FatForm";
// Millimetres in the list of the length units: the fin height shows as the
// coil's model text gives it.
constexpr int kMillimetres = 2;

// Same as the settings dialog's helper, plus a minimum width so the grid column does not collapse.
TFmtEdit* MakeEdit(QWidget* parent, const char* name, const char* format, TUnitsType type, double lo, double hi)
{
    auto* edit = new TFmtEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetFormatStr(QString::fromLatin1(format));
    edit->SetUnitsType(type);
    edit->SetRangeLo(lo);
    edit->SetRangeHi(hi);
    edit->setMinimumWidth(70);
    return edit;
}

QLabel* Link(const QString& text, const QString& hint, QWidget* parent)
{
    // The text is HTML-escaped because "Auto Rows & Fins" contains '&'; the hint becomes the
    // tooltip.
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setToolTip(hint);
    return label;
}

QToolButton* SpinButton(bool up, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    b->setAutoRaise(true);
    // Fixed size lets two arrows stack in one grid row beside an edit.
    b->setFixedSize(18, 12);
    return b;
}

QComboBox* MaterialCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Items are added in CoilMaterial index order, so a combo index is the material index:
    // ShowValues sets it directly, and the setters in the constructor receive it directly.
    for (int i = 0; i < kCoilMaterialCount; ++i)
        combo->addItem(QString::fromUtf8(CoilMaterial(i).Short.data(), static_cast<int>(CoilMaterial(i).Short.size())));
    return combo;
}

} // namespace

TFatForm::TFatForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Fin and Tube Editor"));
    setMinimumSize(465, 450);
    setMaximumSize(640, 560);
    setProperty("helpPage", QStringLiteral("coil.html#geometry"));

    DesignDutyEd = MakeEdit(this, "DesignDutyEd", "%0.3f", utDutyPrim, 0.01, 100000);
    TubeSizeEd = new QLineEdit(this);
    TubeSizeEd->setObjectName(QStringLiteral("TubeSizeEd"));
    TubeSizeEd->setReadOnly(true);
    MnfButton = new QToolButton(this);
    MnfButton->setObjectName(QStringLiteral("MnfButton"));
    MnfButton->setText(QStringLiteral("…"));
    MnfButton->setToolTip(QStringLiteral("Choose a maker's tube"));
    FinHeightEd = MakeEdit(this, "FinHeightEd", "%0.2f", utLengthPrim, 0.0127, 9.144);
    FinnedLengthEd = MakeEdit(this, "FinnedLengthEd", "%0.1f", utLengthMeasure, kFatMinLength, kFatMaxLength);
    RowsEd = MakeEdit(this, "RowsEd", "%0.1f", utNone, kFatMinRows, kFatMaxRows);
    FinDensityEd = MakeEdit(this, "FinDensityEd", "%0.4f", utFinDensity, kFatMinFpi, kFatMaxFpi);
    FinPitchEd = MakeEdit(this, "FinPitchEd", "%0.4f", utLengthSmall, kFatMinPitch, kFatMaxPitch);
    CircuitsEd = MakeEdit(this, "CircuitsEd", "%0.1f", utNone, kFatMinCircuits, kFatMaxCircuits);
    SerpLabel = new QLabel(this);
    SerpLabel->setObjectName(QStringLiteral("SerpLabel"));
    SerpLabel->setCursor(Qt::PointingHandCursor);
    SerpLabel->setToolTip(QStringLiteral("Show the circuiting"));
    TubeMaterialCombo = MaterialCombo("TubeMaterialCombo", this);
    FinMaterialCombo = MaterialCombo("FinMaterialCombo", this);
    CasingMaterialCombo = MaterialCombo("CasingMaterialCombo", this);
    CBKeepAirFlow = new QCheckBox(QStringLiteral("Keep entered airflow on auto size"), this);
    AutoFaceArea = Link(QStringLiteral("Auto Face Area"), QStringLiteral("Auto Size Height and Length"), this);
    AutoRowsFins = Link(QStringLiteral("Auto Rows & Fins"), QStringLiteral("Auto Size Rows and Fins"), this);
    SettingsBtn = new QToolButton(this);
    SettingsBtn->setText(QStringLiteral("Settings…"));
    SettingsBtn->setToolTip(QStringLiteral("Settings"));
    HTMLViewer1 = new QTextBrowser(this);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTMLViewer1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTMLViewer1->setMinimumWidth(200);
    AcceptButton = new QPushButton(QStringLiteral("&Accept"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    AcceptButton->setDefault(true);

    // The grid of edits: caption (a link for the auto-size ones), edit,
    // units, spin buttons.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Grid columns: 0 caption, 1 edit, 2 units, 3 spin buttons. unitsOf may be null, and only a
    // unitless row can show fixedUnits. With spin set, the up and down buttons call Spin for that
    // field.
    auto addRow = [&](QWidget* caption, QWidget* edit, TFmtEdit* unitsOf, const QString& fixedUnits,
                      std::optional<TFatEdit> spin) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        if (unitsOf && unitsOf->UnitsType() != utNone) {
            auto* units = new TFmtEditLabel(this);
            unitsOf->SetUnitsLabel(units);
            grid->addWidget(units, row, 2);
        } else if (!fixedUnits.isEmpty()) {
            grid->addWidget(new QLabel(fixedUnits, this), row, 2);
        }
        if (spin) {
            auto* box = new QWidget(this);
            auto* v = new QVBoxLayout(box);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(0);
            QToolButton* up = SpinButton(true, box);
            QToolButton* down = SpinButton(false, box);
            // The button names are derived from the edit's name, so each button has its own object
            // name.
            up->setObjectName(edit->objectName() + QStringLiteral("Up"));
            down->setObjectName(edit->objectName() + QStringLiteral("Down"));
            v->addWidget(up);
            v->addWidget(down);
            grid->addWidget(box, row, 3);
            // A plain copy of the field, so the lambdas capture a value and not the optional.
            const TFatEdit which = *spin;
            connect(up, &QToolButton::clicked, this, [this, which] { Spin(which, true); });
            connect(down, &QToolButton::clicked, this, [this, which] { Spin(which, false); });
        }
        ++row;
    };
    auto* tube = new QWidget(this);
    auto* tubeRow = new QHBoxLayout(tube);
    tubeRow->setContentsMargins(0, 0, 0, 0);
    tubeRow->addWidget(TubeSizeEd, 1);
    tubeRow->addWidget(MnfButton);
    QLabel* heightLink = Link(QStringLiteral("Fin Height"), QStringLiteral("Auto Size Height"), this);
    QLabel* lengthLink = Link(QStringLiteral("Finned Length"), QStringLiteral("Auto Size Length"), this);
    QLabel* rowsLink = Link(QStringLiteral("Rows Deep"), QStringLiteral("Auto Size Rows"), this);
    QLabel* densityLink = Link(QStringLiteral("Fin Density"), QStringLiteral("Auto Size Fin Spacing"), this);
    QLabel* pitchLink = Link(QStringLiteral("Fin Pitch"), QStringLiteral("Auto Size Fin Spacing"), this);
    addRow(new QLabel(QStringLiteral("Target Duty"), this), DesignDutyEd, DesignDutyEd, {}, std::nullopt);
    // A tube row without units or spin buttons: a read-only line edit beside the maker button.
    addRow(new QLabel(QStringLiteral("Tube Size"), this), tube, nullptr, {}, std::nullopt);
    addRow(heightLink, FinHeightEd, FinHeightEd, {}, TFatEdit::FinHeight);
    addRow(lengthLink, FinnedLengthEd, FinnedLengthEd, {}, TFatEdit::FinnedLength);
    // RowsEd is unitless, so its units column shows the fixed word "rows".
    addRow(rowsLink, RowsEd, nullptr, QStringLiteral("rows"), TFatEdit::Rows);
    addRow(densityLink, FinDensityEd, FinDensityEd, {}, TFatEdit::FinDensity);
    addRow(pitchLink, FinPitchEd, FinPitchEd, {}, TFatEdit::FinPitch);
    addRow(new QLabel(QStringLiteral("Circuits"), this), CircuitsEd, nullptr, {}, TFatEdit::Circuits);
    // row was already advanced by addRow, so row-1 is the Circuits row; SerpLabel takes its empty
    // units column.
    grid->addWidget(SerpLabel, row - 1, 2);
    addRow(new QLabel(QStringLiteral("Tube Material"), this), TubeMaterialCombo, nullptr, {}, std::nullopt);
    addRow(new QLabel(QStringLiteral("Fin Material"), this), FinMaterialCombo, nullptr, {}, std::nullopt);
    addRow(new QLabel(QStringLiteral("Casing Material"), this), CasingMaterialCombo, nullptr, {}, std::nullopt);

    auto* links = new QHBoxLayout;
    links->addWidget(AutoFaceArea);
    links->addSpacing(12);
    links->addWidget(AutoRowsFins);
    links->addStretch();
    links->addWidget(SettingsBtn);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(CBKeepAirFlow);
    left->addLayout(links);
    left->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 0);
    middle->addWidget(HTMLViewer1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AcceptButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // Edits apply when they are left.
    const std::pair<TFmtEdit*, TFatEdit> applied[] = {
        {FinHeightEd, TFatEdit::FinHeight}, {FinnedLengthEd, TFatEdit::FinnedLength},
        {RowsEd, TFatEdit::Rows},           {FinDensityEd, TFatEdit::FinDensity},
        {FinPitchEd, TFatEdit::FinPitch},   {CircuitsEd, TFatEdit::Circuits},
    };
    // An edit is applied only when an editor is bound, when ShowValues is not filling it, and when
    // the user changed it. ShowValues clears the modified flags, so leaving an untouched edit
    // applies nothing.
    for (const auto& [edit, which] : applied) {
        // Copied because a lambda cannot capture structured bindings before C++20.
        TFmtEdit* e = edit;
        const TFatEdit w = which;
        connect(e, &TxCustomEdit::exited, this, [this, e, w] {
            if (editor_ && !showing_ && e->isModified())
                ApplyEdit(w);
        });
    }
    // The duty only goes into the editor here, without calling Changed; it is used by the next
    // auto-size.
    connect(DesignDutyEd, &TxCustomEdit::exited, this, [this] {
        if (editor_ && !showing_)
            editor_->TargetDuty = FieldValueAsFloat(DesignDutyEd->GetValue(), editor_->TargetDuty);
    });
    // Connects to activated, which Qt emits only on a user's choice and not on setCurrentIndex, so
    // ShowValues setting the index never writes back.
    auto material = [this](QComboBox* combo, void (TFatEditor::*set)(int)) {
        connect(combo, &QComboBox::activated, this, [this, set](int index) {
            if (!editor_ || showing_)
                return;
            (editor_.get()->*set)(index);
            Changed();
        });
    };
    material(TubeMaterialCombo, &TFatEditor::SetTubeMaterial);
    material(FinMaterialCombo, &TFatEditor::SetFinMaterial);
    material(CasingMaterialCombo, &TFatEditor::SetCasingMaterial);
    // Bind clears this box after creating the editor, so if toggled fires there it sets the new
    // editor's flag.
    connect(CBKeepAirFlow, &QCheckBox::toggled, this, [this](bool on) {
        if (editor_)
            editor_->KeepAirFlow = on;
    });
    // The Fin Density and Fin Pitch captions both run the same Fins auto-size.
    const std::pair<QLabel*, TFatAutoSize> commands[] = {
        {AutoFaceArea, TFatAutoSize::FaceArea},    {heightLink, TFatAutoSize::FinHeight},
        {lengthLink, TFatAutoSize::FinnedLength},  {rowsLink, TFatAutoSize::Rows},
        {densityLink, TFatAutoSize::Fins},         {pitchLink, TFatAutoSize::Fins},
        {AutoRowsFins, TFatAutoSize::RowsAndFins},
    };
    for (const auto& [label, command] : commands) {
        const TFatAutoSize c = command;
        connect(label, &QLabel::linkActivated, this, [this, c] { AutoSize(c); });
    }
    connect(MnfButton, &QToolButton::clicked, this, &TFatForm::ChooseMaker);
    connect(SettingsBtn, &QToolButton::clicked, this, &TFatForm::ShowSettings);
    // Clicks on SerpLabel reach eventFilter, which swaps the summary for the circuit picture.
    SerpLabel->installEventFilter(this);
    connect(AcceptButton, &QPushButton::clicked, this, &TFatForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TFatForm::reject);

    // Unit choices come from the store before placement is restored; resize is the size used when
    // no placement is stored.
    ReadSettings();
    resize(560, 470);
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TFatForm::~TFatForm() = default;

void TFatForm::ReadSettings()
{
    const TSettingsStore store = context_.UserStore();
    DesignDutyEd->SetUnitsValue(store.ReadInteger(kFormName, "DesignDutyUnits", 0));
    // Each setting defaults to unit index 0, except fin height, which defaults to millimetres, and
    // finned length, which defaults to index 2.
    FinHeightEd->SetUnitsValue(store.ReadInteger(kFormName, "FinHeightUnits", kMillimetres));
    FinnedLengthEd->SetUnitsValue(store.ReadInteger(kFormName, "FinnedLengthUnits", 2));
    FinDensityEd->SetUnitsValue(store.ReadInteger(kFormName, "FinDensityUnits", 0));
    FinPitchEd->SetUnitsValue(store.ReadInteger(kFormName, "FinPitchUnits", 0));
}

void TFatForm::SaveSettings()
{
    TSettingsStore store = context_.UserStore();
    // Unit write failures are swallowed, but the placement save below sits outside the try.
    try {
        store.WriteInteger(kFormName, "DesignDutyUnits", DesignDutyEd->UnitsValue());
        store.WriteInteger(kFormName, "FinHeightUnits", FinHeightEd->UnitsValue());
        store.WriteInteger(kFormName, "FinnedLengthUnits", FinnedLengthEd->UnitsValue());
        store.WriteInteger(kFormName, "FinDensityUnits", FinDensityEd->UnitsValue());
        store.WriteInteger(kFormName, "FinPitchUnits", FinPitchEd->UnitsValue());
    } catch (const std::exception&) {
        // Unit choices are not worth interrupting the user for.
    }
    SaveFormPlacement(*this, store, kFormName);
}

void TFatForm::Bind(TCoil& coil, double targetDuty_kW, const TCoilUnitChoices& units, std::function<void()> onChange)
{
    // Each Bind replaces any earlier editor; Open is called before anything reads its values.
    editor_ = std::make_unique<TFatEditor>(coil);
    editor_->TargetDuty = targetDuty_kW;
    editor_->Open();
    onChange_ = std::move(onChange);
    CBKeepAirFlow->setChecked(false);
    units_ = units;
    DesignDutyEd->SetValue(targetDuty_kW);
    ShowValues();
    RefreshSummary();
}

void TFatForm::SetUnits(const TCoilUnitChoices& units)
{
    // Only the duty and finned-length units come from the caller here; units_ also drives the
    // summary's units.
    units_ = units;
    DesignDutyEd->SetUnitsValue(units.DesDuty);
    FinnedLengthEd->SetUnitsValue(units.FATLength);
    ShowValues();
    if (editor_)
        RefreshSummary();
}

TFmtEdit* TFatForm::EditOf(TFatEdit edit) const
{
    switch (edit) {
    case TFatEdit::FinHeight: return FinHeightEd;
    case TFatEdit::FinnedLength: return FinnedLengthEd;
    case TFatEdit::Rows: return RowsEd;
    case TFatEdit::FinDensity: return FinDensityEd;
    case TFatEdit::FinPitch: return FinPitchEd;
    case TFatEdit::Circuits: return CircuitsEd;
    }
    // Reached only for a value outside the enum's cases, which the caller would then dereference.
    return nullptr;
}

void TFatForm::ShowValues()
{
    if (!editor_)
        return;
    // Set while the code fills widgets, so handlers reached during this fill see showing_ and skip
    // applying.
    showing_ = true;
    const TFatValues v = editor_->Values();
    TubeSizeEd->setText(ToQ(v.TubeSize));
    FinHeightEd->SetValue(v.FinHeight);
    FinnedLengthEd->SetValue(v.FinnedLength);
    RowsEd->SetValue(static_cast<double>(v.Rows));
    FinDensityEd->SetValue(v.FinDensity);
    FinPitchEd->SetValue(v.FinPitch); // mm
    CircuitsEd->SetValue(v.Circuits);
    SerpLabel->setText(ToQ(v.SerpLabel));
    TubeMaterialCombo->setCurrentIndex(v.TubeMaterial);
    FinMaterialCombo->setCurrentIndex(v.FinMaterial);
    CasingMaterialCombo->setCurrentIndex(v.CasingMaterial);
    // Cleared so the exited handlers treat the shown numbers as not changed by the user.
    for (TFmtEdit* e : {FinHeightEd, FinnedLengthEd, RowsEd, FinDensityEd, FinPitchEd, CircuitsEd})
        e->setModified(false);
    showing_ = false;
}

void TFatForm::RefreshSummary()
{
    if (!editor_)
        return;
    // The window title follows the editor's caption, which can change with each edit.
    setWindowTitle(ToQ(editor_->Caption()));
    QStringList lines;
    for (const std::string& line : FatSummaryHtml(editor_->Coil(), units_))
        lines << ToQ(line);
    // Kept so that ShowCircuitPicture can go back to the summary without rebuilding it.
    summary_ = lines.join(QLatin1Char('\n'));
    HTMLViewer1->setHtml(summary_);
}

void TFatForm::Changed()
{
    // The edits are reloaded before the callback runs, so anything the callback reads from the
    // form is already current; the summary is rebuilt last.
    ShowValues();
    if (onChange_)
        onChange_();
    RefreshSummary();
}

void TFatForm::ApplyEdit(TFatEdit edit)
{
    if (!editor_)
        return;
    // The NAN fallback makes text that gives no value restore the shown values and leave the
    // editor untouched.
    const double x = FieldValueAsFloat(EditOf(edit)->GetValue(), NAN);
    if (!std::isfinite(x)) {
        ShowValues();
        return;
    }
    switch (edit) {
    case TFatEdit::FinHeight: editor_->SetFinHeight(x); break;
    case TFatEdit::FinnedLength: editor_->SetFinnedLength(x); break;
    // Rows are rounded to the nearest integer: 2.4 gives 2, and 2.5 gives 3 because lround rounds
    // halves away from zero.
    case TFatEdit::Rows: editor_->SetRows(static_cast<int>(std::lround(x))); break;
    case TFatEdit::FinDensity: editor_->SetFinDensity(x); break;
    case TFatEdit::FinPitch: editor_->SetFinPitch(x); break;
    case TFatEdit::Circuits: editor_->SetCircuits(x); break;
    }
    Changed();
}

void TFatForm::Spin(TFatEdit edit, bool up)
{
    // Refreshes only when the editor reports that the spin changed something.
    if (editor_ && editor_->Spin(edit, up))
        Changed();
}

void TFatForm::AutoSize(TFatAutoSize command)
{
    if (!editor_)
        return;
    // The duty edit is read again so a typed duty is used even if its exited handler has not run.
    editor_->TargetDuty = FieldValueAsFloat(DesignDutyEd->GetValue(), editor_->TargetDuty);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    editor_->AutoSize(command);
    QApplication::restoreOverrideCursor();
    Changed();
}

TCoilMakerForm& TFatForm::MakerForm()
{
    // Created once, on first use, and reused after that; as a child of this dialog it keeps its
    // state between choices.
    if (!picker_)
        picker_ = std::make_unique<TCoilMakerForm>(context_, this);
    return *picker_;
}

void TFatForm::ChooseMaker()
{
    if (!editor_)
        return;
    TCoilMakerForm& picker = MakerForm();
    // The picker starts from the coil's current construction record and this form's permissions.
    picker.SetCurrent(editor_->Coil().Geometry().Rec());
    picker.SetAllowEdit(allowEdit_);
    picker.SetAllowMakerChange(allowMakerChange_);
    if (picker.exec() != QDialog::Accepted)
        return;
    // Only an accepted choice reaches the editor; cancelling the picker changes nothing.
    editor_->TakeMakerModel(picker.Current());
    Changed();
}

void TFatForm::ShowSettings()
{
    if (!editor_)
        return;
    // A modal dialog on the stack; BindCoil applies the stored settings to the coil before it is
    // shown.
    TCoilSettingsForm settings(context_, this);
    settings.BindCoil(editor_->Coil());
    settings.exec();
    // The circuits are set again from the edit's value, with the editor's current circuit count as
    // the fallback, before the form refreshes.
    editor_->SetCircuits(FieldValueAsFloat(CircuitsEd->GetValue(), editor_->Values().Circuits));
    Changed();
}

void TFatForm::ShowCircuitPicture()
{
    if (!editor_)
        return;
    // The circuit picture is looked up in the shared files; if it is missing, the summary is shown
    // again in its place.
    const std::string path = context_.Folders().SharedFiles().ReadPath(editor_->CircuitPictureName());
    if (!QFileInfo::exists(ToQ(path))) {
        HTMLViewer1->setHtml(summary_);
        return;
    }
    QStringList lines;
    for (const std::string& line : CircuitPictureHtml(path))
        lines << ToQ(line);
    HTMLViewer1->setHtml(lines.join(QLatin1Char('\n')));
}

bool TFatForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on, so the label's own handling of the release is unchanged.
    if (watched == SerpLabel && event->type() == QEvent::MouseButtonRelease)
        ShowCircuitPicture();
    return QDialog::eventFilter(watched, event);
}

void TFatForm::accept()
{
    // Accepting keeps the editor's changes and only saves unit choices and placement.
    SaveSettings();
    QDialog::accept();
}

void TFatForm::reject()
{
    if (editor_) {
        // Calls the editor's Cancel, then reloads the form and notifies the caller. The unit
        // choices and placement are still saved, as on accept.
        editor_->Cancel();
        ShowValues();
        RefreshSummary();
        if (onChange_)
            onChange_();
    }
    SaveSettings();
    QDialog::reject();
}

} // namespace pelkaron
