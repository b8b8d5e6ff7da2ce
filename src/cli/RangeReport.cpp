#include "cli/RangeReport.h"

#include "cli/CliSupport.h"
#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "simulation/CondensingUnit.h"
#include "simulation/RangeSession.h"
#include "thermo/RefrigLib.h"
#include "base/Format.h"
#include "units/UnitSettings.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace pelkaron::cli {

namespace {

template <class T>
std::string JsonVector(const std::vector<T>& v)
{
    std::string out = "[";
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (k > 0)
            out += ", ";
        if constexpr (std::is_floating_point_v<T>)
            out += JsonNumber(v[k]);
        else
            out += IntToStr(v[k]);
    }
    return out + "]";
}

template <class T>
std::string JsonMatrix(const std::vector<std::vector<T>>& m)
{
    std::string out = "[";
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += JsonVector(m[i]);
    }
    return out + "]";
}

/// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& s)
{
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
    return i < m.size() && j < m[i].size() ? m[i][j] : T{};
}


void PrintTable(const std::string& title, const TStringDynArray& te, const TStringDynArray& ta, const TStrMat& cells,
                std::ostream& out)
{
    out << "\n" << title << "\n" << Format("%10s", {"Ta \\ Te"});
    for (const std::string& t : te)
        out << Format("%10s", {t});
    out << "\n";
    for (std::size_t i = 0; i < ta.size(); ++i) {
        out << Format("%10s", {ta[i]});
        for (std::size_t j = 0; j < te.size(); ++j)
            out << Format("%10s", {i < cells.size() && j < cells[i].size() ? cells[i][j] : std::string()});
        out << "\n";
    }
}

} // namespace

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

std::string ReportNumber(double value) { return FloatToStr(value); }

void PrintTextTables(const SolvedModel& model, const TUnitSettings& units, std::ostream& out)
{
    const std::string temperature = units.Temperature().UnitLabel();
    out << "Model " << model.name << ": compressor " << model.compressor << ", condenser " << model.condenser
        << ", refrigerant " << model.refrigerant << "\n";
    out << "Te (" << temperature << "):";
    for (const std::string& t : model.str.Te)
        out << " " << t;
    out << "\nTa (" << temperature << "):";
    for (const std::string& t : model.str.Ta)
        out << " " << t;
    out << "\n";
    const std::string cooling = units.Cooling().UnitLabel();
    PrintTable("Cooling capacity Qe (" + cooling + ")", model.str.Te, model.str.Ta, model.str.Qe, out);
    PrintTable("Power input Pw (" + units.Power().UnitLabel() + ")", model.str.Te, model.str.Ta, model.str.Pw, out);
    PrintTable("Heat rejection Qc (" + cooling + ")", model.str.Te, model.str.Ta, model.str.Qc, out);
    PrintTable("Condensing temperature Tc (" + temperature + ")", model.str.Te, model.str.Ta, model.str.Tc, out);
    PrintTable("Valid (0 valid, 1 not valid)", model.str.Te, model.str.Ta, model.str.Valid, out);
    if (model.outOfRange)
        out << "\n" << kOutOfRangeWarning << "\n";
    out << "\n";
}

void PrintCsvHeader(std::ostream& out) { out << "model,Te,Ta,Qe,Pw,Qc,Tc,Valid,status,iterations\n"; }

void PrintCsvRows(const SolvedModel& model, std::ostream& out)
{
    const std::string name = CsvField(model.name);
    for (std::size_t i = 0; i < model.num.Ta.size(); ++i)
        for (std::size_t j = 0; j < model.num.Te.size(); ++j) {
            out << name << "," << ReportNumber(model.num.Te[j]) << "," << ReportNumber(model.num.Ta[i]) << ","
                << ReportNumber(Cell(model.num.Qe, i, j)) << "," << ReportNumber(Cell(model.num.Pw, i, j)) << ","
                << ReportNumber(Cell(model.num.Qc, i, j)) << "," << ReportNumber(Cell(model.num.Tc, i, j)) << ","
                << IntToStr(Cell(model.num.Valid, i, j)) << "," << IntToStr(Cell(model.diagnostics.Status, i, j))
                << "," << IntToStr(Cell(model.diagnostics.Iterations, i, j)) << "\n";
        }
}

void PrintJson(const std::string& rangeName, const std::vector<SolvedModel>& models, std::ostream& out)
{
    out << "{\"range\": " << JsonString(rangeName) << ", \"models\": [";
    for (std::size_t k = 0; k < models.size(); ++k) {
        const SolvedModel& m = models[k];
        out << (k > 0 ? ",\n  " : "\n  ") << "{\"name\": " << JsonString(m.name)
            << ", \"compressor\": " << JsonString(m.compressor) << ", \"condenser\": " << JsonString(m.condenser)
            << ", \"refrigerant\": " << JsonString(m.refrigerant) << ",\n   \"Te\": " << JsonVector(m.num.Te)
            << ", \"Ta\": " << JsonVector(m.num.Ta) << ",\n   \"Qe\": " << JsonMatrix(m.num.Qe)
            << ",\n   \"Pw\": " << JsonMatrix(m.num.Pw) << ",\n   \"Qc\": " << JsonMatrix(m.num.Qc)
            << ",\n   \"Tc\": " << JsonMatrix(m.num.Tc) << ",\n   \"Valid\": " << JsonMatrix(m.num.Valid)
            << ",\n   \"status\": " << JsonMatrix(m.diagnostics.Status)
            << ", \"iterations\": " << JsonMatrix(m.diagnostics.Iterations)
            << ", \"outOfRange\": " << (m.outOfRange ? "true" : "false") << "}";
    }
    out << (models.empty() ? "]}\n" : "\n]}\n");
}

} // namespace pelkaron::cli
