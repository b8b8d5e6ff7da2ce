/*
 * Builds the single find and replace box that the editor keeps, and switches its widgets between
 * find and replace mode. The constructor lays out the fields, options and buttons once. ShowFor
 * shows or hides the replace row, and the three action buttons only emit signals. The editor
 * connected to those signals reads the text, replacement and options back through FindText,
 * ReplaceText and Flags when each button is pressed. The box keeps no search state beyond its
 * widgets.
 */
#include "util/FindReplaceDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelkaron {

TFindReplaceDlg::TFindReplaceDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindReplaceDlg"));
    FindEdit = new QLineEdit(this);
    ReplaceEdit = new QLineEdit(this);
    MatchCaseBox = new QCheckBox(QStringLiteral("Match &case"), this);
    WholeWordBox = new QCheckBox(QStringLiteral("&Whole word"), this);
    UpButton = new QRadioButton(QStringLiteral("&Up"), this);
    DownButton = new QRadioButton(QStringLiteral("&Down"), this);
    // Down is the starting direction, so Flags() adds FindBackward only after the user picks Up.
    DownButton->setChecked(true);
    FindNextButton = new QPushButton(QStringLiteral("&Find Next"), this);
    ReplaceButton = new QPushButton(QStringLiteral("&Replace"), this);
    ReplaceAllButton = new QPushButton(QStringLiteral("Replace &All"), this);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    // Only Find Next answers Enter. The other buttons lose auto-default, so focusing Replace,
    // Replace All or Close does not make Enter press them.
    FindNextButton->setDefault(true);
    for (QPushButton* b : {ReplaceButton, ReplaceAllButton, closeButton})
        b->setAutoDefault(false);

    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(FindEdit);
    replaceLabel_ = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel_->setBuddy(ReplaceEdit);

    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(UpButton);
    directionLayout->addWidget(DownButton);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(ReplaceEdit, 1, 1);
    auto* options = new QVBoxLayout;
    options->addWidget(MatchCaseBox);
    options->addWidget(WholeWordBox);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(options);
    optionsRow->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(optionsRow);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNextButton, ReplaceButton, ReplaceAllButton, closeButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(FindNextButton, &QPushButton::clicked, this, &TFindReplaceDlg::findNext);
    connect(ReplaceButton, &QPushButton::clicked, this, &TFindReplaceDlg::replaceOne);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &TFindReplaceDlg::replaceAll);
    // Close only hides the box, so the text and options are still there at the next ShowFor.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
}

void TFindReplaceDlg::ShowFor(bool replace, const QString& selectedText)
{
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    // In find mode the replace row and its two buttons are hidden, not removed. adjustSize below
    // then shrinks the box to the widgets still shown.
    for (QWidget* w : {static_cast<QWidget*>(replaceLabel_), static_cast<QWidget*>(ReplaceEdit),
                       static_cast<QWidget*>(ReplaceButton), static_cast<QWidget*>(ReplaceAllButton)})
        w->setVisible(replace);
    if (replace)
        DownButton->setChecked(true); // replacing starts downwards
    // A selection is copied only if it lies on one line. selectedText marks line breaks with
    // U+2029, so a multi-line selection leaves the previous search text in place.
    if (!selectedText.isEmpty() && !selectedText.contains(QChar::ParagraphSeparator))
        FindEdit->setText(selectedText);
    // The box is resized, raised and activated, and the find field gets focus with its text
    // selected, so typing at once replaces the old search.
    adjustSize();
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

QString TFindReplaceDlg::FindText() const { return FindEdit->text(); }

QString TFindReplaceDlg::ReplaceText() const { return ReplaceEdit->text(); }

// The options map to flags one to one. For example, Match case and Up checked with Whole word off
// give FindCaseSensitively | FindBackward.
QTextDocument::FindFlags TFindReplaceDlg::Flags() const
{
    QTextDocument::FindFlags flags;
    if (MatchCaseBox->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (WholeWordBox->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (UpButton->isChecked())
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace pelkaron
