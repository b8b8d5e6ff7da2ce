#pragma once
// TCoilTextView: the read-only text window of the coil dialogs: the coil's
// report ("Report"), its diagnostics and the manufacturing report
// ("Viewer"). Lines of "caption\tvalue\tunit" are shown as a table; bold
// lines are headings. "Copy" puts the plain text on the clipboard.

#include "output/EquipmentReport.h"

#include <QDialog>

class QTextEdit;

namespace pelkaron {

class TCoilTextView : public QDialog {
    Q_OBJECT
public:
    explicit TCoilTextView(const QString& caption, QWidget* parent = nullptr);
    ~TCoilTextView() override;

    QTextEdit* Text;

    /// Shows lines (empty: an empty window).
    void SetLines(const std::vector<TRichLines::Item>& lines);
    /// Shows one line of plain text ("Not Solved").
    void SetPlainText(const QString& text);
    /// The text shown, lines joined with "\n" and cells with "\t".
    QString PlainText() const;
};

} // namespace pelkaron
