// The windowed program.
//
//   pelkaron                     run
//   pelkaron FILE...             run and open the files: a range file (.qrd)
//                                becomes the open range, a chart file (.psy)
//                                opens in the psychrometric chart, a coil data
//                                file (.aqx) in the condenser coil dialog, other
//                                files open in the text editor; while Pelkaron runs,
//                                the running program opens them and this one ends
//   pelkaron --screenshot DIR [FILE.qrd]
//                                draw every window into DIR/<objectName>.png
//                                (the main window with FILE, default the sample
//                                range, its shown model solved), then end
//                                (app/Screenshots.cpp)
//   pelkaron --startup-time      start, print the time to the first window
//                                drawn to standard error, and end
//   pelkaron --help | --version  print the options or the version (no display needed)

#include "app/Application.h"
#include "app/PelkaronForm.h"
#include "app/Screenshots.h"
#include "app/Startup.h"
#include "base/Messages.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/ConfirmChangeDlg.h"
#include "util/InstanceChannel.h"
#include "util/ProgramIcon.h"
#include "util/QtText.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QSplashScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

using namespace pelkaron;

namespace {

struct TArguments {
    QString screenshotDir;
    QString screenshotRange; // the range the main window's pictures show (default: the sample range)
    QStringList files;
    bool startupTime = false;
};

TArguments ReadArguments()
{
    TArguments a;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshot") && i + 1 < args.size()) {
            a.screenshotDir = args[++i];
            if (i + 1 < args.size() && args[i + 1].endsWith(QLatin1String(".qrd"), Qt::CaseInsensitive))
                a.screenshotRange = args[++i];
        } else if (args[i] == QLatin1String("--startup-time"))
            a.startupTime = true;
        else if (!args[i].startsWith(QLatin1String("--")))
            a.files << args[i];
    }
    return a;
}

const char* const kHelp = "Usage: pelkaron [FILE...]\n"
                          "       pelkaron --screenshot DIR\n"
                          "       pelkaron --startup-time\n"
                          "Pelkaron designs ranges of air-cooled condensing units (see pelkaron(1)).\n\n"
                          "  FILE              a range file (.qrd) becomes the open range, a chart file (.psy)\n"
                          "                    opens in the psychrometric chart, a coil data file (.aqx)\n"
                          "                    becomes the unit's coil in the condenser coil dialog, other\n"
                          "                    files open in the text editor; while Pelkaron runs, the\n"
                          "                    running program opens them\n"
                          "  --screenshot DIR  draw every window into DIR/<window name>.png and end\n"
                          "  --startup-time    print the time to the first window drawn and end\n"
                          "  --help            this text\n"
                          "  --version         the program version\n";

/// Answers --help and --version before any window system is needed; true
/// when it did.
bool PrintInfo(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("pelkaron %s\n", qPrintable(TAboutBox::Version()));
            return true;
        }
    }
    return false;
}

int Run(TApplication& app, const TArguments& args, const QElapsedTimer& clock)
{
    if (!args.screenshotDir.isEmpty()) {
        // Nobody is there to close a message box: messages go to standard error.
        struct : MessageSink {
            void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
        } printed;
        TAppContext context(TStandardFolders::SystemInputs());
        context.SetMessageSink(&printed);
        return TakeScreenshots(context, args.screenshotDir, args.screenshotRange);
    }

    // One program per user: a second start hands its files to the first.
    TInstanceServer server;
    const QString socket = TInstanceServer::SocketPath(QStringLiteral("pelkaron"));
    if (!args.startupTime && !server.Listen(socket)) {
        if (TInstanceServer::Send(socket, args.files))
            return 0;
        std::fprintf(stderr, "Pelkaron is running but did not answer at %s\n", qPrintable(socket));
        return 1;
    }

    TInstallNotice notice;
    TStartupHooks hooks;
    hooks.confirmer = &notice;
    hooks.chooseCompressorFolder = [] {
        return ToStd(QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Folder of the compressor files")));
    };
    TStartup start = RunStartup(TStandardFolders::SystemInputs(), hooks);
    TAppContext& context = *start.context;
    app.SetMessageSink(&context.Messages());
    InstallHelpKey(app, context);

    std::unique_ptr<QSplashScreen> splash;
    QElapsedTimer splashClock;
    if (start.splash) {
        splash = std::make_unique<QSplashScreen>(TAboutBox::SplashPicture(context.UserStore()));
        splash->show();
        splashClock.start();
        QApplication::processEvents();
    }

    TPelkaronForm shell(context);
    QObject::connect(&server, &TInstanceServer::filesReceived, &shell, [&shell](const QStringList& files) {
        shell.raise();
        shell.activateWindow();
        for (const QString& file : files)
            shell.OpenFile(file);
    });
    shell.show();
    if (!args.startupTime)
        shell.OfferRecovery();
    for (const QString& file : args.files)
        shell.OpenFile(file);

    if (splash) {
        // The splash stays up for two seconds in all (the window is usable meanwhile).
        const auto left = std::max<qint64>(0, 2000 - splashClock.elapsed());
        QTimer::singleShot(static_cast<int>(left), &shell, [&splash, &shell] { splash->finish(&shell); });
    }
    if (args.startupTime) {
        QTimer::singleShot(0, &shell, [&clock, &shell] {
            std::fprintf(stderr, "first window after %lld ms\n", static_cast<long long>(clock.elapsed()));
            shell.close();
        });
    }
    const int rc = app.exec();
    app.SetMessageSink(nullptr);
    context.SaveUnitSettings();
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    if (PrintInfo(argc, argv))
        return 0;
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelkaron"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelkaron"));
    app.setWindowIcon(ProgramIcon());
    QApplication::setApplicationVersion(TAboutBox::Version());
    FixNumberFormat();

    try {
        return Run(app, ReadArguments(), clock);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Pelkaron"), ToQ(e.what()));
        return 1;
    }
}
