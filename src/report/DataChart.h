#pragma once
// TDataChart: the "Data Chart" window. A chart panel (gPanel) of up to five
// series of values over a step index, with a side panel of legend labels
// (Label0 ... Label3, shown with their series) and three text labels
// (DutyLabel, FluidLabel, AirLabel). The coil windows show a coil's
// step-by-step temperature profiles in it, modally.
//
// The caller sets the caption, the data (matrix, visible series, index range)
// and the labels, then shows the window; the chart is built when the window
// is shown. A double click on the chart copies it to the clipboard.

#include "output/ChartSeries.h"
#include "output/DataChartData.h"

#include <QDialog>

#include <array>

class QLabel;

namespace pelkaron {

class TAppContext;
class TChartPanel;

class TDataChart : public QDialog {
    Q_OBJECT
public:
    explicit TDataChart(TAppContext& context, QWidget* parent = nullptr);
    ~TDataChart() override;

    TChartPanel* gPanel;
    QLabel* Label0;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* DutyLabel;
    QLabel* FluidLabel;
    QLabel* AirLabel;
    /// The captions in front of FluidLabel and AirLabel (empty at first).
    QLabel* FluidCaption;
    QLabel* AirCaption;

    /// The series, which of them show, and over which indices.
    TDataChartData Data;
    /// Pen width of the series' lines, pixels.
    int LineWidth = 2;

    /// A coil's step-by-step profiles: caption "Step-by-Step Simulation", the
    /// four series of the table (fluid, air, surface, dew point) over all
    /// their points, the legend "Fluid", "Air", "Surface", "Dew Point", the
    /// duty (kW) and the fluid's and air's first and last temperatures.
    void SetTemperatureProfile(std::vector<std::vector<double>> table, double duty_kW);

    /// Builds the lines and ranges from Data and redraws (done when shown).
    void Rebuild();

    /// The colours of the series: red, green, navy, olive, purple.
    static TChartColor SeriesColour(int series);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    std::array<QLabel*, 4> Legend() const { return {Label0, Label1, Label2, Label3}; }

    TAppContext& context_;
};

} // namespace pelkaron
