/*
 * Drives the visual check: a static table of entries, each building one or more windows with
 * sample data and passing them to TShotWriter::Shoot. TakeScreenshots creates the output folder
 * and runs the entries in table order. It catches each entry's exceptions so later entries still
 * run, and reports every failure the writer collected. Shoot names a picture after the window's
 * object name unless it is given a name. It pumps events before grabbing the window.
 */
#include "app/Screenshots.h"

#include "app/ChartScreenshots.h"
#include "app/CompScreenshots.h"
#include "app/PelkaronForm.h"
#include "app/ReportScreenshots.h"
#include "app/TryOut.h"
#include "coildlg/ACCForm.h"
#include "coildlg/AirStateBox.h"
#include "coildlg/AltBaromForm.h"
#include "coildlg/CalibrateForm.h"
#include "coildlg/CoilMakerForm.h"
#include "coildlg/CoilSettingsForm.h"
#include "coildlg/FatForm.h"
#include "coildlg/SelectLocationForm.h"
#include "equipment/Calibration.h"
#include "equipment/CondCoil.h"
#include "persist/ProjectProperties.h"
#include "report/DataChart.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "thermo/AirStateText.h"
#include "thermo/PsyPoint.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/ConfirmChangeDlg.h"
#include "util/HelpForm.h"
#include "util/IniEditForm.h"
#include "util/PropertiesForm.h"
#include "util/QtText.h"
#include "util/UnitForm.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace pelkaron {

namespace {

/// The main window on a range with its shown model solved: the window, the
/// Range page, and each result page.
void ShootMainForm(TAppContext& context, TShotWriter& shots)
{
    // Ask always answers No, so no question from the main window stops the run.
    TPelkaronForm form(context);
    form.Ask = [](const QString&, bool) { return int(QMessageBox::No); };
    // An empty range file from the writer falls back to the sample range in shared data.
    const QString range = shots.RangeFile().isEmpty() ? ToQ(context.Folders().SharedData() + "samples/Sample.qrd")
                                                      : shots.RangeFile();
    form.resize(1000, 760);
    form.show();
    // An unopened range ends this entry after recording the failure; no picture of the empty
    // window is taken.
    if (!form.OpenRange(range)) {
        shots.Fail(QStringLiteral("MainForm: %1 could not be opened").arg(range));
        return;
    }
    form.SolveUpdateExecute();
    // Page 1 is shot under the window's own name, then each result page under MainForm- plus its
    // page name, then page 0 as MainForm-Range.
    form.PageControl->setCurrentIndex(1);
    shots.Shoot(form);
    for (std::size_t k = 0; k < std::size(kResultPages); ++k) {
        form.ResultPages->setCurrentIndex(static_cast<int>(k));
        shots.Shoot(form, QStringLiteral("MainForm-") + ToQ(ResultPageName(kResultPages[k])));
    }
    form.PageControl->setCurrentIndex(0);
    shots.Shoot(form, QStringLiteral("MainForm-Range"));
    form.Ask = [](const QString&, bool) { return int(QMessageBox::No); };
}

} // namespace

TShotWriter::TShotWriter(QString dir) : dir_(std::move(dir)) {}

void TShotWriter::Shoot(QWidget& window, const QString& name)
{
    // An empty name and an empty object name give just ".png", which is refused as a failure.
    const QString file = (name.isEmpty() ? window.objectName() : name) + QStringLiteral(".png");
    if (file == QStringLiteral(".png")) {
        failures_ << QStringLiteral("a window without an object name");
        return;
    }
    if (!window.isVisible())
        window.show();
    // Two rounds: layouts settle on the first, deferred paints run on the second.
    QApplication::processEvents();
    QApplication::processEvents();
    // grab draws the widget into a pixmap even when it is covered by other windows.
    const QPixmap picture = window.grab();
    const QString path = QDir(dir_).filePath(file);
    // A null pixmap or a failed save is recorded with its full path; successes are listed in
    // written_.
    if (picture.isNull() || !picture.save(path))
        failures_ << QStringLiteral("%1: not written").arg(path);
    else
        written_ << path;
}

