/*
 * Tests TCoilMakers against a small catalogue written into a temporary folder. The tests cover the
 * list of makers, how each model inherits values from its item and from the built-in model, the
 * per-maker cache, lookup by code, model matching and text parsing, and saving. They also cover
 * what happens when a maker or the whole file is missing or broken. Each test builds a Db whose
 * text is written before any call is made on it, so an empty text stands for a missing file.
 * Messages go to a RecordingMessages, so a test can count and read what would be shown to the
 * user.
 */
#include "equipment/CoilMakers.h"

#include "base/Messages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// Two makers: "Alpha" with item-level defaults and overrides, "Beta" bare.
constexpr const char* kTwoMakers = R"(<?xml version="1.0"?>
<catalog kind="coil" version="1.0.0.0" developer="dorvaquinex">
  <item codestyle="2" name="item name" d="9">
    <maker>Alpha</maker>
    <range>fin and tube coil</range>
    <fin t="0.1200" mt="Al" f="1.1000"/>
    <tube mt="Cu" f="1.0000"/>
    <pat kind="in-line" sx="22.000" sy="25.400"/>
    <circ basis="depth"/>
    <model name="bare" d="3"/>
    <model name="no code">
      <tube id="8.9150" od="9.5250"/>
    </model>
    <model name="overrides" d="104">
      <fin t="0.1500" mt="Ale" f="oops"/>
      <tube id="12.5222" od="13.3350" mt="SS" f="1.5"/>
      <pat sx="33.000" sy="38.100" kind="STAGGERED"/>
      <circ basis="sideways"/>
    </model>
  </item>
  <item>
    <maker>Beta</maker>
    <model name="first" d="7"><tube id="8.9" od="9.5"/><pat sx="22" sy="25.4"/></model>
    <model name="four" d="4"><tube id="11.9" od="12.7"/><pat sx="27.5" sy="31.75"/></model>
    <model name="also four" d="4"><tube id="11.9" od="12.7"/><pat sx="27.5" sy="31.75"/></model>
  </item>
</catalog>
)";

// Members initialise in declaration order, so the folder exists and the path is set before makers
// is built; the constructor body then writes the text, and an empty text leaves no file at all.
struct Db {
    TempDir dir;
    RecordingMessages messages;
    std::string path = dir.file("CoilMakers.xml");
    TCoilMakers makers{path, messages};

    explicit Db(const std::string& text = kTwoMakers)
    {
        if (!text.empty())
            WriteFileText(path, text);
    }
};

// A missing file and a truncated, malformed one both give an empty maker list, and the malformed
// one also yields no models rather than a partial read.
TEST(CoilMakersTest, ListsMakersInFileOrder)
{
    Db db;
    EXPECT_EQ(db.makers.GetCoilMakers(), (std::vector<std::string>{"Alpha", "Beta"}));
    Db missing("");
    EXPECT_TRUE(missing.makers.GetCoilMakers().empty());
    Db broken("<catalog><item><maker>Alpha</maker>");
    EXPECT_TRUE(broken.makers.GetCoilMakers().empty());
    broken.makers.LoadMakerModels("Alpha");
    EXPECT_TRUE(broken.makers.MakerModels().empty());
}

