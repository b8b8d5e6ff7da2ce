// pelkaron-cli refrigerant: the saturation, liquid, vapour and transport
// properties of one refrigerant at one temperature, in the refrigerant
// library's units (Pa, J/kg, m³/kg, J/(kg·K), Pa·s, W/(m·K)).

#include "base/Format.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "thermo/RefrigLib.h"

#include <cmath>
#include <string>
#include <vector>

namespace pelkaron::cli {

namespace {

// One printed line: a property name, its value in the library's units, and the unit label shown
// after it.
struct Row {
    const char* name;
    double value;
    const char* unit;
};

} // namespace

// Looks up one refrigerant in RefLib8.rdf in the data folder and prints its properties at --t,
// either as a single JSON object or as an aligned table. With --superheat, two superheated rows
// are added at T plus that many kelvin.
int CmdRefrigerant(Args& args, std::ostream& out, std::ostream& err)
{
    const bool json = args.flag("json");
    const auto t = args.number("t");
    const auto superheat = args.number("superheat");
    const std::string folder = DataFolder(args);
    const std::string name = args.positionals(1, 1)[0];
    // Without --t nothing is computed; the missing temperature is a usage mistake, not a run
    // failure.
    if (!t)
        throw EUsageError("option --t (temperature, C) is required");

    TRefrigLib lib(folder + "/RefLib8.rdf");
    // R22 is built in and always available, even without a data file.
    if (lib.IndexOfName(name) < 0 && name != "R22" && name != "r22") {
        err << "pelkaron-cli refrigerant: unknown refrigerant \"" << name << "\" (not in " << lib.FileName() << ")\n";
        return 1;
    }
    lib.SetRefrigerant(name);

    const double T = *t;
    // Every row is taken at the saturation state of T. P is also fed to DewTemperature and
    // SuperheatVolume, so the dew row shows the temperature recovered from that pressure.
    const double P = lib.SatPressure(T);
    std::vector<Row> rows = {
        {"SatPressure", P, "Pa"},
        {"DewTemperature", lib.DewTemperature(P), "C"},
        {"LiquidEnthalpy", lib.LiquidEnthalpy(T), "J/kg"},
        {"VaporEnthalpy", lib.VaporEnthalpy(T), "J/kg"},
        {"LatentHeat", lib.LatentHeat(T), "J/kg"},
        {"LiquidVolume", lib.LiquidVolume(T), "m3/kg"},
        {"VaporVolume", lib.VaporVolume(T), "m3/kg"},
        {"LiquidCp", lib.LiquidCp(T), "J/(kg.K)"},
        {"LiquidViscosity", lib.LiquidViscosity(T), "Pa.s"},
        {"VaporViscosity", lib.VaporViscosity(T), "Pa.s"},
        {"LiquidConductivity", lib.LiquidConductivity(T), "W/(m.K)"},
    };
    if (superheat) {
        // Example: --t 5 --superheat 10 asks for the enthalpy with 5 and 15, and for the vapour
        // volume at P(5 C) and 15 C.
        rows.push_back({"SuperheatEnthalpy", lib.SuperheatEnthalpy(T, T + *superheat), "J/kg"});
        rows.push_back({"SuperheatVolume", lib.SuperheatVolume(P, T + *superheat), "m3/kg"});
    }

    if (json) {
        // The keys follow Refrigerant, T and, when given, Superheat, in the order of rows, so the
        // two superheat keys always come last.
        out << "{\"Refrigerant\": " << JsonString(lib.Refrigerant()) << ", \"T\": " << JsonNumber(T);
        if (superheat)
            out << ", \"Superheat\": " << JsonNumber(*superheat);
        for (const Row& r : rows)
            out << ", \"" << r.name << "\": " << JsonNumber(r.value);
        out << "}\n";
        return 0;
    }
    out << lib.Description() << " at " << FormatValue("%0.2f", T) << " C";
    if (superheat)
        out << ", superheat " << FormatValue("%0.2f", *superheat) << " K";
    out << "\n";
    for (const Row& r : rows)
        out << Format("%-20s %14s %s", {r.name, FormatValue("%0.8g", r.value), r.unit}) << "\n";
    return 0;
}

} // namespace pelkaron::cli
