#pragma once
// TIniTextEdit: the text control of the INI editor window. A QPlainTextEdit in
// a fixed-pitch font with a gutter that shows line numbers when asked,
// colouring for INI files (section names, keys, values, comments) or XML
// files, Tab typed as spaces, and files dropped on it handed to the window
// (filesDropped) instead of being pasted as text.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace pelkaron {

/// Colours INI text: "[section]" lines, keys, values and ";" or "#" comments.
class TIniHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TIniHighlighter(QTextDocument* document);

    QTextCharFormat SectionFormat, KeyFormat, ValueFormat, CommentFormat;

protected:
    void highlightBlock(const QString& text) override;
};

/// Colours XML text: tags, attribute names, quoted values and comments.
class TXmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TXmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat tag_, attribute_, value_, comment_;
};

class TIniTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TIniTextEdit(QWidget* parent = nullptr);

    /// Shows or hides the line numbers of the gutter.
    void SetLineNumbers(bool show);
    bool LineNumbers() const { return lineNumbers_; }
    /// Colours the text as INI or as XML (by the file's extension).
    void SetSyntaxFor(const QString& fileName);
    /// Spaces a Tab key inserts.
    static constexpr int kTabWidth = 4;

    /// Width of the gutter in pixels (0 without line numbers).
    int GutterWidth() const;
    /// Draws the gutter (called by the gutter widget).
    void PaintGutter(QPaintEvent* event);

signals:
    /// Local files were dropped on the text.
    void filesDropped(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* gutter_;
    QSyntaxHighlighter* highlighter_ = nullptr;
    bool lineNumbers_ = true;
};

} // namespace pelkaron
