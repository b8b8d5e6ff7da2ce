#pragma once
// TAltBaromForm ("Barometer"): converts between barometric pressure and
// altitude with the standard atmosphere, and takes the altitude of a place
// chosen in the location picker. The caller sets the pressure, shows the
// window modally and, on OK, reads Pressure().

#include "coildlg/RootForm.h"

#include <QPointer>

#include <memory>
#include <optional>

#include "persist/LocationDb.h"

class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace pelkaron {

class TAppContext;
class TFmtEdit;
class TFmtEditLabel;
class TSelectLocationForm;

class TAltBaromForm : public TRootForm {
    Q_OBJECT
public:
    explicit TAltBaromForm(TAppContext& context, QWidget* parent = nullptr);
    ~TAltBaromForm() override;

    QToolBar* ToolBar;
    TFmtEdit* edPa;
    TFmtEdit* edAlt;
    TFmtEditLabel* PaUnits;
    TFmtEditLabel* AltUnits;
    QToolButton* SpeedButton1; ///< "Search for Location"
    QStatusBar* StatusBar1;

    /// pressure := kPa, altitude := the standard atmosphere's altitude there.
    void SetPressure(double kPa);
    /// altitude := m, pressure := the standard pressure there.
    void SetAltitude(double m);
    double Pressure() const { return pressure_; } ///< kPa
    double Altitude() const { return altitude_; } ///< m
    /// Puts the window at (x, y), moved left or up to stay on the screen.
    void PlaceAt(int x, int y);

    /// The picker (made on first use).
    TSelectLocationForm& LocationForm();
    /// Takes the altitude of the picker's chosen place (what "Search for
    /// Location" does after the picker closed with OK).
    void TakePlace();
    /// Shows the picker and takes its place on OK.
    void SearchLocation();
    QString LastLocation() const { return lastLocation_; }
    bool FromPlace() const { return fromPlace_; }
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowValues();
    void SetStatus(const QString& text);
    void SaveSettings();

    TAppContext& context_;
    double pressure_ = 101.325;
    double altitude_ = 0.0;
    QString lastLocation_;
    std::optional<TLocRecord> place_;
    bool fromPlace_ = false;
    QLabel* status_;
    std::unique_ptr<TSelectLocationForm> picker_;
};

} // namespace pelkaron
