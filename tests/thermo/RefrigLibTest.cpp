/*
 * Exercises TRefrigLib, which answers refrigerant properties from a built-in R22 record or from a
 * section of an .rdf data file read when the library is created. The tests check the R22 reference
 * values, the status left by the latest problem, the sorted name list with lookups by name, index
 * and number, and how a selected section overrides the R22 defaults. The fixture writes kLibrary
 * into a fresh temporary folder before each test, so every library built from path() sees the same
 * four sections. Later tests check that remembered answers and failed loads do not mix data
 * between refrigerants.
 */
#include "thermo/RefrigLib.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

using namespace pelkaron;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// A small data file: R22 as shipped is not needed, the built-in record is the
// default of every key. Sections are written out of order on purpose.
const char* kLibrary = R"(; test refrigerants
[Zeta]
InternalNumber=30
RNumber=Zeta
ChemicalName=test blend
Formula=Z
TCrit=80
TMax=50
dp=21.0, -2000, 250
bp=21.2, -2000, 250

[alpha]
InternalNumber=10
RNumber=Alpha
ul=0,0,0,0
kl=0.0, 0.0, 0.0, 0.0
uv="0.0", 0.0 0.0,0.0

[Cold]
InternalNumber=20
RNumber=Cold
TMin=-300
lh=1, 2, 3, 4, 5, 6

[Twin]
InternalNumber=20
RNumber=Twin
)";

class RefrigLibFile : public ::testing::Test {
protected:
    // SetUp runs before each test body, so the file exists before any TRefrigLib in the test reads
    // it.
    void SetUp() override { WriteFileText(dir.path() / "RefLib8.rdf", kLibrary); }
    std::string path() const { return dir.file("RefLib8.rdf"); }
    TempDir dir;
};

} // namespace

// With no data file the library still works: it keeps built-in R22, reports kNotFound and lists no
// names. Results are in SI units, scaled by 0.001 to compare in kPa and kJ/kg.
TEST(RefrigLib, BuiltInR22MeetsItsReferenceValues)
{
    TempDir dir;
    TRefrigLib lib(dir.file("missing.rdf")); // no file: R22 alone, built in
    EXPECT_EQ(lib.Refrigerant(), "R22");
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);
    EXPECT_TRUE(lib.Names().empty());
    EXPECT_EQ(lib.Data(), BuiltInR22());
    EXPECT_EQ(lib.Description(), "R22 (chlorodifluoromethane, CHClF2)");

    EXPECT_NEAR(lib.SatPressure(0) * 0.001, 499.7, 0.05);
    EXPECT_NEAR(lib.SatPressure(40) * 0.001, 1540.3, 0.05);
    EXPECT_NEAR(lib.LiquidEnthalpy(0) * 0.001, 200.0054, 1e-9);
    EXPECT_NEAR(lib.VaporEnthalpy(0) * 0.001, 405.04, 0.005);
    // Latent heat is the vapour enthalpy minus the liquid enthalpy at the same temperature, both
    // in J/kg.
    EXPECT_NEAR(lib.LatentHeat(0), lib.VaporEnthalpy(0) - lib.LiquidEnthalpy(0), 1e-9);
    EXPECT_NEAR(lib.VaporVolume(0), 0.04710, 0.000005);
    // LiquidVolume is in m³/kg, so its inverse is the liquid density in kg/m³.
    EXPECT_NEAR(1.0 / lib.LiquidVolume(0), 1281.4, 0.05);
    EXPECT_NEAR(lib.SuperheatEnthalpy(0, 10) * 0.001, 412.21, 0.005);
    // Arguments are evaporating, condensing and suction temperature, so this is 10 K of superheat
    // at 0 °C evaporating and 40 °C condensing.
    EXPECT_NEAR(lib.IsentropicWork(0, 40, 10) * 0.001, 29.63, 0.005);
    // DewTemperature inverts SatPressure to within 1e-9 K.
    EXPECT_NEAR(lib.DewTemperature(lib.SatPressure(-25)), -25, 1e-9);
    EXPECT_DOUBLE_EQ(lib.CriticalPressure(), 4990e3);
    EXPECT_NEAR(lib.MaxTemperature(), 88.88, 1e-9);
    EXPECT_DOUBLE_EQ(lib.MinTemperature(), -60);
    // Transport properties in SI: Pa·s and W/(m·K).
    EXPECT_NEAR(lib.LiquidViscosity(0), 215.9089e-6, 1e-12);
    EXPECT_NEAR(lib.VaporViscosity(0), 11.36384e-6, 1e-12);
    EXPECT_NEAR(lib.LiquidConductivity(0), 0.09474255, 1e-12);
    EXPECT_NEAR(lib.LiquidCp(0), 1169.949, 1e-9);
    // None of the property calls above hit a problem, so the kNotFound from construction is left
    // in place.
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound); // nothing above was a problem
}

