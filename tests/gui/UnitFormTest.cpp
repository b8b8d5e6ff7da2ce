// The "Units" window: its list of the application-wide unit choices, the
// Metric and Imperial commands, choosing in the list, and its placement.

#include "util/UnitForm.h"
#include "util/AppContext.h"
#include "util/controls/PropertyTree.h"

#include "gui/support/GuiTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelkaron;

namespace {

// Walks field indices through ItemOf and reads column 1, so category headings are skipped and
// there is one unit per choice, nine here.
QStringList ShownUnits(const TUnitForm& form)
{
    QStringList units;
    for (int i = 0; i < static_cast<int>(form.UnitsTree->Fields().size()); ++i)
        units << form.UnitsTree->ItemOf(i)->text(1);
    return units;
}

// Reads the labels the context itself holds, in Items() order. Comparing them with ShownUnits
// checks that a command changed the settings and not only the tree.
QStringList ChosenLabels(TAppContext& context)
{
    QStringList labels;
    for (const TUnitsCtrl& ctrl : context.Units().Items())
        labels << QString::fromStdString(ctrl.UnitLabel());
    return labels;
}

} // namespace

// Each test gets its own temporary folder, a context built on it and a shown, active form.
class UnitFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir));
        form = std::make_unique<TUnitForm>(*context);
        form->show();
        form->activateWindow();
        // Waits until the window is active, which the key and focus checks rely on.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        // The form was built on a reference to the context, so it is destroyed first.
        form.reset();
        context.reset();
    }

    void theListGroupsTheChoicesByCategory()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Units"));
        QCOMPARE(form->MetricButton->text(), QStringLiteral("Metric"));
        QCOMPARE(form->ImperialButton->text(), QStringLiteral("Imperial"));
        QStringList categories;
        for (int i = 0; i < form->UnitsTree->topLevelItemCount(); ++i)
            categories << form->UnitsTree->topLevelItem(i)->text(0);
        QCOMPARE(categories, (QStringList{"Barometer", "Air", "Coil model", "Thermo", "Duty"}));
        // Captions are shown as given, trailing spaces included.
        QCOMPARE(form->UnitsTree->ItemOf(0)->text(0), QStringLiteral("Pressure  "));
        // Air holds two choices, so ItemOf(1) and ItemOf(2) both fall under it.
        QCOMPARE(form->UnitsTree->topLevelItem(1)->childCount(), 2);
        QCOMPARE(ShownUnits(*form), (QStringList{"kPa", "m³/s", "m/s", "mm", "mm", "°C", "°C", "kW", "kW"}));
        // The first choice, not a heading, is current when the window opens.
        QCOMPARE(form->UnitsTree->currentItem(), form->UnitsTree->ItemOf(0));
        // The current item of an inactive window is not drawn as the active selection.
        const QPalette palette = form->UnitsTree->palette();
        QVERIFY(palette.color(QPalette::Inactive, QPalette::Highlight) !=
                palette.color(QPalette::Active, QPalette::Highlight));
    }

    void metricAndImperial()
    {
        QSignalSpy changed(form.get(), &TUnitForm::unitsChanged);
        // The list of the current item is open: its old unit must not win over the
        // command's when the command comes without a click that closes the list.
        form->UnitsTree->setCurrentItem(form->UnitsTree->ItemOf(5), 1);
        QVERIFY(qobject_cast<QComboBox*>(form->UnitsTree->ValueEditor(5)));
        const QStringList imperial{"InchHg", "cfm", "fpm", "inch", "inch", "°F", "°F", "Btu/hr", "HP"};
        const QStringList metric{"kPa", "m³/s", "m/s", "mm", "mm", "°C", "°C", "W", "kW"};
        // click() presses the button in code, with no mouse event that could close the open list
        // first. The later mouseClick covers a real click.
        form->ImperialButton->click();
        QCOMPARE(ShownUnits(*form), imperial);
        // Each command updates both the tree and the context, in the same order.
        QCOMPARE(ChosenLabels(*context), imperial);
        QTest::mouseClick(form->MetricButton, Qt::LeftButton);
        // Metric is not the starting set: item 7 becomes W where the window opened with kW.
        QCOMPARE(ShownUnits(*form), metric);
        QCOMPARE(ChosenLabels(*context), metric);
        // One unitsChanged signal for each command.
        QCOMPARE(changed.count(), 2);
        // The commands leave the current item where it was.
        QCOMPARE(form->UnitsTree->currentItem(), form->UnitsTree->ItemOf(5));
    }

    void aChoiceInTheListTakesEffectAtOnce()
    {
        QSignalSpy changed(form.get(), &TUnitForm::unitsChanged);
        QTreeWidgetItem* temperature = form->UnitsTree->ItemOf(5);
        // Item 5 is Temperature under Thermo.
        QCOMPARE(temperature->text(0), QStringLiteral("Temperature  "));
        form->UnitsTree->setCurrentItem(temperature, 0);
        auto* combo = qobject_cast<QComboBox*>(form->UnitsTree->ValueEditor(5));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("°C"));
        // F4 opens the list; Down and Enter choose in it.
        QTest::keyClick(combo, Qt::Key_F4);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        // The choice reaches the context as soon as the list closes, without leaving the row.
        QCOMPARE(context->Units().Temperature().UnitLabel(), std::string("°F"));
        QCOMPARE(temperature->text(1), QStringLiteral("°F"));
        QCOMPARE(changed.count(), 1);

        // Saved with the other choices and read back by the next start.
        QVERIFY(context->SaveUnitSettings());
        // A second context on the same folder reads them back. One Down from °C gave °F, which is
        // stored as index 1.
        TAppContext next(test::ScratchInputs(dir));
        QCOMPARE(next.Units().Temperature().UnitIndex(), 1);
    }

    // Up and Down move between the items (never onto a category heading)
    // and leave the units alone; Tab goes on to the buttons.
    void theKeysMoveBetweenRows()
    {
        QSignalSpy changed(form.get(), &TUnitForm::unitsChanged);
        TVirtualPropertyTree* tree = form->UnitsTree;
        tree->setFocus();
        const QRect pressure = tree->visualItemRect(tree->ItemOf(0));
        // The click lands 5 pixels into column 1 of the Pressure row, making that row current.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(tree->columnViewportPosition(1) + 5, pressure.center().y()));
        QCOMPARE(tree->currentItem(), tree->ItemOf(0));
        const QStringList before = ShownUnits(*form);
        // Keys go to whichever widget holds focus at that moment, which may be the value editor
        // rather than the tree itself.
        const auto focused = [] { return QApplication::focusWidget(); };
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(tree->currentItem(), tree->ItemOf(1)); // past the heading "Air"
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(tree->currentItem(), tree->ItemOf(2));
        QTest::keyClick(focused(), Qt::Key_Up);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(tree->currentItem(), tree->ItemOf(0));
        QTest::keyClick(focused(), Qt::Key_Up); // the first item stays
        QCOMPARE(tree->currentItem(), tree->ItemOf(0));
        QTest::keyClick(focused(), Qt::Key_End);
        // End goes to the last of the nine choices.
        QCOMPARE(tree->currentItem(), tree->ItemOf(8));
        QCOMPARE(ShownUnits(*form), before);
        // Moving between rows neither changes a unit nor emits unitsChanged.
        QCOMPARE(changed.count(), 0);

        // Alt+Down opens the current item's list.
        QTest::keyClick(focused(), Qt::Key_Down, Qt::AltModifier);
        auto* combo = qobject_cast<QComboBox*>(tree->ValueEditor(8));
        QVERIFY(combo);
        QTRY_VERIFY(combo->view()->isVisible());
        // Escape closes the list without choosing; the count checked at the end stays zero.
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());

        // Tab leaves the list for the buttons, and comes round again.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), form->MetricButton);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), form->ImperialButton);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), form->CloseButton);
        QTest::keyClick(focused(), Qt::Key_Tab);
        // After Close, Tab wraps back to the tree or to an editor inside it.
        QVERIFY(focused() == tree || tree->isAncestorOf(focused()));
        QCOMPARE(changed.count(), 0);
    }

    // At its smallest the window still shows every caption and every unit whole.
    void everyValueIsReadableAtTheMinimumSize()
    {
        form->resize(form->minimumSize());
        QVERIFY(form->minimumWidth() >= 180 && form->minimumHeight() >= 200);
        QApplication::processEvents();
        TVirtualPropertyTree* tree = form->UnitsTree;
        QVERIFY(tree->columnWidth(1) >= tree->NeededValueWidth());
        // The two columns fit within the viewport, so nothing needs horizontal scrolling.
        QVERIFY(tree->columnWidth(0) + tree->columnWidth(1) <= tree->viewport()->width());
        // On failure the message lists every width involved.
        QVERIFY2(tree->columnWidth(0) >= tree->NeededCaptionWidth(),
                 qPrintable(QStringLiteral("%1 < %2, viewport %3, values %4, window %5")
                                .arg(tree->columnWidth(0))
                                .arg(tree->NeededCaptionWidth())
                                .arg(tree->viewport()->width())
                                .arg(tree->NeededValueWidth())
                                .arg(form->width())));
        // Wide, the values take the room the captions leave.
        form->resize(600, 400);
        QApplication::processEvents();
        // When the window is wide, the caption column keeps exactly its needed width and the value
        // column takes the rest of the viewport.
        QCOMPARE(tree->columnWidth(0), tree->NeededCaptionWidth());
        QCOMPARE(tree->columnWidth(0) + tree->columnWidth(1), tree->viewport()->width());
    }

    void thePlacementIsKept()
    {
        form->resize(333, 277);
        form->move(40, 50);
        // Close accepts the dialog and stores its placement.
        QTest::mouseClick(form->CloseButton, Qt::LeftButton);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        const TSettingsStore store = context->UserStore();
        // The size is stored under "UnitForm" as Width and Height. The default 0 would show here
        // if nothing had been stored.
        QCOMPARE(store.ReadInteger("UnitForm", "Width", 0), 333);
        QCOMPARE(store.ReadInteger("UnitForm", "Height", 0), 277);
        // A new form on the same context reopens at the stored size and still keeps its minimum.
        TUnitForm again(*context);
        QCOMPARE(again.size(), QSize(333, 277));
        QVERIFY(again.minimumWidth() >= 180 && again.minimumHeight() >= 200);
    }

private:
    // Declared first, the folder outlives the context and form that cleanup resets.
    QTemporaryDir dir;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TUnitForm> form;
};

QTEST_MAIN(UnitFormTest)
#include "UnitFormTest.moc"
