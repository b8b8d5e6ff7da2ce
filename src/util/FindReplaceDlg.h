#pragma once
// TFindReplaceDlg: the find and replace box of the INI editor window. One box
// for both: "&Find" shows it without the replace row, "&Replace" with it; the
// text to find is shared, so switching from one to the other keeps it. The box
// asks its editor (the signals) to search and replace with the options chosen.

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelkaron {

class TFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFindReplaceDlg(QWidget* parent = nullptr);

    /// Shows the box for finding (replace false) or replacing.
    void ShowFor(bool replace, const QString& selectedText);

    QString FindText() const;
    QString ReplaceText() const;
    /// Match case, whole word, and backward when "Up" is chosen.
    QTextDocument::FindFlags Flags() const;

    QLineEdit* FindEdit;
    QLineEdit* ReplaceEdit;
    QCheckBox* MatchCaseBox;
    QCheckBox* WholeWordBox;
    QRadioButton* UpButton;
    QRadioButton* DownButton;
    QPushButton* FindNextButton;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;

signals:
    void findNext();
    void replaceOne();
    void replaceAll();

private:
    QLabel* replaceLabel_;
};

} // namespace pelkaron
