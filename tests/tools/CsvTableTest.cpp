// Reading the reference tables: the CSV reader and its messages.

#include "CsvTable.h"
#include "RefTables.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron::reffit;

namespace {

/// The message of the ETableError that f throws ("" when it throws none).
template <class F>
std::string ErrorOf(F f)
{
    // Only ETableError is caught; any other exception passes through to the test.
    try {
        f();
    } catch (const ETableError& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Parse drops the UTF-8 byte-order mark, trims spaces around cells, turns doubled quotes inside a
// quoted cell into single quotes and skips blank lines.
TEST(CsvTable, CellsQuotesBlanksAndShortRows)
{
    const CsvTable t = CsvTable::Parse("\xEF\xBB\xBFname,value, note\r\n"
                                       "R22, 1.5 ,\"a, \"\"quoted\"\" text\"\r\n"
                                       "\n"
                                       "R32,,\n"
                                       "R290\n",
                                       "t.csv");
    ASSERT_EQ(t.Rows(), 3u);
    EXPECT_EQ(t.Header(), (std::vector<std::string>{"name", "value", "note"}));
    EXPECT_EQ(t.Column("note"), 2);
    EXPECT_EQ(t.Column("missing"), -1);
    EXPECT_EQ(t.Text(0, 0), "R22");
    EXPECT_EQ(t.Number(0, 1), 1.5);
    EXPECT_EQ(t.Text(0, 2), "a, \"quoted\" text");
    // NumberOrNaN gives NaN for a blank cell, where Number throws.
    EXPECT_TRUE(std::isnan(t.NumberOrNaN(1, 1)));
    EXPECT_TRUE(t.Blank(2, 2)); // a short row: the missing cells are blank
    EXPECT_EQ(t.Line(2), 5);
}

TEST(CsvTable, FaultsNameTheFileLineAndColumn)
{
    struct Case {
        const char* text;
        const char* says;
    };
    // Each message starts with the file name, followed by the line when one applies.
    const Case cases[] = {
        {"", "t.csv: the file is empty"},
        {"a,b\n1,2,3\n", "t.csv, line 2: 3 cells, but the header names only 2 columns"},
        {"a,b\n1,\"open\n", "t.csv, line 2: a quoted cell has no closing quote"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { CsvTable::Parse(c.text, "t.csv"); }).find(c.says), std::string::npos) << c.text;

    const CsvTable t = CsvTable::Parse("T_C,p\n-40,warm\n-39,\n", "t.csv");
    EXPECT_NE(
        ErrorOf([&] { t.Number(0, 1); }).find("t.csv, line 2: column \"p\" holds \"warm\", which is not a number"),
        std::string::npos);
    EXPECT_NE(ErrorOf([&] { t.Number(1, 1); }).find("t.csv, line 3: column \"p\" is blank"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { t.RequireColumn("h"); }).find("t.csv: no column \"h\""), std::string::npos);
    EXPECT_NE(ErrorOf([] { CsvTable::Read("/no/such/folder/x.csv"); }).find("cannot read /no/such/folder/x.csv"),
              std::string::npos);
}

TEST(RefTables, BrokenTablesAreRefusedWithTheirFaults)
{
    const std::string dir = (pelkaron::test::SourceDataDir() / "reference/refrigerants").string();
    // The shipped reference folder holds 14 fluids, with R407C at index 3.
    const std::vector<FluidInfo> fluids = ReadFluids(dir);
    ASSERT_EQ(fluids.size(), 14u);
    const std::vector<Identity> ids = ReadIdentities(dir);
    ASSERT_EQ(ids.size(), 14u);
    const RefTables r407c = ReadRefTables(dir, fluids[3], ids[3]);
    EXPECT_EQ(r407c.fluid.name, "R407C");
    EXPECT_EQ(r407c.sat.size(), 145u);
    EXPECT_EQ(r407c.superheat.size(), 77u);
    EXPECT_EQ(r407c.workTc, (std::vector<double>{30, 40, 50, 60}));

    pelkaron::test::TempDir tmp;
    const std::string header =
        "T_C,p_dew_Pa,p_bubble_Pa,h_liq_J_per_kg,h_vap_J_per_kg,v_liq_m3_per_kg,v_vap_m3_per_kg,cp_liq_J_per_kgK,"
        "mu_liq_Pa_s,mu_vap_Pa_s,k_liq_W_per_mK,sigma_N_per_m,cp_vap_J_per_kgK,k_vap_W_per_mK\n";
    const std::string row = ",1e5,1e5,2e5,4e5,0.0008,0.2,1100,,,,,700,\n";
    pelkaron::test::WriteFileText(tmp.path() / "RX_saturation.csv", header + "0" + row + "0" + row);
    FluidInfo f = fluids[0];
    f.name = "RX";
    EXPECT_NE(ErrorOf([&] {
                  ReadRefTables(tmp.path().string(), f, ids[0]);
              }).find("RX_saturation.csv, line 3: temperatures must rise"),
              std::string::npos);

    // Two refrigerants sharing InternalNumber 3 are refused, and the message names the first
    // holder.
    pelkaron::test::WriteFileText(tmp.path() / "identity.csv",
                                  "refrigerant,InternalNumber,Formula,ChemicalName,CASNumber,FluidType\n"
                                  "RA,3,,,,\nRB,3,,,,\n");
    EXPECT_NE(ErrorOf([&] { ReadIdentities(tmp.path().string()); }).find("InternalNumber 3 is given to RA already"),
              std::string::npos);
}
