// The report windows: the preview composing a two-page result report,
// saving it as a PDF whose text holds the report, moving and resetting the
// stops, writing all pages as one GIF (or PNG) picture with the logo's name
// refused and an existing file replaced only when the user says so, mailing
// the pages through a fake xdg-email that records its arguments, and what the
// user is told when the mail program fails or is missing; the "Report"
// window's rows, copy, mail and font; the "Viewer".

#include "report/Mailer.h"
#include "report/PageView.h"
#include "report/PreviewForm.h"
#include "report/ReportForm.h"

#include "base/Messages.h"
#include "output/ResultReport.h"
#include "output/StdReport.h"
#include "persist/SettingsStore.h"
#include "util/AppContext.h"

#include "gui/support/GuiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace pelkaron;

namespace {

// Every model gets the same fixed fields and a two-by-two "Cooling, kW" table. Only the name and
// the first cell vary, which keeps the two pages apart in the text and picture tests.
TReportModel Model(const std::string& name, const std::string& cooling)
{
    TReportModel m;
    m.name = name;
    m.description = "Fixture model";
    m.compressor = "SAMPLE-R22-P08";
    m.superheat = "7.50";
    m.subcooling = "5.00";
    m.temperatureChangeUnit = "K";
    m.refrigerant = "R22";
    m.coil = "686 x 1400 3r 8f 9c";
    m.coilText = "3/8 inch";
    m.barometer = "101.325";
    m.airflow = "2.79";
    m.velocity = "2.90";
    m.pressureUnit = "kPa";
    m.volumeFlowUnit = "m³/s";
    m.velocityUnit = "m/s";
    m.hasResults = true;
    // The given cooling value goes in the first cell. The other three cells are the same for every
    // model.
    m.tables.emplace_back("Cooling, kW",
                          ResultTable({"10.0", "5.00"}, {"34.0", "36.0"}, {{cooling, "15.1"}, {"17.2", "14.7"}}));
    return m;
}

// Two models: two pages.
TResultReport Fixture()
{
    // One model per page, so this fixture composes two pages.
    TResultReport r;
    r.rangeName = "Fixture range";
    r.models = {Model("CU-08", "17.6"), Model("CU-12", "24.2")};
    r.footer = "Pelkaron test";
    return r;
}

// A program called xdg-email in folder that writes its arguments, one a
// line, to args.txt, notes whether every attachment exists while it runs,
// and ends with status.
QString FakeMailer(const QString& folder, int status)
{
    // The script empties args.txt and missing.txt at each start, so a run never sees lines from an
    // earlier one. After each "--attach" it checks the following argument is an existing file. The
    // path returned is empty when the script cannot be written, and callers check for that.
    const QString path = QDir(folder).filePath(QStringLiteral("xdg-email"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(
        QStringLiteral("#!/bin/sh\n"
                       ": > '%1/args.txt'\n"
                       ": > '%1/missing.txt'\n"
                       "prev=\n"
                       "for a in \"$@\"; do\n"
                       "  printf '%s\\n' \"$a\" >> '%1/args.txt'\n"
                       "  if [ \"$prev\" = --attach ] && [ ! -f \"$a\" ]; then echo \"$a\" >> '%1/missing.txt'; fi\n"
                       "  prev=$a\n"
                       "done\n"
                       "exit %2\n")
            .arg(folder)
            .arg(status)
            .toUtf8());
    // The file is closed before its permissions change, so the script is complete when it becomes
    // executable and runs.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// Every argument the script writes ends in a newline, so splitting leaves one empty last item,
// which is dropped. "a\nb\n" gives a and b. An empty file gives an empty list, as does a file that
// cannot be opened.
QStringList ReadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// An unreadable or missing file gives an empty array, which compares unequal to any written
// content.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The share of a picture's pixels that are dark.
double Ink(const QImage& image)
{
    // Pixels darker than mid-grey (below 128) count as ink. For example, 250 dark pixels in a
    // 100x10 picture give 0.25.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    long dark = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            dark += line[x] < 128;
    }
    return double(dark) / (double(grey.width()) * grey.height());
}

// Matches any recorded message containing part, so a test can check the wording without the full
// text.
bool Contains(const std::vector<std::string>& messages, const QString& part)
{
    for (const std::string& m : messages)
        if (QString::fromStdString(m).contains(part))
            return true;
    return false;
}

} // namespace

class ReportWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function. It gives each test a fresh context, an empty
    // message record, a fixed date text and a new preview, and it answers the preview's dialogs
    // from the fields below.
    void init()
    {
        QVERIFY(dir.isValid());
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir));
        context->SetMessageSink(&messages);
        messages.messages.clear();
        content = Fixture();
        report = std::make_unique<TStdReport>();
        InitResultReport(*report, content);
        report->dateText = "13 December 2026";
        preview = std::make_unique<TPreviewForm>(*context);
        preview->SetReport(report.get());
        // Dialogs answered by the test.
        preview->Ask = [this](const QString& q) {
            questions << q;
            return answer;
        };
        // Each proposed path is recorded, and the queued paths are handed out in order. Once the
        // queue is empty the answer is an empty string.
        preview->AskSavePath = [this](const QString&, const QString& proposed, const QString&) {
            proposals << proposed;
            return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
        };
        preview->AskFolder = [this](const QString&) { return folderAnswer; };
    }

    // The preview was given a raw pointer to the report, so the preview is destroyed first. The
    // dialog answers go back to their defaults for the next test.
    void cleanup()
    {
        preview.reset();
        report.reset();
        context.reset();
        questions.clear();
        proposals.clear();
        savePaths.clear();
        folderAnswer.clear();
        answer = true;
    }

    void composesTwoA4PagesAtTheScreensResolution()
    {
        const auto& pages = preview->Pages();
        QCOMPARE(int(pages.size()), 2);
        QCOMPARE(pages[1].size(), pages[0].size());
        // A4 in the ratio of its sides.
        QVERIFY(std::abs(double(pages[0].height()) / pages[0].width() - 29.7 / 21.0) < 0.01);
        QVERIFY(!preview->PrevPageBtn->isEnabled());
        QVERIFY(preview->NextPageBtn->isEnabled());
        preview->NextPageBtn->click();
        QCOMPARE(preview->ShownPage(), 1);
        QVERIFY(!preview->NextPageBtn->isEnabled());
        // A page number past the end shows the last page, index 1.
        preview->ShowPage(7); // past the end: the last page
        QCOMPARE(preview->ShownPage(), 1);
        // Zoom buttons offer only the other mode.
        preview->SetZoom(1);
        QVERIFY(preview->Zoom100Btn->isEnabled());
        QVERIFY(!preview->ZoomFullPageBtn->isEnabled());
        // Without a printer the status bar says so and printing tells the user.
        if (!TPreviewForm::PrinterAvailable()) {
            QCOMPARE(preview->StatusPanel2->text(), QStringLiteral("Printer not found"));
            preview->Print();
            QVERIFY(Contains(messages.messages, QStringLiteral("No printer is installed")));
        }
    }

    void savesAPdfWhoseTextHoldsTheReport()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString path = QDir(dir.path()).filePath(QStringLiteral("report.pdf"));
        // The tool is looked up first, but the skip comes after saving, so writing the PDF is
        // checked even without pdftotext.
        QVERIFY(preview->SaveAsPdf(path));
        QVERIFY(QFileInfo(path).size() > 1000);
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QProcess p;
        // With "-" as the output name, the text goes to standard output, which is read below.
        p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* part :
             {"Condensing Unit Design", "Fixture range", "CU-08", "CU-12", "17.6", "24.2", "Cooling, kW", "Airflow"})
            QVERIFY2(text.contains(QString::fromUtf8(part)),
                     qPrintable(QStringLiteral("%1 not in:\n%2").arg(part, text)));
        // Both pages numbered.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("-\\s*1\\s*-"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("-\\s*2\\s*-"))));
    }

    void aPdfThatCannotBeWrittenSaysSoAndKeepsTheOldFile()
    {
        const QString old = QDir(dir.path()).filePath(QStringLiteral("old.pdf"));
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
        f.close();
        // A file where the folder should be.
        QVERIFY(!preview->SaveAsPdf(old + QStringLiteral("/report.pdf")));
        QVERIFY(Contains(messages.messages, QStringLiteral("Unable to write to ") + old));
        // Asked through the dialog, an existing file is replaced only on yes.
        savePaths << old;
        // With the user answering no, exactly one question is asked and the file keeps its old
        // bytes.
        answer = false;
        QVERIFY(!preview->SaveAsPdf());
        QCOMPARE(questions.size(), 1);
        QCOMPARE(FileBytes(old), QByteArray("keep"));
        savePaths << old;
        // Answering yes replaces the file, which then starts with the PDF signature.
        answer = true;
        QVERIFY(preview->SaveAsPdf());
        QVERIFY(FileBytes(old).startsWith("%PDF"));
    }

    void stopsMoveWithinTheirLimitsAndReset()
    {
        const QImage& page = preview->Pages().front();
        // Stops are kept in centimetres and MoveStop takes page pixels. A 794-pixel-wide page
        // gives about 37.8 px per cm, so the 5-pixel gap is about 0.13 cm.
        const double pxPerCm = page.width() / 21.0;
        // "mX1" dragged far past "mX2" stops 5 pixels before it.
        const double x2 = preview->Settings().stops[stX2];
        preview->MoveStop(stX1, 20 * pxPerCm);
        QVERIFY(std::abs(preview->Settings().stops[stX1] - (x2 - 5 / pxPerCm)) < 0.02);
        QVERIFY(preview->StatusPanel1->text().startsWith(QStringLiteral("mX1 = ")));
        // Moving a stop does not change the page count.
        QCOMPARE(int(preview->Pages().size()), 2);
        preview->ResetMargins();
        QVERIFY(preview->Settings().stops == ProgramStops());
        // Moved stops are kept in section "Report" when the window closes.
        preview->MoveStop(stLeft, 3 * pxPerCm);
        // Closing the window stores the moved stop, which a fresh settings object then loads from
        // the user store.
        preview->reject();
        TReportSettings saved;
        saved.Load(context->UserStore());
        QVERIFY(std::abs(saved.stops[stLeft] - 3.0) < 0.05);
    }

    void guidesAreDraggedWithTheMouse()
    {
        preview->resize(800, 700);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
        // x1 is the stop's position in page pixels, used below directly as a view coordinate at
        // this zoom.
        preview->SetZoom(0);
        preview->SetGuides(true);
        QVERIFY(preview->MarginsBtn->isChecked());
        const double pxPerCm = preview->Pages().front().width() / 21.0;
        const int x1 = int(std::lround(preview->Settings().stops[stX1] * pxPerCm));
        const double x2 = preview->Settings().stops[stX2];
        TPageView* view = preview->RepImage;
        // Over the guide the cursor offers a sideways drag.
        QTest::mouseMove(view, QPoint(x1 + 2, 300));
        QCOMPARE(view->cursor().shape(), Qt::SplitHCursor);
        QCOMPARE(view->GuideAt(QPointF(x1 + 2, 300)), int(stX1));
        // Dragged past "mX2", "mX1" stops 5 pixels before it.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(x1 + 2, 300));
        QTest::mouseMove(view, QPoint(view->width() - 10, 300));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 10, 300));
        QVERIFY(std::abs(preview->Settings().stops[stX1] - (x2 - 5 / pxPerCm)) < 0.02);
        // Guides off: nothing to grab.
        preview->SetGuides(false);
        // GuideAt gives -1 when no guide is under the point.
        QCOMPARE(view->GuideAt(QPointF(x1, 300)), -1);
    }

    void writesAllPagesStackedInOneGif()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Report.gif"));
        // Two paths are queued: the refused logo name, then the real one. The dialog is therefore
        // opened twice, which the two proposals show.
        savePaths << QDir(dir.path()).filePath(QStringLiteral("reportlogo.gif")) << path;
        QVERIFY(preview->ExportPicture());
        // The logo's name is refused, naming it as typed, and the dialog asked again.
        QVERIFY(Contains(messages.messages, QStringLiteral("Sorry, reportlogo is a reserved filename")));
        QCOMPARE(proposals.size(), 2);
        const QImage& page = preview->Pages().front();
        QImage gif(path);
        QVERIFY(!gif.isNull());
        QCOMPARE(gif.width(), page.width());
        // The pages are stacked one above the other, so the picture is as wide as one page and
        // twice as tall.
        QCOMPARE(gif.height(), 2 * page.height());
        // Page 1 at the top: each band holds as much ink as its page.
        for (int i = 0; i < 2; ++i) {
            const double band = Ink(gif.copy(0, i * page.height(), page.width(), page.height()));
            const double own = Ink(preview->Pages()[std::size_t(i)]);
            const double other = Ink(preview->Pages()[std::size_t(1 - i)]);
            QVERIFY2(
                std::abs(band - own) < std::abs(band - other),
                qPrintable(
                    QStringLiteral("band %1: %2, its page %3, the other %4").arg(i).arg(band).arg(own).arg(other)));
        }

        // The next export starts from the chosen folder and name; an existing
        // file is replaced only when the user says so.
        const QByteArray written = FileBytes(path);
        // A name without an extension is queued, and the test expects it to resolve to the
        // existing Report.gif. Answering no must leave that file unchanged.
        savePaths << QDir(dir.path()).filePath(QStringLiteral("Report"));
        answer = false;
        QVERIFY(!preview->ExportPicture());
        QCOMPARE(proposals.last(), path);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(FileBytes(path), written);

        // PNG by its extension.
        const QString png = QDir(dir.path()).filePath(QStringLiteral("Report.png"));
        QVERIFY(preview->ExportPicture(png));
        QImage back(png);
        QCOMPARE(back.height(), 2 * page.height());
    }

    void mailsEveryPageAsAnAttachmentAndRemovesTheFilesAfterwards()
    {
        // The folder with the fake script goes first on PATH. PATH is restored right after the
        // call, before any check can end the test early.
        QTemporaryDir bin;
        QVERIFY(!FakeMailer(bin.path(), 0).isEmpty());
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
        const TMailOutcome outcome = preview->MailPages();
        qputenv("PATH", oldPath);
        QVERIFY(outcome == TMailOutcome::Sent);
        const QStringList args = ReadLines(QDir(bin.path()).filePath(QStringLiteral("args.txt")));
        // value() gives an empty string past the end, so a missing argument fails the comparison
        // instead of crashing.
        const int subject = int(args.indexOf(QStringLiteral("--subject")));
        QVERIFY(subject >= 0);
        QCOMPARE(args.value(subject + 1), QStringLiteral("Report..."));
        QCOMPARE(args.value(args.indexOf(QStringLiteral("--body")) + 1),
                 QStringLiteral("Please find our report attached."));
        QStringList attached;
        // The bound i + 1 < size stops a final "--attach" from reading past the list.
        for (int i = 0; i + 1 < args.size(); ++i)
            if (args[i] == QStringLiteral("--attach"))
                attached << args[i + 1];
        QCOMPARE(attached.size(), 2);
        QCOMPARE(QFileInfo(attached[0]).fileName(), QStringLiteral("page0.gif"));
        QCOMPARE(QFileInfo(attached[1]).fileName(), QStringLiteral("page1.gif"));
        QCOMPARE(preview->Mail.DisplayFileName, (QStringList{"page0.gif", "page1.gif"}));
        // The files were there while the mail program ran, and are gone now.
        QVERIFY(ReadLines(QDir(bin.path()).filePath(QStringLiteral("missing.txt"))).isEmpty());
        QVERIFY(!QFileInfo::exists(attached[0]));
        // Both the page file and the folder that held it are removed.
        QVERIFY(!QFileInfo(attached[0]).dir().exists());
        QVERIFY(Contains(messages.messages, QStringLiteral("handed to your mail program")));
    }

    void aFailingOrMissingMailProgramIsReportedAndThePagesCanBeSaved()
    {
        QTemporaryDir bin;
        // The script exits with status 3, which must count as a failed mail.
        QVERIFY(!FakeMailer(bin.path(), 3).isEmpty());
        QTemporaryDir target;
        folderAnswer = target.path();
        // The program is named directly here rather than found through PATH.
        preview->Mail.Program = QDir(bin.path()).filePath(QStringLiteral("xdg-email"));
        QVERIFY(preview->MailPages() == TMailOutcome::Failed);
        QCOMPARE(questions.size(), 1);
        // One question offers to save the pages. With answer left true and folderAnswer set, both
        // pages are written to that folder.
        QVERIFY(questions[0].contains(QStringLiteral("no mail program is set up")));
        QVERIFY(QFileInfo::exists(QDir(target.path()).filePath(QStringLiteral("page0.gif"))));
        QVERIFY(QFileInfo::exists(QDir(target.path()).filePath(QStringLiteral("page1.gif"))));
        QVERIFY(Contains(messages.messages, QStringLiteral("its page files are in")));

        // No mail program at all, and the user does not want the files.
        messages.messages.clear();
        questions.clear();
        answer = false;
        // A program name that cannot be found must give the other wording. The user then declines
        // to save.
        preview->Mail.Program = QStringLiteral("pelkaron-no-such-mailer");
        QVERIFY(preview->MailPages() == TMailOutcome::Failed);
        QVERIFY(questions.value(0).contains(QStringLiteral("No mail program was found")));
        QVERIFY(Contains(messages.messages, QStringLiteral("The report was not mailed.")));

        // Saving offered, but the folder dialog cancelled.
        messages.messages.clear();
        answer = true;
        folderAnswer.clear();
        // Agreeing to save but cancelling the folder dialog gives Cancelled, not Failed.
        QVERIFY(preview->MailPages() == TMailOutcome::Cancelled);
        QVERIFY(Contains(messages.messages, QStringLiteral("page files were not saved")));
    }

    void mailArgumentsKeepEveryTextApartAndDropOptionLikeAddresses()
    {
        TMapiControl mail;
        mail.Subject = QStringLiteral("Range \"A\"; rm -rf ~");
        mail.Body = QStringLiteral("line 1\nline 2 & $(x)");
        mail.Recipients = {QStringLiteral("a@example.com"), QStringLiteral("--attach=/etc/passwd")};
        mail.CopyTo = {QStringLiteral("c@example.com")};
        mail.BlindCopyTo = {QStringLiteral("b@example.com")};
        mail.AttachedFiles = {QStringLiteral("/tmp/a b.gif")};
        // Every option comes before the recipients, in a fixed order. The subject and body pass
        // whole, each as one argument with quotes, semicolons and newlines intact. The recipient
        // that starts with dashes is dropped.
        const QStringList args = mail.Arguments();
        QCOMPARE(args,
                 (QStringList{"--utf8", "--cc", "c@example.com", "--bcc", "b@example.com", "--subject", mail.Subject,
                              "--body", mail.Body, "--attach", "/tmp/a b.gif", "a@example.com"}));
    }

    void reportWindowShowsRowsCopiesMailsAndKeepsItsFont()
    {
        TReportForm form(*context);
        form.Clear();
        // The first line is passed true and is checked as bold below. The second is checked as
        // normal.
        form.Sink().Line("Condenser Coil", true);
        form.Sink().Line("Heat Rejection\t12.3\tkW");
        QTextDocument* doc = form.RichEdit1->document();
        QCOMPARE(doc->blockCount(), 2);
        QCOMPARE(doc->firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(doc->lastBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Normal));
        // Both lines carry the two tab stops (label, value, unit columns).
        const QList<QTextOption::Tab> tabs = doc->lastBlock().blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(doc->firstBlock().blockFormat().tabPositions().size(), 2);
        // The two tab stops rise from left to right.
        QVERIFY(tabs[0].position < tabs[1].position);

        form.Copy();
        // The copied text joins the lines with a newline.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Condenser Coil\nHeat Rejection\t12.3\tkW"));
        QCOMPARE(form.Status->text(), QStringLiteral("Copied to Clipboard..."));

        QTemporaryDir bin;
        QVERIFY(!FakeMailer(bin.path(), 0).isEmpty());
        form.Mail.Program = QDir(bin.path()).filePath(QStringLiteral("xdg-email"));
        form.Title = QStringLiteral("Pelkaron");
        // The body is one argument holding a newline. Because the script writes arguments one per
        // line, it comes back as two lines after "--body", which args.mid reads.
        QVERIFY(form.Email() == TMailOutcome::Sent);
        const QStringList args = ReadLines(QDir(bin.path()).filePath(QStringLiteral("args.txt")));
        QCOMPARE(args.value(args.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Pelkaron"));
        QVERIFY(!args.contains(QStringLiteral("--attach")));
        const int body = int(args.indexOf(QStringLiteral("--body")));
        QCOMPARE(args.mid(body + 1, 2), (QStringList{"Condenser Coil", "Heat Rejection\t12.3\tkW"}));

        QFont font = form.RichEdit1->font();
        font.setPointSize(15);
        // The font dialog is replaced, so ChangeFont gets the 15-point font without user input.
        form.ChooseFont = [&](QFont& f) {
            f = font;
            return true;
        };
        form.ChangeFont();
        QCOMPARE(form.Status->text(), QStringLiteral("Ready"));
        // The font size is stored under the ReportForm section.
        QCOMPARE(context->UserStore().ReadInteger("ReportForm", "FontSize", 0), 15);
        // A larger font moves the columns out on every line.
        QVERIFY(doc->firstBlock().blockFormat().tabPositions().value(0).position > tabs[0].position);
        // A new report window reads the stored size.
        TReportForm again(*context);
        QCOMPARE(again.RichEdit1->font().pointSize(), 15);
    }

    void viewerIsAReadOnlyDockOfTheMainWindow()
    {
        QMainWindow host;
        // The host is the viewer's parent, so the host destroys it.
        auto* viewer = new TViewForm(*context, &host);
        host.addDockWidget(Qt::BottomDockWidgetArea, viewer);
        viewer->Clear();
        viewer->Sink().Line("Fin-and-tube", true);
        viewer->Sink().Line("Rows\t3");
        QVERIFY(viewer->RichEdit1->isReadOnly());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Viewer"));
        QCOMPARE(viewer->RichEdit1->toPlainText(), QStringLiteral("Fin-and-tube\nRows\t3"));
        QCOMPARE(host.dockWidgetArea(viewer), Qt::BottomDockWidgetArea);
    }

private:
    QTemporaryDir dir;
    RecordingMessages messages;
    std::unique_ptr<TAppContext> context;
    TResultReport content;
    std::unique_ptr<TStdReport> report;
    std::unique_ptr<TPreviewForm> preview;
    QStringList questions;
    QStringList proposals;
    QStringList savePaths;
    QString folderAnswer;
    bool answer = true;
};

QTEST_MAIN(ReportWindowsTest)
#include "ReportWindowsTest.moc"
