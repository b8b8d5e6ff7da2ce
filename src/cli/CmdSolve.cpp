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
#include "base/Format.h"
#include "units/UnitSettings.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace pelkaron::cli {

namespace {

namespace fs = std::filesystem;

/// The most models solved at once.
constexpr int kMaxJobs = 64;

/// A private copy of a range file in a fresh scratch folder, removed when the
/// object goes away (for --no-write).
class ScratchCopy {
public:
    explicit ScratchCopy(const std::string& path)
    {
        std::string pattern = (fs::temp_directory_path() / "pelkaron-solve-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder in " + fs::temp_directory_path().string());
        folder_ = pattern;
        copy_ = (folder_ / fs::path(path).filename()).string();
        fs::copy_file(path, copy_);
    }
    ~ScratchCopy()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    const std::string& Path() const { return copy_; }

private:
    fs::path folder_;
    std::string copy_;
};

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
    const std::string data = DataFolder(args);
    const std::string range = args.positionals(1, 1)[0];
    if (json && csv)
        throw UsageError("choose one of --json and --csv");
    if (barometer && (*barometer < 70.0 || *barometer > 120.0))
        throw UsageError("--barometer must lie between 70 and 120 kPa");
    if (velocity && (*velocity <= 0.0 || *velocity > 100.0))
        throw UsageError("--velocity must lie above 0 and at most 100 m/s");
    if (jobs < 1 || jobs > kMaxJobs)
        throw UsageError("--jobs must be a whole number of 1 ... " + IntToStr(kMaxJobs));

    std::error_code ec;
    if (!fs::is_regular_file(range, ec)) {
        err << "pelkaron-cli solve: no range file " << range << "\n";
        return 1;
    }
    std::optional<ScratchCopy> scratch;
    if (noWrite)
        scratch.emplace(range);
    const std::string path = noWrite ? scratch->Path() : range;

    StreamMessages messages(err);
    TCoilMakers makers(data + "/" + std::string(TCoilMakers::kFileName), messages);
    TUnitEquipment equipment(data, makers, messages);
    TUnitSettings units;
    LoadUserUnits(units);
    TRangeSession session(equipment.Unit(), units, messages);
    if (!session.OpenRange(path))
        return 1;
    if (session.ModelList().empty()) {
        err << "pelkaron-cli solve: the range file " << range << " holds no models\n";
        return 1;
    }
    const std::string* only = nullptr;
    if (model) {
        only = FindModel(session.ModelList(), *model);
        if (only == nullptr) {
            err << "pelkaron-cli solve: the range file " << range << " has no model \"" << *model << "\"\n";
            return 1;
        }
    }
    if (barometer)
        session.SetBarometer(*barometer);
    if (velocity)
        session.SetVelocity(*velocity);

    std::vector<SolvedModel> solved;
    const auto beforeSolve = [&](TRangeSession& s, const std::string&) { s.SetGrid(WithAxes(s.Grid(), te, ta)); };
    const auto afterSolve = [&](TRangeSession& s, const std::string&) { solved.push_back(TakeSolvedModel(s)); };
    if (only != nullptr) {
        const std::string name = *only;
        if (!session.RangeSaved())
            session.SaveHeader(path);
        session.LoadModel(path, name, false);
        beforeSolve(session, name);
        session.SolveUnit();
        session.SaveModel(path, name);
        afterSolve(session, name);
    } else {
        // Each model on equipment of its own, so that it comes out the same
        // whatever was solved before it and however many are solved at once.
        session.SolveRangeIndependently(data, jobs, beforeSolve, afterSolve);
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
    return 0;
}

} // namespace pelkaron::cli
