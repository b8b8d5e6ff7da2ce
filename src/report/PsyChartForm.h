#pragma once
// TPsyChartForm: the psychrometric chart window. It draws the chart at a
// barometric pressure (dry bulb across, humidity ratio up; saturation,
// relative humidity, wet bulb, enthalpy and specific volume lines from the
// moist-air library), reads a chart file (".psy", output/PsyChartFile.h) and
// draws its air states as marked points joined by their processes. The
// status line reads the chart under the mouse; the side panel shows the
// file's project, its states and each process's heat.

#include "output/ChartSeries.h"
#include "output/PsyChart.h"
#include "output/PsyChartFile.h"

#include <QMainWindow>

class QLabel;

namespace pelkaron {

class MessageSink;
class TAppContext;
class TChartPanel;

class TPsyChartForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPsyChartForm(TAppContext& context, QWidget* parent = nullptr);
    ~TPsyChartForm() override;

    TChartPanel* Chart;
    QLabel* InfoLabel;    ///< the file's project, states and processes
    QLabel* ReadoutLabel; ///< the state under the mouse

    /// The colours of the process lines and of the saturation curve.
    static constexpr TChartColor kProcessColour = 0xD02020;
    static constexpr TChartColor kSaturationColour = 0x1F3A93;

    /// Where messages go (a file that cannot be read); none: message boxes.
    void SetMessageSink(MessageSink* sink) { sink_ = sink; }

    /// Reads a chart file and draws it. A file that cannot be read, or one
    /// with a node that is not a state of moist air, gives a message naming
    /// the file and the fault and leaves the window as it was (false).
    bool LoadFile(const QString& path);
    /// Draws a chart file's contents; false (error set, nothing changed) when
    /// a node is not a state of moist air.
    bool ShowChart(const TPsyChartFile& file, std::string& error);
    /// The chart without a file, at a pressure (kPa).
    void ShowEmptyChart(double pressure = 101.325);

    const TPsyChartFile& File() const { return file_; }
    const std::vector<TAirState>& States() const { return states_; }
    const TPsyChart& PsyChart() const { return chart_; }
    QString FileName() const { return fileName_; }

    /// "Open...": asks for a chart file, then LoadFile.
    void OpenFileDialog();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Rebuild();
    void FillInfo();
    void ShowReadout(double db, double w);
    void ShowMessage(const std::string& text);
    void SaveSettings();

    TAppContext& context_;
    MessageSink* sink_ = nullptr;
    TPsyChartFile file_;
    std::vector<TAirState> states_;
    TPsyChart chart_;
    QString fileName_;
};

} // namespace pelkaron
