// The chart windows: the psychrometric chart reading a chart file and
// plotting its states where they belong, its readout and its refusal of
// damaged files; the data chart showing a coil's temperature profile.

#include "report/ChartPanel.h"
#include "report/DataChart.h"
#include "report/PsyChartForm.h"

#include "base/Messages.h"
#include "output/PsyChartFile.h"
#include "thermo/Psychrometrics.h"
#include "util/AppContext.h"

#include "gui/support/GuiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace pelkaron;

namespace {

// Two states at the same pressure, the leaving one at 44 °C with the entering air's humidity ratio
// on.wa, so the process line is level. The quote in the project name shows whether the text comes
// back through the file into the info label.
TPsyChartFile CondenserChart(double pressure)
{
    TPsychrometrics psy;
    TAirState on, off;
    psy.SetState(on, pressure, 32.0, 21.0, 0);
    psy.SetState(off, pressure, 44.0, on.wa, 2);
    TProjectProperties project;
    project.ProjectName = "Roof unit 'A'";
    return MakeCoilProcessChart(project, pressure, on, off, 1.55);
}

// Returns pointers into the panel's model: they are valid only until its lines change.
std::vector<const TChartLine*> LinesOfColour(const TChartPanel& panel, TChartColor colour)
{
    std::vector<const TChartLine*> lines;
    for (const TChartLine& line : panel.Model().Lines())
        if (line.Colour == colour)
            lines.push_back(&line);
    return lines;
}

// A move with no button held, delivered at once, like hovering.
void MoveMouse(TChartPanel& panel, TPixel at)
{
    const QPoint p = panel.WidgetPoint(at);
    QMouseEvent event(QEvent::MouseMove, QPointF(p), panel.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&panel, &event);
}

} // namespace

class ChartWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // Each test gets a new context built over the scratch folder, which lasts for the whole
        // test object.
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir));
        form = std::make_unique<TPsyChartForm>(*context);
        form->SetMessageSink(&messages);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        // The form is destroyed before the context it was built on, and the messages are cleared
        // so each test counts only its own.
        form.reset();
        context.reset();
        messages.messages.clear();
    }

    void aWrittenChartFileOpensAndPlotsItsTwoStatesWhereTheyBelong()
    {
        const QString path = dir.filePath(QStringLiteral("Condenser.psy"));
        QVERIFY(WritePsyChartFile(path.toStdString(), CondenserChart(101.325), messages));
        QVERIFY(form->LoadFile(path));
        QVERIFY(messages.messages.empty());
        QCOMPARE(form->FileName(), path);
        QVERIFY(form->windowTitle().endsWith(QStringLiteral("Condenser.psy")));
        QVERIFY(form->InfoLabel->text().contains(QStringLiteral("Roof unit 'A'")));

        const std::vector<const TChartLine*> process = LinesOfColour(*form->Chart, TPsyChartForm::kProcessColour);
        QCOMPARE(process.size(), size_t(1));
        QCOMPARE(process[0]->Points().size(), size_t(2));
        const TChartModel& model = form->Chart->Model();
        const TChartRect plot = model.PlotRect();
        const TPsyBox box = form->PsyChart().Box();
        QCOMPARE(box.dbMax, 50.0); // the leaving air at 44 °C is shown
        const QImage shot = form->Chart->grab().toImage();
        for (size_t i = 0; i < 2; ++i) {
            const TChartPoint& p = process[0]->Points()[i];
            const TAirState& state = form->States()[i];
            QCOMPARE(p.X, state.db);
            QCOMPARE(p.Y, state.wa * 1000);
            // The point's pixel, from the plot's edges and the box.
            const int x = plot.Left + static_cast<int>((state.db - box.dbMin) * plot.Width() / (box.dbMax - box.dbMin));
            const int y = plot.Bottom -
                static_cast<int>((state.wa * 1000 - box.wMin) * plot.Height() / (box.wMax - box.wMin));
            QCOMPARE(model.WorldToPixel(p.X, p.Y), (TPixel{x, y}));
            QCOMPARE(QColor(shot.pixel(form->Chart->WidgetPoint({x, y}))), QColor(Qt::white)); // the marker's inside
        }
        // The process line runs between the two markers in its colour.
        const TPixel on = model.WorldToPixel(process[0]->Points()[0].X, process[0]->Points()[0].Y);
        const TPixel off = model.WorldToPixel(process[0]->Points()[1].X, process[0]->Points()[1].Y);
        // Both states share wa, so the midpoint of the two x values at the entering state's y lies
        // on the line.
        QCOMPARE(QColor(shot.pixel(form->Chart->WidgetPoint({(on.x + off.x) / 2, on.y}))), QColor(0xD0, 0x20, 0x20));
        QCOMPARE(process[0]->Points()[0].Label(), std::string("On"));
        QCOMPARE(process[0]->Points()[1].Label(), std::string("Off"));
    }

    void theSaturationCurvePassesThroughSaturatedStates()
    {
        std::string error;
        QVERIFY(form->ShowChart(CondenserChart(84.5559), error));
        // The pressure 84.5559 appears rounded to three decimals.
        QCOMPARE(form->Chart->Model().Title, std::string("Psychrometric chart at 84.556 kPa"));
        const std::vector<const TChartLine*> saturation = LinesOfColour(*form->Chart, TPsyChartForm::kSaturationColour);
        QCOMPARE(saturation.size(), size_t(1));
        TPsychrometrics psy;
        int checked = 0;
        for (const TChartPoint& p : saturation[0]->Points()) {
            // Only points at whole degrees are checked. Each must equal, within 1e-9 g/kg, the
            // state SetState gives for that dry bulb with 1.0 in mode 3, and there must be at
            // least ten such points.
            if (p.X != std::floor(p.X))
                continue;
            TAirState s;
            QCOMPARE(psy.SetState(s, 84.5559, p.X, 1.0, 3), int(psOk));
            QVERIFY(std::abs(p.Y - s.wa * 1000) < 1e-9);
            ++checked;
        }
        QVERIFY(checked >= 10);
    }

    void theStatusLineReadsTheChartUnderTheMouse()
    {
        const TPixel at = form->Chart->WorldToPixel(30, 13.31);
        MoveMouse(*form->Chart, at);
        double db = 0, w = 0;
        // The expected reading is built from the pixel turned back into data, not from (30,
        // 13.31), because the mouse can only be on whole pixels.
        form->Chart->PixelToWorld(at.x, at.y, db, w);
        const QString text = form->ReadoutLabel->text();
        QCOMPARE(text, QString::fromStdString(form->PsyChart().Readout({db, w})));
        QVERIFY(text.contains(QStringLiteral("RH 5"))); // about 50 %
        QVERIFY(text.contains(QStringLiteral("Wet bulb 2")));
        MoveMouse(*form->Chart, {2, 2}); // outside the chart
        QCOMPARE(form->ReadoutLabel->text(), QString());
    }

    void aDamagedFileGivesAClearMessageAndNoChart()
    {
        const QString path = dir.filePath(QStringLiteral("Damaged.psy"));
        std::string text = PsyChartText(CondenserChart(101.325));
        // Half of the chart text is written, so reading stops partway and the message names the
        // path and a line.
        text.resize(text.size() / 2); // cut off in the middle
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        QVERIFY(!form->LoadFile(path));
        QCOMPARE(messages.messages.size(), size_t(1));
        const QString message = QString::fromStdString(messages.messages[0]);
        QVERIFY2(message.startsWith(QStringLiteral("Error reading file...\n") + path + QStringLiteral("\nline ")),
                 qPrintable(message));
        QVERIFY(LinesOfColour(*form->Chart, TPsyChartForm::kProcessColour).empty());
        // No file was open before, so the failed load leaves no file name and no process line.
        QVERIFY(form->FileName().isEmpty());

        // A node that is no state of moist air is refused the same way, and
        // the chart shown before stays.
        const QString good = dir.filePath(QStringLiteral("Good.psy"));
        QVERIFY(WritePsyChartFile(good.toStdString(), CondenserChart(101.325), messages));
        QVERIFY(form->LoadFile(good));
        TPsyChartFile bad = CondenserChart(101.325);
        // A wet bulb of 60 above the leaving air's 44 °C dry bulb makes that node no state of
        // moist air, though the file itself reads.
        bad.Nodes[1].wb = 60;
        const QString badPath = dir.filePath(QStringLiteral("Bad.psy"));
        QVERIFY(WritePsyChartFile(badPath.toStdString(), bad, messages));
        QVERIFY(!form->LoadFile(badPath));
        QVERIFY(QString::fromStdString(messages.messages.back())
                    .endsWith(QStringLiteral("node 'Node2' (Off): Wet Bulb > Dry Bulb \u00B0C...")));
        // The failed load keeps the good file's name and its single process line.
        QCOMPARE(form->FileName(), good);
        QCOMPARE(LinesOfColour(*form->Chart, TPsyChartForm::kProcessColour).size(), size_t(1));
    }

    void theDataChartShowsACoilsProfile()
    {
        TDataChart chart(*context);
        // Four series of four values. The labels take the first series' first and last values
        // (80.0 - 40.0) and the second series' (32.0 - 40.0), and the duty 18.42 shows as 18.4 kW.
        chart.SetTemperatureProfile({{80, 45, 45, 40}, {32, 36, 38, 40}, {60, 42, 42, 39}, {15.6, 15.6, 15.6, 15.6}},
                                    18.42);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.windowTitle(), QStringLiteral("Step-by-Step Simulation"));
        const TChartModel& model = chart.gPanel->Model();
        QCOMPARE(model.Lines().size(), size_t(4));
        QCOMPARE(model.Lines()[2].Colour, chart_colors::Navy);
        QCOMPARE(model.Lines()[0].Points().size(), size_t(4));
        QCOMPARE(model.XMin(), 0.0);
        QCOMPARE(model.XMax(), 4.0);
        // 15.6 ... 80 with 5 % either side, widened to whole steps of 10.
        QCOMPARE(model.YMin(), 10.0);
        QCOMPARE(model.YMax(), 90.0);
        QVERIFY(!model.ShowXScale);
        QVERIFY(chart.Label3->isVisible());
        QCOMPARE(chart.Label3->text(), QStringLiteral("Dew Point"));
        QCOMPARE(chart.DutyLabel->text(), QStringLiteral("Duty 18.4 kW"));
        QCOMPARE(chart.FluidLabel->text(), QStringLiteral("80.0 - 40.0 \u00B0C"));
        QCOMPARE(chart.AirLabel->text(), QStringLiteral("32.0 - 40.0 \u00B0C"));

        // Clearing first shows the image comes from the double click.
        QApplication::clipboard()->clear();
        QTest::mouseDClick(chart.gPanel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCOMPARE(QApplication::clipboard()->image().size(), chart.gPanel->size() * chart.gPanel->devicePixelRatioF());
    }

private:
    // Declared first, so the folder is removed last, after the form and the context that use files
    // in it.
    QTemporaryDir dir;
    RecordingMessages messages;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TPsyChartForm> form;
};

QTEST_MAIN(ChartWindowsTest)
#include "ChartWindowsTest.moc"
