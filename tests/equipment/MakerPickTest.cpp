// The coil maker picker's rows and its choice of the best row.

#include "equipment/MakerPick.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TMnfRec Model(std::string name, double id_mm, double fc = 1.0, std::string tube = "Cu")
{
    TMnfRec m;
    m.Name = std::move(name);
    m.ID = id_mm / 1000.0;
    m.FinFactor = fc;
    m.TubeMaterial = std::move(tube);
    return m;
}

// The coil: the built-in 1/2 inch model (its fin thickness that of the database model).
TModelRec Current()
{
    TModelRec rec;
    TakeMakerModel(rec, TMnfRec{});
    return rec;
}

} // namespace

TEST(MakerPick, RowsAreTheModelLinesColumns)
{
    const auto rows = MakerModelRows({TMnfRec{}, Model("7 mm, grooved", 6.5)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"1/2 inch", "12.5222", "13.3350", "33.0000", "38.1000", "0.1500", "Staggered",
                                        "Cu", "Al", "1.0000", "1.0000", "0"}));
    EXPECT_EQ(rows[1][mcModel], "7 mm, grooved"); // a comma in a name stays in the name
    EXPECT_EQ(rows[1].size(), static_cast<std::size_t>(kMakerColumnCount));
    EXPECT_EQ(CurrentTubeText(Current()),
              "Default, 1/2 inch, 12.5222, 13.3350, 33.00, 38.10, 0.1500, Staggered, Cu, Al, 1.000, 1.000, 0");
}

TEST(MakerPick, ScoresCandidatesByNameFactorsAndMaterials)
{
    const TModelRec current = Current();
    const auto rows = MakerModelRows(
        {TMnfRec{}, Model("other", 12.5222), Model("1/2 inch", 12.5222, 1.1, "Al"), Model("1/2 inch", 11.0)});
    EXPECT_EQ(ScoreMakerRow(rows[0], current), 9);
    EXPECT_EQ(ScoreMakerRow(rows[1], current), 6);
    EXPECT_EQ(ScoreMakerRow(rows[2], current), 6);  // name 3, tube factor 2, fin material 1
    EXPECT_EQ(ScoreMakerRow(rows[3], current), -1); // another tube: no candidate
    std::vector<std::string> noBasis = rows[0];
    noBasis[mcBasis] = "";
    EXPECT_EQ(ScoreMakerRow(noBasis, current), 9); // an empty CB counts as 0
}

TEST(MakerPick, AFullScoreIsTakenAtOnceElseTheLastBest)
{
    const TModelRec current = Current();
    // A full score wins even when a later row scores 9 too.
    EXPECT_EQ(BestMakerRow(MakerModelRows({Model("x", 11), TMnfRec{}, Model("other", 12.5222), TMnfRec{}}), current, 0),
              1);
    // Equal scores below 9: the later row.
    EXPECT_EQ(BestMakerRow(MakerModelRows({Model("a", 12.5222), Model("b", 12.5222), Model("x", 11)}), current, 0), 1);
    // No candidate: the selection stays.
    EXPECT_EQ(BestMakerRow(MakerModelRows({Model("x", 11), Model("y", 10)}), current, 0), 0);
    EXPECT_EQ(BestMakerRow({}, current, -1), -1);
}
