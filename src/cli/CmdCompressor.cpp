// pelkaron-cli compressor: the compressor files of a data folder, the
// rating of one compressor model at a pair of saturation temperatures, and the
// import of the makers' ten-coefficient polynomials into compressor files.

#include "base/Format.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "equipment/CoefImport.h"
#include "equipment/Comp.h"
#include "equipment/CompFile.h"
#include "thermo/RefrigLib.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace pelkaron::cli {

namespace {

/// The options of every subcommand, taken before the positional arguments.
struct Options {
    std::string folder;
    bool json = false;
    std::optional<std::string> refrigerant;
    // Saturation temperatures in C and the rating adjustments. Absent means the subcommand's
    // default, or no filter in list.
    std::optional<double> te, tc, superheat, subcooling, dutyFactor;
    std::optional<std::string> out; // import
    std::optional<double> step;     // import
    bool force = false;             // import
};

/// Refuses the options of "compressor import" in the other subcommands.
void RejectImportOptions(const Options& o)
{
    // Any import option in list or rate throws EUsageError, so no such option is silently ignored.
    if (o.out || o.step || o.force)
        throw EUsageError("--out, --step and --force belong to \"compressor import\"");
}

// Lists the compressor files whose envelope holds te and tc, optionally for one refrigerant, with
// each file's models. Options of rate or import throw EUsageError.
int List(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.superheat || o.subcooling || o.dutyFactor)
        throw EUsageError("--superheat, --subcooling and --duty-factor belong to \"compressor rate\"");
    RejectImportOptions(o);
    const std::string& folder = o.folder;
    const bool json = o.json;
    const auto& refrigerant = o.refrigerant;
    // -99 marks an absent temperature and turns that envelope test off. For example, --te -5 alone
    // keeps files with TeMin ≤ -5 ≤ TeMax, whatever their Tc range.
    const double te = o.te.value_or(-99), tc = o.tc.value_or(-99);

    TRefrigLib lib(folder + "/RefLib8.rdf");
    StreamMessages messages(err);
    TComp comp(lib, messages);
    comp.SetDataPath(folder);

    std::vector<std::string> files;
    if (refrigerant) {
        // An unknown refrigerant name gives exit status 1 before any file is read.
        if (lib.RefrigNumberOf(*refrigerant) < 0) {
            err << "pelkaron-cli compressor: unknown refrigerant \"" << *refrigerant << "\" (not in " << lib.FileName()
                << ")\n";
            return 1;
        }
        files = comp.FilterFiles(*refrigerant, "", te, tc);
    } else {
        // Every refrigerant: the envelope test of FilterFiles on each readable file.
        for (const std::string& path : comp.Files()) {
            try {
                // A header that fails to read is reported through the message sink and skipped, so
                // one bad file does not stop the listing.
                const TCompHeader h = TCompFileReader::ReadHeader(path);
                if ((te == -99 || (te >= h.TeMin && te <= h.TeMax)) && (tc == -99 || (tc >= h.TcMin && tc <= h.TcMax)))
                    files.push_back(path);
            } catch (const std::exception&) {
                messages.ShowMessage("Error reading compressor file " + path);
            }
        }
    }

    // The JSON object is opened before the loop and closed after it, with commas placed by index,
    // so the whole list is one object.
    if (json)
        out << "{\"DataFolder\": " << JsonString(folder) << ", \"Files\": [";
    else
        out << "Compressor files in " << folder << "\n";
    for (std::size_t k = 0; k < files.size(); ++k) {
        // The header is read again for each listed file. SetFile then points comp at that file
        // before ModelNames is asked.
        const TCompHeader h = TCompFileReader::ReadHeader(files[k]);
        comp.SetFile(files[k]);
        const std::vector<std::string> names = comp.ModelNames();
        const std::string refName = lib.RefrigNameOf(h.RefrigNumber);
        if (json) {
            out << (k ? ", " : "") << "{\"Path\": " << JsonString(files[k])
                << ", \"Refrigerant\": " << JsonString(refName) << ", \"Title\": " << JsonString(h.Title)
                << ", \"TeMin\": " << JsonNumber(h.TeMin) << ", \"TeMax\": " << JsonNumber(h.TeMax)
                << ", \"TcMin\": " << JsonNumber(h.TcMin) << ", \"TcMax\": " << JsonNumber(h.TcMax)
                << ", \"Models\": [";
            for (std::size_t n = 0; n < names.size(); ++n)
                out << (n ? ", " : "") << JsonString(names[n]);
            out << "]}";
        } else {
            out << "\n"
                << files[k] << "\n  " << refName << ", \"" << h.Title << "\", "
                << Format("Te %g to %g C, Tc %g to %g C", {h.TeMin, h.TeMax, h.TcMin, h.TcMax}) << "\n";
            for (const std::string& name : names)
                out << "  " << name << "\n";
        }
    }
    if (json)
        out << "]}\n";
    else if (files.empty())
        out << "(none)\n";
    return 0;
}

