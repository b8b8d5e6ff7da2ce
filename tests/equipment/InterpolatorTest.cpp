#include "equipment/Interpolator.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelkaron;

namespace {

// Four evaporating (columns) by four condensing (rows) temperatures, steps of 10 K.
TCompData SmallTable()
{
    TCompData d;
    d.HasTable = true;
    d.TeAxis = {-20, -10, 0, 10};
    d.TcAxis = {30, 40, 50, 60};
    d.Flags = TIntMat(4, std::vector<std::int32_t>(4, 0));
    d.CapTable = {{1000, 1500, 2100, 2800}, {900, 1350, 1900, 2550}, {800, 1200, 1700, 2300}, {700, 1050, 1500, 2050}};
    d.PowTable = {{1.0, 1.1, 1.2, 1.3}, {1.2, 1.3, 1.4, 1.5}, {1.4, 1.5, 1.6, 1.7}, {1.6, 1.7, 1.8, 1.9}};
    return d;
}

struct Located {
    int code;
    double value;
};

Located At(const TCompData& d, double Te, double Tc)
{
    TInterpolator ip;
    ip.Locate(d, Te, Tc);
    return {static_cast<int>(ip.Code), ip.Interpolate(d.CapTable)};
}

} // namespace

TEST(Interpolator, NodesGiveTheTableValues)
{
    const TCompData d = SmallTable();
    TInterpolator ip;
    ip.Locate(d, -20, 30);
    EXPECT_EQ(ip.FracTe, 0.0);
    EXPECT_EQ(ip.FracTc, 0.0);
    EXPECT_EQ(ip.Interpolate(d.CapTable), 1000.0); // exactly
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            ip.Locate(d, d.TeAxis[j], d.TcAxis[i]);
            EXPECT_EQ(ip.Code, TInterpolatorCode::NoError);
            EXPECT_NEAR(ip.Interpolate(d.CapTable), d.CapTable[i][j], 1e-9);
            EXPECT_NEAR(ip.Interpolate(d.PowTable), d.PowTable[i][j], 1e-12);
        }
    }
}

TEST(Interpolator, InsideACellIsBilinear)
{
    const TCompData d = SmallTable();
    TInterpolator ip;
    ip.Locate(d, -7.5, 42); // cell (1, 1): s = 0.25, t = 0.2
    EXPECT_EQ(ip.IxTe, 1);
    EXPECT_EQ(ip.IxTc, 1);
    const double a = 1350, b = 1900, c = 1200, e = 1700, s = 0.25, t = 0.2;
    const double expected = (1 - s) * (1 - t) * a + s * (1 - t) * b + (1 - s) * t * c + s * t * e;
    EXPECT_NEAR(ip.Interpolate(d.CapTable), expected, 1e-9);
}

TEST(Interpolator, RangeCodesOutsideTheGrid)
{
    const TCompData d = SmallTable();
    struct Case {
        double Te, Tc;
        int code;
        double fracTe, fracTc;
    };
    const Case cases[] = {
        {-25, 30, 0, -0.5, 0},    // half a step before the first column: extrapolated, no warning
        {-25.1, 30, 2, -0.51, 0}, // a little further
        {25, 60, 3, 2.5, 1},      // 1.5 steps beyond the last column
        {-41, 30, 3, -2.1, 0},    // beyond two steps
        {-80, 30, 3, -3, 0},      // the fraction is limited to -3
        {-41, 66, 2, -2.1, 1.6},  // the condensing check replaces the evaporating one
        {-15, 20, 2, 0.5, -1},    {-15, 85, 3, 0.5, 3},
    };
    for (const Case& c : cases) {
        TInterpolator ip;
        ip.Locate(d, c.Te, c.Tc);
        SCOPED_TRACE(testing::Message() << "Te " << c.Te << " Tc " << c.Tc);
        EXPECT_NEAR(ip.FracTe, c.fracTe, 1e-12);
        EXPECT_NEAR(ip.FracTc, c.fracTc, 1e-12);
        EXPECT_EQ(static_cast<int>(ip.Code), c.code); // the number the command line prints
    }
    // Extrapolation from the nearest interval.
    TInterpolator ip;
    ip.Locate(d, -25, 30);
    EXPECT_NEAR(ip.Interpolate(d.CapTable), 1000 - 0.5 * 500, 1e-9);
}

TEST(Interpolator, FallingAxesAreLocatedTheSameWay)
{
    TCompData d = SmallTable();
    TCompData f = d;
    std::reverse(f.TeAxis.begin(), f.TeAxis.end());
    for (auto* m : {&f.CapTable, &f.PowTable})
        for (auto& row : *m)
            std::reverse(row.begin(), row.end());
    for (double Te : {-20.0, -13.0, -10.0, 4.0, 10.0, -24.0, 14.0}) {
        for (double Tc : {30.0, 47.0, 60.0}) {
            const Located rising = At(d, Te, Tc), falling = At(f, Te, Tc);
            EXPECT_EQ(rising.code, falling.code);
            EXPECT_NEAR(rising.value, falling.value, 1e-9) << Te << " " << Tc;
        }
    }
}

TEST(Interpolator, BadCellsGiveInvalidData)
{
    TCompData missing = SmallTable();
    missing.CapTable[1][1] = kMissingPoint; // node Te -10, Tc 40
    TCompData flagged = SmallTable();
    flagged.Flags[1][1] = 1;
    struct Case {
        const char* what;
        double Te, Tc;
        int missingCode, flaggedCode;
    };
    const Case cases[] = {
        {"nearest node is the missing one", -9, 41, 1, 1},
        {"strictly inside a cell with a bad corner", -5, 45, 1, 1},
        {"inside a cell without bad corners", 5, 55, 0, 0},
        {"on a column line through the bad node", -10, 45, 1, 1},
        {"on a row line through the bad node", -15, 40, 1, 1},
        {"on the column line, beside the bad cell", -10, 55, 0, 0},
        {"on a node beside the bad node", -10, 30, 0, 0},
        {"on a node diagonal to the bad node", -20, 30, 0, 0},
        {"on the bad node", -10, 40, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(missing, c.Te, c.Tc).code, c.missingCode);
        EXPECT_EQ(At(flagged, c.Te, c.Tc).code, c.flaggedCode);
    }
    // A range code is never replaced by the bad-cell verdict.
    EXPECT_EQ(At(missing, -30.1 + 0.05, 41).code, 2);
}

TEST(Interpolator, BadCellAtTheEdgeLooksAtANodeOnTheTable)
{
    TCompData d = SmallTable();
    d.CapTable[3][3] = kMissingPoint;
    // Half a step beyond the last row and column: the nearest node would lie
    // outside the table; it is taken at the table's edge.
    EXPECT_EQ(At(d, 15, 65).code, 1);
    EXPECT_EQ(At(d, 14, 64).code, 1);
}

TEST(Interpolator, UnusableTablesLeaveItReset)
{
    TCompData d = SmallTable();
    d.TeAxis.pop_back(); // no longer matches the matrices
    TInterpolator ip;
    ip.Locate(d, 0, 40);
    EXPECT_EQ(ip.Code, TInterpolatorCode::NoError);
    EXPECT_EQ(ip.IxTe, 0);
    EXPECT_FALSE(ip.Holds(0, 40));
    EXPECT_EQ(TInterpolator::CodeName(TInterpolatorCode::OutOfRange), "Out of range");
}
