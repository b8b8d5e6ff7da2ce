// The main window on a scratch account over the shipped sample data: open a
// copy of the sample range, pick a model, change the grid through its
// entries, F9, read the grids, Save As, Solve Range on two workers, a
// cancelled Solve Range, reopen; a typed designation that does not read reverts.

#include "app/PelkaronForm.h"

#include "base/Messages.h"
#include "coildlg/ACCForm.h"
#include "equipment/CondCoil.h"
#include "output/ResultView.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/StringGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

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
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