// Rates one model by name at te and tc. Defaults are superheat 7.5 K, subcooling 5 K and duty
// factor 1. A model that LoadByName cannot load gives exit status 1 with nothing printed here.
int Rate(const Options& o, const std::string& model, std::ostream& out, std::ostream& err)
{
    if (o.refrigerant)
        throw EUsageError("--refrigerant belongs to \"compressor list\"");
    RejectImportOptions(o);
    const std::string& folder = o.folder;
    const bool json = o.json;
    const auto& te = o.te;
    const auto& tc = o.tc;
    const double superheat = o.superheat.value_or(7.5), subcooling = o.subcooling.value_or(5.0);
    const double dutyFactor = o.dutyFactor.value_or(1.0);
    if (!te || !tc)
        throw EUsageError("options --te and --tc (saturation temperatures, C) are required");

    TRefrigLib lib(folder + "/RefLib8.rdf");
    StreamMessages messages(err);
    TComp comp(lib, messages, "", superheat, subcooling);
    comp.SetDataPath(folder);
    if (!comp.LoadByName(model))
        return 1;
    // The duty factor is set after the model is loaded and before the rating calls.
    comp.SetDutyFactor(dutyFactor);

    const double capacity = comp.Capacity(*te, *tc);
    const double power = comp.Power(*te, *tc);
    const double heatRejection = comp.HeatRejection(*te, *tc);
    // Capacity, power and heat rejection are computed even outside the envelope. InEnvelope and
    // the interpolator code report that case.
    const bool inside = comp.InEnvelope(*te, *tc);
    const TInterpolatorCode code = comp.Interpolator().Code;
    const std::string status = comp.StatusText();

    if (json) {
        out << "{\"Model\": " << JsonString(comp.ModelName()) << ", \"File\": " << JsonString(comp.FilePath())
            << ", \"Refrigerant\": " << JsonString(comp.RefrigerantName()) << ", \"Te\": " << JsonNumber(*te)
            << ", \"Tc\": " << JsonNumber(*tc) << ", \"Superheat\": " << JsonNumber(superheat)
            << ", \"Subcooling\": " << JsonNumber(subcooling) << ", \"DutyFactor\": " << JsonNumber(dutyFactor)
            << ", \"Capacity\": " << JsonNumber(capacity) << ", \"Power\": " << JsonNumber(power)
            << ", \"HeatRejection\": " << JsonNumber(heatRejection)
            << ", \"InEnvelope\": " << (inside ? "true" : "false") << ", \"Code\": " << static_cast<int>(code)
            << ", \"StatusText\": " << JsonString(status)
            << ", \"CapacityFactor\": " << JsonNumber(comp.CapacityFactor())
            << ", \"PowerFactor\": " << JsonNumber(comp.PowerFactor()) << "}\n";
        return 0;
    }
    out << comp.ModelName() << " (" << comp.RefrigerantName() << ", " << comp.FilePath() << ")\n"
        << Format("Te %0.2f C, Tc %0.2f C, superheat %0.2f K, subcooling %0.2f K, duty factor %0.3f",
                  {*te, *tc, superheat, subcooling, dutyFactor})
        << "\n"
        << Format("%-16s %12s kW", {"Capacity", FormatValue("%0.4f", capacity)}) << "\n"
        << Format("%-16s %12s kW", {"Power", FormatValue("%0.4f", power)}) << "\n"
        << Format("%-16s %12s kW", {"HeatRejection", FormatValue("%0.4f", heatRejection)}) << "\n"
        << Format("%-16s %12s", {"CapacityFactor", FormatValue("%0.6f", comp.CapacityFactor())}) << "\n"
        << Format("%-16s %12s", {"PowerFactor", FormatValue("%0.6f", comp.PowerFactor())}) << "\n"
        << Format("%-16s %12s", {"InEnvelope", inside ? "yes" : "no"}) << "\n"
        << Format("%-16s %12d %s", {"Code", static_cast<int>(code), TInterpolator::CodeName(code)}) << "\n";
    // The status text is printed only when the model reports one.
    if (!status.empty())
        out << status << "\n";
    return 0;
}

