// The grid core: cells with a fixed row and column, per-column editor
// formats, the editor's commit event, the editor veto and the selection
// shown without focus.

#include "util/controls/StringGrid.h"
#include "util/controls/InplaceEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace pelkaron;

namespace {

/// A string grid that records the order of its steps.
class RecordingGrid : public TxStringGrid {
public:
    using TxStringGrid::TxStringGrid;
    // Tests TxStringGrid through RecordingGrid, whose steps list logs every SetEditText and
    // EditDone with column, row and text, so the order in which the editor commits can be checked.
    // init builds a new grid before each slot, shows it and waits until it is active, and cleanup
    // destroys it. Every slot therefore starts from a default 5 by 5 grid with one fixed row and
    // one fixed column. TypeIntoCell sends the first key to the grid, which opens the editor, and
    // the rest to that editor. The slots cover cell storage, per-column formats, committing and
    // cancelling the editor, the owner's veto and how the current cell looks with and without
    // focus.
    QStringList steps;

    void SetEditText(int col, int row, const QString& text) override
    {
        steps << QStringLiteral("set %1,%2 %3").arg(col).arg(row).arg(text);
        // The base call follows the log entry, so the grid behaves as before and the log order
        // matches the call order.
        TxStringGrid::SetEditText(col, row, text);
    }
    void EditDone(int col, int row) override
    {
        steps << QStringLiteral("done %1,%2").arg(col).arg(row);
        TxStringGrid::EditDone(col, row);
    }
};

/// Types into the current cell: the first key opens the editor, the rest go to it.
void TypeIntoCell(TxStringGrid& grid, const QString& text)
{
    // If the grid opens no editor, for example because it was vetoed, the remaining characters are
    // dropped.
    QTest::keyClicks(&grid, text.left(1));
    if (TxInplaceEdit* editor = grid.InplaceEditor())
        QTest::keyClicks(editor, text.mid(1));
}

} // namespace

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        grid = std::make_unique<RecordingGrid>();
        grid->resize(400, 200);
        grid->show();
        grid->activateWindow();
        // Key and focus tests need an active window, so each slot waits for it.
        QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    }

    void cleanup() { grid.reset(); }

    void aNewGridHasItsDefaults()
    {
        QCOMPARE(grid->ColCount(), 5);
        QCOMPARE(grid->RowCount(), 5);
        QCOMPARE(grid->FixedCols(), 1);
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->DefaultColWidth(), 64);
        QVERIFY(grid->DefaultRowHeight() >= 16);
        QCOMPARE(grid->ColWidths(2), 64);
        QVERIFY(grid->Options() & xgoEditing);
        QVERIFY(!(grid->Options() & xgoRowSelect));
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(grid->ColFormatStr(c), QStringLiteral("%S"));
            // Header cells read empty, not numbered.
            QCOMPARE(grid->Cells(c, 0), QString()); // headers read empty, not numbered
        }
    }

    void cellsIncludeTheFixedRowAndColumn()
    {
        grid->SetCells(0, 0, QStringLiteral("Ta \\ Te"));
        grid->SetCells(2, 0, QStringLiteral("-5"));
        grid->SetCells(0, 3, QStringLiteral("34"));
        grid->SetCells(2, 3, QStringLiteral("12.5"));
        QCOMPARE(grid->Cells(0, 0), QStringLiteral("Ta \\ Te"));
        QCOMPARE(grid->Cells(2, 0), QStringLiteral("-5"));
        QCOMPARE(grid->Cells(0, 3), QStringLiteral("34"));
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("12.5"));
        QCOMPARE(grid->Cells(1, 1), QString());
        // Rows(3) lists row 3 across all five columns, fixed column first. Cols(2) lists column 2
        // down all five rows, header first.
        QCOMPARE(grid->Rows(3), (QStringList{"34", "", "12.5", "", ""}));
        QCOMPARE(grid->Cols(2), (QStringList{"-5", "", "", "12.5", ""}));
        // Outside the grid: empty, and nothing is written.
        grid->SetCells(9, 9, QStringLiteral("x"));
        QCOMPARE(grid->Cells(9, 9), QString());

        // Growing keeps the texts; without a fixed column the texts stay in place.
        grid->SetRowCount(7);
        QCOMPARE(grid->Cells(0, 3), QStringLiteral("34"));
        QCOMPARE(grid->Cells(0, 6), QString());
        // Removing the fixed column changes neither the texts nor the column count.
        grid->SetFixedCols(0);
        QCOMPARE(grid->Cells(0, 3), QStringLiteral("34"));
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("12.5"));
        QCOMPARE(grid->ColCount(), 5);

        // A negative row count throws instead of resizing.
        QVERIFY_THROWS_EXCEPTION(EInvalidGridOperation, grid->SetRowCount(-1));
    }

    void columnFormatsFollowTheirDefault()
    {
        grid->SetColFormatStr(1, QStringLiteral("%0.1f"));
        QCOMPARE(grid->ColFormatStr(0), QStringLiteral("%S"));
        QCOMPARE(grid->ColFormatStr(1), QStringLiteral("%0.1f"));
        QCOMPARE(grid->ColFormatStr(4), QStringLiteral("%S"));
        grid->SetColCount(7);
        QCOMPARE(grid->ColFormatStr(1), QStringLiteral("%0.1f"));
        QCOMPARE(grid->ColFormatStr(6), QStringLiteral("%S"));

        grid->SetColFormatStr(2, QStringLiteral("%0.10f %s abc")); // 13 characters
        // The format is cut to 12 characters: "%0.10f %s abc" has 13, so the last "c" is lost.
        QCOMPARE(grid->ColFormatStr(2), QStringLiteral("%0.10f %s ab"));

        grid->SetDefaultColFormatStr(QStringLiteral("%0.3f"));
        // A new default replaces every column's format, including column 1, which was set
        // explicitly.
        QCOMPARE(grid->ColFormatStr(1), QStringLiteral("%0.3f"));
        QCOMPARE(grid->ColFormatStr(6), QStringLiteral("%0.3f"));

        try {
            // Columns run 0 to 6 after SetColCount(7), so index 7 throws.
            grid->SetColFormatStr(7, QStringLiteral("%d"));
            QFAIL("an index beyond the columns was written");
        } catch (const EInvalidGridOperation& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Grid index out of range"));
        }
    }

    void theEditorCommitsOnceWhenTheUserMovesOn()
    {
        grid->SetColFormatStr(2, QStringLiteral("%0.2f"));
        QSignalSpy done(grid.get(), &TxStringGrid::doSetData);
        grid->SetCurrentCell(2, 1);
        grid->setFocus();
        TypeIntoCell(*grid, QStringLiteral("3.14159"));
        TxInplaceEdit* editor = grid->InplaceEditor();
        QVERIFY(editor);
        QCOMPARE(editor->FormatStr(), QStringLiteral("%0.2f"));
        // Down commits the editor and moves to row 2. 3.14159 through "%0.2f" is stored as "3.14".
        QTest::keyClick(editor, Qt::Key_Down);
        QTRY_VERIFY(!grid->IsEditing());
        QCOMPARE(grid->Cells(2, 1), QStringLiteral("3.14"));
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.front().at(0).toInt(), 2);
        QCOMPARE(done.front().at(1).toInt(), 1);
        // SetEditText runs before EditDone, and each runs once per commit.
        QCOMPARE(grid->steps, (QStringList{"set 2,1 3.14", "done 2,1"}));

        // A column without a number format takes any text; Escape keeps the cell.
        grid->SetCurrentCell(3, 1);
        TypeIntoCell(*grid, QStringLiteral("abc"));
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
        QTRY_COMPARE(grid->Cells(3, 1), QStringLiteral("abc")); // Enter commits once the key is handled
        TypeIntoCell(*grid, QStringLiteral("xyz"));
        // Escape discards "xyz", so only the two commits above raise doSetData.
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
        QTRY_VERIFY(!grid->IsEditing());
        QCOMPARE(grid->Cells(3, 1), QStringLiteral("abc"));
        QCOMPARE(done.count(), 2);

        // A number format filters the keys.
        grid->SetCurrentCell(2, 3);
        QTest::keyClicks(grid.get(), QStringLiteral("1"));
        QVERIFY(grid->InplaceEditor());
        QSignalSpy beeped(grid->InplaceEditor(), &TxCustomEdit::beeped);
        // The number format rejects "x" with one beep and accepts "2".
        QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("x2"));
        QCOMPARE(beeped.count(), 1);
        grid->CommitEditor();
        // "12" committed through the column 2 "%0.2f" format becomes "12.00".
        QCOMPARE(grid->Cells(2, 3), QStringLiteral("12.00"));
    }

    void theOwnerMayForbidTheEditor()
    {
        // can arrives already set, and the handler only ever clears it, so it can forbid editing
        // but never allow it.
        grid->OnCanEditShow = [](int col, int row, bool& can) { can = can && col != 2; };
        grid->SetCurrentCell(2, 1);
        grid->setFocus();
        QTest::keyClicks(grid.get(), QStringLiteral("7"));
        QVERIFY(!grid->IsEditing());
        QCOMPARE(grid->Cells(2, 1), QString());
        grid->SetCurrentCell(3, 1);
        QTest::keyClicks(grid.get(), QStringLiteral("7"));
        QVERIFY(grid->IsEditing());

        grid->SetOptions(grid->Options() & ~xgoEditing);
        // The open editor in column 3 is committed before editing is switched off.
        grid->CommitEditor();
        grid->SetCurrentCell(3, 2);
        QTest::keyClicks(grid.get(), QStringLiteral("7"));
        QVERIFY(!grid->IsEditing());
    }

    void theSelectionShowsOnlyWithTheFocus()
    {
        grid->SetCurrentCell(2, 2);
        grid->setFocus();
        QStyleOptionViewItem option;
        option.state = QStyle::State_Selected | QStyle::State_Enabled;
        grid->InitCellStyle(option, 2, 2);
        QVERIFY(option.state & QStyle::State_Selected);

        grid->clearFocus();
        option.state = QStyle::State_Selected | QStyle::State_Enabled;
        // Without focus, InitCellStyle drops State_Selected.
        grid->InitCellStyle(option, 2, 2);
        QVERIFY(!(option.state & QStyle::State_Selected));

        // SetAlwaysShowCell keeps the selected look even without focus.
        grid->SetAlwaysShowCell(true);
        option.state = QStyle::State_Selected | QStyle::State_Enabled;
        grid->InitCellStyle(option, 2, 2);
        QVERIFY(option.state & QStyle::State_Selected);
    }

    // When another window becomes active, the current cell no longer looks
    // like the selection of the active window.
    void theCurrentCellOfAnInactiveWindowIsNotHighlighted()
    {
        grid->SetCells(2, 2, QStringLiteral("x"));
        grid->SetCurrentCell(2, 2);
        grid->setFocus();
        // Cell coordinates in the viewport are moved into the grid's coordinates, so they match
        // the image from grab.
        const QPoint cell = grid->visualRect(grid->IndexOf(2, 2)).center() + grid->viewport()->pos();
        const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
        // Two colours count as near when the summed red, green and blue differences are under 12.
        const auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 12;
        };
        QVERIFY(near(grid->grab().toImage().pixelColor(cell.x() + 20, cell.y()), highlight));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Pending events are handled so the grid repaints for its inactive window before the next
        // grab.
        QApplication::processEvents();
        const QColor shown = grid->grab().toImage().pixelColor(cell.x() + 20, cell.y());
        QVERIFY2(!near(shown, highlight), qPrintable(shown.name()));
    }

private:
    // Recreated in init and destroyed in cleanup for each slot.
    std::unique_ptr<RecordingGrid> grid;
};

QTEST_MAIN(StringGridTest)
#include "StringGridTest.moc"
