/*
 * Tests TModelListEdit, the row model behind a model list grid. Row 0 is a fixed caption row, one
 * row per model follows, and empty rows pad the end. Rows change through Insert, Delete, MoveUp,
 * MoveDown, Append, SetNewName and SetRows. Result turns the non-blank rows into old/new name
 * pairs in grid order. Check returns an empty text when the final names are acceptable,
 * kDuplicateText when two of them clash, or the text of ModelNameProblem for a name that cannot be
 * a model.
 */
#include "simulation/ModelListEdit.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

// Reduces a result to the names the models will end with, so a whole edit can be compared as one
// list.
std::vector<std::string> FinalNames(const std::vector<TModelListEntry>& entries)
{
    std::vector<std::string> names;
    for (const TModelListEntry& e : entries)
        names.push_back(e.FinalName());
    return names;
}

} // namespace

TEST(ModelListEdit, OpensWithTheCaptionRowTheModelsAndThreeEmptyRows)
{
    // Two models give six rows: the caption row, A, B and three empty rows.
    const TModelListEdit edit({"A", "B"});
    ASSERT_EQ(edit.RowCount(), 6);
    EXPECT_EQ(edit.Row(0), (TModelListEntry{"Header", "Header"}));
    EXPECT_EQ(edit.Row(1), (TModelListEntry{"A", "A"}));
    EXPECT_EQ(edit.Row(5), TModelListEntry{});
    // Unchanged, it gives the models back and nothing else.
    EXPECT_EQ(edit.Result(), (std::vector<TModelListEntry>{{"A", "A"}, {"B", "B"}}));
    EXPECT_EQ(edit.Check(), "");
}

TEST(ModelListEdit, RowsAreAddedDeletedAndMoved)
{
    TModelListEdit edit({"A", "B", "C"});
    // Nothing may go above the caption row, so Insert(0) fails; Insert(2) puts an empty row
    // between A and B.
    EXPECT_FALSE(edit.Insert(0));
    EXPECT_TRUE(edit.Insert(2)); // before B
    edit.SetNewName(2, "  New 1 ");
    // The caption row ignores renaming and keeps "Header".
    edit.SetNewName(0, "not the caption");
    EXPECT_EQ(edit.Row(0).NewName, "Header");
    // Row 1 cannot move up past the caption row, and the last row cannot move down.
    EXPECT_TRUE(edit.MoveUp(4)); // C above B
    EXPECT_FALSE(edit.MoveUp(1));
    EXPECT_FALSE(edit.MoveDown(edit.RowCount() - 1));
    EXPECT_TRUE(edit.MoveDown(1)); // A below the new model
    // An empty new name keeps the old one, so B stays B; the inserted row's "  New 1 " comes out
    // trimmed.
    edit.SetNewName(4, "");        // B keeps its name
    EXPECT_EQ(FinalNames(edit.Result()), (std::vector<std::string>{"New 1", "A", "C", "B"}));
    EXPECT_EQ(edit.Result()[0].OldName, "");

    // Deleting keeps the row number, or the last row.
    EXPECT_EQ(edit.Delete(0), -1);
    EXPECT_EQ(edit.Delete(2), 2);
    EXPECT_EQ(FinalNames(edit.Result()), (std::vector<std::string>{"New 1", "C", "B"}));
    const int last = edit.RowCount() - 1;
    EXPECT_EQ(edit.Delete(last), last - 1);
    // Down on the last row adds one.
    const int rows = edit.RowCount();
    edit.Append();
    EXPECT_EQ(edit.RowCount(), rows + 1);

    // Deleting every row leaves the caption row with one empty row; the key stops at two.
    while (edit.RowCount() > 2)
        edit.Delete(1);
    // Once only the caption row and one empty row remain, the key may no longer delete. Delete(1)
    // itself still returns 1 and leaves the two rows in place.
    EXPECT_FALSE(edit.CanDeleteByKey());
    EXPECT_EQ(edit.Delete(1), 1);
    EXPECT_EQ(edit.RowCount(), 2);
    EXPECT_TRUE(edit.Result().empty());
    EXPECT_EQ(edit.Check(), "");

    // Dragging hands the rows over as the grid shows them.
    edit.SetRows({{"C", "C"}, {"", ""}, {"A", "Z"}});
    EXPECT_EQ(FinalNames(edit.Result()), (std::vector<std::string>{"C", "Z"}));
}

TEST(ModelListEdit, DuplicatesAreTheNamesTheModelsWillHave)
{
    struct Case {
        const char* what;
        std::vector<TModelListEntry> rows;
        std::string expected;
    };
    const std::string dup = TModelListEdit::kDuplicateText;
    // Check compares final names after trimming and without regard to letter case. A model whose
    // new name is empty counts under its old name. Swaps and rings pass because only the final
    // names are compared, and blank rows are not counted.
    const Case cases[] = {
        {"rename onto a model that keeps its name", {{"A", "B"}, {"B", "B"}}, dup},
        {"rename onto a model whose new name is left empty", {{"A", "B"}, {"B", ""}}, dup},
        {"two new names alike but for case", {{"A", "x"}, {"B", "X"}}, dup},
        {"a new model named as a kept one", {{"A", "A"}, {"", "a "}}, dup},
        {"swap", {{"A", "B"}, {"B", "A"}}, ""},
        {"a ring of three", {{"A", "B"}, {"B", "C"}, {"C", "A"}}, ""},
        {"case of a model's own name", {{"A", "a"}, {"B", "B"}}, ""},
        {"deleted model's name taken by a new one", {{"B", "B"}, {"", "A"}}, ""},
        {"blank rows do not count", {{"A", "A"}, {"", " "}, {"", ""}}, ""},
        {"the range's own section", {{"A", "header"}}, ModelNameProblem("header")},
        {"a bracket", {{"A", "CU [2]"}}, ModelNameProblem("CU [2]")},
    };
    for (const Case& c : cases) {
        // Each case starts from an editor without models, so only the rows from SetRows are
        // checked.
        TModelListEdit edit({});
        edit.SetRows(c.rows);
        EXPECT_EQ(edit.Check(), c.expected) << c.what;
    }
    // Any letter case of the caption section's name is refused, but only the whole name: "Headers"
    // passes.
    EXPECT_NE(ModelNameProblem("Header"), "");
    EXPECT_EQ(ModelNameProblem("Headers"), "");
}
