// The report forms of refrigerant states and coils.

#include "output/EquipmentReport.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "equipment/CondCoil.h"
#include "equipment/RefrigCoil.h"
#include "output/HtmlTableWriter.h"
#include "output/StdReport.h"
#include "thermo/PsyEquations.h"
#include "thermo/RefrigFluid.h"
#include "thermo/RefrigLib.h"
#include "thermo/RefrigState.h"
#include "units/UnitFormat.h"

#include <cstdio>

namespace pelkaron {

namespace {

// Separates the records of the comma-separated text forms. PlainText joins its lines with "\n"
// instead.
constexpr const char* kCrLf = "\r\n";
// The log line and the page report divide the fluid's GetP by this before printing it as kPa.
constexpr double kPaPerkPa = 1000.0;

/// "value\tunit" of x (unit base of type) in unit.
std::string Tabbed(TUnitsType type, int unit, int base, double x)
{
    // Joins the formatted number and its unit label with a tab. A rich-text row "Label\t" + this
    // then falls into three columns.
    const UnitText t = FormatUnitValue(type, unit, base, false, "", false, x);
    return t.text + "\t" + t.label;
}

// Like Tabbed, but two values share one unit label. The coil forms use it for dry bulb and wet
// bulb temperatures.
std::string TabbedPair(TUnitsType type, int unit, int base, double x1, double x2)
{
    const UnitText t = FormatUnitPair(type, unit, base, false, "", false, x1, x2);
    return t.text + "\t" + t.label;
}

/// "value,unit".
std::string Commaed(TUnitsType type, int unit, int base, double x)
{
    // Only the text of the result is used, with "," passed as the separator. The header's example
    // "Temperature,45.0,°C" shows value and unit both in that text, so no label is appended here.
    return FormatUnitValue(type, unit, base, false, ",", true, x).text;
}

// May return null. Every caller then prints 0 for the fluid's values rather than reading through
// it.
const TRefrigFluid* FluidOf(const TRefrigState& s) { return s.Fluid; }

// A state without a fluid is headed "Refrigerant (none)".
std::string FluidName(const TRefrigState& s) { return s.Fluid ? s.Fluid->Name() : std::string("none"); }

double FluidDh(const TRefrigState& s) { return s.Fluid ? s.Fluid->dh : 0.0; }

// "Mnf (Model)" from the geometry record. It is the first line of each Model section.
std::string MakerLine(const TCoil& c) { return c.Geometry().Rec().Mnf + " (" + c.Geometry().Rec().Model + ")"; }

// Altitude is not stored on the coil. It is worked out from the on-coil barometric pressure, so it
// always agrees with the Barometer row.
double AltitudeOf(const TCoil& c) { return psy::Altitude(c.AirOn().pa); }

// The air rows shared by the coil's rich-text and title forms.
void AirRows(const TCoil& c, const TCoilUnits& u, TRichTextSink& out, bool withBarometer)
{
    // CoilRows passes true and lists barometer and altitude. CoilTitle passes false and leaves
    // both out.
    if (withBarometer) {
        out.Line("Barometer\t" + Tabbed(utPressureBar, u.Barometer, 0, c.AirOn().pa));
        out.Line("Altitude\t" + Tabbed(utAltitude, u.Altitude, 0, AltitudeOf(c)));
    }
    out.Line("Airflow\t" + Tabbed(utAirFlowPrim, u.Airflow, 0, c.AirVolume()));
    out.Line("Velocity\t" + Tabbed(utVelocity, u.Velocity, 0, c.FaceVelocity()));
    out.Line("On Coil\t" + TabbedPair(utTemperature, u.Temperature, 0, c.AirOn().db, c.AirOn().wb));
    out.Line("Off Coil\t" + TabbedPair(utTemperature, u.Temperature, 0, c.AirOff().db, c.AirOff().wb));
}

// Maker line, geometry description, then the model code. The code line is skipped when the code is
// empty, so coils without one get no blank line.
void ModelLines(const TCoil& c, TRichTextSink& out)
{
    out.Line(MakerLine(c));
    out.Line(c.Geometry().Description());
    const std::string code = c.Geometry().ModelCode();
    if (!code.empty())
        out.Line(code);
}

} // namespace

// A separator goes before every line but the first, so there is no trailing newline. An empty list
// gives "".
std::string TRichLines::PlainText() const
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i].text;
    return text;
}

