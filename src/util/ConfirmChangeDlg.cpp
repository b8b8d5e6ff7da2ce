/*
 * Shows the user's and the installed versions of a data section side by side, colours the
 * key=value lines that differ, and returns the user's choice as an IMergeConfirmer code. Keys and
 * values are compared after trimming and lowering their case. TInstallNotice creates the dialog on
 * the first ConfirmChange and reuses it for each question until EndFile drops it.
 */
#include "util/ConfirmChangeDlg.h"
#include "util/QtText.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

/// key → value of the key=value lines of a section text (keys in lower case).
QHash<QString, QString> Values(const QStringList& lines)
{
    // Lines without '=', or with '=' as their first character, are skipped. When a key repeats,
    // QHash::insert keeps the last value. For example, " Fins = 12 " becomes "fins" → "12".
    QHash<QString, QString> values;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed().toLower());
    }
    return values;
}

// Replaces every earlier mark in memo. Each line number is taken as a block number, which matches
// because the memos do not wrap. FullWidthSelection colours the whole row, not just the text.
void Mark(QPlainTextEdit* memo, const QList<int>& lines, const QColor& colour)
{
    QList<QTextEdit::ExtraSelection> marks;
    for (int line : lines) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(memo->document()->findBlockByNumber(line));
        mark.format.setBackground(colour);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    memo->setExtraSelections(marks);
}

} // namespace

TConfirmChangeDlg::TConfirmChangeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmChangeDlg"));
    setWindowTitle(QStringLiteral("Install notice"));
    setSizeGripEnabled(true);

    // Both memos are read-only and unwrapped, so block i is line i of the text. The fixed-pitch
    // font keeps the columns of the two sides aligned.
    auto memo = [this] {
        auto* m = new QPlainTextEdit(this);
        m->setReadOnly(true);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        return m;
    };
    UserMemo = memo();
    InstallMemo = memo();
    auto* intro = new QLabel(QStringLiteral("A new version of this data was installed. The marked lines differ "
                                            "from your data. Which data do you want to keep?"),
                             this);
    intro->setWordWrap(true);

    KeepButton = new QPushButton(QStringLiteral("Keep your data"), this);
    KeepButton->setToolTip(QStringLiteral("Keep your data and ignore installed data"));
    UseInstallButton = new QPushButton(QStringLiteral("Use install data"), this);
    UseInstallButton->setToolTip(QStringLiteral("Replace your data with install data"));
    // Enter picks the installed data.
    UseInstallButton->setDefault(true);
    DecideLaterButton = new QPushButton(QStringLiteral("&Decide later"), this);
    DecideLaterButton->setToolTip(QStringLiteral("Decide all later"));
    AcceptAllButton = new QPushButton(QStringLiteral("&Accept All"), this);
    AcceptAllButton->setToolTip(QStringLiteral("Accept all installed data"));

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("<b>Your data</b>"), this), 0, 0);
    texts->addWidget(new QLabel(QStringLiteral("<b>Install data</b>"), this), 0, 1);
    texts->addWidget(UserMemo, 1, 0);
    texts->addWidget(InstallMemo, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(KeepButton);
    buttons->addWidget(UseInstallButton);
    buttons->addStretch();
    buttons->addWidget(DecideLaterButton);
    buttons->addWidget(AcceptAllButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);

    // Each button ends exec with its IMergeConfirmer code as the result.
    connect(KeepButton, &QPushButton::clicked, this, [this] { done(IMergeConfirmer::mcKeepYours); });
    connect(UseInstallButton, &QPushButton::clicked, this, [this] { done(IMergeConfirmer::mcUseInstall); });
    connect(DecideLaterButton, &QPushButton::clicked, this, [this] { done(IMergeConfirmer::mcDecideLater); });
    connect(AcceptAllButton, &QPushButton::clicked, this, [this] { done(IMergeConfirmer::mcAcceptAll); });
    resize(680, 360);
}

// Escape and the close button count as "Decide later".
void TConfirmChangeDlg::reject() { done(IMergeConfirmer::mcDecideLater); }

// Line i of text is marked when its key is missing from other, or when its value differs there.
// Lines without a key are never marked. For example, "Rows=4" against "rows = 4" matches, while
// "Rows=4" against "Rows=5" differs. The test is one-sided, so Fill calls it once in each
// direction.
QList<int> TConfirmChangeDlg::DifferingLines(const QString& text, const QString& other)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QHash<QString, QString> theirs = Values(other.split(QLatin1Char('\n')));
    QList<int> differing;
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = lines[i].left(eq).trimmed().toLower();
        const auto it = theirs.constFind(key);
        if (it == theirs.constEnd() || *it != lines[i].mid(eq + 1).trimmed().toLower())
            differing << i;
    }
    return differing;
}

void TConfirmChangeDlg::Fill(const QString& caption, const QString& userText, const QString& installText)
{
    setWindowTitle(caption);
    UserMemo->setPlainText(userText);
    InstallMemo->setPlainText(installText);
    // The marks are set after setPlainText, because findBlockByNumber looks up the blocks of the
    // document just filled.
    Mark(UserMemo, DifferingLines(userText, installText), QColor(0xFF, 0xE8, 0xB0));
    Mark(InstallMemo, DifferingLines(installText, userText), QColor(0xC8, 0xF0, 0xC8));
    // Gives the focus back to the default button on each question.
    UseInstallButton->setFocus();
}

int TConfirmChangeDlg::Ask(const QString& caption, const QString& userText, const QString& installText)
{
    Fill(caption, userText, installText);
    const int result = exec();
    // Passes the four known codes through; any other result of exec becomes mcDecideLater.
    switch (result) {
    case IMergeConfirmer::mcKeepYours:
    case IMergeConfirmer::mcUseInstall:
    case IMergeConfirmer::mcDecideLater:
    case IMergeConfirmer::mcAcceptAll: return result;
    default: return IMergeConfirmer::mcDecideLater;
    }
}

TInstallNotice::~TInstallNotice() = default;

int TInstallNotice::ConfirmChange(const std::string& caption, const std::string& userText,
                                  const std::string& installText)
{
    // The dialog is kept between calls, so its size and position stay the same from one question
    // to the next.
    if (!dialog_)
        dialog_ = std::make_unique<TConfirmChangeDlg>(parent_);
    return dialog_->Ask(ToQ(caption), ToQ(userText), ToQ(installText));
}

// The next ConfirmChange builds a new dialog.
void TInstallNotice::EndFile() { dialog_.reset(); }

} // namespace pelkaron
