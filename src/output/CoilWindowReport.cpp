/*
 * Copies the coil windows' unit choices field by field into report units, and feeds the geometry's
 * manufacturing report row by row to a rich-text sink, with headings in bold.
 */
#include "output/CoilWindowReport.h"

#include "equipment/Coil.h"

namespace pelkaron {

TCoilUnits ReportUnitsOf(const TCoilUnitChoices& c)
{
    TCoilUnits u;
    u.refrig = c.Refrig;
    u.Barometer = c.Pressure;
    u.Altitude = c.Altitude;
    u.Airflow = c.AirVol;
    u.Velocity = c.AirVel;
    u.Temperature = c.AirOn;
    u.AirDP = c.PressDrop;
    u.Mass = c.Mass;
    u.Duty = c.DesDuty;
    return u;
}

void ManufacturingReportLines(const TCoil& coil, TRichTextSink& out)
{
    for (const TReportRow& row : coil.Geometry().ManufacturingReport())
        out.Line(row.Text(), row.kind == TReportRow::Kind::Heading);
}

} // namespace pelkaron
