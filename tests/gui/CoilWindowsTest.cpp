// The condenser coil dialog and the fin-and-tube editor as a user drives
// them: a coil data file opened, its model row changed, solved, saved under a
// new name and read back into another coil; the save question of a modified
// coil without a file; sizing to the design duty (on the worker thread, with
// the blocking result); the step-by-step chart; the editor's spin buttons and
// Cancel.

#include "coildlg/ACCForm.h"
#include "coildlg/FatForm.h"
#include "equipment/CondCoil.h"
#include "report/DataChart.h"
#include "report/PsyChartForm.h"
#include "report/ReportForm.h"
#include "simulation/CondCoilSession.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/controls/EntryGrid.h"
#include "util/controls/FmtEdit.h"

#include "gui/support/GuiTestSupport.h"
#include "support/CoilXmlForm.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace pelkaron;

namespace {

const QString kFixture = QStringLiteral(PELKARON_SOURCE_DATA_DIR "/../tests/data/coil/Condenser.aqx");

using test::XmlForm;

/// Types a value into a row as the grid's editor would commit it.
void EditRow(TACCForm& form, int row, const TFieldValue& value)
{
    form.Grid->SetCellValue(1, row, value);
    emit form.Grid->doSetData(1, row);
}

struct MessageLog : MessageSink {
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace

class CoilWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
        context->SetMessageSink(&log);
        log.messages.clear();
    }

    void cleanup() { context.reset(); }

    void theSaveQuestionGuardsAnUntitledCoil()
    {
        TACCForm form(*context, context->Equipment().Coil());
        QStringList asked;
        TSaveAnswer answer = TSaveAnswer::Cancel;
        form.AskSave = [&](const QString& question) {
            asked << question;
            return answer;
        };
        QString saveAs;
        form.AskSaveFileName = [&](const QString&) { return saveAs; };
        form.show();
        QVERIFY(form.close()); // nothing changed: no question
        QVERIFY(asked.isEmpty());

        form.show();
        EditRow(form, accCondensing, 45.0);
        QCOMPARE(form.StatusText(0), QStringLiteral("Modified"));
        QVERIFY(!form.close()); // Cancel keeps the window and its coil
        QCOMPARE(asked, QStringList{QStringLiteral("Untitled not saved.\rSave now?")});
        QVERIFY(form.isVisible());

        answer = TSaveAnswer::Yes; // Save As, and the file dialog is cancelled
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());

