#pragma once
// TCoilSettingsForm ("Design Settings"): the design values the coil's
// auto-sizing uses (aspect ratio, face velocity, rows, fin density,
// fouling) and the typical entering conditions, stored per user. Each edit
// keeps its limits when it is left; closing stores the values and gives
// them to the coil.

#include "equipment/CoilDesignSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace pelkaron {

class TAppContext;
class TCoil;
class TFmtEdit;

class TCoilSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TCoilSettingsForm(TAppContext& context, QWidget* parent = nullptr);
    ~TCoilSettingsForm() override;

    QTabWidget* PageControl;
    TFmtEdit* AspectEdit;
    TFmtEdit* VfEdit;
    TFmtEdit* AirOnEdit;
    TFmtEdit* FluidInEdit;
    TFmtEdit* RowsEdit;
    TFmtEdit* FinsEdit;
    QCheckBox* cbUseFouling;
    QLabel* ResetAuto; ///< "Restore Defaults"
    QLabel* Label5;    ///< "More Information..."

    /// The coil the settings belong to (not owned): the window's placement
    /// and the stored settings are read, then given to the coil.
    void BindCoil(TCoil& coil);
    /// The values in the edits (each within its limits).
    TCoilDesignSettings Values() const;
    void ShowValues(const TCoilDesignSettings& s);
    /// The edits go to the coil.
    void ApplyToCoil();
    /// The edits get the coil's defaults (stored only when the window closes).
    void RestoreDefaults();

protected:
    void done(int result) override;

private:
    void Limit(TFmtEdit* edit);

    TAppContext& context_;
    TCoil* coil_ = nullptr;
};

} // namespace pelkaron
