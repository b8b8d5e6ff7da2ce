#include "output/CompEnvelopeChart.h"

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CompFile.h"
#include "simulation/CUData.h"
#include "simulation/UnitGrid.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;
using pelkaron::test::SourceDataDir;
using pelkaron::test::TestDataDir;

namespace {

std::string FixturePath() { return (TestDataDir() / "compressors" / "EnvelopeFixture.cmp").string(); }

std::vector<TEnvPoint> Loop(std::initializer_list<std::pair<double, double>> corners)
{
    std::vector<TEnvPoint> loop;
    for (const auto& [te, tc] : corners)
        loop.push_back({te, tc});
    return loop;
}

/// Even-odd rule over every loop: inside the region, outside its holes.
bool InsideOutline(const TCompEnvelopeOutline& outline, double te, double tc)
{
    bool inside = false;
    for (const auto& loop : outline.Loops)
        for (std::size_t k = 1; k < loop.size(); ++k) {
            const TEnvPoint& a = loop[k - 1];
            const TEnvPoint& b = loop[k];
            if ((a.Tc > tc) != (b.Tc > tc) && te < a.Te + (tc - a.Tc) * (b.Te - a.Te) / (b.Tc - a.Tc))
                inside = !inside;
        }
    return inside;
}

} // namespace

TEST(CompEnvelopeChart, ATableWithRaggedEdgesAndAHole)
{
    TCompFileReader reader(FixturePath());
    TCompData data;
    ASSERT_TRUE(reader.Next(data));
    const TCompEnvelopeOutline outline = CompEnvelopeOutline(data, reader.Header());
    EXPECT_EQ(outline.Kind, TCompEnvelopeOutline::TKind::Table);
    EXPECT_FALSE(outline.Dashed());
    ASSERT_EQ(outline.Loops.size(), 2u);
    // The outside: steps at the low-temperature corners, a notch at the top right.
    // clang-format off
    EXPECT_EQ(outline.Loops[0], Loop({{-20, 20}, {20, 20}, {20, 60}, {10, 60}, {10, 70}, {-20, 70}, {-20, 60},
                                      {-30, 60}, {-30, 50}, {-40, 50}, {-40, 40}, {-30, 40}, {-30, 30}, {-20, 30},
                                      {-20, 20}}));
    // clang-format on
    // The hole around the node without a capacity (0 °C / 40 °C): the four cells that share it.
    EXPECT_EQ(outline.Loops[1], Loop({{-10, 30}, {-10, 50}, {10, 50}, {10, 30}, {-10, 30}}));
    // 42 nodes, of which 7 are flagged and 1 has no capacity.
    EXPECT_EQ(outline.RatedNodes.size(), 34u);
    EXPECT_EQ(outline.RatedNodes.front(), (TEnvPoint{-20, 20}));
    EXPECT_EQ(outline.RatedNodes.back(), (TEnvPoint{10, 70}));
    for (const TEnvPoint& p : {TEnvPoint{0, 40}, TEnvPoint{-40, 20}, TEnvPoint{20, 70}})
        EXPECT_EQ(std::count(outline.RatedNodes.begin(), outline.RatedNodes.end(), p), 0) << p.Te << "/" << p.Tc;
}

TEST(CompEnvelopeChart, TheOutlineIsWhereTheCompressorRates)
{
    TRefrigLib lib((SourceDataDir() / "RefLib8.rdf").string());
    SilentMessages messages;
    TComp comp(lib, messages);
    ASSERT_TRUE(comp.LoadByIndex(FixturePath(), 0));
    const TCompEnvelopeOutline outline = CompEnvelopeOutline(comp.Data(), comp.Header());
    // Inside the table, off the grid lines: the compressor's envelope test
    // holds exactly where the outline says.
    int inside = 0;
    for (double te = -39.5; te < 20; te += 2.5)
        for (double tc = 20.5; tc < 70; tc += 2.5) {
            const bool drawn = InsideOutline(outline, te, tc);
            EXPECT_EQ(comp.InEnvelope(te, tc), drawn) << te << "/" << tc;
            inside += drawn;
        }
    EXPECT_GT(inside, 200);
}

