// pelkaron-cli coil: rates the air-cooled condenser coil at a condensing
// temperature (rate) or sizes it to a duty (size).

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "equipment/CoilMakers.h"
#include "equipment/CondCoil.h"
#include "thermo/AirStateText.h"
#include "thermo/RefrigLib.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pelkaron::cli {

namespace {

// Defaults used when --maker, --tube-code or --pressure is absent. 101.325 kPa is the standard
// sea-level atmosphere.
constexpr const char* kDefaultMaker = "Typical";
constexpr int kDefaultTubeCode = 4;
constexpr double kDefaultPressure = 101.325; // kPa

/// One printed value: a number (with its text format and unit), an integer or a text.
struct Value {
    const char* name;
    std::variant<double, int, std::string> value;
    // The format applies only to a double in text output; JSON uses JsonNumber instead.
    const char* format = "%0.6g";
    // An empty unit prints nothing after the value.
    const char* unit = "";
};

// In JSON the values form one object on one line: doubles through JsonNumber (null when not
// finite), ints as decimals, texts quoted. In text each value is a row with its name padded to 18
// columns, then its unit if any.
void Print(const std::vector<Value>& values, bool json, std::ostream& out)
{
    if (json) {
        out << "{";
        // Tracks the first entry so that a comma goes only between entries.
        bool first = true;
        for (const Value& v : values) {
            out << (first ? "" : ", ") << "\"" << v.name << "\": ";
            first = false;
            if (const double* d = std::get_if<double>(&v.value))
                out << JsonNumber(*d);
            else if (const int* i = std::get_if<int>(&v.value))
                out << IntToStr(*i);
            else
                out << JsonString(std::get<std::string>(v.value));
        }
        out << "}\n";
        return;
    }
    for (const Value& v : values) {
        std::string text;
        if (const double* d = std::get_if<double>(&v.value))
            text = FormatValue(v.format, *d);
        else if (const int* i = std::get_if<int>(&v.value))
            text = IntToStr(*i);
        else
            text = std::get<std::string>(v.value);
        out << Format("%-18s %s", {v.name, text});
        if (*v.unit)
            out << " " << v.unit;
        out << "\n";
    }
}

/// The conditions both subcommands take.
struct Conditions {
    std::string model;
    std::string maker;
    int tubeCode = kDefaultTubeCode;
    std::string refrigerant;
    double te = 0.0, tc = 0.0;
    std::string airOn;
    double pressure = kDefaultPressure;
    std::optional<double> faceVelocity, airVolume;
    bool fouling = true;
    // Always ends in "/" (see Check), so file names are appended directly.
    std::string dataFolder;
};

/// Takes the options of the conditions; checks them once the subcommand is known.
struct ConditionOptions {
    std::optional<std::string> model, maker, refrigerant, airOn;
    std::string folder;
    std::optional<int> tubeCode;
    std::optional<double> tc, te, pressure, faceVelocity, airVolume;
    bool noFouling = false;

    // Every condition option is read here, up front. Checks wait for Check, and the rate-only
    // air-flow test stays in CmdCoil.
    explicit ConditionOptions(Args& args)
        : model(args.option("model")), maker(args.option("maker")), refrigerant(args.option("refrigerant")),
          airOn(args.option("air-on")), folder(DataFolder(args)), tubeCode(args.integer("tube-code")),
          tc(args.number("tc")), te(args.number("te")), pressure(args.number("pressure")),
          faceVelocity(args.number("face-velocity")), airVolume(args.number("air-volume")),
          noFouling(args.flag("no-fouling"))
    {}

