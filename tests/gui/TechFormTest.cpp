// The tool window: field lines and values, its actions, Align and "Copy to XML".

#include "coildlg/TechForm.h"
#include "base/Messages.h"
#include "util/controls/EntryGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <pugixml.hpp>

#include <memory>

using namespace pelkaron;

namespace {

// Each data line holds a caption, a printf-style format and units, and some add a tag and two
// limits, all split on "; ". Four data lines follow the header, so DataRowCount is 4 and
// SetFieldValues with four values raises no message.
const QStringList kLines = {
    QStringLiteral("Property; Value; Units"),
    QStringLiteral("Coil Model; %s; ; PE"),
    QStringLiteral("Barometer; %0.3f; kPa; PE; 70; 120"),
    QStringLiteral("On Coil; %0.1f/%0.1f; °C; PE; 0; 55"),
    QStringLiteral("Note; %s"),
};

// Builds a header plus `rows` copies of one data line, so the Align test can compare a grid
// shorter than the 400-pixel height cap (3 rows) with one taller than it (40 rows).
QStringList ManyLines(int rows)
{
    QStringList lines{QStringLiteral("Property; Value; Units")};
    for (int i = 0; i < rows; ++i)
        lines << QStringLiteral("Air Volume; %0.3f; m³/s; NPE; 0.1; 20");
    return lines;
}

} // namespace

