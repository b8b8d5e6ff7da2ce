#pragma once
// TSelectLocationForm ("Select Location"): the picker over the location
// database. A database and a region choose the places listed; a search box
// finds places by any part of their name across the whole database. The
// chosen place's details fill the grid. After OK the caller reads
// LocationText ("place, region") and the chosen record.

#include "coildlg/RootForm.h"
#include "persist/LocationPicker.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStatusBar;
class QTableWidget;
class QToolBar;

namespace pelkaron {

class TAppContext;

class TSelectLocationForm : public TRootForm {
    Q_OBJECT
public:
    explicit TSelectLocationForm(TAppContext& context, QWidget* parent = nullptr);
    ~TSelectLocationForm() override;

    QToolBar* ToolBar1;
    QComboBox* ComboBox1; ///< databases
    QComboBox* ComboBox2; ///< regions
    QLineEdit* SearchEdit;
    QListWidget* ListBox1;     ///< places
    QTableWidget* StringGrid1; ///< the chosen place's details
    QStatusBar* StatusBar1;

    /// Preselects the place of a text "place, region" (stored choices are
    /// used for what it does not name).
    void SetLocationText(const QString& text);
    /// "place, region" of the chosen place ("" before one was chosen).
    QString LocationText() const { return locationText_; }
    /// The chosen place's record.
    const std::optional<TLocRecord>& Record() const { return record_; }

    /// Loads the index and opens the stored (or preselected) database,
    /// region and place; activation does it too.
    void Reload();
    /// Opens a database, a region, a place by name (as the lists do).
    void ChooseDatabase(const QString& name);
    void ChooseRegion(const QString& name);
    void ChoosePlace(const QString& name);
    void Search(const QString& text);

    /// Status panels' texts.
    QString StatusText(int panel) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FillDatabases();
    void FillRegions();
    void FillPlaces();
    void ShowPlace();
    void SaveSettings();

    TAppContext& context_;
    TLocationPicker picker_;
    QString wantedDatabase_, wantedRegion_, wantedPlace_;
    QString locationText_;
    std::optional<TLocRecord> record_;
    QLabel* panels_[2];
    bool filling_ = false;
};

} // namespace pelkaron
