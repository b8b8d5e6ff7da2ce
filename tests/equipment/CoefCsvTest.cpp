// Reading the makers' coefficient files (ten-coefficient polynomials with an
// envelope, one compressor model a row).

#include "equipment/CoefCsv.h"

#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <map>

using namespace pelkaron;

namespace {

/// A refrigerant library that knows R404A and R410A besides the built-in R22.
struct Library {
    // dir is declared before lib so it is built first; Write runs in lib's initializer, so the
    // file exists by the time the library reads it.
    test::TempDir dir;
    TRefrigLib lib;
    Library() : lib(Write(dir)) {}
    static std::string Write(const test::TempDir& dir)
    {
        test::WriteFileText(dir.path() / "RefLib8.rdf", "[R404A]\nInternalNumber=2\n[R410A]\nInternalNumber=10\n");
        return dir.file("RefLib8.rdf");
    }
};

/// A coefficient file: a header row and rows of fields by column name.
struct Csv {
    // The default column order fixes the numbers the error messages use: model 1, refrigerant 2,
    // units 3, superheat 4, subcooling 5, C1 to C10 6 to 15, P1 to P10 16 to 25, envelope 26.
    std::vector<std::string> columns = {"model", "refrigerant", "units", "superheat", "subcooling", "C1", "C2",
                                        "C3",    "C4",          "C5",    "C6",        "C7",         "C8", "C9",
                                        "C10",   "P1",          "P2",    "P3",        "P4",         "P5", "P6",
                                        "P7",    "P8",          "P9",    "P10",       "envelope"};
    // Rows are keyed by column name, so tests can reorder, drop or add columns without touching
    // the rows.
    std::vector<std::map<std::string, std::string>> rows;

    /// A sound SI row of a model.
    std::map<std::string, std::string>& Add(const std::string& model)
    {
        // The envelope spans suction -40 to 5 and discharge 20 to 55; its highest suction
        // temperature, 5, is what the suction-gas check below compares with.
        std::map<std::string, std::string> row = {{"model", model},    {"refrigerant", "R404A"},
                                                  {"units", "SI"},     {"superheat", "10"},
                                                  {"subcooling", "0"}, {"envelope", "\"-40 20; -40 40; 5 55; 5 20\""}};
        for (int k = 1; k <= 10; ++k) {
            // C1 is 5000 and P1 2000; every other coefficient is its own index, e.g. C2 is "2".
            row["C" + std::to_string(k)] = std::to_string(k == 1 ? 5000 : k);
            row["P" + std::to_string(k)] = std::to_string(k == 1 ? 2000 : k);
        }
        rows.push_back(row);
        return rows.back();
    }
    std::string Text() const
    {
        std::string text;
        for (std::size_t k = 0; k < columns.size(); ++k)
            text += (k ? "," : "") + columns[k];
        text += "\n";
        for (const auto& row : rows) {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                // A column with no key in the row is written as an empty field, which is how a
                // test blanks a field or adds a column the other rows leave empty.
                auto it = row.find(columns[k]);
                text += (k ? "," : "") + (it == row.end() ? std::string() : it->second);
            }
            text += "\n";
        }
        return text;
    }
};

} // namespace