// File values are in millimetres and come back in metres, for example t 0.1200 becomes 0.00012 and
// sx 22.000 becomes 0.022; a model inherits fin, tube, pattern and circuit settings from its item
// unless it sets them itself.
TEST(CoilMakersTest, ModelsInheritFromTheirItemAndTheBuiltInModel)
{
    Db db;
    db.makers.LoadMakerModels("ALPHA"); // the key ignores case
    const TMnfRecVec models = db.makers.MakerModels();
    ASSERT_EQ(models.size(), 3u);
    // A default-constructed record gives the values that neither the item nor the model supplies,
    // such as bare's tube diameters.
    const TMnfRec builtIn;

    const TMnfRec& bare = models[0];
    EXPECT_EQ(bare.Maker, "Alpha");
    EXPECT_EQ(bare.Name, "bare");
    EXPECT_EQ(bare.Code, 3);
    EXPECT_DOUBLE_EQ(bare.t, 0.00012);
    EXPECT_EQ(bare.FinMaterial, "Al");
    EXPECT_DOUBLE_EQ(bare.FinFactor, 1.1);
    EXPECT_EQ(bare.Pattern, 1);
    EXPECT_EQ(bare.CircuitBasis, 1);
    EXPECT_DOUBLE_EQ(bare.Sx, 0.022);
    EXPECT_DOUBLE_EQ(bare.Sy, 0.0254);
    EXPECT_DOUBLE_EQ(bare.ID, builtIn.ID); // neither item nor model has one
    EXPECT_DOUBLE_EQ(bare.OD, builtIn.OD);

    // No "d": code 0 even though the item has one.
    EXPECT_EQ(models[1].Code, 0);
    // An od of 9.5250 mm in the model gives 0.009525 m.
    EXPECT_DOUBLE_EQ(models[1].OD, 0.009525);

    const TMnfRec& o = models[2];
    EXPECT_EQ(o.Code, 104);
    EXPECT_DOUBLE_EQ(o.t, 0.00015);
    EXPECT_EQ(o.FinMaterial, "Ale");
    EXPECT_DOUBLE_EQ(o.FinFactor, 1.1) << "a malformed number leaves the inherited value";
    EXPECT_EQ(o.TubeMaterial, "SS");
    EXPECT_DOUBLE_EQ(o.TubeFactor, 1.5);
    // "STAGGERED" in capitals is still read, giving pattern 0, against 1 for the item's "in-line".
    EXPECT_EQ(o.Pattern, 0);
    EXPECT_EQ(o.CircuitBasis, 1) << "an unknown basis leaves the inherited value";

    // The code style comes from the item's codestyle attribute, and the maker name matches in any
    // case; Beta's item has none and gives 0.
    EXPECT_EQ(db.makers.ModelCodeStyle("alpha"), 2);
    EXPECT_EQ(db.makers.ModelCodeStyle("Beta"), 0);
}

TEST(CoilMakersTest, TheCacheReadsTheFileOncePerMaker)
{
    Db db;
    db.makers.LoadMakerModels("Beta");
    ASSERT_EQ(db.makers.MakerModels().size(), 3u);
    // An edit of the file does not reach a cache that holds the maker.
    std::string edited = kTwoMakers;
    // The replaced span is the 7 characters of "first" with its quotes, so only the first model's
    // name changes.
    edited.replace(edited.find("\"first\""), 7, "\"FIRST\"");
    WriteFileText(db.path, edited);
    // A differently cased name of the cached maker is still a hit, so the edit stays unseen.
    db.makers.LoadMakerModels("beta");
    EXPECT_EQ(db.makers.MakerModels()[0].Name, "first");
    // Another maker in between refills it.
    db.makers.LoadMakerModels("Alpha");
    db.makers.LoadMakerModels("Beta");
    EXPECT_EQ(db.makers.MakerModels()[0].Name, "FIRST");
    // A maker the file lacks empties the cache.
    db.makers.LoadMakerModels("Gamma");
    EXPECT_EQ(db.makers.CurrentMaker(), "Gamma");
    EXPECT_TRUE(db.makers.MakerModels().empty());
}

// For Beta, 104 is absent, so 104 - 100 = 4 is tried and gives "four", the earlier of its two
// code-4 models; 99 and 5 match nothing and fall to Beta's first model.
TEST(CoilMakersTest, FindModelByCodeTriesTheCodeThenTheCodeLessOneHundredThenTheFirst)
{
    Db db;
    EXPECT_EQ(db.makers.FindModelByCode("Alpha", 104).Name, "overrides");
    EXPECT_EQ(db.makers.FindModelByCode("Beta", 104).Name, "four");
    EXPECT_EQ(db.makers.FindModelByCode("Beta", 4).Name, "four");
    EXPECT_EQ(db.makers.FindModelByCode("Beta", 107).Name, "first") << "107 - 100 = 7";
    EXPECT_EQ(db.makers.FindModelByCode("Beta", 99).Name, "first");
    EXPECT_EQ(db.makers.FindModelByCode("Beta", 5).Name, "first");
    EXPECT_TRUE(db.messages.messages.empty());
}

