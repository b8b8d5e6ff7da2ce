#pragma once
// One open range as the main window holds it, without the window: the range
// entries (name, description, picture, barometric pressure, design air
// velocity), the grid entries, the current range file and model, the model
// list, the saved and solved flags and the results of the current model, with
// the operations on the range file and "Solve unit" / "Solve Range". The main
// window drives one; the command line drives one per range.

#include "simulation/CUData.h"
#include "simulation/GridSettings.h"
#include "simulation/UnitGrid.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class MessageSink;
class TCondensingUnit;
class TMemIniFile;
class TUnitSettings;

/// An open range with its current model. The unit (with its compressor, coil
/// and refrigerant library), the unit settings and the message sink are the
/// caller's and must outlive the session.
///
/// Every range-file operation opens the file, reads or writes some keys and
/// closes it again; a write replaces the file atomically, keeps every line it
/// does not write, and throws FileWriteError ("Unable to write to <file>")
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
    /// After the compressor, refrigerant or coil of the model changed: model
    /// not saved, unit not solved.
    void EquipmentChanged();
    /// "Compressor (R22)": the compressor caption with the refrigerant name.
    const std::string& CompressorCaption() const { return compressorCaption_; }

    // --- File, models, flags, results -----------------------------------------

    const std::string& CurrentFile() const { return currentFile_; }
    const std::string& CurrentModel() const { return currentModel_; }
    /// Names the model shown without loading anything (a new model of the range).
    void SetCurrentModel(std::string_view name);
    const std::vector<std::string>& ModelList() const { return modelList_; }
    bool RangeSaved() const { return rangeSaved_; }
    bool ModelSaved() const { return modelSaved_; }
    bool UnitSolved() const { return unitSolved_; }
    bool RangeSolved() const { return rangeSolved_; }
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

    /// Writes the header keys; path becomes the current file; range saved.
    void SaveHeader(const std::string& path);
    /// Reads the header and the model list and loads the first model. False,
    /// with a message and nothing changed, when the file is missing or cannot
    /// be read.
    bool OpenRange(const std::string& path);
    /// Reads a model section into the entries, the equipment and the results
    /// (the current model is saved first when it was modified); with erase the
    /// section is then removed from the file. Model saved, unit solved.
    void LoadModel(const std::string& path, const std::string& name, bool erase);
    /// Writes a model section (equipment, vectors, results) and the header's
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

    // --- Solving -------------------------------------------------------------------

    /// "So&lve unit": the grid loop over the current entries, then the result
    /// texts and the warning; unit solved, model not saved.
    void SolveUnit();
    /// Called by SolveRange with a model's name: beforeSolve after the model
    /// was loaded (the command line's grid overrides), afterSolve once it was
    /// solved and written (the command line's output).
    using ModelHook = std::function<void(TRangeSession&, const std::string& model)>;
    /// "Solve Range": saves what is modified, then loads, solves and writes
    /// back every model of the list in order, and loads the model shown before
    /// again. Range and model saved and solved. False (nothing done) without a
    /// current file. The file is read once for the models and written once,
    /// when every model is solved (nothing of them when a write fails).
    bool SolveRange(const ModelHook& beforeSolve = {}, const ModelHook& afterSolve = {});
    /// "Solve Range" as the command line runs it: every model solved as a
    /// program that has just opened the range and loaded that model solves it,
    /// so that no model depends on another. Each model gets equipment of its
    /// own over dataFolder (refrigerant library, compressor, coil and coil
    /// makers database); up to jobs models are solved at once, each on its own
    /// thread (jobs 1 solves them one after the other on this one). What is
    /// written and when, the flags and the model shown afterwards are as in
    /// SolveRange, and so is every result whatever jobs is: the results go into
    /// the file in model order, afterSolve is called in model order on this
    /// thread with the model's own session, and each model's messages reach
    /// this session's sink in model order. beforeSolve is called on the thread
    /// that solves the model, several at once when jobs > 1. An exception
    /// while a model is loaded or solved is thrown here when that model's turn
    /// comes, before anything is written. False (nothing done) without a
    /// current file.
    bool SolveRangeIndependently(const std::string& dataFolder, int jobs, const ModelHook& beforeSolve = {},
                                 const ModelHook& afterSolve = {});
    /// "New Range": saves what is modified into the current file, then starts
    /// an unnamed range in scratchFile (deleted when it exists).
    void NewRange(const std::string& scratchFile);

    /// Writes the header and the current model into file when they have
    /// changes not saved yet (the one "save what is unsaved" step of "Solve
    /// Range", "New Range" and opening another range). Throws FileWriteError.
    void SaveUnsaved(const std::string& file);

    TCondensingUnit& Unit() const { return unit_; }

private:
    void ApplyBarometer();
    void RebuildVectors();
    void UpdateCompressorCaption();
    bool IsModelName(std::string_view name) const;
    /// Adds a model written to the file to the model list (once).
    void ListModel(const std::string& name);
    /// OpenRange from the file's text.
    bool OpenRange(const TMemIniFile& ini, const std::string& path);
    /// LoadModel's reading of the section: entries, equipment and results.
    void ReadModel(const TMemIniFile& ini, const std::string& name);
    /// LoadModel's flags once the model was read: saved, solved, current.
    void ModelLoaded(const std::string& name);
    /// SaveModel's writing of the section and the header's limits.
    void WriteModel(TMemIniFile& ini, const std::string& name);
    /// SaveModel's flags once the model was written into path.
    void ModelWritten(const std::string& path, const std::string& name);
    /// The flags after "Solve Range": everything saved and solved.
    void MarkRangeSolved();

    TCondensingUnit& unit_;
    const TUnitSettings& units_;
    MessageSink& messages_;

    std::string rangeName_;
    std::string rangeDescription_;
    std::string picture_;
    double barometer_;
    double velocity_;
    std::string modelDescription_;
    TGridSettings grid_;
    std::string compressorCaption_;

    std::string currentFile_;
    std::string currentModel_ = kFirstModel;
    std::vector<std::string> modelList_{kFirstModel};
    bool rangeSaved_ = true;
    bool modelSaved_ = true;
    bool unitSolved_ = false;
    bool rangeSolved_ = true;
    TCUDataNum num_;
    TCUDataStr str_;
    bool showResults_ = true; // ShowResults builds the texts (false while nobody can see them)
    TGridDiagnostics diagnostics_;
    std::string warning_;
};

} // namespace pelkaron
