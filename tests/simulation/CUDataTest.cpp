// Result texts in the user's units and the out-of-range verdict.

#include "simulation/CUData.h"

#include "units/UnitSettings.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

/// rows × columns of results, every cell valid with Qe 10 kW, Qc 13 kW,
/// Pw 3 kW and Tc 48 °C.
TCUDataNum Results(std::size_t rows, std::size_t columns)
{
    TCUDataNum num;
    num.Te.assign(columns, 0.0);
    num.Ta.assign(rows, 30.0);
    // The helper sets only the four value matrices, so every cell keeps the Valid value that
    // ResizeResults gave it. The tests below read that value ("0") as valid.
    ResizeResults(num, rows, columns);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j) {
            num.Qe[i][j] = 10.0;
            num.Qc[i][j] = 13.0;
            num.Pw[i][j] = 3.0;
            num.Tc[i][j] = 48.0;
        }
    return num;
}

void Invalidate(TCUDataNum& num, std::size_t i, std::size_t j)
{
    // A Valid flag of 1 marks the cell invalid. Its values are zeroed so that a negative check
    // cannot be what trips the verdict.
    num.Valid[i][j] = 1;
    num.Qe[i][j] = num.Qc[i][j] = num.Pw[i][j] = num.Tc[i][j] = 0.0;
}

} // namespace

TEST(ResultTexts, ValidCellsInTheUsersUnitsAndInvalidCellsEmpty)
{
    TUnitSettings units;
    TCUDataNum num = Results(2, 3);
    num.Te = {10.0, 5.0, 0.0};
    num.Ta = {34.0, 36.0};
    // Non-round values make the number of decimals visible in the formatted text.
    num.Qe[0][0] = 12.345;
    num.Pw[0][0] = 4.321;
    Invalidate(num, 1, 2);
    const TCUDataStr str = BuildResultTexts(num, units);

    EXPECT_EQ(str.Te,
              (TStringDynArray{units.Temperature().FormatDisplay(0, 10.0), units.Temperature().FormatDisplay(0, 5.0),
                               units.Temperature().FormatDisplay(0, 0.0)}));
    ASSERT_EQ(str.Ta.size(), 2u);
    EXPECT_EQ(str.Qe[0][0], units.Cooling().FormatDisplay(0, 12.345));
    EXPECT_EQ(str.Pw[0][0], units.Power().FormatDisplay(1, 4.321));
    // The power text carries one more decimal than the cooling text, so formatting at precision 0
    // gives a different string.
    EXPECT_NE(str.Pw[0][0], units.Power().FormatDisplay(0, 4.321)); // one more decimal
    EXPECT_EQ(str.Tc[0][1], units.Temperature().FormatDisplay(0, 48.0));
    EXPECT_EQ(str.Valid[0][0], "0");
    EXPECT_EQ(str.Valid[1][2], "1");
    // An invalid cell shows empty texts in every value matrix. Only its Valid text reports it.
    for (const TStrMat* m : {&str.Qc, &str.Pw, &str.Qe, &str.Tc})
        EXPECT_EQ((*m)[1][2], "");
}

TEST(ResultTexts, FollowTheChosenDisplayUnits)
{
    TUnitSettings units;
    units.ApplyImperial();
    TCUDataNum num = Results(1, 1);
    num.Te = {0.0};
    const TCUDataStr str = BuildResultTexts(num, units);
    EXPECT_EQ(str.Te[0], units.Temperature().FormatDisplay(0, 0.0));
    // 0 °C formats as 32 °F once the imperial units are applied.
    EXPECT_EQ(str.Te[0].substr(0, 2), "32"); // °F
}

TEST(OutOfRange, MoreThanAThirdOfInvalidCellsOrANegativeValue)
{
    TUnitSettings units;
    struct Case {
        std::size_t rows, columns, invalid;
        bool outOfRange;
    };
    // A table is out of range when more than 0.33 of its cells are invalid. For example, 3 of 9 is
    // 0.333, which is out of range, while 2 of 9 (0.222) and 1 of 4 (0.25) are not.
    const Case cases[] = {
        {3, 3, 3, true},                   // 0.333 > 0.33
        {3, 3, 2, false},                  // 0.222
        {2, 2, 1, false},                  // 0.25
        {2, 2, 2, true},  {3, 3, 9, true}, // every cell invalid
        {1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invalid << " of " << c.rows * c.columns);
        TCUDataNum num = Results(c.rows, c.columns);
        for (std::size_t k = 0; k < c.invalid; ++k)
            Invalidate(num, k / c.columns, k % c.columns);
        EXPECT_EQ(ResultsOutOfRange(num, BuildResultTexts(num, units)), c.outOfRange);
    }

    TCUDataNum num;
    // With no rows or columns there are no invalid cells to count, and the verdict is false.
    EXPECT_FALSE(ResultsOutOfRange(num, BuildResultTexts(num, units))); // no table at all

    // A single slightly negative Qe, Qc or Pw in an otherwise valid table is enough to flag it. Tc
    // is not part of this check.
    for (TFloatMat TCUDataNum::*m : {&TCUDataNum::Qe, &TCUDataNum::Qc, &TCUDataNum::Pw}) {
        TCUDataNum negative = Results(2, 2);
        (negative.*m)[1][1] = -0.001;
        EXPECT_TRUE(ResultsOutOfRange(negative, BuildResultTexts(negative, units)));
    }
}
