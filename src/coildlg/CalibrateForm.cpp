/*
 * Shows one formatted edit and an up-down pair for each calibration factor, beside five read-only
 * result boxes. Stepping, leaving an edit, Update and Reset all end in ApplyFactors, which puts
 * the edits' factors on the bound coil, solves it and shows total and sensible duty, their ratio
 * and both pressure drops. BindCoil must come first: until then ApplyFactors does nothing, and it
 * records the coil's factors so that done can give them back on any result but Accept. Only
 * leaving an edit and Update write the calibration file; stepping, Reset and Accept do not.
 */
#include "coildlg/CalibrateForm.h"

#include "base/Format.h"
#include "equipment/Coil.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/FmtEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

// Both tables are indexed in TCalFactor order, the order Edits and the grid rows use.
const char* const kCaptions[kCalFactorCount] = {"Q Factor", "ho Factor", "hi Factor", "ADP Factor", "Fluid DP Factor"};
const char* const kNames[kCalFactorCount] = {"DutyFactorEdit", "hoFactorEdit", "hiFactorEdit", "AirDPEdit",
                                             "FluidDPEdit"};

// Auto-repeat lets a held button step again and again. NoFocus keeps the keyboard focus where it
// is when an arrow is clicked.
QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFixedSize(18, 11);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* ResultBox(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    return l;
}

} // namespace

TCalibrateForm::TCalibrateForm(std::string calFile, QWidget* parent) : QDialog(parent), calFile_(std::move(calFile))
{
    setObjectName(QStringLiteral("CalibrateForm"));
    setWindowTitle(QStringLiteral("Coil Calibrator"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AcceptAction = ToolBar1->addAction(QStringLiteral("&Accept"));
    CancelAction = ToolBar1->addAction(QStringLiteral("&Cancel"));
    UpdateAction = ToolBar1->addAction(QStringLiteral("&Update"));
    UpdateAction->setToolTip(QStringLiteral("Write calibration data"));
    ResetAction = ToolBar1->addAction(QStringLiteral("&Reset"));
    connect(AcceptAction, &QAction::triggered, this, [this] {
        for (TFmtEdit* edit : Edits)
            if (edit->hasFocus())
                edit->CommitEdit();
        accept();
    });
    connect(CancelAction, &QAction::triggered, this, &QDialog::reject);
    connect(UpdateAction, &QAction::triggered, this, [this] {
        WriteCalFile();
        ApplyFactors();
    });
    connect(ResetAction, &QAction::triggered, this, &TCalibrateForm::Reset);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    // Row i holds the caption in column 0, the edit in column 1 and the arrow pair in column 2.
    // Each factor is limited to 0.1 … 10 and starts at 1.0.
    for (int i = 0; i < kCalFactorCount; ++i) {
        captions_[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(kCaptions[i]), this);
        auto* edit = new TFmtEdit(this);
        edit->setObjectName(QString::fromLatin1(kNames[i]));
        edit->SetFormatStr(QStringLiteral("%0.4f"));
        edit->SetRangeLo(0.1);
        edit->SetRangeHi(10.0);
        edit->SetValue(1.0);
        edit->setMaximumWidth(90);
        Edits[static_cast<std::size_t>(i)] = edit;
        UpButtons[static_cast<std::size_t>(i)] = ArrowButton(Qt::UpArrow, this);
        DownButtons[static_cast<std::size_t>(i)] = ArrowButton(Qt::DownArrow, this);
        auto* arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        arrows->addWidget(UpButtons[static_cast<std::size_t>(i)]);
        arrows->addWidget(DownButtons[static_cast<std::size_t>(i)]);
        grid->addWidget(captions_[static_cast<std::size_t>(i)], i, 0);
        grid->addWidget(edit, i, 1);
        grid->addLayout(arrows, i, 2);
        connect(UpButtons[static_cast<std::size_t>(i)], &QToolButton::clicked, this, [this, i] { Step(i, true); });
        connect(DownButtons[static_cast<std::size_t>(i)], &QToolButton::clicked, this, [this, i] { Step(i, false); });
        // Leaving an edit writes the file before solving, so the file matches what the results
        // show.
        connect(edit, &TxCustomEdit::exited, this, [this] {
            WriteCalFile();
            ApplyFactors();
        });
    }
    TotalDutyLabel = ResultBox(this);
    SensibleDutyLabel = ResultBox(this);
    SHRLabel = ResultBox(this);
    AirDPLabel = ResultBox(this);
    FluidDPLabel = ResultBox(this);
    // The results fill rows 0 to 4 of columns 4 and 5; column 3 is kept as a 12-pixel gap between
    // the two halves.
    const std::pair<const char*, QLabel*> results[] = {{"Total Duty, kW", TotalDutyLabel},
                                                       {"Sensible Duty, kW", SensibleDutyLabel},
                                                       {"Sensible Heat Ratio", SHRLabel},
                                                       {"Air Pressure Drop, Pa", AirDPLabel},
                                                       {"Fluid Pressure Drop, kPa", FluidDPLabel}};
    int row = 0;
    for (const auto& [caption, box] : results) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        // This caption is kept so that SetFluidDPEnabled can grey it with the rest of the fluid
        // pressure-drop row.
        if (box == FluidDPLabel)
            fluidDPCaption_ = label;
        grid->addWidget(label, row, 4);
        grid->addWidget(box, row, 5);
        ++row;
    }
    grid->setColumnMinimumWidth(3, 12);

    StatusBar1 = new QStatusBar(this);
    status_ = new QLabel(this);
    StatusBar1->addWidget(status_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(StatusBar1);
}

TCalibrateForm::~TCalibrateForm() = default;

QString TCalibrateForm::StatusText() const { return status_->text(); }

void TCalibrateForm::BindCoil(TCoil& coil)
{
    coil_ = &coil;
    // The coil's factors are taken before ShowFactors and ApplyFactors change the coil, so Cancel
    // restores what the coil had rather than what the edits held.
    opened_ = CalibrationOf(coil);
    status_->setText(ToQ(coil.GetModel()));
    ShowFactors(opened_);
    ApplyFactors();
}

void TCalibrateForm::SetFluidDPEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Edits[cfFluidDP], UpButtons[cfFluidDP], DownButtons[cfFluidDP],
                                                      FluidDPLabel, captions_[cfFluidDP], fluidDPCaption_})
        w->setEnabled(enabled);
}

