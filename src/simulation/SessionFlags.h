#pragma once
// The four flags of an open range that the main window shows and that decide
// what is saved before switching models, opening another range, solving the
// range or closing: range saved, model saved, unit solved, range solved. Each
// event of a session changes them in one named step, so the rules live here.

namespace pelkaron {

class TSessionFlags {
public:
    bool RangeSaved() const { return rangeSaved_; }
    bool ModelSaved() const { return modelSaved_; }
    bool UnitSolved() const { return unitSolved_; }
    bool RangeSolved() const { return rangeSolved_; }

    /// The range's name, description or picture changed: range not saved.
    void RangeEdited() { rangeSaved_ = false; }
    /// Barometric pressure or design air velocity changed: range not saved,
    /// unit and range not solved.
    void ConditionsChanged()
    {
        rangeSaved_ = false;
        unitSolved_ = false;
        rangeSolved_ = false;
    }
    /// The model's description changed: model not saved.
    void ModelEdited() { modelSaved_ = false; }
    /// The model's grid or equipment changed: model not saved, unit not solved.
    void ModelChanged()
    {
        modelSaved_ = false;
        unitSolved_ = false;
    }
    /// The header was written: range saved.
    void HeaderWritten() { rangeSaved_ = true; }
    /// The model was written: model saved.
    void ModelWritten() { modelSaved_ = true; }
    /// A model was read from the file: model saved, unit solved.
    void ModelLoaded()
    {
        modelSaved_ = true;
        unitSolved_ = true;
    }
    /// A range was opened: everything saved and solved.
    void RangeOpened() { *this = Saved(); }
    /// "Solve unit": unit solved, model not saved.
    void UnitSolvedNow()
    {
        unitSolved_ = true;
        modelSaved_ = false;
    }
    /// "Solve Range" wrote every model: everything saved and solved.
    void RangeSolvedNow() { *this = Saved(); }
    /// "Solve Range" left models unsolved (skipped or cancelled): everything
    /// it wrote is saved, the range is not solved.
    void RangePartlySolved()
    {
        *this = Saved();
        rangeSolved_ = false;
    }
    /// "New Range": range and model not saved, unit and range not solved (its
    /// one model has no results yet).
    void NewRange()
    {
        rangeSaved_ = false;
        modelSaved_ = false;
        unitSolved_ = false;
        rangeSolved_ = false;
    }
    /// "Temperature Ranges" gave every model a new grid and wrote it: range and
    /// model saved, unit and range not solved until the range is solved again.
    void GridsReplaced()
    {
        *this = Saved();
        unitSolved_ = false;
        rangeSolved_ = false;
    }

private:
    static TSessionFlags Saved()
    {
        TSessionFlags f;
        f.rangeSaved_ = f.modelSaved_ = f.unitSolved_ = f.rangeSolved_ = true;
        return f;
    }

    // A new session: a range saved and solved, its model saved, its unit not solved.
    bool rangeSaved_ = true;
    bool modelSaved_ = true;
    bool unitSolved_ = false;
    bool rangeSolved_ = true;
};

} // namespace pelkaron