// --- Refrigerant state -------------------------------------------------------

std::string RefrigStateTextLines(const TRefrigState& s, const RefrigUnits& u)
{
    // The pressure is read through Fluid and is 0 without one, while the temperature comes from
    // the state's GetTc.
    const double p = s.Fluid ? s.Fluid->GetP() : 0.0;
    return "Refrigerant," + s.Lib().Refrigerant() + kCrLf + "Temperature," +
        Commaed(utTemperature, u.Temp, 0, s.GetTc()) + kCrLf + "Pressure," + Commaed(utPressure, u.Press, 1, p);
}

// A bold heading, then five tabbed rows. Each value falls back to 0 when the state has no fluid.
void RefrigStateRows(const TRefrigState& s, const RefrigUnits& u, TRichTextSink& out)
{
    const TRefrigFluid* f = FluidOf(s);
    out.Line("Refrigerant (" + FluidName(s) + ")", true);
    out.Line("Temperature\t" + Tabbed(utTemperature, u.Temp, 0, f ? f->GetT() : 0.0));
    out.Line("Abs. Press\t" + Tabbed(utPressure, u.Press, 1, f ? f->GetP() : 0.0));
    out.Line("Density\t" + Tabbed(utDensity, u.Density, 0, f ? f->ro : 0.0));
    out.Line("Enthalpy Change\t" + Tabbed(utEnthalpy, u.Enthalpy, 0, FluidDh(s)));
    out.Line("Mass Flow\t" + Tabbed(utMassFlowGas, u.Massflow, 0, f ? f->m : 0.0));
}

void RefrigStateHtml(const TRefrigState& s, const RefrigUnits& u, HtmlTableWriter& out, bool leaveOpen)
{
    const TRefrigFluid* f = FluidOf(s);
    out.StartValueTable("Refrigerant (" + FluidName(s) + ")");
    out.ValueRow("Temperature", utTemperature, false, 0, u.Temp, f ? f->GetT() : 0.0);
    out.ValueRow("Abs. Press", utPressure, false, 1, u.Press, f ? f->GetP() : 0.0);
    out.ValueRow("Density", utDensity, false, 0, u.Density, f ? f->ro : 0.0);
    out.ValueRow("Enthalpy Change", utEnthalpy, false, 0, u.Enthalpy, FluidDh(s));
    out.ValueRow("Mass Flow", utMassFlowGas, false, 0, u.Massflow, f ? f->m : 0.0);
    // With leaveOpen the caller must add its rows and close the table itself, as RefrigCoilHtml
    // does.
    if (!leaveOpen)
        out.EndValueTable();
}

void RefrigStateDiagnostics(const TRefrigState& s, TRichTextSink& out)
{
    const TRefrigFluid* f = FluidOf(s);
    // All three factors fall back to 0 without a fluid, so the filled-in formula below still
    // prints.
    const double m = f ? f->m : 0.0, ro = f ? f->ro : 0.0, dh = FluidDh(s);
    out.Line("Refrigerant (" + s.Lib().Refrigerant() + ") Duty", true);
    out.Line(FormatValue("Sub-cooling = %0.1f °C", s.sc));
    out.Line(FormatValue("Mass flow = %0.3f kg/s (approx)", m));
    // Mass flux is density times velocity Vr, e.g. 40 kg/m³ × 2.5 m/s = 100.0.
    out.Line(FormatValue("Mass flux = %0.1f kg/sqm.s (approx)", ro * s.Vr));
    out.Line(FormatValue("Velocity = %0.3f m/s", s.Vr));
    out.Line("Qt = mr x dh");
    // The product is worked out here from m and dh, e.g. 0.050 × 160 = 8.000 kW.
    out.Line(Format("   = %0.3f x %0.0f = %0.3f kW", {m, dh, m * dh}));
    // The blank line separates this block from whatever the sink gets next.
    out.Line("");
}

