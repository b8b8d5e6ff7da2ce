#pragma once
// One open range as the main window holds it, without the window: the range
// entries (name, description, picture, barometric pressure, design air
// velocity), the grid entries, the current range file and model, the model
// list, the saved and solved flags and the results of the current model, with
// the operations on the range file and "Solve unit" / "Solve Range". The main
// window drives one; the command line drives one per range.

#include "simulation/CUData.h"
#include "simulation/GridSettings.h"
#include "simulation/RangeFile.h"
#include "simulation/SessionFlags.h"
#include "simulation/UnitGrid.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class MessageSink;
class TCondensingUnit;
class TMemIniFile;
class TRangeSession;
class TUnitEquipment;
class TUnitSettings;
struct TModelListEntry;

/// The parts of a model's equipment that its section names.
enum class TEquipmentPart { Refrigerant, Compressor, Condenser };

/// A part of the current model's equipment that cannot be had exactly as the
/// range file names it; the model cannot be solved until it is chosen anew.
struct TMissingEquipment {
    TEquipmentPart part;
    std::string message; ///< "Compressor SAMPLE-X not found in <folder>"
};

/// How one model of a range solve ended (the per-model step's answer).
struct TModelOutcome {
    std::string model;
    bool solved = false;              ///< solved and written into the range
    std::vector<std::string> reasons; ///< why it was skipped (its section left as it was)
};

/// What a range solve did.
struct TRangeSolveReport {
    bool started = false;              ///< false: no range file open, nothing done
    std::vector<TModelOutcome> models; ///< every model handed on, in model order
    bool cancelled = false;            ///< stopped before every model was handed on
    std::size_t Skipped() const;
};

/// An open range with its current model. The unit (with its compressor, coil
/// and refrigerant library), the unit settings and the message sink are the
/// caller's and must outlive the session.
///
/// Every range-file operation opens the file, reads or writes some keys and
/// closes it again; a write replaces the file atomically, keeps every line it
/// does not write, and throws EFileWriteError ("Unable to write to <file>")
/// without touching the file when it cannot be written (or when the file
/// exists but could not be read).
class TRangeSession {
public:
    /// The model name of a new range.
    static constexpr const char* kFirstModel = "Cond Unit 1";

    /// A new, unnamed range: model list and current model "Cond Unit 1", the
    /// default grid and entries, no current file; range saved and solved,
    /// model saved, unit not solved. The barometric pressure is applied to the coil.
    TRangeSession(TCondensingUnit& unit, const TUnitSettings& units, MessageSink& messages);

    // --- Range entries (each change marks what the main window marks) --------

    const std::string& RangeName() const { return rangeName_; }
    const std::string& RangeDescription() const { return rangeDescription_; }
    /// Path of the range picture (resolved against the range file's folder
    /// when the file gave a relative one).
    const std::string& Picture() const { return picture_; }
    /// Barometric pressure, kPa.
    double Barometer() const { return barometer_; }
    /// Design face velocity of the condenser coil, m/s.
    double Velocity() const { return velocity_; }
    /// Range not saved.
    void SetRangeName(std::string_view name);
    void SetRangeDescription(std::string_view text);
    void SetPicture(std::string_view path);
    /// Applies the pressure to the coil; unit and range not solved, range not saved.
    void SetBarometer(double kPa);
    /// Unit and range not solved, range not saved.
    void SetVelocity(double m_s);

    // --- Model entries ----------------------------------------------------------

    const std::string& ModelDescription() const { return modelDescription_; }
    /// Model not saved.
    void SetModelDescription(std::string_view text);
    const TGridSettings& Grid() const { return grid_; }
    /// Rebuilds the Te and Ta vectors from the entries; model not saved, unit not solved.
    void SetGrid(const TGridSettings& grid);
    /// After the compressor, refrigerant or coil of the model was chosen (the
    /// objects of the unit now hold it): model not saved, unit not solved, and
    /// that part is no longer missing.
    void EquipmentChanged();
    void EquipmentChanged(TEquipmentPart part);
    /// "Compressor (R22)": the compressor caption with the refrigerant name.
    const std::string& CompressorCaption() const { return compressorCaption_; }

