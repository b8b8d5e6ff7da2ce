/*
 * Turns the solved model of a range session into a SolvedModel snapshot, then writes it as text
 * tables, CSV rows or JSON. TakeSolvedModel fills the snapshot with names, numeric and text result
 * grids, diagnostics and the warning flag, so the printers need nothing else from the session.
 * Each printer builds its output in one std::string, reserved from the grid size (Ta rows times Te
 * columns), and sends it with a single ostream write. Every matrix is indexed [Ta row][Te column].
 * The text tables use the preformatted strings in str, while CSV and JSON use the numbers in num
 * and diagnostics.
 */
#include "cli/RangeReport.h"

#include "base/Format.h"
#include "cli/CliSupport.h"
#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "simulation/CondensingUnit.h"
#include "simulation/RangeSession.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace pelkaron::cli {

namespace {

// Each model's output is written into one text reserved for it and then
// printed at once: the numbers are formatted into that text without any
// allocation of their own.

/// Room for a number of the general form with 15 significant digits and its
/// separator ("-12.3456789012345, ").
constexpr std::size_t kNumberRoom = 20;

// Writes v as a JSON array with ", " between elements. The element type picks the formatter at
// compile time: floating types go through JsonNumberTo, enums are cast to long long, and other
// integers go to IntToStrTo. An empty vector gives [].
template <class T>
void AppendJsonVector(std::string& out, const std::vector<T>& v)
{
    out += '[';
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (k > 0)
            out += ", ";
        if constexpr (std::is_floating_point_v<T>)
            JsonNumberTo(out, v[k]);
        else if constexpr (std::is_enum_v<T>)
            IntToStrTo(out, static_cast<long long>(v[k])); // a status by its number
        else
            IntToStrTo(out, v[k]);
    }
    out += ']';
}

// Writes a matrix as an array of row arrays. Each row keeps its own length, so a ragged matrix
// stays ragged in the JSON.
template <class T>
void AppendJsonMatrix(std::string& out, const std::vector<std::vector<T>>& m)
{
    out += '[';
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (i > 0)
            out += ", ";
        AppendJsonVector(out, m[i]);
    }
    out += ']';
}

/// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& s)
{
    // A field with none of these characters is returned unchanged. Otherwise it is wrapped in
    // quotes and each quote is doubled; for example a"b,c becomes "a""b,c".
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

/// The cell of a result matrix, or 0 where the matrix is shorter.
template <class T>
T Cell(const std::vector<std::vector<T>>& m, std::size_t i, std::size_t j)
{
    // An out-of-range i or j gives a value-initialised T (0.0, 0, or the zero enum value), so a
    // short result row still yields a full CSV line.
    return i < m.size() && j < m[i].size() ? m[i][j] : T{};
}

/// Appends one text table: the title, a head row of Te and a row per Ta,
/// each cell right-aligned in ten characters.
void AppendTable(std::string& out, std::string_view title, const TStringDynArray& te, const TStringDynArray& ta,
                 const TStrMat& cells)
{
    // The corner, head and body cells use one width, which keeps the columns of every table
    // aligned.
    constexpr std::string_view kCell = "%10s";
    out.append("\n").append(title).append("\n");
    FormatTo(out, kCell, {"Ta \\ Te"});
    for (const std::string& t : te)
        FormatTo(out, kCell, {t});
    out += '\n';
    for (std::size_t i = 0; i < ta.size(); ++i) {
        FormatTo(out, kCell, {ta[i]});
        for (std::size_t j = 0; j < te.size(); ++j)
            FormatTo(out, kCell,
                     {i < cells.size() && j < cells[i].size() ? std::string_view(cells[i][j]) : std::string_view()});
        out += '\n';
    }
}

} // namespace

// SolvedModel holds its own values, so it can be printed after the session has moved on to another
// model. outOfRange is true whenever the session's warning text is non-empty.
SolvedModel TakeSolvedModel(const TRangeSession& session)
{
    SolvedModel m;
    m.name = session.CurrentModel();
    m.compressor = session.Unit().Compressor().ModelName();
    m.condenser = session.Unit().Coil().Designation();
    m.refrigerant = session.Unit().Lib().Refrigerant();
    m.num = session.Results();
    m.str = session.ResultTexts();
    m.diagnostics = session.Diagnostics();
    m.outOfRange = !session.Warning().empty();
    return m;
}