TEST(CoilMakersTest, AMissingMakerIsReportedAndTheDefaultItemWritten)
{
    Db db;
    db.makers.LoadMakerModels("Alpha");
    // When the maker is unknown, the call returns the built-in model, shows one message, appends a
    // Default item to the file and makes Default the current maker.
    const TMnfRec found = db.makers.FindModelByCode("Nobody", 4);
    EXPECT_EQ(found, TMnfRec());
    ASSERT_EQ(db.messages.messages.size(), 1u);
    EXPECT_EQ(db.messages.messages[0],
              "There are no matching coils for Nobody in the database!\n"
              "You may need to re-install the program to correct the database.");
    EXPECT_EQ(db.makers.CurrentMaker(), "Default");
    EXPECT_EQ(db.makers.GetCoilMakers(), (std::vector<std::string>{"Alpha", "Beta", "Default"}));

    // The Default item reads back as the built-in model, and the other makers survived.
    TCoilMakers fresh(db.path, db.messages);
    fresh.LoadMakerModels("Default");
    ASSERT_EQ(fresh.MakerModels().size(), 1u);
    EXPECT_EQ(FormatModelLine(fresh.MakerModels()[0]), FormatModelLine(TMnfRec()));
    EXPECT_EQ(fresh.MakerModels()[0].Code, 4);
    fresh.LoadMakerModels("Alpha");
    EXPECT_EQ(fresh.MakerModels().size(), 3u);
}

// The third constructor argument makes the database read-only. With an existing file and with no
// file, a missing maker is reported once, saving fails, and the file's text and existence stay as
// they were.
TEST(CoilMakersTest, AReadOnlyDatabaseIsNeverWritten)
{
    // What solving and the command line use: a missing maker or database is
    // reported, and the data folder stays as it was.
    for (const char* text : {kTwoMakers, ""}) {
        Db db(text);
        TCoilMakers readOnly(db.path, db.messages, true);
        const std::string before = ReadFileText(db.path);
        EXPECT_EQ(readOnly.FindModelByCode("Nobody", 4), TMnfRec());
        EXPECT_EQ(db.messages.messages.size(), 1u);
        readOnly.LoadMakerModels("Alpha");
        EXPECT_FALSE(readOnly.SaveMakerModels("", true));
        EXPECT_EQ(ReadFileText(db.path), before);
        // The file exists only when the Db wrote non-empty text, so a missing database is not
        // created by the read-only instance.
        EXPECT_EQ(std::filesystem::exists(db.path), std::string(text).size() > 0);
    }
}

// Without read-only, a missing file is created holding the catalogue header and the Default item,
// after one message.
TEST(CoilMakersTest, AMissingDatabaseIsCreatedWithTheDefaultItem)
{
    Db db("");
    EXPECT_EQ(db.makers.FindModelByCode("Typical", 3), TMnfRec());
    EXPECT_EQ(db.messages.messages.size(), 1u);
    const std::string text = ReadFileText(db.path);
    EXPECT_NE(text.find("<catalog kind=\"coil\" version=\"1.0.0.0\" developer=\"dorvaquinex\">"), std::string::npos)
        << text;
    EXPECT_EQ(db.makers.GetCoilMakers(), std::vector<std::string>{"Default"});
}

// A file that cannot be parsed is left byte for byte; two messages are shown, and the second names
// the file's path.
TEST(CoilMakersTest, ABrokenDatabaseIsNeverReplaced)
{
    const std::string broken = "<catalog><item><maker>Alpha</maker><model name=\"x\"";
    Db db(broken);
    EXPECT_EQ(db.makers.FindModelByCode("Alpha", 3), TMnfRec());
    EXPECT_EQ(ReadFileText(db.path), broken);
    ASSERT_EQ(db.messages.messages.size(), 2u);
    EXPECT_NE(db.messages.messages[1].find(db.path), std::string::npos);
}

