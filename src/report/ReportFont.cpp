/*
 * Wraps Qt's font dialog so a report window can ask for a font and keep its old one on cancel.
 */
#include "report/ReportFont.h"

#include <QFontDialog>

namespace pelkaron {

bool AskReportFont(QWidget* parent, QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, QStringLiteral("Report font"));
    if (ok)
        font = chosen;
    return ok;
}

} // namespace pelkaron