    /// The parts of the current model's equipment that the range file names
    /// but that could not be had (empty when the unit holds all of them).
    /// While a part is missing, the unit's object for it holds something
    /// else: show ModelKeys() instead, and do not solve.
    const std::vector<TMissingEquipment>& MissingEquipment() const { return missing_; }
    /// What keeps the current model's section from being read as written
    /// (a section twice in the file, an unreadable temperature list ...).
    const std::vector<std::string>& SectionProblems() const { return sectionProblems_; }
    /// The current model can be solved: nothing missing, its section read.
    bool CanSolve() const { return missing_.empty() && sectionProblems_.empty(); }
    /// The eight keys that describe the current model as it would be saved:
    /// the unit's equipment, and for a missing part the file's own texts.
    rangefile::TModelKeys ModelKeys() const;

    // --- File, models, flags, results -----------------------------------------

    const std::string& CurrentFile() const { return currentFile_; }
    const std::string& CurrentModel() const { return currentModel_; }
    /// Names the model shown without loading anything (a new model of the range).
    void SetCurrentModel(std::string_view name);
    const std::vector<std::string>& ModelList() const { return modelList_; }
    const TSessionFlags& Flags() const { return flags_; }
    bool RangeSaved() const { return flags_.RangeSaved(); }
    bool ModelSaved() const { return flags_.ModelSaved(); }
    bool UnitSolved() const { return flags_.UnitSolved(); }
    bool RangeSolved() const { return flags_.RangeSolved(); }
    const TCUDataNum& Results() const { return num_; }
    const TCUDataStr& ResultTexts() const { return str_; }
    /// Status and iterations of every point of the last SolveUnit (empty
    /// after a model was loaded from the file).
    const TGridDiagnostics& Diagnostics() const { return diagnostics_; }
    /// "Warning: Equipment out of range" or empty.
    const std::string& Warning() const { return warning_; }
    /// Rebuilds the result texts and the warning (after a change of units).
    void ShowResults();

    // --- Range file -----------------------------------------------------------------
    //
    // Every operation that writes a range file reads it, changes it and
    // writes it back under the file's lock (FileLock), waiting at most
    // LockWait() for another writer; EFileLockError when it could not.

    /// Writes the header keys; path becomes the current file; range saved.
    void SaveHeader(const std::string& path);
    /// Reads the header and the model list and loads the first model (only
    /// names it as the current model with loadFirstModel false). Values the
    /// reader cannot take as written are reported (file, section, key) and
    /// replaced by the defaults. False, with a message and nothing changed,
    /// when the file is missing, too large or cannot be read.
    bool OpenRange(const std::string& path, bool loadFirstModel = true);
    /// Reads a model section into the entries, the equipment and the results
    /// (the current model is saved first when it was modified); with erase the
    /// section is then removed from the file. Model saved, unit solved. What
    /// is missing or cannot be read is reported and kept in MissingEquipment()
    /// and SectionProblems(); the equipment of a missing part is not replaced.
    void LoadModel(const std::string& path, const std::string& name, bool erase);
    /// Writes a model section (equipment keys as ModelKeys(), vectors,
    /// results; result rows beyond the grid removed) and the header's
    /// temperature limits; path becomes the current file; model saved; a new
    /// name joins the model list. Does nothing for an empty name or the name
    /// of the header section.
    void SaveModel(const std::string& path, const std::string& name);
    /// Writes a model section without results (same exclusions as SaveModel);
    /// a new name joins the model list.
    void NewModelSection(const std::string& path, const std::string& name);
    /// Removes a model section and its name from the model list.
    void EraseModel(const std::string& path, const std::string& name);
    /// The section exists and holds a key.
    bool SectionExists(const std::string& path, const std::string& name) const;
    /// How long a write waits for another writer of the same file.
    std::chrono::milliseconds LockWait() const { return lockWait_; }
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    /// Applies the model list editor's result (TModelListEdit::Result) to the
    /// current file: what is unsaved is saved; the models not in the list
    /// are erased; the Te and Ta vectors are rebuilt from the grid entries; a
    /// new entry (no old name) gets a section from the shown model's
    /// equipment and vectors, without results; every model's section is read
    /// before any is written and written again under its final name (the new
    /// name, or the old one where that is empty), in list order, so renames
    /// onto names other models give up and swaps lose nothing. The model list
    /// becomes the final names and its first model is loaded (none: the
    /// current model name becomes empty; the header stays). False with a
    /// message, and nothing changed, when two models would have the same name
    /// (CheckModelList); false without a current file. Throws EFileWriteError.
    bool ApplyModelList(const std::vector<TModelListEntry>& entries);

