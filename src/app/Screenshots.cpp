#include "app/Screenshots.h"

#include "app/TryOut.h"
#include "util/AppContext.h"
#include "util/UnitForm.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace pelkaron {

TShotWriter::TShotWriter(QString dir) : dir_(std::move(dir)) {}

void TShotWriter::Shoot(QWidget& window, const QString& name)
{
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
    const QPixmap picture = window.grab();
    const QString path = QDir(dir_).filePath(file);
    if (picture.isNull() || !picture.save(path))
        failures_ << QStringLiteral("%1: not written").arg(path);
    else
        written_ << path;
}

const std::vector<TScreenshotEntry>& ScreenshotTable()
{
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
    };
    return table;
}

int TakeScreenshots(TAppContext& context, const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "Unable to create the folder %s\n", qPrintable(dir));
        return 1;
    }
    TShotWriter shots(dir);
    for (const TScreenshotEntry& entry : ScreenshotTable()) {
        try {
            entry(context, shots);
        } catch (const std::exception& e) {
            shots.Fail(QString::fromStdString(e.what()));
        }
    }
    for (const QString& failure : shots.Failures())
        std::fprintf(stderr, "Screenshot failed: %s\n", qPrintable(failure));
    return shots.Failures().isEmpty() ? 0 : 1;
}

} // namespace pelkaron
