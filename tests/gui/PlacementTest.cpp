// Every window comes back where the user left it: moved and resized, closed,
// made again, each from its own section of the user's settings. Also a
// title of its own and the program's icon on every window.

#include "app/TryOut.h"
#include "util/AppContext.h"
#include "util/HelpForm.h"
#include "util/ProgramIcon.h"
#include "util/UnitForm.h"
#include "util/controls/EntryGrid.h"

#include "gui/support/GuiTestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace pelkaron;

namespace {

/// One window of the program, made as the program makes it.
struct Window {
    const char* section;
    std::function<std::unique_ptr<QWidget>(TAppContext&)> make;
};

const Window kWindows[] = {
    {"UnitForm", [](TAppContext& c) -> std::unique_ptr<QWidget> { return std::make_unique<TUnitForm>(c); }},
    {"TryOutForm",
     [](TAppContext& c) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<TTechForm>();
         SetUpTryOut(*form, c);
         form->KeepPlacement(c.UserStore());
         return form;
     }},
};

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowComesBackWhereItWasLeft()
    {
        for (const Window& w : kWindows) {
            QTemporaryDir dir;
            TAppContext context(test::ScratchInputs(dir));
            std::unique_ptr<QWidget> window = w.make(context);
            QCOMPARE(window->objectName(), QString::fromLatin1(w.section));
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            const QSize size = window->size().expandedTo(window->minimumSize()) + QSize(37, 23);
            window->resize(size);
            window->move(61, 47);
            const QPoint where = window->pos();
            window->close();
            QVERIFY2(context.UserStore().SectionExists(w.section), w.section);
            window.reset();

            std::unique_ptr<QWidget> again = w.make(context);
            QCOMPARE(again->size(), size);
            QCOMPARE(again->pos(), where);
        }
    }

    void everyWindowHasATitleAndTheProgramsIcon()
    {
        QApplication::setWindowIcon(ProgramIcon());
        QTemporaryDir dir;
        TAppContext context(test::ScratchInputs(dir));
        for (const Window& w : kWindows) {
            std::unique_ptr<QWidget> window = w.make(context);
            QVERIFY2(!window->windowTitle().isEmpty() && window->windowTitle() != QStringLiteral("Inspector"),
                     w.section);
            QVERIFY(!window->windowIcon().isNull());
            QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
            // F1 shows a page of its own, which is there.
            const QString page = THelpForm::PageOf(window.get());
            QVERIFY2(page != QLatin1String(THelpForm::kContents), w.section);
            QVERIFY2(QFileInfo::exists(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/help/") + page), qPrintable(page));
        }
        QVERIFY(!ProgramIcon().pixmap(32).isNull());
    }
};

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"
