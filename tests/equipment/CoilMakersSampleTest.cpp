// The shipped sample database data/CoilMakers.xml.

#include "equipment/CoilMakers.h"

#include "base/Messages.h"
#include "equipment/FinAndTube.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// The shipped sample database, copied so that no test can change it.
struct SampleDb {
    // Members initialise before the constructor body runs, so makers already holds the path when
    // the shipped file is copied to it.
    TempDir dir;
    RecordingMessages messages;
    std::string path = dir.file("CoilMakers.xml");
    TCoilMakers makers{path, messages};
    SampleDb() { WriteFileText(path, ReadFileText(pelkaron::test::SourceDataDir() / "CoilMakers.xml")); }
};

// Every maker and model in the shipped file must apply to a condenser geometry, map back to the
// same model, and survive a trip through its text line; together the makers must use code styles 1
// to 5.
TEST(CoilMakersSampleTest, EveryMakerAndModelGivesAUsableCoil)
{
    SampleDb db;
    const std::vector<std::string> makers = db.makers.GetCoilMakers();
    ASSERT_GE(makers.size(), 5u);
    EXPECT_EQ(makers[0], "Typical");
    std::set<int> styles;
    for (const std::string& maker : makers) {
        SCOPED_TRACE(maker);
        styles.insert(db.makers.ModelCodeStyle(maker));
        db.makers.LoadMakerModels(maker);
        const TMnfRecVec models = db.makers.MakerModels();
        EXPECT_GE(models.size(), 2u);
        for (const TMnfRec& m : models) {
            SCOPED_TRACE(m.Name);
            EXPECT_GT(m.Code, 0);
            TFinAndTube g(&db.makers, caCD);
            g.SetSizeText("686 x 1400 3r 8f 9c");
            TModelRec r = g.Rec();
            // The model is copied into a record taken from the geometry, so only the model's
            // fields change before AssignModel.
            TakeMakerModel(r, m);
            EXPECT_TRUE(g.AssignModel(r));
            EXPECT_EQ(MakerModelOf(g.Rec()), m) << "materials must be known names";
            EXPECT_FALSE(g.ModelCode().empty());
            // The model's text line leads back to the model itself.
            TMnfRec again = db.makers.ParseModelText(maker, FormatModelLine(m));
            EXPECT_TRUE(db.makers.MatchModel(maker, again));
            EXPECT_EQ(again.Name, m.Name);
        }
    }
    EXPECT_EQ(styles, (std::set<int>{1, 2, 3, 4, 5}));
    // A sound sample database raises no messages while it is loaded, matched and parsed.
    EXPECT_TRUE(db.messages.messages.empty());
}

TEST(CoilMakersSampleTest, TheDefaultCondenserResolves)
{
    SampleDb db;
    // Tube codes 3, 4 and 0 must all resolve to Typical with the 0.686 m height and 3 rows from
    // the size text.
    for (int tubeCode : {3, 4, 0}) {
        SCOPED_TRACE(tubeCode);
        TFinAndTube g(&db.makers, "Typical", "686 x 1400 x 3r x 8f (9c)", caCD, tubeCode);
        EXPECT_EQ(g.TakeError(), 0);
        EXPECT_EQ(g.Rec().Mnf, "Typical");
        EXPECT_DOUBLE_EQ(g.Rec().fHeight, 0.686);
        EXPECT_EQ(g.Rec().Rows, 3);
    }
    // An empty maker model line (a new range file) takes Typical's first model.
    TFinAndTube g(&db.makers, "Typical", "686 x 1400 x 3r x 8f (9c)", caCD, 4);
    // An empty model line takes Typical's first model.
    g.AssignMakerModel("Typical", "");
    EXPECT_EQ(g.Rec().Model, "3/8 inch");
    EXPECT_EQ(g.TubesHigh(), 27);
    // 27 tubes high times 3 rows gives 81 tubes.
    EXPECT_EQ(g.TubeCount(), 81);
    EXPECT_EQ(g.ConnOpposite(), 1);
    EXPECT_EQ(g.ModelCode(), "3 ACC 27 x 1400 x 3r x 8.00f - 9c (Cu/Al/GI)");
    EXPECT_TRUE(db.messages.messages.empty());
    // The copy must be unchanged byte for byte, so resolving never rewrites the database.
    EXPECT_EQ(ReadFileText(db.path), ReadFileText(pelkaron::test::SourceDataDir() / "CoilMakers.xml"));
}

} // namespace