// At zero superheat the superheat forms must give the saturated vapour values.
// SuperheatEnthalpy(Ts, Ts) must equal VaporEnthalpy, and SuperheatVolume at the dew temperature
// must equal VaporVolume. R22 has no glide, as checked at 10 °C.
TEST(RefrigLib, SuperheatFormsMeetSaturationAtZeroSuperheat)
{
    TRefrigLib lib("");
    for (double Ts : {-40.0, -10.0, 0.0, 25.0, 60.0}) {
        EXPECT_NEAR(lib.SuperheatEnthalpy(Ts, Ts), lib.VaporEnthalpy(Ts), 1e-9) << Ts;
        const double P = lib.SatPressure(Ts);
        EXPECT_NEAR(lib.SuperheatVolume(P, lib.DewTemperature(P)), lib.VaporVolume(Ts), 1e-12) << Ts;
    }
    EXPECT_DOUBLE_EQ(lib.Glide(lib.SatPressure(10)), 0.0);
}

TEST(RefrigLib, SuperheatTemperatureInvertsSuperheatEnthalpy)
{
    // The search's tolerance is 0.001 J/kg on the enthalpy; with a vapour cp
    // of 600..800 J/(kg·K) that is about 2e-6 K.
    TRefrigLib lib("");
    for (double Ts = -40.0; Ts <= 10.0; Ts += 2.5) {
        const double P = lib.SatPressure(Ts);
        const double Tdew = lib.DewTemperature(P);
        for (double sh : {0.0, 0.5, 2.0, 4.999, 5.0, 5.5, 7.0, 10.0, 17.3, 25.0, 40.0, 60.0}) {
            const double h = lib.SuperheatEnthalpy(Tdew, Tdew + sh);
            // Feeding the enthalpy back must recover Tdew + sh to within 1e-4 K, which is looser
            // than the roughly 2e-6 K that the search tolerance implies.
            EXPECT_NEAR(lib.SuperheatTemperature(P, h, 0.0), Tdew + sh, 1e-4) << Ts << " + " << sh;
        }
    }
    // After every search in the loop, the status must show neither a failed search nor an input
    // below saturation.
    EXPECT_NE(lib.Status(), TRefrigLib::kNoConvergence);
    EXPECT_NE(lib.Status(), TRefrigLib::kBelowSaturation);
}

// Each call overwrites Status with its own problem, so every check follows the call just before
// it. In IsentropicWork(10, 5, 15) the condensing temperature lies below the evaporating one,
// which gives kNegativeLift.
TEST(RefrigLib, StatusRecordsTheLatestProblem)
{
    TRefrigLib lib("");
    lib.SuperheatEnthalpy(10, 5);
    EXPECT_EQ(lib.Status(), TRefrigLib::kBelowSaturation);
    lib.IsentropicWork(10, 5, 15);
    EXPECT_EQ(lib.Status(), TRefrigLib::kNegativeLift);
    lib.SuperheatVolume(lib.SatPressure(0), -1);
    EXPECT_EQ(lib.Status(), TRefrigLib::kBelowSaturation);
    // An enthalpy search that cannot converge (NaN target) says so.
    lib.SuperheatTemperature(lib.SatPressure(0), std::nan(""), 0);
    EXPECT_EQ(lib.Status(), TRefrigLib::kNoConvergence);
}

// Names are sorted ignoring case, so "alpha" comes before "Cold" even though plain byte order
// would put capitals first. RefrigNumberOf also matches ignoring case and gives -1 for an unknown
// name. RefrigIndexOf gives 0 and RefrigNameOf gives "R22" for an unknown number.
TEST_F(RefrigLibFile, NameListIsSortedIgnoringCaseWithNumbers)
{
    TRefrigLib lib(path());
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"alpha", "Cold", "Twin", "Zeta"}));
    EXPECT_EQ(lib.RefrigNumberOf("ZETA"), 30);
    EXPECT_EQ(lib.RefrigNumberOf("R404A"), -1);
    // Cold (index 1) and Twin (index 2) both carry 20, and the first one in sorted order wins.
    EXPECT_EQ(lib.RefrigIndexOf(20), 1); // the first of two sections with 20
    EXPECT_EQ(lib.RefrigIndexOf(99), 0);
    EXPECT_EQ(lib.RefrigNameOf(20), "Cold");
    EXPECT_EQ(lib.RefrigNameOf(99), "R22");
    // The file has no R22 section: built-in R22, not found, not listed.
    EXPECT_EQ(lib.Refrigerant(), "R22");
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);
    // A RefIndex of -1 marks the current refrigerant as not being in the list.
    EXPECT_EQ(lib.RefIndex(), -1);
}

