// The program's shell: start-up in order on a scratch account, the install
// notice's buttons through the merge, a second start handing its file to the
// running program, RunProgram, the help window and the properties window.

#include "app/Application.h"
#include "app/PelkaronForm.h"
#include "app/Startup.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "output/PsyChartFile.h"
#include "persist/InstallMerge.h"
#include "persist/ProjectProperties.h"
#include "report/PsyChartForm.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/ConfirmChangeDlg.h"
#include "util/HelpForm.h"
#include "util/IniEditForm.h"
#include "util/InstanceChannel.h"
#include "util/PropertiesForm.h"
#include "util/RunProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <clocale>
#include <filesystem>
#include <memory>

using namespace pelkaron;
namespace fs = std::filesystem;

namespace {

// Drives the program's shell through Qt Test with injected hooks in place of user input.
// RunStartup runs on a scratch account built by ScratchInputs. The install merge is answered by a
// TNoticeClicker that presses dialog buttons from a timer. The single-instance socket is exercised
// between two processes and between two threads. RunProgram runs with a starter that only records
// its call. The help window and the properties form are driven directly. Every slot that writes
// files makes its own QTemporaryDir, and the slots that use the instance socket first point
// XDG_RUNTIME_DIR at their own folder.
void Write(const QString& path, const QByteArray& bytes)
{
    // Makes any missing parent folders, so callers can write a path such as "user/Keep.ini" inside
    // a fresh temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as a marker text rather than empty bytes, so a comparison
    // against expected content fails and shows why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

/// A scratch account whose shared data folder has the refrigerant file and
/// the coil makers database but no compressor file.
TFolderInputs ScratchInputs(const QTemporaryDir& dir)
{
    const std::string root = dir.path().toStdString();
    const fs::path source(PELKARON_SOURCE_DATA_DIR);
    fs::create_directories(root + "/data");
    fs::copy_file(source / "RefLib8.rdf", root + "/data/RefLib8.rdf");
    fs::copy_file(source / "CoilMakers.xml", root + "/data/CoilMakers.xml");
    TFolderInputs inputs;
    // The environment is handed to start-up as data, not set with qputenv, so this test process
    // keeps its own variables while start-up sees only the scratch home and data folders.
    inputs.environment = {{"HOME", root + "/home"}, {"PELKARON_DATA", root + "/data"}};
    inputs.executablePath = root + "/bin/pelkaron";
    inputs.programName = "PelkaronTest";
    return inputs;
}

/// Clicks, in turn, one button of each install notice that shows up.
class TNoticeClicker : public QObject {
public:
    // Each 10 ms tick scans the top-level widgets and clicks a button only on a visible
    // TConfirmChangeDlg. The timer runs on the event loop, so it keeps firing while a dialog waits
    // for an answer.
    explicit TNoticeClicker(QList<QPushButton * TConfirmChangeDlg::*> buttons) : buttons_(std::move(buttons))
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<TConfirmChangeDlg*>(w); dlg && dlg->isVisible() && !buttons_.isEmpty()) {
                    captions << dlg->windowTitle();
                    (dlg->*buttons_.takeFirst())->click();
                    // Returning after one click limits each tick to one dialog. The next dialog
                    // waits for a later tick.
                    return;
                }
        });
        timer_.start();
    }
    // Titles of the answered dialogs, in the order they appeared, so a test can check the order of
    // the merge.
    QStringList captions;