    // Throws EUsageError on a missing model, tc, te or air-on, a pressure not above 0, both air
    // flows at once, or a flow not above 0. Otherwise it fills the defaults: maker Typical, tube
    // code 4, refrigerant R22, 101.325 kPa, fouling on.
    Conditions Check() const
    {
        if (!model)
            throw EUsageError("option --model (size text, for example \"686 x 1400 3r 8f 9c\") is required");
        if (!tc || !te)
            throw EUsageError("options --tc and --te (condensing and evaporating temperature, C) are required");
        if (!airOn)
            throw EUsageError("option --air-on (entering air DB/WB, C) is required");
        Conditions c;
        c.model = *model;
        c.tc = *tc;
        c.te = *te;
        c.airOn = *airOn;
        c.maker = maker.value_or(kDefaultMaker);
        c.tubeCode = tubeCode.value_or(kDefaultTubeCode);
        c.refrigerant = refrigerant.value_or("R22");
        c.pressure = pressure.value_or(kDefaultPressure);
        // Written as !(x > 0) so that NaN is refused along with zero and negatives.
        if (!(c.pressure > 0.0))
            throw EUsageError("--pressure must be above 0 kPa");
        c.faceVelocity = faceVelocity;
        c.airVolume = airVolume;
        if (faceVelocity && airVolume)
            throw EUsageError("give either --face-velocity or --air-volume, not both");
        if ((faceVelocity && !(*faceVelocity > 0.0)) || (airVolume && !(*airVolume > 0.0)))
            throw EUsageError("the air flow must be above 0");
        c.fouling = !noFouling;
        // DataFolder strips the final "/", so it is put back for the file names appended in
        // MakeCoil.
        c.dataFolder = folder + "/";
        return c;
    }
};

/// The library, the makers database and the coil set up for the conditions;
/// a failure message when the data do not allow it.
struct Setup {
    std::unique_ptr<TRefrigLib> lib;
    std::unique_ptr<TCoilMakers> makers;
    std::unique_ptr<TCondCoil> coil;
    std::string error;
};

// Builds the library, the makers database and the coil in that order, since each uses the
// previous. The first failure fills error and returns a partly built Setup whose later pointers
// are null, so callers check error before touching coil. unique_ptr keeps lib and makers at fixed
// addresses while the coil refers to them, even when Setup is moved out.
Setup MakeCoil(const Conditions& c, MessageSink& messages)
{
    Setup s;
    s.lib = std::make_unique<TRefrigLib>(c.dataFolder + "RefLib8.rdf");
    // R22 is let through even when the library's index lacks it.
    if (s.lib->IndexOfName(c.refrigerant) < 0 && !SameText(c.refrigerant, "R22")) {
        s.error = Format("unknown refrigerant \"%s\" (not in %s)", {c.refrigerant, s.lib->FileName()});
        return s;
    }
    s.lib->SetRefrigerant(c.refrigerant);
    s.makers = std::make_unique<TCoilMakers>(std::string(c.dataFolder).append(TCoilMakers::kFileName), messages, true);
    // An unknown maker would make the database add the default maker's item:
    // the command line never changes the data folder, so it refuses the name.
    bool known = false;
    // A case-insensitive match against every maker name; known stays true once any name matches.
    for (const std::string& name : s.makers->GetCoilMakers())
        known = known || SameText(name, c.maker);
    if (!known) {
        s.error = Format("unknown coil maker \"%s\" (not in %s)", {c.maker, s.makers->DatabasePath()});
        return s;
    }
    TSizeText size;
    // The size text is parsed here only to reject it with ReadSizeText's error code. The coil
    // itself is given the raw text.
    if (const int code = ReadSizeText(c.model, size); code != steNone) {
        s.error = Format("the size text \"%s\" is not usable (error code %d)", {c.model, code});
        return s;
    }
    s.coil = std::make_unique<TCondCoil>(*s.lib, s.makers.get(), c.maker, TCondCoil::kDefaultSubcooling, c.model,
                                         c.tubeCode);
    // A parsed size text can still describe no coil the maker's data allow, which ModelValid
    // reports.
    if (!s.coil->ModelValid) {
        s.error = Format("the size text \"%s\" describes no usable coil", {c.model});
        return s;
    }
    TCondCoil& coil = *s.coil;
    coil.UseFouling = c.fouling;
    coil.SetPressure(c.pressure);
    try {
        // A bad air-on text throws EAirStateError. It is turned into the setup error, so the
        // command prints it and returns 1.
        coil.SetAirOnText(c.airOn);
    } catch (const EAirStateError& e) {
        s.error = e.what();
        return s;
    }
    coil.CondState().SetTe(c.te);
    coil.SetStateTc(c.tc);
    return s;
}

/// The auto-sizing methods by their command-line names.
using SizeFn = TExchangerStatus (TCoil::*)(double, std::optional<double>);
struct SizeMethod {
    std::string_view name;
    SizeFn fn;
};
constexpr SizeMethod kSizeMethods[] = {
    {"face-area", &TCoil::SizeFaceArea},
    {"fin-height", &TCoil::SizeFinHeight},
    {"finned-length", &TCoil::SizeFinnedLength},
    {"rows", &TCoil::ChooseRows},
    {"fins", &TCoil::ChooseFins},
    {"rows-and-fins", &TCoil::ChooseRowsAndFins},
};

// Gathers the rating results in print order. It must be called after Duty has run for the values
// to reflect the rating.
std::vector<Value> RatingValues(TCondCoil& coil)
{
    const TFinAndTube& g = coil.Geometry();
    const TAirState& off = coil.AirOff();
    // FluidPressureDrop before PipeConnection: each leaves its velocity in the state.
    const double fluidDP = coil.FluidPressureDrop();
    // Entries with a unit print it after the value in text output. AirOff and the model and maker
    // names are already texts.
    return {
        {"Model", coil.Designation()},
        {"Maker", coil.CoilMaker()},
        {"Qt", coil.Qt, "%0.4f", "kW"},
        {"Status", static_cast<int>(coil.Status())},
        {"StatusName", std::string(ExchangerStatusName(coil.Status()))},
        {"Passes", coil.Passes()},
        {"AirOff", coil.AirOffText(), "", "C db/wb"},
        {"AirOffDb", off.db, "%0.4f", "C"},
        {"AirOffWb", off.wb, "%0.4f", "C"},
        {"ho", coil.ho, "%0.6g", "kW/(m2.K)"},
        {"hi", coil.hi, "%0.6g", "kW/(m2.K)"},
        {"Uo", coil.Uo, "%0.6g", "kW/(m2.K)"},
        {"Ntu", coil.Ntu, "%0.6g"},
        {"e", coil.e, "%0.6g"},
        {"AirMass", coil.AirMass(), "%0.6g", "kg/s"},
        {"AirVolume", coil.AirVolume(), "%0.6g", "m3/s"},
        {"FaceVelocity", coil.FaceVelocity(), "%0.6g", "m/s"},
        {"AirPressureDrop", coil.AirPressureDrop(), "%0.4g", "Pa"},
        {"RefrigMassFlow", coil.CondFluid().m, "%0.6g", "kg/s"},
        {"dh", coil.CondFluid().dh, "%0.6g", "kJ/kg"},
        {"FluidPressureDrop", fluidDP, "%0.4g", "kPa"},
        {"PipeConnection", coil.PipeConnection(), "", "mm"},
        {"Weight", g.Weight(), "%0.4g", "kg"},
        {"FaceArea", g.FaceArea(), "%0.6g", "m2"},
        {"TubesHigh", g.TubesHigh()},
        {"TubeCount", g.TubeCount()},
        {"Ao", g.Ao(), "%0.6g", "m2"},
        {"Ai", g.Ai(), "%0.6g", "m2"},
        {"Sigma", g.Sigma(), "%0.6g"},
        {"Dh", g.Dh(), "%0.6g", "m"},
        {"FinEfficiency", g.FinEfficiency(), "%0.6g"},
        {"SurfaceEfficiency", g.SurfaceEfficiency(), "%0.6g"},
    };
}

} // namespace