void PrintTextTables(const SolvedModel& model, const TUnitSettings& units, std::ostream& out)
{
    const TStringDynArray& te = model.str.Te;
    const TStringDynArray& ta = model.str.Ta;
    std::string text;
    // Five tables of 10-character cells, a line per Ta and the head row.
    text.reserve(5 * (ta.size() + 1) * (10 * (te.size() + 1) + 1) + 512);
    const std::string temperature = units.Temperature().UnitLabel();
    text.append("Model ").append(model.name).append(": compressor ").append(model.compressor);
    text.append(", condenser ").append(model.condenser).append(", refrigerant ").append(model.refrigerant);
    text.append("\nTe (").append(temperature).append("):");
    for (const std::string& t : te)
        text.append(" ").append(t);
    text.append("\nTa (").append(temperature).append("):");
    for (const std::string& t : ta)
        text.append(" ").append(t);
    text += '\n';
    const std::string cooling = units.Cooling().UnitLabel();
    // Qe and Qc share the cooling unit label, Pw uses the power unit, and Tc uses the temperature
    // label read above.
    AppendTable(text, "Cooling capacity Qe (" + cooling + ")", te, ta, model.str.Qe);
    AppendTable(text, "Power input Pw (" + units.Power().UnitLabel() + ")", te, ta, model.str.Pw);
    AppendTable(text, "Heat rejection Qc (" + cooling + ")", te, ta, model.str.Qc);
    AppendTable(text, "Condensing temperature Tc (" + temperature + ")", te, ta, model.str.Tc);
    AppendTable(text, "Valid (0 valid, 1 not valid)", te, ta, model.str.Valid);
    // The warning appears at most once per model, after all five tables.
    if (model.outOfRange)
        text.append("\n").append(kOutOfRangeWarning).append("\n");
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void PrintCsvHeader(std::ostream& out) { out << "model,Te,Ta,Qe,Pw,Qc,Tc,Valid,status,iterations\n"; }

void PrintCsvRows(const SolvedModel& model, std::ostream& out)
{
    const std::string name = CsvField(model.name);
    // The point count follows the numeric axes; str.Te and str.Ta are not consulted here.
    const std::size_t points = model.num.Ta.size() * model.num.Te.size();
    std::string text;
    // Each point reserves the name, six numbers of up to kNumberRoom characters and 16 more for
    // the three integers and the line break. For example, 12 points with a 6-character name
    // reserve 12 × 142 = 1704 characters.
    text.reserve(points * (name.size() + 6 * kNumberRoom + 16));
    // Ta is the outer loop, so every Te of the first Ta is listed before the next Ta starts,
    // matching the [Ta][Te] matrices.
    for (std::size_t i = 0; i < model.num.Ta.size(); ++i)
        for (std::size_t j = 0; j < model.num.Te.size(); ++j) {
            text += name;
            for (const double v : {model.num.Te[j], model.num.Ta[i], Cell(model.num.Qe, i, j), Cell(model.num.Pw, i, j),
                                   Cell(model.num.Qc, i, j), Cell(model.num.Tc, i, j)}) {
                text += ',';
                FloatToStrTo(text, v);
            }
            // Valid, the status enum and the iteration count are all written as plain integers.
            for (const long long n : {static_cast<long long>(Cell(model.num.Valid, i, j)),
                                      static_cast<long long>(Cell(model.diagnostics.Status, i, j)),
                                      static_cast<long long>(Cell(model.diagnostics.Iterations, i, j))}) {
                text += ',';
                IntToStrTo(text, n);
            }
            text += '\n';
        }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The opening and closing brackets go straight to out. Each model is assembled in the reused text
// buffer and written on its own, so the buffer only has to hold one model at a time.
void PrintJson(const std::string& rangeName, const std::vector<SolvedModel>& models, std::ostream& out)
{
    out << "{\"range\": " << JsonString(rangeName) << ", \"models\": [";
    std::string text;
    for (std::size_t k = 0; k < models.size(); ++k) {
        const SolvedModel& m = models[k];
        const std::size_t points = m.num.Ta.size() * m.num.Te.size();
        text.clear();
        // The reserve allows kNumberRoom per cell for each of the four double matrices, 6
        // characters per cell for each of the three integer ones, and 1024 for the names and keys.
        text.reserve(points * (4 * kNumberRoom + 3 * 6) + 1024);
        // The first model is preceded only by a line break and later ones by a comma first, so the
        // array has neither a leading nor a trailing comma.
        text.append(k > 0 ? ",\n  " : "\n  ").append("{\"name\": ").append(JsonString(m.name));
        text.append(", \"compressor\": ").append(JsonString(m.compressor));
        text.append(", \"condenser\": ").append(JsonString(m.condenser));
        text.append(", \"refrigerant\": ").append(JsonString(m.refrigerant));
        // Each table after its key; the separator leads the key.
        const auto matrix = [&text](const char* key, const auto& values) {
            text.append(key);
            AppendJsonMatrix(text, values);
        };
        text.append(",\n   \"Te\": ");
        AppendJsonVector(text, m.num.Te);
        text.append(", \"Ta\": ");
        AppendJsonVector(text, m.num.Ta);
        matrix(",\n   \"Qe\": ", m.num.Qe);
        matrix(",\n   \"Pw\": ", m.num.Pw);
        matrix(",\n   \"Qc\": ", m.num.Qc);
        matrix(",\n   \"Tc\": ", m.num.Tc);
        matrix(",\n   \"Valid\": ", m.num.Valid);
        matrix(",\n   \"status\": ", m.diagnostics.Status);
        matrix(", \"iterations\": ", m.diagnostics.Iterations);
        text.append(", \"outOfRange\": ").append(m.outOfRange ? "true" : "false").append("}");
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // An empty models list closes as [] on the same line; otherwise the closing bracket gets its
    // own line.
    out << (models.empty() ? "]}\n" : "\n]}\n");
}

} // namespace pelkaron::cli