// Candidates are the models with the same geometry as the wanted record, and among them the score
// counts name, factors and materials. "four" and "also four" tie here and the later one wins. The
// wanted record keeps its own materials, SS and Ale, while its name and code come from the
// database.
TEST(CoilMakersTest, MatchModelPrefersSameGeometryThenScores)
{
    Db db;
    db.makers.LoadMakerModels("Beta");
    TMnfRec wanted = db.makers.MakerModels()[2]; // "also four"
    wanted.Name = "something else";
    wanted.TubeMaterial = "SS";
    wanted.FinMaterial = "Ale";
    // "four" and "also four" share the geometry and score alike: the later wins.
    EXPECT_TRUE(db.makers.MatchModel("Beta", wanted));
    EXPECT_EQ(wanted.Name, "also four");
    EXPECT_EQ(wanted.Code, 4);
    EXPECT_EQ(wanted.TubeMaterial, "SS");
    EXPECT_EQ(wanted.FinMaterial, "Ale");

    // A full score (name, factors, materials) is taken at once.
    TMnfRec exact = db.makers.MakerModels()[1];
    exact.Code = 99;
    EXPECT_TRUE(db.makers.MatchModel("beta", exact));
    EXPECT_EQ(exact.Name, "four");
    EXPECT_EQ(exact.Code, 4);
    EXPECT_EQ(exact.Maker, "Beta");
}

// With no model of the same geometry, MatchModel returns false but still fills the record. It uses
// the model with the wanted code, otherwise the first model, and keeps the requested materials
// either way.
TEST(CoilMakersTest, MatchModelWithoutSameGeometryFallsBackOnCodeThenFirst)
{
    Db db;
    TMnfRec wanted;
    wanted.Sx = 0.030; // no model has it
    wanted.Code = 4;
    wanted.TubeMaterial = "St";
    wanted.FinMaterial = "GI";
    EXPECT_FALSE(db.makers.MatchModel("Beta", wanted));
    EXPECT_EQ(wanted.Name, "four");
    EXPECT_EQ(wanted.TubeMaterial, "St");
    EXPECT_EQ(wanted.FinMaterial, "GI");

    wanted.Sx = 0.030;
    wanted.Code = 55;
    EXPECT_FALSE(db.makers.MatchModel("Beta", wanted));
    EXPECT_EQ(wanted.Name, "first");

    wanted.Sx = 0.030;
    wanted.Code = 4;
    // An unknown maker gives an empty list, so the record becomes the built-in model plus the
    // requested materials, and unlike FindModelByCode no message is shown.
    EXPECT_FALSE(db.makers.MatchModel("Nobody", wanted));
    TMnfRec expected;
    expected.TubeMaterial = "St";
    expected.FinMaterial = "GI";
    EXPECT_EQ(wanted, expected) << "an empty list gives the built-in model";
    EXPECT_TRUE(db.messages.messages.empty());
}

// Text that parses fully gives its own code and pattern. When parsing fails, the code used for the
// lookup depends on how far parsing got: 0 if the text is in the current layout, the code already
// read if the older layout fails after it, and 4 if parsing fails before any code.
TEST(CoilMakersTest, ParseModelTextFallsBackOnTheDatabase)
{
    Db db;
    const TMnfRec ok = db.makers.ParseModelText("Beta", "4i, 12.52, 13.33, 33, 38.1, 0.15, Cu, Al, 1, 0");
    EXPECT_EQ(ok.Code, 4);
    EXPECT_EQ(ok.Pattern, 1);
    EXPECT_EQ(ok.Maker, "Beta");

    // Current layout that fails: code 0, which Beta lacks, so its first model.
    EXPECT_EQ(db.makers.ParseModelText("Beta", "x, 1, 2, 3, 4, 5, Sideways, Cu, Al, 1, 1, 0").Name, "first");
    // Older layout failing after the code: that code.
    EXPECT_EQ(db.makers.ParseModelText("Beta", "4, 12.52, bad").Name, "four");
    // Failing before the code: code 4.
    EXPECT_EQ(db.makers.ParseModelText("Beta", "x4, 12.52").Name, "four");
    EXPECT_TRUE(db.messages.messages.empty());
}

