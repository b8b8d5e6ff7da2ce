// The text editor window: open, edit, the save question before unsaved text
// goes (open, drop, new, close), a failed open, save and its failure,
// find and replace.

#include "util/IniEditForm.h"
#include "base/Messages.h"
#include "util/AppContext.h"
#include "util/IniTextEdit.h"

#include "gui/support/GuiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace pelkaron;
using Answer = TEditorDocument::Answer;

namespace {

// Writes the bytes exactly as given, so the "\r\n" breaks reach the file and a later save can be
// checked against them. A failed open records a test failure but returns only from this helper, so
// the calling test keeps running.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    // A marker text instead of an empty array, so a missing file or a folder in its place never
    // compares equal to expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

/// Drops the files on the editor as the desktop would.
void Drop(TIniTextEdit* editor, const QStringList& files)
{
    // The drag data lives on the stack, which works because sendEvent delivers both events before
    // this function returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    // Drag and drop events go to the viewport, not to the editor itself, as for any scroll-area
    // widget; the centre is simply a point inside it.
    const QPoint at = editor->viewport()->rect().center();
    // The drag-enter comes first, in the order a desktop drag sends it, before the drop itself.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &drop);
}

} // namespace

class IniEditFormTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh folder, context and form, so files, messages and answers never carry
    // over from an earlier test.
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QTemporaryDir& dir = *scratch;
        QVERIFY(dir.isValid());
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir));
        context->SetMessageSink(&messages);
        // The recorder is a member that outlives each test, so its earlier messages are cleared
        // here.
        messages.messages.clear();
        form = std::make_unique<TIniEditForm>(*context);
        asked.clear();
        // The save question is answered from the member the test sets beforehand, and every prompt
        // is recorded so a test can check whether and how it was asked.
        form->AskSave = [this](const QString& prompt) {
            asked << prompt;
            return answer;
        };
        // Both file choosers return the same member, so clearing it stands for a cancelled file
        // dialog.
        form->ChooseOpenFile = [this](const QString&) { return chosen; };
        form->ChooseSaveFile = [this](const QString&) { return chosen; };
        range = dir.filePath("Range.qrd");
        makers = dir.filePath("CoilMakers.xml");
        // The range file uses "\r\n" breaks; the tests expect the editor to show "\n" but to write
        // "\r\n" back.
        Write(range, "[Header]\r\nName=Cold\r\n");
        Write(makers, "<catalog/>\n");
    }

    void cleanup()
    {
        // Released in reverse order of creation: the form was built on the context, and the
        // context on the folder's paths.
        form.reset();
        context.reset();
        scratch.reset();
    }

    void opensAndSavesAFileInItsOwnLineBreaks()
    {
        QVERIFY(form->Load(range.toStdString()));
        QCOMPARE(form->windowTitle(), range);
        QCOMPARE(form->Text(), QStringLiteral("[Header]\nName=Cold\n"));
        QCOMPARE(form->StatusPanel->text(), QStringLiteral("Ready..."));
        form->show();
        form->activateWindow();
        // Key clicks reach the editor only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->Editor, "Description=Two");
        QCOMPARE(form->StatusPanel->text(), QStringLiteral("Modified..."));
        QVERIFY(form->Document().Modified());
        QTest::keyClick(form->Editor, Qt::Key_S, Qt::ControlModifier);
        // Original bytes plus the typed text, with no line break added after it, and the file's
        // own "\r\n" kept.
        QCOMPARE(Read(range), QByteArray("[Header]\r\nName=Cold\r\nDescription=Two"));
        QVERIFY(form->Saved());
        QCOMPARE(form->StatusPanel->text(), QStringLiteral("Ready..."));
        // Tab types spaces.
        QTest::keyClick(form->Editor, Qt::Key_Home);
        QTest::keyClick(form->Editor, Qt::Key_Tab);
        // Home goes to the start of the last line, so the four spaces from Tab land in front of
        // "Description".
        QVERIFY(form->Text().endsWith(QStringLiteral("\n    Description=Two")));
    }

    void aDroppedFileAsksBeforeUnsavedTextGoes()
    {
        QVERIFY(form->Load(range.toStdString()));
        form->show();
        form->Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->Editor, "Edited=1");
        const QString edited = form->Text();

        // Cancel leaves the edited text and the document's path untouched, and the dropped file is
        // not opened.
        answer = Answer::Cancel; // keep my text
        Drop(form->Editor, {makers});
        // The prompt is the path followed by " not saved.\nSave now?".
        QCOMPARE(asked, QStringList{range + " not saved.\nSave now?"});
        QCOMPARE(form->Text(), edited);
        QCOMPARE(QString::fromStdString(form->Document().Path()), range);

        answer = Answer::Yes; // save it, then open the dropped file
        Drop(form->Editor, {makers});
        QCOMPARE(Read(range), QByteArray("[Header]\r\nName=Cold\r\nEdited=1"));
        QCOMPARE(form->Text(), QStringLiteral("<catalog/>\n"));
        QCOMPARE(QString::fromStdString(form->Document().Path()), makers);

        // Edits the freshly opened catalog so that the next drop has unsaved text again.
        QTest::keyClicks(form->Editor, "x");
        answer = Answer::No; // throw it away
        Drop(form->Editor, {range});
        // The range comes back as saved on the Yes answer, its "\r\n" shown as "\n"; with No, the
        // edit to the catalog is never written.
        QCOMPARE(form->Text(), QStringLiteral("[Header]\nName=Cold\nEdited=1"));
        QCOMPARE(Read(makers), QByteArray("<catalog/>\n"));
    }

    void aFailedOpenKeepsTheTextAndWhereItIsSaved()
    {
        QVERIFY(form->Load(range.toStdString()));
        form->show();
        form->Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->Editor, "Kept=1");
        // No to the save question, so opening goes on to the chosen file, which does not exist.
        answer = Answer::No;
        chosen = scratch->filePath("missing.xml");
        form->Open();
        // size_t(1) matches the vector's size type, as QCOMPARE needs both sides of the same type.
        QCOMPARE(messages.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(messages.messages[0]).startsWith("File not found: " + chosen));
        QCOMPARE(form->windowTitle(), range);
        // Save writes the range's text into the range file, not elsewhere.
        QVERIFY(form->Save());
        QCOMPARE(Read(range), QByteArray("[Header]\r\nName=Cold\r\nKept=1"));
        QVERIFY(!QFile::exists(chosen));
    }

    void aFailedSaveIsReportedAndTheTextStaysModified()
    {
        QVERIFY(form->Load(range.toStdString()));
        form->show();
        QTest::keyClicks(form->Editor, "x");
        QVERIFY(QFile::remove(range));
        // A folder with the file's name makes the write fail without touching permissions.
        QVERIFY(QDir().mkdir(range)); // a folder where the file was
        // On failure Save returns false, reports exactly one message and leaves the document
        // modified and the window open.
        QVERIFY(!form->Save());
        QCOMPARE(messages.messages, std::vector<std::string>{"Unable to write to " + range.toStdString()});
        QVERIFY(form->Document().Modified());
        QVERIFY(form->isVisible());
    }

    void closingAsksAndAlwaysEndsAccepted()
    {
        QVERIFY(form->Load(range.toStdString()));
        form->show();
        // Without changes nothing is asked, and even a rejected close ends with the Accepted
        // result.
        form->done(QDialog::Rejected);
        QVERIFY(asked.isEmpty()); // nothing changed: no question
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));

        form->show();
        QTest::keyClicks(form->Editor, "x");
        // Cancel keeps the window open; No then closes it without writing, so the file keeps its
        // original bytes.
        answer = Answer::Cancel;
        form->done(QDialog::Accepted);
        QVERIFY(form->isVisible());
        answer = Answer::No;
        form->done(QDialog::Accepted);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(Read(range), QByteArray("[Header]\r\nName=Cold\r\n"));
    }

    void newAsksAndThenSavesOnlyWhereTheUserSays()
    {
        QVERIFY(form->Load(range.toStdString()));
        form->show();
        // New drops the path, so the window title falls back to the program's default title.
        form->New();
        QVERIFY(form->Text().isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Pelkaron text editor"));
        QTest::keyClicks(form->Editor, "[New]");
        chosen.clear(); // Save As cancelled
        // With no path, Save goes to the save chooser; an empty answer makes Save fail and leaves
        // the old range file untouched.
        QVERIFY(!form->Save());
        QCOMPARE(Read(range), QByteArray("[Header]\r\nName=Cold\r\n"));
        chosen = scratch->filePath("New.ini");
        QVERIFY(form->Save());
        QCOMPARE(Read(chosen), QByteArray("[New]"));
    }

    void findAndReplace()
    {
        // Five lines: blocks 0 to 4 are "[A]", "key=Cold", "[B]", "KEY=cold" and "keys=colder".
        Write(range, "[A]\nkey=Cold\n[B]\nKEY=cold\nkeys=colder\n");
        QVERIFY(form->Load(range.toStdString()));
        form->show();
        // Case is ignored, so the first whole-word match is "Cold" in block 1.
        QVERIFY(form->FindNext("cold", QTextDocument::FindWholeWords));
        QCOMPARE(form->Editor->textCursor().selectedText(), QStringLiteral("Cold"));
        // Case-sensitive search skips past "Cold" and reaches "cold" in block 3.
        QVERIFY(form->FindNext("cold", QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively));
        QCOMPARE(form->Editor->textCursor().blockNumber(), 3);
        // "colder" is not a whole word and the search does not wrap to the top, so nothing more is
        // found.
        QVERIFY(!form->FindNext("cold", QTextDocument::FindWholeWords));
        // Searching backward, with case ignored, finds "KEY" in block 3 before the selected
        // "cold".
        QVERIFY(form->FindNext("key", QTextDocument::FindBackward));
        QCOMPARE(form->Editor->textCursor().blockNumber(), 3);

        // Two replacements: "Cold" and "cold" match as whole words, "colder" does not.
        QCOMPARE(form->ReplaceAll("cold", "warm", QTextDocument::FindWholeWords), 2);
        QCOMPARE(form->Text(), QStringLiteral("[A]\nkey=warm\n[B]\nKEY=warm\nkeys=colder\n"));
        form->Editor->undo(); // one step undoes them all
        QCOMPARE(form->Text(), QStringLiteral("[A]\nkey=Cold\n[B]\nKEY=cold\nkeys=colder\n"));

        form->Editor->moveCursor(QTextCursor::Start);
        QVERIFY(form->FindNext("KEY", QTextDocument::FindCaseSensitively));
        // Replaces the selected "KEY" and returns false, as the case-sensitive search finds no
        // further "KEY" ("keys" is lower case).
        QVERIFY(form->ReplaceOne("KEY", "Key", QTextDocument::FindCaseSensitively) == false); // no further one
        QCOMPARE(form->Text(), QStringLiteral("[A]\nkey=Cold\n[B]\nKey=cold\nkeys=colder\n"));
        form->ShowLineCount();
        // The trailing line break does not count as a sixth line.
        QCOMPARE(messages.messages.back(), std::string("Line Count: 5"));
    }

    void aSharedFileIsSavedIntoTheUserCopy()
    {
        // Read from the shipped file, written to a user copy whose "user" folder does not exist
        // yet.
        const TSharedFile shared(makers.toStdString(), scratch->filePath("user/CoilMakers.xml").toStdString());
        QVERIFY(form->Load(shared));
        form->show();
        QTest::keyClicks(form->Editor, "<!-- mine -->");
        QVERIFY(form->Save());
        QCOMPARE(Read(makers), QByteArray("<catalog/>\n"));
        // The typed text lands before the catalog, since the cursor starts at the beginning of a
        // loaded file; the shipped file keeps its bytes.
        QCOMPARE(Read(scratch->filePath("user/CoilMakers.xml")), QByteArray("<!-- mine --><catalog/>\n"));
    }

private:
    // Held by pointer so that init can make a new folder for every test.
    std::unique_ptr<QTemporaryDir> scratch;
    RecordingMessages messages;
    std::unique_ptr<TAppContext> context;
    std::unique_ptr<TIniEditForm> form;
    QStringList asked;
    // Cancel unless a test sets another answer, so an unexpected save question leaves the text in
    // place.
    Answer answer = Answer::Cancel;
    QString chosen;
    QString range, makers;
};

QTEST_MAIN(IniEditFormTest)
#include "IniEditFormTest.moc"
