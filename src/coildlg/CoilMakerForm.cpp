/*
 * Lets the user pick a coil model from one manufacturer's list. showEvent calls Fill, which lists
 * the makers, selects the maker of current_, loads that maker's models into the tree and
 * preselects the row that best matches current_. Choosing another maker reloads the tree, except
 * while Fill rebuilds the combo. Accepting copies the selected model into current_ and sets its
 * maker; the tree row index is used directly as an index into MakerModels. The edit button stays
 * hidden unless SetAllowEdit is called; it opens the maker database through EditDatabaseFile and
 * refills the window after a change.
 */
#include "coildlg/CoilMakerForm.h"

#include "equipment/CoilMakers.h"
#include "equipment/MakerPick.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/IniEditForm.h"
#include "util/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

const char* const kFormName = "CoilMakerForm";

} // namespace

TCoilMakerForm::TCoilMakerForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Coil Maker"));
    setSizeGripEnabled(true);

    CBMnf = new QComboBox(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("Edit…"));
    SpeedButton1->setToolTip(QStringLiteral("Edit Coil Database"));
    SpeedButton1->setVisible(false);

    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAlternatingRowColors(true);
    ListView1->setHeaderLabels({QStringLiteral("Model"), QStringLiteral("ID,mm"), QStringLiteral("OD,mm"),
                                QStringLiteral("Sx,mm"), QStringLiteral("Sy,mm"), QStringLiteral("tFin,mm"),
                                QStringLiteral("Tube pattern"), QStringLiteral("Mtube"), QStringLiteral("Mfin"),
                                QStringLiteral("AFin"), QStringLiteral("ATube"), QStringLiteral("CB")});
    // One width for each of the twelve header columns, in header order.
    const int widths[kMakerColumnCount] = {120, 60, 60, 60, 60, 60, 80, 45, 40, 55, 55, 40};
    for (int c = 0; c < kMakerColumnCount; ++c)
        ListView1->setColumnWidth(c, widths[c]);

    auto* current = new QLabel(QStringLiteral("Current:"), this);
    CurrentTubeLabel = new QLabel(this);
    for (QLabel* l : {current, CurrentTubeLabel}) {
        // Only the text colour is greyed; the labels stay enabled so that the current tube text
        // can still be selected with the mouse.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Disabled, QPalette::WindowText));
        l->setPalette(p);
    }
    CurrentTubeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AcceptButton = new QPushButton(QStringLiteral("&Accept"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    AcceptButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Manufacturer"), this));
    top->addWidget(CBMnf, 1);
    top->addWidget(SpeedButton1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(current);
    bottom->addWidget(CurrentTubeLabel, 1);
    bottom->addWidget(AcceptButton);
    bottom->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListView1, 1);
    layout->addLayout(bottom);

    // clear, addItem and setCurrentIndex in Fill each emit currentTextChanged. Without the
    // filling_ guard, each of them would reload the models.
    connect(CBMnf, &QComboBox::currentTextChanged, this, [this](const QString& maker) {
        if (!filling_)
            ChooseMaker(maker);
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TCoilMakerForm::EditDatabase);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TCoilMakerForm::AcceptSelection);
    connect(AcceptButton, &QPushButton::clicked, this, &TCoilMakerForm::AcceptSelection);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The default editor reports a change when the window closes with OK or when it saved before
    // being cancelled. It returns false when the file cannot be loaded, so the window is then not
    // refilled.
    EditDatabaseFile = [this](const TSharedFile& database) {
        TIniEditForm editor(context_, this);
        if (!editor.Load(database))
            return false;
        const int result = editor.exec();
        return result == QDialog::Accepted || editor.Saved();
    };

    resize(760, 320);
    // Runs after resize, so a stored size overrides the 760×320 default.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TCoilMakerForm::~TCoilMakerForm()
{
    // Any exception from the store is swallowed so that it does not leave the destructor.
    try {
        TSettingsStore store = context_.UserStore();
        SaveFormPlacement(*this, store, kFormName);
    } catch (const std::exception&) {}
}

void TCoilMakerForm::SetCurrent(const TModelRec& rec) { current_ = rec; }

void TCoilMakerForm::SetAllowEdit(bool on) { SpeedButton1->setVisible(on); }

void TCoilMakerForm::SetAllowMakerChange(bool on)
{
    CBMnf->setEnabled(on);
    CBMnf->setEditable(false);
    CBMnf->setFrame(on);
}

void TCoilMakerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Fill();
    ListView1->setFocus();
}

void TCoilMakerForm::Fill()
{
    filling_ = true;
    CBMnf->clear();
    for (const std::string& maker : context_.Makers().GetCoilMakers())
        CBMnf->addItem(ToQ(maker));
    // The match ignores case. An unknown maker falls back to the first entry; an empty list leaves
    // index −1 and an empty maker name.
    int at = CBMnf->findText(ToQ(current_.Mnf), Qt::MatchFixedString);
    if (at < 0 && CBMnf->count() > 0)
        at = 0;
    CBMnf->setCurrentIndex(at);
    filling_ = false;
    // Called directly because the signal was ignored while filling.
    ChooseMaker(CBMnf->currentText());
    PreselectBestRow();
    CurrentTubeLabel->setText(ToQ(CurrentTubeText(current_)));
}

void TCoilMakerForm::ChooseMaker(const QString& maker)
{
    TCoilMakers& makers = context_.Makers();
    makers.LoadMakerModels(ToStd(maker));
    rows_ = MakerModelRows(makers.MakerModels());
    ListView1->clear();
    for (const std::vector<std::string>& row : rows_) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << ToQ(cell);
        auto* item = new QTreeWidgetItem(ListView1, cells);
        // The numeric dimension columns, mcID through mcTFin, are right-aligned.
        for (int c = mcID; c <= mcTFin; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    ListView1->setFocus();
}

int TCoilMakerForm::SelectedRow() const
{
    QTreeWidgetItem* item = ListView1->currentItem();
    return item ? ListView1->indexOfTopLevelItem(item) : -1;
}

void TCoilMakerForm::PreselectBestRow()
{
    // Passes the row ChooseMaker selected (0, or −1 for an empty list) to BestMakerRow. The tree
    // moves only when the result is a valid row.
    const int row = BestMakerRow(rows_, current_, SelectedRow());
    if (row >= 0 && row < ListView1->topLevelItemCount()) {
        ListView1->setCurrentItem(ListView1->topLevelItem(row));
        ListView1->scrollToItem(ListView1->topLevelItem(row));
    }
}

void TCoilMakerForm::AcceptSelection()
{
    const int row = SelectedRow();
    const TMnfRecVec models = context_.Makers().MakerModels();
    // With no selection, or an index past the loaded models, nothing happens and the window stays
    // open.
    if (row < 0 || row >= static_cast<int>(models.size()))
        return;
    TakeMakerModel(current_, models[static_cast<std::size_t>(row)]);
    // Set after TakeMakerModel, so the record's maker is always the combo's text.
    current_.Mnf = ToStd(CBMnf->currentText());
    accept();
}

void TCoilMakerForm::EditDatabase()
{
    TCoilMakers& makers = context_.Makers();
    if (!EditDatabaseFile(makers.Database()))
        return;
    // Reloading before Fill makes the lists show the edited database; current_ is unchanged, so
    // the same model is sought again.
    makers.Reload();
    Fill();
}

} // namespace pelkaron