void TCalibrateForm::ShowFactors(const TCalFactors& f)
{
    for (int i = 0; i < kCalFactorCount; ++i)
        Edits[static_cast<std::size_t>(i)]->SetValue(CalFactor(f, i));
}

TCalFactors TCalibrateForm::Factors() const
{
    TCalFactors f;
    for (int i = 0; i < kCalFactorCount; ++i)
        CalFactor(f, i) = FieldValueAsFloat(Edits[static_cast<std::size_t>(i)]->GetValue(), 1.0);
    return f;
}

void TCalibrateForm::ApplyFactors()
{
    // Without a bound coil, edits and steps only change the text.
    if (!coil_)
        return;
    ApplyCalibration(*coil_, Factors());
    coil_->Solve();
    const double qt = coil_->Qt;
    const double qs = coil_->Qs;
    TotalDutyLabel->setText(ToQ(FormatValue("%0.3f", qt)));
    SensibleDutyLabel->setText(ToQ(FormatValue("%0.3f", qs)));
    // The ratio is left blank when the total duty is zero, to avoid a division by zero. For
    // example, qs 3.2 and qt 4.0 show "0.8".
    SHRLabel->setText(qt != 0.0 ? ToQ(FormatValue("%0.4g", qs / qt)) : QString());
    AirDPLabel->setText(ToQ(FormatValue("%0.1f", coil_->AirPressureDrop())));
    FluidDPLabel->setText(ToQ(FormatValue("%0.1f", coil_->FluidPressureDrop())));
}

void TCalibrateForm::Step(int factor, bool up)
{
    // An index outside the factor table is ignored.
    if (factor < 0 || factor >= kCalFactorCount)
        return;
    TFmtEdit* edit = Edits[static_cast<std::size_t>(factor)];
    // The stepped value is kept to the edit's four decimals, as it shows: it
    // is written as text, so the value is what the text says.
    const double value = FieldValueAsFloat(edit->GetValue(), 1.0);
    // For example, 1.0000 stepped up gives 1.0001, and a further step gives 1.00020001, which is
    // kept as 1.0002.
    edit->setText(ToQ(edit->Field().ValueText(StepCalFactor(factor, value, up))));
    ApplyFactors();
}

void TCalibrateForm::Reset()
{
    // A default TCalFactors is taken here to mean every factor is 1. Reset solves the coil but
    // does not write the file.
    ShowFactors(TCalFactors{});
    ApplyFactors();
}

void TCalibrateForm::WriteCalFile()
{
    const std::string error = WriteCalibrationFile(calFile_, Factors());
    // An empty error string means the write succeeded, and the status goes back to the coil's
    // model name.
    if (!error.empty())
        status_->setText(ToQ(error));
    else if (coil_)
        status_->setText(ToQ(coil_->GetModel()));
}

void TCalibrateForm::KeepPlacement(const TSettingsStore& store)
{
    // The store is kept so that each later hide saves the placement there.
    placementStore_ = store;
    RestoreFormPlacement(*this, store, ToStd(objectName()), false, true);
}

void TCalibrateForm::hideEvent(QHideEvent* event)
{
    if (placementStore_)
        SaveFormPlacement(*this, *placementStore_, ToStd(objectName()));
    QDialog::hideEvent(event);
}

void TCalibrateForm::done(int result)
{
    // On Cancel or close, the coil gets back the factors it had at BindCoil and is solved again,
    // so its results match those factors.
    if (coil_ && result != QDialog::Accepted) {
        ApplyCalibration(*coil_, opened_);
        coil_->Solve();
    }
    QDialog::done(result);
}

} // namespace pelkaron
