/*
 * Keeps one pressure in kPa and one altitude in m in step through the standard-atmosphere
 * relations of TPsychrometrics: editing either field recomputes the other and rewrites both edits.
 * The starting pair, the units of each edit and the last location text come from the shared
 * settings section "Barometer". The window's placement comes from the per-user store. done stores
 * all of them back. "Search for Location" opens a picker that is made on first use, and on OK
 * TakePlace takes the chosen place's altitude and names the place in the status bar.
 */
#include "coildlg/AltBaromForm.h"

#include "base/Format.h"
#include "coildlg/SelectLocationForm.h"
#include "thermo/Psychrometrics.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/EntryKeys.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pelkaron {

namespace {

const char* const kSection = "Barometer";
// The edits' input ranges. The constructor also resets a stored pressure outside the pressure pair
// to 101.325 kPa.
constexpr double kMinPressure = 70.0;     // kPa
constexpr double kMaxPressure = 120.0;    // kPa
constexpr double kMinAltitude = -1401.35; // m
constexpr double kMaxAltitude = 3063.8;   // m

// unit is a stored unit choice index; it is set after the units type so that it is read against
// the right unit list.
void SetUp(TFmtEdit& edit, TUnitsType type, const char* format, double lo, double hi, int unit)
{
    edit.SetFormatStr(QString::fromLatin1(format));
    edit.SetUnitsType(type);
    edit.SetRangeLo(lo);
    edit.SetRangeHi(hi);
    edit.SetUnitsValue(unit);
}

} // namespace

