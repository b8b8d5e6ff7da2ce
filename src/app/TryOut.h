#pragma once
// A tool window with an entry grid of every kind of row the coil dialog uses
// (numbers with units, a pair, spin buttons, pick lists, a check box, editor
// buttons, a disabled row), so that each control can be tried by hand.

#include "coildlg/TechForm.h"

namespace pelkaron {

class TAppContext;
class TUnitSettings;

/// Fills form with the try-out rows and their handlers.
void SetUpTryOut(TTechForm& form, TAppContext& context);
/// Shows the try-out rows in the application-wide unit choices.
void ApplyTryOutUnits(TTechForm& form, TUnitSettings& units);

} // namespace pelkaron
