// pelkaron-cli solve: solves every model of a range file (or one), writes the
// results back into the file as "Solve Range" does, and prints the result
// tables as text in the user's units, as CSV or as JSON.

#include "base/FileUtil.h"
#include "base/Format.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/RangeOptions.h"
#include "cli/RangeReport.h"
#include "equipment/CoilMakers.h"
#include "persist/IniDocument.h"
#include "persist/StandardFolders.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "units/UnitSettings.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace pelkaron::cli {

namespace {

namespace fs = std::filesystem;

/// The most models solved at once.
constexpr int kMaxJobs = 64;

/// The user's unit choices (section "Units" of the per-user settings), read
/// without creating any folder.
void LoadUserUnits(TUnitSettings& units)
{
    try {
        units.LoadUnitSettings(TStandardFolders::FindUserStore(TStandardFolders::SystemInputs()));
    } catch (const std::exception&) {
        // No settings: the units stay the internal ones.
    }
}

const std::string* FindModel(const std::vector<std::string>& models, const std::string& name)
{
    CaseInsensitiveEqual same;
    for (const std::string& m : models)
        if (same(m, Trim(name)))
            return &m;
    return nullptr;
}

/// What the command line asks of a solve, read in the order the options are
/// checked.
struct SolveRequest {
    bool json = false;
    bool csv = false;
    bool noWrite = false;
    std::optional<std::string> model;
    std::optional<GridAxis> te, ta;
    std::optional<double> barometer, velocity, wait;
    int jobs = 1;
    std::string data;
    std::string range;
};

/// Reads and checks the options of "solve"; a wrong one is a EUsageError.
SolveRequest ReadSolveRequest(Args& args)
{
    SolveRequest r;
    r.json = args.flag("json");
    r.csv = args.flag("csv");
    r.noWrite = args.flag("no-write");
    r.model = args.option("model");
    r.te = TeOption(args);
    r.ta = TaOption(args);
    r.barometer = args.number("barometer");
    r.velocity = args.number("velocity");
    r.jobs = args.integer("jobs").value_or(1);
    r.wait = args.number("wait");
    r.data = DataFolder(args);
    r.range = args.positionals(1, 1)[0];
    if (r.json && r.csv)
        throw EUsageError("choose one of --json and --csv");
    if (r.barometer && (*r.barometer < 70.0 || *r.barometer > 120.0))
        throw EUsageError("--barometer must lie between 70 and 120 kPa");
    if (r.velocity && (*r.velocity <= 0.0 || *r.velocity > 100.0))
        throw EUsageError("--velocity must lie above 0 and at most 100 m/s");
    if (r.wait && !(*r.wait >= 0.0 && *r.wait <= 3600.0))
        throw EUsageError("--wait must lie between 0 and 3600 s");
    if (r.jobs < 1 || r.jobs > kMaxJobs)
        throw EUsageError("--jobs must be a whole number of 1 ... " + IntToStr(kMaxJobs));
    return r;
}

/// Prints the solved models' tables as the request asks: JSON, CSV or text.
void PrintSolved(const SolveRequest& r, const std::string& rangeName, const std::vector<SolvedModel>& solved,
                 const TUnitSettings& units, std::ostream& out)
{
    if (r.json) {
        PrintJson(rangeName, solved, out);
    } else if (r.csv) {
        PrintCsvHeader(out);
        for (const SolvedModel& m : solved)
            PrintCsvRows(m, out);
    } else {
        out << "Range " << rangeName << " (" << r.range << ")";
        if (r.noWrite)
            out << ", results not written";
        out << "\n\n";
        for (const SolvedModel& m : solved)
            PrintTextTables(m, units, out);
    }
}

/// Names the models the solve skipped; the exit code: kExitSkipped when
/// there were any, 0 otherwise.
int ReportSkipped(const TRangeSolveReport& report, std::ostream& err)
{
    if (report.Skipped() == 0)
        return 0;
    std::string names;
    for (const TModelOutcome& m : report.models)
        if (!m.solved)
            names += (names.empty() ? "" : ", ") + m.model;
    err << "pelkaron-cli solve: " << report.Skipped() << " of " << report.models.size()
        << " models skipped (their sections left as they were): " << names << "\n";
    return kExitSkipped;
}

} // namespace

int CmdSolve(Args& args, std::ostream& out, std::ostream& err)
{
    const SolveRequest r = ReadSolveRequest(args);
    const std::string& range = r.range;
    const std::string& data = r.data;

    std::error_code ec;
    if (!fs::is_regular_file(range, ec)) {
        err << "pelkaron-cli solve: no range file " << range << "\n";
        return 1;
    }

    StreamMessages messages(err);
    // Solving reads the data folder and never writes it.
    TCoilMakers makers(data + "/" + std::string(TCoilMakers::kFileName), messages, true);
    TUnitEquipment equipment(data, makers, messages);
    TUnitSettings units;
    LoadUserUnits(units);
    TRangeSession session(equipment.Unit(), units, messages);
    if (r.wait)
        session.SetLockWait(std::chrono::milliseconds(static_cast<long long>(*r.wait * 1000.0)));
    if (!session.OpenRange(range, false))
        return 1;
    if (session.ModelList().empty()) {
        err << "pelkaron-cli solve: the range file " << range << " holds no models\n";
        return 1;
    }
    TRangeSession::SolveOptions options;
    if (r.model) {
        const std::string* only = FindModel(session.ModelList(), *r.model);
        if (only == nullptr) {
            err << "pelkaron-cli solve: the range file " << range << " has no model \"" << *r.model << "\"\n";
            return 1;
        }
        options.models = {*only};
    }
    if (r.barometer)
        session.SetBarometer(*r.barometer);
    if (r.velocity)
        session.SetVelocity(*r.velocity);

    // Each model on equipment of its own, so that it comes out the same
    // whatever was solved before it and however many are solved at once.
    std::vector<SolvedModel> solved;
    options.equipment = TRangeSession::EquipmentOver(data);
    options.jobs = r.jobs;
    options.prepare = [&](TRangeSession& s, const std::string&) { s.SetGrid(WithAxes(s.Grid(), r.te, r.ta)); };
    options.solved = [&](TRangeSession& s, const std::string&) { solved.push_back(TakeSolvedModel(s)); };
    options.write = !r.noWrite;
    TRangeSolveReport report;
    try {
        report = session.SolveRange(options);
    } catch (const EFileLockError& e) {
        err << "pelkaron-cli solve: " << e.what() << "; nothing was solved\n";
        return kExitLocked;
    }

    const std::string rangeName = session.RangeName().empty() ? fs::path(range).stem().string() : session.RangeName();
    PrintSolved(r, rangeName, solved, units, out);
    return ReportSkipped(report, err);
}

} // namespace pelkaron::cli
