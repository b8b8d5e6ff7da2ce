#include "app/ChartScreenshots.h"

#include "app/Screenshots.h"
#include "output/PsyChartFile.h"
#include "report/ChartPanel.h"
#include "report/DataChart.h"
#include "report/PsyChartForm.h"
#include "thermo/Psychrometrics.h"
#include "util/QtText.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelkaron {

namespace {

/// Sample data: the temperature profiles along the refrigerant path of an
/// air-cooled condenser (32 °C / 21 °C air, condensing at 45 °C): the vapour
/// enters at 80 °C and is desuperheated over the first fifth of the path,
/// condenses with a small fall in saturation temperature, and is subcooled
/// to 40 °C in the last tenth. Each step's air leaves 45 % of the way from
/// the entering air to the refrigerant; the fin surface lies 70 % of the way
/// from the air to the refrigerant. Rows: fluid, air, surface, dew point.
std::vector<std::vector<double>> SampleCondenserProfile()
{
    constexpr int kSteps = 40;
    constexpr double kAirOn = 32.0;
    TPsychrometrics psy;
    TAirState air;
    psy.SetState(air, 101.325, kAirOn, 21.0, 0);
    std::vector<std::vector<double>> rows(4);
    for (int j = 0; j < kSteps; ++j) {
        const double f = static_cast<double>(j) / (kSteps - 1);
        double fluid = 45.0 - 0.6 * f; // condensing, with the pressure drop
        if (f < 0.2)
            fluid = 45.0 + (80.0 - 45.0) * std::pow(1.0 - f / 0.2, 1.6);
        else if (f > 0.9)
            fluid = (45.0 - 0.6 * 0.9) - (45.0 - 0.6 * 0.9 - 40.0) * (f - 0.9) / 0.1;
        const double airOff = kAirOn + 0.45 * (fluid - kAirOn);
        rows[0].push_back(fluid);
        rows[1].push_back(airOff);
        rows[2].push_back(airOff + 0.7 * (fluid - airOff));
        rows[3].push_back(air.td);
    }
    return rows;
}

/// Sample data: a condenser's air process at sea level, 32 °C / 21 °C air
/// heated to 44 °C without change of its water, 1.55 kg/s.
TPsyChartFile SampleCondenserChart()
{
    TPsychrometrics psy;
    TAirState on, off;
    psy.SetState(on, 101.325, 32.0, 21.0, 0);
    psy.SetState(off, 101.325, 44.0, on.wa, 2);
    TProjectProperties project;
    project.ProjectName = "Sample condensing unit";
    project.ProjectNumber = "S-001";
    project.Comments = {"Sample data: condenser air process"};
    project.Author = "Pelkaron";
    project.Company = "Sample data";
    project.ProjectDate = {2024, 6, 1};
    return MakeCoilProcessChart(project, 101.325, on, off, 1.55);
}

} // namespace

void ShootDataChart(TAppContext& context, TShotWriter& shots)
{
    TDataChart chart(context);
    chart.SetTemperatureProfile(SampleCondenserProfile(), 18.42);
    shots.Shoot(chart);
}

void ShootPsyChart(TAppContext& context, TShotWriter& shots)
{
    TPsyChartForm form(context);
    std::string error;
    if (!form.ShowChart(SampleCondenserChart(), error)) {
        shots.Fail(QStringLiteral("PsyChart: ") + ToQ(error));
        return;
    }
    // The status line reads the chart where the mouse rests.
    form.show();
    QApplication::processEvents();
    const QPoint at = form.Chart->WidgetPoint(form.Chart->WorldToPixel(26.0, 8.0));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), form.Chart->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.Chart, &move);
    shots.Shoot(form);
}

} // namespace pelkaron
