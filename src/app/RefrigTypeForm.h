#pragma once
// TRefrigTypeForm ("Refrigerant"): picks the current refrigerant of the
// program's refrigerant library and shows its main properties and its
// saturated vapour state at a temperature or pressure. Made for each use and
// shown modally; OK keeps the refrigerant chosen, Cancel (or closing the
// window) puts back the one that was current before.

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace pelkaron {

class TAppContext;
class TFmtEdit;
class TFmtEditLabel;
class TRefrigLib;

class TRefrigTypeForm : public QDialog {
    Q_OBJECT
public:
    explicit TRefrigTypeForm(TAppContext& context, QWidget* parent = nullptr);
    ~TRefrigTypeForm() override;

    QListWidget* RefrigList;
    QGroupBox* StateGroup; ///< "Saturated Vapor State"
    TFmtEdit* edTemp;
    TFmtEdit* edPress;
    TFmtEditLabel* TempUnits;
    TFmtEditLabel* PressUnits;
    QPlainTextEdit* Memo1;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QStatusBar* StatusBar1;

    /// Sets the temperature (°C) and shows the saturation pressure there.
    void Init(double T);
    /// Selects the refrigerant of that name in the library (as a click on it does).
    void ChooseRefrigerant(const QString& name);
    /// °C and kPa of the state shown.
    double Temperature() const { return temperature_; }
    double Pressure() const { return pressure_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillList();
    /// Pressure from the temperature, the edits' ranges and the information text.
    void ShowState();
    void ShowInformation();

    TAppContext& context_;
    TRefrigLib& lib_;
    std::string before_; // the refrigerant current when the window was made
    double temperature_ = 6.0;
    double pressure_ = 0.0;
    QLabel* status_ = nullptr;
};

} // namespace pelkaron