// --- Coil ----------------------------------------------------------------------

void CoilRows(const TCoil& c, const TCoilUnits& u, TRichTextSink& out)
{
    out.Line("Model", true);
    ModelLines(c, out);
    out.Line("");
    out.Line("Air", true);
    AirRows(c, u, out, true);
    out.Line("Cond Rate\t" + Tabbed(utCondensateRate, u.Condensate, 1, c.CondensateRate()));
    // The ice rate is shown only when the on-coil td is below zero and Ao is positive, which keeps
    // the division defined. It divides the condensate rate by 920 and by Ao, then multiplies by 3
    // 600 000. For example, 0.0092 / 920 / 10 × 3 600 000 = 3.6.
    if (c.AirOn().td < 0 && c.Ao > 0)
        out.Line("Ice Rate\t" + FormatValue("%0.1f", c.CondensateRate() / 920 / c.Ao * 3'600'000) + "\tmm/hr");
    out.Line("Pressure drop\t" + Tabbed(utAirPressDrop, u.AirDP, 1, c.AirPressureDrop()));
}

// Writes two closed tables: the coil's (tube, size, optional code, weight, volume), then the
// air's. RefrigCoilHtml relies on both being closed before it starts the refrigerant table.
void CoilHtml(const TCoil& c, const TCoilUnits& u, HtmlTableWriter& out)
{
    const auto& rec = c.Geometry().Rec();
    out.StartValueTable(c.TypeName);
    out.SpanRow({"Coil tube", rec.Mnf + " (" + rec.Model + " )"});
    out.SpanRow({"Coil size", c.Geometry().Description()});
    const std::string code = c.Geometry().ModelCode();
    if (!code.empty())
        out.SpanRow({code});
    out.ValueRow("Dry weight", utMass, false, 0, u.Mass, c.Geometry().Weight());
    out.ValueRow("Int. volume", utVolume, false, 0, u.Volume, c.Vi);
    out.EndValueTable();
    out.StartValueTable("Air");
    out.ValueRow("Barometer", utPressureBar, false, 0, u.Barometer, c.AirOn().pa);
    out.ValueRow("Altitude", utAltitude, false, 0, u.Altitude, AltitudeOf(c));
    out.ValueRow("Airflow (inlet)", utAirFlowPrim, false, 0, u.Airflow, c.AirVolume());
    out.ValueRow("Velocity", utVelocity, false, 0, u.Velocity, c.FaceVelocity());
    out.PairRow("On Coil", utTemperature, false, 0, u.Temperature, c.AirOn().db, c.AirOn().wb);
    out.PairRow("Off Coil", utTemperature, false, 0, u.Temperature, c.AirOff().db, c.AirOff().wb);
    out.ValueRow("Pressure drop", utAirPressDrop, false, 1, u.AirDP, c.AirPressureDrop());
    out.EndValueTable();
}

// Opens with a blank line and the bold type name. The "Model" label here is not bold, unlike in
// CoilRows.
void CoilTitle(const TCoil& c, const TCoilUnits& u, TRichTextSink& out)
{
    out.Line("");
    out.Line(c.TypeName, true);
    out.Line("Model");
    ModelLines(c, out);
    out.Line("");
    AirRows(c, u, out, false);
    out.Line("Pressure drop\t" + Tabbed(utAirPressDrop, u.AirDP, 1, c.AirPressureDrop()));
}

