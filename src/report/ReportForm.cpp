// The "Report" window and the dockable "Viewer".

#include "report/ReportForm.h"

#include "base/FileUtil.h"
#include "report/ReportFont.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelkaron {

namespace {

// Keys under which each window's settings and placement are stored; also used as the windows'
// object names.
constexpr const char* kReportName = "ReportForm";
constexpr const char* kViewName = "ViewForm";

// The bar takes ownership of the button; the caller connects its click.
QToolButton* Button(QToolBar* bar, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

} // namespace

// On an empty document the existing first block takes the tab format instead of a new block being
// inserted, so the text starts on the first line. The tab stops come from the font at the time of
// writing. The character format sets only the weight, so the text follows the edit's font.
void TTextEditSink::Line(const std::string& text, bool bold)
{
    QTextCursor cursor(edit_.document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setTabPositions(Tabs());
    if (edit_.document()->isEmpty())
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.insertText(ToQ(text), format);
}

// Tab points become pixels at the edit's resolution, scaled up for fonts above 8 points and never
// down: at 96 dpi and 12 pt, 96/72 × 1.5 = 2.0 px per point, so a 90-point stop lands at 180 px. A
// font with no point size counts as 8.
QList<QTextOption::Tab> TTextEditSink::Tabs() const
{
    const double size = edit_.font().pointSizeF() > 0 ? edit_.font().pointSizeF() : 8.0;
    const double pxPerPt = edit_.logicalDpiX() / 72.0 * std::max(1.0, size / 8.0);
    QList<QTextOption::Tab> tabs;
    for (double p : tabPoints_)
        tabs << QTextOption::Tab(p * pxPerPt, QTextOption::LeftTab);
    return tabs;
}

// Needed after a font change because Line set each block's stops from the font at the time that
// block was written.
void TTextEditSink::ApplyTabs()
{
    QTextBlockFormat block;
    block.setTabPositions(Tabs());
    QTextCursor all(edit_.document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(block);
}

// sink_ binds to the edit, which is why RichEdit1 is created in the initializer list; it is
// declared before sink_, so it exists first. Tab stops are at 90 and 155 points.
TReportForm::TReportForm(TAppContext& context, QWidget* parent)
    : QDialog(parent), RichEdit1(new QTextEdit), context_(context), sink_(*RichEdit1, {90, 155})
{
    setObjectName(QString::fromLatin1(kReportName));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(230, 320);
    resize(560, 640);

    auto* bar = new QToolBar(this);
    ButtonPrint = Button(bar, "ButtonPrint", QStringLiteral("&Print"), QStringLiteral("Send report to printer"));
    ButtonCopy = Button(bar, "ButtonCopy", QStringLiteral("C&opy"), QStringLiteral("Copy report to the clipboard"));
    ButtonEMail = Button(bar, "ButtonEMail", QStringLiteral("&Email"), QStringLiteral("Send as EMail"));
    ButtonSetup = Button(bar, "ButtonSetup", QStringLiteral("&Setup"), QStringLiteral("Printer setup"));
    ButtonFont = Button(bar, "ButtonFont", QStringLiteral("&Font"), QStringLiteral("Set report font"));
    ButtonClose = Button(bar, "ButtonClose", QStringLiteral("&Close"), QString());

    // A fixed 12-pixel white strip to the left of the text.
    auto* tabPanel = new QWidget(this);
    tabPanel->setObjectName(QStringLiteral("TabPanel"));
    tabPanel->setFixedWidth(12);
    tabPanel->setAutoFillBackground(true);
    QPalette white = tabPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    tabPanel->setPalette(white);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setParent(this);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);

    auto* status = new QStatusBar(this);
    Status = new QLabel(QStringLiteral("Ready"), status);
    status->addWidget(Status, 1);
    status->setSizeGripEnabled(false);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(tabPanel);
    body->addWidget(RichEdit1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    // ChangeFont asks through this member, so replacing it changes where the font choice comes
    // from.
    ChooseFont = [this](QFont& font) { return AskReportFont(this, font); };
    Mail.ShowDialog = true;

    connect(ButtonPrint, &QToolButton::clicked, this, &TReportForm::Print);
    connect(ButtonCopy, &QToolButton::clicked, this, &TReportForm::Copy);
    connect(ButtonEMail, &QToolButton::clicked, this, [this] { Email(); });
    connect(ButtonSetup, &QToolButton::clicked, this, &TReportForm::Setup);
    connect(ButtonFont, &QToolButton::clicked, this, &TReportForm::ChangeFont);
    connect(ButtonClose, &QToolButton::clicked, this, &TReportForm::accept);

    // The font of the settings, the current one as default.
    const TSettingsStore store = context_.UserStore();
    QFont font = RichEdit1->font();
    font.setFamily(ToQ(store.ReadString(kReportName, "FontName", ToStd(font.family()))));
    // Sizes outside 1..399 are ignored and the current size kept; a font with no point size
    // (pointSize() of -1) offers 10 as the default.
    const int size = store.ReadInteger(kReportName, "FontSize", font.pointSize() > 0 ? font.pointSize() : 10);
    if (size > 0 && size < 400)
        font.setPointSize(size);
    RichEdit1->setFont(font);
    const int colour = store.ReadInteger(kReportName, "FontColor", 0);
    QPalette p = RichEdit1->palette();
    // The stored colour has red in the low byte, then green, then blue, e.g. 255 is red: the same
    // packing SaveSettings writes.
    p.setColor(QPalette::Text, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    RichEdit1->setPalette(p);
    RestoreFormPlacement(*this, store, kReportName, false, true);
}

TReportForm::~TReportForm() = default;

// Messages go through the application's message service rather than a box of this window.
void TReportForm::Tell(const QString& text) { context_.Messages().ShowMessage(ToStd(text)); }

void TReportForm::Clear() { RichEdit1->clear(); }

// Printers are checked before a QPrinter is made. printer_ is kept between calls, so choices from
// Setup and earlier print dialogs carry over. Status returns to "Ready" whether the dialog is
// accepted or cancelled.
void TReportForm::Print()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Tell(QStringLiteral("No printer is installed: the report was not printed."));
        return;
    }
    Status->setText(QStringLiteral("Printing report"));
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(Title);
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted) {
        // The text starts ten "X" in from the left and six lines down
        // (measured in printer pixels, the margins are set in points).
        const QFontMetricsF m(RichEdit1->font(), printer_.get());
        // Printer pixels become points for setPageMargins, e.g. at 1200 dpi one pixel is 0.06 pt;
        // max(1, …) keeps a resolution of 0 from dividing by zero.
        const double ptPerPx = 72.0 / std::max(1, printer_->resolution());
        printer_->setPageMargins(
            QMarginsF(m.horizontalAdvance(QStringLiteral("XXXXXXXXXX")) * ptPerPx, 6 * m.height() * ptPerPx, 0, 0),
            QPageLayout::Point);
        RichEdit1->print(printer_.get());
    }
    Status->setText(QStringLiteral("Ready"));
}

void TReportForm::Copy()
{
    // Only plain text goes to the clipboard; bold headings lose their weight.
    QApplication::clipboard()->setText(RichEdit1->toPlainText());
    Status->setText(QStringLiteral("Copied to Clipboard..."));
}

TMailOutcome TReportForm::Email()
{
    // Every send starts from a cleared mail, so recipients or attachments of an earlier send are
    // not carried over.
    Mail.ShowDialog = true;
    Mail.Recipients.clear();
    Mail.AttachedFiles.clear();
    Mail.Subject = Title;
    Mail.Body = RichEdit1->toPlainText();
    const TMailOutcome outcome = Mail.Send();
    if (outcome == TMailOutcome::Sent)
        Tell(QStringLiteral("The report was handed to your mail program."));
    else
        Tell(Mail.Error() + QStringLiteral("\nUse \"Copy\" to paste the report into a message of your own."));
    return outcome;
}

void TReportForm::Setup()
{
    Status->setText(QStringLiteral("Set up printer"));
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Tell(QStringLiteral("No printer is installed."));
    } else {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Uses the same printer_ as Print, so page settings chosen here apply to the next print.
        QPageSetupDialog dialog(printer_.get(), this);
        dialog.exec();
    }
    Status->setText(QStringLiteral("Ready"));
}

