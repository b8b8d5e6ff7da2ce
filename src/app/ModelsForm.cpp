/*
 * Lets the user edit the range's model names in a dialog that wraps a TxColGrid around a
 * TModelListEdit. The edit holds the rows and their rules, and the grid only displays them. Every
 * command commits the cell being edited, calls the edit, and then redraws all rows through
 * ShowRows. While ShowRows or RowsDragged is filling the grid, showing_ is set, so the grid's own
 * signals are not written back into the edit. Grid rows are numbered from 1, column 0 shows that
 * number, and only the new-name column can be edited. The window's placement is restored when it
 * is built and saved in done.
 */
#include "app/ModelsForm.h"

#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/ColGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace pelkaron {

namespace {

const char* const kFormName = "ModelsForm";
// Column indices in the grid; column 0 holds the row number.
constexpr int kCurrentCol = 1;
constexpr int kNewCol = 2;

} // namespace

// edit_ starts as an empty list, so Edit() and Entries() work even before SetModels is called.
TModelsForm::TModelsForm(TAppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), edit_(std::make_unique<TModelListEdit>(std::vector<std::string>{}))
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Edit model names in range"));
    setProperty("helpPage", QStringLiteral("main-window.html#models"));
    setSizeGripEnabled(true);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AcceptAction = ToolBar1->addAction(QStringLiteral("&Accept"));
    CancelAction = ToolBar1->addAction(QStringLiteral("&Cancel"));
    ToolBar2 = new QToolBar(this);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddAction = ToolBar2->addAction(QStringLiteral("Add"));
    DeleteAction = ToolBar2->addAction(QStringLiteral("Delete"));
    MoveUpAction = ToolBar2->addAction(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Move Up"));
    MoveDownAction = ToolBar2->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Move Down"));
    AddAction->setToolTip(QStringLiteral("Add a model above the selected one (Insert)"));
    DeleteAction->setToolTip(QStringLiteral("Delete the selected model (Delete)"));

    RangeGrid = new TxColGrid(this);
    RangeGrid->setObjectName(QStringLiteral("RangeGrid"));
    RangeGrid->SetMessageSink(&context_.Messages());
    RangeGrid->SetFieldDefs(
        {QString(), QStringLiteral("Current model; %s; ; ;"), QStringLiteral("New model name; %s; ; ;")});
    RangeGrid->SetColWidths(0, 28);
    RangeGrid->SetColWidths(kCurrentCol, 150);
    RangeGrid->SetColWidths(kNewCol, 150);
    RangeGrid->horizontalHeader()->setStretchLastSection(true);
    // Only the new-name column may be edited; a refusal that came in through canEditShow still
    // stands.
    RangeGrid->OnCanEditShow = [](int col, int, bool& canEditShow) { canEditShow = canEditShow && col == kNewCol; };
    // Rows can be dragged by their header; RowsDragged turns the new order into the edit's list.
    RangeGrid->verticalHeader()->setSectionsMovable(true);
    RangeGrid->verticalHeader()->setToolTip(QStringLiteral("Drag a row by its number to move it"));
    // The filter gives the Insert, Delete and Down keys their list meanings (see eventFilter).
    RangeGrid->installEventFilter(this);

    // The bars keep room for every button (a squeezed bar hides its last ones).
    for (QToolBar* bar : {ToolBar1, ToolBar2})
        bar->setMinimumWidth(bar->sizeHint().width());
    auto* bars = new QHBoxLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addWidget(ToolBar1);
    bars->addWidget(ToolBar2);
    bars->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addLayout(bars);
    layout->addWidget(RangeGrid, 1);

    connect(AcceptAction, &QAction::triggered, this, &TModelsForm::AcceptList);
    connect(CancelAction, &QAction::triggered, this, &QDialog::reject);
    connect(AddAction, &QAction::triggered, this, &TModelsForm::AddRow);
    connect(DeleteAction, &QAction::triggered, this, &TModelsForm::DeleteRow);
    connect(MoveUpAction, &QAction::triggered, this, &TModelsForm::MoveUp);
    connect(MoveDownAction, &QAction::triggered, this, &TModelsForm::MoveDown);
    // A committed new-name cell goes into the edit. It is ignored while showing_ is set, so
    // filling the grid never writes back into it.
    connect(RangeGrid, &TxStringGrid::doSetData, this, [this](int col, int row) {
        if (!showing_ && col == kNewCol)
            edit_->SetNewName(row, ToStd(RangeGrid->Cells(kNewCol, row)));
    });
    connect(RangeGrid->verticalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (!showing_)
            RowsDragged();
    });

    resize(440, 320);
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TModelsForm::~TModelsForm() = default;

void TModelsForm::SetModels(const std::vector<std::string>& models)
{
    // A fresh edit replaces the old one, which drops all earlier changes, and row 1 is selected.
    edit_ = std::make_unique<TModelListEdit>(models);
    ShowRows(1);
}