// Writes rows only, with no table start or end. The caller must have a table open and close it;
// CondCoilHtmlSummary appends its Ref dP row to the same table.
void CoilHtmlSummary(const TCoil& c, const TCoilUnits& u, HtmlTableWriter& out)
{
    const auto& rec = c.Geometry().Rec();
    out.SpanRow({"Coil tube", rec.Mnf + " (" + rec.Model + " )"});
    out.SpanRow({"Coil size", c.Geometry().Description()});
    const std::string code = c.Geometry().ModelCode();
    if (!code.empty())
        out.SpanRow({code});
    out.ValueRow("Airflow", utAirFlowPrim, false, 0, u.Airflow, c.AirVolume());
    out.ValueRow("Velocity", utVelocity, false, 0, u.Velocity, c.FaceVelocity());
    out.PairRow("On Coil", utTemperature, false, 0, u.Temperature, c.AirOn().db, c.AirOn().wb);
    out.PairRow("Off Coil", utTemperature, false, 0, u.Temperature, c.AirOff().db, c.AirOff().wb);
    out.ValueRow("Air dP", utAirPressDrop, false, 1, u.AirDP, c.AirPressureDrop());
}

void CoilDiagnostics(TCoil& c, TRichTextSink& out)
{
    const auto& rec = c.Geometry().Rec();
    const TAirState& on = c.AirOn();
    const TAirState& off = c.AirOff();
    out.Line(c.TypeName + " Diagnostics", true);
    out.Line("Model", true);
    ModelLines(c, out);
    out.Line("Areas and Volumes", true);
    out.Line(FormatValue("Ao = %0.3f m²", c.Ao));
    const double faceRows = c.Geometry().FaceArea() * rec.Rows;
    // Outside area per face square metre per row, and 0 when face area or rows are zero. For
    // example, Ao 30 with face 1.5 and 4 rows gives 5.000.
    out.Line(FormatValue("Ao' = %0.3f m²/face m²-rows", faceRows > 0 ? c.Ao / faceRows : 0.0));
    out.Line(FormatValue("Ai = %0.3f m²", c.Ai));
    // Vi is multiplied by 1000 to match the Litre label, as in the page report.
    out.Line(FormatValue("Vi = %0.1f Litre", c.Vi * 1000));
    out.Line("Pipe Connections", true);
    out.Line(FormatValue("Size = %d mm", c.PipeConnection()));
    // The warning is written, but the figures below still follow, whatever the solve left in them.
    if (c.Status() != TExchangerStatus::None)
        out.Line("NOT SOLVED", true);
    out.Line("Heat Transfer", true);
    // ho and Uo are scaled by 1000 for their W labels, while Ui stays in kW.
    out.Line(FormatValue("ho = %0.3f W/m²°C", c.ho * 1000));
    out.Line(FormatValue("Ui = %0.3f kW/m²°C", c.Ui));
    out.Line(FormatValue("Uo = %0.3f W/m²°C", c.Uo * 1000));
    out.Line(FormatValue("Ntu = %0.3f", c.Ntu));
    out.Line(FormatValue("Cr = %0.3f", c.Cr));
    out.Line("Qt = e x Qmax");
    // All three values are the coil's stored ones, not recomputed here, so a mismatch would show
    // in the printed line. For example, 0.600 × 20.000 = 12.000.
    out.Line(Format("   = %0.3f x %0.3f = %0.3f kW", {c.e, c.Qmax, c.Qt}));
    out.Line("Air Side Duty", true);
    const double ma = c.AirMass();
    out.Line("Qt = ma (hao - hai)");
    // The air-side duty is recomputed from the off- and on-coil enthalpies and is negative when
    // air is cooled. For example, 1.2 × (40 − 60) = −24.000 kW.
    out.Line(Format("   = %0.3f (%0.2f - %0.2f) = %0.3f kW", {ma, off.ha, on.ha, ma * (off.ha - on.ha)}));
    out.Line("Qs = ma x Cpa (dbo - dbi)");
    out.Line(Format("   = %0.3f x %0.3f (%0.1f - %0.1f) = %0.3f kW",
                    {ma, on.cp, off.db, on.db, ma * on.cp * (off.db - on.db)}));
    // Duty per unit airflow, and 0 when the airflow is not positive.
    out.Line(FormatValue("Rate = %0.3f kW/cms", c.AirVolume() > 0 ? c.Qt / c.AirVolume() : 0.0));
    out.Line("Psychrometrics", true);
    out.Line(FormatValue("Bypass factor = %0.3f", c.BypassFactor));
    out.Line(FormatValue("Apparatus Dew Point = %0.1f °C", c.OnDewPoint));
}

