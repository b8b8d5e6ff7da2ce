/*
 * Runs a modal dialog that sets the current refrigerant of the equipment's shared refrigerant
 * library and shows one saturated vapour state for it. The dialog changes that library directly: a
 * choice in the list goes through ChooseRefrigerant to lib_.SetRefrigerant, the list row is synced
 * back to the library, and ShowState redraws. Temperature is the only stored state. A typed
 * pressure is first turned into its dew temperature, and ShowState always recomputes pressure from
 * temperature. When the dialog closes any way other than OK, done sets the refrigerant back to the
 * one captured in the constructor. It also stores the unit choices and the window placement.
 */
#include "app/RefrigTypeForm.h"

#include "simulation/UnitEquipment.h"
#include "thermo/RefrigInfo.h"
#include "thermo/RefrigLib.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/EntryKeys.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

// Serves as the object name and as the section name for the placement in the user store and for
// the unit choices in the shared store.
const char* const kFormName = "RefrigTypeForm";
const char* const kUnitsTempKey = "UnitsTemp";
const char* const kUnitsPressKey = "UnitsPress";

} // namespace

TRefrigTypeForm::TRefrigTypeForm(TAppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), lib_(context.Equipment().Lib())
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Refrigerant"));
    setProperty("helpPage", QStringLiteral("compressor.html#refrigerant"));
    setSizeGripEnabled(true);
    // Captured at construction, not when the dialog is shown, so a cancel restores the refrigerant
    // that was current when the dialog was built.
    before_ = lib_.Refrigerant();

    RefrigList = new QListWidget(this);
    RefrigList->setMaximumWidth(120);
    StateGroup = new QGroupBox(QStringLiteral("Saturated Vapor State"), this);
    edTemp = new TFmtEdit(StateGroup);
    edPress = new TFmtEdit(StateGroup);
    TempUnits = new TFmtEditLabel(StateGroup);
    PressUnits = new TFmtEditLabel(StateGroup);
    const TSettingsStore shared = context_.Folders().SharedStore();
    edTemp->SetFormatStr(QStringLiteral("%0.1f"));
    edTemp->SetUnitsType(utTemperature);
    // The stored temperature unit index defaults to the program's current temperature unit; the
    // pressure unit below defaults to index 0.
    edTemp->SetUnitsValue(shared.ReadInteger(kFormName, kUnitsTempKey, context_.Units().Temperature().UnitIndex()));
    edPress->SetFormatStr(QStringLiteral("%0.3f"));
    edPress->SetUnitsType(utPressureBar);
    edPress->SetUnitsValue(shared.ReadInteger(kFormName, kUnitsPressKey, 0));
    edTemp->SetUnitsLabel(TempUnits);
    edPress->SetUnitsLabel(PressUnits);
    edTemp->setMaximumWidth(90);
    edPress->setMaximumWidth(90);
    auto* state = new QGridLayout(StateGroup);
    state->addWidget(new QLabel(QStringLiteral("Temperature"), StateGroup), 0, 0);
    state->addWidget(edTemp, 0, 1);
    state->addWidget(TempUnits, 0, 2);
    state->addWidget(new QLabel(QStringLiteral("Abs. Pressure"), StateGroup), 1, 0);
    state->addWidget(edPress, 1, 1);
    state->addWidget(PressUnits, 1, 2);
    state->setColumnStretch(3, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    // Neither button becomes the default when it takes focus; keyPressEvent handles entry keys in
    // the edits.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    StatusBar1 = new QStatusBar(this);
    status_ = new QLabel(this);
    StatusBar1->addWidget(status_, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(StateGroup);
    right->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 4);
    body->addWidget(RefrigList);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    // A click chooses the refrigerant even if its row is already current, so the library is set
    // again for that name.
    connect(RefrigList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseRefrigerant(item->text()); });
    connect(RefrigList, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // Skips empty text, which the cleared list can send, and names already current in any
        // letter case. This avoids a second SetRefrigerant when a click also moves the current
        // row.
        if (!name.isEmpty() && name.compare(ToQ(lib_.Refrigerant()), Qt::CaseInsensitive) != 0)
            ChooseRefrigerant(name);
    });
    connect(edTemp, &TxCustomEdit::exited, this, [this] {
        // Leaving the edit without a change keeps the stored temperature, so the value is not
        // rounded to the one-decimal display.
        if (!edTemp->isModified())
            return;
        // The previous temperature is passed as the fallback value for FieldValueAsFloat.
        temperature_ = FieldValueAsFloat(edTemp->GetValue(), temperature_);
        ShowState();
    });
    connect(edPress, &TxCustomEdit::exited, this, [this] {
        if (!edPress->isModified())
            return;
        const double p = FieldValueAsFloat(edPress->GetValue(), pressure_);
        // The 1000 factor reverses the 0.001 that ShowState applies to SatPressure. Typing 500
        // therefore asks for DewTemperature(500000). Only the resulting temperature is kept, and
        // ShowState recomputes the pressure from it after clamping.
        temperature_ = lib_.DewTemperature(p * 1000.0);
        ShowState();
    });
    // A click on the temperature units label redraws the edits and the information text. Clicks on
    // the pressure label are not connected.
    connect(TempUnits, &TFmtEditLabel::clicked, this, [this] { ShowState(); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // An edit that still has focus has not yet emitted exited, so CommitEdit is called on it
        // before the dialog is accepted.
        for (TFmtEdit* edit : {edTemp, edPress})
            if (edit->hasFocus())
                edit->CommitEdit();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Runs once here so the dialog can be queried before it is shown; showEvent repeats both
    // calls.
    FillList();
    ShowState();
    resize(480, 340);
    // Runs after resize, so a stored placement replaces the default size.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TRefrigTypeForm::~TRefrigTypeForm() = default;

// ShowState clamps T to the current refrigerant's saturated range, so Temperature() can return
// less or more than T.
void TRefrigTypeForm::Init(double T)
{
    temperature_ = T;
    ShowState();
}

void TRefrigTypeForm::FillList()
{
    // Blocks signals while the list is cleared and reselected. Otherwise currentTextChanged would
    // call ChooseRefrigerant during the refill.
    const QSignalBlocker block(RefrigList);
    RefrigList->clear();
    for (const std::string& name : lib_.Names())
        RefrigList->addItem(ToQ(name));
    // Marks the library's current refrigerant by its index in the list.
    RefrigList->setCurrentRow(lib_.RefIndex());
    status_->setText(QStringLiteral("Select refrigerant and press OK"));
}

void TRefrigTypeForm::ChooseRefrigerant(const QString& name)
{
    // Only ERefrigDataError is caught here and shown as a message; any other exception leaves this
    // method.
    try {
        lib_.SetRefrigerant(ToStd(name));
    } catch (const ERefrigDataError& e) {
        context_.Messages().ShowMessage(e.what()); // the previous refrigerant stays current
    }
    {
        const QSignalBlocker block(RefrigList);
        // The row is always reset from the library. After a failed choice the list therefore
        // returns to the refrigerant that is still current.
        RefrigList->setCurrentRow(lib_.RefIndex());
    }
    ShowState();
}

void TRefrigTypeForm::ShowState()
{
    // A saturated state exists from the fits' lowest temperature up to the critical point.
    const double lo = lib_.MinTemperature();
    // Stops 0.1 below the critical temperature. For example, with a minimum of -40 and a critical
    // temperature of 101.1, a temperature of 120 is clamped to 101.0 and -50 to -40.
    const double hi = lib_.CriticalTemperature() - 0.1;
    // Non-finite or inverted limits skip the clamp and leave the edits' earlier ranges in place.
    if (std::isfinite(lo) && std::isfinite(hi) && lo < hi) {
        temperature_ = std::clamp(temperature_, lo, hi);
        edTemp->SetRangeLo(lo);
        edTemp->SetRangeHi(hi);
        // The pressure edit's range is the saturation pressure at the two temperature limits, in
        // the same 0.001 scaling as the value shown.
        edPress->SetRangeLo(lib_.SatPressure(lo) * 0.001);
        edPress->SetRangeHi(lib_.SatPressure(hi) * 0.001);
    }
    // Pressure is always derived from the possibly clamped temperature, so a typed pressure
    // outside the range is replaced by the pressure at the limit.
    pressure_ = lib_.SatPressure(temperature_) * 0.001;
    edTemp->SetValue(temperature_);
    edPress->SetValue(pressure_);
    ShowInformation();
}

void TRefrigTypeForm::ShowInformation()
{
    QStringList lines;
    // RefrigInfoLines builds the text from the current refrigerant and the state just computed.
    // The lines are joined with newlines into the read-only, unwrapped memo.
    for (const std::string& line : RefrigInfoLines(lib_, temperature_, pressure_))
        lines << ToQ(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TRefrigTypeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refills the list and the state each time the dialog is shown, so library changes made after
    // construction are reflected.
    FillList();
    ShowState();
}

void TRefrigTypeForm::done(int result)
{
    // OK, Cancel, Escape and closing the window all pass through done. Every result except
    // Accepted restores before_, and only when the refrigerant actually changed.
    if (result != QDialog::Accepted && lib_.Refrigerant() != before_)
        lib_.SetRefrigerant(before_);
    // Any std::exception from saving placement or units is swallowed, so QDialog::done always
    // runs.
    try {
        TSettingsStore user = context_.UserStore();
        SaveFormPlacement(*this, user, kFormName);
        TSettingsStore shared = context_.Folders().SharedStore();
        shared.WriteInteger(kFormName, kUnitsTempKey, edTemp->UnitsValue());
        shared.WriteInteger(kFormName, kUnitsPressKey, edPress->UnitsValue());
    } catch (const std::exception&) {
        // Settings are not worth interrupting the user for.
    }
    QDialog::done(result);
}

void TRefrigTypeForm::keyPressEvent(QKeyEvent* event)
{
    // Entry keys are remapped only while a TFmtEdit has focus. A non-zero step moves focus forward
    // when positive and back when negative; every other key gets the dialog's default handling.
    const bool inEdit = qobject_cast<TFmtEdit*>(focusWidget()) != nullptr;
    if (const int step = inEdit ? EntryKeyStep(event->key()) : 0) {
        focusNextPrevChild(step > 0);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelkaron
