/*
 * Walks a location picker through a cascade. Reload loads the index and fills the databases.
 * ChooseDatabase opens one and fills its regions. ChooseRegion fills the places, and the current
 * place fills the record, the detail grid and the status panels. wantedDatabase_, wantedRegion_
 * and wantedPlace_ carry the choice to reselect across refills: the constructor reads them from
 * the settings, SetLocationText can override them, and done saves them. filling_ mutes the combo
 * and list signals while code repopulates those widgets, so only the user's changes start the
 * cascade again.
 */
#include "coildlg/SelectLocationForm.h"

#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

const char* const kSection = "SelectLocationForm";
constexpr int kDetailRows = 10;

} // namespace

TSelectLocationForm::TSelectLocationForm(TAppContext& context, QWidget* parent)
    : TRootForm(parent), context_(context), picker_(context.Folders().SharedData())
{
    setObjectName(QString::fromLatin1(kSection));
    setWindowTitle(QStringLiteral("Select Location"));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* accept = ToolBar1->addAction(QStringLiteral("&Accept"));
    QAction* cancel = ToolBar1->addAction(QStringLiteral("&Cancel"));
    // Accept closes the window only once a place is chosen; with no record it does nothing.
    connect(accept, &QAction::triggered, this, [this] {
        if (record_)
            this->accept();
    });
    connect(cancel, &QAction::triggered, this, &QDialog::reject);

    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setPlaceholderText(QStringLiteral("Any part of a place's name"));
    SearchEdit->setClearButtonEnabled(true);
    ListBox1 = new QListWidget(this);
    StringGrid1 = new QTableWidget(kDetailRows, 2, this);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 100);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 4);
    // The grid is exactly tall enough for kDetailRows rows. For example, a font height of 14 gives
    // rows of 18 pixels and a grid height of 10*18+4 = 184.
    StringGrid1->setFixedHeight(kDetailRows * StringGrid1->verticalHeader()->defaultSectionSize() + 4);

    StatusBar1 = new QStatusBar(this);
    const int widths[2] = {110, 200};
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setMinimumWidth(widths[i]);
        StatusBar1->addWidget(panels_[i], i);
    }

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Database"), ComboBox1);
    choices->addRow(QStringLiteral("Region"), ComboBox2);
    choices->addRow(QStringLiteral("Search"), SearchEdit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(ToolBar1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->addLayout(choices);
    body->addWidget(ListBox1, 1);
    body->addWidget(StringGrid1);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    // Clearing and refilling a combo changes its current text; the filling_ check stops those
    // changes from reopening a database or region.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!filling_)
            ChooseDatabase(name);
    });
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!filling_)
            ChooseRegion(name);
    });
    connect(SearchEdit, &QLineEdit::textChanged, this, &TSelectLocationForm::Search);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            ShowPlace();
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (record_)
            this->accept();
    });

    // These are the choices saved by the last done; each is "" when nothing was stored.
    const TSettingsStore store = context_.UserStore();
    wantedDatabase_ = ToQ(store.ReadString(kSection, "Database", ""));
    wantedRegion_ = ToQ(store.ReadString(kSection, "Region", ""));
    wantedPlace_ = ToQ(store.ReadString(kSection, "Place", ""));
    // This is the default size, which a stored placement may then replace.
    resize(360, 520);
    RestoreFormPlacement(*this, store, kSection, false, true);
}

TSelectLocationForm::~TSelectLocationForm() = default;

QString TSelectLocationForm::StatusText(int panel) const
{
    return panel >= 0 && panel < 2 ? panels_[panel]->text() : QString();
}

void TSelectLocationForm::SetLocationText(const QString& text)
{
    locationText_ = text;
    // Only the parts the text names replace the stored choices, so a text without a region keeps
    // the stored region.
    const TLocationText parts = ParseLocationText(ToStd(text));
    if (!parts.Place.empty())
        wantedPlace_ = ToQ(parts.Place);
    if (!parts.Region.empty())
        wantedRegion_ = ToQ(parts.Region);
}

void TSelectLocationForm::showEvent(QShowEvent* event)
{
    TRootForm::showEvent(event);
    // Each show reloads, so a reopened window reads the index again and reselects the wanted
    // choices.
    Reload();
}

void TSelectLocationForm::Reload()
{
    const std::string message = picker_.LoadIndex();
    // When the index fails to load, the lists keep whatever they showed and the first panel
    // reports it.
    if (!message.empty()) {
        panels_[0]->setText(QStringLiteral("No database"));
        context_.Messages().ShowMessage(message);
        return;
    }
    FillDatabases();
    ChooseDatabase(wantedDatabase_);
}

void TSelectLocationForm::FillDatabases()
{
    filling_ = true;
    ComboBox1->clear();
    for (const std::string& name : picker_.Databases())
        ComboBox1->addItem(ToQ(name));
    filling_ = false;
}