void TModelsForm::ShowRows(int row)
{
    showing_ = true;
    // The edit's RowCount counts the grid's fixed row as well, which is why the loop starts at row
    // 1.
    RangeGrid->SetRowCount(edit_->RowCount());
    for (int r = 1; r < edit_->RowCount(); ++r) {
        RangeGrid->SetCells(0, r, QString::number(r));
        RangeGrid->SetCells(kCurrentCol, r, ToQ(edit_->Row(r).OldName));
        RangeGrid->SetCells(kNewCol, r, ToQ(edit_->Row(r).NewName));
    }
    // The selection is kept inside the model rows. For example, with RowCount 5, a request for row
    // 9 selects row 4 and a request for row 0 selects row 1.
    RangeGrid->SetCurrentCell(kNewCol, std::clamp(row, 1, edit_->RowCount() - 1));
    showing_ = false;
}

void TModelsForm::CommitCell()
{
    // A name still in the cell editor reaches the edit through doSetData before the step runs, so
    // it is not lost.
    if (RangeGrid->IsEditing())
        RangeGrid->CommitEditor();
}

void TModelsForm::AddRow()
{
    CommitCell();
    // Row 0 or a negative row (no selection) inserts at the first model row.
    const int row = std::max(1, RangeGrid->Row());
    if (edit_->Insert(row))
        ShowRows(row);
}

void TModelsForm::DeleteRow()
{
    CommitCell();
    // Delete returns the row to select afterwards; a result of 0 or less means nothing was deleted
    // and the grid is left as it is.
    const int next = edit_->Delete(RangeGrid->Row());
    if (next > 0)
        ShowRows(next);
}

void TModelsForm::DeleteSelectedRows()
{
    // Each selected cell yields an index, so the set both removes duplicate rows and sorts them.
    std::set<int> rows;
    for (const QModelIndex& index : RangeGrid->selectionModel()->selectedIndexes())
        rows.insert(RangeGrid->RowOf(index));
    if (rows.empty())
        rows.insert(RangeGrid->Row());
    int next = -1;
    // Deleting from the bottom up keeps the numbers of the rows still to delete valid. The loop
    // stops as soon as CanDeleteByKey refuses, and the fixed row 0 is skipped.
    for (auto it = rows.rbegin(); it != rows.rend() && edit_->CanDeleteByKey(); ++it)
        if (*it > 0)
            next = edit_->Delete(*it);
    if (next > 0)
        ShowRows(next);
}

void TModelsForm::MoveUp()
{
    CommitCell();
    const int row = RangeGrid->Row();
    // MoveUp refuses at the top of the list. When it succeeds, the selection follows the moved
    // row.
    if (edit_->MoveUp(row))
        ShowRows(row - 1);
}

void TModelsForm::MoveDown()
{
    CommitCell();
    const int row = RangeGrid->Row();
    if (edit_->MoveDown(row))
        ShowRows(row + 1);
}

void TModelsForm::RowsDragged()
{
    // The header only moved its sections: read the rows in the order shown,
    // put the sections back in place and show the list in that order.
    QHeaderView* header = RangeGrid->verticalHeader();
    std::vector<TModelListEntry> rows;
    for (int visual = 0; visual < header->count(); ++visual) {
        // A header section's logical index plus the grid's fixed rows gives the grid row whose
        // cells appear at this visual position.
        const int row = header->logicalIndex(visual) + RangeGrid->FixedRows();
        rows.push_back({ToStd(RangeGrid->Cells(kCurrentCol, row)), ToStd(RangeGrid->Cells(kNewCol, row))});
    }
    // Moving the sections back into place raises sectionMoved again; showing_ keeps that from
    // calling RowsDragged once more.
    showing_ = true;
    // Each logical section is moved from its current visual position to its own index, so after
    // the pass every visual index equals its logical index.
    for (int logical = 0; logical < header->count(); ++logical)
        if (header->visualIndex(logical) != logical)
            header->moveSection(header->visualIndex(logical), logical);
    showing_ = false;
    edit_->SetRows(std::move(rows));
    // The grid is refilled in the new order, with the cells now matching the edit's rows.
    ShowRows(RangeGrid->Row());
}

void TModelsForm::AcceptList()
{
    CommitCell();
    // Check returns an empty string for a list that can be applied; otherwise the text is shown
    // and the dialog stays open.
    const std::string problem = edit_->Check();
    if (!problem.empty()) {
        context_.Messages().ShowMessage(problem);
        return;
    }
    accept();
}

bool TModelsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RangeGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // These keys act on the list only while no cell editor is open; inside an editor, Insert
        // and Delete keep their text meaning.
        if (key->key() == Qt::Key_Insert && !RangeGrid->IsEditing()) {
            AddRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && !RangeGrid->IsEditing()) {
            // The Delete key is consumed even when CanDeleteByKey refuses, so the grid never
            // handles it itself.
            if (edit_->CanDeleteByKey())
                DeleteSelectedRows();
            return true;
        }
        // Down without modifiers on the last row appends an empty row and selects it, which grows
        // the list from the keyboard.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            RangeGrid->Row() == RangeGrid->RowCount() - 1) {
            CommitCell();
            edit_->Append();
            ShowRows(edit_->RowCount() - 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TModelsForm::done(int result)
{
    // A failure to save the placement is swallowed, so the dialog always closes with its result.
    try {
        TSettingsStore user = context_.UserStore();
        SaveFormPlacement(*this, user, kFormName);
    } catch (const std::exception&) {
        // Placement is not worth interrupting the user for.
    }
    QDialog::done(result);
}

} // namespace pelkaron