// SetRefrigerant matches ignoring case, but Refrigerant() returns the section's RNumber spelling.
// RefIndex is the position of the section in the sorted names.
TEST_F(RefrigLibFile, SelectingLoadsTheSectionOverR22Defaults)
{
    TRefrigLib lib(path());
    lib.SetRefrigerant("zeta");
    EXPECT_EQ(lib.Refrigerant(), "Zeta");
    EXPECT_EQ(lib.RefIndex(), 3);
    EXPECT_EQ(lib.RefNumber(), 30);
    EXPECT_EQ(lib.Description(), "Zeta (test blend, Z)");
    EXPECT_DOUBLE_EQ(lib.CriticalTemperature(), 80);
    // 0.8 × 80 + 0.2 × 50 = 74 °C.
    EXPECT_DOUBLE_EQ(lib.MaxTemperature(), 0.8 * 80 + 0.2 * 50);
    EXPECT_EQ(lib.Data().lh, BuiltInR22().lh); // missing keys keep R22's values
    // Zeta's dp and bp differ in their first coefficient (21.0 against 21.2), so its dew and
    // bubble pressures differ.
    EXPECT_GT(lib.Glide(2e5), 0.0);            // bubble line differs from the dew line

    lib.SetRefrigerant("Cold");
    // TMin=-300 gives -273, so the minimum temperature is clamped at -273 °C.
    EXPECT_DOUBLE_EQ(lib.MinTemperature(), -273);
    EXPECT_EQ(lib.Data().lh, (std::array<double, 4>{1, 2, 3, 4})); // extra values ignored
    // Cold has no TCrit key, so it gets R22's 96.1 and not Zeta's 80: each load starts again from
    // BuiltInR22.
    EXPECT_DOUBLE_EQ(lib.Data().TCrit, 96.1);                      // the previous record does not leak
}

TEST(RefrigLib, RememberedAnswersBelongToTheCurrentRefrigerant)
{
    // The library remembers its last saturation pressures, dew temperatures,
    // vapour volumes and compression works; a change of refrigerant must not
    // answer from what the previous one gave.
    const std::string shipped = (test::SourceDataDir() / "RefLib8.rdf").string();
    // Two reference libraries never change refrigerant, while lib switches back and forth between
    // R22 and R448A.
    TRefrigLib r22(shipped);
    TRefrigLib r448a(shipped);
    r448a.SetRefrigerant("R448A");
    TRefrigLib lib(shipped);
    using Property = double (*)(TRefrigLib&);
    const Property properties[] = {
        [](TRefrigLib& l) { return l.SatPressure(10); },
        [](TRefrigLib& l) { return l.DewTemperature(5e5); },
        [](TRefrigLib& l) { return l.VaporVolume(10); },
        [](TRefrigLib& l) { return l.IsentropicWork(0, 40, 7); },
    };
    for (Property property : properties) {
        lib.SetRefrigerant("R22");
        EXPECT_EQ(property(lib), property(r22));
        EXPECT_EQ(property(lib), property(r22)); // asked again: the same answer
        lib.SetRefrigerant("R448A");
        EXPECT_EQ(property(lib), property(r448a));
        // A different answer for R448A shows that lib did not answer from what R22 gave.
        EXPECT_NE(property(lib), property(r22));
    }

    // A remembered answer sets the status the computation set.
    const double p0 = lib.SatPressure(0);
    for (int round = 0; round < 2; ++round) {
        lib.IsentropicWork(10, 5, 15);
        EXPECT_EQ(lib.Status(), TRefrigLib::kNegativeLift);
        lib.SuperheatVolume(p0, -1);
        EXPECT_EQ(lib.Status(), TRefrigLib::kBelowSaturation);
        lib.IsentropicWork(10, 5, 15);
        EXPECT_EQ(lib.Status(), TRefrigLib::kNegativeLift);
        lib.IsentropicWork(0, 40, -5); // suction gas below saturation
        EXPECT_EQ(lib.Status(), TRefrigLib::kBelowSaturation);
        // The kNegativeLift set here must be replaced by the repeated SuperheatVolume call.
        lib.IsentropicWork(10, 5, 15);
        lib.SuperheatVolume(p0, -1);
        EXPECT_EQ(lib.Status(), TRefrigLib::kBelowSaturation);
    }
}

