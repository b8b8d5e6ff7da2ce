#pragma once
// TFatForm ("Fin and Tube Editor"): the modal window in which the user shapes
// the geometry of a coil dialog's coil: tube model (from the coil maker
// picker), fin height, finned length, rows, fin density or pitch, circuits
// and materials, each with spin buttons, and six auto-size commands (the
// link-style captions) that size the coil to the target duty. Every change
// goes to the coil at once, calls the opener back and rebuilds the summary
// beside the edits. The rules are TFatEditor's (equipment/FatEditor.h) and
// the summary FatSummaryHtml's; this window only shows and forwards.
//
//   TFatForm editor(context);
//   editor.Bind(coil, designDuty_kW, units, [&] { /* the coil changed */ });
//   if (editor.exec() == QDialog::Accepted) ...   // Cancel gave the coil back

#include "equipment/FatEditor.h"
#include "simulation/CoilUnitChoices.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;

namespace pelkaron {

class TAppContext;
class TCoil;
class TCoilMakerForm;
class TFmtEdit;

class TFatForm : public QDialog {
    Q_OBJECT
public:
    explicit TFatForm(TAppContext& context, QWidget* parent = nullptr);
    ~TFatForm() override;

    TFmtEdit* DesignDutyEd;   ///< "Target Duty", kW
    QLineEdit* TubeSizeEd;    ///< the maker's model name, read-only
    QToolButton* MnfButton;   ///< opens the coil maker picker
    TFmtEdit* FinHeightEd;    ///< m
    TFmtEdit* FinnedLengthEd; ///< m
    TFmtEdit* RowsEd;
    TFmtEdit* FinDensityEd; ///< fins per inch
    TFmtEdit* FinPitchEd;   ///< mm
    TFmtEdit* CircuitsEd;
    QLabel* SerpLabel; ///< the circuiting arrangement; a click shows its picture
    QComboBox* TubeMaterialCombo;
    QComboBox* FinMaterialCombo;
    QComboBox* CasingMaterialCombo;
    QCheckBox* CBKeepAirFlow;  ///< "Keep entered airflow on auto size"
    QLabel* AutoFaceArea;      ///< "Auto Face Area"
    QLabel* AutoRowsFins;      ///< "Auto Rows & Fins"
    QToolButton* SettingsBtn;  ///< the design settings window
    QTextBrowser* HTMLViewer1; ///< the summary
    QPushButton* AcceptButton;
    QPushButton* CancelButton;

    /// The coil to edit (not owned) with the target duty (kW), the unit
    /// choices of the summary and the callback run after every change. The
    /// coil's state is remembered for Cancel, "Keep entered airflow" is
    /// unchecked, and the edits and the summary show the coil.
    void Bind(TCoil& coil, double targetDuty_kW, const TCoilUnitChoices& units, std::function<void()> onChange);
    /// Whether the coil makers database may be edited from the picker (off
    /// for the coil dialogs) and whether the maker may be changed (on).
    void SetAllowEdit(bool on) { allowEdit_ = on; }
    void SetAllowMakerChange(bool on) { allowMakerChange_ = on; }
    /// After the coil dialog's "Metric"/"Imperial": the unit choices of the
    /// summary, and the duty and finned length edits take theirs.
    void SetUnits(const TCoilUnitChoices& units);

    /// The editor's rules over the bound coil (null before Bind).
    TFatEditor* Editor() const { return editor_.get(); }

    /// The edits show the coil's values.
    void ShowValues();
    /// Solves the coil and shows the summary; the caption names the coil.
    void RefreshSummary();
    /// The summary's HTML as last shown.
    const QString& SummaryHtml() const { return summary_; }

    /// An edit was left: its value goes to the coil.
    void ApplyEdit(TFatEdit edit);
    /// One click of an edit's spin button.
    void Spin(TFatEdit edit, bool up);
    /// One of the six auto-size commands at the target duty.
    void AutoSize(TFatAutoSize command);
    /// The coil maker picker: on OK its model goes into the coil.
    void ChooseMaker();
    /// The design settings window on the coil; then the circuits again.
    void ShowSettings();
    /// The circuit picture of the current arrangement, when there is one.
    void ShowCircuitPicture();
    /// The maker picker (made on first use); tests answer it.
    TCoilMakerForm& MakerForm();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFmtEdit* EditOf(TFatEdit edit) const;
    /// After a change: edits, callback, summary.
    void Changed();
    void ReadSettings();
    void SaveSettings();

    TAppContext& context_;
    std::unique_ptr<TFatEditor> editor_;
    std::function<void()> onChange_;
    TCoilUnitChoices units_;
    QString summary_;
    bool allowEdit_ = false;
    bool allowMakerChange_ = true;
    bool showing_ = false;
    std::unique_ptr<TCoilMakerForm> picker_;
};

} // namespace pelkaron
