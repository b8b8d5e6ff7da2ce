// Entry grids: definition lines become rows (or columns) with the right
// editors and aids; spin, pick list, check box and editor button; units
// changed through the unit cell keep the values.

#include "util/controls/ColGrid.h"
#include "util/controls/EntryGrid.h"
#include "util/controls/InplaceEdit.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace pelkaron;

namespace {

const QStringList kLines = {
    QStringLiteral("Property; Value; Units"),
    QStringLiteral("Coil Model; %s; ; PE"),
    QStringLiteral("Barometer; %0.3f; kPa; PE; 70; 120"),
    QStringLiteral("On Coil; %0.1f/%0.1f; °C; PE; 0; 55"),
    QStringLiteral("Air Volume; %0.3f; m³/s; NPE; 0.1; 20"),
    QStringLiteral("Refrigerant; enum; ; R22"),
    QStringLiteral("Calculate; enum; ; Heat Rejection; Coil Size; Rating"),
    QStringLiteral("Fin Pitch; %0.1f; ; Spin; 0; 10; 0.5"),
    QStringLiteral("Wet Coil; check"),
};

void TypeIntoCell(TxStringGrid& grid, const QString& text)
{
    QTest::keyClicks(&grid, text.left(1));
    if (TxInplaceEdit* editor = grid.InplaceEditor())
        QTest::keyClicks(editor, text.mid(1));
}

/// Answers the units chooser about to open: `steps` down, then Enter.
void AnswerChooser(int steps)
{
    QTimer::singleShot(0, [steps] {
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        auto* list = popup->findChild<QListWidget*>();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

} // namespace

class EntryGridTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        grid = std::make_unique<TEntryGrid>();
        grid->SetMessageSink(&messages);
        grid->resize(300, 260);
        grid->show();
        grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(grid.get()));
        messages.messages.clear();
    }

    void cleanup() { grid.reset(); }

