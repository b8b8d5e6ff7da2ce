/*
 * Runs a main window that opens range files into one TRangeSession and lists their models. It
 * keeps a recent-ranges list in the user store and routes opened files by extension: ranges to the
 * session, .psy files to a chart window, anything else to a text editor. Every range opening goes
 * through OpenRange, which refreshes the recent menu and the range display whether or not it
 * succeeded. The editor, the properties form and the chart are created on first use as children of
 * the window. closeEvent saves the recent list with the current file, then the placement.
 */
#include "app/ShellForm.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "persist/ProjectProperties.h"
#include "simulation/RangeSession.h"
#include "simulation/RecentRange.h"
#include "simulation/UnitEquipment.h"
#include "app/TryOut.h"
#include "report/PsyChartForm.h"
#include "util/AboutBox.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/HelpForm.h"
#include "util/IniEditForm.h"
#include "util/PropertiesForm.h"
#include "util/UnitForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

const char* const kFormName = "ShellForm";

} // namespace

TShellForm::TShellForm(TAppContext& context, QWidget* parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Pelkaron"));
    setProperty("helpPage", QStringLiteral("main-window.html"));
    // The session works on the equipment's unit, units and message sink from the context.
    session_ = std::make_unique<TRangeSession>(context_.Equipment().Unit(), context_.Units(), context_.Messages());
    // Loaded before FillRecentMenu runs at the end of the constructor.
    recent_.Load(context_.UserStore());

    auto* central = new QWidget(this);
    RangeLabel = new QLabel(central);
    RangeLabel->setWordWrap(true);
    RangeLabel->setTextFormat(Qt::RichText);
    ModelList = new QListWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(RangeLabel);
    layout->addWidget(new QLabel(QStringLiteral("Models:"), central));
    layout->addWidget(ModelList, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open Range"), this, &TShellForm::ChooseRange);
    open->setShortcut(QKeySequence(Qt::Key_F3));
    RecentMenu = file->addMenu(QStringLiteral("Open Re&cent Range..."));
    file->addSeparator();
    file->addAction(QStringLiteral("&Range source"), this, &TShellForm::ShowRangeSource);
    file->addAction(QStringLiteral("&Properties..."), this, &TShellForm::ShowProperties);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    settings->addAction(QStringLiteral("Unit conversions"), this, [this] {
        TUnitForm units(context_, this);
        // The unit settings are saved after the dialog closes, whether it was accepted or
        // cancelled.
        units.exec();
        context_.SaveUnitSettings();
    });
    settings->addAction(QStringLiteral("Entry grid try-out"), this, [this] {
        auto* tool = new TTechForm(this);
        // Each menu use makes a new try-out window that deletes itself when closed.
        tool->setAttribute(Qt::WA_DeleteOnClose);
        SetUpTryOut(*tool, context_);
        tool->show();
    });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Open help"), this, [this] { context_.Help().ShowPageOf(this); });
    help->addSeparator();
    help->addAction(QStringLiteral("&About"), this, &TShellForm::ShowAbout);

    resize(520, 380);
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
    FillRecentMenu();
    ShowRange();
}

TShellForm::~TShellForm() = default;

void TShellForm::OpenFile(const QString& path)
{
    raise();
    activateWindow();
    // Suffixes compare without case, so A.QRD opens as a range; anything neither qrd nor psy goes
    // to the editor.
    if (QFileInfo(path).suffix().compare(QLatin1String("qrd"), Qt::CaseInsensitive) == 0) {
        OpenRange(path);
        return;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("psy"), Qt::CaseInsensitive) == 0) {
        // Made once and kept as a child of this window.
        if (!psyChart_)
            psyChart_ = new TPsyChartForm(context_, this);
        psyChart_->LoadFile(path); // a file it cannot read leaves a message and the chart as it was
        psyChart_->show();
        psyChart_->raise();
        return;
    }
    TIniEditForm& editor = Editor();
    // The editor is shown only when Load succeeds.
    if (editor.Load(path.toStdString())) {
        editor.show();
        editor.raise();
    }
}

bool TShellForm::OpenRange(const QString& path)
{
    // The menu and display are refreshed even when the open fails, since the recent list may have
    // changed.
    const bool opened = OpenRangeKeepingWork(*session_, recent_, path.toStdString(), context_.Messages());
    FillRecentMenu();
    ShowRange();
    return opened;
}

