// The main window on a scratch account over the shipped sample data: open a
// copy of the sample range, pick a model, change its compressor in the
// compressor window, change the grid through its entries, F9, read the grids,
// Save As and solve the saved file with pelkaron-cli (the same texts in every
// grid), Solve Range on two workers, a cancelled Solve Range, reopen; a typed
// designation that does not read reverts.

#include "app/CompForm.h"
#include "app/ModelsForm.h"
#include "app/PelkaronForm.h"
#include "app/RepSettingsForm.h"

#include "base/Messages.h"
#include "coildlg/ACCForm.h"
#include "coildlg/AltBaromForm.h"
#include "equipment/Comp.h"
#include "equipment/CondCoil.h"
#include "output/ResultView.h"
#include "report/ChartPanel.h"
#include "report/PreviewForm.h"
#include "simulation/CUData.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/controls/ColGrid.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/InplaceEdit.h"
#include "util/controls/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <optional>

using namespace pelkaron;
namespace fs = std::filesystem;

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TFolderInputs Inputs(const QTemporaryDir& dir)
{
    const std::string root = dir.path().toStdString();
    TFolderInputs inputs;
    inputs.environment = {{"HOME", root + "/home"}, {"PELKARON_DATA", PELKARON_SOURCE_DATA_DIR}};
    inputs.executablePath = root + "/bin/pelkaron";
    inputs.programName = "PelkaronTest";
    return inputs;
}

/// Types text into a formatted edit and leaves it with Tab.
void TypeInto(QLineEdit& edit, const QString& text)
{
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Tab);
}

/// pelkaron-cli's results of one model of a range file (solved, not written), as numbers.
std::optional<TCUDataNum> CliSolve(const QTemporaryDir& dir, const QString& range, const QString& model)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("PELKARON_DATA"), QStringLiteral(PELKARON_SOURCE_DATA_DIR));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(PELKARON_CLI_PATH),
              {QStringLiteral("solve"), range, QStringLiteral("--model"), model, QStringLiteral("--no-write"),
               QStringLiteral("--json"), QStringLiteral("--data"), QStringLiteral(PELKARON_SOURCE_DATA_DIR)});
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
        qWarning() << "pelkaron-cli:" << cli.exitCode() << cli.readAllStandardError();
        return std::nullopt;
    }
    const QJsonArray models =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object()[QStringLiteral("models")].toArray();
    if (models.size() != 1)
        return std::nullopt;
    const QJsonObject m = models[0].toObject();
    const auto vector = [](const QJsonValue& v) {
        std::vector<double> out;
        for (const QJsonValue& x : v.toArray())
            out.push_back(x.toDouble());
        return out;
    };
    const auto matrix = [&vector](const QJsonValue& v) {
        TFloatMat out;
        for (const QJsonValue& row : v.toArray())
            out.push_back(vector(row));
        return out;
    };
    TCUDataNum num;
    num.Te = vector(m[QStringLiteral("Te")]);
    num.Ta = vector(m[QStringLiteral("Ta")]);
    num.Qe = matrix(m[QStringLiteral("Qe")]);
    num.Pw = matrix(m[QStringLiteral("Pw")]);
    num.Qc = matrix(m[QStringLiteral("Qc")]);
    num.Tc = matrix(m[QStringLiteral("Tc")]);
    for (const QJsonValue& row : m[QStringLiteral("Valid")].toArray()) {
        num.Valid.emplace_back();
        for (const QJsonValue& x : row.toArray())
            num.Valid.back().push_back(x.toInt());
    }
    return num;
}

