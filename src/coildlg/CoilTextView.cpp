/*
 * A read-only text dialog with Close and Copy buttons. SetLines turns each item into a row of an
 * HTML table by splitting its text at tabs, while SetPlainText shows text as it is. PlainText
 * reads back whatever the edit currently shows, so Copy puts the latest content from either setter
 * on the clipboard.
 */
#include "coildlg/CoilTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pelkaron {

TCoilTextView::TCoilTextView(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    Text = new QTextEdit(this);
    Text->setReadOnly(true);
    Text->setObjectName(QStringLiteral("Text"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(PlainText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text, 1);
    layout->addWidget(buttons);
    resize(460, 520);
}

TCoilTextView::~TCoilTextView() = default;

void TCoilTextView::SetLines(const std::vector<TRichLines::Item>& lines)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const TRichLines::Item& line : lines) {
        // A line with no tab becomes a single cell.
        const QStringList cells = QString::fromStdString(line.text).split(QLatin1Char('\t'));
        html += QStringLiteral("<tr>");
        for (int i = 0; i < cells.size(); ++i) {
            // Escaped so that characters such as '<' in captions or units show as written and are
            // not parsed as markup.
            const QString cell = cells[i].toHtmlEscaped();
            const bool last = i == cells.size() - 1;
            // A row with fewer than three cells has its last cell span the remaining columns of
            // three. For "Heading" alone, i=0 gives colspan 3; for "a\tb", i=1 gives colspan 2.
            // Rows with three or more cells get no span.
            const QString span = last && cells.size() < 3 ? QStringLiteral(" colspan=\"%1\"").arg(3 - i) : QString();
            // The second cell, the value column, is right-aligned.
            const QString align = i == 1 ? QStringLiteral(" align=\"right\"") : QString();
            html += QStringLiteral("<td%1%2>%3</td>")
                        .arg(span, align, line.bold ? QStringLiteral("<b>%1</b>").arg(cell) : cell);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    Text->setHtml(html);
}

void TCoilTextView::SetPlainText(const QString& text) { Text->setPlainText(text); }

QString TCoilTextView::PlainText() const { return Text->toPlainText(); }

} // namespace pelkaron
