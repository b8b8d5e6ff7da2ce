// The "Report Preview" window.

#include "report/PreviewForm.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "output/GifImage.h"
#include "output/ReportInputs.h"
#include "output/ResultReport.h"
#include "output/StdReport.h"
#include "report/PageView.h"
#include "report/QtPageCanvas.h"
#include "report/ReportExport.h"
#include "report/ReportFont.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelkaron {

namespace {

// Object name of the dialog, and the key under which its placement is saved and restored in the
// user's settings.
constexpr const char* kName = "PreviewForm";

// Adds a tool button named name to bar and returns it; addWidget makes the bar its owner.
// SP_CustomBase means "no icon": only another standard pixmap gives the button an icon, with the
// text beside it. Every call in this file leaves the icon out, so all the buttons show text only.
QToolButton* Button(QToolBar* bar, const char* name, const QString& text, const QString& hint,
                    QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(bar->style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    bar->addWidget(b);
    return b;
}

// Converts a Qt font into the report's font description. pointSize() is -1 for a font sized in
// pixels, so such a font falls back to 10 points. Bold and italic become the kBold and kItalic
// bits OR-ed together, so a bold italic font sets both bits.
TFontDesc ToFontDesc(const QFont& f)
{
    TFontDesc d;
    d.Name = ToStd(f.family());
    d.Size = f.pointSize() > 0 ? f.pointSize() : 10;
    d.Style = (f.bold() ? TFontDesc::kBold : 0) | (f.italic() ? TFontDesc::kItalic : 0);
    return d;
}

} // namespace

// Reads the letterhead from the settings folder and the shared files, and sets the date line to
// today's date in long form. The folders are looked up in context on each call.
void LoadReportHeader(TStdReport& report, const TAppContext& context)
{
    LoadLetterhead(report, context.Folders().SettingsFolder(), context.Folders().SharedFiles());
    report.dateText = TodayLongDate();
}

// Sets the report up from content first, then adds the letterhead, logo and date through
// LoadReportHeader.
void PrepareResultReport(TStdReport& report, const TResultReport& content, const TAppContext& context)
{
    InitResultReport(report, content);
    LoadReportHeader(report, context);
}

// The toolbar, the scroll area holding the page view and the status bar sit in a vertical layout
// with no margins or spacing; the scroll area has stretch 1, so it takes all the spare height.
TPreviewForm::TPreviewForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Report Preview"));
    setMinimumSize(347, 385);
    resize(760, 900);

    auto* bar = new QToolBar(this);
    PrintBtn = Button(bar, "PrintBtn", QStringLiteral("Print"), QStringLiteral("Print"));
    PrintSetupBtn = Button(bar, "PrintSetupBtn", QStringLiteral("Setup"), QStringLiteral("Printer Setup"));
    PdfBtn = Button(bar, "PdfBtn", QStringLiteral("PDF"), QStringLiteral("Save as PDF..."));
    GIFBtn = Button(bar, "GIFBtn", QStringLiteral("Picture"), QStringLiteral("Write report to a GIF file."));
    EMailBtn = Button(bar, "EMailBtn", QStringLiteral("Email"), QStringLiteral("Send report as email attachment"));
    bar->addSeparator();
    PrevPageBtn = Button(bar, "PrevPageBtn", QStringLiteral("<"), QStringLiteral("Previous page"));
    NextPageBtn = Button(bar, "NextPageBtn", QStringLiteral(">"), QStringLiteral("Next page"));
    ZoomFullPageBtn = Button(bar, "ZoomFullPageBtn", QStringLiteral("Page"), QStringLiteral("View Full Page"));
    Zoom100Btn = Button(bar, "Zoom100Btn", QStringLiteral("100%"), QStringLiteral("100%"));
    bar->addSeparator();
    FontBtn = Button(bar, "FontBtn", QStringLiteral("Font"), QStringLiteral("Change font"));
    MarginsBtn = Button(bar, "MarginsBtn", QStringLiteral("Margins"), QStringLiteral("Margins on/off"));
    MarginsBtn->setCheckable(true);
    DefaultMarginsBtn = Button(bar, "DefaultMarginsBtn", QStringLiteral("Reset"), QStringLiteral("Reset margins"));
    bar->addSeparator();
    CloseBtn = Button(bar, "CloseBtn", QStringLiteral("Close"), QStringLiteral("Close"));

