/*
 * Checks the text description of a compressor coefficient file against its binary form. A sample
 * description is encoded to file bytes and decoded back to a header and records. These are dumped
 * as text and parsed again, and every stage must agree in each version. Float texts must read back
 * bit for bit, and parse faults must name the section and key that failed.
 */
#include "equipment/CompDescription.h"

#include "base/Format.h"
#include "equipment/CompFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

using namespace pelkaron;

namespace {

// The sample holds one polynomial model and one table model, with fields set according to the
// version text so that the round trip sees only what that version keeps.
TCompDescription Sample(std::string_view text)
{
    TCompDescription d;
    d.Header.Text = std::string(text);
    d.Header.Title = "Sample R22 compressors";
    // For the 1.00 and 1.01 texts the third text equals the title, because those headers keep no
    // third text of their own.
    d.Header.Text3 = text == kCompFileText100 || text == kCompFileText101 ? d.Header.Title : "Invented sample data";
    d.Header.RefrigNumber = 0;
    d.Header.TeMin = -35;
    d.Header.TeMax = 12.5;
    d.Header.TcMin = 25;
    // 0.1 × 3 has no short decimal form, so the text must carry every digit for the value to
    // survive.
    d.Header.TcMax = 0.1 * 3; // 0.30000000000000004
    TCompData p;
    p.ModelName = "SAMPLE-P";
    p.Description = "Sample, 10 kW class";
    p.HasPolynomial = true;
    p.CapCoef = {10.0 / 3, -1e-7, 2.5e-300, 3, 4, 5, 6, 7, -8.123456789012345};
    p.PowCoef = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    p.Flag2 = text == kCompFileText100;
    // -300 is the suction-gas value that a version without that field reads back.
    p.RatedSuctionGas = TCompData::HasSuctionGasField(text) ? 18.3 : -300;
    TCompData t;
    t.ModelName = "SAMPLE-T";
    t.HasTable = true;
    t.TeAxis = {-30, -15, 0};
    t.TcAxis = {30, 50};
    t.Flags = {{0, 0, 0}, {1, 0, 0}};
    t.CapTable = {{1000.5, 2000, 3000}, {-99, 1500.25, 2500}};
    t.PowTable = {{1.1, 1.2, 1.3}, {0.0, 2.2, 2.3}};
    t.RatedSuctionGas = p.RatedSuctionGas;
    d.Models = {p, t};
    return d;
}

} // namespace

TEST(CompDescription, DumpAndWriteRoundTripInEveryVersion)
{
    for (std::string_view text :
         {kCompFileText100, kCompFileText101, kCompFileText102, std::string_view("Sample compressor file v 9")}) {
        SCOPED_TRACE(std::string(text));
        const TCompDescription d = Sample(text);
        // description -> file -> records: identical, and the file's dump describes it again.
        TCompHeader header;
        const auto records = DecodeCompFile(d.FileBytes(), header);
        EXPECT_EQ(header, d.Header);
        EXPECT_EQ(records, d.Models);
        TCompDescription dumped{header, records};
        // The dump carries a two-line note; parsing it must give the same header and models and
        // identical file bytes.
        const TCompDescription again = TCompDescription::Parse(dumped.Text("dumped\nby a test"));
        EXPECT_EQ(again.Header, d.Header);
        EXPECT_EQ(again.Models, d.Models);
        EXPECT_EQ(again.FileBytes(), d.FileBytes());
    }
}

TEST(CompDescription, FloatTextReadsBackTheSameDouble)
{
    // A fixed seed keeps the same 20000 doubles in every run.
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    while (checked < 20000) {
        // Random 64-bit patterns reach subnormals, negative zero and extreme exponents; NaN and
        // the infinities are skipped.
        const double x = std::bit_cast<double>(bits(random));
        if (!std::isfinite(x))
            continue;
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(ExactFloatText(x), back)) << ExactFloatText(x);
        // Bit patterns are compared, so -0.0 read back as 0.0 still fails.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x)) << ExactFloatText(x);
        ++checked;
    }
    // Where a short text reads back exactly, the short text is the one written.
    EXPECT_EQ(ExactFloatText(0.9), "0.9");
    EXPECT_EQ(ExactFloatText(-40), "-40");
}

TEST(CompDescription, FaultsNameTheSectionAndKey)
{
    // Each case pairs a faulty text with a fragment that the fault message must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"[Model 1]\nModelName=A\n", "no [File] section"},
        {"[File]\nVersion=1.5\n", "[File] Version"},
        {"[File]\nTeMin=cold\n", "[File] TeMin"},
        {"[File]\n[Model 1]\nModelName=A\nCapCoef=1,2,3\nPowCoef=1,2,3,4,5,6,7,8,9\n",
         "[Model 1] CapCoef: 3 values, 9"},
        {"[File]\n[Model 1]\nModelName=A\nTeAxis=0,10\nTcAxis=30,40\nCap 1=1,2\nPow 1=1,2\nCap 2=1,2,3\nPow 2=1,2\n",
         "[Model 1] Cap 2: 3 values, 2"},
        {"[File]\n[Model 1]\nModelName=A\nTeAxis=0\nTcAxis=30,40\n", "at least two"},
        {"[File]\n[Model 1]\nDescription=x\n", "[Model 1] no ModelName"},
        {"[File]\n[Model 1]\nModelName=A\nFreq=5x\n", "[Model 1] Freq"},
    };
    for (const auto& [text, message] : cases) {
        try {
            TCompDescription::Parse(text);
            // Reaching this line means Parse accepted faulty text.
            ADD_FAILURE() << "no fault for " << text;
        } catch (const ECompDescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Models are numbered from 1 without gaps; the version defaults to 1.02.
    const auto d = TCompDescription::Parse("[File]\n[Model 1]\nModelName=A\n[Model 3]\nModelName=C\n");
    ASSERT_EQ(d.Models.size(), 1u);
    EXPECT_EQ(d.Header.Text, kCompFileText102);
    EXPECT_FALSE(d.Models[0].HasPolynomial || d.Models[0].HasTable);
}
