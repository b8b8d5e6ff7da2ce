// Every window comes back where the user left it: moved and resized, closed,
// made again, each from its own section of the user's settings. Also a
// title of its own and the program's icon on every window.

#include "app/CompForm.h"
#include "app/ModelsForm.h"
#include "app/PelkaronForm.h"
#include "app/RefrigTypeForm.h"
#include "app/RepSettingsForm.h"
#include "app/TryOut.h"
#include "base/Messages.h"
#include "coildlg/ACCForm.h"
#include "coildlg/AltBaromForm.h"
#include "coildlg/CalibrateForm.h"
#include "coildlg/CoilMakerForm.h"
#include "coildlg/CoilSettingsForm.h"
#include "coildlg/FatForm.h"
#include "coildlg/SelectLocationForm.h"
#include "equipment/Calibration.h"
#include "equipment/CondCoil.h"
#include "report/DataChart.h"
#include "report/PreviewForm.h"
#include "report/PsyChartForm.h"
#include "report/ReportForm.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/HelpForm.h"
#include "util/IniEditForm.h"
#include "util/ProgramIcon.h"
#include "util/PropertiesForm.h"
#include "util/UnitForm.h"
#include "util/controls/EntryGrid.h"

#include "gui/support/GuiTestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string_view>

using namespace pelkaron;

namespace {

/// One window of the program, made as the program makes it.
struct Window {
    // Names the settings section the window's placement is expected under. The window's objectName
    // must equal it too, because the first test compares the two.
    const char* section;
    /// False for the small dialogs that keep only their position (their
    /// size is what their content needs).
    bool withSize;
    // Builds the window from a context the way the program does. The placement test calls it twice
    // on one context, before and after closing, so the second window must find what the first one
    // stored.
    std::function<std::unique_ptr<QWidget>(TAppContext&)> make;
};

// For forms whose constructor takes only the context and needs no further setup.
template <class Form>
Window Plain(const char* section, bool withSize)
{
    return {section, withSize, [](TAppContext& c) -> std::unique_ptr<QWidget> { return std::make_unique<Form>(c); }};
}

// Both tests walk this list. An entry added here is checked for title, icon, help page, placement
// and size. A window that stores its placement only once shown belongs under withSize false.
const Window kWindows[] = {
    Plain<TUnitForm>("UnitForm", true),
    {"TryOutForm", true,
     [](TAppContext& c) -> std::unique_ptr<QWidget> {
         // Unlike the Plain entries, this form is built bare, set up by SetUpTryOut, and only then
         // told which store keeps its placement.
         auto form = std::make_unique<TTechForm>();
         SetUpTryOut(*form, c);
         form->KeepPlacement(c.UserStore());
         return form;
     }},
    Plain<TPelkaronForm>("MainForm", true),
    Plain<TCompForm>("CompForm", true),
    Plain<TRefrigTypeForm>("RefrigTypeForm", true),
    Plain<TModelsForm>("ModelsForm", true),
    Plain<TRepSettingsForm>("RepSettingsForm", true),
    Plain<TReportForm>("ReportForm", true),
    Plain<TViewForm>("ViewForm", true),
    Plain<TPreviewForm>("PreviewForm", true),
    Plain<TIniEditForm>("IniEditForm", true),
    Plain<TPropertiesForm>("PropertiesForm", false),
    Plain<TDataChart>("DataChart", true),
    Plain<TPsyChartForm>("PsyChart", true),
    Plain<TCoilMakerForm>("CoilMakerForm", true),
    {"CoilSettingsForm", false,
     [](TAppContext& c) -> std::unique_ptr<QWidget> {
         // The coil is bound after construction, from the equipment the same context owns.
         auto form = std::make_unique<TCoilSettingsForm>(c);
         form->BindCoil(c.Equipment().Coil());
         return form;
     }},
    Plain<TAltBaromForm>("AltBaromForm", false),
    Plain<TSelectLocationForm>("SelectLocationForm", true),
    {"ACCForm", true,
     [](TAppContext& c) -> std::unique_ptr<QWidget> { return std::make_unique<TACCForm>(c, c.Equipment().Coil()); }},
    Plain<TFatForm>("FatForm", true),
    {"CalibrateForm", true,
     [](TAppContext& c) -> std::unique_ptr<QWidget> {
         // This form gets a calibration file name, not the context, so placement keeping is
         // attached by hand with the user store.
         auto form = std::make_unique<TCalibrateForm>(CalFileName(c.Folders().UserSharedData(), "pelkaron"));
         form->KeepPlacement(c.UserStore());
         return form;
     }},
};

} // namespace

