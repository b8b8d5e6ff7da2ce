/*
 * Builds the "Design Settings" dialog: six formatted edits and a fouling checkbox spread over four
 * tabs, with links to restore defaults and to open a help page. Values reads every edit back
 * through the design-limit functions, and each field falls back to the default-constructed
 * TCoilDesignSettings value when its edit gives nothing usable. Limit writes one edit's limited
 * value back when that edit is left. ApplyToCoil and RestoreDefaults do nothing until BindCoil has
 * set coil_. Every close goes through done, which stores the values and applies them to the coil.
 */
#include "coildlg/CoilSettingsForm.h"

#include "equipment/Coil.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

// Object name of the dialog, also the store key its window placement is saved and restored under.
const char* const kFormName = "CoilSettingsForm";

// The edit is owned by parent; lo and hi are the range passed to the edit itself, separate from
// the limits that Values applies.
TFmtEdit* MakeEdit(QWidget* parent, const char* name, const char* format, TUnitsType type, double lo, double hi)
{
    auto* edit = new TFmtEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetFormatStr(QString::fromLatin1(format));
    edit->SetUnitsType(type);
    edit->SetRangeLo(lo);
    edit->SetRangeHi(hi);
    return edit;
}

// A row: the edit and its units (a label the user can click to change them).
QWidget* WithUnits(TFmtEdit* edit, const QString& fixedUnits, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    // An edit with a units type gets a clickable TFmtEditLabel bound to it. Only a unitless edit
    // can show the fixed text, and with neither it shows no units at all.
    if (edit->UnitsType() != utNone) {
        auto* units = new TFmtEditLabel(box);
        edit->SetUnitsLabel(units);
        row->addWidget(units);
    } else if (!fixedUnits.isEmpty()) {
        row->addWidget(new QLabel(fixedUnits, box));
    }
    row->addStretch();
    return box;
}

// The href is only a placeholder: callers connect linkActivated to a handler, so the link acts as
// a command.
QLabel* Link(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

TCoilSettingsForm::TCoilSettingsForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Design Settings"));

    // The ranges the edits accept while typing; leaving an edit keeps the
    // tighter limits of the design values.
    AspectEdit = MakeEdit(this, "AspectEdit", "%0.1f", utNone, 0.2, 5);
    VfEdit = MakeEdit(this, "VfEdit", "%0.2f", utVelocity, 0.2, 5);
    // This edit holds two numbers separated by '/', which is why Values reads it as text rather
    // than as one float.
    AirOnEdit = MakeEdit(this, "AirOnEdit", "%0.1f/%0.1f", utTemperature, 0, 0);
    FluidInEdit = MakeEdit(this, "FluidInEdit", "%0.1f", utTemperature, 0, 0);
    RowsEdit = MakeEdit(this, "RowsEdit", "%0.0f", utNone, 1, 6);
    FinsEdit = MakeEdit(this, "FinsEdit", "%0.4f", utFinDensity, 8, 12);
    cbUseFouling = new QCheckBox(QStringLiteral("Include fouling factors"), this);
    cbUseFouling->setChecked(true);
    ResetAuto = Link(QStringLiteral("Restore Defaults"), this);
    Label5 = Link(QStringLiteral("More Information..."), this);

    PageControl = new QTabWidget(this);
    auto* autoSize = new QWidget;
    auto* autoForm = new QFormLayout(autoSize);
    autoForm->addRow(QStringLiteral("Aspect Ratio"), WithUnits(AspectEdit, QStringLiteral("L/H"), autoSize));
    autoForm->addRow(QStringLiteral("Face Velocity"), WithUnits(VfEdit, {}, autoSize));
    PageControl->addTab(autoSize, QStringLiteral("Auto Size"));
    auto* typical = new QWidget;
    auto* typicalForm = new QFormLayout(typical);
    typicalForm->addRow(QStringLiteral("Inlet Air Temp"), WithUnits(AirOnEdit, {}, typical));
    typicalForm->addRow(QStringLiteral("Inlet Fluid Temp"), WithUnits(FluidInEdit, {}, typical));
    typicalForm->addRow(QStringLiteral("Rows Deep"), WithUnits(RowsEdit, {}, typical));
    typicalForm->addRow(QStringLiteral("Fin Density"), WithUnits(FinsEdit, {}, typical));
    PageControl->addTab(typical, QStringLiteral("Typical"));
    auto* circuits = new QWidget;
    auto* circuitsLayout = new QVBoxLayout(circuits);
    circuitsLayout->addWidget(Label5);
    circuitsLayout->addStretch();
    PageControl->addTab(circuits, QStringLiteral("Circuits"));
    auto* factors = new QWidget;
    auto* factorsLayout = new QVBoxLayout(factors);
    factorsLayout->addWidget(cbUseFouling);
    factorsLayout->addStretch();
    PageControl->addTab(factors, QStringLiteral("Factors"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ResetAuto);
    layout->addWidget(PageControl, 1);

    // Each edit's exited signal passes that edit to Limit, so leaving one edit rewrites only that
    // edit.
    for (TFmtEdit* edit : {AspectEdit, VfEdit, AirOnEdit, FluidInEdit, RowsEdit, FinsEdit})
        connect(edit, &TxCustomEdit::exited, this, [this, edit] { Limit(edit); });
    connect(ResetAuto, &QLabel::linkActivated, this, &TCoilSettingsForm::RestoreDefaults);
    // Opens coils.htm from the shared files folder with the desktop's default handler.
    connect(Label5, &QLabel::linkActivated, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(context_.Folders().SharedFiles().ReadPath("coils.htm"))));
    });

    // Fills the edits from a default-constructed record so the window has values before BindCoil
    // shows the stored ones; this also overrides the checkbox state set above.
    ShowValues(TCoilDesignSettings{});
    resize(380, 200);
}

