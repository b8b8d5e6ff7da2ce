/*
 * Turns refrigerant records into key and text pairs and writes them as sections of an INI file.
 * RecordKeys formats every field through Real or List. WriteRdf first lays out a skeleton of
 * header comment lines and empty sections in record order. It then has TMemIniFile put each
 * record's keys into its section, in RecordKeys order, and saves once at the end.
 */
#include "RdfWriter.h"

#include "base/Format.h"
#include "persist/IniFile.h"

#include <algorithm>
#include <span>

namespace pelkaron::reffit {

namespace {

// Ten significant digits, so 0.1234567891234 becomes 0.1234567891.
std::string Real(double v) { return FormatValue("%0.10g", v); }

std::string List(std::span<const double> values)
{
    // The all-zero test covers the whole list, so one nonzero value sends every entry through
    // Real, zeros included, which then print as "0". An empty list counts as all zero but gives an
    // empty text.
    const bool allZero = std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; });
    std::string text;
    for (double v : values) {
        // Separators go only between entries, so {1, 2.5} gives "1, 2.5".
        if (!text.empty())
            text += ", ";
        text += allZero ? std::string("0.0") : Real(v);
    }
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> RecordKeys(const TRefrigData& r)
{
    return {
        {"InternalNumber", IntToStr(r.InternalNumber)},
        {"RNumber", r.RNumber},
        {"Formula", r.Formula},
        {"ChemicalName", r.ChemicalName},
        {"CASNumber", r.CASNumber},
        {"Components", IntToStr(r.Components)},
        {"RefState", r.RefState},
        {"SourceFile", r.SourceFile},
        {"FluidType", r.FluidType},
        {"TCrit", Real(r.TCrit)},
        {"PCrit", Real(r.PCrit)},
        {"DCrit", Real(r.DCrit)},
        {"wm", Real(r.wm)},
        {"TTrip", Real(r.TTrip)},
        {"TBoil", Real(r.TBoil)},
        {"TMax", Real(r.TMax)},
        {"TMin", Real(r.TMin)},
        {"dp", List(r.dp)},
        {"bp", List(r.bp)},
        {"lh", List(r.lh)},
        {"th", List(r.th)},
        {"vh", List(r.vh)},
        {"sh", List(r.sh)},
        {"vv", List(r.vv)},
        {"sv", List(r.sv)},
        {"ic", List(r.ic)},
        {"sc", List(r.sc)},
        {"lv", List(r.lv)},
        {"cl", List(r.cl)},
        {"cv", List(r.cv)},
        {"ul", List(r.ul)},
        {"uv", List(r.uv)},
        {"kl", List(r.kl)},
        {"kv", List(r.kv)},
        {"si", List(r.si)},
    };
}

void WriteRdf(const std::string& path, const std::vector<std::string>& header, const std::vector<TRefrigData>& records)
{
    // The skeleton holds the comment and the empty sections with blank lines
    // between them; the INI writer then puts each key under its section.
    std::string skeleton;
    // Each header line becomes an INI comment line ahead of every section.
    for (const std::string& line : header)
        skeleton += "; " + line + "\n";
    for (const TRefrigData& r : records)
        skeleton += "\n[" + r.RNumber + "]\n";
    TMemIniFile ini(path);
    // The skeleton is set before any key is written, so that the keys land in sections already
    // laid out in record order.
    ini.SetText(skeleton);
    for (const TRefrigData& r : records)
        for (const auto& [key, value] : RecordKeys(r))
            ini.WriteString(r.RNumber, key, value);
    // One save, after every key is in place.
    ini.UpdateFile();
}

} // namespace pelkaron::reffit
