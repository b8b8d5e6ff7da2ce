// Entry grids: definition lines become rows (or columns) with the right
// editors and aids; spin, pick list, check box and editor button; units
// changed through the unit cell keep the values.

#include "util/controls/EntryGrid.h"
#include "base/Format.h"
#include "units/UnitCatalog.h"
#include "util/controls/ColGrid.h"
#include "util/controls/InplaceEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace pelkaron;

namespace {

// Definition lines in the form caption; format; units; aid; range. The header line names the three
// columns, and each later line becomes one row, so these eight lines plus the header give the nine
// rows checked below. In the checks that follow, the PE lines show the editor button, the NPE line
// does not, "enum" gives a pick list of the listed choices, "Spin" takes a low, high and step, and
// "check" gives a check box.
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

// The first character goes to the grid, which opens the in-place editor as typing on a cell does.
// The rest goes to that editor. Where no editor opens, as on a pick list or a disabled row, the
// rest of the text is dropped.
void TypeIntoCell(TxStringGrid& grid, const QString& text)
{
    QTest::keyClicks(&grid, text.left(1));
    if (TxInplaceEdit* editor = grid.InplaceEditor())
        QTest::keyClicks(editor, text.mid(1));
}

/// Opens the editor of the current cell as F2 does, with its text selected.
TxInplaceEdit* EditCell(TxStringGrid& grid)
{
    // F2 opens the editor on the current cell. The result is null when the cell takes no editor.
    QTest::keyClick(&grid, Qt::Key_F2);
    TxInplaceEdit* editor = grid.InplaceEditor();
    // Selecting everything lets a paste or a key replace the whole value rather than insert into
    // it.
    if (editor)
        editor->selectAll();
    return editor;
}

/// Answers the units chooser about to open: `steps` down, then Enter.
void AnswerChooser(int steps)
{
    // The click or F4 that opens the chooser returns only after the popup closes, so the answer is
    // queued before it. A zero timer then runs inside the popup's own event loop.
    QTimer::singleShot(0, [steps] {
        QWidget* popup = QApplication::activePopupWidget();
        // In a lambda, a failing QVERIFY records the failure and leaves only the lambda, so the
        // chooser is not answered.
        QVERIFY(popup);
        auto* list = popup->findChild<QListWidget*>();
        // Steps count from the row's current unit: one step from unit 0 (°C) chooses unit 1 (°F).
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

} // namespace

// Each slot runs on a fresh grid made by init and destroyed by cleanup, so rows, units and signal
// counts never carry over between cases.
class EntryGridTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Every case starts from a grid with no lines, and each case calls SetLines itself.
        grid = std::make_unique<TEntryGrid>();
        // Errors from SetLines, SetRowEnabled, SetRowUnits and ReplaceFieldDef arrive here as text
        // and are compared with expected strings.
        grid->SetMessageSink(&messages);
        // At 300 pixels wide, the value column gets whatever the viewport leaves after 90 for the
        // caption and 50 for the units.
        grid->resize(300, 260);
        grid->show();
        // Key clicks and focus need an active window. Without waiting for it, typed keys could go
        // nowhere.
        grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(grid.get()));
        // Anything reported while the grid was shown is dropped, so each case sees only its own
        // messages.
        messages.messages.clear();
    }

    // The grid is destroyed before the next init makes a new one.
    void cleanup() { grid.reset(); }

