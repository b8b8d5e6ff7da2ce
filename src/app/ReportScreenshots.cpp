/*
 * Supplies the screenshot entries for the three report windows, each filled with sample data.
 * ShootPreview reads the sample range, keeps its first model, prepares a standard report and
 * shoots the preview twice. ShootReportForm and ShootViewer each build their own condenser coil
 * with SampleCoil. They write that coil's report rows, or its diagnostics, into the window's sink
 * before the shot. All windows are locals, so they are destroyed when each entry returns.
 */
#include "app/ReportScreenshots.h"

#include "app/Screenshots.h"
#include "base/Messages.h"
#include "equipment/CondCoil.h"
#include "output/EquipmentReport.h"
#include "output/ReportInputs.h"
#include "output/ResultReport.h"
#include "output/StdReport.h"
#include "report/PreviewForm.h"
#include "report/ReportForm.h"
#include "simulation/UnitEquipment.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/QtText.h"

#include <QMainWindow>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace pelkaron {

namespace {

// The sample range ships in the shared data folder's samples subfolder.
std::string SampleRange(TAppContext& context) { return context.Folders().SharedData() + "samples/Sample.qrd"; }

// A condenser coil of the sample range's size rated at 5 °C evaporating,
// 45 °C condensing, with air on at 35/24 °C.
std::unique_ptr<TCondCoil> SampleCoil(TAppContext& context)
{
    // Each call builds a new coil on the equipment's refrigerant library, so entries never share
    // one coil's state.
    auto coil = std::make_unique<TCondCoil>(context.Equipment().Lib(), nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c",
                                            4);
    coil->SetAirOnText("35/24");
    coil->SetFaceVelocity(2.5);
    // Duty runs last, after the air-on state and face velocity are set.
    coil->Duty(5.0, 45.0);
    return coil;
}

} // namespace

void ShootPreview(TAppContext& context, TShotWriter& shots)
{
    // Problems met while reading the range are collected in this object instead of being shown.
    RecordingMessages problems;
    TReportOptions options;
    options.Load(context.UserStore());
    // The first model only: its report is the first page and what follows it.
    std::optional<TResultReport> all = ReadResultReport(SampleRange(context), context.Equipment(), context.Units(),
                                                        options, {}, problems);
    // A range that cannot be read, or that has no models, is recorded as a failure and no picture
    // is taken.
    if (!all || all->models.empty()) {
        shots.Fail(QStringLiteral("PreviewForm: the sample range has no models"));
        return;
    }
    // Trims to the first model so the preview starts with that model's page.
    all->models.resize(1);
    all->footer = "Pelkaron " + ToStd(TAboutBox::Version());
    TStdReport report;
    PrepareResultReport(report, *all, context);
    report.dateText = LongDate(2026, 12, 13); // one date, so pictures compare
    TPreviewForm preview(context);
    preview.resize(720, 900);
    preview.show();
    // The report must outlive the preview's use of it; both are locals of this function.
    preview.SetReport(&report);
    preview.SetZoom(1);
    // The first shot uses the preview's object name; the second shot adds the guides.
    shots.Shoot(preview);
    preview.SetZoom(0);
    preview.SetGuides(true);
    shots.Shoot(preview, QStringLiteral("PreviewForm-Guides"));
    preview.SetGuides(false);
    preview.close();
}

void ShootReportForm(TAppContext& context, TShotWriter& shots)
{
    const std::unique_ptr<TCondCoil> coil = SampleCoil(context);
    TReportForm form(context);
    form.Clear();
    CondCoilRows(*coil, TCoilUnits{}, form.Sink());
    shots.Shoot(form);
    form.close();
}

void ShootViewer(TAppContext& context, TShotWriter& shots)
{
    const std::unique_ptr<TCondCoil> coil = SampleCoil(context);
    // The viewer is a dock widget, so it is shot inside a main window with an empty central
    // widget.
    QMainWindow host;
    host.setObjectName(QStringLiteral("ViewerHost"));
    host.setCentralWidget(new QWidget(&host));
    auto* viewer = new TViewForm(context, &host);
    host.addDockWidget(Qt::BottomDockWidgetArea, viewer);
    viewer->Clear();
    RefrigCoilDiagnostics(*coil, viewer->Sink());
    host.resize(620, 560);
    host.show();
    // Runs after show, so the dock's 380-pixel height is applied to a laid-out window.
    host.resizeDocks({viewer}, {380}, Qt::Vertical);
    // Moves the cursor to the start so the picture shows the beginning of the diagnostics.
    viewer->RichEdit1->moveCursor(QTextCursor::Start);
    shots.Shoot(*viewer);
}

} // namespace pelkaron