bool WaitForSolveRange(TPelkaronForm& form)
{
    for (int i = 0; i < 600 && form.SolvingRange(); ++i)
        QTest::qWait(100);
    return !form.SolvingRange();
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void aUserSession()
    {
        QTemporaryDir dir;
        TAppContext context(Inputs(dir));
        RecordingMessages messages;
        context.SetMessageSink(&messages);
        const QString range = dir.filePath("Sample.qrd");
        QVERIFY(QFile::copy(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/samples/Sample.qrd"), range));

        TPelkaronForm form(context);
        form.Ask = [](const QString&, bool) { return int(QMessageBox::Yes); };
        form.SolveJobs = 2;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow(); // a real X server (without a window manager) gives focus only to the active window
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.OpenRange(range));
        QCOMPARE(form.CBUnitName->count(), 5);
        form.PageControl->setCurrentIndex(1); // the entries are typed on the Unit page, as a user would

        // The second model.
        form.SelectModel(form.CBUnitName->itemText(1));
        QCOMPARE(QString::fromStdString(form.Session().CurrentModel()), form.CBUnitName->itemText(1));

        // A designation that does not read goes back to the coil's.
        const QString designation = form.edCondenser->text();
        TypeInto(*form.edCondenser, QStringLiteral("not a coil"));
        QCOMPARE(form.edCondenser->text(), designation);

        // The condenser coil dialog opens on the unit's coil.
        form.OpenCoilDialog();
        auto* acc = form.findChild<TACCForm*>();
        QVERIFY(acc && acc->isVisible());
        QCOMPARE(&acc->Coil(), &context.Equipment().Coil());
        acc->close();

        // Another compressor through the compressor window: the label follows,
        // the model is unsaved and unsolved.
        form.OpenCompressorWindow();
        auto* comp = form.findChild<TCompForm*>();
        QVERIFY(comp && comp->isVisible());
        QVERIFY(comp->CompNames->count() > 1);
        const std::string firstComp = context.Equipment().Comp().ModelName();
        QCOMPARE(comp->CompNames->currentItem()->text().toStdString(), firstComp);
        comp->CompNames->setCurrentRow(comp->CompNames->currentRow() == 0 ? 1 : 0);
        const std::string chosenComp = context.Equipment().Comp().ModelName();
        QVERIFY(chosenComp != firstComp);
        QCOMPARE(form.edCompressor->text().toStdString(), chosenComp);
        QVERIFY(!form.Session().UnitSolved());
        QVERIFY(!form.Session().ModelSaved());
        QCOMPARE(form.StatusPanels[1]->text(), QStringLiteral("Unit not solved"));
        comp->close();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // The grid through its entries, then F9.
        form.PageControl->setCurrentIndex(1);
        TypeInto(*form.Nte, QStringLiteral("3"));
        TypeInto(*form.Nta, QStringLiteral("2"));
        QCOMPARE(form.Session().Grid().NTe, 3.0);
        QVERIFY(!form.Session().UnitSolved());
        QTest::keyClick(&form, Qt::Key_F9);
        QVERIFY(form.Session().UnitSolved());
        TxStringGrid& cooling = *form.Grids[0];
        QCOMPARE(cooling.ColCount(), 5);
        QCOMPARE(cooling.RowCount(), 4);
        const TCUDataStr& texts = form.Session().ResultTexts();
        QCOMPARE(cooling.Cells(1, 1), QString::fromStdString(texts.Qe[0][0]));
        QCOMPARE(cooling.Cells(4, 3), QString::fromStdString(texts.Qe[2][3]));
        QCOMPARE(form.StatusPanels[1]->text(), QStringLiteral("Unit solved"));

        // Save As: the original keeps its bytes.
        const QByteArray original = Read(range);
        const QString saved = dir.filePath("Saved.qrd");
        QVERIFY(form.SaveRangeAs(saved));
        QCOMPARE(Read(range), original);
        QCOMPARE(QString::fromStdString(form.Session().CurrentFile()), saved);
        QVERIFY(Read(saved).contains(QByteArray::fromStdString("Compressor=" + chosenComp)));

        // The command line solves the saved model to the same shown digits on every page.
        const std::optional<TCUDataNum> cli = CliSolve(dir, saved,
                                                       QString::fromStdString(form.Session().CurrentModel()));
        QVERIFY(cli.has_value());
        const TCUDataStr cliTexts = BuildResultTexts(*cli, context.Units());
        for (std::size_t k = 0; k < std::size(kResultPages); ++k) {
            if (kResultPages[k] == TResultPage::Comp)
                continue;
            const TResultTable table = ResultTable(kResultPages[k], cliTexts);
            const TxStringGrid& grid = *form.Grids[k];
            QCOMPARE(grid.RowCount(), static_cast<int>(table.rowHeads.size()) + 1);
            QCOMPARE(grid.ColCount(), static_cast<int>(table.colHeads.size()) + 1);
            for (std::size_t i = 0; i < table.rowHeads.size(); ++i) {
                QCOMPARE(grid.Cells(0, int(i) + 1).toStdString(), table.rowHeads[i]);
                for (std::size_t j = 0; j < table.colHeads.size(); ++j)
                    QCOMPARE(grid.Cells(int(j) + 1, int(i) + 1).toStdString(), table.cells[i][j]);
            }
        }

        // Solve Range on two workers; the window answers meanwhile.
        form.SolveRangeExecute();
        QVERIFY(form.SolvingRange());
        QVERIFY(WaitForSolveRange(form));
        QVERIFY(form.Session().RangeSolved());
        QCOMPARE(form.StatusPanels[0]->text(), QStringLiteral("Range solved"));
        const QByteArray solved = Read(saved);
        const std::string shownQe = form.Session().ResultTexts().Qe[0][0];

        // A second Solve Range cancelled at once leaves every model solved and written.
        form.SolveRangeExecute();
        form.CancelSolveRange();
        QVERIFY(WaitForSolveRange(form));
        QCOMPARE(Read(saved), solved);

        // Reopened, the same results.
        QVERIFY(form.OpenRange(range));
        QVERIFY(form.OpenRange(saved));
        form.SelectModel(form.CBUnitName->itemText(1));
        QCOMPARE(form.Session().ResultTexts().Qe[0][0], shownQe);
        QCOMPARE(form.Grids[0]->Cells(1, 1), QString::fromStdString(shownQe));
    }

    // A coil data file named on the command line becomes the shown model's coil
    // in the condenser coil dialog; the model is then unsaved and unsolved.
    void aCoilFileOpensInTheCoilDialog()
    {
        QTemporaryDir dir;
        TAppContext context(Inputs(dir));
        RecordingMessages messages;
        context.SetMessageSink(&messages);
        const QString range = dir.filePath("Sample.qrd");
        QVERIFY(QFile::copy(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/samples/Sample.qrd"), range));

        TPelkaronForm form(context);
        form.Ask = [](const QString&, bool) { return int(QMessageBox::No); };
        form.show();
        QVERIFY(form.OpenRange(range));

        // The first model's coil in a file; then the last model, whose coil differs.
        const QString coilFile = dir.filePath("First.aqx");
        QVERIFY(form.CoilDialog().WriteDataFile(coilFile));
        const std::string first = context.Equipment().Coil().Designation();
        form.SelectModel(form.CBUnitName->itemText(form.CBUnitName->count() - 1));
        QVERIFY(context.Equipment().Coil().Designation() != first);
        QTest::keyClick(&form, Qt::Key_F9);
        QVERIFY(form.Session().UnitSolved());

        form.OpenFile(coilFile);
        QVERIFY(form.CoilDialog().isVisible());
        QCOMPARE(context.Equipment().Coil().Designation(), first);
        QCOMPARE(form.edCondenser->text().toStdString(), first);
        QVERIFY(!form.Session().UnitSolved());
        form.CoilDialog().close();

        // A file that is not there is reported and leaves the coil.
        const std::size_t before = messages.messages.size();
        form.OpenFile(dir.filePath("Missing.aqx"));
        QCOMPARE(context.Equipment().Coil().Designation(), first);
        QCOMPARE(messages.messages.size(), before + 1);
    }

    // The model list editor, the report settings and the pressure calculator
    // open from the window on its range and their results come back.
    void theRangeWindows()
    {
        QTemporaryDir dir;
        TAppContext context(Inputs(dir));
        RecordingMessages messages;
        context.SetMessageSink(&messages);
        const QString range = dir.filePath("Sample.qrd");
        QVERIFY(QFile::copy(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/samples/Sample.qrd"), range));
        TPelkaronForm form(context);
        form.Ask = [](const QString&, bool) { return int(QMessageBox::Yes); };
        form.show();
        QVERIFY(form.OpenRange(range));
        const int models = form.CBUnitName->count();
        const QString second = form.CBUnitName->itemText(1);

        // The underlined "Compressor" label opens the compressor window.
        auto* compLabel = form.findChild<QLabel*>(QStringLiteral("CompressorLabel"));
        QVERIFY(compLabel);
        emit compLabel->linkActivated(QStringLiteral("compressor"));
        auto* comp = form.findChild<TCompForm*>();
        QVERIFY(comp && comp->isVisible());
        comp->close();

        // The editor shows the range's models; a rename is written to the range file.
        int shown = 0;
        form.ShowModal = [&](QDialog& dialog) {
            auto* editor = qobject_cast<TModelsForm*>(&dialog);
            if (!editor)
                return int(QDialog::Rejected);
            ++shown;
            dialog.show();
            TxColGrid& grid = *editor->RangeGrid;
            if (grid.Cells(1, 2) != second)
                return int(QDialog::Rejected);
            grid.SetCurrentCell(2, 2);
            grid.setFocus();
            QTest::keyClicks(&grid, QStringLiteral("R"));
            if (TxInplaceEdit* cell = grid.InplaceEditor())
                QTest::keyClicks(cell, QStringLiteral("enamed"));
            grid.CommitEditor();
            editor->AcceptList();
            return editor->result();
        };
        form.EditModelsExecute();
        QCOMPARE(shown, 1);
        QCOMPARE(form.CBUnitName->count(), models);
        QCOMPARE(form.CBUnitName->itemText(1), QStringLiteral("Renamed"));
        QVERIFY(Read(range).contains("[Renamed]"));
        QVERIFY(!Read(range).contains(QByteArray("[") + second.toUtf8() + "]"));

        // Report settings are kept for the result text and the preview.
        form.ShowModal = [](QDialog& dialog) {
            auto* settings = qobject_cast<TRepSettingsForm*>(&dialog);
            if (!settings)
                return int(QDialog::Rejected);
            settings->CBShowTc->setChecked(true);
            settings->CloseAction->trigger();
            return settings->result();
        };
        form.ReportSettingsExecute();
        TReportOptions options;
        options.Load(context.UserStore());
        QVERIFY(options.showTc);

        // The pressure calculator starts at the range's pressure; OK applies its
        // pressure: the range is then unsaved and unsolved.
        double offered = 0.0;
        form.ShowModal = [&offered](QDialog& dialog) {
            auto* calculator = qobject_cast<TAltBaromForm*>(&dialog);
            if (!calculator)
                return int(QDialog::Rejected);
            offered = calculator->Pressure();
            calculator->SetAltitude(1000.0);
            return int(QDialog::Accepted);
        };
        const double before = form.Session().Barometer();
        form.BarometerExecute();
        QCOMPARE(offered, before);
        QVERIFY(std::abs(form.Session().Barometer() - 89.876) < 0.01);
        QVERIFY(!form.Session().RangeSaved());
        QVERIFY(!form.Session().RangeSolved());
        QVERIFY(std::abs(FieldValueAsFloat(form.edBarometer->GetValue(), 0.0) - form.Session().Barometer()) < 1e-3);

        // Printer Set-up sets the page of the program's one printer, or says
        // that there is no printer to set up.
        bool pageSetup = false;
        form.ShowModal = [&pageSetup, &context](QDialog& dialog) {
            auto* setup = qobject_cast<QPageSetupDialog*>(&dialog);
            pageSetup = setup != nullptr && setup->printer() == &context.Printer();
            return int(QDialog::Rejected);
        };
        const std::size_t told = messages.messages.size();
        form.FilePrintSetup->trigger();
        if (TPreviewForm::PrinterAvailable()) {
            QVERIFY(pageSetup);
        } else {
            QVERIFY(!pageSetup);
            QCOMPARE(messages.messages.size(), told + 1);
            QCOMPARE(messages.messages.back(), std::string("No printer is installed."));
        }
    }

    // The unit choices of the entries and the chart heights are kept between runs.
    void theWindowsSettingsAreKept()
    {
        QTemporaryDir dir;
        TAppContext context(Inputs(dir));
        RecordingMessages messages;
        context.SetMessageSink(&messages);
        int chart = 0;
        int units = 0;
        {
            TPelkaronForm form(context);
            form.Ask = [](const QString&, bool) { return int(QMessageBox::No); };
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto* split = form.Charts[0]->parentWidget()->parentWidget();
            auto* splitter = qobject_cast<QSplitter*>(split);
            QVERIFY(splitter);
            const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
            chart = total / 2 + 17;
            splitter->setSizes({total - chart, chart});
            chart = splitter->sizes().value(1);
            units = form.edBarometer->UnitsValue() == 0 ? 1 : 0;
            form.edBarometer->SetUnitsValue(units);
            QVERIFY(form.close());
        }
        TPelkaronForm form(context);
        form.Ask = [](const QString&, bool) { return int(QMessageBox::No); };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* splitter = qobject_cast<QSplitter*>(form.Charts[0]->parentWidget()->parentWidget());
        QCOMPARE(splitter->sizes().value(1), chart);
        QCOMPARE(form.edBarometer->UnitsValue(), units);
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