private:
    // Pointers to the QPushButton* members of TConfirmChangeDlg. Each is applied to whichever
    // dialog is showing at the time.
    QList<QPushButton * TConfirmChangeDlg::*> buttons_;
    QTimer timer_;
};

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void startUpRunsInOrderAndKeepsRunningWithoutCompressorFiles()
    {
        QTemporaryDir dir;
        // A comma-decimal numeric locale is set before start-up, and the check below expects
        // start-up to leave LC_NUMERIC at "C".
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // whatever the desktop says
        RecordingMessages messages;
        int asked = 0;
        TStartupHooks hooks;
        hooks.messages = &messages;
        // An empty folder name stands for the user declining. The counter shows the hook is asked
        // exactly once.
        hooks.chooseCompressorFolder = [&] {
            ++asked;
            return std::string(); // the user declines for now
        };
        TStartup start = RunStartup(ScratchInputs(dir), hooks);
        QCOMPARE(start.steps,
                 (std::vector<std::string>{"numbers", "folders", "install merge", "sample ranges", "context",
                                           "refrigerant library", "compressor", "splash flag"}));
        QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
        QVERIFY(start.context);
        QCOMPARE(asked, 1);
        // Declining gives exactly one message, the one naming the shared data folder, and start-up
        // still finishes every step with an empty compressor list.
        QCOMPARE(messages.messages,
                 std::vector<std::string>{NoCompressorFilesMessage(start.context->Folders().SharedData())});
        QVERIFY(!start.splash);
        QVERIFY(start.context->Equipment().Comp().Files().empty());

        // A window can be made and works (the user may open a range and point at a folder later).
        TPelkaronForm shell(*start.context);
        shell.show();
        QVERIFY(shell.isVisible());

        // A file named on the command line or handed over by a second start:
        // a range becomes the open range, any other file opens in the editor.
        const QString ini = dir.filePath("notes.ini");
        Write(ini, "[Notes]\nA=1\n");
        // Depending on the file, OpenFile switches to the editor, the range session or the chart.
        shell.OpenFile(ini);
        QVERIFY(shell.Editor().isVisible());
        QCOMPARE(shell.Editor().Text(), QStringLiteral("[Notes]\nA=1\n"));
        const QString range = QString(PELKARON_SOURCE_DATA_DIR) + "/samples/Sample.qrd";
        shell.OpenFile(range);
        QCOMPARE(QString::fromStdString(shell.Session().CurrentFile()), range);
        // Five is the number of units the sample range brings into the unit combo box.
        QCOMPARE(shell.CBUnitName->count(), 5);
        // A chart file opens in the psychrometric chart.
        TPsyChartFile chart;
        // Fields are positional. Both nodes feed one process from Node1 to Node2.
        chart.Nodes = {{"Node1", "On", 32, 21, ""}, {"Node2", "Off", 44, 24.356, ""}};
        chart.Processes = {{"Process1", "Coil", "Node1", "Node2", 1.5, ""}};
        const QString psy = dir.filePath("Condenser.PSY");
        // The chart is written with PsyChartText, so OpenFile has to read back the same text
        // format.
        Write(psy, QByteArray::fromStdString(PsyChartText(chart)));
        shell.OpenFile(psy);
        // The chart form is looked up as a child of the shell because OpenFile creates it there.
        const auto* psyChart = shell.findChild<TPsyChartForm*>();
        QVERIFY(psyChart && psyChart->isVisible());
        QCOMPARE(psyChart->FileName(), psy);
        QCOMPARE(psyChart->File().Nodes.size(), size_t(2));
    }

    void aChosenCompressorFolderIsUsedAndRemembered()
    {
        QTemporaryDir dir;
        RecordingMessages messages;
        TStartupHooks hooks;
        hooks.messages = &messages;
        const std::string compressors = std::string(PELKARON_SOURCE_DATA_DIR) + "/Compressors/R22";
        // The hook supplies the R22 sample folder. Start-up loads its files and selects
        // kDefaultCompModel.
        hooks.chooseCompressorFolder = [&] { return compressors; };
        const TFolderInputs inputs = ScratchInputs(dir);
        TStartup start = RunStartup(inputs, hooks);
        QVERIFY(!start.context->Equipment().Comp().Files().empty());
        QCOMPARE(start.context->Equipment().Comp().ModelName(), std::string(kDefaultCompModel));
        // The first context is dropped before the second start, which reuses the same scratch
        // inputs.
        start.context.reset();

        // The next start finds them without asking.
        messages.messages.clear();
        // If the hook were called, it would return a folder that does not exist. No message and a
        // filled list show that the remembered folder was used instead.
        hooks.chooseCompressorFolder = [] { return std::string("asked"); };
        TStartup again = RunStartup(inputs, hooks);
        QVERIFY(messages.messages.empty());
        QVERIFY(!again.context->Equipment().Comp().Files().empty());
    }

    void theInstallNoticesFourButtonsDecideTheMerge()
    {
        QTemporaryDir dir;
        const QString user = dir.filePath("user/"), install = dir.filePath("install/");
        const QString ini = dir.filePath("Pelkaron.program.ini");
        // Both copies are written, then the installed copy's modification time is set one hour
        // ahead, so it is the newer of the two.
        auto deliver = [&](const QString& name, const QByteArray& mine, const QByteArray& theirs) {
            Write(user + name, mine);
            Write(install + name, theirs);
            QFile f(install + name);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
        };
        // Each line under [Data files] is name=user folder,install folder,x, and all four files
        // are listed.
        Write(ini,
              ("[Data files]\nKeep.ini=" + user + "," + install + ",x\nUse.ini=" + user + "," + install +
               ",x\nLater.ini=" + user + "," + install + ",x\nAll.ini=" + user + "," + install + ",x\n")
                  .toUtf8());
        deliver("Keep.ini", "[A]\nx=mine\n", "[A]\nx=theirs\n");
        deliver("Use.ini", "[A]\nx=mine\n", "[A]\nx=theirs\n");
        deliver("Later.ini", "[A]\nx=mine\n[B]\ny=mine\n", "[A]\nx=theirs\n[B]\ny=theirs\n");
        deliver("All.ini", "[A]\nx=mine\n[B]\ny=mine\n", "[A]\nx=theirs\n[B]\ny=theirs\n");

        // The files are merged from the last to the first; one button each
        // (the title-bar close counts as "Decide later").
        RecordingMessages messages;
        TInstallNotice notice;
        // The merge visits the files from the last to the first, so the buttons line up as All.ini
        // Accept all, Later.ini Decide later, Use.ini Use install and Keep.ini Keep.
        TNoticeClicker clicker({&TConfirmChangeDlg::AcceptAllButton, &TConfirmChangeDlg::DecideLaterButton,
                                &TConfirmChangeDlg::UseInstallButton, &TConfirmChangeDlg::KeepButton});
        RunInstallMerge(ini.toStdString(), notice, messages);
        // Accept all takes the installed text and removes the installed copy.
        QCOMPARE(Read(user + "All.ini"), QByteArray("[A]\nx=theirs\n[B]\ny=theirs\n"));
        QVERIFY(!QFile::exists(install + "All.ini"));
        // Decide later leaves the user's file as it was and keeps the installed copy for the next
        // start.
        QCOMPARE(Read(user + "Later.ini"), QByteArray("[A]\nx=mine\n[B]\ny=mine\n"));
        QVERIFY(QFile::exists(install + "Later.ini")); // asked again next time
        QCOMPARE(Read(user + "Use.ini"), QByteArray("[A]\nx=theirs\n"));
        QCOMPARE(Read(user + "Keep.ini"), QByteArray("[A]\nx=mine\n"));
        // Keep leaves the user's text and removes the installed copy.
        QVERIFY(!QFile::exists(install + "Keep.ini"));
        QVERIFY(messages.messages.empty());
        QCOMPARE(clicker.captions,
                 (QStringList{"Install notice: All.ini", "Install notice: Later.ini", "Install notice: Use.ini",
                              "Install notice: Keep.ini"}));
    }

    void theInstallNoticeMarksTheDifferingLinesAndClosingDecidesLater()
    {
        TConfirmChangeDlg dlg;
        dlg.Fill("Install notice: Units.ini", "[Units]\nA=1\nB=Two\nMine=3", "[Units]\nA=1\nB=two\nC=4");
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Install notice: Units.ini"));
        // Lines are compared by index. "B=Two" and "B=two" differ only in case and are not listed,
        // while "Mine=3" against "C=4" at index 3 is listed. The result is the same in both
        // directions.
        QCOMPARE(TConfirmChangeDlg::DifferingLines("[Units]\nA=1\nB=Two\nMine=3", "[Units]\nA=1\nB=two\nC=4"),
                 QList<int>{3});
        QCOMPARE(TConfirmChangeDlg::DifferingLines("[Units]\nA=1\nB=two\nC=4", "[Units]\nA=1\nB=Two\nMine=3"),
                 QList<int>{3});
        // The one differing line is marked in the user memo as a single extra selection.
        QCOMPARE(dlg.UserMemo->extraSelections().size(), 1);
        QVERIFY(dlg.UseInstallButton->isDefault());
        QCOMPARE(dlg.KeepButton->toolTip(), QStringLiteral("Keep your data and ignore installed data"));
        // The zero-delay timer fires only once Ask is waiting. A title-bar close returns
        // mcDecideLater.
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.close(); });
        QCOMPARE(dlg.Ask("Install notice: Units.ini", "[U]\nA=1", "[U]\nA=2"), int(IMergeConfirmer::mcDecideLater));
        // Escape answers the same as a close.
        QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.Ask("Install notice: Units.ini", "[U]\nA=1", "[U]\nA=2"), int(IMergeConfirmer::mcDecideLater));
    }

    void aSecondStartHandsItsFileToTheRunningProgram()
    {
        QTemporaryDir runtime; // a runtime folder of this test alone
        // The socket path is derived from XDG_RUNTIME_DIR, so this test's socket cannot meet one
        // from another run.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const QString socket = TInstanceServer::SocketPath(QStringLiteral("pelkaron"));
        QVERIFY(socket.startsWith(runtime.path()));
        TInstanceServer server;
        QVERIFY(server.Listen(socket));
        QVERIFY(TInstanceServer::Running(socket));
        // The socket file must not be readable or writable by others, nor readable by its group.
        QCOMPARE(QFileInfo(socket).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
        QSignalSpy received(&server, &TInstanceServer::filesReceived);

        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The second process shares the runtime folder and runs offscreen, so it finds the socket
        // without needing a display.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(runtime.path());
        // The relative name has spaces, a semicolon and $(...). It must arrive unchanged, made
        // absolute against the second process's working folder.
        second.start(PELKARON_EXE, {"Range With Spaces;$(x).qrd"});
        QVERIFY(second.waitForStarted());
        QVERIFY(received.wait(10000));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        // After handing the file over, the second start exits normally with code 0.
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList{runtime.filePath("Range With Spaces;$(x).qrd")});

        // A second server at the same place does not take over.
        TInstanceServer other;
        // While the first server is listening, a second Listen on the same path fails.
        QVERIFY(!other.Listen(socket));
    }

    void runProgramChecksThenStartsWithoutAShell()
    {
        QTemporaryDir dir;
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        RecordingMessages messages;
        QStringList started;
        const TProgramStarter start = [&](const QString& program, const QString& argument) {
            started << program << argument;
            return true;
        };
        // Three failing checks come first: a missing path, a folder and a file without the execute
        // bit. None of them calls the starter, and each message is the path, a newline and the
        // reason.
        QVERIFY(!RunProgram(dir.filePath("nothing"), "a.psy", messages, start));
        QVERIFY(!RunProgram(dir.path(), "a.psy", messages, start));
        Write(dir.filePath("chart.sh"), "#!/bin/sh\n");
        QVERIFY(!RunProgram(dir.filePath("chart.sh"), "a.psy", messages, start));
        QCOMPARE(messages.messages,
                 (std::vector<std::string>{dir.filePath("nothing").toStdString() + "\nnot found...",
                                           dir.path().toStdString() + "\nProgram not executable...",
                                           dir.filePath("chart.sh").toStdString() + "\nProgram not executable..."}));
        QFile::setPermissions(dir.filePath("chart.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Quotes, an ampersand and $(...) would all mean something to a shell. The starter must
        // get this text as one unchanged argument.
        const QString odd = "my \"chart\" & $(rm -rf x).psy";
        QVERIFY(RunProgram(dir.filePath("chart.sh"), odd, messages, start));
        QCOMPARE(started, (QStringList{dir.filePath("chart.sh"), odd}));

        // A running instance of that program takes the file instead (it
        // answers from a thread of its own, as another process would).
        QThread thread;
        auto* running = new TInstanceServer;
        // The server lives in its own thread. Deleting it through deleteLater on finished destroys
        // it in that thread.
        running->moveToThread(&thread);
        connect(&thread, &QThread::finished, running, &QObject::deleteLater);
        thread.start();
        bool listening = false;
        // A blocking queued call runs Listen in the server's thread and waits, so listening is set
        // before the check.
        QMetaObject::invokeMethod(
            running, [&] { listening = running->Listen(TInstanceServer::SocketPath("chart")); },
            Qt::BlockingQueuedConnection);
        QVERIFY(listening);
        QStringList received;
        // A queued connection hands the received list to this test's thread.
        connect(
            running, &TInstanceServer::filesReceived, this, [&](const QStringList& files) { received = files; },
            Qt::QueuedConnection);
        started.clear();
        // The server listens under "chart", the base name of chart.sh. RunProgram passes it the
        // file and returns true without calling the starter.
        QVERIFY(RunProgram(dir.filePath("chart.sh"), dir.filePath("x.psy"), messages, start));
        QVERIFY(started.isEmpty());
        QTRY_COMPARE(received, QStringList{dir.filePath("x.psy")});
        thread.quit();
        thread.wait();
    }

    void helpShowsTheWindowsPageAndReportsAMissingOne()
    {
        RecordingMessages messages;
        THelpForm help(std::string(PELKARON_SOURCE_DATA_DIR) + "/help/", messages);
        QWidget window;
        window.setProperty("helpPage", "files.html#editor");
        // PageOf reads the window's "helpPage" property and falls back to index.html when the
        // property is not set.
        QCOMPARE(THelpForm::PageOf(&window), QStringLiteral("files.html#editor"));
        QWidget plain;
        QCOMPARE(THelpForm::PageOf(&plain), QStringLiteral("index.html"));
        QVERIFY(help.ShowPageOf(&window));
        // ShowPageOf splits the fragment from the page name.
        QCOMPARE(help.CurrentPage().fileName(), QStringLiteral("files.html"));
        QCOMPARE(help.CurrentPage().fragment(), QStringLiteral("editor"));
        QVERIFY(help.FindInPage("Install notice"));
        QVERIFY(!help.FindInPage("no such words anywhere"));
        QVERIFY(help.ShowPage("units.html"));
        QVERIFY(help.BackButton->isEnabled());
        // Going back returns to files.html, the page shown before units.html.
        help.BackButton->click();
        QCOMPARE(help.CurrentPage().fileName(), QStringLiteral("files.html"));
        // Every page of the contents exists.
        for (const char* page : {"index.html", "main-window.html", "compressor.html", "coil.html", "units.html",
                                 "reports.html", "files.html"})
            QVERIFY2(help.ShowPage(page), page);
        QVERIFY(messages.messages.empty());
        QVERIFY(!help.ShowPage("nothing.html"));
        // A missing page and a path leading out of the help folder both fail, each with one
        // message, and the page shown stays the same.
        QVERIFY(!help.ShowPage("../README.md"));
        QCOMPARE(messages.messages.size(), size_t(2));
        QVERIFY(QString::fromStdString(messages.messages[0]).startsWith("Help page not found: "));
        QCOMPARE(help.CurrentPage().fileName(), QStringLiteral("files.html")); // still the last page shown
        QUrl opened;
        // The browser hook is replaced so the button's URL is captured instead of opening a
        // browser.
        help.OpenInBrowser = [&](const QUrl& url) {
            opened = url;
            return true;
        };
        help.BrowserButton->click();
        QCOMPARE(opened.fileName(), QStringLiteral("files.html"));
    }

    void f1ShowsTheHelpPageOfTheWindowInUse()
    {
        QTemporaryDir dir;
        TFolderInputs inputs;
        inputs.environment = {{"HOME", dir.path().toStdString()}, {"PELKARON_DATA", PELKARON_SOURCE_DATA_DIR}};
        inputs.executablePath = dir.filePath("bin/pelkaron").toStdString();
        TAppContext context(inputs);
        // The help key is installed on the application. The returned object is owned here, so it
        // is deleted when the test ends.
        const std::unique_ptr<QObject> key(InstallHelpKey(*qApp, context));
        QDialog window;
        window.setProperty("helpPage", "units.html");
        auto* edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // F1 on a line edit shows the page named by the dialog that holds it.
        QTest::keyClick(edit, Qt::Key_F1);
        QVERIFY(context.Help().isVisible());
        QCOMPARE(context.Help().CurrentPage().fileName(), QStringLiteral("units.html"));
        // Closing the help window keeps it from outliving this test.
        context.Help().close();
    }

    void propertiesAcceptCancelAndKeepAsDefault()
    {
        QTemporaryDir dir;
        TAppContext context(ScratchInputs(dir));
        RecordingMessages messages;
        context.SetMessageSink(&messages);
        TPropertiesForm form(context);
        TProjectProperties props = form.Defaults();
        QCOMPARE(props.ProjectName, std::string());

        // A file that does not exist: no General page.
        form.Prepare(props, dir.filePath("none.aqx").toStdString());
        // Tab index 2 is the General page, which is hidden when the named file does not exist.
        QVERIFY(!form.Pages->isTabVisible(2));
        form.edProjectName->setText("old");
        QTest::keyClicks(form.edProjectName, " job");
        // Typing writes into props at once, before accept.
        QCOMPARE(props.ProjectName, std::string("old job"));
        QVERIFY(form.Modified());
        // Cancel restores props and the fields to the values held when Prepare was called.
        form.reject(); // Cancel: back to the values at activation
        QCOMPARE(props.ProjectName, std::string());
        QCOMPARE(form.edProjectName->text(), QString());

        const QString file = dir.filePath("coil.aqx");
        Write(file, QByteArray(2048, 'x'));
        form.Prepare(props, file.toStdString());
        QVERIFY(form.Pages->isTabVisible(2));
        // 2048 bytes / 1024 = 2.00 KB, shown together with the exact byte count.
        QCOMPARE(form.FileSizeLabel->text(), QStringLiteral("2.00 KB (2048 bytes)"));
        QCOMPARE(form.FileNameLabel->text(), QStringLiteral("coil.aqx"));
        QTest::keyClicks(form.edProjectName, "Cold store");
        QTest::keyClicks(form.edAuthor, "J. Doe");
        form.accept(); // not kept as default
        QCOMPARE(props.ProjectName, std::string("Cold store"));
        // Accepting without the check box leaves the defaults unchanged.
        QCOMPARE(form.Defaults().ProjectName, std::string());

        form.Prepare(props, file.toStdString());
        form.KeepCheckBox->setChecked(true);
        form.accept();
        // With the check box set, accept also stores the values as the defaults.
        QCOMPARE(form.Defaults().ProjectName, std::string("Cold store"));
        QVERIFY(messages.messages.empty());
    }
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