TEST(CompEnvelopeChart, RegionsThatTouchAtACornerGetALoopEach)
{
    TCompData data;
    data.HasTable = true;
    data.TeAxis = {-10, 0, 10};
    data.TcAxis = {30, 40, 50};
    data.Flags = {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}};
    data.CapTable = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    data.PowTable = data.CapTable;
    const TCompEnvelopeOutline outline = CompEnvelopeOutline(data, TCompHeader{});
    ASSERT_EQ(outline.Loops.size(), 2u);
    EXPECT_EQ(outline.Loops[0], Loop({{-10, 30}, {0, 30}, {0, 40}, {-10, 40}, {-10, 30}}));
    EXPECT_EQ(outline.Loops[1], Loop({{0, 40}, {10, 40}, {10, 50}, {0, 50}, {0, 40}}));

    // No rated cell at all: nodes but no outline; a table that does not fit its axes: nothing.
    data.Flags = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
    const TCompEnvelopeOutline dots = CompEnvelopeOutline(data, TCompHeader{});
    EXPECT_TRUE(dots.Loops.empty());
    EXPECT_EQ(dots.RatedNodes.size(), 5u);
    data.CapTable.pop_back();
    EXPECT_EQ(CompEnvelopeOutline(data, TCompHeader{}).Kind, TCompEnvelopeOutline::TKind::None);
}

TEST(CompEnvelopeChart, APolynomialShowsTheFilesLimitsDashed)
{
    TCompData data;
    data.HasPolynomial = true;
    TCompHeader header;
    header.TeMin = -40;
    header.TeMax = 12.5;
    header.TcMin = 25;
    header.TcMax = 65;
    const TCompEnvelopeOutline outline = CompEnvelopeOutline(data, header);
    EXPECT_EQ(outline.Kind, TCompEnvelopeOutline::TKind::Polynomial);
    EXPECT_TRUE(outline.Dashed());
    ASSERT_EQ(outline.Loops.size(), 1u);
    EXPECT_EQ(outline.Loops[0], Loop({{-40, 25}, {12.5, 25}, {12.5, 65}, {-40, 65}, {-40, 25}}));
    EXPECT_TRUE(outline.RatedNodes.empty());
    // A record without data has nothing to draw.
    EXPECT_EQ(CompEnvelopeOutline(TCompData{}, header).Kind, TCompEnvelopeOutline::TKind::None);
}

TEST(CompEnvelopeChart, SolvedPointsAreMarkedValidOrNot)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TCUDataNum num;
    num.Te = {0, -10};
    num.Ta = {30, 40};
    num.Tc = {{45.5, 44.0}, {0, 0}};
    num.Valid = {{0, 0}, {1, 1}};
    TGridDiagnostics diagnostics;
    diagnostics.Tc = {{45.5, 44.0}, {58.25, nan}}; // the last point found no balance
    EXPECT_EQ(SolvedEnvelopeMarks(num, &diagnostics),
              (std::vector<TEnvelopeMark>{{{0, 45.5}, true}, {{0, 58.25}, false}, {{-10, 44.0}, true}}));
    // Results read back from a range file carry no diagnostics: only the valid points.
    EXPECT_EQ(SolvedEnvelopeMarks(num, nullptr), (std::vector<TEnvelopeMark>{{{0, 45.5}, true}, {{-10, 44.0}, true}}));
    EXPECT_TRUE(SolvedEnvelopeMarks(TCUDataNum{}, &diagnostics).empty());

    TCompEnvelopeOutline outline;
    outline.Loops.push_back(Loop({{-40, 25}, {10, 25}, {10, 60}, {-40, 25}}));
    const std::vector<TEnvelopeMark> marks = SolvedEnvelopeMarks(num, &diagnostics);
    EXPECT_EQ(EnvelopeBox(outline, TEnvPoint{5, 48}, marks), (TEnvBox{-40, 10, 25, 60}));
    EXPECT_EQ(EnvelopeBox(outline, TEnvPoint{15, 70}, {}), (TEnvBox{-40, 15, 25, 70}));
    EXPECT_EQ(EnvelopeBox(TCompEnvelopeOutline{}, std::nullopt, {}), std::nullopt);
}