        saveAs = dir.filePath(QStringLiteral("kept.aqx"));
        QVERIFY(form.close()); // Save As into a file, then closed
        QVERIFY(QFileInfo::exists(saveAs));
        QCOMPARE(form.StatusText(0), QStringLiteral("Ready..."));
    }

    void aFileRoundTripThroughTheWindow()
    {
        TACCForm form(*context, context->Equipment().Coil());
        form.AskSave = [](const QString&) { return TSaveAnswer::No; };
        QVERIFY(form.LoadDataFile(kFixture));
        QCOMPARE(form.StatusText(0), QStringLiteral("Ready..."));
        QCOMPARE(form.StatusText(1), QStringLiteral("Not Solved"));
        QCOMPARE(form.StatusText(2), QStringLiteral("Condenser.aqx"));
        const double pressure = FieldValueAsFloat(form.GetFieldValue(accBarometer), 0);
        QCOMPARE(pressure, context->Equipment().Coil().MeanPressure());

        int changes = 0;
        form.OnChange = [&] { ++changes; };
        EditRow(form, accModel, std::string("610 1500 3r 10f 8c"));
        QCOMPARE(changes, 1);
        QCOMPARE(form.StatusText(0), QStringLiteral("Modified"));
        QCOMPARE(QString::fromStdString(context->Equipment().Coil().GetModel()).left(3), QStringLiteral("610"));
        form.Solve();
        QCOMPARE(form.StatusText(1), QStringLiteral("Solved..."));
        QVERIFY(std::fabs(form.Session().DesignDuty - context->Equipment().Coil().Qt) < 1e-12);

        const QString saved = dir.filePath(QStringLiteral("changed.aqx"));
        form.AskSaveFileName = [&](const QString&) { return saved; };
        QVERIFY(form.SaveAs());
        QCOMPARE(form.StatusText(2), QStringLiteral("changed.aqx"));

        // The process goes on the chart beside the data file.
        form.PlotProcess();
        const QString psy = dir.filePath(QStringLiteral("changed.psy"));
        QVERIFY(QFileInfo::exists(psy));
        QCOMPARE(QFileInfo(form.PsyChart().FileName()).fileName(), QStringLiteral("changed.psy"));
        QVERIFY(form.PsyChart().isVisible());
        form.PsyChart().close();

        // A file that cannot be written is reported; the model stays unsaved.
        EditRow(form, accCondensing, 47.0);
        log.messages.clear();
        QVERIFY(!form.WriteDataFile(dir.filePath(QStringLiteral("no/such/folder/x.aqx"))));
        QCOMPARE(log.messages.size(), size_t(1));
        QCOMPARE(form.StatusText(0), QStringLiteral("Modified"));
        QCOMPARE(form.StatusText(2), QStringLiteral("changed.aqx"));
        QVERIFY(form.WriteDataFile(saved));

        // Read back into a coil of another unit.
        MessageLog otherLog;
        TUnitEquipment other(PELKARON_SOURCE_DATA_DIR, otherLog);
        TACCForm reopened(*context, other.Coil());
        QVERIFY(reopened.LoadDataFile(saved));
        QCOMPARE(XmlForm(other.Coil()), XmlForm(context->Equipment().Coil()));

        // A damaged file changes nothing and names itself.
        const QString broken = dir.filePath(QStringLiteral("broken.aqx"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><datafile program=\"pelkaron\"><condcoil><fin");
        file.close();
        const std::string before = XmlForm(other.Coil());
        QVERIFY(!reopened.LoadDataFile(broken));
        QCOMPARE(XmlForm(other.Coil()), before);
        QVERIFY(!log.messages.empty());
        QVERIFY(QString::fromStdString(log.messages.back()).contains(QStringLiteral("broken.aqx")));
        QCOMPARE(reopened.StatusText(2), QStringLiteral("changed.aqx"));
    }

    void sizingReachesTheDesignDutyAsTheBlockingSolveDoes()
    {
        TACCForm form(*context, context->Equipment().Coil());
        EditRow(form, accCalculate, 1LL);
        QVERIFY(!form.RowEnabled(accModel));
        QVERIFY(form.RowEnabled(accDesignDuty));
        EditRow(form, accDesignDuty, 32.0);

        // The same coil, sized on this thread by the session alone.
        MessageLog otherLog;
        TUnitEquipment other(PELKARON_SOURCE_DATA_DIR, otherLog);
        other.Coil().Assign(context->Equipment().Coil());
        TCondCoilSession blocking(other.Coil());
        blocking.CalcMode = cmCoilSize;
        blocking.DesignDuty = 32.0;

        form.Solve(); // on the worker thread
        blocking.Solve();
        QCOMPARE(form.StatusText(1), QStringLiteral("Solved..."));
        const TCondCoil& coil = context->Equipment().Coil();
        QVERIFY2(std::fabs(coil.Qt - 32.0) < 0.01, qPrintable(QString::number(coil.Qt)));
        QCOMPARE(coil.Qt, other.Coil().Qt);
        // The window's report asked the coil for its refrigerant pressure drop,
        // which leaves a refrigerant velocity in the coil's state; the rest is
        // the sizing's and the rating's and must be the same to the last digit.
        const auto withoutVr = [](const TCondCoil& c) {
            return QString::fromStdString(XmlForm(c)).remove(QRegularExpression(QStringLiteral("<Vr>[^<]*</Vr>")));
        };
        QCOMPARE(withoutVr(coil), withoutVr(other.Coil()));
        QVERIFY(!form.IsBusy());
    }

    void stepByStepFillsTheDataChartWithFourLines()
    {
        TACCForm form(*context, context->Equipment().Coil());
        QString shown;
        form.ShowModal = [&](QDialog& dialog) {
            shown = dialog.windowTitle();
            return 0;
        };
        form.StepByStep();
        QCOMPARE(shown, QStringLiteral("Step-by-Step Simulation"));
        const TDataChart& chart = form.DataChart();
        QCOMPARE(chart.Data.SeriesCount(), 4);
        for (int s = 0; s < 4; ++s) {
            QVERIFY(chart.Data.Visible(s));
            QVERIFY(chart.Data.Points(s).size() > 2);
        }
        QCOMPARE(chart.Label0->text(), QStringLiteral("Fluid"));
        QCOMPARE(chart.Label3->text(), QStringLiteral("Dew Point"));
    }

    void theCoilCommandsFillTheirWindows()
    {
        TACCForm form(*context, context->Equipment().Coil());
        QStringList shown;
        form.ShowModal = [&](QDialog& dialog) {
            shown << dialog.windowTitle();
            return 0;
        };
        form.ViewReport(); // not solved yet
        QCOMPARE(form.ReportWindow().RichEdit1->toPlainText(), QStringLiteral("Not Solved"));
        form.Diagnostics(); // solves first
        QCOMPARE(form.StatusText(1), QStringLiteral("Solved..."));
        QVERIFY(form.Viewer().RichEdit1->toPlainText().contains(QStringLiteral("Diagnostics")));
        form.ManufacturingReport();
        const QString report = form.Viewer().RichEdit1->toPlainText();
        QVERIFY(!report.isEmpty() && !report.contains(QStringLiteral("Diagnostics")));
        form.ViewReport();
        QVERIFY(form.ReportWindow().RichEdit1->toPlainText().contains(QStringLiteral("Heat Rejection")));
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("Report"), QStringLiteral("Diagnostics"),
                              QStringLiteral("Manufacturing Report"), QStringLiteral("Report")}));

        // Typical conditions: rating mode, 30/20 °C at 101.325 kPa, solved.
        EditRow(form, accBarometer, 90.0);
        EditRow(form, accCalculate, 1LL);
        form.TypicalConditions();
        QCOMPARE(FieldValueAsFloat(form.GetFieldValue(accBarometer), 0), 101.325);
        QCOMPARE(FieldValueAsInt(form.GetFieldValue(accCalculate), -1), 0LL);
        QCOMPARE(QString::fromStdString(FieldValueAsText(form.GetFieldValue(accOnCoil))), QStringLiteral("30.0/20.0"));
        QCOMPARE(form.StatusText(1), QStringLiteral("Solved..."));
    }

    void theEditorSpinsAndCancelGivesTheCoilBack()
    {
        TACCForm form(*context, context->Equipment().Coil());
        TCondCoil& coil = context->Equipment().Coil();
        const TModelRec rec = coil.Geometry().Rec();
        const double volume = coil.AirVolume();
        TFatForm& fat = form.FatForm();
        int calls = 0;
        fat.Bind(coil, 25.0, form.Session().Units(), [&] { ++calls; });
        // A typed finned length goes to the coil when the edit is left.
        fat.FinnedLengthEd->SetUnitsValue(2); // mm
        fat.FinnedLengthEd->setFocus();
        fat.FinnedLengthEd->BeginEdit();
        fat.FinnedLengthEd->selectAll();
        QTest::keyClicks(fat.FinnedLengthEd, QStringLiteral("1500"));
        fat.FinnedLengthEd->CommitEdit();
        QCOMPARE(coil.Geometry().Rec().fLength, 1.5);
        QCOMPARE(calls, 1);
        const int rows = coil.Geometry().Rec().Rows;
        fat.findChild<QToolButton*>(QStringLiteral("RowsEdUp"))->click();
        QVERIFY(coil.Geometry().Rec().Rows > rows);
        QCOMPARE(FieldValueAsFloat(fat.RowsEd->GetValue(), 0), double(coil.Geometry().Rec().Rows));
        fat.AutoSize(TFatAutoSize::RowsAndFins);
        QCOMPARE(calls, 3);
        QVERIFY(fat.SummaryHtml().contains(QStringLiteral("Total Duty")));
        QVERIFY(!(coil.Geometry().Rec() == rec));
        fat.reject();
        QVERIFY(coil.Geometry().Rec() == rec);
        QCOMPARE(coil.AirVolume(), volume);
        QCOMPARE(calls, 4); // Cancel calls back too
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<TAppContext> context;
    MessageLog log;
};

QTEST_MAIN(CoilWindowsTest)
#include "CoilWindowsTest.moc"
