// The formatted edit, its units label and the units chooser, driven by keystrokes.

#include "util/controls/FmtEdit.h"
#include "util/controls/FmtEditLabel.h"
#include "util/controls/UnitsForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace pelkaron;

namespace {

/// Types text over the whole present text, as a user does after selecting it.
void TypeOver(TxCustomEdit& edit, const QString& text)
{
    // Focus comes first so the keys reach the edit as user input; selectAll makes the typed text
    // replace what is there rather than add to it.
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

/// A temperature edit showing °F with the range -60 .. 90 °C.
void MakeFahrenheitEdit(TFmtEdit& edit)
{
    // The range is given in °C while the edit shows °F, so 90 °C shows as 194 (90 × 9/5 + 32) and
    // -60 °C as -76.
    edit.SetRangeLo(-60);
    edit.SetRangeHi(90);
    edit.SetUnitsType(utTemperature);
    edit.SetUnitsValue(1);
}

/// Answers the units chooser that is about to open by moving down `steps`
/// items and pressing key.
void AnswerChooser(int steps, Qt::Key key)
{
    // The timer must be armed before the key or click that opens the chooser, because it fires
    // only once an event loop runs, and by then the chooser's popup is open. A failing QVERIFY
    // inside the lambda returns from the lambda only, not from the test. Down moves the highlight
    // from the current unit, so one step goes to the next unit in the list.
    QTimer::singleShot(0, [steps, key] {
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        auto* list = popup->findChild<QListWidget*>();
        QVERIFY(list);
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, key);
    });
}

} // namespace