// An unknown name drops the current section and returns to built-in R22, with kNotFound and
// RefIndex -1.
TEST_F(RefrigLibFile, UnknownNameGivesR22AndStatusOne)
{
    TRefrigLib lib(path());
    lib.SetRefrigerant("Zeta");
    lib.SetRefrigerant("R999");
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);
    EXPECT_EQ(lib.Data(), BuiltInR22());
    EXPECT_EQ(lib.RefIndex(), -1);
    // Zeta is no longer current, so choosing it again loads it.
    lib.SetRefrigerant("Zeta");
    EXPECT_EQ(lib.Refrigerant(), "Zeta");
    EXPECT_DOUBLE_EQ(lib.CriticalTemperature(), 80);
}

// Every section is read when the library is constructed. The file is deleted after Zeta is
// selected, yet Cold still loads.
TEST_F(RefrigLibFile, SelectionUsesTheFileAsReadOnCreation)
{
    TRefrigLib lib(path());
    lib.SetRefrigerant("Zeta");
    // Neither re-selecting the current refrigerant nor choosing another one
    // goes back to the file.
    std::filesystem::remove(path());
    lib.SetRefrigerant("ZETA");
    EXPECT_EQ(lib.Refrigerant(), "Zeta");
    EXPECT_DOUBLE_EQ(lib.CriticalTemperature(), 80);
    lib.SetRefrigerant("Cold");
    EXPECT_EQ(lib.Refrigerant(), "Cold");
    EXPECT_DOUBLE_EQ(lib.MinTemperature(), -273);
}

// In an all-zero list, items written as "0" count as not given, so ul keeps R22's coefficients.
// Items written as "0.0", quoted or not, replace the values with zeros. The status is still the
// kNotFound from construction, because the file has no R22 section.
TEST_F(RefrigLibFile, ZeroListsWrittenZeroKeepR22WrittenZeroPointZeroReplace)
{
    TRefrigLib lib(path());
    lib.SetRefrigerant("alpha");
    EXPECT_EQ(lib.Data().ul, BuiltInR22().ul);                     // "0" items: not given
    EXPECT_EQ(lib.Data().kl, (std::array<double, 4>{0, 0, 0, 0})); // "0.0" items: given
    EXPECT_EQ(lib.Data().uv, (std::array<double, 4>{0, 0, 0, 0})); // quoted items too
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);                // still from the start without R22

    TRefrigLib r22("");
    // LiquidViscosity uses ul, which kept R22's values, so the result matches exactly and the
    // status is left unchanged.
    EXPECT_DOUBLE_EQ(lib.LiquidViscosity(10), r22.LiquidViscosity(10));
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);
    // With kl all zeros, LiquidConductivity answers with R22's value and sets kTransportFallback;
    // the zero uv likewise gives R22's vapour viscosity.
    EXPECT_DOUBLE_EQ(lib.LiquidConductivity(10), r22.LiquidConductivity(10));
    EXPECT_EQ(lib.Status(), TRefrigLib::kTransportFallback);
    EXPECT_DOUBLE_EQ(lib.VaporViscosity(10), r22.VaporViscosity(10));
}

