#pragma once
// How the program's lists and grids look beyond the style's defaults.

class QWidget;

namespace pelkaron {

/// The selection of a window that is not the active one is drawn in a quiet
/// grey with the ordinary text colour, so that only the active window shows
/// the selection colour where the keys go.
void MuteInactiveSelection(QWidget& widget);

} // namespace pelkaron
