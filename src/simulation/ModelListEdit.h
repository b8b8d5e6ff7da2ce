#pragma once
// The model list editor ("Edit model names in range") without the window:
// the models of a range with the names they are to get, the rows the user
// adds, deletes and moves, and the check before the edited list is applied to
// the range file (TRangeSession::ApplyModelList).

#include <string>
#include <vector>

namespace pelkaron {

/// One model of an edited model list.
struct TModelListEntry {
    std::string OldName; ///< its section in the range file; empty for a new model
    std::string NewName; ///< the name it is to get; empty or blank: it keeps OldName
    bool operator==(const TModelListEntry&) const = default;

    /// The name the model has after the edit: NewName without the blanks
    /// around it, or OldName where that is empty.
    std::string FinalName() const;
    /// Neither name holds anything but blanks: the row is dropped.
    bool Blank() const;
};

/// The rows of the editor. Row 0 is the caption row ("Header" in both
/// columns); the range's models follow, then three empty rows for new ones.
class TModelListEdit {
public:
    static constexpr const char* kDuplicateText = "New models list may not have duplicate names";

    /// The editor opened on the range's models, in list order.
    explicit TModelListEdit(const std::vector<std::string>& models);

    /// Rows, the caption row included.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const TModelListEntry& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    /// Stores the text typed as that row's new name (not row 0).
    void SetNewName(int row, std::string name);

    /// Add: an empty row at row (1 ... RowCount(); RowCount() appends). False for row 0.
    bool Insert(int row);
    /// Deletes row (not row 0) and answers the row selected afterwards: the
    /// same row number, or the last row. The caption row keeps one empty row
    /// below it. −1 when nothing was deleted.
    int Delete(int row);
    /// The Delete key deletes only while more than two rows exist.
    bool CanDeleteByKey() const { return RowCount() > 2; }
    /// The Down key on the last row: an empty row at the end.
    void Append() { Insert(RowCount()); }
    /// "Move Up" (rows 2 and below) and "Move Down" (not the last row, not
    /// row 0): the row changes places with its neighbour. False when it cannot move.
    bool MoveUp(int row);
    bool MoveDown(int row);
    /// The rows below the caption row as the grid holds them after the user
    /// dragged rows about.
    void SetRows(std::vector<TModelListEntry> rows);

    /// Empty when the list may be applied, else what is wrong: kDuplicateText
    /// when two models would have the same name (the new name, or the old one
    /// where it stays, compared without regard to case: a rename onto a name
    /// that another model keeps, or two models swapping names, is no
    /// duplicate), or the name that no model can have ("Header", a name with
    /// "[" or "]" or a line break).
    std::string Check() const;
    /// The edited list: without the caption row and the blank rows.
    std::vector<TModelListEntry> Result() const;

private:
    std::vector<TModelListEntry> rows_;
};

/// Empty when name can be a model's name in a range file, else why not.
std::string ModelNameProblem(const std::string& name);

/// Empty when an edited list (without the caption row and blank rows) may be
/// applied, else what is wrong; the rules of TModelListEdit::Check.
std::string CheckModelList(const std::vector<TModelListEntry>& entries);

} // namespace pelkaron