TAltBaromForm::TAltBaromForm(TAppContext& context, QWidget* parent) : TRootForm(parent), context_(context)
{
    setObjectName(QStringLiteral("AltBaromForm"));
    setWindowTitle(QStringLiteral("Barometer"));

    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* accept = ToolBar->addAction(QStringLiteral("&Accept"));
    accept->setToolTip(QStringLiteral("Return pressure to calling program"));
    QAction* cancel = ToolBar->addAction(QStringLiteral("&Cancel"));
    // Commits whichever edit holds the focus, so that text typed but not yet left becomes the
    // edit's value before done reads both edits.
    connect(accept, &QAction::triggered, this, [this] {
        for (TFmtEdit* edit : {edPa, edAlt})
            if (edit->hasFocus())
                edit->CommitEdit();
        this->accept();
    });
    connect(cancel, &QAction::triggered, this, &QDialog::reject);

    const TSettingsStore shared = context_.Folders().SharedStore();
    edPa = new TFmtEdit(this);
    edAlt = new TFmtEdit(this);
    SetUp(*edPa, utPressureBar, "%0.3f", kMinPressure, kMaxPressure, shared.ReadInteger(kSection, "Pressure units", 0));
    SetUp(*edAlt, utAltitude, "%0.1f", kMinAltitude, kMaxAltitude, shared.ReadInteger(kSection, "Altitude units", 0));
    PaUnits = new TFmtEditLabel(this);
    AltUnits = new TFmtEditLabel(this);
    edPa->SetUnitsLabel(PaUnits);
    edAlt->SetUnitsLabel(AltUnits);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setToolTip(QStringLiteral("Search for Location"));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 6, 8, 6);
    grid->addWidget(new QLabel(QStringLiteral("Pressure"), this), 0, 0);
    grid->addWidget(edPa, 0, 1);
    grid->addWidget(PaUnits, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Altitude"), this), 1, 0);
    grid->addWidget(edAlt, 1, 1);
    grid->addWidget(AltUnits, 1, 2);
    grid->addWidget(SpeedButton1, 1, 3);
    grid->setColumnStretch(1, 1);

    StatusBar1 = new QStatusBar(this);
    status_ = new QLabel(this);
    StatusBar1->addWidget(status_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(StatusBar1);

    connect(edPa, &TxCustomEdit::exited, this, [this] {
        // Returns early when nothing was typed and the value is within half of the last shown
        // decimal (5e-4 kPa for "%0.3f"), so merely tabbing through keeps the status and the place
        // flag. For example, a kept 101.3252 shows 101.325 and reads back within 0.0002.
        if (!edPa->isModified() && std::fabs(FieldValueAsFloat(edPa->GetValue(), pressure_) - pressure_) < 5e-4)
            return;
        fromPlace_ = false;
        SetPressure(FieldValueAsFloat(edPa->GetValue(), pressure_));
        SetStatus(QStringLiteral("Pressure modified by user"));
    });
    connect(edAlt, &TxCustomEdit::exited, this, [this] {
        // Uses the same test as the pressure handler, with 0.05 m as half of the "%0.1f" step.
        if (!edAlt->isModified() && std::fabs(FieldValueAsFloat(edAlt->GetValue(), altitude_) - altitude_) < 0.05)
            return;
        fromPlace_ = false;
        SetAltitude(FieldValueAsFloat(edAlt->GetValue(), altitude_));
        SetStatus(QStringLiteral("Altitude modified by user"));
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TAltBaromForm::SearchLocation);

    lastLocation_ = ToQ(shared.ReadString(kSection, "LastLocation", ""));
    pressure_ = shared.ReadFloat(kSection, "Pressure", 101.325);
    altitude_ = shared.ReadFloat(kSection, "Altitude", 0.0);
    // Written negated so that a NaN read from the store also fails. SetPressure replaces the
    // stored altitude as well; for example, a stored 50 kPa becomes 101.325 kPa with its standard
    // altitude.
    if (!(pressure_ >= kMinPressure && pressure_ <= kMaxPressure))
        SetPressure(101.325);
    ShowValues();
    resize(280, 130);
    // Runs after resize, so a stored size overrides the 280×130 default.
    RestoreFormPlacement(*this, context_.UserStore(), "AltBaromForm", false, false);
}

TAltBaromForm::~TAltBaromForm() = default;

void TAltBaromForm::ShowValues()
{
    edPa->SetValue(pressure_);
    edAlt->SetValue(altitude_);
}

void TAltBaromForm::SetStatus(const QString& text) { status_->setText(text); }

QString TAltBaromForm::StatusText() const { return status_->text(); }

// Sets pressure_ first, derives the altitude from it, then shows both values; SetAltitude mirrors
// this in the other direction.
void TAltBaromForm::SetPressure(double kPa)
{
    TPsychrometrics psy;
    pressure_ = kPa;
    altitude_ = psy.Altitude(kPa);
    ShowValues();
}

void TAltBaromForm::SetAltitude(double m)
{
    TPsychrometrics psy;
    altitude_ = m;
    pressure_ = psy.AtmPressure(m);
    ShowValues();
}

void TAltBaromForm::PlaceAt(int x, int y)
{
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Falls back to a 1024×768 area only when Qt reports no screen at all.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = frameGeometry().size();
    // Keeps the whole frame inside the area, with the top-left corner winning. In an area 1920
    // wide with a 300-wide window, x = 1800 becomes min(1800, 1620) = 1620.
    x = std::max(area.left(), std::min(x, area.right() + 1 - size.width()));
    y = std::max(area.top(), std::min(y, area.bottom() + 1 - size.height()));
    move(x, y);
}

TSelectLocationForm& TAltBaromForm::LocationForm()
{
    // The picker is kept after its first use, so it keeps its own state between searches.
    if (!picker_)
        picker_ = std::make_unique<TSelectLocationForm>(context_, this);
    return *picker_;
}

void TAltBaromForm::SearchLocation()
{
    TSelectLocationForm& picker = LocationForm();
    picker.SetLocationText(lastLocation_);
    if (picker.exec() == QDialog::Accepted)
        TakePlace();
}

void TAltBaromForm::TakePlace()
{
    TSelectLocationForm& picker = LocationForm();
    // Leaves everything unchanged when the picker holds no chosen record.
    if (!picker.Record())
        return;
    place_ = picker.Record();
    lastLocation_ = picker.LocationText();
    SetAltitude(place_->Altitude);
    fromPlace_ = true;
    const QString name = ToQ(place_->Name);
    // Shows the place's cooling dry and wet bulb when both are finite, for example "…: 31.3/22.0
    // °C"; otherwise it shows the place's altitude in whole metres.
    if (std::isfinite(place_->CoolingDB) && std::isfinite(place_->CoolingWB))
        SetStatus(ToQ(Format("%s: %0.1f/%0.1f °C", {place_->Name, place_->CoolingDB, place_->CoolingWB})));
    else
        SetStatus(ToQ(Format("%s: %0.0f m", {place_->Name, place_->Altitude})));
}

void TAltBaromForm::showEvent(QShowEvent* event)
{
    TRootForm::showEvent(event);
    // Each showing starts as user-entered with a "Ready..." status, whatever the last showing
    // left.
    fromPlace_ = false;
    SetStatus(QStringLiteral("Ready..."));
}

void TAltBaromForm::done(int result)
{
    // Only Accept re-reads the edits. On Cancel the kept pair is stored as it is, and it may
    // already hold values changed by the exit handlers.
    if (result == QDialog::Accepted) {
        pressure_ = FieldValueAsFloat(edPa->GetValue(), pressure_);
        altitude_ = FieldValueAsFloat(edAlt->GetValue(), altitude_);
    }
    SaveSettings();
    TRootForm::done(result);
}

void TAltBaromForm::SaveSettings()
{
    try {
        // Both stores are written inside one try, so a failure in the shared store also skips
        // saving the placement.
        TSettingsStore shared = context_.Folders().SharedStore();
        shared.WriteInteger(kSection, "Pressure units", edPa->UnitsValue());
        shared.WriteInteger(kSection, "Altitude units", edAlt->UnitsValue());
        shared.WriteString(kSection, "LastLocation", ToStd(lastLocation_));
        shared.WriteFloat(kSection, "Pressure", pressure_);
        shared.WriteFloat(kSection, "Altitude", altitude_);
        TSettingsStore user = context_.UserStore();
        SaveFormPlacement(*this, user, "AltBaromForm");
    } catch (const std::exception&) {
        // Settings are not worth interrupting the user for.
    }
}

void TAltBaromForm::keyPressEvent(QKeyEvent* event)
{
    // A nonzero step from EntryKeyStep moves the focus forward when positive and backward when
    // negative, and the key goes no further.
    if (const int step = EntryKeyStep(event->key())) {
        focusNextPrevChild(step > 0);
        return;
    }
    TRootForm::keyPressEvent(event);
}

} // namespace pelkaron
