/*
 * Implements the editor's text control and its two colouring schemes. TIniTextEdit owns a child
 * gutter widget whose size hint and painting are handed back to GutterWidth and PaintGutter. The
 * viewport's left margin is kept equal to that width whenever the block count, the line-number
 * setting or the widget size changes, and updateRequest scrolls or repaints the gutter in step
 * with the text. SetSyntaxFor swaps the one highlighter attached to the document, choosing XML or
 * INI by the file suffix. Drags that carry local file URLs are accepted and reported through
 * filesDropped instead of being inserted as text.
 */
#include "util/IniTextEdit.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

namespace pelkaron {

namespace {

/// The gutter beside the text; TIniTextEdit draws it.
class TGutter : public QWidget {
public:
    // Parented to the edit, so it is deleted with it; UpdateGutterWidth places it over the left
    // viewport margin.
    explicit TGutter(TIniTextEdit* edit) : QWidget(edit), edit_(edit) {}
    // Only the width matters here; the height comes from the geometry UpdateGutterWidth sets.
    QSize sizeHint() const override { return {edit_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { edit_->PaintGutter(event); }

private:
    TIniTextEdit* edit_;
};

// Collects the local paths of a drag's URLs, skipping non-local ones; null data or data without
// URLs gives an empty list, which the drag handlers treat as an ordinary text drag.
QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

// The weight is changed only for bold, while italic is always set to the flag, so a false flag
// turns italic off explicitly.
QTextCharFormat Colour(const QColor& colour, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

} // namespace

// ---- INI colouring

TIniHighlighter::TIniHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    SectionFormat = Colour(QColor(0x00, 0x00, 0x99), true);
    KeyFormat = Colour(QColor(0x80, 0x00, 0x00));
    ValueFormat = Colour(QColor(0x00, 0x66, 0x33));
    CommentFormat = Colour(QColor(0x70, 0x70, 0x70), false, true);
}

// Colours one line by its first non-space character: comment and section lines are coloured whole
// from that character on; otherwise the text before the first '=' is a key and the rest a value.
// Example: "  a=b" gives the key format over "a" and the value format over "b", and the '=' keeps
// the default format. A blank or all-space line is left uncoloured.
void TIniHighlighter::highlightBlock(const QString& text)
{
    int first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    if (first == text.size())
        return;
    const QChar lead = text[first];
    if (lead == u';' || lead == u'#') {
        setFormat(first, static_cast<int>(text.size()) - first, CommentFormat);
        return;
    }
    if (lead == u'[') {
        setFormat(first, static_cast<int>(text.size()) - first, SectionFormat);
        return;
    }
    // Leading spaces cannot hold '=', so eq is never below first; a line with no '=' is coloured
    // entirely as a key.
    const int eq = static_cast<int>(text.indexOf(u'='));
    if (eq < 0) {
        setFormat(first, static_cast<int>(text.size()) - first, KeyFormat);
        return;
    }
    setFormat(first, eq - first, KeyFormat);
    setFormat(eq + 1, static_cast<int>(text.size()) - eq - 1, ValueFormat);
}

// ---- XML colouring

TXmlHighlighter::TXmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    tag_ = Colour(QColor(0x00, 0x00, 0x99), true);
    attribute_ = Colour(QColor(0x80, 0x00, 0x00));
    value_ = Colour(QColor(0x00, 0x66, 0x33));
    comment_ = Colour(QColor(0x70, 0x70, 0x70), false, true);
}

void TXmlHighlighter::highlightBlock(const QString& text)
{
    // Tags, then attributes, then comments are coloured, and a later setFormat overrides an
    // earlier one, so comment colouring wins over any tag or attribute matched inside a comment.
    static const QRegularExpression tag(QStringLiteral(R"(</?[\w:.-]+|/?>|<\?[\w:.-]+|\?>)"));
    static const QRegularExpression attribute(QStringLiteral(R"(([\w:.-]+)\s*=\s*("[^"]*"|'[^']*'))"));
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), tag_);
    }
    for (auto it = attribute.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(static_cast<int>(m.capturedStart(1)), static_cast<int>(m.capturedLength(1)), attribute_);
        setFormat(static_cast<int>(m.capturedStart(2)), static_cast<int>(m.capturedLength(2)), value_);
    }
    // Comments, also over several lines (state 1: inside a comment).
    int start = previousBlockState() == 1 ? 0 : static_cast<int>(text.indexOf(QStringLiteral("<!--")));
    // Reset before scanning so a line whose comments all close leaves state 0; only the unclosed
    // case below sets 1.
    setCurrentBlockState(0);
    while (start >= 0) {
        const int end = static_cast<int>(text.indexOf(QStringLiteral("-->"), start));
        if (end < 0) {
            setFormat(start, static_cast<int>(text.size()) - start, comment_);
            setCurrentBlockState(1);
            break;
        }
        // end + 3 covers the three characters of "-->", and the search for the next opening
        // resumes just after them.
        setFormat(start, end + 3 - start, comment_);
        start = static_cast<int>(text.indexOf(QStringLiteral("<!--"), end + 3));
    }
}

// ---- the text control

TIniTextEdit::TIniTextEdit(QWidget* parent) : QPlainTextEdit(parent), gutter_(new TGutter(this))
{
    // A fixed-pitch font keeps columns aligned, so the tab distance below equals kTabWidth spaces.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab characters already in a file line up with the spaces a typed Tab inserts.
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * kTabWidth);
    setAcceptDrops(true);
    // Adding or removing lines can change the digit count and with it the gutter width.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &TIniTextEdit::UpdateGutter);
    // An empty name has no "xml" suffix, so the control starts with INI colouring.
    UpdateGutterWidth();
    SetSyntaxFor(QString());
}

