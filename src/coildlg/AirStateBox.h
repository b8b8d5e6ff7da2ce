#pragma once
// TAirStateBox ("Moist Air State"): the property window of one moist-air
// state point. The user may type any property; the state is recomputed from
// the two most recently typed properties that form a usable pair (their
// cells are highlighted), or, for the pressure, at the new pressure with the
// same pair. An edit that gives no valid state shows the reason in the
// status bar and blocks saving and Accept; leaving or closing the window
// then brings back the last valid state. Toolbar: open and save ".psx"
// files, copy and paste "db/wb", copy the table; the pop-up menu copies the
// state as XML.

#include "coildlg/AirConBox.h"
#include "thermo/AirCombin.h"
#include "thermo/AirState.h"

#include <functional>

namespace pelkaron {

class TPsyPoint;

class TAirStateBox : public TAirConBox {
    Q_OBJECT
public:
    /// The status text of a valid state.
    static constexpr const char* kReady = "Ready...";
    /// A new window's size and column widths, pixels: room for every caption
    /// and every toolbar button.
    static constexpr int kDefaultWidth = 370;
    static constexpr int kDefaultHeight = 300;
    static constexpr int kDefaultColWidths[3] = {125, 120, 85};

    explicit TAirStateBox(QWidget* parent = nullptr);

    /// The point shown and edited (not owned); its state becomes the last valid one.
    void SetPoint(TPsyPoint* point);
    TPsyPoint* Point() const;
    /// Whether the pressure row may be edited.
    void SetEditPressure(bool on);
    /// Whether the point may be edited at all (rows 2 ... 10 and Open).
    void SetPointEditable(bool on);
    /// Whether the name row may be edited.
    void SetEditName(bool on);
    /// Shown modally: the Cancel button is there.
    void SetModalButtons(bool modal);

    /// Called after every accepted change, with the point.
    std::function<void(TPsyPoint&)> OnEditAirconItem;
    /// Where Open and Save start (the user's data folder).
    QString FileFolder;

    /// The set-data step of row r (the grid calls it after an edit).
    void EditRow(int row);
    /// The input pair and its mode.
    const TAirCombin& Combin() const { return combin_; }
    /// The state kept as the last valid one.
    const TAirState& LastValid() const { return lastValid_; }
    /// The status is "Ready...".
    bool IsReady() const;
    /// Brings back the last valid state when the status shows an error.
    void RestoreLastValid();

    /// Loads a ".psx" file into the point; a refused file shows the reason
    /// and changes nothing. False when refused.
    bool LoadFile(const QString& path);
    /// Saves the point's state as a ".psx" file; not while the state is invalid.
    bool SaveFile(const QString& path);
    /// "db/wb" with three decimals on the clipboard.
    void CopyDbWb();
    /// A "db/wb" text from the clipboard becomes the state.
    void PasteDbWb();
    /// Every row, its cells separated by commas, one row per line (CR LF).
    QString TableText() const;
    /// The state as XML (the pop-up menu's "Copy to XML").
    QString StateXml() const;

    void AcceptActionExecute() override;

protected:
    void ShowItem() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowState();
    void Highlight();
    void Notify();

    TAirCombin combin_;
    TAirState lastValid_{};
    bool editPressure_ = true;
    bool pointEditable_ = true;
};

} // namespace pelkaron