// Each test gets a fresh window from init() holding two edits, where other mainly serves as a
// place for focus to move to when a test leaves edit.
class FmtEditTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The window owns both edits through Qt parenting, so resetting it in cleanup() deletes
        // them too.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new TFmtEdit(window.get());
        other = new TFmtEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        // Key clicks are only handled as typing once the window is active and can give focus to
        // the edit.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void defaultsOfANewEdit()
    {
        // These are the values an edit has before any setter runs; switching to the text format %S
        // empties the shown text.
        QCOMPARE(edit->text(), QStringLiteral("0.0"));
        QCOMPARE(edit->FormatStr(), QStringLiteral("%0.1f"));
        QCOMPARE(edit->UnitsType(), utNone);
        QCOMPARE(edit->FormatType(), ft_Fixed);
        QCOMPARE(edit->SigDigs(), 5);
        edit->SetFormatStr(QStringLiteral("%S"));
        QCOMPARE(edit->text(), QString());
    }

    void keysAreFilteredByTheKindOfFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("real") << "%0.2f" << "12a.5e" << "12.5" << 2;
        // In the "real" row, 'a' and 'e' are each refused with a beep, so "12a.5e" leaves "12.5"
        // with two beeps; only a %g format takes an exponent.
        QTest::newRow("general takes an exponent") << "%0.5g" << "2e3" << "2e3" << 0;
        // The point is refused in an integer format, so "-4.2" becomes "-42" with one beep.
        QTest::newRow("integer") << "%d" << "-4.2" << "-42" << 1;
        QTest::newRow("pair") << "%0.1f/%0.1f" << "25/17x" << "25/17" << 1;
        QTest::newRow("text") << "%S" << "any +text/" << "any +text/" << 0;
        // clang-format on
    }

    void keysAreFilteredByTheKindOfFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        edit->SetFormatStr(format);
        // The spy is made after SetFormatStr, so it counts only the beeps caused by typing.
        QSignalSpy beeped(edit, &TxCustomEdit::beeped);
        TypeOver(*edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(beeped.count(), beeps);
        // Even typing that is partly refused marks the edit modified.
        QVERIFY(edit->isModified());
    }

    void enterCleansAndReformats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("decimals") << "%0.2f" << "3.14159" << "3.14";
        // A second point is already refused while typing, so "1.2.3" shows "1.23" before Return is
        // pressed.
        QTest::newRow("second point removed") << "%0.2f" << "1.2.3" << "1.23";
        QTest::newRow("exponent") << "%0.5g" << "2e3" << "2000";
        QTest::newRow("pair") << "%0.1f/%0.1f" << "25/17" << "25.0/17.0";
        QTest::newRow("pair with one number") << "%0.1f/%0.1f" << "25" << "25.0";
        // A lone minus is not a number and becomes 0 in the format, shown as "0.0".
        QTest::newRow("lone minus") << "%0.1f" << "-" << "0.0";
        // clang-format on
    }

    void enterCleansAndReformats()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        edit->SetFormatStr(format);
        TypeOver(*edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
    }

    void outOfRangeClampsWithABeep_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("above, in °F") << -60.0 << 90.0 << true << "200" << "194.0" << 1;
        // The range is checked in base units with a small allowance: 194.5 °F is just over 194 and
        // is kept, while 200 is clamped to 194.0 with a beep.
        QTest::newRow("half a percent over, in °F") << -60.0 << 90.0 << true << "194.5" << "194.5" << 0;
        QTest::newRow("below, in °F") << -60.0 << 90.0 << true << "-100" << "-76.0" << 1;
        // When lo and hi are both 0 there is no range, so any value passes.
        QTest::newRow("no range") << 0.0 << 0.0 << false << "123456" << "123456.0" << 0;
        QTest::newRow("tolerance at 30") << 0.0 << 30.0 << false << "30.1" << "30.1" << 0;
        QTest::newRow("beyond it") << 0.0 << 30.0 << false << "31" << "30.0" << 1;
        // At a limit of 0 no allowance is made, so -1 clamps to 0.0, whereas 30.1 above a hi of 30
        // is kept.
        QTest::newRow("none at a zero limit") << 0.0 << 30.0 << false << "-1" << "0.0" << 1;
        // clang-format on
    }

    // Clamping happens when Return commits the text, not as keys arrive.
    void outOfRangeClampsWithABeep()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        edit->SetRangeLo(lo);
        edit->SetRangeHi(hi);
        if (fahrenheit) {
            edit->SetUnitsType(utTemperature);
            edit->SetUnitsValue(1);
        }
        QSignalSpy beeped(edit, &TxCustomEdit::beeped);
        TypeOver(*edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(beeped.count(), beeps);
    }

    void leavingWithAnInvalidValueTakesTheFocusBack()
    {
        MakeFahrenheitEdit(*edit);
        QSignalSpy beeped(edit, &TxCustomEdit::beeped);
        QSignalSpy exited(edit, &TxCustomEdit::exited);
        TypeOver(*edit, QStringLiteral("500"));
        // Moving focus away commits the text, so 500 °F clamps to 194.0 (90 °C), beeps once and
        // emits exited once.
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(edit->text(), QStringLiteral("194.0"));
        QCOMPARE(beeped.count(), 1);
        QCOMPARE(exited.count(), 1);
        // Focus comes back only after the event loop runs, so QTRY polls until it does.
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(edit->isModified()); // still modified: Escape would restore the old text
        // Leaving again accepts the clamped value.
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(beeped.count(), 1);
        QCOMPARE(edit->GetValue(), TFieldValue(90.0));
    }

    void escapeRestoresTheEntryText()
    {
        edit->SetFormatStr(QStringLiteral("%0.2f"));
        edit->SetValue(1.5);
        // Focusing away and back makes the edit take "1.50" as its entry text.
        other->setFocus();
        edit->setFocus();
        QCOMPARE(edit->EnterText(), QStringLiteral("1.50"));
        TypeOver(*edit, QStringLiteral("7"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("7.00"));
        // Escape returns to the entry text even after Return has committed "7.00", and it also
        // clears the modified flag.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QStringLiteral("1.50"));
        QVERIFY(!edit->isModified());

        // Unmodified, the edit leaves Escape to its window.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // An event that is not accepted propagates to the parent, so a dialog could still close on
        // this Escape.
        QApplication::sendEvent(edit, &escape);
        QVERIFY(!escape.isAccepted());
    }

    void backspaceAndDeleteRemoveTheSelection()
    {
        edit->setFocus();
        edit->setText(QStringLiteral("12.5"));
        // Backspace at the cursor removes the character before it and moves the cursor back by
        // one.
        edit->setCursorPosition(4);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("12."));
        QCOMPARE(edit->cursorPosition(), 3);
        // A selection is what goes.
        edit->setSelection(1, 2);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QCOMPARE(edit->cursorPosition(), 1);
        // Nothing before position 0.
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        edit->setText(QStringLiteral("29.8909"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QString());
        edit->setText(QStringLiteral("29.8909"));
        // Ctrl+A selects all just as selectAll() does.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString());
        QVERIFY(edit->isModified());
        // A read-only edit keeps its text.
        edit->setText(QStringLiteral("2."));
        // In a read-only edit both deletion and typing leave the text unchanged.
        edit->setReadOnly(true);
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("2."));
    }

    void pastedAndDroppedTextFollowTheKeyRules_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("letters") << "%0.3f" << "686 1720 3r 8f 9c" << "1.500" << 1;
        // A paste is taken or refused as a whole, so a refused one leaves the earlier "1.500" and
        // beeps once.
        QTest::newRow("a second point") << "%0.3f" << "1.2.3" << "1.500" << 1;
        // Surrounding spaces and line ends are trimmed from pasted text.
        QTest::newRow("a number") << "%0.3f" << " 42.5\r\n" << "42.5" << 0;
        QTest::newRow("an exponent where none is taken") << "%0.3f" << "2e3" << "1.500" << 1;
        QTest::newRow("a pair into a pair") << "%0.1f/%0.1f" << "25/17" << "25/17" << 0;
        QTest::newRow("letters into a pair") << "%0.1f/%0.1f" << "25°/17" << "1.5" << 1;
        QTest::newRow("any text into text") << "%S" << "686 1720 3r" << "686 1720 3r" << 0;
        // clang-format on
    }

    void pastedAndDroppedTextFollowTheKeyRules()
    {
        QFETCH(QString, format);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        edit->SetFormatStr(format);
        // SetValue gives every row a known text, "1.500" for %0.3f and "1.5" for the pair, which
        // is what shows whenever a paste is refused.
        edit->SetValue(1.5);
        edit->setFocus();
        edit->selectAll();
        // Ctrl+V and Shift+Insert below both read this clipboard text, so a refused paste beeps
        // once more for each of them.
        QApplication::clipboard()->setText(pasted);
        QSignalSpy beeped(edit, &TxCustomEdit::beeped);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(beeped.count(), beeps);

        // Shift+Insert pastes too.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(beeped.count(), 2 * beeps);

        // Dropped text is typed text as well.
        edit->clear();
        // The drop goes to a cleared edit, so a refused drop leaves it empty; the point near the
        // right edge places the drop at the end of the text.
        QMimeData data;
        data.setText(pasted);
        const QPoint at(edit->width() - 2, edit->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QCOMPARE(beeped.count(), 3 * beeps);
        // Only a drop that passes the key rules is accepted.
        QCOMPARE(drop.isAccepted(), beeps == 0);
        QCOMPARE(edit->text(), beeps == 0 ? shown : QString());
    }

    void aTypedNumberTakesOnePoint()
    {
        edit->SetFormatStr(QStringLiteral("%0.3f"));
        QSignalSpy beeped(edit, &TxCustomEdit::beeped);
        TypeOver(*edit, QStringLiteral("98.7.6.5"));
        QCOMPARE(edit->text(), QStringLiteral("98.765"));
        QCOMPARE(beeped.count(), 2);
        // A "-" only in front.
        TypeOver(*edit, QStringLiteral("12-3"));
        // A minus is allowed only in front, so in "12-3" it is refused, making the third beep.
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QCOMPARE(beeped.count(), 3);
        // A point typed over the selection that holds the other one is fine.
        edit->setText(QStringLiteral("1.5"));
        // The selection from position 1 with length 1 is the point itself, and typing "." over it
        // keeps the text at one point with no beep.
        edit->setSelection(1, 1);
        QTest::keyClicks(edit, QStringLiteral("."));
        QCOMPARE(edit->text(), QStringLiteral("1.5"));
        QCOMPARE(beeped.count(), 3);
    }

    void f4OpensTheUnitListOfTheLabel()
    {
        TFmtEditLabel label(window.get());
        edit->SetUnitsType(utTemperature);
        edit->SetValue(20.0);
        edit->SetUnitsLabel(&label);
        edit->setFocus();
        // The chooser opens on °C, and one step down picks °F, so 20 °C shows as 68.0.
        AnswerChooser(1, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_F4);
        QCOMPARE(label.text(), QStringLiteral("°F"));
        QCOMPARE(edit->text(), QStringLiteral("68.0"));
        AnswerChooser(1, Qt::Key_Return);
        // Alt+Down opens the chooser too; from °F one step down is K, and the value in base units
        // stays 20.
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(label.text(), QStringLiteral("K"));
        QCOMPARE(edit->GetValue(), TFieldValue(20.0));
    }

    void valuesAreInBaseUnits()
    {
        MakeFahrenheitEdit(*edit);
        edit->SetValue(20.0);
        QCOMPARE(edit->text(), QStringLiteral("68.0"));
        QCOMPARE(edit->GetValue(), TFieldValue(20.0));
        // Text that is not a number comes back as a string value rather than being rejected.
        edit->setText(QStringLiteral("warm"));
        QCOMPARE(edit->GetValue(), TFieldValue(std::string("warm")));

        // With an integer format, 12.6 shows rounded as "13" and is returned as an integer value.
        edit->SetFormatStr(QStringLiteral("%d"));
        edit->SetUnitsType(utNone);
        edit->SetValue(12.6);
        QCOMPARE(edit->text(), QStringLiteral("13"));
        QCOMPARE(edit->GetValue(), TFieldValue(13LL));
    }

    void aPairEditTakesOneOrTwoNumbers()
    {
        edit->SetFormatStr(QStringLiteral("%0.1f/%0.1f"));
        edit->SetRangeLo(0);
        edit->SetRangeHi(55);
        edit->SetUnitsType(utTemperature);
        QCOMPARE(edit->FormatStr(), QStringLiteral("%0.1f/%0.1f"));
        edit->SetValue(std::string("25/17"));
        QCOMPARE(edit->text(), QStringLiteral("25.0/17.0"));

        // Each half converts on its own: 25 °C gives 77.0 and 17 °C gives 62.6 (17 × 1.8 + 32),
        // while GetValue still gives the °C pair.
        edit->SetUnitsValue(1);
        QCOMPARE(edit->text(), QStringLiteral("77.0/62.6"));
        QCOMPARE(edit->GetValue(), TFieldValue(std::string("25.0/17.0")));

        // A single number is also accepted: 86 °F gives (86 − 32) / 1.8 = 30 °C.
        TypeOver(*edit, QStringLiteral("86"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("86.0"));
        QCOMPARE(edit->GetValue(), TFieldValue(std::string("30")));

        QSignalSpy beeped(edit, &TxCustomEdit::beeped);
        // The range 0 .. 55 °C is 32 .. 131 °F, so 150 clamps to 131.0 and 60 passes, giving one
        // beep.
        TypeOver(*edit, QStringLiteral("150/60"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("131.0/60.0"));
        QCOMPARE(beeped.count(), 1);
    }

    void theLabelChangesTheUnitAndKeepsTheValue()
    {
        TFmtEditLabel label(window.get());
        edit->SetUnitsType(utTemperature);
        edit->SetValue(20.0);
        // At -40 °C and -40 °F are the same number, so other's text reads "-40.0" in either unit.
        other->SetUnitsType(utTemperature);
        other->SetValue(-40.0);
        edit->SetUnitsLabel(&label);
        // A label can serve several edits, and each edit is listed in Edits().
        other->SetUnitsLabel(&label);
        QCOMPARE(label.text(), QStringLiteral("°C"));
        QCOMPARE(label.Edits().size(), 2);

        QSignalSpy edited(edit, &TxCustomEdit::unitsEdited);
        QSignalSpy clicked(&label, &TFmtEditLabel::clicked);
        // A left click on the label opens the chooser, which is answered by stepping from °C to
        // °F.
        AnswerChooser(1, Qt::Key_Return);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(edit->UnitsValue(), 1);
        QCOMPARE(edit->text(), QStringLiteral("68.0"));
        QCOMPARE(other->text(), QStringLiteral("-40.0"));
        QCOMPARE(label.text(), QStringLiteral("°F"));
        QCOMPARE(edit->GetValue(), TFieldValue(20.0));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(clicked.count(), 1);

        // Escape in the chooser applies the highlighted unit too.
        AnswerChooser(1, Qt::Key_Escape);
        // The chooser also opens when called directly; Escape still applies the highlighted unit,
        // so 20 °C shows in K as 293.15.
        label.ChooseUnits(QPoint(10, 10));
        QCOMPARE(edit->text(), QStringLiteral("293.15"));
        QCOMPARE(label.text(), QStringLiteral("K"));

        // Back to °C: the value, not the text, decides.
        edit->SetUnitsValue(0);
        // The new text comes from the stored value of 20 °C, not from the "293.15" on screen.
        QCOMPARE(edit->text(), QStringLiteral("20.0"));

        // A value shown rounded is kept whole: 101.325 kPa through InchHg and back.
        TFmtEdit pressure(window.get());
        // The three decimals shown and the six pressure units give each conversion a chance to
        // round, yet the loop checks that 101.325 comes back unchanged after every switch.
        pressure.SetFormatStr(QStringLiteral("%0.3f"));
        pressure.SetUnitsType(utPressureBar);
        pressure.SetValue(101.325);
        for (int unit : {4, 1, 3, 5, 2, 4, 0}) {
            pressure.SetUnitsValue(unit);
            QCOMPARE(pressure.GetValue(), TFieldValue(101.325));
        }
        QCOMPARE(pressure.text(), QStringLiteral("101.325"));
        // What the user types replaces it.
        pressure.setFocus();
        pressure.selectAll();
        QTest::keyClicks(&pressure, QStringLiteral("100"));
        QTest::keyClick(&pressure, Qt::Key_Return);
        QCOMPARE(pressure.GetValue(), TFieldValue(100.0));

        // An edit that goes away leaves the label.
        delete other;
        // Setting other to null after deleting it stops any later use of the pointer; the deleted
        // edit also drops out of the label's list.
        other = nullptr;
        QCOMPARE(label.Edits().size(), 1);
    }

    void theChooserListsTheUnitsAndSizesItself()
    {
        // The chooser is built for pressure with unit 1 preselected, and the checks show it has 6
        // items.
        TUnitsForm chooser(utPressureBar, 1, nullptr);
        QCOMPARE(chooser.ListBox1->count(), 6);
        QCOMPARE(chooser.ListBox1->item(1)->text(), QStringLiteral("Psi"));
        QCOMPARE(chooser.SelectedIndex(), 1);
        QVERIFY(chooser.width() >= 60);
        const int itemHeight = chooser.ListBox1->sizeHintForRow(0);
        // The height fits all six rows, with at most one extra row plus the list frame.
        QVERIFY(chooser.height() >= 6 * itemHeight);
        QVERIFY(chooser.height() <= 7 * itemHeight + 2 * chooser.ListBox1->frameWidth());
        // utNone has no chooser.
        QCOMPARE(TUnitsForm::Choose(utNone, 3, QPoint()), 3);
    }

    void commitEditValidatesAndClearsTheFlag()
    {
        edit->SetRangeHi(10);
        QSignalSpy exited(edit, &TxCustomEdit::exited);
        TypeOver(*edit, QStringLiteral("12"));
        // CommitEdit clamps 12 to the hi of 10, clears the modified flag and emits exited once, as
        // leaving the edit does.
        edit->CommitEdit();
        QCOMPARE(edit->text(), QStringLiteral("10.0"));
        QVERIFY(!edit->isModified());
        QCOMPARE(exited.count(), 1);
    }

private:
    // Owns the test window, and with it both edits, for the span of one test.
    std::unique_ptr<QWidget> window;
    TFmtEdit* edit = nullptr;
    TFmtEdit* other = nullptr;
};

// QTEST_MAIN builds a full QApplication, which the focus, clipboard, popup and drag checks need.
QTEST_MAIN(FmtEditTest)
#include "FmtEditTest.moc"