void TSelectLocationForm::ChooseDatabase(const QString& name)
{
    const std::string message = picker_.OpenDatabase(ToStd(name));
    if (!message.empty())
        context_.Messages().ShowMessage(message);
    filling_ = true;
    // The combo shows the database the picker actually has open, so after a failed open it goes
    // back to the previous one.
    ComboBox1->setCurrentText(ToQ(picker_.Database()));
    filling_ = false;
    if (!message.empty())
        return; // the places shown stay
    // wantedDatabase_ takes the picker's own name, so a name it did not accept is not saved.
    wantedDatabase_ = ToQ(picker_.Database());
    FillRegions();
}

void TSelectLocationForm::FillRegions()
{
    filling_ = true;
    ComboBox2->clear();
    for (const std::string& name : picker_.Regions())
        ComboBox2->addItem(ToQ(name));
    filling_ = false;
    // After the refill, the wanted region is chosen again; the picker settles what an empty or
    // unknown name gives.
    ChooseRegion(wantedRegion_);
}

void TSelectLocationForm::ChooseRegion(const QString& name)
{
    picker_.SelectRegion(ToStd(name));
    // The wanted region becomes the picker's actual region, so a later refill and SaveSettings use
    // a region that exists.
    wantedRegion_ = ToQ(picker_.Region());
    filling_ = true;
    ComboBox2->setCurrentText(ToQ(picker_.Region()));
    filling_ = false;
    FillPlaces();
}

void TSelectLocationForm::Search(const QString& text)
{
    picker_.SetSearch(ToStd(text));
    // The region choice is disabled while the search has any non-blank text; text of only spaces
    // leaves it enabled.
    ComboBox2->setEnabled(text.trimmed().isEmpty());
    FillPlaces();
}

void TSelectLocationForm::FillPlaces()
{
    filling_ = true;
    ListBox1->clear();
    for (int n : picker_.Places()) {
        auto* item = new QListWidgetItem(ToQ(picker_.ListText(n)), ListBox1);
        item->setData(Qt::UserRole, n);
    }
    filling_ = false;
    // The row is the wanted place when it is found, otherwise the first row, otherwise none. For
    // example, with 5 places and no match the row is 0; with an empty list it is -1.
    const int at = picker_.FindPlace(ToStd(wantedPlace_));
    ListBox1->setCurrentRow(at >= 0 ? at : (ListBox1->count() > 0 ? 0 : -1));
    // Calling ShowPlace directly keeps the record and grid in step even when setting the row
    // emitted no change.
    ShowPlace();
}

void TSelectLocationForm::ChoosePlace(const QString& name)
{
    const int at = picker_.FindPlace(ToStd(name));
    // An unknown name leaves the current selection as it is.
    if (at >= 0)
        ListBox1->setCurrentRow(at);
}

void TSelectLocationForm::ShowPlace()
{
    QListWidgetItem* item = ListBox1->currentItem();
    // With no current place, the record is dropped, so Accept and double-click do nothing, and the
    // grid and panels are emptied.
    if (!item) {
        record_.reset();
        StringGrid1->clearContents();
        panels_[0]->clear();
        panels_[1]->clear();
        return;
    }
    // The item holds the picker's index for the place, which may differ from its row in the list.
    const int n = item->data(Qt::UserRole).toInt();
    record_ = picker_.Record(n);
    // The wanted place follows the shown one, so later refills reselect it.
    wantedPlace_ = ToQ(record_->Name);
    const auto rows = PlaceDetailRows(*record_);
    // The grid shows at most kDetailRows detail rows; any further rows are not shown.
    for (int r = 0; r < kDetailRows && r < static_cast<int>(rows.size()); ++r) {
        StringGrid1->setItem(r, 0, new QTableWidgetItem(ToQ(rows[static_cast<std::size_t>(r)].first)));
        StringGrid1->setItem(r, 1, new QTableWidgetItem(ToQ(rows[static_cast<std::size_t>(r)].second)));
    }
    locationText_ = ToQ(picker_.LocationText(n));
    panels_[0]->setText(ToQ(picker_.RecordStatus(n)));
    panels_[1]->setText(locationText_);
}

void TSelectLocationForm::SaveSettings()
{
    // Any failure to write the settings is dropped, so closing the window goes ahead regardless.
    try {
        TSettingsStore store = context_.UserStore();
        store.WriteString(kSection, "Database", picker_.Database());
        store.WriteString(kSection, "Region", picker_.Region());
        store.WriteString(kSection, "Place", record_ ? record_->Name : std::string());
        SaveFormPlacement(*this, store, kSection);
    } catch (const std::exception&) {
        // Settings are not worth interrupting the user for.
    }
}

void TSelectLocationForm::done(int result)
{
    // The current choices are taken before saving, on Accept and Cancel alike.
    wantedDatabase_ = ToQ(picker_.Database());
    wantedRegion_ = ToQ(picker_.Region());
    SaveSettings();
    TRootForm::done(result);
}

} // namespace pelkaron