TIniEditForm& TShellForm::Editor()
{
    // Created lazily; the same editor serves OpenFile and ShowRangeSource.
    if (!editor_)
        editor_ = new TIniEditForm(context_, this);
    return *editor_;
}

void TShellForm::ChooseRange()
{
    // The dialog starts at the current range file, or at the user data folder when none is open.
    const QString start = QString::fromStdString(
        session_->CurrentFile().empty() ? context_.Folders().UserData() : session_->CurrentFile());
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Range"), start,
                                                      QStringLiteral("Range files (*.qrd);;All files (*)"));
    if (!path.isEmpty())
        OpenRange(path);
}

void TShellForm::ShowRangeSource()
{
    const std::string file = session_->CurrentFile();
    if (file.empty()) {
        context_.Messages().ShowMessage("No range file is open.");
        return;
    }
    TIniEditForm& editor = Editor();
    if (!editor.Load(file))
        return; // the editor keeps other unsaved text, or the file cannot be read (said so)
    editor.exec();
    // After a save, the range is reopened so the session reflects the edited file.
    if (editor.Saved())
        OpenRange(QString::fromStdString(file)); // read what was saved
}

void TShellForm::ShowProperties()
{
    if (!properties_)
        properties_ = new TPropertiesForm(context_, this);
    TProjectProperties props = properties_->Defaults();
    properties_->Edit(props, session_->CurrentFile());
}

void TShellForm::ShowAbout()
{
    TAboutBox box(context_.UserStore(), false, this);
    box.exec();
}

void TShellForm::FillRecentMenu()
{
    RecentMenu->clear();
    for (const std::string& path : recent_.Shown()) {
        const QString file = QString::fromStdString(path);
        // The path as it is: no "&" taken for an accelerator.
        QAction* entry = RecentMenu->addAction(QString(file).replace(QLatin1Char('&'), QLatin1String("&&")));
        // The path is captured by value, so each entry keeps its own file after the menu is
        // rebuilt.
        connect(entry, &QAction::triggered, this, [this, file] { OpenRange(file); });
    }
    // The submenu is disabled when the recent list shows nothing.
    RecentMenu->setEnabled(!recent_.Shown().empty());
}

void TShellForm::ShowRange()
{
    const TRangeSession& s = *session_;
    if (s.CurrentFile().empty()) {
        RangeLabel->setText(QStringLiteral("<p>No range is open. Open one with <b>File &gt; Open Range</b> (F3); "
                                           "the program&#39;s <i>samples</i> folder has <i>Sample.qrd</i>.</p>"));
    } else {
        // Name and description are HTML-escaped for the rich-text label; barometer and velocity
        // use three and two decimals.
        RangeLabel->setText(QStringLiteral("<p><b>%1</b><br>%2</p><p>Barometric pressure %3 kPa, design air "
                                           "velocity %4 m/s</p>")
                                .arg(QString::fromStdString(s.RangeName()).toHtmlEscaped(),
                                     QString::fromStdString(s.RangeDescription()).toHtmlEscaped(),
                                     QString::fromStdString(FormatValue("%0.3f", s.Barometer())),
                                     QString::fromStdString(FormatValue("%0.2f", s.Velocity()))));
    }
    ModelList->clear();
    // Models are listed only while a range is open; otherwise the list stays empty after clearing.
    if (!s.CurrentFile().empty())
        for (const std::string& model : s.ModelList())
            ModelList->addItem(QString::fromStdString(model));
    statusBar()->showMessage(QString::fromStdString(s.CurrentFile()));
    // The title carries only the file name; the full path goes to the status bar.
    setWindowTitle(s.CurrentFile().empty() ? QStringLiteral("Pelkaron")
                                           : QStringLiteral("Pelkaron - %1").arg(QFileInfo(QString::fromStdString(
                                                                                     s.CurrentFile()))
                                                                                     .fileName()));
}

void TShellForm::closeEvent(QCloseEvent* event)
{
    TSettingsStore store = context_.UserStore();
    try {
        // The recent list is saved together with the current file. A FileWriteError is shown, and
        // the placement is still saved after it.
        recent_.Save(store, session_->CurrentFile());
    } catch (const FileWriteError& e) {
        context_.Messages().ShowMessage(e.what());
    }
    SaveFormPlacement(*this, store, kFormName);
    QMainWindow::closeEvent(event);
}

} // namespace pelkaron