/// Imports a coefficient file: writes the compressor files, prints for each
/// model how closely its tables follow its polynomials.
int Import(const Options& o, const std::string& csv, std::ostream& out, std::ostream& err)
{
    // Options of list and rate throw EUsageError here. --json is refused as well, since Import
    // prints only text.
    if (o.refrigerant || o.te || o.tc || o.superheat || o.subcooling || o.dutyFactor || o.json)
        throw EUsageError("compressor import takes --out, --step, --force and --data only");
    TCoefImportOptions options;
    // Without --step the import starts from the largest step kCoefStepMax.
    options.Step = o.step.value_or(kCoefStepMax);
    if (o.step)
        options.Tolerance = 0; // the step asked for, as it stands
    options.Overwrite = o.force;
    // The range check follows the defaulting, so only a given --step can fail it; NaN fails as
    // well.
    if (!(options.Step >= kCoefStepMin && options.Step <= kCoefStepMax))
        throw EUsageError(Format("--step must lie between %g and %g K", {kCoefStepMin, kCoefStepMax}));

    const TRefrigLib lib(o.folder + "/RefLib8.rdf");
    // Files are written to --out, or to the current folder when it is absent.
    const TCoefImportResult result = ImportCoefficientFile(csv, o.out.value_or("."), lib, options);
    for (const std::string& message : result.Messages)
        err << message << "\n";
    // On failure nothing is written. The hint about --force appears only when existing files
    // blocked the import and --force was not given.
    if (!result.Ok) {
        if (!result.Existing.empty() && !options.Overwrite)
            err << "pelkaron-cli compressor import: nothing was written (--force replaces existing files)\n";
        else
            err << "pelkaron-cli compressor import: nothing was written\n";
        return 1;
    }
    // For each model, prints the table size and step, and the largest capacity and power
    // differences from the polynomials with the te/tc point where each occurs.
    for (const TCoefImportModel& m : result.Models) {
        const TCoefTableCheck& c = m.Check;
        out << Format("%s (%s): table of %d x %d, step %0.3g K; largest difference from the polynomials: "
                      "capacity %0.3f %% at %0.1f/%0.1f C, power %0.3f %% at %0.1f/%0.1f C",
                      {m.ModelName, m.Refrigerant, static_cast<int>(m.Rows), static_cast<int>(m.Columns), m.Step,
                       c.CapacityDiff, c.CapacityTe, c.CapacityTc, c.PowerDiff, c.PowerTe, c.PowerTc})
            << "\n";
    }
    for (const std::string& path : result.Files)
        out << "Wrote " << path << "\n";
    return 0;
}

} // namespace

// Every option goes into Options first, then the first positional picks the subcommand. Each
// subcommand refuses options that belong to another, so a stray option throws EUsageError.
int CmdCompressor(Args& args, std::ostream& out, std::ostream& err)
{
    Options o;
    o.folder = DataFolder(args);
    o.json = args.flag("json");
    o.refrigerant = args.option("refrigerant");
    o.te = args.number("te");
    o.tc = args.number("tc");
    o.superheat = args.number("superheat");
    o.subcooling = args.number("subcooling");
    o.dutyFactor = args.number("duty-factor");
    o.out = args.option("out");
    o.step = args.number("step");
    o.force = args.flag("force");
    const std::vector<std::string> pos = args.positionals();
    const std::string sub = pos.empty() ? "" : pos[0];
    if (sub == "list") {
        if (pos.size() != 1)
            throw EUsageError("compressor list takes no further arguments");
        return List(o, out, err);
    }
    if (sub == "rate") {
        if (pos.size() != 2)
            throw EUsageError("compressor rate needs one MODEL name");
        return Rate(o, pos[1], out, err);
    }
    if (sub == "import") {
        if (pos.size() != 2)
            throw EUsageError("compressor import needs one coefficient file FILE.csv");
        return Import(o, pos[1], out, err);
    }
    // No positional asks for a subcommand; any other word is named as unknown.
    throw EUsageError(pos.empty() ? "a subcommand (list, rate or import) is required"
                                  : "unknown subcommand \"" + sub + "\"");
}

} // namespace pelkaron::cli
