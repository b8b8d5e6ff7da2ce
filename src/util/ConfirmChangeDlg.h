#pragma once
// TConfirmChangeDlg: the "Install notice" window of the start-up merge of
// delivered data files. It shows the user's section and the delivered section
// side by side, marks the lines that differ, and returns the choice of one of
// four buttons; the merge itself (persist/InstallMerge.h) acts on it. Closing
// the window without a button (title bar, Escape) is "Decide later": nothing
// of the file changes and the question comes again at the next start.

#include "persist/InstallMerge.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelkaron {

class TConfirmChangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TConfirmChangeDlg(QWidget* parent = nullptr);

    /// Shows one changed section modally and returns an IMergeConfirmer::Choice.
    int Ask(const QString& caption, const QString& userText, const QString& installText);
    /// Fills the window without showing it (Ask does this first).
    void Fill(const QString& caption, const QString& userText, const QString& installText);
    /// Lines (0-based) of text whose key is missing in other or has another
    /// value there (values compared without regard to case, as the merge does).
    static QList<int> DifferingLines(const QString& text, const QString& other);

    QPlainTextEdit* UserMemo;
    QPlainTextEdit* InstallMemo;
    QPushButton* KeepButton;
    QPushButton* UseInstallButton;
    QPushButton* DecideLaterButton;
    QPushButton* AcceptAllButton;

public slots:
    void reject() override;
};

/// The merge's questions answered with the window: made on the first
/// question of a file, gone at the end of that file.
class TInstallNotice : public IMergeConfirmer {
public:
    explicit TInstallNotice(QWidget* parent = nullptr) : parent_(parent) {}
    ~TInstallNotice() override;
    int ConfirmChange(const std::string& caption, const std::string& userText, const std::string& installText) override;
    void EndFile() override;

private:
    QWidget* parent_;
    std::unique_ptr<TConfirmChangeDlg> dialog_;
};

} // namespace pelkaron
