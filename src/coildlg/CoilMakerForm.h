#pragma once
// TCoilMakerForm ("Coil Maker"): choose a coil maker and one of its standard
// tube-and-fin models from the coil makers database. The row that best
// matches the coil being edited is selected when the window opens. On OK the
// caller's maker and construction record have become the chosen model's.
// "Edit Coil Database" opens the program's text editor on the user's copy
// of the database (the shipped file is never written) and reads it again.

#include "equipment/ModelRec.h"
#include "persist/DataOverlay.h"

#include <functional>

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace pelkaron {

class TAppContext;

class TCoilMakerForm : public QDialog {
    Q_OBJECT
public:
    explicit TCoilMakerForm(TAppContext& context, QWidget* parent = nullptr);
    ~TCoilMakerForm() override;

    QComboBox* CBMnf;
    QToolButton* SpeedButton1; ///< "Edit Coil Database"
    QTreeWidget* ListView1;
    QLabel* CurrentTubeLabel;
    QPushButton* AcceptButton;
    QPushButton* CancelButton;

    /// The coil's construction (its maker is rec.Mnf).
    void SetCurrent(const TModelRec& rec);
    /// Whether the database may be edited (shows SpeedButton1).
    void SetAllowEdit(bool on);
    /// Whether the maker may be changed.
    void SetAllowMakerChange(bool on);

    /// The construction after OK: the chosen model copied into the current one.
    const TModelRec& Current() const { return current_; }

    /// Fills the makers and the current maker's models, then selects the best row.
    void Fill();
    /// Lists a maker's models and selects the first.
    void ChooseMaker(const QString& maker);
    /// Selects the row that best matches the current coil (none: as it is).
    void PreselectBestRow();
    /// The selected row (−1 for none).
    int SelectedRow() const;
    /// Takes the selected model and closes with OK (nothing without a selection).
    void AcceptSelection();
    /// "Edit Coil Database": the database in the text editor (saved into the
    /// user's copy), then the lists are filled again.
    void EditDatabase();
    /// Edits the database file and returns true when it was saved; the
    /// default shows the program's INI text editor (tests replace it).
    std::function<bool(const TSharedFile& database)> EditDatabaseFile;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TAppContext& context_;
    TModelRec current_;
    std::vector<std::vector<std::string>> rows_;
    bool filling_ = false;
};

} // namespace pelkaron
