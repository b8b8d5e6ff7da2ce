/*
 * Builds the Units dialog around a property tree that holds one pick-list row per unit control of
 * the application context. The tree is filled only on the first show. Each pick writes the chosen
 * index straight back to the matching unit item and emits unitsChanged. The Metric and Imperial
 * buttons apply a preset to the context, then reload only the shown values. The window placement
 * is restored in the constructor and saved whenever the visible window loses activation and in
 * done.
 */
#include "util/UnitForm.h"

#include "units/UnitCatalog.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/PropertyTree.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelkaron {

namespace {

const char* const kFormName = "UnitForm";
constexpr int kMinWidth = 180; // pixels, at least; more when the captions and units need it
constexpr int kMinHeight = 200;

} // namespace

TUnitForm::TUnitForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Units"));
    setProperty("helpPage", QStringLiteral("units.html"));
    setMinimumSize(kMinWidth, kMinHeight);
    setSizeGripEnabled(true);

    UnitsTree = new TVirtualPropertyTree(this);
    MetricButton = new QPushButton(QStringLiteral("Metric"), this);
    ImperialButton = new QPushButton(QStringLiteral("Imperial"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    // With autoDefault off, no button becomes the default, so Enter in the tree does not press
    // whichever button last had the focus.
    for (QPushButton* button : {MetricButton, ImperialButton, CloseButton})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MetricButton);
    buttons->addWidget(ImperialButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(UnitsTree);
    layout->addLayout(buttons);

    connect(MetricButton, &QPushButton::clicked, this, &TUnitForm::ApplyMetric);
    connect(ImperialButton, &QPushButton::clicked, this, &TUnitForm::ApplyImperial);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(UnitsTree, &TVirtualPropertyTree::edited, this, [this](int index, int) {
        // Tag is the index of the context's unit item, set in FillTree, so the tree row reaches
        // its item without relying on row order.
        const TTreeField& field = UnitsTree->Fields()[static_cast<size_t>(index)];
        context_.Units().Items()[static_cast<size_t>(field.Tag)].SetUnitIndex(
            static_cast<int>(FieldValueAsInt(field.Value, 0)));
        emit unitsChanged();
    });

    resize(280, 320);
    // This runs after the default resize, so a saved placement overrides 280 x 320.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

void TUnitForm::FitMinimumSize()
{
    // The tree's size hint depends on its captions and pick lists; updating it and re-activating
    // the layout makes totalMinimumSize reflect them. Example: a layout that needs 240 x 150 gives
    // a minimum of 240 x 200.
    UnitsTree->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    const QSize needed = layout()->totalMinimumSize();
    setMinimumSize(std::max(kMinWidth, needed.width()), std::max(kMinHeight, needed.height()));
    // This only grows the window; a window already larger than the new minimum keeps its size.
    resize(size().expandedTo(minimumSize()));
}

TUnitForm::~TUnitForm() = default;

void TUnitForm::FillTree()
{
    UnitsTree->ClearFields();
    const auto& items = context_.Units().Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const TUnitsCtrl& ctrl = items[i];
        TTreeField field;
        field.Category = ToQ(ctrl.Category());
        field.Caption = ToQ(ctrl.Name()) + QStringLiteral("  ");
        field.Tag = static_cast<int>(i);
        field.Kind = TTreeField::kPickList;
        for (const std::string& label : UnitLabels(ctrl.UnitsType()))
            field.PickList.append(ToQ(label));
        field.Value = static_cast<long long>(ctrl.UnitIndex());
        UnitsTree->AddField(std::move(field));
    }
    UnitsTree->Rebuild();
    FitMinimumSize();
}

void TUnitForm::ReloadTree()
{
    const auto& items = context_.Units().Items();
    // Only the values change; the fields keep their order and pick lists, so each Tag still
    // indexes the same unit item.
    for (int i = 0; i < static_cast<int>(UnitsTree->Fields().size()); ++i) {
        TTreeField& field = UnitsTree->FieldAt(i);
        field.Value = static_cast<long long>(items[static_cast<size_t>(field.Tag)].UnitIndex());
    }
    UnitsTree->Rebuild();
}

void TUnitForm::ApplyMetric()
{
    context_.Units().ApplyMetric();
    ReloadTree();
    emit unitsChanged();
}

void TUnitForm::ApplyImperial()
{
    context_.Units().ApplyImperial();
    ReloadTree();
    emit unitsChanged();
}

void TUnitForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tree is filled once, on the first show, where FitMinimumSize can measure it; later shows
    // keep the tree as it is.
    if (firstShow_) {
        firstShow_ = false;
        FillTree();
        // Column 1 of the first row is made current, so the keyboard starts on a unit pick list.
        if (QTreeWidgetItem* first = UnitsTree->ItemOf(0))
            UnitsTree->setCurrentItem(first, 1);
    }
}

void TUnitForm::SaveSettings()
{
    TSettingsStore store = context_.UserStore();
    SaveFormPlacement(*this, store, kFormName);
}

void TUnitForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Saving on every deactivation of the visible window stores the placement each time the user
    // leaves it, not only when it closes.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        SaveSettings();
}

void TUnitForm::done(int result)
{
    // done is reached through accept from Close and through reject, and the placement is saved
    // before QDialog::done hides the window.
    SaveSettings();
    QDialog::done(result);
}

} // namespace pelkaron
