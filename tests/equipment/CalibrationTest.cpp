// The calibrator's factors: up-down steps, the coil's factors, and the
// calibration file's bytes and where it may be written.

#include "equipment/Calibration.h"
#include "base/ByteOrder.h"
#include "base/Format.h"
#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;

// Ten up steps multiply by the duty step each time, so q ends near 1.0010005; four decimals hide
// the digits past the fourth place.
TEST(Calibration, UpDownStepsMultiplyAndDivide)
{
    double q = 1.0;
    for (int i = 0; i < 10; ++i)
        q = StepCalFactor(cfDuty, q, true);
    EXPECT_EQ(FormatValue("%0.4f", q), "1.0010"); // 1.0001 to the tenth power
    EXPECT_EQ(CalStep(cfHo), 1.0001);
    EXPECT_EQ(CalStep(cfHi), 1.0001);
    EXPECT_EQ(CalStep(cfAirDP), 1.001);
    EXPECT_EQ(CalStep(cfFluidDP), 1.001);
    // One step up then one down multiplies and divides by 1.001, which returns 0.9 only to within
    // rounding, hence the near-equality check.
    EXPECT_DOUBLE_EQ(StepCalFactor(cfAirDP, StepCalFactor(cfAirDP, 0.9, true), false), 0.9);
}

TEST(Calibration, FactorsGoToTheCoilAndBack)
{
    // The coil is built on the refrigerant library shipped with the sources, so the test depends
    // on that data file being present.
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
    // Five distinct values in the order Q, ho, hi, air DP, fluid DP, so a swapped field shows up
    // in one of the five checks below.
    const TCalFactors f{1.1, 0.9, 1.2, 0.8, 1.3};
    ApplyCalibration(coil, f);
    EXPECT_EQ(coil.QFactor, 1.1);
    EXPECT_EQ(coil.hoFactor, 0.9);
    EXPECT_EQ(coil.hiFactor, 1.2);
    EXPECT_EQ(coil.AirDPFactor, 0.8);
    EXPECT_EQ(coil.FluidDPFactor, 1.3);
    // Reading the factors back from the coil must give the same five values that were applied.
    EXPECT_EQ(CalibrationOf(coil), f);
}

// The first factor sits at byte 0 and the fifth at byte 32, eight bytes apart per double.
TEST(Calibration, FileHoldsFiveLittleEndianDoubles)
{
    const TCalFactors f{1.1, 0.9, 1.2, 0.8, 1.3};
    const std::string bytes = EncodeCalFile(f);
    ASSERT_EQ(bytes.size(), kCalFileSize);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(LoadDoubleLE(p), 1.1);
    EXPECT_EQ(LoadDoubleLE(p + 32), 1.3);
    TCalFactors back;
    ASSERT_TRUE(DecodeCalFile(bytes, back));
    EXPECT_EQ(back, f);

    // A copy whose second factor, at bytes 8 to 15, is replaced by a NaN.
    std::string nan = bytes;
    std::string v;
    AppendDoubleLE(v, std::numeric_limits<double>::quiet_NaN());
    nan.replace(8, 8, v);
    // Four rejected inputs: one byte short, one byte long, a NaN factor, and forty zero bytes.
    for (const std::string& bad : {bytes.substr(0, 39), bytes + "x", nan, std::string(40, '\0')}) {
        // After a failed decode the output must equal a default TCalFactors.
        TCalFactors kept;
        EXPECT_FALSE(DecodeCalFile(bad, kept));
        EXPECT_EQ(kept, TCalFactors{});
    }
}

// With the trailing slash, CalFileName joins the folder and base name and adds ".cal".
TEST(Calibration, FileGoesIntoTheUsersFolderAndAFailureIsReported)
{
    test::TempDir dir;
    const std::string path = CalFileName(dir.file("data") + "/", "pelkaron");
    EXPECT_EQ(path, dir.file("data") + "/pelkaron.cal");
    // An empty string means success; the "data" folder does not exist yet, so the write has to
    // create it.
    EXPECT_EQ(WriteCalibrationFile(path, TCalFactors{}), ""); // the folder is made
    EXPECT_EQ(test::ReadFileText(path), EncodeCalFile(TCalFactors{}));

    // A plain file named "file" takes the place of the folder, so creating it fails and the
    // message names the full path.
    test::WriteFileText(dir.path() / "file", "x"); // a file where the folder should be
    const std::string blocked = dir.file("file") + "/pelkaron.cal";
    EXPECT_EQ(WriteCalibrationFile(blocked, TCalFactors{}), "Unable to write to " + blocked);
}
