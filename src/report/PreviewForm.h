#pragma once
// TPreviewForm: the "Report Preview" window. It composes a TStdReport into
// A4 page images at the screen's resolution and shows one page at a time, at
// 100 % or as a full page; the user drags the margin and column guides, picks
// the report font and resets the margins, and each change composes the
// report again. From here the report is printed (Qt's print dialog, CUPS),
// saved as a PDF file (vector text, the same pages as printed), written as
// one GIF or PNG picture of all pages, or mailed as one GIF file a page.
// The stops, font and zoom live in section "Report" of the user's settings.
//
// Use (the main window's "Preview", a coil window's report):
//
//     TStdReport report;                       // the caller's, lives while shown
//     PrepareResultReport(report, content, context);   // or report.Init(writer, titles)
//                                                       // and LoadReportHeader(report, context)
//     TPreviewForm& preview = ...;             // made once, kept for the program's life
//     preview.SetReport(&report);
//     preview.exec();                          // modal; composes on showing
//     preview.SetReport(nullptr);
//
// Every command tells the user its outcome through context.Messages(); the
// dialogs it asks are std::function members a test replaces.

#include "output/ReportLayout.h"
#include "report/Mailer.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;

namespace pelkaron {

class TAppContext;
class TPageView;
class TStdReport;
struct TResultReport;

/// The first page's letterhead and logo (the user's "Letterhead.txt" and
/// "ReportLogo.gif" in the settings folder, else the shared data's sample)
/// and today's date, as every printed report has them.
void LoadReportHeader(TStdReport& report, const TAppContext& context);

/// report set up to print a range's result report (titles, body) with
/// LoadReportHeader's letterhead, logo and date.
void PrepareResultReport(TStdReport& report, const TResultReport& content, const TAppContext& context);

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(TAppContext& context, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    QToolButton* PrintBtn;
    QToolButton* PrintSetupBtn;
    QToolButton* PdfBtn;
    QToolButton* GIFBtn;
    QToolButton* EMailBtn;
    QToolButton* PrevPageBtn;
    QToolButton* NextPageBtn;
    QToolButton* ZoomFullPageBtn;
    QToolButton* Zoom100Btn;
    QToolButton* FontBtn;
    QToolButton* MarginsBtn;
    QToolButton* DefaultMarginsBtn;
    QToolButton* CloseBtn;
    QScrollArea* RepScrollBox;
    TPageView* RepImage;
    QLabel* StatusPanel1; ///< the last stop moved
    QLabel* StatusPanel2; ///< the printer, or "Printer not found"

    /// The report to show (the caller's; it must outlive the window's use,
    /// nullptr lets go of it). The window's stops and font go into it, and
    /// it is composed at once (and again when the window is shown).
    void SetReport(TStdReport* report);
    TStdReport* Report() const { return report_; }

    /// Composes the report from the first page (the settings' stops and font).
    void Compose();
    const std::vector<QImage>& Pages() const { return pages_; }
    int ShownPage() const { return page_; }
    /// Shows page index (clamped to the pages there are).
    void ShowPage(int index);
    /// 0 100 %, 1 full page.
    void SetZoom(int zoom);
    int Zoom() const { return settings_.zoom; }
    void SetGuides(bool on);
    bool Guides() const { return guides_; }
    /// Moves stop index to pixel position px of the page (limited as a drag
    /// is), composes again and shows the new value in cm.
    void MoveStop(int index, double px);
    /// "Reset margins": the default stops, composed again.
    void ResetMargins();
    /// A new report font: composed again, settings saved.
    void SetReportFont(const QFont& font);
    const TReportSettings& Settings() const { return settings_; }

    /// The commands. Each tells the user what happened.
    void Print();
    void PrintSetup();
    /// "Save as PDF...": asks for a path unless one is given. False when
    /// nothing was written.
    bool SaveAsPdf(QString path = {});
    /// "Write report to a GIF file.": asks for a .gif or .png path (the logo's
    /// name is refused; an existing file is replaced only when the user says so).
    bool ExportPicture(QString path = {});
    /// "Send report as email attachment": page files in a temporary folder
    /// handed to the mail program, removed once it returned.
    TMailOutcome MailPages();

    /// True when a printer is installed.
    static bool PrinterAvailable();

    // Dialogs, replaced by tests.
    /// A path to save to (empty: cancelled): caption, proposed path, filter.
    std::function<QString(const QString&, const QString&, const QString&)> AskSavePath;
    /// A folder (empty: cancelled).
    std::function<QString(const QString&)> AskFolder;
    /// A yes/no question.
    std::function<bool(const QString&)> Ask;
    /// The font dialog: true and font changed on OK.
    std::function<bool(QFont&)> ChooseFont;
    /// The mail step (its program can be replaced by tests).
    TMapiControl Mail;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Tell(const QString& text);
    void LoadSettings();
    void SaveSettings();
    void ApplySettings();
    void Refresh();
    void UpdateButtons();
    double ScreenDpi() const;

    TAppContext& context_;
    TStdReport* report_ = nullptr;
    TReportSettings settings_;
    std::vector<QImage> pages_;
    int page_ = 0;
    bool guides_ = false;
    bool fontChanged_ = false;
    QString lastPictureFolder_;
    QString lastPictureName_ = QStringLiteral("Report.gif");
    QString lastPdfPath_;
};

} // namespace pelkaron