// The last field has no trailing kCrLf. The refrigerant and condenser forms add one before
// appending their own records.
std::string CoilTextLines(const TCoil& c, const TCoilUnits& u)
{
    const auto& rec = c.Geometry().Rec();
    auto pair = [&](double a, double b) {
        return FormatUnitPair(utTemperature, u.Temperature, 0, false, ",", true, a, b).text;
    };
    std::string t;
    t += "Make," + rec.Mnf + kCrLf;
    t += "Tube," + rec.Model + kCrLf;
    t += "Model," + c.Geometry().Description() + kCrLf;
    t += "Barometer," + Commaed(utPressureBar, u.Barometer, 0, c.AirOn().pa) + kCrLf;
    t += "Altitude," + Commaed(utAltitude, u.Altitude, 0, AltitudeOf(c)) + kCrLf;
    t += "Airflow," + Commaed(utAirFlowPrim, u.Airflow, 0, c.AirVolume()) + kCrLf;
    t += "Velocity," + Commaed(utVelocity, u.Velocity, 0, c.FaceVelocity()) + kCrLf;
    t += "On Coil," + pair(c.AirOn().db, c.AirOn().wb) + kCrLf;
    t += "Off Coil," + pair(c.AirOff().db, c.AirOff().wb) + kCrLf;
    t += "Pressure drop," + Commaed(utAirPressDrop, u.AirDP, 1, c.AirPressureDrop());
    return t;
}

std::string CoilLogLine(const TCoil& c)
{
    const auto& rec = c.Geometry().Rec();
    // The values in the list are taken in the order of the specifiers, so a field added to the
    // string needs its value at the same position.
    return Format("Code=%d,Tube=%d,tp=%s,H=%0.2g,L=%0.2g,r=%d,f=%0.1g,c=%0.1g,BP=%0.3f,Qai=%0.3f,Vf=%0.1f,"
                  "dbi=%0.1f,wbi=%0.1f,dbo=%0.1f,wbo=%0.1f,dpa=%0.1f",
                  {rec.Code, rec.Tube, TubePatternName(rec.tp), rec.fHeight, rec.fLength, rec.Rows, rec.fpi, rec.Circ,
                   c.AirOn().pa, c.AirVolume(), c.FaceVelocity(), c.AirOn().db, c.AirOn().wb, c.AirOff().db,
                   c.AirOff().wb, c.AirPressureDrop()});
}

