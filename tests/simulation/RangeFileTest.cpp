// The number lists of the range file and the temperature limits of a range.

#include "simulation/RangeFile.h"

#include "persist/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace pelkaron;
using namespace pelkaron::rangefile;

TEST(RangeFileLists, ReadingRules)
{
    struct Case {
        const char* text;
        TDoubleDynArray values;
    };
    const Case cases[] = {
        {"10.000, 5.000, 0.000", {10, 5, 0}},
        {"10, 5, 0,", {10, 5, 0}},   // one trailing comma
        {"1,,2", {1, 0, 2}},         // an empty item is 0
        {"1, x, 2.5e1", {1, 0, 25}}, // an item that does not convert is 0
        {" - 5 , 3 ", {-5, 3}},      // every space removed
        {"1,2,,", {1, 2, 0}},        // only one trailing comma is removed
        {"", {}},
        {"   ", {}},
        {",", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadNumberList(c.text), c.values);
    }
}

TEST(RangeFileLists, RowsKeepTheirLengthAndScale)
{
    EXPECT_EQ(ReadNumberRow("1000, 2000", 3, 0.001), (TDoubleDynArray{1, 2, 0}));
    EXPECT_EQ(ReadNumberRow("1, 2, 3, 4", 2, 1.0), (TDoubleDynArray{1, 2}));
    EXPECT_EQ(ReadNumberRow("", 2, 1.0), (TDoubleDynArray{0, 0}));
    EXPECT_EQ(ReadIntRow("0, 1, x, 1.5", 5), (std::vector<std::int32_t>{0, 1, 0, 0, 0}));
}

TEST(RangeFileLists, WritingRules)
{
    EXPECT_EQ(FormatNumberList({10, -5, 0.0004}, "%0.3f"), "10.000, -5.000, 0.000");
    EXPECT_EQ(FormatNumberList({1.2345, 0.5}, "%0.3f", 1000.0), "1234.500, 500.000");
    EXPECT_EQ(FormatNumberList({}, "%0.3f"), "");
    EXPECT_EQ(FormatIntList({0, 1, 0}), "0, 1, 0");
    EXPECT_EQ(RowKey(kQe, 12), "Qe12");
}

TEST(RangeFileLimits, LowestAndHighestFirstOrLastValueOfEveryModel)
{
    test::TempDir dir;
    TMemIniFile ini(dir.file("r.qrd"));
    ini.WriteString("Header", "Te", "-99");               // the header is not a model
    ini.WriteString("A", "Te", "10.000, -40.000, 0.000"); // -40 inside the list does not count
    ini.WriteString("B", "Te", "5.000, -5.000, -10.000");
    ini.WriteString("C", "Te", "");
    ini.WriteString("D", "Te", "x, 1");
    ini.WriteString("E", "Te", "-7, 12,"); // the last item is empty: skipped
    ini.WriteString("A", "Ta", "30, 45");
    const ListLimits te = ScanListLimits(ini, kTe);
    EXPECT_DOUBLE_EQ(te.Lo, -10.0);
    EXPECT_DOUBLE_EQ(te.Hi, 10.0);
    const ListLimits ta = ScanListLimits(ini, kTa);
    EXPECT_DOUBLE_EQ(ta.Lo, 30.0);
    EXPECT_DOUBLE_EQ(ta.Hi, 45.0);

    TMemIniFile empty(dir.file("none.qrd"));
    const ListLimits none = ScanListLimits(empty, kTe);
    EXPECT_DOUBLE_EQ(none.Lo, 2147483647.0);
    EXPECT_DOUBLE_EQ(none.Hi, -2147483647.0);
}

TEST(RangeFileValues, AreReadWholeWhateverTheirLength)
{
    // The old limit of 2047 bytes belonged to a platform's INI functions, not
    // to the file: a long description comes back whole.
    test::TempDir dir;
    TMemIniFile ini(dir.file("r.qrd"));
    std::string longText(3000, 'a');
    longText[2046] = '\xC3'; // a two-byte character where the old limit cut
    longText[2047] = '\xA9';
    ini.WriteString("M", "Description", longText);
    EXPECT_EQ(ReadValue(ini, "M", "Description", ""), longText);
    EXPECT_EQ(ReadValue(ini, "M", "Missing", "def"), "def");
}

TEST(RangeFileValues, RowKeysAndTheRowsBeyondAGrid)
{
    std::size_t row = 0;
    EXPECT_TRUE(IsRowKey("Qe12", row));
    EXPECT_EQ(row, 12u);
    EXPECT_TRUE(IsRowKey("valid3", row));
    EXPECT_EQ(row, 3u);
    for (const char* key : {"Qe", "Qe0", "Qe01", "Qe1x", "Te1", "Tc-1", "Description"})
        EXPECT_FALSE(IsRowKey(key, row)) << key;

    test::TempDir dir;
    TMemIniFile ini(dir.file("r.qrd"));
    for (const char* key : {"Te", "Valid1", "Valid2", "Qe1", "Qe2", "Qe21", "Tc2", "Colour", "Tc3"})
        ini.WriteString("M", key, "1");
    EraseRowsBeyond(ini, "M", 1);
    EXPECT_EQ(ini.ReadSection("M"), (std::vector<std::string>{"Te", "Valid1", "Qe1", "Colour"}));
}