// Next from RefIndex -1 goes to index 0. Prev from 0 wraps round to the last index, 3, and Next
// from 3 wraps to 0. Refrigerant() returns the RNumber "Alpha", while Names lists the section name
// "alpha".
TEST_F(RefrigLibFile, NextAndPrevWrapAroundTheList)
{
    TRefrigLib lib(path());
    lib.NextRefrigerant(); // from "not listed" to the first
    EXPECT_EQ(lib.Refrigerant(), "Alpha");
    lib.PrevRefrigerant();
    EXPECT_EQ(lib.RefIndex(), 3);
    EXPECT_EQ(lib.Refrigerant(), "Zeta");
    lib.NextRefrigerant();
    EXPECT_EQ(lib.RefIndex(), 0);
    lib.SetRefIndex(2);
    EXPECT_EQ(lib.Refrigerant(), "Twin");
    // An index outside 0..3 sets kNotFound but keeps Twin selected, unlike an unknown name, which
    // falls back to R22.
    lib.SetRefIndex(4); // outside the list
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);
    EXPECT_EQ(lib.Refrigerant(), "Twin");

    lib.SetRefNumber(20);
    EXPECT_EQ(lib.Refrigerant(), "Cold");
    lib.SetRefNumber(30);
    EXPECT_EQ(lib.RefIndex(), 3);
    // An unknown number likewise keeps the current Zeta.
    lib.SetRefNumber(77);
    EXPECT_EQ(lib.Status(), TRefrigLib::kNotFound);
    EXPECT_EQ(lib.Refrigerant(), "Zeta");

    // With no file the list is empty, so Next and Prev leave R22 selected.
    TRefrigLib empty("");
    empty.NextRefrigerant();
    empty.PrevRefrigerant();
    EXPECT_EQ(empty.Refrigerant(), "R22");
}

// Items may be separated by commas, whitespace or both. Quotes around an item are stripped along
// with spaces inside them, and forms such as 3e2 and -4. are accepted. A list with a non-zero item
// keeps its written zeros, unlike alpha's all-"0" ul.
TEST(RefrigLib, CommaTextSplitting)
{
    struct Case {
        const char* list;
        std::array<double, 4> expected;
    };
    const Case cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"  1   2\t3 ,4 ", {1, 2, 3, 4}},
        {"\"1.5\",\" 2\" , 3e2,-4.", {1.5, 2, 300, -4}},
        {"1, 0, 0, 0", {1, 0, 0, 0}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFileText(dir.path() / "lib.rdf", std::string("[X]\nRNumber=X\nul=") + c.list + "\n");
        TRefrigLib lib(dir.file("lib.rdf"));
        lib.SetRefrigerant("X");
        EXPECT_EQ(lib.Data().ul, c.expected) << c.list;
    }
}

// A list with too few numbers, or with an item that is not a number or is empty, throws
// ERefrigDataError. The message names the file, the section and the fault, and the library stays
// on the previous refrigerant. "1,,3,4" shows that an empty item between commas is counted, not
// skipped.
TEST(RefrigLib, BrokenListIsAnErrorAndKeepsThePreviousRefrigerant)
{
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"vh=1, 2, 3", "key vh needs 5 numbers but holds 3"},
        {"sh=1, 2, x3, 4, 5, 6", "key sh: item 3 \"x3\" is not a number"},
        {"kl=1,,3,4", "key kl: item 2 \"\" is not a number"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir.file("lib.rdf");
        WriteFileText(file,
                      std::string("[Good]\nRNumber=Good\nInternalNumber=4\nTCrit=70\n"
                                  "[Bad]\nRNumber=Bad\nTCrit=50\nlh=1,2,3,4\n") +
                          c.line + "\n");
        TRefrigLib lib(file);
        // Good is at index 1 in the sorted list (Bad, Good).
        lib.SetRefrigerant("Good");
        try {
            lib.SetRefrigerant("Bad");
            ADD_FAILURE() << c.line << " loaded";
        } catch (const ERefrigDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find("section [Bad]"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
        EXPECT_EQ(lib.Refrigerant(), "Good");
        EXPECT_EQ(lib.RefIndex(), 1);
        EXPECT_DOUBLE_EQ(lib.CriticalTemperature(), 70);
        // None of Bad's values, such as lh=1,2,3,4 or TCrit=50, remain in the current data.
        EXPECT_EQ(lib.Data().lh, BuiltInR22().lh);
        // Selecting the current refrigerant again keeps Good's InternalNumber of 4.
        lib.SetRefrigerant("good"); // still the current one
        EXPECT_EQ(lib.RefNumber(), 4);
    }
}

// The shipped file has an R22 section equal to the built-in record, so the status is 0, R22 is
// listed and its InternalNumber is 0.
TEST(RefrigLib, ShippedDataFileHoldsTheBuiltInR22)
{
    TRefrigLib lib((pelkaron::test::SourceDataDir() / "RefLib8.rdf").string());
    EXPECT_EQ(lib.Status(), 0);
    EXPECT_NE(lib.RefIndex(), -1);
    EXPECT_EQ(lib.Data(), BuiltInR22());
    EXPECT_EQ(lib.RefrigNumberOf("R22"), 0);
}
