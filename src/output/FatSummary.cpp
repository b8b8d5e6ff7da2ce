/*
 * Builds the fin-and-tube editor's summary page as a list of HTML lines. FatSummaryHtml solves the
 * coil, then writes one list item per geometry figure and per solved result, and always ends with
 * the closing tags. SummaryColour turns a value's place between two limits into a blend from black
 * to the warning colour; it colours face velocity, both pressure drops and duty. Plain and
 * Coloured escape their text before it goes into markup. CircuitPictureHtml builds a separate
 * one-image page.
 */
#include "output/FatSummary.h"

#include "base/Format.h"
#include "equipment/Coil.h"
#include "equipment/RefrigCoil.h"
#include "persist/TableXml.h"
#include "thermo/Fluid.h"
#include "units/UnitFormat.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pelkaron {

namespace {

// The channels of kSummaryWarning, which SummaryColour scales by t.
constexpr int kWarningRed = 0xFF, kWarningGreen = 0x45, kWarningBlue = 0x00;
constexpr const char* kBlack = "#000000";
constexpr const char* kIndianRed = "#CD5C5C";
constexpr double kVelocityLow = 2.4;  // m/s: face velocities from here on turn towards the warning colour
constexpr double kVelocityHigh = 3.1; // m/s
// Passed as the base unit of the air pressure drop, so the drop is read as Pa.
constexpr int kPaBase = 1;            // Pa in the list of utAirPressDrop

std::string Escape(std::string_view text) { return XmlEscapeText(text); }

std::string Plain(const std::string& text) { return "<li>" + Escape(text) + "</li>"; }

std::string Coloured(const std::string& colour, const std::string& text)
{
    return "<li style=\"color:" + colour + "\">" + Escape(text) + "</li>";
}

// A value in its chosen unit for its magnitude, a tab and the unit's label.
std::string Value(TUnitsType type, int unit, int base, double x)
{
    return FormatUnitValue(type, unit, base, false, "\t", true, x).text;
}

} // namespace

std::string SummaryColour(double value, double a, double b)
{
    // For example, a velocity of 2.75 between 2.4 and 3.1 gives t = 0.5 and "#802300".
    double t = (value - a) / (b - a);
    // NaN arises when the value is NaN or when a equals b and the value equals a. Such values take
    // the full warning colour.
    if (std::isnan(t))
        t = 1.0;
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](int warning) { return static_cast<int>(std::lround(t * warning)); };
    return Format("#%.2x%.2x%.2x", {channel(kWarningRed), channel(kWarningGreen), channel(kWarningBlue)});
}

std::vector<std::string> FatSummaryHtml(TCoil& coil, const TCoilUnitChoices& units)
{
    std::vector<std::string> out = {
        "<html>",
        "<head>",
        "<style>",
        "body {font-family:arial;margin:0;padding:0}",
        "ul {font-size:8pt;list-style-type:circle;margin-top:5px}",
        "</style>",
        "</head>",
        "<body>",
        "<ul>",
    };
    try {
        TExchangerStatus status = TExchangerStatus::DataError;
        try {
            // A throwing solve becomes DataError here, so the geometry lines are still built and
            // only the duty line is dropped.
            status = coil.Solve();
        } catch (const std::exception&) {
            status = TExchangerStatus::DataError;
        }
        const TFinAndTube& g = coil.Geometry();
        const TModelRec& r = g.Rec();
        out.push_back(Plain("Face Area = " + Value(utArea, units.FATFaceArea, 0, g.FaceArea())));
        out.push_back(Plain(Format("L/H = %0.3f", {r.fLength / r.fHeight})));
        out.push_back(Plain("Ao = " + Value(utArea, units.FATFaceArea, 0, g.Ao())));
        out.push_back(Plain("Dry Weight = " + Value(utMass, units.Mass, 0, g.Weight())));
        out.push_back(Plain(Format("%d tubes high", {g.TubesHigh()})));
        const int circuits = static_cast<int>(r.Circ);
        // Whole tubes per circuit, truncated. For example, 26 tubes over 4 circuits gives 6.
        const int perCircuit = r.Circ > 0.0 ? static_cast<int>(g.TubeCount() / r.Circ) : 0;
        out.push_back(Plain(Format("%d tubes per circuit", {perCircuit})));
        // More circuits than tubes leaves every tube without its circuit.
        const int linked = perCircuit * circuits;
        // The tubes left over after whole circuits. With 26 tubes and 4 circuits, linked is 24 and
        // the remainder is 2.
        const int unlinked = linked > 0 ? g.TubeCount() % linked : g.TubeCount();
        // Up to one leftover tube stays black; two or more take the warning colour.
        out.push_back(Coloured(unlinked < 2 ? kBlack : kSummaryWarning, Format("%d unlinked tubes", {unlinked})));
        out.push_back(g.ConnOpposite() != 0 ? Coloured(kIndianRed, "Opposite side conns.")
                                            : Coloured(kBlack, "Same side conns."));
        const double vf = coil.FaceVelocity();
        out.push_back(Coloured(SummaryColour(vf, kVelocityLow, kVelocityHigh),
                               "Air Vf = " + Value(utVelocity, units.AirVel, 0, vf)));
        const double airDP = coil.AirPressureDrop();
        out.push_back(Coloured(SummaryColour(airDP, 0.0, coil.MaxAirDP),
                               "Air dP = " + Value(utAirPressDrop, units.PressDrop, kPaBase, airDP)));
        if (auto* refrig = dynamic_cast<TRefrigCoil*>(&coil)) {
            const double fluidDP = refrig->FluidPressureDrop();
            const std::string caption = coil.Fluid() != nullptr ? coil.Fluid()->Caption : std::string("Fluid");
            out.push_back(Coloured(SummaryColour(fluidDP, 0.0, coil.MaxFluidDP),
                                   caption + " dP = " + Value(utPressure, units.Refrig.PressDrop, 0, fluidDP)));
        }
        // Coloured from efficiency e with black at 1. For example, e = 0.8 gives t = 0.2, so the
        // colour deepens as e falls.
        if (status == TExchangerStatus::None)
            out.push_back(Coloured(SummaryColour(coil.e, 1.0, 0.0),
                                   "Total Duty = " + Value(utDutyPrim, units.DesDuty, 0, coil.Qt)));
    } catch (const std::exception&) {
        // The items built before the failure stay, and this line follows them.
        out.push_back("coil not solved...");
    }
    // Runs on every path, so the page is always closed.
    for (const char* line : {"</ul>", "</body>", "</html>"})
        out.push_back(line);
    return out;
}

std::vector<std::string> CircuitPictureHtml(std::string_view path)
{
    // The path is escaped before it is placed in the src attribute.
    return {"<html>",  "<head>", "</head>", "<body>", "<img src=\"" + Escape(path) + "\" height=\"220\">",
            "</body>", "</html>"};
}

} // namespace pelkaron
