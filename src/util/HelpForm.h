#pragma once
// THelpForm: the program's help window. The help pages are HTML files of the
// shared data folder's help/ folder, shown in the program itself (so help
// works with no browser installed), with back, forward, contents and a search
// in the page; "Open in browser" hands the page to the desktop's browser.
// F1 (and "Open help") shows the page of the window in use: a window names
// its page in its "helpPage" property ("coil.html#rating"); without one the
// contents page is shown. The window comes back where the user left it
// (KeepPlacement).

#include "persist/SettingsStore.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace pelkaron {

class MessageSink;

class THelpForm : public QWidget {
    Q_OBJECT
public:
    /// The contents page.
    static constexpr const char* kContents = "index.html";

    /// helpFolder: the folder of the pages (ends with "/").
    THelpForm(std::string helpFolder, MessageSink& messages, QWidget* parent = nullptr);
    /// A window still open when the program ends saves its placement too.
    ~THelpForm() override;

    /// Keeps the window's placement in store, section "HelpForm": restores
    /// position and size now and saves them whenever the window is hidden.
    void KeepPlacement(const TSettingsStore& store);

    /// Shows page ("units.html", "files.html#editor") and brings the window
    /// up. A page that is not there is reported ("Help page not found: <path>")
    /// and the window stays as it was; false then.
    bool ShowPage(const QString& page);
    /// Shows the page named by the "helpPage" property of window (or of its
    /// top-level window), else the contents.
    bool ShowPageOf(const QWidget* window);
    /// The page named by the "helpPage" property of window or its top level
    /// (kContents when none).
    static QString PageOf(const QWidget* window);
    /// Finds text in the page from the cursor on (wrapping once); false when
    /// it is nowhere in the page.
    bool FindInPage(const QString& text);

    /// The page shown.
    QUrl CurrentPage() const;
    const std::string& HelpFolder() const { return folder_; }

    /// How "Open in browser" opens a page (replaced by tests).
    std::function<bool(const QUrl&)> OpenInBrowser;

    QTextBrowser* Browser;
    QToolButton *BackButton, *ForwardButton, *ContentsButton, *BrowserButton;
    QLineEdit* SearchEdit;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void SavePlacementNow();

    std::string folder_;
    MessageSink& messages_;
    std::optional<TSettingsStore> placementStore_;
};

} // namespace pelkaron
