// pelkaron-cli solve: solves every model of a range file (or one), writes the
// results back into the file as "Solve Range" does, and prints the result
// tables as text in the user's units, as CSV or as JSON.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/RangeOptions.h"
#include "cli/RangeReport.h"
#include "equipment/CoilMakers.h"
#include "persist/IniDocument.h"
#include "persist/StandardFolders.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "units/UnitSettings.h"

#include <filesystem>
#include <iostream>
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

} // namespace

int CmdSolve(Args& args, std::ostream& out, std::ostream& err)
{
    const bool json = args.flag("json");
    const bool csv = args.flag("csv");
    const bool noWrite = args.flag("no-write");
    const auto model = args.option("model");
    const auto te = TeOption(args);
    const auto ta = TaOption(args);
    const auto barometer = args.number("barometer");
    const auto velocity = args.number("velocity");
    const int jobs = args.integer("jobs").value_or(1);
    const auto wait = args.number("wait");
    const std::string data = DataFolder(args);
    const std::string range = args.positionals(1, 1)[0];
    if (json && csv)
        throw UsageError("choose one of --json and --csv");
    if (barometer && (*barometer < 70.0 || *barometer > 120.0))
        throw UsageError("--barometer must lie between 70 and 120 kPa");
    if (velocity && (*velocity <= 0.0 || *velocity > 100.0))
        throw UsageError("--velocity must lie above 0 and at most 100 m/s");
    if (wait && !(*wait >= 0.0 && *wait <= 3600.0))
        throw UsageError("--wait must lie between 0 and 3600 s");
    if (jobs < 1 || jobs > kMaxJobs)
        throw UsageError("--jobs must be a whole number of 1 ... " + IntToStr(kMaxJobs));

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
    if (wait)
        session.SetLockWait(std::chrono::milliseconds(static_cast<long long>(*wait * 1000.0)));
    if (!session.OpenRange(range, false))
        return 1;
    if (session.ModelList().empty()) {
        err << "pelkaron-cli solve: the range file " << range << " holds no models\n";
        return 1;
    }
    TRangeSession::SolveOptions options;
    if (model) {
        const std::string* only = FindModel(session.ModelList(), *model);
        if (only == nullptr) {
            err << "pelkaron-cli solve: the range file " << range << " has no model \"" << *model << "\"\n";
            return 1;
        }
        options.models = {*only};
    }
    if (barometer)
        session.SetBarometer(*barometer);
    if (velocity)
        session.SetVelocity(*velocity);

    // Each model on equipment of its own, so that it comes out the same
    // whatever was solved before it and however many are solved at once.
    std::vector<SolvedModel> solved;
    options.equipment = TRangeSession::EquipmentOver(data);
    options.jobs = jobs;
    options.prepare = [&](TRangeSession& s, const std::string&) { s.SetGrid(WithAxes(s.Grid(), te, ta)); };
    options.solved = [&](TRangeSession& s, const std::string&) { solved.push_back(TakeSolvedModel(s)); };
    options.write = !noWrite;
    TRangeSolveReport report;
    try {
        report = session.SolveRange(options);
    } catch (const FileLockError& e) {
        err << "pelkaron-cli solve: " << e.what() << "; nothing was solved\n";
        return kExitLocked;
    }

    const std::string rangeName =
        session.RangeName().empty() ? fs::path(range).stem().string() : session.RangeName();
    if (json) {
        PrintJson(rangeName, solved, out);
    } else if (csv) {
        PrintCsvHeader(out);
        for (const SolvedModel& m : solved)
            PrintCsvRows(m, out);
    } else {
        out << "Range " << rangeName << " (" << range << ")";
        if (noWrite)
            out << ", results not written";
        out << "\n\n";
        for (const SolvedModel& m : solved)
            PrintTextTables(m, units, out);
    }
    if (report.Skipped() > 0) {
        std::string names;
        for (const TModelOutcome& m : report.models)
            if (!m.solved)
                names += (names.empty() ? "" : ", ") + m.model;
        err << "pelkaron-cli solve: " << report.Skipped() << " of " << report.models.size()
            << " models skipped (their sections left as they were): " << names << "\n";
        return kExitSkipped;
    }
    return 0;
}

} // namespace pelkaron::cli