    // --- Solving -------------------------------------------------------------------

    /// "So&lve unit": the grid loop over the current entries, then the result
    /// texts and the warning; unit solved, model not saved. A model that
    /// cannot be solved (CanSolve) is not: a message says why, nothing
    /// changes and the answer is false.
    bool SolveUnit();

    /// Called with a model's own session and name during a range solve.
    using ModelHook = std::function<void(TRangeSession&, const std::string& model)>;
    /// Builds the equipment one model of a range solve is solved on.
    using EquipmentFactory = std::function<std::unique_ptr<TUnitEquipment>(MessageSink&)>;

    /// The per-model step of every range solve: loads the model from the
    /// range's text into this session (as LoadModel, without saving anything
    /// first), lets prepare change the entries (the command line's grid), and
    /// solves it unless it cannot be solved. Nothing is written.
    TModelOutcome SolveModelStep(const TMemIniFile& range, const std::string& model, const ModelHook& prepare);

    /// How a range is solved.
    struct SolveOptions {
        /// Equipment of its own for every model, built on the thread that
        /// solves it, so that each model comes out as a program that has just
        /// opened the range and loaded that model solves it, whatever was
        /// solved before and however many threads there are. Without it the
        /// models are solved on this session's unit, one after the other.
        EquipmentFactory equipment;
        /// Models solved at once (with equipment only).
        int jobs = 1;
        /// The models to solve, in list order; empty: every model of the list.
        std::vector<std::string> models;
        /// Called after a model was loaded, before it is solved, on the thread
        /// that solves it (several at once when jobs > 1).
        ModelHook prepare;
        /// Called in model order on this thread, once the model was solved and
        /// written into the range's text (not for a skipped model).
        ModelHook solved;
        /// Called in model order on this thread for every model handed on:
        /// done of total, and how the model ended.
        std::function<void(std::size_t done, std::size_t total, const TModelOutcome&)> progress;
        /// Cancels between models: no model starts after the request; the
        /// models already started are finished and written.
        std::stop_token stop;
        /// Write the file (false: everything in memory, the file untouched).
        bool write = true;
    };
    /// "Solve Range": under the file's lock, reads the range once, puts what
    /// is modified (header, current model) into it, then loads, solves and
    /// writes back every model in order, writes the file once, and loads the
    /// model shown before again. A model whose equipment is missing or whose
    /// section cannot be read is skipped: its section stays byte for byte as
    /// it was and one message names the file, the model and what is missing.
    /// Cancelling leaves every model solved and written, or untouched. The
    /// messages of each model reach this session's sink in model order.
    /// Range and model saved; range solved when no model was skipped or
    /// cancelled. An exception while a model is loaded or solved is thrown
    /// when that model's turn comes, before anything is written.
    TRangeSolveReport SolveRange(const SolveOptions& options);
    /// SolveRange on this session's unit; false without a current file.
    bool SolveRange(const ModelHook& beforeSolve = {}, const ModelHook& afterSolve = {});
    /// SolveRange with equipment of its own for every model over dataFolder
    /// (refrigerant library, compressor, coil and a read-only coil makers
    /// database), up to jobs at once; false without a current file.
    bool SolveRangeIndependently(const std::string& dataFolder, int jobs, const ModelHook& beforeSolve = {},
                                 const ModelHook& afterSolve = {});
    /// The equipment factory of SolveRangeIndependently.
    static EquipmentFactory EquipmentOver(const std::string& dataFolder);

    /// "New Range": saves what is modified into the current file, then starts
    /// an unnamed range in scratchFile (deleted when it exists).
    void NewRange(const std::string& scratchFile);

