// The manufacturing report of a fin-and-tube coil: what the workshop needs to
// build it (dimensions, circuiting, tubes, fins, materials).

#include <cmath>

#include "base/Format.h"
#include "equipment/CoilMaterials.h"
#include "equipment/FinAndTube.h"

namespace pelkaron {

namespace {

// Collects rows in call order. Every row except those from ValueOnly has HasUnit set, so its text
// ends with a tab and a unit.
class ReportBuilder {
public:
    void Blank() { rows.push_back({TReportRow::Kind::Blank, {}, {}, {}, true}); }
    void Heading(std::string text) { rows.push_back({TReportRow::Kind::Heading, std::move(text), {}, {}, true}); }
    void Text(std::string text) { rows.push_back({TReportRow::Kind::Text, std::move(text), {}, {}, true}); }
    void Value(std::string caption, std::string value, std::string unit)
    {
        rows.push_back({TReportRow::Kind::Value, std::move(caption), std::move(value), std::move(unit), true});
    }
    void ValueOnly(std::string caption, std::string value)
    {
        rows.push_back({TReportRow::Kind::Value, std::move(caption), std::move(value), {}, false});
    }

    std::vector<TReportRow> rows;
};

// The record holds lengths in metres, and the report shows millimetres.
constexpr double kMmPerM = 1000.0;

} // namespace

// Rows follow a fixed order: a title block, then dimensions, circuiting, tube, fin and material,
// each section under a heading.
std::vector<TReportRow> TFinAndTube::ManufacturingReport() const
{
    const TModelRec& r = rec_;
    ReportBuilder b;
    b.Blank();
    b.Heading("Coil Manufacturing Report");
    b.Text(r.Mnf + " (" + r.Model + ")");
    b.Text(d_.Description);
    // Without a database ModelCode is empty, and the line is left out.
    const std::string code = ModelCode();
    if (!code.empty())
        b.Text(code);
    b.Blank();

    b.Heading("Dimensions");
    b.Value("Height", FormatValue("%0.1f", r.fHeight * kMmPerM), "mm");
    b.Value("Length", FormatValue("%0.1f", r.fLength * kMmPerM), "mm");
    b.Value("Depth", FormatValue("%0.1f", d_.Depth * kMmPerM), "mm");
    b.Value("Rows", FormatValue("%d", r.Rows), "");
    b.Value("Fins", FormatValue("%0.2f", r.fpi), "fpi");
    b.Value("Weight", FormatValue("%0.1f", Weight()), "kg");

    b.Heading("Circuiting");
    b.Value("Tubes High", FormatValue("%d", d_.TubesHigh), "");
    b.Value("Tube Count", FormatValue("%d", d_.TubeCount), "");
    b.Value("Circuits", FormatValue("%0.0f", r.Circ), "");
    b.ValueOnly("Circuit Basis", std::string(CircuitBasisName(r.cb)));
    // Whole tubes per circuit, truncated: 24 tubes over 5 circuits give 4.
    const int perCircuit = r.Circ > 0.0 ? static_cast<int>(d_.TubeCount / r.Circ) : 0;
    b.Value("Tubes/Circuits", FormatValue("%d", perCircuit), "");
    // With a zero per-circuit count the modulo below would divide by zero, so the row is left out;
    // this happens when there are more circuits than tubes. With 4 per circuit and 5 circuits,
    // linked is 20 and 24 % 20 leaves 4 unlinked tubes.
    if (perCircuit > 0) {
        const int linked = perCircuit * static_cast<int>(std::trunc(r.Circ));
        b.Value("Unlinked tubes", FormatValue("%d", d_.TubeCount % linked), "");
    }
    b.Value("Serpentine", std::string(SerpentineLabel(r.Serp)), "");
    b.Value("Eq Length", FormatValue("%0.1f", EqCircuitLength()), "m");
    b.Value("Connections", d_.ConnOpposite == 1 ? "Opposite end" : "Same end", "");

    b.Heading(Format("Tube (%s Pattern)", {TubePatternName(r.tp)}));
    b.Value("ID", FormatValue("%0.3f", r.ID * kMmPerM), "mm");
    b.Value("OD", FormatValue("%0.3f", r.OD * kMmPerM), "mm");
    b.Value("Sx", FormatValue("%0.3f", r.Sx * kMmPerM), "mm");
    b.Value("Sy", FormatValue("%0.3f", r.Sy * kMmPerM), "mm");

    b.Heading("Fin");
    b.Value("Thickness", FormatValue("%0.3f", r.tf * kMmPerM), "mm");
    // The area factor is a ratio: it has no unit.
    b.Value("Area factor", FormatValue("%0.3f", r.fc), "");

    b.Heading("Material");
    b.Value("Fin", std::string(CoilMaterial(r.Mf).Short), "");
    b.Value("Tube", std::string(CoilMaterial(r.Mt).Short), "");
    b.Value("Casing", std::string(CoilMaterial(r.Mc).Short), "");
    return b.rows;
}

} // namespace pelkaron
