#pragma once
// The font dialog of the report windows.

#include <QFont>

class QWidget;

namespace pelkaron {

/// Shows the "Report font" dialog over parent, starting at font; true and
/// font set to the choice when the user accepts, false and font unchanged
/// otherwise.
bool AskReportFont(QWidget* parent, QFont& font);

} // namespace pelkaron