const std::vector<TScreenshotEntry>& ScreenshotTable()
{
    // Built once on first call. The table order is the run order, and lambdas and named entry
    // functions are mixed freely.
    static const std::vector<TScreenshotEntry> table = {
        [](TAppContext& context, TShotWriter& shots) {
            TUnitForm form(context);
            shots.Shoot(form);
        },
        [](TAppContext& context, TShotWriter& shots) {
            TTechForm form;
            SetUpTryOut(form, context);
            shots.Shoot(form);
        },
        [](TAppContext& context, TShotWriter& shots) {
            TIniEditForm editor(context);
            editor.Load(context.Folders().SharedData() + "samples/Sample.qrd");
            editor.resize(720, 520);
            // The editor's object name is not used; the picture is named IniEditor.
            shots.Shoot(editor, QStringLiteral("IniEditor"));
        },
        [](TAppContext&, TShotWriter& shots) {
            TConfirmChangeDlg notice;
            notice.Fill(QStringLiteral("Install notice: Units.ini"),
                        QStringLiteral("[Units]\nTemperature=0\nPressure=2\nDuty=0\nMyOwn=1"),
                        QStringLiteral("[Units]\nTemperature=0\nPressure=0\nDuty=1\nAirFlow=3"));
            shots.Shoot(notice, QStringLiteral("InstallNotice"));
        },
        [](TAppContext& context, TShotWriter& shots) {
            TPropertiesForm form(context);
            // Starts from the form's defaults and overrides a few fields so the picture shows
            // filled-in text.
            TProjectProperties props = form.Defaults();
            props.ProjectName = "Cold store, east wing";
            props.ProjectNumber = "P-2024-117";
            props.SetCommentText("Condensing units for the two blast freezers.\nSample data.");
            form.Prepare(props, context.Folders().SharedData() + "samples/Sample.qrd");
            shots.Shoot(form, QStringLiteral("Properties"));
            // Page index 2 is shot under the name Properties-General.
            form.Pages->setCurrentIndex(2);
            shots.Shoot(form, QStringLiteral("Properties-General"));
        },
        [](TAppContext& context, TShotWriter& shots) {
            // The help window belongs to the context, not to this entry, so it is closed
            // explicitly at the end.
            THelpForm& help = context.Help();
            // A missing contents page is recorded, but the window is still shot.
            if (!help.ShowPage(QStringLiteral("index.html")))
                shots.Fail(QStringLiteral("Help: no contents page"));
            shots.Shoot(help, QStringLiteral("Help"));
            // The second help page is shot only if it could be shown.
            if (help.ShowPage(QStringLiteral("files.html#editor")))
                shots.Shoot(help, QStringLiteral("Help-Files"));
            help.close();
        },
        [](TAppContext& context, TShotWriter& shots) {
            TAboutBox about(context.UserStore());
            shots.Shoot(about, QStringLiteral("About"));
        },
        ShootMainForm,
        [](TAppContext& context, TShotWriter& shots) {
            // A summer state typed as dry bulb and relative humidity.
            TPsyPoint point(1, "Ambient");
            TPsychrometrics psy;
            ParseAirState("32/22", point.State(), 98.5, 0.5, psy);
            TAirStateBox box;
            box.SetMessageSink(&context.Messages());
            box.SetPoint(&point);
            box.SetFieldValue(7, 0.45);
            box.EditRow(7);
            shots.Shoot(box);
        },
        [](TAppContext& context, TShotWriter& shots) {
            TAltBaromForm form(context);
            // Shown before the location picker is driven, so TakePlace acts on a visible form.
            form.show();
            TSelectLocationForm& picker = form.LocationForm();
            picker.Reload();
            picker.ChooseDatabase(QStringLiteral("America"));
            picker.Search(QStringLiteral("Denver International"));
            form.TakePlace();
            shots.Shoot(form);
        },
        [](TAppContext& context, TShotWriter& shots) {
            TSelectLocationForm form(context);
            form.show();
            form.ChooseDatabase(QStringLiteral("Europe"));
            form.ChooseRegion(QStringLiteral("Switzerland"));
            form.ChoosePlace(QStringLiteral("Zurich"));
            shots.Shoot(form);
        },
        [](TAppContext& context, TShotWriter& shots) {
            TCoilMakerForm form(context);
            form.SetCurrent(context.Equipment().Coil().Geometry().Rec());
            form.SetAllowMakerChange(true);
            form.SetAllowEdit(true);
            shots.Shoot(form);
        },
        [](TAppContext& context, TShotWriter& shots) {
            TCoilSettingsForm form(context);
            form.BindCoil(context.Equipment().Coil());
            shots.Shoot(form);
            form.PageControl->setCurrentIndex(1);
            shots.Shoot(form, QStringLiteral("CoilSettingsForm-Typical"));
        },
        [](TAppContext& context, TShotWriter& shots) {
            TCondCoil& coil = context.Equipment().Coil();
            // The calibration file name is built under the user's shared data folder.
            TCalibrateForm form(CalFileName(context.Folders().UserSharedData(), "pelkaron"));
            form.BindCoil(coil);
            form.SetFluidDPEnabled(true);
            for (int i = 0; i < 10; ++i)
                form.Step(cfDuty, true);
            shots.Shoot(form);
            form.reject(); // the coil gets its own factors back
        },
        ShootDataChart,
        ShootPsyChart,
        ShootPreview,
        ShootReportForm,
        ShootViewer,
        [](TAppContext& context, TShotWriter& shots) {
            // The condenser coil of the sample range's first model, solved;
            // its fin-and-tube editor and its step-by-step simulation.
            TRangeSession range(context.Equipment().Unit(), context.Units(), context.Messages());
            // A range that does not open is recorded, but the entry goes on with the coil the
            // equipment holds.
            if (!range.OpenRange(context.Folders().SharedData() + "samples/Sample.qrd"))
                shots.Fail(QStringLiteral("ACCForm: the sample range did not open"));
            TACCForm acc(context, context.Equipment().Coil());
            // ShowModal is replaced so that no modal dialog blocks the run; it returns 0 at once.
            acc.ShowModal = [](QDialog&) { return 0; };
            acc.Solve();
            acc.AlignActionExecute();
            shots.Shoot(acc);
            TFatForm& fat = acc.FatForm();
            // The fin-and-tube form is bound to the coil, design duty and units of the ACC form's
            // session before its shot.
            fat.Bind(acc.Coil(), acc.Session().DesignDuty, acc.Session().Units(), {});
            shots.Shoot(fat);
            fat.reject();
            acc.StepByStep();
            // The step-by-step chart is shot under StepByStep, not under its object name.
            shots.Shoot(acc.DataChart(), QStringLiteral("StepByStep"));
            acc.DataChart().reject();
            acc.hide();
        },
        ShootCompForm,
        ShootRefrigTypeForm,
        ShootModelsForm,
        ShootRepSettingsForm,
    };
    return table;
}

int TakeScreenshots(TAppContext& context, const QString& dir, const QString& rangeFile)
{
    // If the folder cannot be made, the function returns 1 before any entry runs.
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "Unable to create the folder %s\n", qPrintable(dir));
        return 1;
    }
    TShotWriter shots(dir);
    shots.SetRangeFile(rangeFile);
    for (const TScreenshotEntry& entry : ScreenshotTable()) {
        try {
            // A throwing entry becomes one failure, and the remaining entries still run.
            entry(context, shots);
        } catch (const std::exception& e) {
            shots.Fail(ToQ(e.what()));
        }
    }
    for (const QString& failure : shots.Failures())
        std::fprintf(stderr, "Screenshot failed: %s\n", qPrintable(failure));
    // Returns 0 only when no entry and no picture failed.
    return shots.Failures().isEmpty() ? 0 : 1;
}

} // namespace pelkaron
