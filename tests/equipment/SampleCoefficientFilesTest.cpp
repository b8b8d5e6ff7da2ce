// The sample coefficient files shipped in data/Compressors/Coefficients and a
// coefficient file in the makers' usual form: imported, they give the shipped
// compressor files, and the compressor rates them like their polynomials.

#include "equipment/CoefImport.h"

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
namespace fs = std::filesystem;

namespace {

// The shipped CSV files and the .cmp files they must import to sit side by side in this directory.
const fs::path kShipped = test::SourceDataDir() / "Compressors" / "Coefficients";

} // namespace

TEST(SampleCoefficientFiles, ImportToTheShippedCompressorFiles)
{
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    test::TempDir dir;
    struct Input {
        const char* csv;
        std::vector<std::string> files;
    };
    for (const Input& input :
         {Input{"Sample coefficients SI.csv", {"Sample coefficients SI R407C.cmp", "Sample coefficients SI R449A.cmp"}},
          Input{"Sample coefficients IP.csv", {"Sample coefficients IP R410A.cmp"}}}) {
        SCOPED_TRACE(input.csv);
        // Each refrigerant in a CSV gives one output file: the SI file yields two and the IP file
        // one.
        const TCoefImportResult r = ImportCoefficientFile((kShipped / input.csv).string(), dir.file("out"), lib);
        ASSERT_TRUE(r.Ok) << r.Messages.at(0);
        EXPECT_TRUE(r.Messages.empty());
        ASSERT_EQ(r.Files.size(), input.files.size());
        for (std::size_t k = 0; k < r.Files.size(); ++k) {
            EXPECT_EQ(r.Files[k], dir.file("out/" + input.files[k]));
            // The written file must match the shipped one byte for byte.
            EXPECT_EQ(test::ReadFileText(r.Files[k]), test::ReadFileText(kShipped / input.files[k]))
                << input.files[k] << " is not what tools/cmpgen/make-samples makes";
        }
        // Each refrigerant file holds three models.
        EXPECT_EQ(r.Models.size(), 3u * input.files.size());
        for (const TCoefImportModel& m : r.Models) {
            // rfind with position 0 tests for the prefix only.
            EXPECT_EQ(m.ModelName.rfind("SAMPLE-" + m.Refrigerant + "-C", 0), 0u);
            // Each model's own check of table against polynomial must stay within the import
            // tolerance, for capacity and for power.
            EXPECT_LE(m.Check.CapacityDiff, kCoefTableTolerance);
            EXPECT_LE(m.Check.PowerDiff, kCoefTableTolerance);
        }
    }
}

TEST(SampleCoefficientFiles, AFileInTheMakersFormRatesLikeItsPolynomials)
{
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    test::TempDir dir;
    const std::string csv = (test::TestDataDir() / "coefficients" / "makers-form-SI.csv").string();
    const TCoefImportResult r = ImportCoefficientFile(csv, dir.file("data"), lib);
    ASSERT_TRUE(r.Ok) << r.Messages.at(0);
    ASSERT_EQ(r.Messages.size(), 1u); // its column of its own
    EXPECT_NE(r.Messages[0].find("line 3, column 8 (Displacement (m3/h)): not a column"), std::string::npos);

    // The rating conditions of the file: 10 K superheat, 0 K subcooling.
    RecordingMessages messages;
    // 10 and 0 are the superheat and subcooling the rates below are compared at.
    TComp comp(lib, messages, "", 10, 0);
    comp.SetDataPath(dir.file("data"));
    ASSERT_TRUE(comp.LoadByName("LT-80"));
    EXPECT_EQ(comp.Data().hrf, 0.95);
    EXPECT_EQ(comp.Data().Description, "Semi-hermetic, 8 kW at -10/45");
    // The same CSV is parsed directly to get the reference polynomials and envelope that the
    // imported compressor file must reproduce.
    const TCoefModel model = ReadCoefCsv(test::ReadFileText(csv), "makers-form-SI.csv", lib).Models.at(0);
    const TCompEnvelope& envelope = model.Envelope;
    int inside = 0, flagged = 0;
    // A grid in steps of 0.7 and 0.9 over -40..5 and 25..55 gives about 2200 points, and only
    // those inside the envelope are compared.
    for (double S = -40; S <= 5; S += 0.7)
        for (double D = 25; D <= 55; D += 0.9) {
            if (!envelope.Contains(S, D))
                continue;
            ++inside;
            // Capacity and Power read in kW, while the polynomials give watts, hence the factor
            // 1000. Their ratio must stay within 0.2 %.
            EXPECT_NEAR(comp.Capacity(S, D) * 1000 / model.CapacityW(S, D), 1, 0.002) << S << "/" << D;
            EXPECT_NEAR(comp.Power(S, D) * 1000 / model.PowerW(S, D), 1, 0.002) << S << "/" << D;
            // Counts grid points the polynomial envelope contains but the loaded compressor's own
            // envelope rejects.
            flagged += comp.InEnvelope(S, D) ? 0 : 1;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_LT(flagged, inside / 10); // only next to the slanted edges
    // Well outside the envelope: outside.
    for (auto [S, D] : {std::pair{-38.0, 54.0}, {-45.0, 35.0}, {10.0, 40.0}, {0.0, 20.0}, {-20.0, 62.0}, {4.0, 27.0}})
        EXPECT_FALSE(comp.InEnvelope(S, D)) << S << "/" << D;
    EXPECT_TRUE(messages.messages.empty());
}