// All options are read before any is checked. Then size needs --duty and a known --method, rate
// refuses both, and rate also needs one air flow. Usage mistakes throw EUsageError; data problems
// print to err and return 1.
int CmdCoil(Args& args, std::ostream& out, std::ostream& err)
{
    const bool json = args.flag("json");
    const std::optional<double> duty = args.number("duty");
    const std::optional<std::string> method = args.option("method");
    const ConditionOptions options(args);
    const std::vector<std::string> what = args.positionals(1, 1);
    if (what[0] != "rate" && what[0] != "size")
        throw EUsageError("unknown coil command \"" + what[0] + "\" (rate or size)");
    const bool rate = what[0] == "rate";
    if (!rate && !duty)
        throw EUsageError("option --duty (target duty, kW) is required");
    if (!rate && !method)
        throw EUsageError("option --method (face-area, fin-height, finned-length, rows, fins or rows-and-fins) "
                          "is required");
    // sizeFn stays null for rate or an unknown name.
    SizeFn sizeFn = nullptr;
    for (const SizeMethod& m : kSizeMethods) {
        if (method && *method == m.name)
            sizeFn = m.fn;
    }
    // method is present here, because size without --method has already thrown.
    if (!rate && !sizeFn)
        throw EUsageError("unknown --method \"" + *method +
                          "\" (face-area, fin-height, finned-length, rows, fins or rows-and-fins)");
    if (rate && (duty || method))
        throw EUsageError("--duty and --method belong to coil size");
    const Conditions c = options.Check();
    // Sizing may run without an air flow; rating cannot.
    if (rate && !c.faceVelocity && !c.airVolume)
        throw EUsageError("give the air flow with --face-velocity or --air-volume");

    StreamMessages messages(err);
    Setup s = MakeCoil(c, messages);
    if (!s.error.empty()) {
        err << "pelkaron-cli coil: " << s.error << "\n";
        return 1;
    }
    TCondCoil& coil = *s.coil;

    // Air volume is tried before face velocity; Check has already refused giving both.
    if (rate) {
        if (c.airVolume)
            coil.SetAirVolume(*c.airVolume);
        else
            coil.SetFaceVelocity(*c.faceVelocity);
        // Duty rates the coil at the given te and tc, leaving Qt and the other results on the coil
        // for RatingValues.
        coil.Duty(c.te, c.tc);
        Print(RatingValues(coil), json, out);
        return 0;
    }

    // For sizing, a face velocity becomes the design value DesignVf, while an air volume goes to
    // the sizing method as its optional argument. With neither, the method gets nullopt.
    if (c.faceVelocity)
        coil.DesignVf = *c.faceVelocity;
    // Calls the chosen member on the coil. The status is printed, and the exit status is 0
    // whatever it is.
    const TExchangerStatus status = (coil.*sizeFn)(*duty, c.airVolume);
    Print({{"Model", coil.Designation()},
           {"Status", static_cast<int>(status)},
           {"StatusName", std::string(ExchangerStatusName(status))},
           {"Qt", coil.Qt, "%0.4f", "kW"},
           {"Target", *duty, "%0.4f", "kW"},
           {"AirVolume", coil.AirVolume(), "%0.6g", "m3/s"},
           {"FaceVelocity", coil.FaceVelocity(), "%0.6g", "m/s"},
           {"FaceArea", coil.Geometry().FaceArea(), "%0.6g", "m2"}},
          json, out);
    return 0;
}

} // namespace pelkaron::cli
