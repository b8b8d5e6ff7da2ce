#pragma once
// TAirConDlg and TAirStateDlg: the component a window keeps to open the
// moist-air state window for its point. It owns a point (TPsyPoint), keeps
// the window's position, size, column widths and the unit of each row
// between runs (in the per-user settings, section = the component's object
// name), and offers the state as a pressure and a "db/wb" text.
//
//   TAirStateDlg onCoil(store);              // store: the per-user settings
//   onCoil.setObjectName("OnCoilDlg");
//   onCoil.LoadSettings(screen);
//   onCoil.SetTemperature("24.0/17.0");
//   onCoil.Execute();                        // modal: the window's result

#include "persist/SettingsStore.h"
#include "thermo/PsyPoint.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace pelkaron {

class TAirStateBox;
class MessageSink;

/// The window settings of a moist-air state component.
class TAirConDlg : public QObject {
    Q_OBJECT
public:
    /// Rows of the state window with the header (unit choices per row).
    static constexpr int kRows = 13;

    explicit TAirConDlg(std::optional<TSettingsStore> store, QObject* parent = nullptr);
    /// Records the shown point's position and stores the settings.
    ~TAirConDlg() override;

    QString Caption = QStringLiteral("Moist Air State");
    QString ItemName;
    bool EditItemName = true;
    int FormLeft = TAirconItem::kNotPlaced;
    int FormTop = TAirconItem::kNotPlaced;
    bool Modal = false;
    /// Called after every accepted change, with the point.
    std::function<void(TPsyPoint&)> OnEditAirconItem;

    /// Unit choice of each grid row (index = row).
    std::array<int, kRows> RowUnits{};
    int FormWidth;
    int FormHeight;
    std::array<int, 3> ColWidths;

    /// Reads the stored settings (section = object name) for a screen of
    /// that size: a left or top of −98 ... −1 becomes 0, one within 100
    /// pixels of the right or bottom edge (or beyond) 200 pixels from it, and
    /// a pressure unit choice above 4 becomes 0.
    void LoadSettings(QSize screen);
    /// Stores them; false when the store cannot be written.
    bool SaveSettings();

    /// The point whose window position is kept (set by Execute).
    TPsyPoint* ShownPoint() const { return shown_; }

protected:
    TPsyPoint* shown_ = nullptr;

private:
    std::optional<TSettingsStore> store_;
};

/// The moist-air state component with a pressure and a "db/wb" text.
class TAirStateDlg : public TAirConDlg {
    Q_OBJECT
public:
    /// "Moist Air State", "25/17" at 101.325 kPa, the point "Node1" shown as "Moist Air".
    explicit TAirStateDlg(std::optional<TSettingsStore> store, QObject* parent = nullptr);

    /// The point's pressure, kPa. Setting it computes the state again at the
    /// new pressure with the same dry and wet bulb.
    double Pressure() const;
    void SetPressure(double kPa);
    /// The state as "db/wb" ("%0.1f"). Setting it computes the state at the
    /// current pressure (a lone dry bulb at 50 % relative humidity); a text
    /// that holds no air state gives "24/17".
    QString Temperature() const;
    void SetTemperature(const QString& text);
    bool EditPressure = true;

    TPsyPoint& Point() { return point_; }

    /// Shows the state window for point (none: the component's own) at
    /// (left, top) (−99: the stored position, else the mouse pointer).
    /// Modal: returns the window's result; otherwise 0, and the window
    /// frees itself when closed.
    int Execute(TPsyPoint* point = nullptr, int left = TAirconItem::kNotPlaced, int top = TAirconItem::kNotPlaced,
                QWidget* parent = nullptr);
    /// The window made by the last Execute while it is open.
    TAirStateBox* Box() const { return box_; }
    /// Where the window's messages go (null: message boxes).
    MessageSink* Messages = nullptr;

private:
    void Recompute(const QString& text);
    void Prepare(TAirStateBox& box, TPsyPoint& point);
    void Remember(const TAirStateBox& box, TPsyPoint& point);

    TPsyPoint point_;
    QString text_ = QStringLiteral("25/17");
    QPointer<TAirStateBox> box_;
};

} // namespace pelkaron
