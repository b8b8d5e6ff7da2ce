#pragma once
// The state of a window that edits one solvable model kept in a data file:
// whether the model is saved, modified and solved, the data file it belongs
// to, the three status panels that show this, and the decision whether the
// window may close (or open another file) now, after asking whether to save.
//
//   TZolvaState state;
//   state.SetModified();                   // "Modified", "Not Solved"
//   TSavePrompt prompt = state.SavePrompt(); // "Untitled not saved.\rSave now?"
//   switch (state.Decide(answer)) { ... }

#include <string>

namespace pelkaron {

/// What the save question is answered with.
enum class TSaveAnswer { Yes, No, Cancel };

/// What the window does after the save question.
enum class TCloseStep {
    Proceed, ///< close (or open another file) without writing
    Stay,    ///< keep the window and its model as they are
    Save,    ///< write the data file first, then proceed when that succeeded
    SaveAs,  ///< choose a file name and write it first (an untitled model)
};

/// The save question, when one is due.
struct TSavePrompt {
    bool ask = false;
    std::string question; ///< "<file name> not saved.\rSave now?"
};

/// Saved, Modified and Solved with their status panels.
class TZolvaState {
public:
    /// The name shown for a model that has no data file yet.
    static constexpr const char* kUntitled = "Untitled";

    /// A new window: saved, not solved, no data file.
    TZolvaState();

    bool Saved() const { return saved_; }
    bool Modified() const { return modified_; }
    bool Solved() const { return solved_; }
    /// Full path of the data file, or empty.
    const std::string& DataFileName() const { return dataFileName_; }

    /// Saved: not modified ("Ready...").
    void SetSaved();
    /// Modified: not saved and not solved ("Modified", "Not Solved").
    void SetModified();
    /// Ready again without saving (after a model was read from elsewhere).
    void ClearModified();
    /// "Solved..." / "Not Solved".
    void SetSolved(bool solved);
    /// A failed solve: not solved, panel 1 "Data Error...".
    void SetSolveFailed();
    /// The data file; panel 2 shows its name without folder.
    void SetDataFileName(const std::string& path);

    /// Panel texts: 0 "Ready..." or "Modified"; 1 "Solved...", "Not Solved" or
    /// "Data Error..."; 2 the data file's name without folder.
    const std::string& Panel(int index) const;

    /// The save question due before the model may go: none when saved,
    /// otherwise the data file's name (or "Untitled") followed by
    /// " not saved.", CR and "Save now?".
    TSavePrompt SavePrompt() const;
    /// The step the answer to SavePrompt leads to: Proceed without a question
    /// or on No, Stay on Cancel, Save on Yes (SaveAs when there is no data file).
    TCloseStep Decide(TSaveAnswer answer) const;

private:
    void ShowFlags();

    bool saved_ = true;
    bool modified_ = false;
    bool solved_ = false;
    bool dataError_ = false;
    std::string dataFileName_;
    std::string panels_[3];
};

/// The file name of path without its folder.
std::string FileNameOnly(const std::string& path);

} // namespace pelkaron
