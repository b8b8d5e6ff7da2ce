/*
 * Shows the HTML help pages of one folder in a QTextBrowser, with back and forward buttons tied to
 * the browser's history and a search within the page. ShowPage is the one place that loads a page:
 * it checks the file, adds the anchor, and raises the window. ShowPageOf and the Contents button
 * both go through it. Placement is kept only after KeepPlacement has stored a settings store; from
 * then on each hide, and destroying a visible window, saves it.
 */
#include "util/HelpForm.h"

#include "base/Messages.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelkaron {

THelpForm::THelpForm(std::string helpFolder, MessageSink& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(helpFolder)), messages_(messages)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Pelkaron Help"));

    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(true);
    // Relative resource names in the pages are looked up in the help folder.
    Browser->setSearchPaths({ToQ(folder_)});
    auto button = [this](const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    BackButton = button(QStringLiteral("\u25C0 Back"), QStringLiteral("Back (Alt+Left)"));
    ForwardButton = button(QStringLiteral("Forward \u25B6"), QStringLiteral("Forward (Alt+Right)"));
    ContentsButton = button(QStringLiteral("Contents"), QStringLiteral("The list of help pages"));
    BrowserButton = button(QStringLiteral("Open in browser"), QStringLiteral("Show this page in the web browser"));
    BackButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    ForwardButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    // Both buttons start disabled. The browser's backwardAvailable and forwardAvailable signals
    // enable them as its history grows.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setPlaceholderText(QStringLiteral("Search this page"));
    SearchEdit->setClearButtonEnabled(true);
    SearchEdit->setMaximumWidth(220);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setBuddy(SearchEdit);

    auto* bar = new QHBoxLayout;
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addWidget(ContentsButton);
    bar->addStretch();
    bar->addWidget(findLabel);
    bar->addWidget(SearchEdit);
    bar->addWidget(BrowserButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(Browser, 1);

    // The default opener hands the URL to the desktop. Callers may assign another function before
    // the button is used.
    OpenInBrowser = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(ContentsButton, &QToolButton::clicked, this, [this] { ShowPage(QString::fromLatin1(kContents)); });
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    // The window title follows the page's own title and falls back to the plain name when the page
    // has none.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        const QString title = Browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Pelkaron Help")
                                       : QStringLiteral("Pelkaron Help - %1").arg(title));
        Q_UNUSED(url);
    });
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { FindInPage(SearchEdit->text()); });
    connect(BrowserButton, &QToolButton::clicked, this, [this] {
        // A false return from OpenInBrowser is reported together with the page's URL.
        if (!OpenInBrowser(CurrentPage()))
            messages_.ShowMessage("No web browser could show " + ToStd(CurrentPage().toString()));
    });
    // The platform Find key moves focus to the search field with its text selected. The action is
    // added to the window, so the key works anywhere in the window.
    auto* findAgain = new QAction(this);
    findAgain->setShortcut(QKeySequence::Find);
    connect(findAgain, &QAction::triggered, this, [this] {
        SearchEdit->setFocus();
        SearchEdit->selectAll();
    });
    addAction(findAgain);

    resize(720, 560);
}

THelpForm::~THelpForm()
{
    // A hidden window has already saved its placement in hideEvent, so only a window that is still
    // visible saves here.
    if (isVisible())
        SavePlacementNow();
}

void THelpForm::KeepPlacement(const TSettingsStore& store)
{
    // A copy of the store is kept so that later hides can save. Restoring passes withVisible
    // false, so it never shows the window, but it does apply the size.
    placementStore_ = store;
    RestoreFormPlacement(*this, store, ToStd(objectName()), false, true);
}

void THelpForm::SavePlacementNow()
{
    if (placementStore_)
        SaveFormPlacement(*this, *placementStore_, ToStd(objectName()));
}

void THelpForm::hideEvent(QHideEvent* event)
{
    SavePlacementNow();
    QWidget::hideEvent(event);
}

bool THelpForm::ShowPage(const QString& page)
{
    // "coil.html#rating" splits into the file "coil.html" and the anchor "rating". Without a '#',
    // the anchor is empty.
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    const QString path = ToQ(folder_) + file;
    // A page is refused if its name is empty, contains "..", or is not an existing regular file
    // under the folder. The message names the full path, and the window keeps its current page.
    if (file.isEmpty() || file.contains(QLatin1String("..")) || !QFileInfo(path).isFile()) {
        messages_.ShowMessage("Help page not found: " + ToStd(path) +
                              "\nThe help pages are installed with the program in its data folder.");
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    Browser->setSource(url);
    // The window is shown only if hidden, then raised and activated, so an open help window behind
    // others comes to the front.
    if (!isVisible())
        show();
    raise();
    activateWindow();
    return true;
}

QString THelpForm::PageOf(const QWidget* window)
{
    // Walks from window up through its parents, and the first non-empty "helpPage" wins. A widget
    // inside the editor form that has no page of its own gets the form's "files.html#editor".
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        const QString page = w->property("helpPage").toString();
        if (!page.isEmpty())
            return page;
    }
    return QString::fromLatin1(kContents);
}

bool THelpForm::ShowPageOf(const QWidget* window) { return ShowPage(PageOf(window)); }

bool THelpForm::FindInPage(const QString& text)
{
    // Empty text returns false without moving the cursor.
    if (text.isEmpty())
        return false;
    if (Browser->find(text))
        return true;
    // After a miss from the cursor on, the cursor moves to the start and the search runs once
    // more. A match above the cursor is found this way, and text that is nowhere in the page
    // returns false after two tries.
    QTextCursor start = Browser->textCursor();
    start.movePosition(QTextCursor::Start);
    Browser->setTextCursor(start);
    return Browser->find(text);
}

QUrl THelpForm::CurrentPage() const { return Browser->source(); }

} // namespace pelkaron
