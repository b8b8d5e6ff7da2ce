#pragma once
// TModelsForm ("Edit model names in range"): the model list editor. The
// main window hands it the range's model names and shows it modally; the
// user renames models (an empty new name keeps the old one), adds, deletes
// and reorders them; Accept checks the list and closes with OK, and the main
// window applies Entries() to the range file (TRangeSession::ApplyModelList).
// The rows and their rules are the core's TModelListEdit.

#include "simulation/ModelListEdit.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QToolBar;

namespace pelkaron {

class TAppContext;
class TxColGrid;

class TModelsForm : public QDialog {
    Q_OBJECT
public:
    explicit TModelsForm(TAppContext& context, QWidget* parent = nullptr);
    ~TModelsForm() override;

    QToolBar* ToolBar1; ///< "&Accept", "&Cancel"
    QToolBar* ToolBar2; ///< add, delete, "Move Up", "Move Down"
    QAction* AcceptAction;
    QAction* CancelAction;
    QAction* AddAction;
    QAction* DeleteAction;
    QAction* MoveUpAction;
    QAction* MoveDownAction;
    TxColGrid* RangeGrid;

    /// Opens the editor on the range's models (in list order); row 1 is selected.
    void SetModels(const std::vector<std::string>& models);
    /// The edited list once the window closed with OK.
    std::vector<TModelListEntry> Entries() const { return edit_->Result(); }
    const TModelListEdit& Edit() const { return *edit_; }

    /// The buttons' steps (also the keys'): on the selected row.
    void AddRow();
    void DeleteRow();
    void MoveUp();
    void MoveDown();
    /// Accept: the cell being edited is committed; a list that cannot be
    /// applied is said (the window stays open); otherwise it closes with OK.
    void AcceptList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    /// Shows the rows of the edit and selects row (in the grid's numbering).
    void ShowRows(int row);
    void CommitCell();
    /// The Delete key: the selected rows from the bottom up while more than two rows remain.
    void DeleteSelectedRows();
    /// After the user dragged a row: the rows as shown become the list.
    void RowsDragged();

    TAppContext& context_;
    std::unique_ptr<TModelListEdit> edit_;
    bool showing_ = false;
};

} // namespace pelkaron
