#pragma once
// TUnitForm: the "Units" window, where the user picks the display unit of
// each application-wide unit choice from a property list grouped by category,
// or all at once with "Metric" or "Imperial". A choice takes effect at once
// (unitsChanged tells the windows that show values). Its placement is
// restored when it is made and saved when it is deactivated or closed.

#include <QDialog>

class QPushButton;

namespace pelkaron {

class TAppContext;
class TVirtualPropertyTree;

class TUnitForm : public QDialog {
    Q_OBJECT
public:
    explicit TUnitForm(TAppContext& context, QWidget* parent = nullptr);
    ~TUnitForm() override;

    QPushButton* MetricButton;
    QPushButton* ImperialButton;
    QPushButton* CloseButton;
    TVirtualPropertyTree* UnitsTree;

    /// "Metric" and "Imperial": every choice takes the preset's unit, then the
    /// list shows them again.
    void ApplyMetric();
    void ApplyImperial();

signals:
    /// A unit choice changed.
    void unitsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void FillTree();
    /// Minimum size: 180 x 200, or more when every caption and unit needs it.
    void FitMinimumSize();
    void ReloadTree();
    void SaveSettings();

    TAppContext& context_;
    bool firstShow_ = true;
};

} // namespace pelkaron