// Prints fixed formats and units, so TCoilUnits is not needed here.
void CoilPageReport(const TCoil& c, TStdReport& out)
{
    out.WriteLine("Model", true);
    out.WriteLine(MakerLine(c));
    out.WriteLine(c.Geometry().Description());
    const std::string code = c.Geometry().ModelCode();
    if (!code.empty())
        out.WriteLine(code);
    out.NewLine();
    out.WriteLine("Measurements", true);
    out.WriteRow("Face area", FormatValue("%0.1f", c.Geometry().FaceArea()), "m²");
    out.WriteRow("Outside surface area", FormatValue("%0.1f", c.Ao), "m²");
    out.WriteRow("Internal volume", FormatValue("%0.1f", c.Vi * 1000), "Litre");
    out.NewLine();
    out.WriteLine("Air", true);
    out.WriteRow("Barometric Pressure", FormatValue("%0.3f", c.AirOn().pa), "kPa");
    out.WriteRow("Altitude", FormatValue("%0.0f", AltitudeOf(c)), "m");
    out.WriteRow("Airflow", FormatValue("%0.3f", c.AirVolume()), "m³/s");
    out.WriteRow("Velocity", FormatValue("%0.1f", c.FaceVelocity()), "m/s");
    out.WriteRow("On Coil Temp.", Format("%0.1f/%0.1f", {c.AirOn().db, c.AirOn().wb}), "°C");
    out.WriteRow("Off Coil Temp.", Format("%0.1f/%0.1f", {c.AirOff().db, c.AirOff().wb}), "°C");
    out.WriteRow("Pressure drop", FormatValue("%0.1f", c.AirPressureDrop()), "Pa");
    out.NewLine();
}

// --- Refrigerant coil ----------------------------------------------------------

namespace {

// The equivalent circuit length over which the refrigerant pressure drop is spread for the dP Rate
// row.
double CircuitLength(const TRefrigCoil& c) { return c.TubeGeom().EqCircuitLength; }

} // namespace

void RefrigCoilRows(TRefrigCoil& c, const TCoilUnits& u, TRichTextSink& out)
{
    CoilRows(c, u, out);
    out.Line("");
    RefrigStateRows(c.State(), u.refrig, out);
    const double dp = c.FluidPressureDrop();
    const double leq = CircuitLength(c);
    // Drop per unit length, and 0 when the length is not positive. For example, 30 over 12 gives
    // 2.5.
    out.Line("dP Rate\t" + Tabbed(utPressureRateLiquid, u.refrig.dPRate, 1, leq > 0 ? dp / leq : 0.0));
    out.Line("Press Drop\t" + Tabbed(utPressure, u.refrig.PressDrop, 0, dp));
    out.Line("Pipe Conn\t" + Tabbed(utLengthMeasure, u.refrig.PipeConn, 2, c.PipeConnection()));
}

void RefrigCoilHtml(TRefrigCoil& c, const TCoilUnits& u, HtmlTableWriter& out)
{
    // CoilHtml closes both its tables. The refrigerant table is left open so the three rows below
    // join it, and it is closed at the end.
    CoilHtml(c, u, out);
    RefrigStateHtml(c.State(), u.refrig, out, true);
    const double dp = c.FluidPressureDrop();
    const double leq = CircuitLength(c);
    out.ValueRow("dP Rate", utPressureRateLiquid, false, 1, u.refrig.dPRate, leq > 0 ? dp / leq : 0.0);
    out.ValueRow("Press Drop", utPressure, false, 0, u.refrig.PressDrop, dp);
    out.ValueRow("Pipe Conn", utLengthMeasure, false, 2, u.refrig.PipeConn, c.PipeConnection());
    out.EndValueTable();
}

void RefrigCoilDiagnostics(TRefrigCoil& c, TRichTextSink& out)
{
    CoilDiagnostics(c, out);
    RefrigStateDiagnostics(c.State(), out);
}

std::string RefrigCoilTextLines(TRefrigCoil& c, const TCoilUnits& u)
{
    // Each part ends without a separator, so kCrLf is placed between them.
    return CoilTextLines(c, u) + kCrLf + RefrigStateTextLines(c.State(), u.refrig) + kCrLf + "RefrigDP," +
        Commaed(utPressure, u.refrig.PressDrop, 0, c.FluidPressureDrop());
}

std::string RefrigCoilLogLine(TRefrigCoil& c)
{
    const TRefrigFluid* f = c.State().Fluid;
    // Appends refrigerant temperature, pressure in kPa and fluid pressure drop to the air-side log
    // fields. Missing fluid values print as 0.
    return CoilLogLine(c) +
        Format(",tr=%0.1f,pr=%0.1f,dpf=%0.1f",
               {f ? f->GetT() : 0.0, f ? f->GetP() / kPaPerkPa : 0.0, c.FluidPressureDrop()});
}