void TReportForm::ChangeFont()
{
    Status->setText(QStringLiteral("Select suitable font for report"));
    QFont font = RichEdit1->font();
    // The chooser starts from the current font; only an accepted choice is applied.
    if (ChooseFont(font))
        SetReportFont(font);
    Status->setText(QStringLiteral("Ready"));
}

void TReportForm::SetReportFont(const QFont& font)
{
    RichEdit1->setFont(font);
    // Text already written keeps no font of its own: it follows the page's.
    QTextCursor all(RichEdit1->document());
    all.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    f.setFontPointSize(font.pointSizeF());
    all.mergeCharFormat(f);
    // Tab pixels depend on the font size, so the stops on existing lines are set again; OnRefresh
    // then lets the owner refill the page, and the settings are saved straight away.
    sink_.ApplyTabs();
    if (OnRefresh)
        OnRefresh();
    SaveSettings();
}

void TReportForm::SaveSettings()
{
    // The colour is packed red in the low byte, as the constructor reads it back; FontCharSet is
    // always written as 1.
    TSettingsStore store = context_.UserStore();
    try {
        const QFont font = RichEdit1->font();
        const QColor c = RichEdit1->palette().color(QPalette::Text);
        store.WriteInteger(kReportName, "FontSize", font.pointSize());
        store.WriteInteger(kReportName, "FontColor", c.red() | (c.green() << 8) | (c.blue() << 16));
        store.WriteInteger(kReportName, "FontCharSet", 1);
        store.WriteString(kReportName, "FontName", ToStd(font.family()));
        SaveFormPlacement(*this, store, kReportName);
    } catch (const EFileWriteError&) {
        // Settings are not worth interrupting the user for.
    }
}

