#pragma once
// TReportForm: the "Report" window, a rich-text page the program fills (the
// result text of a model, a coil's report) and the user prints, copies,
// mails or sets in another font. TViewForm: the dockable "Viewer", the same
// kind of text without those commands. TTextEditSink writes the report forms
// of the core (rows with tabs, bold headings) into either.
//
// Use (the main window's "Result Text", a coil window's report):
//
//     TReportForm& text = ...;                 // made once, kept for the program's life
//     text.Clear();
//     ResultReportRichText(content, text.Sink());   // or CondCoilRows(coil, units, text.Sink())
//     text.exec();                             // modal
//
//     TViewForm* viewer = new TViewForm(context, mainWindow);
//     mainWindow->addDockWidget(Qt::BottomDockWidgetArea, viewer);
//     viewer->Clear();
//     CoilDiagnostics(coil, viewer->Sink());
//     viewer->show();

#include "output/EquipmentReport.h"
#include "report/Mailer.h"

#include <QDialog>
#include <QDockWidget>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPrinter;
class QTextEdit;
class QToolButton;

namespace pelkaron {

class TAppContext;

/// Appends lines to a QTextEdit: "\t" between label, value and unit, bold
/// where asked. Every line gets the sink's tab stops (points at an 8-point
/// font, moved out in proportion for a larger one so that long labels such
/// as "Enthalpy Change" stay in their column).
class TTextEditSink : public TRichTextSink {
public:
    TTextEditSink(QTextEdit& edit, std::vector<double> tabPoints) : edit_(edit), tabPoints_(std::move(tabPoints)) {}
    void Line(const std::string& text, bool bold = false) override;
    /// Sets the tab stops on every line again (after a font change).
    void ApplyTabs();
    /// The tab stops in pixels of the edit at its current font.
    QList<QTextOption::Tab> Tabs() const;

private:
    QTextEdit& edit_;
    std::vector<double> tabPoints_;
};

class TReportForm : public QDialog {
    Q_OBJECT
public:
    explicit TReportForm(TAppContext& context, QWidget* parent = nullptr);
    ~TReportForm() override;

    QToolButton* ButtonPrint;
    QToolButton* ButtonCopy;
    QToolButton* ButtonEMail;
    QToolButton* ButtonSetup;
    QToolButton* ButtonFont;
    QToolButton* ButtonClose;
    QTextEdit* RichEdit1;
    QLabel* Status;

    /// The print-job title and mail subject (the application title).
    QString Title = QStringLiteral("Pelkaron");
    /// Run after a font change and on every resize (none by default).
    std::function<void()> OnRefresh;

    /// Empties the page; then fill it through Sink().
    void Clear();
    TTextEditSink& Sink() { return sink_; }

    void Print();
    void Copy();
    TMailOutcome Email();
    void Setup();
    void ChangeFont();
    /// The page's font; saved with the settings.
    void SetReportFont(const QFont& font);

    std::function<bool(QFont&)> ChooseFont;
    TMapiControl Mail;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void SaveSettings();
    void Tell(const QString& text);
    TAppContext& context_;
    TTextEditSink sink_;
    std::unique_ptr<QPrinter> printer_;
};

class TViewForm : public QDockWidget {
    Q_OBJECT
public:
    explicit TViewForm(TAppContext& context, QWidget* parent = nullptr);
    QTextEdit* RichEdit1;
    void Clear();
    TTextEditSink& Sink() { return sink_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    TAppContext& context_;
    TTextEditSink sink_;
};

} // namespace pelkaron
