// The windowed program. Until the main window exists it opens the "Units"
// window and a tool window with an entry grid of every kind of row the coil
// dialog uses, so that each control can be tried with mouse and keyboard.
//
//   pelkaron                     run
//   pelkaron --screenshot DIR    draw every window into DIR/<objectName>.png,
//                                then end (app/Screenshots.cpp)

#include "util/AppContext.h"
#include "util/UnitForm.h"
#include "app/Screenshots.h"
#include "app/TryOut.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

using namespace pelkaron;

namespace {

int Run(QApplication& app, const QString& screenshotDir)
{
    TAppContext context(TStandardFolders::SystemInputs());

    if (!screenshotDir.isEmpty())
        return TakeScreenshots(context, screenshotDir);

    TUnitForm units(context);
    TTechForm tool;
    SetUpTryOut(tool, context);
    QObject::connect(&units, &TUnitForm::unitsChanged, &tool, [&] { ApplyTryOutUnits(tool, context.Units()); });

    units.show();
    tool.move(units.frameGeometry().right() + 20, units.y());
    tool.show();
    const int rc = app.exec();
    context.SaveUnitSettings();
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelkaron"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelkaron"));

    QString screenshotDir;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        if (args[i] == QLatin1String("--screenshot") && i + 1 < args.size())
            screenshotDir = args[++i];

    try {
        return Run(app, screenshotDir);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Pelkaron"), QString::fromStdString(e.what()));
        return 1;
    }
}