TEST(CoefCsv, ReadsAFileInTheMakersForm)
{
    Library l;
    // A spreadsheet export: byte order mark, CR LF, comments, blank lines and a
    // row of empty fields, columns in another order, quoted fields, a column
    // of its own, optional columns given.
    const std::string text =
        "\xEF\xBB\xBF# Ratings of the XY range\r\n"
        "\r\n"
        "Model,Units,Refrigerant,Suction_Gas,Subcooling,Envelope,C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,"
        "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,HRF,Freq,Description,Voltage\r\n"
        ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
        "  # an old model\r\n"
        "XY 40,IP,r410a,65,15,\"-10 70; -10 100; 55 145; 55 70; -10 70\",28008.87,561.529,-78.98,6.1,-0.41,-0.47,"
        "0.019,-0.0228,-0.00925,0.00103,45,-27.6,30.8,-0.52,0.72,-0.165,-0.0033,0.0058,-0.0032,8.2E-4,0.95,60,"
        "\"Scroll, \"\"XY\"\" range\",230\r\n";
    // The second argument is only the name that prefixes every message.
    const TCoefCsv csv = ReadCoefCsv(text, "xy.csv", l.lib);
    // The streamed Errors[0] is evaluated only when the assertion fails, so an empty list is not
    // indexed on success.
    ASSERT_TRUE(csv.Errors.empty()) << csv.Errors[0];
    ASSERT_EQ(csv.Models.size(), 1u);
    const TCoefModel& m = csv.Models[0];
    EXPECT_EQ(m.Line, 6);
    EXPECT_EQ(m.ModelName, "XY 40");
    // The lowercase r410a matches case-insensitively, as do the capitalised header names.
    EXPECT_EQ(m.Refrigerant, "R410A"); // as the library names it
    EXPECT_EQ(m.Units, TCoefUnits::IP);
    // The row gives Suction_Gas, so Superheat stays unset and SuctionGas keeps the file's value in
    // °F.
    EXPECT_FALSE(m.Superheat.has_value());
    EXPECT_EQ(m.SuctionGas, 65.0);
    EXPECT_EQ(m.Subcooling, 15.0);
    EXPECT_EQ(m.hrf, 0.95);
    EXPECT_EQ(m.Freq, 60);
    // Inside quotes the comma does not split the field and each doubled quote becomes one.
    EXPECT_EQ(m.Description, "Scroll, \"XY\" range");
    EXPECT_EQ(m.Cap[0], 28008.87);
    EXPECT_EQ(m.Cap[9], 0.00103);
    EXPECT_EQ(m.Pow[9], 8.2e-4);
    // The envelope text lists five corners, but the last repeats the first, so four points remain.
    EXPECT_EQ(m.Envelope.Points().size(), 4u);
    ASSERT_EQ(csv.Notes.size(), 1u);
    EXPECT_NE(csv.Notes[0].find("xy.csv, line 3, column 30 (Voltage): not a column"), std::string::npos)
        << csv.Notes[0];

    // Units: °F to °C, °F differences to K, Btu/h to W.
    EXPECT_DOUBLE_EQ(m.ToCelsius(65), 18.333333333333332);
    EXPECT_DOUBLE_EQ(m.ToKelvin(15), 25.0 / 3.0);
    // Each corner is converted as a temperature: the first, -10/70 °F, becomes -23.3/21.1 °C.
    EXPECT_EQ(m.EnvelopeCelsius().Points()[0], (TEnvelopePoint{(-10.0 - 32) * 5 / 9, (70.0 - 32) * 5 / 9}));
    // -40 °C is -40 °F, so the polynomial is evaluated at the same numbers and only the Btu/h to W
    // factor differs.
    EXPECT_NEAR(m.CapacityW(-40, -40), Polynomial10(m.Cap, -40, -40) * 0.29307107017, 1e-6);
    // 100 °C is 212 °F and 0 °C is 32 °F; the power gets no scale factor, only converted
    // temperatures.
    EXPECT_DOUBLE_EQ(m.PowerW(100, 0), Polynomial10(m.Pow, 212, 32));
}

TEST(CoefCsv, DefaultsAndTheTenTerms)
{
    Library l;
    Csv csv;
    // R22 is not in the written library file but is still accepted.
    csv.Add("A")["refrigerant"] = "R22"; // built into every library
    const TCoefCsv read = ReadCoefCsv(csv.Text(), "a.csv", l.lib);
    ASSERT_TRUE(read.Errors.empty()) << read.Errors[0];
    const TCoefModel& m = read.Models[0];
    EXPECT_EQ(m.Refrigerant, "R22");
    // Without hrf and Freq columns the model gets 1.0 and 50.
    EXPECT_EQ(m.hrf, 1.0);
    EXPECT_EQ(m.Freq, 50);
    EXPECT_EQ(m.Superheat, 10.0);
    // For SI rows the capacity in W is the polynomial itself.
    EXPECT_EQ(m.CapacityW(-10, 45), Polynomial10(m.Cap, -10, 45));

    // Each coefficient multiplies its own term.
    const double S = -7, D = 41;
    // The term order the import relies on: 1, S, D, S², S·D, D², S³, S²·D, S·D², D³.
    const double terms[10] = {1, S, D, S * S, S * D, D * D, S * S * S, S * S * D, S * D * D, D * D * D};
    for (std::size_t k = 0; k < 10; ++k) {
        std::array<double, 10> c{};
        c[k] = 1.5;
        // With one coefficient set, the sum must be 1.5 times that term alone, e.g. C7 gives 1.5 ·
        // (-343).
        EXPECT_EQ(Polynomial10(c, S, D), 1.5 * terms[k]) << "C" << k + 1;
    }
}