void TIniTextEdit::SetSyntaxFor(const QString& fileName)
{
    // highlighter_ starts null, and deleting null does nothing, so the first call only attaches.
    delete highlighter_;
    // The comparison ignores case, so "a.XML" gets XML colouring; any other suffix, or none, gets
    // INI colouring.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        highlighter_ = new TXmlHighlighter(document());
    else
        highlighter_ = new TIniHighlighter(document());
}

// Both the width and the painting depend on lineNumbers_, so the margin is recomputed and the
// gutter repainted.
void TIniTextEdit::SetLineNumbers(bool show)
{
    lineNumbers_ = show;
    UpdateGutterWidth();
    gutter_->update();
}

// A 10-pixel padding plus one '9' width per digit of the block count, never fewer than three
// digits. Example: 1234 lines gives 4 digits, 10 + 4 × digit width; 50 lines still reserves 3.
// Hidden numbers give 0, which also removes the viewport margin.
int TIniTextEdit::GutterWidth() const
{
    if (!lineNumbers_)
        return 0;
    int digits = 1;
    // Each division by ten adds a digit; max(1, ...) keeps an empty count at one digit.
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void TIniTextEdit::UpdateGutterWidth()
{
    // The margin shifts the text right, and the gutter is then laid over that margin along the
    // whole height of the contents rect.
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

// When the text scrolls (dy not 0) the gutter's pixels scroll with it; otherwise only the
// requested strip is repainted, across the full gutter width.
void TIniTextEdit::UpdateGutter(const QRect& rect, int dy)
{
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void TIniTextEdit::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the viewport first; the gutter is then refitted to the new contents
    // rect.
    QPlainTextEdit::resizeEvent(event);
    UpdateGutterWidth();
}

void TIniTextEdit::PaintGutter(QPaintEvent* event)
{
    QPainter painter(gutter_);
    // The dirty rect is filled even with numbers off, so a zero-width gutter draws nothing more.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!lineNumbers_)
        return;
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Walks the blocks from the first visible one, tracking each one's top in viewport
    // coordinates, and stops once a block starts below the dirty rect.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        // Only visible blocks that reach into the dirty rect are numbered, right-aligned 5 pixels
        // from the gutter's edge; blockNumber counts from zero, hence the + 1.
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 5, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

void TIniTextEdit::keyPressEvent(QKeyEvent* event)
{
    // A plain Tab in an editable control inserts spaces up to the next multiple of kTabWidth.
    // Example: at column 6, 4 - 6 % 4 = 2 spaces reach column 8; at column 8 a full 4 are
    // inserted. Modified Tabs go to the base class.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && !isReadOnly()) {
        const int column = textCursor().positionInBlock();
        insertPlainText(QString(kTabWidth - column % kTabWidth, QLatin1Char(' ')));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TIniTextEdit::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting here is what lets a file drop be offered; other drags keep the base class's text
    // handling.
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void TIniTextEdit::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again on each move, so the same drags stay accepted while moving over the text.
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void TIniTextEdit::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    // Dropped files are never inserted as text; the owning window receives them through
    // filesDropped.
    event->acceptProposedAction();
    emit filesDropped(files);
}

} // namespace pelkaron