// Qt Test runs each private slot as one test function.
class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    // Each window gets its own temporary folder and context, so no section written for an earlier
    // window can satisfy a later one.
    void everyWindowComesBackWhereItWasLeft()
    {
        for (const Window& w : kWindows) {
            QTemporaryDir dir;
            TAppContext context(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
            RecordingMessages messages; // no compressor or range in a scratch folder
            // Messages raised while the windows are built go to the recorder, so they do not stop
            // the run.
            context.SetMessageSink(&messages);
            std::unique_ptr<QWidget> window = w.make(context);
            // The section name doubles as the objectName, so a renamed form fails here rather than
            // silently storing under another section.
            QCOMPARE(window->objectName(), QString::fromLatin1(w.section));
            window->show();
            // Size and position are set only after the window is mapped, so they act on a real
            // window.
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QSize size = window->size();
            if (w.withSize) {
                // The size grows past both the current size and the minimum, so the restored size
                // cannot be a default. For example, 400x300 with a 420x280 minimum expands to
                // 420x300, then becomes 457x323.
                size = size.expandedTo(window->minimumSize()) + QSize(37, 23);
                window->resize(size);
            }
            window->move(61, 47);
            // The position compared later is the one read back after the move, not the requested
            // 61,47.
            const QPoint where = window->pos();
            window->close();
            // Closing and destroying the window is what must leave its section in the user store.
            window.reset();
            QVERIFY2(context.UserStore().SectionExists(w.section), w.section);

            // The second window is built from the same context, so it reads the store the first
            // one wrote. Its position is checked before it is shown.
            std::unique_ptr<QWidget> again = w.make(context);
            QVERIFY2(again->pos() == where,
                     qPrintable(QStringLiteral("%1 at %2,%3, left at %4,%5")
                                    .arg(QLatin1String(w.section))
                                    .arg(again->x())
                                    .arg(again->y())
                                    .arg(where.x())
                                    .arg(where.y())));
            // Sized windows must have their size back before showing. The other dialogs are shown
            // first and are compared against the unchanged size read before closing.
            if (!w.withSize) { // the layout gives the size when the dialog shows
                again->show();
                QVERIFY(QTest::qWaitForWindowExposed(again.get()));
            }
            QVERIFY2(again->size() == size, w.section);
        }
    }

    // The help window belongs to the program's context: a new start finds it
    // where the last one left it.
    void theHelpWindowComesBackWhereItWasLeft()
    {
        // One folder serves both contexts, so the second context reads what the first one stored.
        QTemporaryDir dir;
        QPoint where;
        QSize size;
        {
            // The inner block destroys this context, and the help window with it, before the
            // second context is made.
            TAppContext context(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
            THelpForm& help = context.Help();
            QVERIFY(help.ShowPage(QString::fromLatin1(THelpForm::kContents)));
            QVERIFY(QTest::qWaitForWindowExposed(&help));
            size = help.size() + QSize(41, 19);
            help.resize(size);
            help.move(83, 29);
            where = help.pos();
            help.close();
        }
        // A fresh context stands in for a new start of the program. Its help window must take the
        // stored size and position.
        TAppContext context(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
        QCOMPARE(context.Help().size(), size);
        QCOMPARE(context.Help().pos(), where);
    }

    void everyWindowHasATitleAndTheProgramsIcon()
    {
        // The application icon is set first, so each window's icon can be compared with it by
        // cache key.
        QApplication::setWindowIcon(ProgramIcon());
        QTemporaryDir dir;
        TAppContext context(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
        RecordingMessages messages;
        context.SetMessageSink(&messages);
        for (const Window& w : kWindows) {
            std::unique_ptr<QWidget> window = w.make(context);
            // A window's title must be set and must not be "Inspector".
            QVERIFY2(!window->windowTitle().isEmpty() && window->windowTitle() != QStringLiteral("Inspector"),
                     w.section);
            QVERIFY(!window->windowIcon().isNull());
            // Equal cache keys mean the window shows the same icon the application was given.
            QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
            // F1 shows a page that is there; the windows of the entry
            // controls have a page of their own.
            const QString page = THelpForm::PageOf(window.get());
            // Only these two entries must have a help page other than the contents page. Every
            // other window may fall back to it.
            if (w.section == std::string_view("UnitForm") || w.section == std::string_view("TryOutForm"))
                QVERIFY2(page != QLatin1String(THelpForm::kContents), w.section);
            // The part before any anchor names the file. For example, "units.html#rows" gives
            // "units.html", while a page without '#' is kept whole.
            const QString file = page.section(QLatin1Char('#'), 0, 0);
            QVERIFY2(QFileInfo::exists(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/help/") + file), qPrintable(page));
        }
        // The icon must yield a non-empty picture at 32 pixels.
        QVERIFY(!ProgramIcon().pixmap(32).isNull());
    }
};

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"