// Each test gets a fresh form from init, with kLines loaded and its messages going to the
// recording sink.
class TechFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        form = std::make_unique<TTechForm>();
        form->SetMessageSink(&messages);
        form->SetFieldLines(kLines);
        // Clearing after SetFieldLines keeps only the messages raised by a test's own calls, so
        // the "DataCount<>LineCount" check sees exactly one entry.
        messages.messages.clear();
    }

    // The form holds a pointer to `messages`, which is declared after it and so destroyed before
    // it; resetting here ends the form while the sink still exists.
    void cleanup() { form.reset(); }

    void aNewToolWindow()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Inspector"));
        QCOMPARE(form->StatusText(0), QString()); // no placeholder
        form->show();
        QVERIFY(form->minimumWidth() >= 120 && form->minimumHeight() >= 120);
        // At its smallest every caption, value and unit still shows whole.
        QVERIFY(form->minimumWidth() >=
                form->Grid->NeededColWidth(0) + form->Grid->NeededColWidth(1) + form->Grid->NeededColWidth(2));
        QCOMPARE(form->Grid->ColCount(), 3);
        QCOMPARE(form->DataRowCount(), 4);
        QStringList captions;
        for (QAction* action : form->ToolBar1->actions())
            captions << action->text();
        // An ampersand marks each caption's mnemonic letter. Reset and About are listed even
        // though they are hidden, so all thirteen actions appear in tool-bar order.
        QCOMPARE(captions,
                 (QStringList{"&Open", "&Save", "&Copy", "&Paste", "S&olve", "&View", "&Print", "&Align", "&Reset",
                              "&About", "&Help", "&Cancel", "&Accept"}));
        QVERIFY(!form->ResetAction->isVisible());
        QVERIFY(!form->AboutAction->isVisible());
        QCOMPARE(form->SolveAction->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(form->SaveAction->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    }

    void actionsRunTheirEvents()
    {
        int solved = 0;
        form->OnSolve = [&solved] { ++solved; };
        form->SolveAction->trigger();
        // OpenAction has no handler, so triggering it does nothing and the count stays at one.
        form->OpenAction->trigger(); // no event: nothing
        QCOMPARE(solved, 1);
    }

    // An action without an event is disabled, not silently inert; Accept and
    // Cancel only where they can close the window.
    void actionsWithoutAnEventAreDisabled()
    {
        form->show();
        for (QAction* action : {form->OpenAction, form->SaveAction, form->CopyAction, form->PasteAction,
                                form->SolveAction, form->ViewAction, form->PrintAction, form->ResetAction,
                                form->AboutAction, form->HelpAction, form->AcceptAction, form->CancelAction})
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        QVERIFY(form->AlignAction->isEnabled());
        form->OnSolve = [] {};
        form->OnHelp = [] {};
        QVERIFY(form->SolveAction->isEnabled());
        QVERIFY(form->HelpAction->isEnabled());
        // Enabling follows the handler: clearing OnSolve disables Solve again.
        form->OnSolve = nullptr;
        QVERIFY(!form->SolveAction->isEnabled());

        // Shown modally, Accept and Cancel close it.
        TTechForm modal;
        // A zero-delay single shot runs only once exec's own event loop is running, so these
        // checks see the modal window. Triggering Accept is what lets exec return.
        QTimer::singleShot(0, &modal, [&modal] {
            QVERIFY(modal.AcceptAction->isEnabled());
            QVERIFY(modal.CancelAction->isEnabled());
            modal.AcceptAction->trigger();
        });
        QCOMPARE(modal.exec(), int(QDialog::Accepted));
    }

    // At its first size, and after Align, every button of the tool bar shows:
    // none is pushed into the overflow menu.
    void everyActionShowsOnTheToolBar()
    {
        // Processes pending events so the tool bar's layout settles, then skips hidden actions.
        // Any other action whose button is missing, hidden or not wholly inside the bar fails the
        // check.
        const auto allShown = [](TTechForm& f) {
            QApplication::processEvents();
            for (QAction* action : f.ToolBar1->actions()) {
                if (!action->isVisible())
                    continue;
                QWidget* button = f.ToolBar1->widgetForAction(action);
                if (!button || !button->isVisible() || !f.ToolBar1->rect().contains(button->geometry()))
                    return false;
            }
            return true;
        };
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(allShown(*form));
        form->resize(150, 200);
        form->AlignActionExecute();
        QVERIFY(allShown(*form));
    }

    void theStatusBarShowsARowInWords()
    {
        TTechForm tool;
        tool.SetFieldLines({QStringLiteral("Property; Value; Units"),
                            QStringLiteral("Barometer; %0.3f; kPa; PE; 70; 120"), QStringLiteral("Wet Coil; check")});
        tool.Grid->SetRowUnits(1, utPressureBar, 0, 1, ft_Fixed, 0, 0);
        tool.SetFieldValues({101.325, true});
        // Pane 1 shows the row's caption and pane 2 its value in words, "yes" for true.
        tool.ShowRowStatus(2);
        QCOMPARE(tool.StatusText(1), QStringLiteral("Wet Coil"));
        QCOMPARE(tool.StatusText(2), QStringLiteral("yes"));
        tool.ShowRowStatus(1);
        QCOMPARE(tool.StatusText(2), QStringLiteral("101.325 kPa"));
        // Switching row 1 to its second unit and refreshing re-reads the shown row: 101.325 kPa
        // becomes 14.6959 Psi.
        tool.Grid->SetRowUnitsValue(1, 1);
        tool.RefreshRowStatus();
        QCOMPARE(tool.StatusText(2), QStringLiteral("14.6959 Psi"));
    }

    void valuesForEveryRow()
    {
        form->SetFieldValues({std::string("686 1720 3r 8f 9c"), 101.325, std::string("25/17"), std::string("x")});
        QVERIFY(messages.messages.empty());
        // Cells takes the column, then the row. Rows count from 1 after the header, so row 3 is
        // "On Coil" and "25/17" through "%0.1f/%0.1f" shows as "25.0/17.0".
        QCOMPARE(form->Grid->Cells(1, 3), QStringLiteral("25.0/17.0"));
        QCOMPARE(form->GetFieldValue(2), TFieldValue(101.325));

        // Two values for four lines: the mismatch is reported once, the given values are still
        // written in order ("99.000" from "%0.3f"), and later rows keep their earlier values.
        form->SetFieldValues({std::string("a"), 99.0});
        QCOMPARE(messages.messages, (std::vector<std::string>{"DataCount<>LineCount"}));
        QCOMPARE(form->Grid->Cells(1, 2), QStringLiteral("99.000"));
        QCOMPARE(form->Grid->Cells(1, 3), QStringLiteral("25.0/17.0"));

        form->SetRowEnabled(2, false);
        QVERIFY(!form->RowEnabled(2));
        // SetFieldValue writes a single row by index, and GetFieldValue reads it back as the same
        // variant.
        form->SetFieldValue(4, std::string("ok"));
        QCOMPARE(form->GetFieldValue(4), TFieldValue(std::string("ok")));
    }

    void copyToXmlGivesWellFormedXml()
    {
        // The Note value holds <, & and quotes. Reading it back unchanged through a parser shows
        // the text was escaped.
        form->SetFieldValues(
            {std::string("686 1720 3r 8f 9c"), 101.325, std::string("25/17"), std::string("a < b & \"c\"")});
        form->CopyXmlAction->trigger();
        const QString xml = QApplication::clipboard()->text();
        QCOMPARE(xml, form->XmlText());
        QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<!DOCTYPE html PUBLIC")));

        pugi::xml_document doc;
        const std::string text = xml.toStdString();
        // document_element skips the DOCTYPE node and returns the first element.
        QVERIFY(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_doctype));
        const pugi::xml_node root = doc.document_element();
        // The root element is named from the coil model: spaces become underscores and a leading
        // underscore is added, so "686 1720 3r 8f 9c" gives _686_1720_3r_8f_9c. Captions map the
        // same way, as in On_Coil.
        QCOMPARE(QString::fromUtf8(root.name()), QStringLiteral("_686_1720_3r_8f_9c"));
        QCOMPARE(QString::fromUtf8(root.child("Barometer").child_value()), QStringLiteral("101.325"));
        QCOMPARE(QString::fromUtf8(root.child("Barometer").attribute("Units").value()), QStringLiteral("kPa"));
        QCOMPARE(QString::fromUtf8(root.child("On_Coil").child_value()), QStringLiteral("25.0/17.0"));
        QCOMPARE(QString::fromUtf8(root.child("Note").child_value()), QStringLiteral("a < b & \"c\""));
    }

    void alignFitsTheWindowAndCapsItsHeight()
    {
        TTechForm few;
        few.SetFieldLines(ManyLines(3));
        few.show();
        few.AlignActionExecute();
        QVERIFY(few.height() < 400);
        // Align sets the caption column to 90 pixels and gives the value column at least 75.
        QCOMPARE(few.Grid->ColWidths(0), 90);
        QVERIFY(few.Grid->ColWidths(1) >= 75);

        TTechForm many;
        many.SetFieldLines(ManyLines(40));
        many.show();
        many.AlignActionExecute();
        // Forty rows would exceed the cap, so the height stops at exactly 400 and the grid
        // scrolls.
        QCOMPARE(many.height(), 400);
        // Wider by the scroll bar than the columns: all of them still show.
        QApplication::processEvents();
        const int columns = many.Grid->ColWidths(0) + many.Grid->ColWidths(1) + many.Grid->ColWidths(2);
        QVERIFY(many.Grid->verticalScrollBar()->isVisible());
        // The viewport excludes the scroll bar. It still fits the short grid's caption and unit
        // widths plus the 75-pixel value minimum.
        QVERIFY(many.Grid->viewport()->width() >= few.Grid->ColWidths(0) + 75 + few.Grid->ColWidths(2));
        // The three columns fill the viewport exactly, so none is hidden behind the scroll bar.
        QCOMPARE(columns, many.Grid->viewport()->width());
    }

    void acceptAndCancelCloseOnlyAModalWindow()
    {
        // Shown without exec, the form is not modal, so Accept and Cancel leave it open.
        form->show();
        form->AcceptActionExecute();
        QVERIFY(form->isVisible());
        form->CancelActionExecute();
        QVERIFY(form->isVisible());
    }

private:
    std::unique_ptr<TTechForm> form;
    RecordingMessages messages;
};

QTEST_MAIN(TechFormTest)
#include "TechFormTest.moc"
