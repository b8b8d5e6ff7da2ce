#pragma once
// TRepSettingsForm ("Report Settings"): which optional tables the result
// text and the printed report hold (TReportOptions of output/ResultReport.h).
// Read from the per-user store when made, written with the placement when
// closed.

#include "output/ResultReport.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QToolBar;

namespace pelkaron {

class TAppContext;

class TRepSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TRepSettingsForm(TAppContext& context, QWidget* parent = nullptr);
    ~TRepSettingsForm() override;

    QToolBar* ToolBar;
    QAction* ResetAction; ///< "Reset": unticks all three
    QAction* CloseAction; ///< "Close"
    QCheckBox* CBShowHeatRej;
    QCheckBox* CBShowTc;
    QCheckBox* CBShowComp;

    /// The three boxes as they are ticked now.
    TReportOptions Settings() const;

protected:
    void done(int result) override;

private:
    TAppContext& context_;
};

} // namespace pelkaron
