#pragma once
// What the coil windows need besides the coil reports of EquipmentReport.h:
// the coil windows' unit choices as the reports' display units, and the
// geometry's manufacturing report as rich-text lines.

#include "output/EquipmentReport.h"
#include "simulation/CoilUnitChoices.h"

namespace pelkaron {

class TCoil;

/// The display units of the coil reports from the coil windows' choices.
TCoilUnits ReportUnitsOf(const TCoilUnitChoices& choices);

/// The geometry's manufacturing report: headings bold, value rows
/// "caption\tvalue\tunit".
void ManufacturingReportLines(const TCoil& coil, TRichTextSink& out);

} // namespace pelkaron