// Saving rewrites the maker inside the existing catalogue: item attributes survive, and a model
// inheriting everything is written with only its name and code. The malformed "oops" factor is not
// written back, and reloading gives the same model lines, with the code-less model still at 0 and
// Beta untouched.
TEST(CoilMakersTest, SavedModelsReadBackAndWriteOnlyWhatDiffersFromTheItem)
{
    Db db;
    db.makers.LoadMakerModels("Alpha");
    const TMnfRecVec before = db.makers.MakerModels();
    ASSERT_TRUE(db.makers.SaveMakerModels("", false));

    const std::string text = ReadFileText(db.path);
    EXPECT_NE(text.find("codestyle=\"2\""), std::string::npos) << "item attributes survive";
    EXPECT_NE(text.find("<model name=\"bare\" d=\"3\">"), std::string::npos) << text;
    EXPECT_EQ(text.find("f=\"oops\""), std::string::npos);

    TCoilMakers fresh(db.path, db.messages);
    fresh.LoadMakerModels("Alpha");
    const TMnfRecVec after = fresh.MakerModels();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(FormatModelLine(after[i]), FormatModelLine(before[i])) << i;
    EXPECT_EQ(after[1].Code, 0);
    fresh.LoadMakerModels("Beta");
    EXPECT_EQ(fresh.MakerModels().size(), 3u);

    // Without the create flag nothing is written to a missing file.
    TempDir other;
    // Without the create flag, a save to a missing file fails and leaves no content there.
    EXPECT_FALSE(db.makers.SaveMakerModels(other.file("none.xml"), false));
    EXPECT_TRUE(ReadFileText(other.file("none.xml")).empty());
    // With it, a new catalogue holds only this maker.
    EXPECT_TRUE(db.makers.SaveMakerModels(other.file("new.xml"), true));
    TCoilMakers created(other.file("new.xml"), db.messages);
    EXPECT_EQ(created.GetCoilMakers(), std::vector<std::string>{"Alpha"});
    created.LoadMakerModels("Alpha");
    EXPECT_EQ(created.MakerModels().size(), 3u);
}

} // namespace

// TSharedFile pairs a shipped file with a user copy. Reading starts from the shipped file. The
// first write, here the Default item for an unknown maker, goes to the user copy, and the database
// path switches to that copy; the shipped file's text is unchanged.
TEST(CoilMakersTest, AnInstalledDatabaseGainsItsDefaultItemInTheUserCopy)
{
    TempDir dir;
    RecordingMessages messages;
    const TSharedFile file(dir.file("share/CoilMakers.xml"), dir.file("user/Dorvaquinex/Pelkaron/CoilMakers.xml"));
    std::filesystem::create_directories(dir.file("share"));
    WriteFileText(file.ShippedPath(), kTwoMakers);
    TCoilMakers makers(file, messages);
    EXPECT_EQ(makers.DatabasePath(), file.ShippedPath());

    EXPECT_EQ(makers.FindModelByCode("Nobody", 4), TMnfRec());
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(ReadFileText(file.ShippedPath()), kTwoMakers); // the installed file is never written
    EXPECT_EQ(makers.DatabasePath(), file.UserPath());
    EXPECT_EQ(makers.GetCoilMakers(), (std::vector<std::string>{"Alpha", "Beta", "Default"}));

    // A later run reads the user copy with every maker.
    TCoilMakers later(file, messages);
    later.LoadMakerModels("Alpha");
    EXPECT_EQ(later.MakerModels().size(), 3u);
    EXPECT_EQ(later.GetCoilMakers().back(), "Default");
}