    RepScrollBox = new QScrollArea(this);
    RepScrollBox->setObjectName(QStringLiteral("RepScrollBox"));
    RepScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    RepScrollBox->setBackgroundRole(QPalette::Mid);
    RepImage = new TPageView;
    RepScrollBox->setWidget(RepImage);

    auto* status = new QStatusBar(this);
    StatusPanel1 = new QLabel(status);
    StatusPanel2 = new QLabel(status);
    status->addWidget(StatusPanel1, 1);
    status->addWidget(StatusPanel2, 2);
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(RepScrollBox, 1);
    layout->addWidget(status);

    // The save dialog is told not to confirm overwriting because SaveAsPdf and ExportPicture ask
    // that question through Ask themselves, so a test that replaces these members sees it too.
    AskSavePath = [this](const QString& caption, const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    AskFolder = [this](const QString& caption) { return QFileDialog::getExistingDirectory(this, caption); };
    Ask = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };
    ChooseFont = [this](QFont& font) { return AskReportFont(this, font); };
    Mail.ShowDialog = true;

    connect(PrintBtn, &QToolButton::clicked, this, &TPreviewForm::Print);
    connect(PrintSetupBtn, &QToolButton::clicked, this, &TPreviewForm::PrintSetup);
    connect(PdfBtn, &QToolButton::clicked, this, [this] { SaveAsPdf(); });
    connect(GIFBtn, &QToolButton::clicked, this, [this] { ExportPicture(); });
    connect(EMailBtn, &QToolButton::clicked, this, [this] { MailPages(); });
    // The page buttons pass page_ ± 1 without checking it; ShowPage clamps the index, so a click
    // past either end stays on the first or last page.
    connect(PrevPageBtn, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(NextPageBtn, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(ZoomFullPageBtn, &QToolButton::clicked, this, [this] { SetZoom(1); });
    connect(Zoom100Btn, &QToolButton::clicked, this, [this] { SetZoom(0); });
    // The stored font description is turned back into a QFont to start the dialog; only an
    // accepted dialog recomposes the report and saves the settings.
    connect(FontBtn, &QToolButton::clicked, this, [this] {
        QFont font = TQtPageCanvas::ToQFont({settings_.font.Name, double(settings_.font.Size),
                                             (settings_.font.Style & TFontDesc::kBold) != 0,
                                             (settings_.font.Style & TFontDesc::kItalic) != 0});
        if (ChooseFont(font))
            SetReportFont(font);
    });
    connect(MarginsBtn, &QToolButton::toggled, this, &TPreviewForm::SetGuides);
    connect(DefaultMarginsBtn, &QToolButton::clicked, this, &TPreviewForm::ResetMargins);
    connect(CloseBtn, &QToolButton::clicked, this, &TPreviewForm::accept);
    // Dragging a guide in the page view reports the stop index and its pixel position; MoveStop
    // limits that position, stores it and recomposes.
    RepImage->onStopMoved = [this](int stop, double px) { MoveStop(stop, px); };

    // The placement is restored before the settings are loaded. StatusPanel2 gets its printer text
    // only here and is not updated later.
    RestoreFormPlacement(*this, context_.UserStore(), kName, false, true);
    LoadSettings();
    StatusPanel2->setText(PrinterAvailable() ? QStringLiteral("Printer: %1").arg(QPrinterInfo::defaultPrinterName())
                                             : QStringLiteral("Printer not found"));
}

TPreviewForm::~TPreviewForm() = default;

// Only checks that Qt lists at least one printer name.
bool TPreviewForm::PrinterAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// Every message this window gives the user goes through the application's message sink as a
// std::string.
void TPreviewForm::Tell(const QString& text) { context_.Messages().ShowMessage(ToStd(text)); }

void TPreviewForm::LoadSettings() { settings_.Load(context_.UserStore()); }

// Works on a copy of the user store handle. An EFileWriteError is swallowed so that closing or
// printing goes on; any other exception passes on to the caller.
void TPreviewForm::SaveSettings()
{
    TSettingsStore store = context_.UserStore();
    try {
        settings_.Save(store);
    } catch (const EFileWriteError&) {
        // The settings are not worth interrupting the user for.
    }
}

// Copies the window's stops and font into the report, so that the next composition uses them;
// without a report it does nothing. The style bits are split back into the report's bold and
// italic flags.
void TPreviewForm::ApplySettings()
{
    if (report_ == nullptr)
        return;
    report_->stops = settings_.stops;
    report_->font.family = settings_.font.Name;
    report_->font.size = settings_.font.Size;
    report_->font.bold = (settings_.font.Style & TFontDesc::kBold) != 0;
    report_->font.italic = (settings_.font.Style & TFontDesc::kItalic) != 0;
}

// Falls back to 96 dpi when the reported logical dpi is 20 or less, so a bad value cannot produce
// tiny page images.
double TPreviewForm::ScreenDpi() const
{
    const double dpi = logicalDpiX();
    return dpi > 20 ? dpi : 96.0;
}

// Passing nullptr drops the pages and refreshes an empty view. A report is composed at once, and
// the current page index is kept as far as the new page count allows.
void TPreviewForm::SetReport(TStdReport* report)
{
    report_ = report;
    if (report_ == nullptr) {
        pages_.clear();
        Refresh();
        return;
    }
    Compose();
}

// The wait cursor is set before composing and restored on both the success path and the error
// path. Font messages are recorded only after the user has picked a font since the window was last
// closed, and only the first one is shown. A failed composition leaves no pages and reports the
// exception text. ShowPage(page_) keeps the shown page across a stop move or a font change, as
// long as that page still exists.
void TPreviewForm::Compose()
{
    if (report_ == nullptr)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecordingMessages fontMessages;
    ApplySettings();
    report_->fontMessages = fontChanged_ ? &fontMessages : nullptr;
    try {
        pages_ = ComposePageImages(*report_, ScreenDpi());
    } catch (const std::exception& e) {
        pages_.clear();
        QApplication::restoreOverrideCursor();
        Tell(QStringLiteral("Report write error...\n%1").arg(ToQ(e.what())));
        return;
    }
    report_->fontMessages = nullptr;
    QApplication::restoreOverrideCursor();
    if (!fontMessages.messages.empty())
        Tell(ToQ(fontMessages.messages.front()));
    ShowPage(page_);
}

void TPreviewForm::ShowPage(int index)
{
    // Clamps to the last page, or to 0 when there are no pages: with 3 pages, 5 gives 2 and -1
    // gives 0. The view then scrolls back to the top.
    page_ = std::clamp(index, 0, std::max(0, static_cast<int>(pages_.size()) - 1));
    Refresh();
    RepScrollBox->verticalScrollBar()->setValue(0);
}

void TPreviewForm::Refresh()
{
    // Without pages the view shows an empty image, and UpdateButtons disables the output commands.
    if (pages_.empty()) {
        RepImage->SetPage(QImage(), 1.0);
        UpdateButtons();
        return;
    }
    const QImage& page = pages_[static_cast<std::size_t>(page_)];
    double scale = 1.0;
    // Full-page zoom scales the page to the viewport height: a viewport of 800 px and a page of
    // 1123 px give a scale of about 0.71. A viewport of 50 px or less, as before the window is
    // laid out, keeps the scale at 1.0.
    if (settings_.zoom == 1) {
        const int h = RepScrollBox->viewport()->height();
        scale = h > 50 ? static_cast<double>(h) / page.height() : 1.0;
    }
    RepImage->SetPage(page, scale);
    if (report_ != nullptr) {
        // The image is taken as an A4 sheet of 21 by 29.7 cm, so its width over 21 and its height
        // over 29.7 give pixels per cm; an image 794 px wide gives about 37.8 px/cm. Guides are
        // drawn only while a report is set.
        TPageGeometry g = TPageGeometry::A4(page.width() / 21.0, page.height() / 29.7);
        g.SetStops(settings_.stops);
        RepImage->SetGuides(g, report_->shown, guides_);
    }
    UpdateButtons();
}

void TPreviewForm::UpdateButtons()
{
    const int count = static_cast<int>(pages_.size());
    PrevPageBtn->setEnabled(page_ > 0);
    NextPageBtn->setEnabled(page_ + 1 < count);
    // Each zoom button is enabled only while the other mode is shown, so exactly one of the two
    // can be clicked.
    Zoom100Btn->setEnabled(settings_.zoom == 1);
    ZoomFullPageBtn->setEnabled(settings_.zoom == 0);
    // The output commands need at least one composed page.
    for (QToolButton* b : {PrintBtn, PdfBtn, GIFBtn, EMailBtn})
        b->setEnabled(count > 0);
    PrintBtn->setToolTip(PrinterAvailable() ? QStringLiteral("Print")
                                            : QStringLiteral("No printer is installed: use Save as PDF..."));
    // The page number in the title counts from one: page_ 0 of 3 pages reads "page 1 of 3".
    setWindowTitle(count > 0 ? QStringLiteral("Report Preview - page %1 of %2").arg(page_ + 1).arg(count)
                             : QStringLiteral("Report Preview"));
}

void TPreviewForm::SetZoom(int zoom)
{
    // Any value other than 1 is taken as 0, which is 100 %.
    settings_.zoom = zoom == 1 ? 1 : 0;
    Refresh();
}

void TPreviewForm::SetGuides(bool on)
{
    guides_ = on;
    // setChecked emits toggled, which calls SetGuides again. By then the button already matches
    // on, so this check ends the chain after that one nested call.
    if (MarginsBtn->isChecked() != on)
        MarginsBtn->setChecked(on);
    Refresh();
}

void TPreviewForm::MoveStop(int index, double px)
{
    // An index out of range, or a window without pages, leaves the stops unchanged.
    if (index < 0 || index >= kStopCount || pages_.empty())
        return;
    // The geometry comes from the first page's size, as in Refresh, so the pixel position converts
    // to cm on the same scale. Without a report, no stop counts as shown when the limits are
    // worked out.
    const QImage& page = pages_.front();
    TPageGeometry g = TPageGeometry::A4(page.width() / 21.0, page.height() / 29.7);
    g.SetStops(settings_.stops);
    std::array<bool, kStopCount> shown{};
    if (report_ != nullptr)
        shown = report_->shown;
    const TGuideLimits limits = GuideLimits(g, shown, index);
    // The stop is kept 5 px inside its limits: with limits 100 and 300, a drop at 320 px becomes
    // 295 and one at 90 px becomes 105.
    px = std::clamp(px, limits.lo + 5, limits.hi - 5);
    // The new value in cm goes into the settings, is shown in StatusPanel1 with one decimal, and
    // is applied by Compose. It is written to the store only when a later close, print or font
    // change saves the settings.
    settings_.stops[index] = g.StopCm(index, px);
    StatusPanel1->setText(
        QStringLiteral("%1 = %2 cm")
            .arg(QString::fromLatin1(StopInfos()[index].name), ToQ(FormatValue("%0.1f", settings_.stops[index]))));
    Compose();
}

void TPreviewForm::ResetMargins()
{
    // The default stops replace the user's and the report is composed again; they are stored along
    // with the other settings on the next save.
    settings_.stops = ProgramStops();
    Compose();
}

void TPreviewForm::SetReportFont(const QFont& font)
{
    // fontChanged_ makes Compose record and show font messages. Unlike a stop move, the new font
    // is saved at once.
    settings_.font = ToFontDesc(font);
    fontChanged_ = true;
    Compose();
    SaveSettings();
}

// The settings are saved and the guides turned off before anything else, even when no printer is
// found. The document name is the first title line, or "Report" when there are no title lines.
void TPreviewForm::Print()
{
    if (report_ == nullptr)
        return;
    SaveSettings();
    SetGuides(false);
    if (!PrinterAvailable()) {
        Tell(QStringLiteral("No printer is installed. Use \"Save as PDF...\" to keep the report, or install a "
                            "printer and try again."));
        return;
    }
    QPrinter& printer = context_.Printer();
    printer.setDocName(ToQ(report_->TitleLines().empty() ? "Report" : report_->TitleLines()[0]));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // The printer is set to A4 in full-page mode, so the canvas spans the whole sheet and the
        // report's own stops set the margins.
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        // The report is composed once per copy, and at least once when the copy count is 0 or
        // less. A printer that makes copies itself gets a single pass, so 3 copies on such a
        // printer send one composed job.
        for (int copy = 0; copy < std::max(1, printer.copyCount()); ++copy) {
            TQtPageCanvas canvas(printer);
            report_->Compose(canvas);
            canvas.Finish();
            if (printer.supportsMultipleCopies())
                break; // the printer makes the copies itself
        }
    } catch (const std::exception& e) {
        // Any std::exception from composing or printing is reported to the user, not rethrown.
        Tell(QStringLiteral("Printer error.\n%1").arg(ToQ(e.what())));
    }
}

void TPreviewForm::PrintSetup()
{
    if (!PrinterAvailable()) {
        Tell(QStringLiteral("No printer is installed."));
        return;
    }
    // The setup dialog edits the shared printer held by the context; an accepted dialog recomposes
    // the preview.
    QPageSetupDialog dialog(&context_.Printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        Compose();
}

bool TPreviewForm::SaveAsPdf(QString path)
{
    // Nothing is written without a report or without composed pages.
    if (report_ == nullptr || pages_.empty())
        return false;
    // A given path skips the dialog, the added suffix and the overwrite question.
    if (path.isEmpty()) {
        // The proposed path is the last PDF saved, or Report.pdf in the user data folder the first
        // time.
        const QString proposed = lastPdfPath_.isEmpty()
            ? QDir(ToQ(context_.Folders().UserData())).filePath(QStringLiteral("Report.pdf"))
            : lastPdfPath_;
        path = AskSavePath(QStringLiteral("Save as PDF"), proposed, QStringLiteral("PDF file (*.pdf)"));
        if (path.isEmpty())
            return false;
        // A suffix is added only when there is none: "report" becomes "report.pdf", while
        // "report.txt" stays as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".pdf");
        if (QFileInfo::exists(path) && !Ask(QStringLiteral("%1 exists already. Replace it?").arg(path)))
            return false;
    }
    try {
        // The PDF is written from the report itself, not from the preview images, with the first
        // title line or "Report" as its title. Only EFileWriteError is caught here.
        const std::string title = report_->TitleLines().empty() ? "Report" : report_->TitleLines()[0];
        WriteReportPdf(*report_, ToStd(path), title);
    } catch (const EFileWriteError& e) {
        Tell(ToQ(e.what()));
        return false;
    }
    // The path is remembered only after a successful write, so the next dialog proposes this file.
    lastPdfPath_ = path;
    StatusPanel1->setText(QStringLiteral("Saved %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool TPreviewForm::ExportPicture(QString path)
{
    // Only the composed images are written, so this needs pages but not a report.
    if (pages_.empty())
        return false;
    if (path.isEmpty()) {
        // The first dialog starts in the user data folder; later ones reuse the last folder and
        // file name.
        if (lastPictureFolder_.isEmpty())
            lastPictureFolder_ = ToQ(context_.Folders().UserData());
        // The dialog is asked again, with an empty proposed name, as long as the chosen name is
        // reserved; cancelling at any point writes nothing.
        for (;;) {
            path = AskSavePath(QStringLiteral("Write report to a picture"),
                               QDir(lastPictureFolder_).filePath(lastPictureName_),
                               QStringLiteral("GIF Image File (*.gif);;PNG Image File (*.png)"));
            if (path.isEmpty())
                return false;
            // The default extension is .gif: "chart" becomes "chart.gif", while "chart.png" is
            // kept as typed.
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".gif");
            if (IsReservedPictureName(ToStd(path))) {
                Tell(QStringLiteral("Sorry, %1 is a reserved filename").arg(QFileInfo(path).completeBaseName()));
                lastPictureName_.clear();
                continue;
            }
            break;
        }
        if (QFileInfo::exists(path) && !Ask(QStringLiteral("%1 exists already. Replace it?").arg(path)))
            return false;
        // The folder and name are remembered before the write, so they are proposed again even if
        // the write fails.
        lastPictureFolder_ = QFileInfo(path).absolutePath();
        lastPictureName_ = QFileInfo(path).fileName();
    }
    try {
        // All composed pages go to the one path; a write failure is reported and gives false.
        WritePagesPicture(ToStd(path), pages_);
    } catch (const EFileWriteError& e) {
        Tell(ToQ(e.what()));
        return false;
    }
    StatusPanel1->setText(QStringLiteral("Saved %1").arg(QFileInfo(path).fileName()));
    return true;
}

TMailOutcome TPreviewForm::MailPages()
{
    // Without pages nothing is mailed, and the result is Cancelled.
    if (pages_.empty())
        return TMailOutcome::Cancelled;
    // An invalid temporary folder is turned into an EFileWriteError, so it is reported like a
    // failed write.
    QTemporaryDir folder;
    QStringList files;
    try {
        if (!folder.isValid())
            throw EFileWriteError("Unable to write to " + ToStd(QDir::tempPath()));
        files = WritePageFiles(folder.path(), pages_);
    } catch (const EFileWriteError& e) {
        Tell(ToQ(e.what()));
        return TMailOutcome::Failed;
    }
    // Each attempt starts with no recipients, a fixed subject and body, and the page files just
    // written.
    Mail.Recipients.clear();
    Mail.Subject = QStringLiteral("Report...");
    Mail.Body = QStringLiteral("Please find our report attached.");
    Mail.AttachedFiles = files;
    // The page files stay until the mail program has returned; the folder
    // goes when this function ends.
    const TMailOutcome outcome = Mail.Send();
    if (outcome == TMailOutcome::Sent) {
        Tell(QStringLiteral("The report (%1 page files) was handed to your mail program.").arg(files.size()));
        return outcome;
    }
    // Any outcome other than Sent offers to save the page files in a folder instead; the mail
    // error text leads the question.
    if (!Ask(Mail.Error() + QStringLiteral("\n\nSave the page files in a folder instead?"))) {
        Tell(QStringLiteral("The report was not mailed."));
        return TMailOutcome::Failed;
    }
    // A chosen folder gets a new set of page files written from the images, because the temporary
    // ones are removed. The result is still Failed because nothing was mailed; an empty folder
    // choice gives Cancelled.
    const QString target = AskFolder(QStringLiteral("Folder for the page files"));
    if (target.isEmpty()) {
        Tell(QStringLiteral("The report was not mailed and the page files were not saved."));
        return TMailOutcome::Cancelled;
    }
    try {
        WritePageFiles(target, pages_);
    } catch (const EFileWriteError& e) {
        Tell(ToQ(e.what()));
        return TMailOutcome::Failed;
    }
    Tell(QStringLiteral("The report was not mailed; its page files are in %1.").arg(target));
    return TMailOutcome::Failed;
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    // Each showing starts afresh: settings reloaded, guides off, first page, then a new
    // composition. So a report set while the window was hidden is composed again here.
    QDialog::showEvent(event);
    LoadSettings();
    guides_ = false;
    MarginsBtn->setChecked(false);
    page_ = 0;
    Compose();
}

void TPreviewForm::done(int result)
{
    // The settings and the window placement are saved on every close that goes through done.
    // fontChanged_ is cleared, so font messages appear only after a new font is chosen in a later
    // showing.
    SaveSettings();
    TSettingsStore store = context_.UserStore();
    SaveFormPlacement(*this, store, kName);
    fontChanged_ = false;
    QDialog::done(result);
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Refresh works the full-page scale out again from the new viewport height.
    if (!pages_.empty())
        Refresh();
}

void TPreviewForm::keyPressEvent(QKeyEvent* event)
{
    // PageUp and PageDown move by one viewport height, Home and End go to the ends, and the arrow
    // keys move by the bar's single step. Other keys go to QDialog, which handles Escape and
    // Enter.
    QScrollBar* bar = RepScrollBox->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: bar->setValue(bar->value() - RepScrollBox->viewport()->height()); return;
    case Qt::Key_PageDown: bar->setValue(bar->value() + RepScrollBox->viewport()->height()); return;
    case Qt::Key_Home: bar->setValue(bar->minimum()); return;
    case Qt::Key_End: bar->setValue(bar->maximum()); return;
    case Qt::Key_Up: bar->setValue(bar->value() - bar->singleStep()); return;
    case Qt::Key_Down: bar->setValue(bar->value() + bar->singleStep()); return;
    default: QDialog::keyPressEvent(event);
    }
}

} // namespace pelkaron
