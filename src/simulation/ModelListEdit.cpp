/*
 * Keeps the editor's rows with the caption row fixed at index 0. SetNewName, Insert, Delete,
 * MoveUp, MoveDown and SetRows each refuse or preserve row 0. Result drops row 0 and every blank
 * row. CheckModelList then tests the final names for duplicates without regard to case, and for
 * names that ModelNameProblem rejects.
 */
#include "simulation/ModelListEdit.h"

#include "base/StringHelpers.h"

#include <algorithm>
#include <utility>

namespace pelkaron {

namespace {

const char* const kHeader = "Header";

} // namespace

std::string TModelListEntry::FinalName() const
{
    const std::string_view name = Trim(NewName);
    return name.empty() ? OldName : std::string(name);
}

bool TModelListEntry::Blank() const { return Trim(NewName).empty() && Trim(OldName).empty(); }

std::string ModelNameProblem(const std::string& name)
{
    // The test trims the name and ignores case, so " header " is refused too; the message quotes
    // the name untrimmed.
    if (SameText(Trim(name), kHeader))
        return "A model may not be named \"" + name + "\": that is the name of the range's own section";
    if (name.find_first_of("[]\r\n") != std::string::npos)
        return "A model name may not hold \"[\", \"]\" or a line break: \"" + name + "\"";
    return {};
}

TModelListEdit::TModelListEdit(const std::vector<std::string>& models)
{
    rows_.push_back({kHeader, kHeader});
    for (const std::string& model : models)
        rows_.push_back({model, model});
    // These rows give room for new models; while they stay empty, Result drops them as Blank.
    for (int k = 0; k < 3; ++k)
        rows_.push_back({});
}

void TModelListEdit::SetNewName(int row, std::string name)
{
    if (row > 0 && row < RowCount())
        rows_[static_cast<std::size_t>(row)].NewName = std::move(name);
}

bool TModelListEdit::Insert(int row)
{
    // row may equal RowCount(), which appends after the last row; row 0 is refused so the caption
    // row stays first.
    if (row < 1 || row > RowCount())
        return false;
    rows_.insert(rows_.begin() + row, TModelListEntry{});
    return true;
}

int TModelListEdit::Delete(int row)
{
    if (row < 1 || row >= RowCount())
        return -1;
    rows_.erase(rows_.begin() + row);
    // At least one row always stays below the caption row, so deleting the only model leaves an
    // empty row in its place.
    if (RowCount() < 2)
        rows_.push_back({});
    // Example: with four rows, deleting row 3 leaves three rows and answers min(3, 2) = 2, the new
    // last row.
    return std::min(row, RowCount() - 1);
}

bool TModelListEdit::MoveUp(int row)
{
    // Row 1 cannot move up, because that would swap it with the caption row.
    if (row < 2 || row >= RowCount())
        return false;
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row - 1)]);
    return true;
}

bool TModelListEdit::MoveDown(int row)
{
    if (row < 1 || row >= RowCount() - 1)
        return false;
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row) + 1]);
    return true;
}

void TModelListEdit::SetRows(std::vector<TModelListEntry> rows)
{
    // Only the caption row is kept; the grid's rows are appended after it in the given order.
    rows_.resize(1);
    for (TModelListEntry& row : rows)
        rows_.push_back(std::move(row));
    if (RowCount() < 2)
        rows_.push_back({});
}

std::string TModelListEdit::Check() const { return CheckModelList(Result()); }

std::string CheckModelList(const std::vector<TModelListEntry>& entries)
{
    // Duplicates are tested before names, so a list with both problems reports kDuplicateText.
    // Each pair is compared once, using SameText on FinalName.
    for (std::size_t a = 0; a < entries.size(); ++a) {
        const std::string name = entries[a].FinalName();
        for (std::size_t b = a + 1; b < entries.size(); ++b)
            if (SameText(name, entries[b].FinalName()))
                return TModelListEdit::kDuplicateText;
    }
    for (const TModelListEntry& entry : entries) {
        std::string problem = ModelNameProblem(entry.FinalName());
        if (!problem.empty())
            return problem;
    }
    return {};
}

std::vector<TModelListEntry> TModelListEdit::Result() const
{
    std::vector<TModelListEntry> entries;
    for (std::size_t k = 1; k < rows_.size(); ++k)
        if (!rows_[k].Blank())
            entries.push_back(rows_[k]);
    return entries;
}

} // namespace pelkaron