void RefrigCoilPageReport(TRefrigCoil& c, TStdReport& out)
{
    CoilPageReport(c, out);
    const TRefrigFluid* f = c.State().Fluid;
    out.WriteLine("Refrigerant (" + FluidName(c.State()) + ")", true);
    out.WriteRow("Temperature", FormatValue("%0.1f", f ? f->GetT() : 0.0), "°C");
    out.WriteRow("Abs. Pressure", FormatValue("%0.1f", f ? f->GetP() / kPaPerkPa : 0.0), "kPa");
    out.WriteRow("Press Drop", FormatValue("%0.1f", c.FluidPressureDrop()), "kPa");
    out.WriteRow("Pipe Conn", FormatValue("%0d", c.PipeConnection()), "mm");
    out.NewLine();
}

// --- Condenser coil --------------------------------------------------------------

void CondCoilRows(TCondCoil& c, const TCoilUnits& u, TRichTextSink& out)
{
    // The heading and blank lines come first, so the condenser's rows read as one section ahead of
    // the shared coil rows.
    out.Line("");
    out.Line("Condenser Coil", true);
    out.Line("");
    RefrigCoilRows(c, u, out);
    out.Line("");
    out.Line("Performance", true);
    out.Line("Heat Rejection\t" + Tabbed(utDutyPrim, u.Duty, 0, c.Qt));
    // The solve status is listed only when it is not None.
    if (c.Status() != TExchangerStatus::None)
        out.Line("Solve Status\t" + std::string(ExchangerStatusName(c.Status())));
}

void CondCoilHtml(TCondCoil& c, const TCoilUnits& u, HtmlTableWriter& out)
{
    RefrigCoilHtml(c, u, out);
    // RefrigCoilHtml has closed its table, so the performance rows get a table of their own.
    out.StartValueTable("Performance");
    out.ValueRow("Heat Rejection", utDutyPrim, false, 0, u.Duty, c.Qt);
    if (c.Status() != TExchangerStatus::None)
        out.SpanRow({"Solve Status", std::string(ExchangerStatusName(c.Status()))});
    out.EndValueTable();
}

void CondCoilHtmlSummary(TCondCoil& c, const TCoilUnits& u, HtmlTableWriter& out)
{
    CoilHtmlSummary(c, u, out);
    // Continues the caller's open table after the coil summary rows.
    out.ValueRow("Ref dP", utPressure, false, 0, u.refrig.PressDrop, c.FluidPressureDrop());
}

std::string CondCoilTextLines(TCondCoil& c, const TCoilUnits& u)
{
    return RefrigCoilTextLines(c, u) + kCrLf + "Heat Rejection," + Commaed(utDutyPrim, u.Duty, 0, c.Qt);
}

void CondCoilPageReport(TCondCoil& c, TStdReport& out)
{
    out.WriteHeading("Condenser Coil");
    RefrigCoilPageReport(c, out);
    out.WriteHeading("Performance");
    out.WriteRow("Duty", FormatValue("%0.3f", c.Qt), "kW");
    if (c.Status() != TExchangerStatus::None)
        out.WriteRow("Solve Status", std::string(ExchangerStatusName(c.Status())), "");
}

void TCoilLog::Append(const std::string& line) const
{
    // Append mode adds to the end of the file. Binary mode writes the "\n" as it is.
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (f == nullptr)
        throw EFileWriteError("Unable to write to " + path_);
    const std::string text = line + "\n";
    // Writing and flushing both count towards ok. A short write or a failed flush each make the
    // call throw.
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // fclose runs even after a failed write, so the handle is always released before the error is
    // thrown.
    if (std::fclose(f) != 0 || !ok)
        throw EFileWriteError("Unable to write to " + path_);
}

} // namespace pelkaron