    /// Writes the header and the current model into file when they have
    /// changes not saved yet (the one "save what is unsaved" step of "Solve
    /// Range", "New Range" and opening another range). Throws EFileWriteError.
    void SaveUnsaved(const std::string& file);

    // --- Commands of the main window (RangeCommands.cpp) -------------------------

    /// "Save Range As": writes target as the current file is on disk with the
    /// header and the current model put into it, in one atomic write; the
    /// current file itself is left as it was. target becomes the current
    /// file; range and model saved. Throws EFileWriteError (nothing changed)
    /// when target cannot be written or the current file cannot be read.
    void SaveRangeAs(const std::string& target);
    /// "Temperature Ranges": saves what is unsaved, then gives every model of
    /// the current file the Te and Ta vectors of the grid entries and removes
    /// its result rows (they belong to the old grid), and loads the current
    /// model again. Range and model saved, unit and range not solved (until
    /// the range is solved again). False without a current file. Throws
    /// EFileWriteError (the file as it was).
    bool ApplyTemperatureRanges();

    TCondensingUnit& Unit() const { return unit_; }

private:
    void Say(const std::string& text) const;
    void ApplyBarometer();
    void RebuildVectors();
    void UpdateCompressorCaption();
    bool IsModelName(std::string_view name) const;
    /// Adds a model written to the file to the model list (once).
    void ListModel(const std::string& name);
    /// Reads path under its lock, lets change edit it and writes it back when it changed.
    template <class Change>
    void UpdateRange(const std::string& path, Change change);
    /// OpenRange from the file's text.
    bool OpenRange(const TMemIniFile& ini, const std::string& path, bool loadFirstModel);
    /// LoadModel's reading of the section: entries, equipment and results.
    void ReadModel(const TMemIniFile& ini, const std::string& name);
    /// What keeps the current model from being solved (section problems, then missing parts).
    std::vector<std::string> Unsolvable() const;
    /// Says each of them, naming the file and the model.
    void ReportUnsolvable(const std::string& path);
    /// ReadModel's parts.
    void ReadEquipment(const TMemIniFile& ini, const std::string& name);
    void ReadResults(const TMemIniFile& ini, const std::string& name);
    /// LoadModel's flags once the model was read: saved, solved, current.
    void ModelLoaded(const std::string& name);
    /// SaveModel's writing of the section and the header's limits.
    void WriteModel(TMemIniFile& ini, const std::string& name);
    void WriteHeader(TMemIniFile& ini, const std::string& path);
    /// NewModelSection's writing: equipment and vectors, no results.
    void WriteNewSection(TMemIniFile& ini, const std::string& name);
    /// SaveModel's flags once the model was written into path.
    void ModelWritten(const std::string& path, const std::string& name);
    /// Writes the header and the current model into the range's text when
    /// they have changes not saved yet.
    void SaveUnsaved(TMemIniFile& ini, const std::string& path);
    /// The flags once what SaveUnsaved put into the text was written.
    void UnsavedWritten(const std::string& path);

    TCondensingUnit& unit_;
    const TUnitSettings& units_;
    MessageSink& messages_;
    bool muted_ = false; // Say drops messages (a model read again that was reported before)

    std::string rangeName_;
    std::string rangeDescription_;
    std::string picture_;
    double barometer_;
    double velocity_;
    std::string modelDescription_;
    TGridSettings grid_;
    std::string compressorCaption_;
    rangefile::TModelKeys fileKeys_; // the current model's keys as the file holds them
    std::vector<TMissingEquipment> missing_;
    std::vector<std::string> sectionProblems_;

    std::string currentFile_;
    std::string currentModel_ = kFirstModel;
    std::vector<std::string> modelList_{kFirstModel};
    TSessionFlags flags_;
    std::chrono::milliseconds lockWait_;
    TCUDataNum num_;
    TCUDataStr str_;
    bool showResults_ = true; // ShowResults builds the texts (false while nobody can see them)
    TGridDiagnostics diagnostics_;
    std::string warning_;
};

} // namespace pelkaron
