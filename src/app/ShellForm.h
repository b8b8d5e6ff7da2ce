#pragma once
// TShellForm: the program's window until the main window exists. It opens
// range files (also from the recent-files list and from a second start of the
// program), shows the open range's name and models, opens the range source in
// the text editor, the file properties, the help and the about box. Files
// that are not ranges open in the text editor.

#include "persist/RecentFiles.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QListWidget;
class QMenu;

namespace pelkaron {

class TAppContext;
class TIniEditForm;
class TPropertiesForm;
class TPsyChartForm;
class TRangeSession;

class TShellForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TShellForm(TAppContext& context, QWidget* parent = nullptr);
    ~TShellForm() override;

    /// Opens a file as the program does for a file named on its command line
    /// or handed over by a second start: a range file (".qrd") becomes the
    /// open range, a chart file (".psy") opens in the psychrometric chart,
    /// any other file opens in the text editor.
    void OpenFile(const QString& path);
    /// Opens a range, saving what is unsaved of the open one first.
    bool OpenRange(const QString& path);
    /// The text editor (made on first use).
    TIniEditForm& Editor();

    const TRangeSession& Session() const { return *session_; }
    const TRecentFiles& Recent() const { return recent_; }

    QMenu* RecentMenu;
    QLabel* RangeLabel;
    QListWidget* ModelList;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ChooseRange();
    void ShowRangeSource();
    void ShowProperties();
    void ShowAbout();
    void FillRecentMenu();
    void ShowRange();

    TAppContext& context_;
    std::unique_ptr<TRangeSession> session_;
    TRecentFiles recent_;
    TIniEditForm* editor_ = nullptr;
    TPropertiesForm* properties_ = nullptr;
    TPsyChartForm* psyChart_ = nullptr;
};

} // namespace pelkaron
