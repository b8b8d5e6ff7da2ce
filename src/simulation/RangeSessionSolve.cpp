// TRangeSession: "Solve unit" and "Solve Range" (the file and entry
// operations are in RangeSession.cpp).

#include "simulation/RangeSession.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "base/OrderedParallel.h"
#include "base/StringHelpers.h"
#include "equipment/CoilMakers.h"
#include "persist/IniDocument.h"
#include "persist/IniFile.h"
#include "simulation/CondensingUnit.h"
#include "simulation/UnitEquipment.h"
#include "simulation/UnitGrid.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace pelkaron {

using namespace rangefile;

namespace {

/// One model of a range solve on equipment of its own: the equipment, the
/// session it was loaded into, its messages and how it ended.
struct OwnModel {
    RecordingMessages messages;
    std::unique_ptr<TUnitEquipment> equipment;
    std::unique_ptr<TRangeSession> session;
    TModelOutcome outcome;
};

/// "<reason>; <reason>".
std::string Joined(const std::vector<std::string>& reasons)
{
    std::string text;
    for (const std::string& r : reasons)
        text += (text.empty() ? "" : "; ") + r;
    return text;
}

/// The models of options (in list order) or the whole list.
std::vector<std::string> ModelsToSolve(const std::vector<std::string>& list, const std::vector<std::string>& wanted)
{
    if (wanted.empty())
        return list;
    CaseInsensitiveEqual same;
    std::vector<std::string> models;
    for (const std::string& m : list)
        if (std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return same(Trim(w), m); }))
            models.push_back(m);
    return models;
}

} // namespace

bool TRangeSession::SolveUnit()
{
    if (!CanSolve()) {
        Say("Model " + currentModel_ + " cannot be solved: " + Joined(Unsolvable()));
        return false;
    }
    ApplyBarometer();
    SolveUnitGrid(unit_, grid_, velocity_, num_, &diagnostics_);
    ShowResults();
    flags_.UnitSolvedNow();
    return true;
}

TModelOutcome TRangeSession::SolveModelStep(const TMemIniFile& range, const std::string& model,
                                            const ModelHook& prepare)
{
    TModelOutcome outcome;
    outcome.model = model;
    ReadModel(range, model);
    ModelLoaded(model);
    if (prepare)
        prepare(*this, model);
    if (!CanSolve()) {
        outcome.reasons = Unsolvable();
        return outcome;
    }
    const bool shown = showResults_;
    showResults_ = true;
    SolveUnit();
    showResults_ = shown;
    outcome.solved = true;
    return outcome;
}

TRangeSession::EquipmentFactory TRangeSession::EquipmentOver(const std::string& dataFolder)
{
    return [dataFolder](MessageSink& messages) { return std::make_unique<TUnitEquipment>(dataFolder, messages); };
}

TRangeSolveReport TRangeSession::SolveRange(const SolveOptions& options)
{
    TRangeSolveReport report;
    if (currentFile_.empty())
        return report;
    report.started = true;
    const std::string file = currentFile_;
    // Read, solve and write under the lock, so that another writer of the
    // file waits for our result (and we for theirs) instead of losing it.
    FileLock lock;
    if (options.write)
        lock = FileLock(file, lockWait_);
    TMemIniFile range(file, ReadOptions());
    if (range.LoadFailed())
        throw EFileWriteError(range.TooLarge() ? "Error reading file... " + file + ": not a range file (too large)"
                                               : "Unable to write to " + file);
    const TSessionFlags before = flags_;
    SaveUnsaved(range, file);
    UnsavedWritten(file); // taken back below when nothing is written
    // Every model is loaded from the text as it is now; the results go into
    // range in model order.
    TMemIniFile snapshot(file, TIniReadOptions{0, false});
    snapshot.CopyFrom(range);
    const std::string shown = currentModel_;
    const std::vector<std::string> models = ModelsToSolve(modelList_, options.models);

    std::vector<OwnModel> own(options.equipment ? models.size() : 0);
    const auto work = [&](std::size_t k) {
        if (!options.equipment) {
            report.models.push_back(SolveModelStep(snapshot, models[k], options.prepare));
            return;
        }
        OwnModel& m = own[k];
        m.equipment = options.equipment(m.messages);
        m.session = std::make_unique<TRangeSession>(m.equipment->Unit(), units_, m.messages);
        m.session->lockWait_ = lockWait_;
        // As a program that has just opened the range: what opening the range
        // reports was reported by this session already.
        m.session->muted_ = true;
        m.session->showResults_ = false; // nobody sees the texts before the solve builds them
        m.session->OpenRange(snapshot, file, true);
        m.messages.messages.clear();
        m.session->muted_ = false;
        m.outcome = m.session->SolveModelStep(snapshot, models[k], options.prepare);
    };
    const auto deliver = [&](std::size_t k) {
        TRangeSession* session = this;
        if (options.equipment) {
            OwnModel& m = own[k];
            for (const std::string& text : m.messages.messages)
                messages_.ShowMessage(text);
            report.models.push_back(std::move(m.outcome));
            session = m.session.get();
        }
        const TModelOutcome& outcome = report.models.back();
        if (outcome.solved && IsModelName(models[k])) {
            session->WriteModel(range, models[k]);
            ModelWritten(file, models[k]);
        } else if (!outcome.solved) {
            Say(file + ": model " + models[k] + " skipped: " + Joined(outcome.reasons));
        }
        if (outcome.solved && options.solved)
            options.solved(*session, models[k]);
        if (options.progress)
            options.progress(k + 1, models.size(), outcome);
        if (options.equipment) {
            own[k].session.reset();
            own[k].equipment.reset();
        }
        return true;
    };
    const int jobs = options.equipment ? options.jobs : 1;
    try {
        const std::size_t delivered = RunOrdered(models.size(), jobs, work, deliver, options.stop);
        report.cancelled = delivered < models.size();
        if (options.write && range.Modified())
            range.UpdateFile();
    } catch (...) {
        flags_ = before; // nothing was saved
        throw;
    }
    lock.Release();

    // The model shown before, read again (what it reports was reported).
    muted_ = true;
    ReadModel(range, shown);
    muted_ = false;
    ModelLoaded(shown);
    if (report.cancelled || report.Skipped() > 0)
        flags_.RangePartlySolved();
    else
        flags_.RangeSolvedNow();
    if (!options.write) {
        // Nothing was written: what was unsaved stays unsaved.
        if (!before.RangeSaved())
            flags_.RangeEdited();
        if (!before.ModelSaved())
            flags_.ModelEdited();
    }
    return report;
}

bool TRangeSession::SolveRange(const ModelHook& beforeSolve, const ModelHook& afterSolve)
{
    SolveOptions options;
    options.prepare = beforeSolve;
    options.solved = afterSolve;
    return SolveRange(options).started;
}

bool TRangeSession::SolveRangeIndependently(const std::string& dataFolder, int jobs, const ModelHook& beforeSolve,
                                            const ModelHook& afterSolve)
{
    SolveOptions options;
    options.equipment = EquipmentOver(dataFolder);
    options.jobs = jobs;
    options.prepare = beforeSolve;
    options.solved = afterSolve;
    return SolveRange(options).started;
}

} // namespace pelkaron
