// pelkaron-cli air: one moist-air state from the pressure and two properties.

#include "base/Format.h"
#include "cli/Commands.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"

#include <optional>
#include <string>

namespace pelkaron::cli {

namespace {

// Key, unit and meaning of one printed TAirState field, matched to TAirState::field by its index
// in kPrinted.
struct FieldText {
    const char* key;
    const char* unit;
    const char* meaning;
};

// The record's fields as printed, in the record's order (ma, the coil's mass flow, is not).
constexpr FieldText kPrinted[] = {
    {"pa", "kPa", "barometric pressure"},
    {"db", "°C", "dry bulb"},
    {"wb", "°C", "wet bulb"},
    {"ha", "kJ/kg", "enthalpy per kg dry air"},
    {"wa", "kg/kg", "humidity ratio"},
    {"rh", "fraction", "relative humidity"},
    {"td", "°C", "dew point"},
    {"pv", "kPa", "vapour pressure"},
    {"ps", "kPa", "saturation pressure"},
    {"ro", "kg/m³", "density"},
    {"cp", "kJ/(kg·K)", "specific heat"},
    {"v", "m³/kg", "specific volume per kg dry air"},
    {"k", "kW/(m·K)", "thermal conductivity"},
    {"mu", "Pa·s", "dynamic viscosity"},
};

void PrintJson(const TAirState& s, int status, std::ostream& out)
{
    out << "{";
    // Prints fields 0 up to fMa, excluding fMa. kPrinted must list at least fMa entries in
    // TAirState's index order, or keys and values fall out of step.
    for (int i = 0; i < TAirState::fMa; ++i)
        out << (i ? ", " : "") << "\"" << kPrinted[i].key << "\": " << FloatToStr(s.field(i));
    // The status is the code SetState returned, and it is printed whether or not it is psOk.
    out << ", \"status\": " << IntToStr(status) << "}\n";
}

void PrintText(const TAirState& s, int status, std::ostream& out)
{
    for (int i = 0; i < TAirState::fMa; ++i)
        out << Format("%-3s %-18s %s, %s",
                      {kPrinted[i].key, FormatValue("%0.10g", s.field(i)), kPrinted[i].meaning, kPrinted[i].unit})
            << "\n";
    // Text output ends with the status code and its text, so a failed state is still shown in
    // full.
    out << "status " << IntToStr(status) << " (" << PsyStatusText(status) << ")\n";
}

} // namespace

int CmdAir(Args& args, std::ostream& out, std::ostream& err)
{
    const std::optional<double> pressure = args.number("pressure");
    const std::optional<double> db = args.number("db");
    const std::optional<double> wb = args.number("wb");
    const std::optional<double> rh = args.number("rh");
    const std::optional<double> w = args.number("w");
    const std::optional<int> mode = args.integer("mode");
    std::optional<double> x1 = args.number("x1");
    const std::optional<double> x2 = args.number("x2");
    const bool json = args.flag("json");
    args.positionals(0, 0);

    if (!pressure)
        throw EUsageError("missing --pressure KPA");
    if (!(*pressure > 0))
        throw EUsageError("--pressure must be above 0 kPa");
    // Counts the alternatives for the second property. Exactly one of --wb, --rh, --w or --mode is
    // allowed, and --db is checked separately below.
    const int given = (wb ? 1 : 0) + (rh ? 1 : 0) + (w ? 1 : 0) + (mode ? 1 : 0);
    if (given != 1)
        throw EUsageError("give exactly one of --wb, --rh, --w or --mode");

    int m = 0;
    double a = 0, b = 0;
    if (mode) {
        int f1 = 0, f2 = 0;
        // PsyModeFields gives the field indexes of the pair the mode takes. f1 decides whether
        // --db may stand for --x1.
        if (!PsyModeFields(*mode, f1, f2))
            throw EUsageError("mode " + IntToStr(*mode) + " names no usable pair (see --help)");
        if (db) {
            if (f1 != TAirState::fDb)
                throw EUsageError("mode " + IntToStr(*mode) + " does not take the dry bulb; give --x1 and --x2");
            // --db with a mode is taken as x1 only when the mode's first field is the dry bulb and
            // any --x1 agrees. For example, --db 25 --x1 25 passes, but --db 25 --x1 24 is
            // refused.
            if (x1 && *x1 != *db)
                throw EUsageError("--x1 of mode " + IntToStr(*mode) + " is the dry bulb; it differs from --db");
            x1 = db;
        }
        if (!x1 || !x2)
            throw EUsageError("--mode " + IntToStr(*mode) + " needs --x1 and --x2");
        m = *mode;
        a = *x1;
        b = *x2;
    } else {
        // --x1 and --x2 have meaning only as the pair of a mode, so they are refused without
        // --mode.
        if (x1 || x2)
            throw EUsageError("--x1 and --x2 go with --mode");
        if (!db)
            throw EUsageError("missing --db C");
        // Without --mode the pair is the dry bulb plus the given property, as SetState mode 0 (wet
        // bulb), 2 (humidity ratio) or 3 (relative humidity). For example, --db 25 --rh 0.5 gives
        // m 3, a 25, b 0.5.
        m = wb ? 0 : (w ? 2 : 3);
        a = *db;
        b = wb ? *wb : (w ? *w : *rh);
    }

    TPsychrometrics psy;
    TAirState state;
    const int status = psy.SetState(state, *pressure, a, b, m);
    if (json)
        PrintJson(state, status, out);
    else
        PrintText(state, status, out);
    // The state is printed first in every case. A status other than psOk is also written to err
    // and gives exit status 1.
    if (status != psOk) {
        err << "pelkaron-cli air: " << PsyStatusText(status) << "\n";
        return 1;
    }
    return 0;
}

} // namespace pelkaron::cli
