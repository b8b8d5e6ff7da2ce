#include "thermo/AirCombin.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelkaron;

namespace {

// Index of a code in the window's code table.
int Index(char code) { return static_cast<int>(TAirCombin::kCodes.find(code)); }

TAirCombin Edited(const std::string& codes)
{
    TAirCombin c;
    for (char code : codes)
        c.PropertyEdited(Index(code));
    return c;
}

} // namespace

TEST(AirCombin, StartsWithDryBulbAndWetBulb)
{
    TAirCombin c;
    EXPECT_EQ(c.Order(), "tb");
    EXPECT_EQ(c.Mode(), 0);
    EXPECT_TRUE(c.InPair('t'));
    EXPECT_TRUE(c.InPair('b'));
}

TEST(AirCombin, TheLastTwoEditsChooseTheMode)
{
    const TAirCombin dbThenRh = Edited("tf");
    EXPECT_EQ(dbThenRh.Order(), "ftb");
    EXPECT_EQ(dbThenRh.Mode(), 3);
    EXPECT_TRUE(dbThenRh.InPair('f') && dbThenRh.InPair('t') && !dbThenRh.InPair('b'));

    const TAirCombin wbThenH = Edited("bh");
    EXPECT_EQ(wbThenH.Order(), "hbt");
    EXPECT_EQ(wbThenH.Mode(), 8);
}

TEST(AirCombin, UnusablePairsFallThroughToTheNextPair)
{
    // Humidity ratio and dew point measure the same thing: the dew point pairs with the dry bulb.
    const TAirCombin c = Edited("wd");
    EXPECT_EQ(c.Order(), "dwtb");
    EXPECT_EQ(c.Mode(), 4);
    EXPECT_TRUE(c.InPair('d') && c.InPair('t'));

    // Specific heat pairs with nothing; density pairs only with dry bulb and wet bulb.
    EXPECT_EQ(Edited("c").Mode(), 0);
    EXPECT_EQ(Edited("cr").Order(), "rctb");
    EXPECT_EQ(Edited("cr").Mode(), 7);
    EXPECT_EQ(Edited("fhr").Mode(), 7);
}

TEST(AirCombin, PressureAndIndicesOutsideTheTableChangeNothing)
{
    TAirCombin c = Edited("tf");
    for (int index : {0, -1, 11, 1000}) {
        c.PropertyEdited(index);
        EXPECT_EQ(c.Order(), "ftb") << index;
        EXPECT_EQ(c.Mode(), 3) << index;
    }
}

// Every pair of the window's table, edited one after the other (either order), gives its mode.
TEST(AirCombin, ModeOfEveryUsablePair)
{
    struct Pair {
        const char* codes;
        int mode;
    };
    const Pair pairs[] = {
        {"tb", 0},  {"th", 1},  {"tw", 2},  {"tf", 3},  {"td", 4},  {"tv", 5},  {"tr", 7},  {"bh", 8},  {"bw", 9},
        {"bf", 10}, {"bd", 11}, {"bv", 12}, {"bs", 13}, {"br", 14}, {"hw", 15}, {"hf", 16}, {"hd", 17}, {"hv", 18},
        {"hs", 19}, {"wf", 25}, {"ws", 26}, {"fd", 28}, {"fv", 29}, {"fs", 30}, {"ds", 31}, {"vs", 32},
    };
    for (const Pair& p : pairs) {
        const std::string forward = p.codes;
        const std::string backward = {forward[1], forward[0]};
        EXPECT_EQ(Edited(forward).Mode(), p.mode) << forward;
        EXPECT_EQ(Edited(backward).Mode(), p.mode) << backward;
    }
    // Pairs outside the table fall back on older edits.
    EXPECT_EQ(Edited("ts").Mode(), 13) << "the dry bulb fixes the saturation pressure: s pairs with b";
    EXPECT_EQ(Edited("tfts").Order(), "stfb");
    EXPECT_EQ(Edited("tfts").Mode(), 30);
    EXPECT_EQ(Edited("vd").Mode(), 4) << "v with d is unusable; d then pairs with t";
}