    void emptyLinesGiveAHeaderAndOneRow()
    {
        // With no lines at all, the grid still has its caption row and one empty row, in three
        // columns.
        grid->SetLines({});
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->ColCount(), 3);
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->FixedCols(), 0);
        QCOMPARE(grid->ColWidths(0), 90);
        QCOMPARE(grid->ColWidths(2), 50);
        // The value column, 60 pixels at least, takes the room the others leave.
        QCOMPARE(grid->ColWidths(1), std::max(60, grid->viewport()->width() - 140));
    }

    void linesBecomeRowsWithTheirEditors()
    {
        grid->SetLines(kLines);
        QVERIFY(messages.messages.empty());
        // The eight definition lines plus the header give nine rows.
        QCOMPARE(grid->RowCount(), 9);
        QCOMPARE(grid->Rows(0), (QStringList{"Property", "Value", "Units"}));
        // A number row starts at zero in its own format: %0.3f shows 0.000, and a pair shows
        // 0.0/0.0.
        QCOMPARE(grid->Rows(2), (QStringList{"Barometer", "0.000", "kPa"}));
        QCOMPARE(grid->Rows(3), (QStringList{"On Coil", "0.0/0.0", "°C"}));
        // A pick list starts on its first choice. With a single choice, that is the only thing it
        // can show.
        QCOMPARE(grid->Cells(1, 5), QStringLiteral("R22"));
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Heat Rejection"));
        // A check row not yet set shows an empty cell. It shows [x] or [ ] only once a value is
        // set or toggled.
        QCOMPARE(grid->Cells(1, 8), QString());

        // Each entry gives, for one value cell, whether it takes the in-place editor and which of
        // the editor, spin and pull-down buttons show.
        struct Expect {
            int row;
            bool editor, propEd, spin, pullDown;
        };
        // Text and numbers take the editor, while pick lists and check boxes do not. Only the PE
        // lines show the editor button, and only the Spin line shows the two spin buttons.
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
        // A cursor placed on a caption is moved to the value column of the same row.
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 4);
        QVERIFY(!grid->CanEditShow(2, 4));
        QVERIFY(!grid->CanEditShow(0, 4));
    }

    void aLineWithoutARangeBecomesAText()
    {
        // The NPE line has no low and high value. The Spin line has a range of 1 to 40 but no
        // step.
        grid->SetLines({QStringLiteral("Property; Value; Units"), QStringLiteral("Air; %0.3f; m³/s; NPE"),
                        QStringLiteral("Fins; %d; ; Spin; 1; 40")});
        // A number line without a range is reported once, by its caption, and the row is kept as
        // text.
        QCOMPARE(messages.messages, (std::vector<std::string>{"Error initialising Air"}));
        QCOMPARE(grid->Rows(1), (QStringList{"Air", "", "m³/s"}));
        QVERIFY(!grid->NumField(1));
        QVERIFY(grid->NumField(2));
        // The Spin line without a step is still a number field and starts at 0 in its %d format.
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("0"));
    }

    void valuesTravelInBaseUnits()
    {
        grid->SetLines(kLines);
        // The fourth argument of SetRowUnits is the unit shown. Here that is unit 0 for pressure
        // (kPa) and unit 1 for temperature (°F).
        grid->SetRowUnits(2, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        grid->SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 1, 0);
        // SetCellValue takes base units, and the cell shows them converted to the row's unit.
        grid->SetCellValue(1, 2, 101.325);
        grid->SetCellValue(1, 3, std::string("25/17"));
        grid->SetCellValue(1, 6, 1LL);
        grid->SetCellValue(1, 8, true);
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("101.325"));
        // 25 °C is 25 × 1.8 + 32 = 77.0 °F, and 17 °C is 17 × 1.8 + 32 = 62.6 °F.
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("77.0/62.6"));
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("°F"));
        // A pick list takes the index of its choice: index 1 is the second choice.
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));
        QCOMPARE(grid->Cells(1, 8), QStringLiteral("[x]"));
        QCOMPARE(grid->GetCellValue(1, 2), TFieldValue(101.325));
        // Read back, the pair returns in °C in the row's format, so "25/17" returns as
        // "25.0/17.0".
        QCOMPARE(grid->GetCellValue(1, 3), TFieldValue(std::string("25.0/17.0")));
        QCOMPARE(grid->GetCellValue(1, 6), TFieldValue(1LL));
        QCOMPARE(grid->GetCellValue(1, 8), TFieldValue(true));
        // The caption column reads back as its text.
        QCOMPARE(grid->GetCellValue(0, 2), TFieldValue(std::string("Barometer")));
        // An empty pair reads as 0.0/0.0 (in °F: -17.78 °C each, at full precision).
        grid->SetCells(1, 3, QString());
        // The expected text comes from the same conversion and formatting calls, so the digits of
        // -17.78 °C are not written out by hand.
        const std::string zero = FloatToStrExact(FromDisplay(0.0, 1.8, 32.0));
        QCOMPARE(grid->GetCellValue(1, 3), TFieldValue(zero + "/" + zero));

        // The range follows the unit: 70 .. 120 kPa in Psi.
        grid->SetRowUnitsValue(2, 1);
        // 101.325 kPa is 101.325 / 6.89476 = 14.6959 psi. The top of the range, 120 kPa, becomes
        // 17.4045 psi in the same way.
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("14.6959"));
        QCOMPARE(grid->Cells(2, 2), QStringLiteral("Psi"));
        QVERIFY(qAbs(grid->RowRangeHi(2) - 17.4045) < 1e-3);
        QCOMPARE(grid->RowUnitsValue(2), 1);
        QCOMPARE(grid->RowUnitsType(2), utPressureBar);
        QVERIFY(grid->RowHasUnits(2));
        // Row 4 has "m³/s" in its definition but was never given units through SetRowUnits, so it
        // counts as a row without units.
        QVERIFY(!grid->RowHasUnits(4));
        // The value is kept whole behind the Psi figure.
        QCOMPARE(grid->GetCellValue(1, 2), TFieldValue(101.325));
    }

    void aClickOnTheUnitChoosesAnother()
    {
        grid->SetLines(kLines);
        // The row starts in unit 0, °C, so the value shows as 25.0/17.0 before the click.
        grid->SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 0, 0);
        grid->SetCellValue(1, 3, std::string("25/17"));
        // The click on the unit cell is reported through afterRightClick, and its first argument
        // is the row.
        QSignalSpy after(grid.get(), &TxEditGrid::afterRightClick);
        // One step down from °C chooses °F, so the shown pair becomes 77.0/62.6 while the base
        // value stays 25/17.
        AnswerChooser(1);
        // IndexOf takes the column first and then the row, as Cells does: column 2 is the unit
        // cell of row 3.
        const QRect unitCell = grid->visualRect(grid->IndexOf(2, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, unitCell.center());
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("77.0/62.6"));
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("°F"));
        QCOMPARE(after.count(), 1);
        QCOMPARE(after.front().at(0).toInt(), 3);
        // After choosing a unit, the cursor returns to the value cell of the same row.
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 3);
        QCOMPARE(grid->GetCellValue(1, 3), TFieldValue(std::string("25.0/17.0")));
    }

    // Typed in one unit, switched through ten others, back: the text typed,
    // for every unit of every type of the catalogue.
    void typedValuesSurviveEveryChangeOfUnit()
    {
        // A single number row with no units text. Its unit type is set again for every case inside
        // the loop.
        grid->SetLines({QStringLiteral("Property; Value; Units"), QStringLiteral("Value; %0.3f; ; NPE; 0; 0")});
        grid->setFocus();
        // The loop covers every unit type from ordinal 1 up to kUnitsTypeCount - 1, and every unit
        // of each type.
        for (int ordinal = 1; ordinal < kUnitsTypeCount; ++ordinal) {
            const auto type = static_cast<TUnitsType>(ordinal);
            const int count = UnitCount(type);
            for (int typedIn = 0; typedIn < count; ++typedIn) {
                grid->SetRowUnits(1, type, 0, 1, ft_Fixed, typedIn, 0);
                grid->SetCurrentCell(1, 1);
                TypeIntoCell(*grid, QStringLiteral("37.5"));
                // Return commits the edit. The comparison that follows uses the committed cell
                // text, not the raw 37.5.
                QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
                // QTRY_VERIFY processes events until the editor has closed.
                QTRY_VERIFY(!grid->IsEditing());
                const QString typed = grid->Cells(1, 1);
                const TFieldValue value = grid->GetCellValue(1, 1);
                for (int i = 1; i <= 10; ++i)
                    grid->SetRowUnitsValue(1, (typedIn + 3 * i + 1) % count);
                grid->SetRowUnitsValue(1, typedIn);
                // On failure, the message gives the type name, the unit typed in, the text shown
                // and the text typed.
                QVERIFY2(grid->Cells(1, 1) == typed,
                         qPrintable(QStringLiteral("%1 unit %2: %3, typed %4")
                                        .arg(QString::fromUtf8(UnitsTypeName(type).data()))
                                        .arg(typedIn)
                                        .arg(grid->Cells(1, 1), typed)));
                // The base value must also be unchanged, not merely the text.
                QCOMPARE(grid->GetCellValue(1, 1), value);
            }
        }
    }

    // The steps a user took in the tool window: Imperial, 5000 cfm, 70/60 °F, Metric, Imperial.
    void theTypedPairComesBackAsTyped()
    {
        grid->SetLines(kLines);
        // Unit 1 of temperature is °F. Unit 4 of air flow is the unit the comment above calls cfm.
        grid->SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 1, 0);
        grid->SetRowUnits(4, utAirFlowPrim, 0, 1, ft_Fixed, 4, 0);
        grid->setFocus();
        grid->SetCurrentCell(1, 3);
        TypeIntoCell(*grid, QStringLiteral("70/60"));
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
        QTRY_VERIFY(!grid->IsEditing());
        grid->SetCurrentCell(1, 4);
        TypeIntoCell(*grid, QStringLiteral("5000"));
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
        // QTRY_COMPARE waits, processing events, until the committed text appears. 5000 shows with
        // two decimals in this unit.
        QTRY_COMPARE(grid->Cells(1, 4), QStringLiteral("5000.00"));
        for (int i = 0; i < 5; ++i) {
            // Switching to unit 0 shows metric: 70 °F is (70 - 32) / 1.8 = 21.1 and 60 °F is 15.6.
            // Five round trips check that the rounded figures do not creep away from the typed
            // pair.
            grid->SetRowUnitsValue(3, 0);
            grid->SetRowUnitsValue(4, 0);
            QCOMPARE(grid->Cells(1, 3), QStringLiteral("21.1/15.6"));
            grid->SetRowUnitsValue(3, 1);
            grid->SetRowUnitsValue(4, 4);
            QCOMPARE(grid->Cells(1, 3), QStringLiteral("70.0/60.0"));
            QCOMPARE(grid->Cells(1, 4), QStringLiteral("5000.00"));
        }
    }

    void pastedTextFollowsTheKeyRules_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("letters into a number") << 2 << "686 1720 3r 8f 9c" << "101.325" << 1;
        QTest::newRow("letters into a pair") << 3 << "686 1720 3r 8f 9c" << "30.0/20.0" << 1;
        // A paste that breaks the key rules is refused whole, with one beep, and the old text
        // stays.
        QTest::newRow("two points") << 2 << "98.7.6" << "101.325" << 1;
        QTest::newRow("two slashes") << 3 << "25/17/3" << "30.0/20.0" << 1;
        // Range 70 to 120 kPa. The spaces and newline do not stop the paste, and 150 is committed
        // as 120.000 with one beep, as a typed 150 would be.
        QTest::newRow("a number, clamped as typed") << 2 << " 150\n" << "120.000" << 1;
        QTest::newRow("a pair") << 3 << "25/17" << "25.0/17.0" << 0;
        // clang-format on
    }

    void pastedTextFollowsTheKeyRules()
    {
        QFETCH(int, row);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        grid->SetLines(kLines);
        grid->SetCellValue(1, 2, 101.325);
        grid->SetCellValue(1, 3, std::string("30/20"));
        grid->setFocus();
        grid->SetCurrentCell(1, row);
        // EditCell has selected the whole text, so Ctrl+V replaces it and Return commits it.
        QApplication::clipboard()->setText(pasted);
        TxInplaceEdit* editor = EditCell(*grid);
        QVERIFY(editor);
        // The spy is attached to this editor after it opened, so it counts only the paste and the
        // commit.
        QSignalSpy beeped(editor, &TxCustomEdit::beeped);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid->IsEditing());
        QCOMPARE(grid->Cells(1, row), shown);
        QCOMPARE(beeped.count(), beeps);

        // Ctrl+V on the cell itself pastes over its value by the same rules.
        QApplication::clipboard()->setText(QStringLiteral("3r"));
        // Ctrl+V on the cell opens the editor. "3r" is refused, so the editor keeps the shown
        // text, and Escape then closes it without a change.
        QTest::keyClick(grid.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(grid->InplaceEditor());
        QCOMPARE(grid->InplaceEditor()->text(), shown);
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
    }

    void backspaceAndDeleteRemoveTheSelection()
    {
        grid->SetLines(kLines);
        // Unit 4 of pressure is InchHg, and SetCells gives the text as shown in that unit.
        grid->SetRowUnits(2, utPressureBar, 0, 1, ft_Fixed, 4, 0); // InchHg
        grid->SetCells(1, 2, QStringLiteral("29.8909"));
        grid->setFocus();
        grid->SetCurrentCell(1, 2);
        TxInplaceEdit* editor = EditCell(*grid);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_F2); // the caret to the end
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
        // Three Shift+Left keys from the end select the last three digits.
        QCOMPARE(editor->selectedText(), QStringLiteral("909"));
        // Backspace removes the selection rather than one character before it.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(editor->text(), QStringLiteral("29.8"));
        // With nothing selected, Backspace removes the single character before the caret, giving
        // "29.".
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(editor->text(), QStringLiteral("29."));

        // Characters 0 and 1, "29", are selected, so Delete leaves only the point.
        editor->setSelection(0, 2);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QStringLiteral("."));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(editor->text(), QString());
        // Clearing everything still marks the editor as modified.
        QVERIFY(editor->isModified());
    }

    void aSecondPointIsRefused()
    {
        grid->SetLines(kLines);
        grid->setFocus();
        grid->SetCurrentCell(1, 2);
        // The "9" opens the editor with that character, and the spy then counts only the keys that
        // follow.
        TypeIntoCell(*grid, QStringLiteral("9"));
        QSignalSpy beeped(grid->InplaceEditor(), &TxCustomEdit::beeped);
        QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("8.7.6.5"));
        // "98.7" is accepted, the second point beeps, "6" is accepted, the third point beeps, and
        // "5" is accepted: two beeps for "98.765".
        QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("98.765"));
        QCOMPARE(beeped.count(), 2);
        // Escape cancels the number edit before the cursor moves to the pair.
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);

        grid->SetCurrentCell(1, 3);
        TypeIntoCell(*grid, QStringLiteral("7"));
        QSignalSpy pairBeeps(grid->InplaceEditor(), &TxCustomEdit::beeped);
        QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("5/6/5.5.1"));
        // One slash per pair and one point per half. The second slash and the third point each
        // beep, so "75/6/5.5.1" leaves "75/65.51".
        QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("75/65.51"));
        QCOMPARE(pairBeeps.count(), 2);
    }

    // Typing on a pick list or a disabled row never moves the cursor to
    // another row (the item view's keyboard search), and edits nothing.
    void typingOnRowsWithoutAnEditorStays()
    {
        // Any Qt warning mentioning "edit" fails this case, for example one raised when a cell
        // without an editor is asked to edit.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("edit")));
        // The captions "10 Rows" and "1st Row" begin with "1". The item view's keyboard search for
        // "1" would land on them, and these two rows are there to catch that.
        const QStringList lines = kLines +
            QStringList{QStringLiteral("10 Rows; %d; ; ; 1; 20"), QStringLiteral("1st Row; %d; ; ; 1; 20")};
        grid->SetLines(lines);
        // The rows tried are disabled row 2, single-choice row 5 and check row 8.
        grid->SetRowEnabled(2, false);
        grid->setFocus();
        // doSetData is the grid's signal for a value set from the user interface. It counts each
        // accepted change here.
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        for (int row : {2, 5, 8}) {
            grid->SetCurrentCell(1, row);
            const QString before = grid->Cells(1, row);
            QTest::keyClicks(grid.get(), QStringLiteral("1x"));
            QCOMPARE(grid->Row(), row);
            QCOMPARE(grid->Col(), 1);
            QVERIFY(!grid->IsEditing());
            QCOMPARE(grid->Cells(1, row), before);
        }
        // None of the three rows changed, so no set-data signal was sent.
        QCOMPARE(done.count(), 0);

        // On a pick list a letter picks the next choice that starts with it.
        grid->SetCurrentCell(1, 6);
        QTest::keyClicks(grid.get(), QStringLiteral("c"));
        // The letter is matched against the row's choices, not the item view's captions.
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));
        QTest::keyClicks(grid.get(), QStringLiteral("r"));
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Rating"));
        QCOMPARE(grid->Row(), 6);
        // One set-data signal for each letter that changed the choice.
        QCOMPARE(done.count(), 2);
    }

    void everyAidWorksFromTheKeyboard()
    {
        grid->SetLines(kLines);
        grid->SetRowUnits(3, utTemperature, 0, 1, ft_Fixed, 0, 0);
        grid->SetCellValue(1, 3, std::string("25/17"));
        grid->setFocus();
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);

        // F4 opens a pick list; Down and Enter choose.
        grid->SetCurrentCell(1, 6);
        QTest::keyClick(grid.get(), Qt::Key_F4);
        // The list opens on the current choice, Heat Rejection, so one Down then Return picks Coil
        // Size.
        QVERIFY(grid->PickList()->isVisible());
        QTest::keyClick(grid->PickList(), Qt::Key_Down);
        QTest::keyClick(grid->PickList(), Qt::Key_Return);
        // Choosing closes the list and writes the choice into the cell.
        QVERIFY(!grid->PickList()->isVisible());
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));
        // Alt+Down too; Escape leaves the choice.
        QTest::keyClick(grid.get(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(grid->PickList()->isVisible());
        QTest::keyClick(grid->PickList(), Qt::Key_Escape);
        QVERIFY(!grid->PickList()->isVisible());
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));

        // On a number with units F4 opens the unit list.
        grid->SetCurrentCell(1, 3);
        // The chooser is armed before F4, which returns only after the chooser is answered.
        AnswerChooser(1);
        QTest::keyClick(grid.get(), Qt::Key_F4);
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("°F"));
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("77.0/62.6"));
        QCOMPARE(grid->Row(), 3);

        // Ctrl+Enter presses the editor button, from the cell and from its editor.
        int pressed = 0;
        // Returning kEditorWriteBack puts the value set by the callback into the cell.
        grid->SetRowPropertyEditor(2, [&pressed](TFieldValue& value) {
            ++pressed;
            value = 101.325;
            return kEditorWriteBack;
        });
        grid->SetCurrentCell(1, 2);
        // From the cell, Ctrl+Return runs the callback at once.
        QTest::keyClick(grid.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(pressed, 1);
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("101.325"));
        TypeIntoCell(*grid, QStringLiteral("99"));
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
        // From an open editor, the callback runs only after the edit is finished, so the count is
        // awaited. The edit is closed afterwards.
        QTRY_COMPARE(pressed, 2);
        QVERIFY(!grid->IsEditing());

        // Ctrl+Up and Ctrl+Down spin.
        grid->SetCurrentCell(1, 7);
        grid->SetCells(1, 7, QStringLiteral("1.2"));
        QTest::keyClick(grid.get(), Qt::Key_Up, Qt::ControlModifier);
        // Row 7 spins from 0 to 10 in steps of 0.5. From 1.2, Up goes to the next step, 1.5, and
        // from 1.5 Down goes to 1.0.
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("1.5"));
        QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("1.0"));
        QCOMPARE(grid->Row(), 7);
    }

    void theValueColumnTakesTheRoomLeft()
    {
        grid->SetLines(kLines);
        grid->resize(600, 260);
        // At 600 wide, the three columns together fill the viewport, with the value column taking
        // the space left.
        QTRY_COMPARE(grid->ColWidths(0) + grid->ColWidths(1) + grid->ColWidths(2), grid->viewport()->width());
        QCOMPARE(grid->ColWidths(0), 90);
        QCOMPARE(grid->ColWidths(2), 50);
        // Narrow, it keeps its own width and the grid scrolls.
        grid->resize(150, 260);
        // The value column has a minimum of 60, so at 150 wide the columns together are wider than
        // the viewport.
        QTRY_COMPARE(grid->ColWidths(1), 60);
        // It asks for room for every caption, value and unit.
        grid->SetRowUnits(2, utPressureBar, 0, 1, ft_Fixed, 4, 0);
        grid->SetCellValue(1, 2, 101.325);
        const QFontMetrics metrics = grid->fontMetrics();
        // 101.325 kPa in InchHg shows as 29.9213. Each needed width must exceed its text to leave
        // room for margins.
        QVERIFY(grid->NeededColWidth(1) > metrics.horizontalAdvance(QStringLiteral("29.9213")));
        QVERIFY(grid->NeededColWidth(2) > metrics.horizontalAdvance(QStringLiteral("InchHg")));
        // The size hint leaves room for all three needed widths.
        QVERIFY(grid->minimumSizeHint().width() >=
                grid->NeededColWidth(0) + grid->NeededColWidth(1) + grid->NeededColWidth(2));
    }

    void aTwoColumnGridShowsTheUnitInTheCaption()
    {
        TEntryGrid two;
        // The column count is set before the lines, so the unit has no column of its own and goes
        // into the caption after the comma.
        two.SetColCount(2);
        two.SetLines({QStringLiteral("Property; Value"), QStringLiteral("Pressure,kPa; %0.3f; ; ; 0; 500")});
        two.SetRowUnits(1, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        QCOMPARE(two.Cells(0, 1), QStringLiteral("Pressure,kPa"));
        two.SetRowUnitsValue(1, 1);
        // A change of unit rewrites the caption's unit part.
        QCOMPARE(two.Cells(0, 1), QStringLiteral("Pressure,Psi"));
    }

    void typedValuesAreCheckedAgainstTheRowsRange()
    {
        grid->SetLines(kLines);
        grid->SetRowUnits(2, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->SetCurrentCell(1, 2);
        grid->setFocus();
        // Row 2's range is 70 to 120 kPa.
        TypeIntoCell(*grid, QStringLiteral("150"));
        QSignalSpy beeped(grid->InplaceEditor(), &TxCustomEdit::beeped);
        // Down commits the edit. 150 is above the range, so it is clamped to 120.000 with one beep
        // and one set-data signal.
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("120.000"));
        QCOMPARE(beeped.count(), 1);
        QCOMPARE(done.count(), 1);
        // The second argument of doSetData is the row.
        QCOMPARE(done.front().at(1).toInt(), 2);

        // A click on another row's caption finishes the edit and selects that row's value.
        grid->SetCurrentCell(1, 4);
        // 2.5 lies within row 4's range of 0.1 to 20, so it is kept and formatted %0.3f.
        TypeIntoCell(*grid, QStringLiteral("2.5"));
        const QRect caption = grid->visualRect(grid->IndexOf(0, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, caption.center());
        QVERIFY(!grid->IsEditing());
        QCOMPARE(grid->Cells(1, 4), QStringLiteral("2.500"));
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->Row(), 2);
        // Finishing the edit on row 4 sends the second set-data signal.
        QCOMPARE(done.count(), 2);
    }

    void spinSteps()
    {
        grid->SetLines(kLines);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->SetCurrentCell(1, 7);
        // Spins snap to the step grid. 1.2 goes up to 1.5, down to 1.0, and from 1.5 a whole step
        // up to 2.0.
        grid->SetCells(1, 7, QStringLiteral("1.2"));
        grid->SpinUp();
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("1.5"));
        grid->SetCells(1, 7, QStringLiteral("1.2"));
        QTest::mouseClick(grid->SpinDownButton(), Qt::LeftButton);
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("1.0"));
        grid->SetCells(1, 7, QStringLiteral("1.5"));
        QTest::mouseClick(grid->SpinUpButton(), Qt::LeftButton);
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("2.0"));
        // Each of the three spins sends one set-data signal.
        QCOMPARE(done.count(), 3);
        // At the top of the range nothing happens.
        grid->SetCells(1, 7, QStringLiteral("10.0"));
        grid->SpinUp();
        QCOMPARE(grid->Cells(1, 7), QStringLiteral("10.0"));
        // A spin that cannot move sends no set-data signal.
        QCOMPARE(done.count(), 3);
    }

    void pickListsStepAndDropDown()
    {
        grid->SetLines(kLines);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->setFocus();
        // A single choice stays.
        grid->SetCurrentCell(1, 5);
        // On a pick list, Right and Left change the choice instead of moving the cursor. With a
        // single choice the text stays R22.
        QTest::keyClick(grid.get(), Qt::Key_Right);
        QCOMPARE(grid->Cells(1, 5), QStringLiteral("R22"));
        QCOMPARE(grid->Col(), 1);

        grid->SetCurrentCell(1, 6);
        QTest::keyClick(grid.get(), Qt::Key_Left);
        // Left from the first choice wraps to the last one, and Right wraps back.
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Rating"));
        QTest::keyClick(grid.get(), Qt::Key_Right);
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Heat Rejection"));
        QCOMPARE(grid->Col(), 1);
        // Three signals, one for each arrow key, including the Right on the single-choice row.
        QCOMPARE(done.count(), 3);

        // Typing does not open an editor on a pick list.
        QTest::keyClicks(grid.get(), QStringLiteral("x"));
        QVERIFY(!grid->IsEditing());

        QTest::mouseClick(grid->PullDownButton(), Qt::LeftButton);
        QVERIFY(grid->PickList()->isVisible());
        // All three choices are listed, with the current choice, index 0, selected.
        QCOMPARE(grid->PickList()->count(), 3);
        QCOMPARE(grid->PickList()->currentRow(), 0);
        const QRect second = grid->PickList()->visualItemRect(grid->PickList()->item(1));
        QTest::mouseClick(grid->PickList()->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(!grid->PickList()->isVisible());
        QCOMPARE(grid->Cells(1, 6), QStringLiteral("Coil Size"));
        // The value read back is the index of the choice, not its text.
        QCOMPARE(grid->GetCellValue(1, 6), TFieldValue(1LL));
        QCOMPARE(done.count(), 4);
    }

    void checkBoxesAndEditorButtons()
    {
        grid->SetLines(kLines);
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->setFocus();
        grid->SetCurrentCell(1, 8);
        // Space toggles the check box without opening an editor.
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
        // The callback receives the base value of the cell, still 0.0 because nothing was set.
        QCOMPARE(seen, TFieldValue(0.0));
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("101.325"));
        // The two toggles and the write-back make three signals.
        QCOMPARE(done.count(), 3);

        grid->SetRowPropertyEditor(1, [](TFieldValue& value) {
            value = std::string("changed");
            // kEditorFocusOnly discards the change the callback makes, so the cell stays empty and
            // no signal is sent.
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
        // A row number past the end reads as enabled, while setting it is reported as an error
        // further down.
        QVERIFY(grid->RowEnabled(99)); // a missing row reads as enabled
        grid->SetCurrentCell(1, 2);
        QVERIFY(!grid->CanEditShow(1, 2));
        QVERIFY(!grid->PropertyEditorButton()->isVisible());
        grid->setFocus();
        QTest::keyClicks(grid.get(), QStringLiteral("9"));
        QVERIFY(!grid->IsEditing());
        QStyleOptionViewItem option;
        // The caption of a disabled row is drawn in the palette's disabled text colour.
        grid->InitCellStyle(option, 0, 2);
        QCOMPARE(option.palette.color(QPalette::Text), grid->palette().color(QPalette::Disabled, QPalette::Text));

        grid->SetRowEnabled(2, true);
        QVERIFY(grid->CanEditShow(1, 2));
        QVERIFY(grid->PropertyEditorButton()->isVisible());
        QVERIFY(messages.messages.empty());
        grid->SetRowEnabled(42, false);
        // Only this out-of-range call is reported, and with its row number.
        QCOMPARE(messages.messages, (std::vector<std::string>{"Error setting enabled row 42"}));
        // Row 1 is a text line, %s, and giving it units is reported as an error.
        grid->SetRowUnits(1, utTemperature, 0, 1, ft_Fixed, 0, 0);
        QCOMPARE(messages.messages.back(), std::string("Error setting units, row 1"));
    }

    void aColumnGridHasOneFieldPerColumn()
    {
        TxColGrid table;
        table.SetMessageSink(&messages);
        // Each definition becomes a column, in the order given.
        table.SetFieldDefs({QStringLiteral("No"), QStringLiteral("Model; %s; ; ;"),
                            QStringLiteral("Duty; %0.1f; kW; NPE; 0; 500"), QStringLiteral("Fan; check")});
        QCOMPARE(table.ColCount(), 4);
        // A column with units shows them after a comma in its caption, as Duty,kW.
        QCOMPARE(table.Rows(0), (QStringList{"No", "Model", "Duty,kW", "Fan"}));
        // The "No" column shows the row number.
        QCOMPARE(table.Cells(0, 2), QStringLiteral("2"));
        QCOMPARE(table.Cells(2, 3), QStringLiteral("0.0"));
        // In a column grid, the "row" calls take the column index: here column 2, Duty.
        table.SetRowUnits(2, utDutyPrim, 0, 1, ft_Fixed, 0, 0);
        table.SetCellValue(2, 1, 1.0);
        table.SetCellValue(2, 2, 2.5);
        table.SetRowUnitsValue(2, 1);
        QCOMPARE(table.Cells(2, 0), QStringLiteral("Duty,W"));
        // Unit 1 shows watts: 1.0 kW is 1000 and 2.5 kW is 2500, while the base value stays 2.5.
        QCOMPARE(table.Cells(2, 1), QStringLiteral("1000"));
        QCOMPARE(table.Cells(2, 2), QStringLiteral("2500"));
        QCOMPARE(table.GetCellValue(2, 2), TFieldValue(2.5));
        table.ReplaceFieldDef(9, QStringLiteral("X; %s"));
        // Column 9 does not exist, so the replacement is reported and nothing changes.
        QCOMPARE(messages.messages.back(), std::string("Error replacing field def (col) 9"));
    }

private:
    // Made by init and destroyed by cleanup for every case.
    std::unique_ptr<TEntryGrid> grid;
    // Collects the text of each error the grid reports, in order.
    RecordingMessages messages;
};

// QTEST_MAIN supplies the QApplication that the widgets and the clipboard need.
QTEST_MAIN(EntryGridTest)
#include "EntryGridTest.moc"
