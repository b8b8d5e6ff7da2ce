#pragma once
// TCompForm ("Select Compressor"): picks the compressor of the current model
// from the compressor files of the current refrigerant. It lists the files
// and the chosen file's models, shows the chosen model's data, its cooling
// and heat rejection at a rating point in the user's units, and its envelope
// in the evaporating × condensing temperature plane with the rating point and
// the points of the last solve. It works on the program's one compressor:
// choosing a model changes the compressor at once, and OnChange tells the
// main window. The rules live in the core (equipment/CompSelection.h,
// output/CompEnvelopeChart.h); this window shows them.
//
// Use from the main window (the whole interface it needs):
//   TCompForm comp(context, mainWindow);    // made once, at start-up
//   comp.ToolBar->hide();                   // Accept/Cancel belong to a modal use only
//   comp.OnChange = [&] { session.EquipmentChanged(); /* show the new compressor */ };
//   comp.Refresh();  comp.show();           // "Compressor..." of the model shown
//   comp.Refresh();                         // after a model was read from a range file
//   comp.SetSolvedPoints(SolvedEnvelopeMarks(session.Results(), &session.Diagnostics()));
//                                           // after "Solve unit" (optional)
// The window works on context.Equipment().Comp() and Lib(), the same objects
// the range session's unit uses: when OnChange runs, the compressor (and
// perhaps the refrigerant) of the current model have already changed.

#include "coildlg/RootForm.h"
#include "equipment/CompSelection.h"
#include "output/CompEnvelopeChart.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace pelkaron {

class TAppContext;
class TChartPanel;
class TComp;
class TFmtEdit;
class TFmtEditLabel;
class TRefrigLib;

class TCompForm : public TRootForm {
    Q_OBJECT
public:
    /// The question asked when no compressor file is found.
    static constexpr const char* kFindNowText = "Compressor data files not found.  Find now?";

    explicit TCompForm(TAppContext& context, QWidget* parent = nullptr);
    ~TCompForm() override;

    // Controls, named as the window's design names them.
    QToolBar* ToolBar; ///< "Accept", "Cancel" (for a modal use; the main window hides it)
    QLabel* RefrigLabel;
    QToolButton* Image1; ///< previous refrigerant
    QToolButton* Image2; ///< next refrigerant
    QListWidget* FileNames;
    QListWidget* CompNames;
    QPushButton* FolderButton; ///< "Folder...": another compressor folder
    QPushButton* ImportButton; ///< "Import coefficients...": a makers' coefficient file
    QPlainTextEdit* DataMemo;
    TFmtEdit* DutyFactorEdit;
    TFmtEdit* EdEvapTemp;
    TFmtEdit* EdCondTemp;
    TFmtEdit* EdQe;
    TFmtEdit* EdQc;
    TFmtEditLabel* EvapUnits;
    TFmtEditLabel* CondUnits;
    TFmtEditLabel* QeUnits;
    TFmtEditLabel* QcUnits;
    TChartPanel* EnvelopeChart;
    QLabel* EnvelopeLegend;
    QStatusBar* StatusBar1;

    /// Called after the model data or the rating results changed: the user
    /// chose another compressor model, file or refrigerant (the compressor
    /// now holds it), changed the duty factor, or imported coefficients.
    /// Not called by Refresh or SetSolvedPoints.
    std::function<void()> OnChange;
    /// Asks a yes/no question (a message box; tests answer it).
    std::function<bool(const QString& question)> AskYesNo;
    /// Asks for a folder ("Select compressor library folder"); empty: cancelled.
    std::function<QString()> ChooseFolder;
    /// Asks for a makers' coefficient file (CSV); empty: cancelled.
    std::function<QString()> ChooseCoefficientFile;

    /// Brings the lists in step with the compressor (after the main window
    /// read a model from a range file, and before it shows the window).
    void Refresh();
    /// The activation step: when the compressor has no file, asks for the
    /// folder; then Refresh. Runs when the window is shown the first time or modally.
    void Activate();
    /// The compressor's data folder becomes folder (the user's own compressor
    /// folder is still searched after it); with files found the lists are
    /// filled and the folder is remembered, without "No compressor data files
    /// found!" is said and the lists stay empty. False when none was found.
    bool UseFolder(const QString& folder);
    /// Asks for a folder and uses it (the "Folder..." button).
    void FindFolder();
    /// "Import coefficients...": asks for a coefficient file and imports it.
    void ImportCoefficients();
    /// Turns the makers' coefficient file at csvPath into compressor files in
    /// the user's compressor folder (equipment/CoefImport.h), asking before
    /// files of the same name are replaced; then the folders are searched
    /// again and the first imported model is chosen (OnChange). Faults and
    /// remarks are said; nothing is written on a fault. True when imported.
    bool ImportCoefficientsFrom(const QString& csvPath);

    /// The points of the current model's last solve, drawn on the envelope
    /// (the main window passes SolvedEnvelopeMarks); forgotten when another
    /// model is chosen here.
    void SetSolvedPoints(std::vector<TEnvelopeMark> marks);
    const std::vector<TEnvelopeMark>& SolvedPoints() const { return marks_; }

    TCompSelection& Selection() { return *selection_; }
    /// The status bar's text.
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    /// Shows the lists, data, rating and status of the selection.
    void ShowSelection();
    void ShowRating();
    void ShowEnvelope();
    void SetStatus(const QString& text);
    /// After a step of the selection: shows it and, when it changed the
    /// compressor or its rating, forgets stale solved points and calls OnChange.
    void Changed(bool changed);
    void RatingEdited(TFmtEdit* edit);
    void ChooseRefrigerant();
    void Accept();
    void SaveSettings();

    TAppContext& context_;
    TComp& comp_;
    TRefrigLib& lib_;
    std::unique_ptr<TCompSelection> selection_;
    std::vector<TEnvelopeMark> marks_;
    std::string shownModel_; // path and name of the model the marks belong to
    QLabel* status_ = nullptr;
    bool reload_ = true;
    bool showing_ = false; // the lists are being filled from the selection
};

} // namespace pelkaron