    void emptyLinesGiveAHeaderAndOneRow()
    {
        grid->SetLines({});
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->ColCount(), 3);
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->FixedCols(), 0);
        QCOMPARE(grid->ColWidths(0), 90);
        QCOMPARE(grid->ColWidths(1), 60);
        QCOMPARE(grid->ColWidths(2), 50);
    }

    void linesBecomeRowsWithTheirEditors()
    {
        grid->SetLines(kLines);
        QVERIFY(messages.messages.empty());
        QCOMPARE(grid->RowCount(), 9);
        QCOMPARE(grid->Rows(0), (QStringList{"Property", "Value", "Units"}));
        QCOMPARE(grid->Rows(2), (QStringList{"Barometer", "0.000", "kPa"}));
        QCOMPARE(grid->Rows(3), (QStringList{"On Coil", "0.0/0.0", "°C"}));
        QCOMPARE(grid->Cells(1, 5), QStringLiteral("R22"));
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Heat Rejection"));
        QCOMPARE(grid->Cells(1, 8), QString());

        struct Expect {
            int row;
            bool editor, propEd, spin, pullDown;
        };
        for (const Expect& e : {Expect{1, true, true, false, false}, Expect{2, true, true, false, false},
                                Expect{4, true, false, false, false}, Expect{5, false, false, false, true},
                                Expect{7, true, false, true, false}, Expect{8, false, false, false, false}}) {
            grid->SetCurrentCell(1, e.row);
            QCOMPARE(grid->PropertyEditorButton()->isVisible(), e.propEd);
            QCOMPARE(grid->SpinUpButton()->isVisible(), e.spin);
            QCOMPARE(grid->SpinDownButton()->isVisible(), e.spin);
            QCOMPARE(grid->PullDownButton()->isVisible(), e.pullDown);
            QCOMPARE(grid->CanEditShow(1, e.row), e.editor);
        }
        // Captions and units never take the cursor or the editor.
        grid->SetCurrentCell(0, 4);
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 4);
        QVERIFY(!grid->CanEditShow(2, 4));
        QVERIFY(!grid->CanEditShow(0, 4));
    }

    void aLineWithoutARangeBecomesAText()
    {
        grid->SetLines({QStringLiteral("Property; Value; Units"), QStringLiteral("Air; %0.3f; m³/s; NPE"),
                        QStringLiteral("Fins; %d; ; Spin; 1; 40")});
        QCOMPARE(messages.messages, (std::vector<std::string>{"Error initialising Air"}));
        QCOMPARE(grid->Rows(1), (QStringList{"Air", "", "m³/s"}));
        QVERIFY(!grid->NumField(1));
        QVERIFY(grid->NumField(2));
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("0"));
    }

    void valuesTravelInBaseUnits()
    {
        grid->SetLines(kLines);
        grid->SetRowUnits(2, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        grid->SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 1, 0);
        grid->SetCellValue(1, 2, 101.325);
        grid->SetCellValue(1, 3, std::string("25/17"));
        grid->SetCellValue(1, 6, 1LL);
        grid->SetCellValue(1, 8, true);
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("101.325"));
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("77.0/62.6"));
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("°F"));
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));
        QCOMPARE(grid->Cells(1, 8), QStringLiteral("[x]"));
        QCOMPARE(grid->GetCellValue(1, 2), TFieldValue(101.325));
        QCOMPARE(grid->GetCellValue(1, 3), TFieldValue(std::string("25.0/17.0")));
        QCOMPARE(grid->GetCellValue(1, 6), TFieldValue(1LL));
        QCOMPARE(grid->GetCellValue(1, 8), TFieldValue(true));
        QCOMPARE(grid->GetCellValue(0, 2), TFieldValue(std::string("Barometer")));
        // An empty pair reads as 0.0/0.0 (in °F: -17.8 °C each).
        grid->SetCells(1, 3, QString());
        QCOMPARE(grid->GetCellValue(1, 3), TFieldValue(std::string("-17.8/-17.8")));

        // The range follows the unit: 70 .. 120 kPa in Psi.
        grid->SetRowUnitsValue(2, 1);
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("14.6959"));
        QCOMPARE(grid->Cells(2, 2), QStringLiteral("Psi"));
        QVERIFY(qAbs(grid->RowRangeHi(2) - 17.4045) < 1e-3);
        QCOMPARE(grid->RowUnitsValue(2), 1);
        QCOMPARE(grid->RowUnitsType(2), utPressureBar);
        QVERIFY(grid->RowHasUnits(2));
        QVERIFY(!grid->RowHasUnits(4));
        // The cell holds the shown text, so the value is as exact as the Psi figure.
        QVERIFY(qAbs(FieldValueAsFloat(grid->GetCellValue(1, 2), 0) - 101.325) < 1e-3);
    }

    void aClickOnTheUnitChoosesAnother()
    {
        grid->SetLines(kLines);
        grid->SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 0, 0);
        grid->SetCellValue(1, 3, std::string("25/17"));
        QSignalSpy after(grid.get(), &TxEditGrid::afterRightClick);
        AnswerChooser(1);
        const QRect unitCell = grid->visualRect(grid->IndexOf(2, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, unitCell.center());
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("77.0/62.6"));
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("°F"));
        QCOMPARE(after.count(), 1);
        QCOMPARE(after.front().at(0).toInt(), 3);
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 3);
        QCOMPARE(grid->GetCellValue(1, 3), TFieldValue(std::string("25.0/17.0")));
    }

    void aTwoColumnGridShowsTheUnitInTheCaption()
    {
        TEntryGrid two;
        two.SetColCount(2);
        two.SetLines({QStringLiteral("Property; Value"), QStringLiteral("Pressure,kPa; %0.3f; ; ; 0; 500")});
        two.SetRowUnits(1, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        QCOMPARE(two.Cells(0, 1), QStringLiteral("Pressure,kPa"));
        two.SetRowUnitsValue(1, 1);
        QCOMPARE(two.Cells(0, 1), QStringLiteral("Pressure,Psi"));
    }

    void typedValuesAreCheckedAgainstTheRowsRange()
    {
        grid->SetLines(kLines);
        grid->SetRowUnits(2, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->SetCurrentCell(1, 2);
        grid->setFocus();
        TypeIntoCell(*grid, QStringLiteral("150"));
        QSignalSpy beeped(grid->InplaceEditor(), &TxCustomEdit::beeped);
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("120.000"));
        QCOMPARE(beeped.count(), 1);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.front().at(1).toInt(), 2);

        // A click on another row's caption finishes the edit and selects that row's value.
        grid->SetCurrentCell(1, 4);
        TypeIntoCell(*grid, QStringLiteral("2.5"));
        const QRect caption = grid->visualRect(grid->IndexOf(0, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, caption.center());
        QVERIFY(!grid->IsEditing());
        QCOMPARE(grid->Cells(1, 4), QStringLiteral("2.500"));
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(done.count(), 2);
    }

    void spinSteps()
    {
        grid->SetLines(kLines);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->SetCurrentCell(1, 7);
        grid->SetCells(1, 7, QStringLiteral("1.2"));
        grid->SpinUp();
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("1.5"));
        grid->SetCells(1, 7, QStringLiteral("1.2"));
        QTest::mouseClick(grid->SpinDownButton(), Qt::LeftButton);
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("1.0"));
        grid->SetCells(1, 7, QStringLiteral("1.5"));
        QTest::mouseClick(grid->SpinUpButton(), Qt::LeftButton);
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("2.0"));
        QCOMPARE(done.count(), 3);
        // At the top of the range nothing happens.
        grid->SetCells(1, 7, QStringLiteral("10.0"));
        grid->SpinUp();
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("10.0"));
        QCOMPARE(done.count(), 3);
    }

    void pickListsStepAndDropDown()
    {
        grid->SetLines(kLines);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->setFocus();
        // A single choice stays.
        grid->SetCurrentCell(1, 5);
        QTest::keyClick(grid.get(), Qt::Key_Right);
        QCOMPARE(grid->Cells(1, 5), QStringLiteral("R22"));
        QCOMPARE(grid->Col(), 1);

        grid->SetCurrentCell(1, 6);
        QTest::keyClick(grid.get(), Qt::Key_Left);
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Rating"));
        QTest::keyClick(grid.get(), Qt::Key_Right);
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Heat Rejection"));
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(done.count(), 3);

        // Typing does not open an editor on a pick list.
        QTest::keyClicks(grid.get(), QStringLiteral("x"));
        QVERIFY(!grid->IsEditing());

        QTest::mouseClick(grid->PullDownButton(), Qt::LeftButton);
        QVERIFY(grid->PickList()->isVisible());
        QCOMPARE(grid->PickList()->count(), 3);
        QCOMPARE(grid->PickList()->currentRow(), 0);
        const QRect second = grid->PickList()->visualItemRect(grid->PickList()->item(1));
        QTest::mouseClick(grid->PickList()->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(!grid->PickList()->isVisible());
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));
        QCOMPARE(grid->GetCellValue(1, 6), TFieldValue(1LL));
        QCOMPARE(done.count(), 4);
    }

    void checkBoxesAndEditorButtons()
    {
        grid->SetLines(kLines);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->setFocus();
        grid->SetCurrentCell(1, 8);
        QTest::keyClick(grid.get(), Qt::Key_Space);
        QCOMPARE(grid->Cells(1, 8), QStringLiteral("[x]"));
        QTest::keyClick(grid.get(), Qt::Key_Space);
        QCOMPARE(grid->Cells(1, 8), QStringLiteral("[ ]"));

        TFieldValue seen;
        grid->SetRowPropertyEditor(2, [&seen](TFieldValue& value) {
            seen = value;
            value = 101.325;
            return kEditorWriteBack;
        });
        grid->SetCurrentCell(1, 2);
        QVERIFY(grid->PropertyEditorButton()->isVisible());
        QTest::mouseClick(grid->PropertyEditorButton(), Qt::LeftButton);
        QCOMPARE(seen, TFieldValue(0.0));
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("101.325"));
        QCOMPARE(done.count(), 3);

        grid->SetRowPropertyEditor(1, [](TFieldValue& value) {
            value = std::string("changed");
            return kEditorFocusOnly;
        });
        grid->SetCurrentCell(1, 1);
        grid->RunPropertyEditor();
        QCOMPARE(grid->Cells(1, 1), QString());
        QCOMPARE(done.count(), 3);
    }

    void disabledRowsCannotBeEdited()
    {
        grid->SetLines(kLines);
        grid->SetRowEnabled(2, false);
        QVERIFY(!grid->RowEnabled(2));
        QVERIFY(grid->RowEnabled(99)); // a missing row reads as enabled
        grid->SetCurrentCell(1, 2);
        QVERIFY(!grid->CanEditShow(1, 2));
        QVERIFY(!grid->PropertyEditorButton()->isVisible());
        grid->setFocus();
        QTest::keyClicks(grid.get(), QStringLiteral("9"));
        QVERIFY(!grid->IsEditing());
        QStyleOptionViewItem option;
        grid->InitCellStyle(option, 0, 2);
        QCOMPARE(option.palette.color(QPalette::Text), grid->palette().color(QPalette::Disabled, QPalette::Text));

        grid->SetRowEnabled(2, true);
        QVERIFY(grid->CanEditShow(1, 2));
        QVERIFY(grid->PropertyEditorButton()->isVisible());
        QVERIFY(messages.messages.empty());
        grid->SetRowEnabled(42, false);
        QCOMPARE(messages.messages, (std::vector<std::string>{"Error setting enabled row 42"}));
        grid->SetRowUnits(1, utTemperature, 0, 1, ft_Fixed, 0, 0);
        QCOMPARE(messages.messages.back(), std::string("Error setting units, row 1"));
    }

    void aColumnGridHasOneFieldPerColumn()
    {
        TxColGrid table;
        table.SetMessageSink(&messages);
        table.SetFieldDefs({QStringLiteral("No"), QStringLiteral("Model; %s; ; ;"),
                            QStringLiteral("Duty; %0.1f; kW; NPE; 0; 500"), QStringLiteral("Fan; check")});
        QCOMPARE(table.ColCount(), 4);
        QCOMPARE(table.Rows(0), (QStringList{"No", "Model", "Duty,kW", "Fan"}));
        QCOMPARE(table.Cells(0, 2), QStringLiteral("2"));
        QCOMPARE(table.Cells(2, 3), QStringLiteral("0.0"));
        table.SetRowUnits(2, utDutyPrim, 0, 1, ft_Fixed, 0, 0);
        table.SetCellValue(2, 1, 1.0);
        table.SetCellValue(2, 2, 2.5);
        table.SetRowUnitsValue(2, 1);
        QCOMPARE(table.Cells(2, 0), QStringLiteral("Duty,W"));
        QCOMPARE(table.Cells(2, 1), QStringLiteral("1000"));
        QCOMPARE(table.Cells(2, 2), QStringLiteral("2500"));
        QCOMPARE(table.GetCellValue(2, 2), TFieldValue(2.5));
        table.ReplaceFieldDef(9, QStringLiteral("X; %s"));
        QCOMPARE(messages.messages.back(), std::string("Error replacing field def (col) 9"));
    }

private:
    std::unique_ptr<TEntryGrid> grid;
    RecordingMessages messages;
};

QTEST_MAIN(EntryGridTest)
#include "EntryGridTest.moc"
