// The "Units" window: its list of the application-wide unit choices, the
// Metric and Imperial commands, choosing in the list, and its placement.

#include "util/AppContext.h"
#include "util/UnitForm.h"
#include "util/controls/PropertyTree.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelkaron;

namespace {

TFolderInputs ScratchInputs(const QTemporaryDir& dir)
{
    TFolderInputs inputs;
    const std::string root = dir.path().toStdString();
    inputs.environment = {{"HOME", root}, {"XDG_CONFIG_HOME", root + "/config"}};
    inputs.executablePath = root + "/bin/pelkaron";
    inputs.programName = "PelkaronTest";
    return inputs;
}

QStringList ShownUnits(const TUnitForm& form)
{
    QStringList units;
    for (int i = 0; i < static_cast<int>(form.UnitsTree->Fields().size()); ++i)
        units << form.UnitsTree->ItemOf(i)->text(1);
    return units;
}

QStringList ChosenLabels(TAppContext& context)
{
    QStringList labels;
    for (const TUnitsCtrl& ctrl : context.Units().Items())
        labels << QString::fromStdString(ctrl.UnitLabel());
    return labels;
}

} // namespace

class UnitFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        context = std::make_unique<TAppContext>(ScratchInputs(dir));
        form = std::make_unique<TUnitForm>(*context);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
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
        QCOMPARE(form->UnitsTree->ItemOf(0)->text(0), QStringLiteral("Pressure  "));
        QCOMPARE(form->UnitsTree->topLevelItem(1)->childCount(), 2);
        QCOMPARE(ShownUnits(*form), (QStringList{"kPa", "m³/s", "m/s", "mm", "mm", "°C", "°C", "kW", "kW"}));
        QCOMPARE(form->UnitsTree->currentItem(), form->UnitsTree->ItemOf(0));
    }

    void metricAndImperial()
    {
        QSignalSpy changed(form.get(), &TUnitForm::unitsChanged);
        const QStringList imperial{"InchHg", "cfm", "fpm", "inch", "inch", "°F", "°F", "Btu/hr", "HP"};
        const QStringList metric{"kPa", "m³/s", "m/s", "mm", "mm", "°C", "°C", "W", "kW"};
        QTest::mouseClick(form->ImperialButton, Qt::LeftButton);
        QCOMPARE(ShownUnits(*form), imperial);
        QCOMPARE(ChosenLabels(*context), imperial);
        QTest::mouseClick(form->MetricButton, Qt::LeftButton);
        QCOMPARE(ShownUnits(*form), metric);
        QCOMPARE(ChosenLabels(*context), metric);
        QCOMPARE(changed.count(), 2);
    }

    void aChoiceInTheListTakesEffectAtOnce()
    {
        QSignalSpy changed(form.get(), &TUnitForm::unitsChanged);
        QTreeWidgetItem* temperature = form->UnitsTree->ItemOf(5);
        QCOMPARE(temperature->text(0), QStringLiteral("Temperature  "));
        form->UnitsTree->setCurrentItem(temperature, 0);
        auto* combo = qobject_cast<QComboBox*>(form->UnitsTree->ValueEditor(5));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("°C"));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(context->Units().Temperature().UnitLabel(), std::string("°F"));
        QCOMPARE(temperature->text(1), QStringLiteral("°F"));
        QCOMPARE(changed.count(), 1);

        // Saved with the other choices and read back by the next start.
        QVERIFY(context->SaveUnitSettings());
        TAppContext next(ScratchInputs(dir));
        QCOMPARE(next.Units().Temperature().UnitIndex(), 1);
    }

    void thePlacementIsKept()
    {
        form->resize(333, 277);
        form->move(40, 50);
        QTest::mouseClick(form->CloseButton, Qt::LeftButton);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        const TSettingsStore store = context->UserStore();
        QCOMPARE(store.ReadInteger("UnitForm", "Width", 0), 333);
        QCOMPARE(store.ReadInteger("UnitForm", "Height", 0), 277);
        TUnitForm again(*context);
        QCOMPARE(again.size(), QSize(333, 277));
        QVERIFY(again.minimumSize() == QSize(180, 200));
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TUnitForm> form;
};

QTEST_MAIN(UnitFormTest)
#include "UnitFormTest.moc"
