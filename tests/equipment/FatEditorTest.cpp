// The fin-and-tube editor's rules: the spin arithmetic of each edit (tables
// of cases), what the edits do to the coil's air flow and circuits, the
// maker's model taken from the picker, the auto-size commands with and
// without a kept air flow, Cancel after several auto-size runs, and an
// auto-size stopped by its abort flag.

#include "equipment/FatEditor.h"
#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>

namespace pelkaron {
namespace {

// ------------------------------------------------------------------ spins

TEST(FatSpin, Rows)
{
    // Each case gives a row count, a spin direction and the count the spin should land on, or
    // nullopt where it cannot move. Going up, 5 goes to 6 but 6, 7 and 8 go to 8, 8 and 10. Going
    // down, 8 and 7 both go to 6, then 6 goes to 5. So counts above 6 move in even steps, counts
    // from 6 down move by one, and 1 to 20 is the range.
    struct Case {
        int rows;
        bool up;
        std::optional<int> next;
    };
    const Case cases[] = {
        {5, true, 6},
        {6, true, 8},
        {7, true, 8},
        {8, true, 10},
        {1, true, 2},
        {19, true, 20},
        {20, true, std::nullopt},
        {6, false, 5},
        {7, false, 6},
        {8, false, 6},
        {10, false, 8},
        {9, false, 8},
        {2, false, 1},
        {1, false, std::nullopt},
        {18, true, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinRows(c.rows, c.up), c.next) << c.rows << (c.up ? " up" : " down");
}

// Density spins move to the next even fin count in the spin's direction: 11 goes up to 12 and down
// to 10, and 12.5 goes to 14 or 12. Nothing goes above 30 or below 2. A value under the range,
// such as 0.5, still spins up to 2.
TEST(FatSpin, FinDensityGoesToEvenFinCounts)
{
    struct Case {
        double fpi;
        bool up;
        std::optional<double> next;
    };
    const Case cases[] = {
        {10, true, 12},           {11, true, 12},
        {11, false, 10},          {10, false, 8},
        {12.5, true, 14},         {12.5, false, 12},
        {29, true, 30},           {30, true, std::nullopt},
        {2, false, std::nullopt}, {1.5, false, std::nullopt},
        {0.5, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinFinDensity(c.fpi, c.up), c.next) << c.fpi << (c.up ? " up" : " down");
}

// Pitch spins move to the next whole millimetre between 1 and 30. 1.05 and 1.1 have no step down,
// while 1.2 still drops to 1.
TEST(FatSpin, FinPitchInWholeMillimetres)
{
    struct Case {
        double pitch;
        bool up;
        std::optional<double> next;
    };
    const Case cases[] = {
        {2.5, false, 2.0},          {2.0, false, 1.0},  {1.05, false, std::nullopt},
        {1.1, false, std::nullopt}, {1.2, false, 1.0},  {2.5, true, 3.0},
        {2.0, true, 3.0},           {29.5, true, 30.0}, {30.0, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinFinPitch(c.pitch, c.up), c.next) << c.pitch << (c.up ? " up" : " down");
}

// The height moves in whole hairpins of two tube pitches, and a height between hairpins is first
// placed on the hairpin count. The length moves in tenths of a metre after one tenth is added or
// taken away. The limits match the coil's MinLength and MaxLength, and a height already at 9.144 m
// cannot go up.
TEST(FatSpin, HeightByHairpinsAndLengthByTenths)
{
    const double step = 2 * 0.0381;                                 // one hairpin of 38.1 mm tubes
    EXPECT_DOUBLE_EQ(*SpinFinHeight(0.5334, step, true), 8 * step); // 7 hairpins -> 8
    EXPECT_DOUBLE_EQ(*SpinFinHeight(0.5334, step, false), 6 * step);
    EXPECT_DOUBLE_EQ(*SpinFinHeight(0.55, step, true), 8 * step); // 7.2 -> 8
    EXPECT_EQ(SpinFinHeight(step, step, false), std::nullopt);    // 0 is below the range
    EXPECT_EQ(SpinFinHeight(9.144, step, true), std::nullopt);
    EXPECT_EQ(SpinFinHeight(0.5, 0.0, true), std::nullopt);

    EXPECT_DOUBLE_EQ(*SpinFinnedLength(1.0, true), 1.1);
    EXPECT_DOUBLE_EQ(*SpinFinnedLength(1.0, false), 0.9);
    EXPECT_DOUBLE_EQ(*SpinFinnedLength(0.74, true), 0.8);  // 7.4 -> round(8.4) = 8
    EXPECT_DOUBLE_EQ(*SpinFinnedLength(0.74, false), 0.6); // round(6.4) = 6
    EXPECT_EQ(SpinFinnedLength(0.1, false), std::nullopt);
    EXPECT_EQ(SpinFinnedLength(10.0, true), std::nullopt);
}

TEST(FatSpin, CircuitsDivideTheTubesEvenly)
{
    // 24 tubes high, 3 rows, 12 circuits: 6 tubes per circuit.
    EXPECT_EQ(SpinCircuits(72, 12, true), 18.0);
    // The steps go to the next tube count per circuit that divides the 72 tubes. Going down, 7
    // tubes per circuit is skipped and 8 gives 9 circuits. Going up, 5 is skipped and 4 gives 18.
    EXPECT_EQ(SpinCircuits(72, 12, false), 9.0);
    EXPECT_EQ(SpinCircuits(72, 36, true), std::nullopt); // 2 tubes per circuit: none between 2 and 1
    EXPECT_EQ(SpinCircuits(72, 72, false), 36.0);
    EXPECT_EQ(SpinCircuits(72, 1, false), std::nullopt); // no fewer than one circuit
    EXPECT_EQ(SpinCircuits(7, 7, false), 1.0);           // a prime count: all in one circuit
    EXPECT_EQ(SpinCircuits(7, 1, true), std::nullopt);
    EXPECT_EQ(SpinCircuits(0, 1, true), std::nullopt);
}

// ------------------------------------------------------------------ the editor on a coil

class FatEditorTest : public ::testing::Test {
protected:
    // Every test here starts from 35/24 air at 2.5 m/s. The edits under test change this state.
    FatEditorTest()
    {
        coil.SetAirOnText("35/24");
        coil.SetFaceVelocity(2.5);
    }

    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
    // The editor works on the fixture's coil, so every edit below shows up in coil.Geometry() and
    // the coil's air values.
    TFatEditor editor{coil};
};

TEST_F(FatEditorTest, ShowsTheCoilsValues)
{
    // The values come from the designation "686 x 1400 3r 8f 9c". For example, 8 fins per inch
    // gives a pitch of 25.4/8 = 3.175 mm.
    const TFatValues v = editor.Values();
    EXPECT_NEAR(v.FinHeight, 0.686, 1e-12);
    EXPECT_NEAR(v.FinnedLength, 1.4, 1e-12);
    EXPECT_EQ(v.Rows, 3);
    EXPECT_EQ(v.FinDensity, 8.0);
    EXPECT_DOUBLE_EQ(v.FinPitch, 25.4 / 8);
    EXPECT_EQ(v.Circuits, 9.0);
    EXPECT_EQ(v.SerpLabel, "1/2"); // 9 circuits on 18 tubes high
    EXPECT_DOUBLE_EQ(editor.HeightStep(), 2 * coil.Geometry().Rec().Sy);
    EXPECT_EQ(editor.Caption(), "Default: " + coil.Geometry().Description());
}

// By default a height edit keeps the face velocity, and the air flow follows the face area. In
// both modes the circuit count scales so that each circuit still covers two tubes of height.
TEST_F(FatEditorTest, AHeightEditKeepsTheVelocityOrTheAirFlowAndTheCircuitingArrangement)
{
    const double step = editor.HeightStep();
    const double velocity = coil.FaceVelocity();
    editor.SetFinHeight(20 * step); // 40 tubes high
    EXPECT_DOUBLE_EQ(coil.Geometry().Rec().fHeight, 20 * step);
    EXPECT_NEAR(coil.FaceVelocity(), velocity, 1e-12);
    EXPECT_EQ(coil.Geometry().Rec().Circ, 20.0); // still one circuit per two tubes high
    EXPECT_EQ(editor.Values().SerpLabel, "1/2");

    editor.KeepAirFlow = true;
    const double volume = coil.AirVolume();
    editor.SetFinHeight(10 * step);
    EXPECT_NEAR(coil.AirVolume(), volume, 1e-12);
    EXPECT_NEAR(coil.FaceVelocity(), 2 * velocity, 1e-9); // half the face area
    EXPECT_EQ(coil.Geometry().Rec().Circ, 10.0);

    // A height below the range is clamped up to one hairpin rather than refused.
    editor.SetFinHeight(0.001); // below one hairpin
    EXPECT_DOUBLE_EQ(coil.Geometry().Rec().fHeight, step);
}

TEST_F(FatEditorTest, PitchAndDensityFollowEachOther)
{
    // A pitch of 2 mm becomes 25.4/2 = 12.7 fins per inch. Spinning the pitch down to 1 mm gives
    // 25.4, and spinning the density up from 25.4 lands on the even count 26.
    editor.SetFinPitch(2.0);
    EXPECT_DOUBLE_EQ(coil.Geometry().Rec().fpi, 12.7);
    EXPECT_DOUBLE_EQ(editor.Values().FinPitch, 2.0);
    ASSERT_TRUE(editor.Spin(TFatEdit::FinPitch, false));
    EXPECT_DOUBLE_EQ(coil.Geometry().Rec().fpi, 25.4);
    EXPECT_FALSE(editor.Spin(TFatEdit::FinPitch, false)); // 1 mm: no further down
    ASSERT_TRUE(editor.Spin(TFatEdit::FinDensity, true));
    EXPECT_EQ(coil.Geometry().Rec().fpi, 26.0);
}

TEST_F(FatEditorTest, SpinsChangeTheCoil)
{
    // After this spin the coil is 4 rows by 18 tubes high, which is the 72 tubes the circuit spin
    // below works on.
    ASSERT_TRUE(editor.Spin(TFatEdit::Rows, true));
    EXPECT_EQ(coil.Geometry().Rec().Rows, 4);
    const double circuits = coil.Geometry().Rec().Circ;
    ASSERT_TRUE(editor.Spin(TFatEdit::Circuits, true)); // 72 tubes, 9 circuits, 8 per circuit -> 12
    EXPECT_GT(coil.Geometry().Rec().Circ, circuits);
    EXPECT_EQ(coil.Geometry().TubeCount() % static_cast<int>(coil.Geometry().Rec().Circ), 0);
    ASSERT_TRUE(editor.Spin(TFatEdit::FinnedLength, true));
    EXPECT_NEAR(coil.Geometry().Rec().fLength, 1.5, 1e-12);
}

TEST_F(FatEditorTest, CancelAfterSeveralAutoSizesRestoresGeometryAndAirFlow)
{
    // Cancel is checked against the record and air volume as they stood when Open was called. The
    // test goes through three auto-sizes of different kinds and a spin before cancelling.
    editor.Open();
    const TModelRec rec = coil.Geometry().Rec();
    const double volume = coil.AirVolume();
    editor.TargetDuty = 40.0;
    EXPECT_EQ(editor.AutoSize(TFatAutoSize::FaceArea), TExchangerStatus::None);
    EXPECT_NEAR(coil.Qt, 40.0, 1e-3);
    editor.AutoSize(TFatAutoSize::RowsAndFins);
    editor.AutoSize(TFatAutoSize::FinHeight);
    editor.Spin(TFatEdit::Rows, true);
    ASSERT_NE(coil.Geometry().Rec(), rec);
    editor.Cancel();
    EXPECT_EQ(coil.Geometry().Rec(), rec);
    EXPECT_DOUBLE_EQ(coil.AirVolume(), volume);
}

TEST_F(FatEditorTest, AutoSizeKeepsTheAirFlowWhenAsked)
{
    // With KeepAirFlow set, sizing the finned length must not change the air volume. Only the face
    // velocity can vary, and the duty still reaches its 30 target.
    editor.KeepAirFlow = true;
    editor.TargetDuty = 30.0;
    const double volume = coil.AirVolume();
    EXPECT_EQ(editor.AutoSize(TFatAutoSize::FinnedLength), TExchangerStatus::None);
    EXPECT_NEAR(coil.AirVolume(), volume, 1e-9);
    EXPECT_NEAR(coil.Qt, 30.0, 1e-3);
}

TEST_F(FatEditorTest, AMakersModelRoundsTheHeightToWholeHairpins)
{
    // This model's Sy of 0.025 m makes a hairpin 0.05 m. The 0.686 m height is 13.72 hairpins, so
    // it becomes 14 hairpins, or 0.70 m, while the face velocity stays at 2.5.
    TModelRec rec = coil.Geometry().Rec();
    rec.Sy = 0.025;
    rec.Sx = 0.0217;
    rec.OD = 0.00952;
    rec.ID = 0.00892;
    rec.Model = "3/8 inch";
    editor.TakeMakerModel(rec);
    const double step = 0.05;
    EXPECT_EQ(coil.Geometry().Rec().Model, "3/8 inch");
    EXPECT_NEAR(coil.Geometry().Rec().fHeight / step, std::round(0.686 / step), 1e-9);
    EXPECT_NEAR(coil.FaceVelocity(), 2.5, 1e-12);
}

TEST_F(FatEditorTest, TheCircuitPictureIsNamedByRowsAndTubesPerCircuit)
{
    // 3 rows times 18 tubes high gives 54 tubes, and 54/9 = 6 tubes per circuit, so the name is
    // "3r6t".
    EXPECT_EQ(editor.CircuitPictureName(), "CoilCirc/Images/3r6t.png"); // 54 tubes in 9 circuits
}

TEST_F(FatEditorTest, AnAbortedSizingStopsWithStatusAborted)
{
    // With the flag already set, each of the three sizing methods returns Aborted and leaves that
    // status on the coil. Once the flag is cleared, sizing finishes normally.
    std::atomic<bool> abort{true};
    coil.SetAbortFlag(&abort);
    EXPECT_EQ(coil.SizeFaceArea(40.0), TExchangerStatus::Aborted);
    EXPECT_EQ(coil.Status(), TExchangerStatus::Aborted);
    EXPECT_EQ(coil.ChooseRowsAndFins(40.0), TExchangerStatus::Aborted);
    EXPECT_EQ(coil.SizeFinHeight(40.0), TExchangerStatus::Aborted);
    abort = false;
    EXPECT_EQ(coil.SizeFaceArea(40.0), TExchangerStatus::None);
    // The flag is a local here, so the coil's pointer to it is cleared before the flag goes out of
    // scope.
    coil.SetAbortFlag(nullptr);
}

} // namespace
} // namespace pelkaron