// Saves when the window loses activation while still visible, so the settings survive a switch to
// another window; becoming active resets the status line.
void TReportForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Status->setText(QStringLiteral("Ready"));
        else if (isVisible())
            SaveSettings();
    }
}

void TReportForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // OnRefresh runs on every resize as well as after a font change.
    if (OnRefresh)
        OnRefresh();
}

// accept and reject both end here, so the settings are saved however the dialog closes.
void TReportForm::done(int result)
{
    SaveSettings();
    QDialog::done(result);
}

// The viewer uses tab stops of 80 and 130 points, is read-only and docks only at the top or
// bottom; only its placement comes from the settings, not a font.
TViewForm::TViewForm(TAppContext& context, QWidget* parent)
    : QDockWidget(QStringLiteral("Viewer"), parent), RichEdit1(new QTextEdit), context_(context),
      sink_(*RichEdit1, {80, 130})
{
    setObjectName(QString::fromLatin1(kViewName));
    setMinimumSize(190, 230);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* body = new QWidget(this);
    body->setBackgroundRole(QPalette::Button);
    body->setAutoFillBackground(true);
    auto* top = new QWidget(body);
    // A 9-pixel band above the text.
    top->setFixedHeight(9);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setParent(body);
    RichEdit1->setReadOnly(true);
    RichEdit1->setTabChangesFocus(false);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(RichEdit1, 1);
    setWidget(body);
    RestoreFormPlacement(*this, context_.UserStore(), kViewName, false, true);
}

void TViewForm::Clear() { RichEdit1->clear(); }

void TViewForm::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    // Placement is saved when the dock loses activation while visible; unlike the report window,
    // no font or colour is saved.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        TSettingsStore store = context_.UserStore();
        SaveFormPlacement(*this, store, kViewName);
    }
}

} // namespace pelkaron
