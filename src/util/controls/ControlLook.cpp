/*
 * Changes only the inactive Highlight and HighlightedText colours of the widget's palette.
 */
#include "util/controls/ControlLook.h"

#include <QPalette>
#include <QWidget>

namespace pelkaron {

void MuteInactiveSelection(QWidget& widget)
{
    QPalette palette = widget.palette();
    // darker(112) divides the brightness by 1.12, so a value of 224 becomes 200.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Button).darker(112));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    widget.setPalette(palette);
}

} // namespace pelkaron