TCoilSettingsForm::~TCoilSettingsForm() = default;

void TCoilSettingsForm::ShowValues(const TCoilDesignSettings& s)
{
    AspectEdit->SetValue(s.Aspect);
    VfEdit->SetValue(s.Vf);
    AirOnEdit->SetValue(s.AirOn);
    FluidInEdit->SetValue(s.FluidIn);
    RowsEdit->SetValue(static_cast<double>(s.Rows));
    FinsEdit->SetValue(static_cast<double>(s.Fins));
    cbUseFouling->setChecked(s.UseFouling);
}

TCoilDesignSettings TCoilSettingsForm::Values() const
{
    // Each field of s starts at its default and is passed to FieldValueAsFloat as the fallback, so
    // an edit that gives no value yields the default, which is then limited.
    TCoilDesignSettings s;
    s.Aspect = LimitAspect(FieldValueAsFloat(AspectEdit->GetValue(), s.Aspect));
    s.Vf = LimitDesignVf(FieldValueAsFloat(VfEdit->GetValue(), s.Vf));
    s.Rows = LimitDesignRows(FieldValueAsFloat(RowsEdit->GetValue(), s.Rows));
    s.Fins = LimitDesignFins(FieldValueAsFloat(FinsEdit->GetValue(), s.Fins));
    s.FluidIn = LimitFluidIn(FieldValueAsFloat(FluidInEdit->GetValue(), s.FluidIn));
    // Air-on normalisation needs a pressure: the bound coil's mean pressure, or a fixed 101.325
    // while no coil is bound.
    const double P = coil_ ? coil_->MeanPressure() : 101.325;
    s.AirOn = NormalizeDesignAirOn(FieldValueAsText(AirOnEdit->GetValue()), P, s.AirOn);
    s.UseFouling = cbUseFouling->isChecked();
    return s;
}

void TCoilSettingsForm::Limit(TFmtEdit* edit)
{
    // Recomputes every value but writes back only the edit that was left, so the other edits keep
    // their typed text until they are left in turn.
    const TCoilDesignSettings s = Values();
    if (edit == AspectEdit)
        AspectEdit->SetValue(s.Aspect);
    else if (edit == VfEdit)
        VfEdit->SetValue(s.Vf);
    else if (edit == RowsEdit)
        RowsEdit->SetValue(static_cast<double>(s.Rows));
    else if (edit == FinsEdit)
        FinsEdit->SetValue(static_cast<double>(s.Fins));
    else if (edit == FluidInEdit)
        FluidInEdit->SetValue(s.FluidIn);
    else if (edit == AirOnEdit)
        AirOnEdit->SetValue(s.AirOn);
}

void TCoilSettingsForm::BindCoil(TCoil& coil)
{
    // coil_ is set first so that the Values call inside ApplyToCoil uses this coil's pressure. The
    // stored settings then reach the coil at once, before the dialog is shown.
    coil_ = &coil;
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, false);
    ShowValues(ReadCoilDesignSettings(context_.UserStore(), coil));
    ApplyToCoil();
}

void TCoilSettingsForm::ApplyToCoil()
{
    if (coil_)
        ApplyDesignSettings(*coil_, Values());
}

void TCoilSettingsForm::RestoreDefaults()
{
    // Only the edits change; the defaults are stored and applied when the dialog closes, like any
    // other values.
    if (coil_)
        ShowValues(CoilDefaultSettings(*coil_));
}

// Both OK and Cancel end here, so even a cancelled dialog stores the values and applies them to
// the coil.
void TCoilSettingsForm::done(int result)
{
    // A focused edit has not been left, so its exited handler has not run; its typed text is
    // committed here so that Values reads it.
    for (TFmtEdit* edit : {AspectEdit, VfEdit, AirOnEdit, FluidInEdit, RowsEdit, FinsEdit})
        if (edit->hasFocus())
            edit->CommitEdit();
    try {
        TSettingsStore store = context_.UserStore();
        WriteCoilDesignSettings(store, Values());
        SaveFormPlacement(*this, store, kFormName);
    } catch (const std::exception& e) {
        context_.Messages().ShowMessage(e.what());
    }
    ApplyToCoil();
    QDialog::done(result);
}

} // namespace pelkaron