TEST(CoefCsv, EveryFaultNamesItsLineAndColumn)
{
    Library l;
    struct Case {
        const char* what;
        std::string column; // of the row changed ("" for none)
        std::string value;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"unknown refrigerant", "refrigerant", "R999", "line 3, column 2 (refrigerant): unknown refrigerant \"R999\""},
        {"missing coefficient", "C7", "", "line 3, column 12 (C7): missing"},
        {"non-number", "P3", "\"1,5\"", "line 3, column 18 (P3): \"1,5\" is not a number"},
        {"non-number", "C2", "12..5", "line 3, column 7 (C2): \"12..5\" is not a number"},
        {"units", "units", "metric", "line 3, column 3 (units): \"metric\" is neither SI nor IP"},
        {"no rating superheat", "superheat", "",
         "line 3, column 4 (superheat): missing (give superheat or suction_gas)"},
        {"negative superheat", "superheat", "-5", "line 3, column 4 (superheat): the rating superheat -5 is outside 0"},
        {"two points", "envelope", "\"-40 20; 5 55\"",
         "line 3, column 26 (envelope): the envelope has fewer than three"},
        {"crossing", "envelope", "\"-40 20; 5 55; 5 20; -40 55\"",
         "line 3, column 26 (envelope): the envelope crosses itself"},
        {"bad corner", "envelope", "\"-40 20; -40 x; 5 55\"",
         "line 3, column 26 (envelope): corner 2 \"-40 x\" is not a pair"},
        {"too hot", "envelope", "\"-40 20; -40 40; 5 155\"",
         "line 3, column 26 (envelope): the envelope reaches beyond -100 ... 150 C"},
        {"no model", "model", "", "line 3, column 1 (model): missing"},
        {"open quote", "envelope", "\"-40 20; -40 40; 5 55; 5 20", "line 3, column 26: a quoted field is not closed"},
    };
    // Each case alters one field of a second row and expects exactly one error naming that row and
    // column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Csv csv;
        csv.Add("GOOD");
        csv.Add("A")[c.column] = c.value;
        const TCoefCsv read = ReadCoefCsv(csv.Text(), "rates.csv", l.lib);
        ASSERT_EQ(read.Errors.size(), 1u) << read.Errors[0] << "\n" << read.Errors[1];
        EXPECT_NE(read.Errors[0].find("rates.csv, " + c.error), std::string::npos) << read.Errors[0];
        // The faulty row is dropped while the sound row is still read.
        EXPECT_EQ(read.Models.size(), 1u); // the sound row
    }
}

TEST(CoefCsv, FaultsOfTheHeaderAndBetweenRows)
{
    Library l;
    auto errors = [&l](const Csv& csv) { return ReadCoefCsv(csv.Text(), "r.csv", l.lib).Errors; };

    Csv noC7;
    // Index 11 of the default columns is C7, so the header lacks it.
    noC7.columns.erase(noC7.columns.begin() + 11);
    noC7.Add("A");
    EXPECT_EQ(errors(noC7), std::vector<std::string>{"r.csv, line 1: no column \"C7\" in the header row"});

    Csv twice;
    // "c1" added as column 27 repeats C1, column 6, ignoring case.
    twice.columns.push_back("c1");
    twice.Add("A");
    EXPECT_EQ(errors(twice), std::vector<std::string>{"r.csv, line 1, column 27 (c1): the column is already column 6"});

    // Row A gives both superheat and suction_gas; row B gives only suction_gas 0, which lies below
    // the envelope's top suction temperature of 5.
    Csv suctionGas; // both kinds of rating in one row
    suctionGas.columns.push_back("suction_gas");
    suctionGas.Add("A")["suction_gas"] = "20";
    suctionGas.Add("B")["superheat"] = "";
    suctionGas.rows.back()["suction_gas"] = "0"; // below the envelope's 5 °C
    const auto both = errors(suctionGas);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].find("line 2, column 27 (suction_gas): give either superheat or suction_gas"), std::string::npos);
    EXPECT_NE(both[1].find("line 3, column 27 (suction_gas): the suction gas temperature 0 C is below the envelope's "
                           "highest suction temperature 5 C"),
              std::string::npos)
        << both[1];

    Csv same;
    same.Add("A");
    // The second "A" is reported against the line of the first.
    same.Add("A");
    EXPECT_EQ(errors(same),
              std::vector<std::string>{"r.csv, line 3, column 1 (model): the model \"A\" is already on line 2"});

    Csv wide;
    // Unquoted, the comma splits the envelope into two fields, giving 27 fields against 26 header
    // columns.
    wide.Add("A")["envelope"] = "-40 20; -40 40, 5 55; 5 20"; // not quoted: its comma splits it
    const auto split = errors(wide);
    ASSERT_FALSE(split.empty());
    EXPECT_NE(split[0].find("line 2: 27 fields, but the header row names 26 columns"), std::string::npos) << split[0];

    Csv empty;
    // A header row alone is an error, and so is a file with only comments and blank lines.
    EXPECT_EQ(errors(empty), std::vector<std::string>{"r.csv, line 1: no compressor model follows the header row"});
    EXPECT_EQ(ReadCoefCsv("# nothing\n\n", "r.csv", l.lib).Errors,
              std::vector<std::string>{"r.csv, line 1: no header row (the file holds no columns)"});
}

TEST(CoefCsv, TextOfTheCodePageIsReadAsSuch)
{
    Library l;
    Csv csv;
    csv.columns.push_back("description");
    // Only the description column gets the code-page byte; it must come back re-encoded rather
    // than as the raw byte.
    csv.Add("A")["description"] = "K\xFChlung 3 kW"; // Windows-1252 ü
    const TCoefCsv read = ReadCoefCsv(csv.Text(), "a.csv", l.lib);
    ASSERT_TRUE(read.Errors.empty());
    EXPECT_EQ(read.Models[0].Description, "K\xC3\xBChlung 3 kW");
}
