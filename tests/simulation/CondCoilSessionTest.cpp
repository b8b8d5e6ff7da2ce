// The condenser coil dialog's model: its grid rows and their edits (the
// barometer re-evaluates both air states, volume and velocity give each
// other back, a model text that does not read is refused), the calculation
// modes with sizing to the design duty, a failed and an aborted solve, a
// sizing run on another thread with the same result as the blocking one,
// the typical conditions at a pressure other than standard, the data file's
// state, the chart file's place, the settings and the unit choices.

#include "simulation/CondCoilSession.h"

#include "base/FileUtil.h"
#include "equipment/CondCoil.h"
#include "persist/SettingsStore.h"
#include "support/CoilXmlForm.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"
#include "units/UnitCatalog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <thread>

namespace pelkaron {
namespace {

// A fixed date is passed to LoadDataFile, so loading does not depend on the clock.
const CalendarDate kToday{2024, 5, 17};

using test::XmlForm;

// The members are declared in the order their references need: the coil refers to the library, and
// the session refers to the coil. The constructor then sets the air on at 32/21, the face velocity
// at 2.5 and the condensing temperature at 49, which the grid test expects.
class CondCoilSessionTest : public ::testing::Test {
protected:
    CondCoilSessionTest()
    {
        coil.SetAirOnText("32/21");
        coil.SetFaceVelocity(2.5);
        coil.CondState().SetTc(49.0);
    }

    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1720 3r 8f 9c", 4};
    TCondCoilSession acc{coil};
};

TEST_F(CondCoilSessionTest, TheGridShowsTheCoil)
{
    const std::vector<TFieldValue> v = acc.GridValues();
    ASSERT_EQ(v.size(), static_cast<size_t>(kACCRowCount));
    // ACCFieldLines holds one more entry than there are grid rows.
    ASSERT_EQ(ACCFieldLines().size(), static_cast<size_t>(kACCRowCount + 1));
    EXPECT_EQ(FieldValueAsText(v[0]), coil.GetModel());
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(v[1], 0), 101.325);
    // The on-coil text is shown with one decimal on each temperature.
    EXPECT_EQ(FieldValueAsText(v[2]), "32.0/21.0");
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(v[3], 0), coil.AirVolume());
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(v[4], 0), 2.5);
    EXPECT_EQ(FieldValueAsInt(v[5], -1), lib.IndexOfName("R22"));
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(v[6], 0), 49.0);
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(v[7], 0), 20.0);
    EXPECT_EQ(FieldValueAsInt(v[8], -1), cmHeatRejection);
    EXPECT_EQ(acc.MakerText(), "Default");
    EXPECT_EQ(acc.RefrigerantNames(), lib.Names());
}

TEST_F(CondCoilSessionTest, TheModeSwitchesWhichOfModelAndDutyIsEditable)
{
    EXPECT_TRUE(acc.RowEnabled(accModel));
    EXPECT_FALSE(acc.RowEnabled(accDesignDuty));
    // Calculation mode 1 (sizing) makes the design duty editable and locks the model. Mode 0
    // reverses this.
    EXPECT_TRUE(acc.EditRow(accCalculate, 1LL).accepted);
    EXPECT_FALSE(acc.RowEnabled(accModel));
    EXPECT_TRUE(acc.RowEnabled(accDesignDuty));
    EXPECT_TRUE(acc.EditRow(accCalculate, 0LL).accepted);
    EXPECT_TRUE(acc.RowEnabled(accModel));
    EXPECT_FALSE(acc.RowEnabled(accDesignDuty));
    // The loop relies on the row constants from accBarometer to accCondensing being consecutive.
    // Those rows stay editable in either mode.
    for (int row = accBarometer; row <= accCondensing; ++row)
        EXPECT_TRUE(acc.RowEnabled(row)) << row;
}

TEST_F(CondCoilSessionTest, TheDutyCaptionMarksACalibratedCoil)
{
    // An uncalibrated coil gets two trailing spaces. A QFactor above or below 1 puts a § in their
    // place.
    EXPECT_EQ(acc.DesignDutyCaption(), "Design Duty  ");
    coil.QFactor = 1.05;
    EXPECT_EQ(acc.DesignDutyCaption(), "Design Duty §");
    coil.QFactor = 0.95;
    EXPECT_EQ(acc.DesignDutyCaption(), "Design Duty §");
}

TEST_F(CondCoilSessionTest, VolumeAndVelocityGiveEachOtherBack)
{
    // Setting the volume derives the velocity as volume divided by face area.
    ASSERT_TRUE(acc.EditRow(accAirVolume, 3.0).accepted);
    const double velocity = coil.FaceVelocity();
    EXPECT_NEAR(velocity, 3.0 / coil.Geometry().FaceArea(), 1e-12);
    // Feeding that velocity back in reproduces the 3.0 volume to within 1e-12.
    ASSERT_TRUE(acc.EditRow(accAirVelocity, velocity).accepted); // the velocity as shown, unchanged
    EXPECT_NEAR(coil.AirVolume(), 3.0, 1e-12);
    // An out-of-range edit is refused and leaves the coil as it was.
    EXPECT_FALSE(acc.EditRow(accAirVolume, 25.0).accepted); // beyond the row's range
    EXPECT_NEAR(coil.AirVolume(), 3.0, 1e-12);
}

TEST_F(CondCoilSessionTest, TheBarometerReevaluatesBothAirStates)
{
    // Solving first gives the leaving air a state for the barometer edit to re-evaluate.
    coil.Solve();
    const TAirState on = coil.AirOn(), off = coil.AirOff();
    const double velocity = coil.FaceVelocity();
    ASSERT_TRUE(acc.EditRow(accBarometer, 84.0).accepted);
    EXPECT_EQ(acc.Pressure(), 84.0);
    EXPECT_EQ(coil.AirOn().pa, 84.0);
    EXPECT_EQ(coil.AirOff().pa, 84.0);
    EXPECT_DOUBLE_EQ(coil.AirOn().db, on.db);
    EXPECT_DOUBLE_EQ(coil.AirOn().wb, on.wb);
    EXPECT_DOUBLE_EQ(coil.AirOff().db, off.db);
    EXPECT_LT(coil.AirOn().ro, on.ro); // thinner air
    EXPECT_GT(coil.AirOn().wa, on.wa); // the same wet bulb holds more water at lower pressure
    // The face velocity is kept, so the thinner air makes the air mass fall.
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), velocity);
    EXPECT_LT(coil.AirMass(), on.ma);
    // A 50 kPa barometer reading is refused, and the previous 84 kPa stays.
    EXPECT_FALSE(acc.EditRow(accBarometer, 50.0).accepted);
    EXPECT_EQ(acc.Pressure(), 84.0);
}

TEST_F(CondCoilSessionTest, AModelTextThatDoesNotReadIsRefused)
{
    const std::string before = coil.GetModel();
    const double velocity = coil.FaceVelocity();
    // These texts are refused: one has too few fields, one has an out-of-range row count, one is
    // junk and one is empty.
    for (const char* text : {"686 1720", "686 1720 25r 8f 9c", "nonsense", ""}) {
        EXPECT_FALSE(acc.EditRow(accModel, std::string(text)).accepted) << text;
        EXPECT_EQ(coil.GetModel(), before) << text;
    }
    // Refused edits do not mark the data as modified.
    EXPECT_FALSE(acc.State().Modified());
    // The height of 762 in the model text becomes 0.762 in fHeight. Because the velocity is kept,
    // the air volume follows the new face area instead.
    ASSERT_TRUE(acc.EditRow(accModel, std::string("762 1600 4r 10f 16c")).accepted);
    EXPECT_EQ(coil.Geometry().Rec().Rows, 4);
    EXPECT_NEAR(coil.Geometry().Rec().fHeight, 0.762, 1e-12);
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), velocity); // the entered velocity survives
    EXPECT_TRUE(acc.State().Modified());
}

TEST_F(CondCoilSessionTest, TheEditorsModelIsTakenAsItIs)
{
    const double velocity = coil.FaceVelocity();
    coil.SetRows(5); // what the coil editor did
    acc.CoilEditorAccepted();
    EXPECT_TRUE(acc.CoilEditedFlag);
    // After the editor has accepted a model, the next model edit with the same text clears the
    // flag and keeps the edited geometry and the velocity.
    EXPECT_TRUE(acc.EditRow(accModel, coil.GetModel()).accepted);
    EXPECT_FALSE(acc.CoilEditedFlag);
    EXPECT_EQ(coil.Geometry().Rec().Rows, 5);
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), velocity);

    // While the editor is open: the dialog's velocity survives each change,
    // unless the editor keeps the air volume.
    const double volume = coil.AirVolume();
    coil.SetHeight(1.0);
    // CoilEdited(false) restores the dialog's velocity after the height change.
    acc.CoilEdited(false);
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), velocity);
    coil.SetAirVolume(volume);
    coil.SetHeight(0.8);
    coil.SetAirVolume(volume);
    // CoilEdited(true) keeps the editor's air volume instead.
    acc.CoilEdited(true);
    EXPECT_DOUBLE_EQ(coil.AirVolume(), volume);
}

TEST_F(CondCoilSessionTest, OnCoilRefrigerantAndCondensing)
{
    EXPECT_TRUE(acc.EditRow(accOnCoil, std::string("35/24")).accepted);
    EXPECT_DOUBLE_EQ(coil.AirOn().db, 35.0);
    EXPECT_DOUBLE_EQ(coil.AirOn().wb, 24.0);
    // A refused on-coil text carries a message for the user and leaves the air state untouched.
    const TRowEdit bad = acc.EditRow(accOnCoil, std::string("warm"));
    EXPECT_FALSE(bad.accepted);
    EXPECT_FALSE(bad.message.empty());
    EXPECT_DOUBLE_EQ(coil.AirOn().db, 35.0);

    const int r404a = lib.IndexOfName("R404A");
    ASSERT_GE(r404a, 0);
    EXPECT_TRUE(acc.EditRow(accRefrigerant, static_cast<long long>(r404a)).accepted);
    EXPECT_EQ(lib.Refrigerant(), "R404A");
    // An index outside the library's list is refused.
    EXPECT_FALSE(acc.EditRow(accRefrigerant, 9999LL).accepted);
    // The condensing edit sets the temperature both in the condenser state and in the condensing
    // fluid.
    EXPECT_TRUE(acc.EditRow(accCondensing, 45.0).accepted);
    EXPECT_DOUBLE_EQ(coil.CondState().GetTc(), 45.0);
    EXPECT_DOUBLE_EQ(coil.CondFluid().t, 45.0);
}

TEST_F(CondCoilSessionTest, RatingGivesTheHeatRejectionAsDesignDuty)
{
    acc.Solve();
    EXPECT_TRUE(acc.State().Solved());
    EXPECT_EQ(acc.State().Panel(1), "Solved...");
    EXPECT_GT(coil.Qt, 5.0);
    // In rating mode the computed heat rejection is copied unchanged into DesignDuty.
    EXPECT_EQ(acc.DesignDuty, coil.Qt);
}

TEST_F(CondCoilSessionTest, SizingReachesTheDesignDuty)
{
    acc.EditRow(accCalculate, 1LL);
    acc.EditRow(accDesignDuty, 45.0);
    const TModelRec before = coil.Geometry().Rec();
    const TSolveRun run = acc.Solve();
    // Both statuses are None, which means neither the sizing nor the rating reported a problem.
    EXPECT_EQ(run.sizing, TExchangerStatus::None);
    EXPECT_EQ(run.rating, TExchangerStatus::None);
    EXPECT_TRUE(acc.State().Solved());
    EXPECT_NEAR(coil.Qt, 45.0, 1e-3);
    EXPECT_EQ(acc.DesignDuty, coil.Qt);
    // Sizing reaches the duty by changing the coil height. The coil then differs from the saved
    // one, so the data counts as modified.
    EXPECT_NE(coil.Geometry().Rec().fHeight, before.fHeight);
    EXPECT_TRUE(acc.State().Modified()); // the sized coil is not the one saved
}

TEST_F(CondCoilSessionTest, AFailedSizingKeepsTheDesignDuty)
{
    acc.EditRow(accCalculate, 1LL);
    // DesignDuty is set on the field directly, because the grid row would refuse this value.
    acc.DesignDuty = 0.005; // below what a sizing accepts
    acc.Solve();
    EXPECT_FALSE(acc.State().Solved());
    EXPECT_EQ(acc.State().Panel(1), "Data Error...");
    // A failed sizing neither overwrites nor resets the requested duty.
    EXPECT_EQ(acc.DesignDuty, 0.005);
}

TEST_F(CondCoilSessionTest, AnAbortedSizingGivesTheCoilBack)
{
    acc.EditRow(accCalculate, 1LL);
    acc.EditRow(accDesignDuty, 60.0);
    const std::string before = XmlForm(coil);
    const double dutyPerAirflow = coil.DutyPerAirflow;
    // The abort flag is already set before the run starts.
    std::atomic<bool> abort{true};
    // The threaded path needs this order: PrepareSolve, then RunSolve with the abort flag, then
    // FinishSolve with the run's result.
    acc.PrepareSolve();
    const TSolveRun run = acc.RunSolve(&abort);
    EXPECT_TRUE(run.aborted);
    acc.FinishSolve(run);
    // FinishSolve after an abort restores the coil to its earlier XML form and DutyPerAirflow.
    EXPECT_EQ(XmlForm(coil), before);
    EXPECT_EQ(coil.DutyPerAirflow, dutyPerAirflow);
    EXPECT_FALSE(acc.State().Solved());
    EXPECT_EQ(acc.DesignDuty, 60.0);
}

TEST(CondCoilSessionThreads, ASizingOnAnotherThreadGivesTheBlockingResult)
{
    auto make = [](TRefrigLib& lib) {
        auto c = std::make_unique<TCondCoil>(lib, nullptr, "Default", 5.0, "686 x 1720 3r 8f 9c", 4);
        c->SetAirOnText("35/24");
        c->SetFaceVelocity(2.5);
        c->CondState().SetTc(50.0);
        return c;
    };
    // Each session gets its own library and coil, so the two solves share no state.
    TRefrigLib lib1{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TRefrigLib lib2{(test::SourceDataDir() / "RefLib8.rdf").string()};
    auto coil1 = make(lib1);
    auto coil2 = make(lib2);
    TCondCoilSession blocking(*coil1), threaded(*coil2);
    for (TCondCoilSession* s : {&blocking, &threaded}) {
        s->EditRow(accCalculate, 1LL);
        s->EditRow(accDesignDuty, 80.0);
    }
    blocking.Solve();

    threaded.PrepareSolve();
    std::atomic<bool> abort{false};
    TSolveRun run;
    // Only RunSolve runs on the worker thread. PrepareSolve and FinishSolve stay on the calling
    // thread.
    std::thread worker([&] { run = threaded.RunSolve(&abort); });
    worker.join();
    threaded.FinishSolve(run);

    EXPECT_EQ(coil2->Geometry().Rec(), coil1->Geometry().Rec());
    // bit_cast compares the exact bits of Qt, so even a last-bit difference between the two runs
    // fails the test.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(coil2->Qt), std::bit_cast<std::uint64_t>(coil1->Qt));
    EXPECT_EQ(XmlForm(*coil2), XmlForm(*coil1));
    EXPECT_EQ(threaded.DesignDuty, blocking.DesignDuty);
    EXPECT_EQ(threaded.State().Panel(1), blocking.State().Panel(1));
}

TEST_F(CondCoilSessionTest, TypicalConditionsAtAnotherPressureReevaluateTheAir)
{
    acc.EditRow(accBarometer, 84.0);
    coil.Solve(); // the leaving air now at 84 kPa
    acc.EditRow(accCalculate, 1LL);
    // With true, the typical conditions also reset the barometer to 101.325. They set 30/20 air
    // on, a face velocity of 2.75, a condensing temperature of 49 and heat-rejection mode.
    acc.TypicalConditions(true);
    EXPECT_EQ(acc.Pressure(), 101.325);
    EXPECT_EQ(coil.AirOn().pa, 101.325);
    EXPECT_EQ(coil.AirOff().pa, 101.325); // not left at the old pressure
    EXPECT_DOUBLE_EQ(coil.AirOn().db, 30.0);
    EXPECT_DOUBLE_EQ(coil.AirOn().wb, 20.0);
    EXPECT_NEAR(coil.FaceVelocity(), 2.75, 1e-12);
    EXPECT_DOUBLE_EQ(coil.CondState().GetTc(), 49.0);
    EXPECT_EQ(acc.CalcMode, cmHeatRejection);
    EXPECT_TRUE(acc.State().Modified());
    // The air density belongs to the new pressure.
    TAirState standard;
    TPsychrometrics psy;
    // The density is computed separately at standard pressure and 30/20 to check the coil's air
    // state.
    psy.SetState(standard, 101.325, 30.0, 20.0, 0);
    EXPECT_DOUBLE_EQ(coil.AirOn().ro, standard.ro);
    // The air mass equals face velocity times face area times density, for example 2.75 × area ×
    // ro.
    EXPECT_NEAR(coil.AirMass(), 2.75 * coil.Geometry().FaceArea() * standard.ro, 1e-12);
}

TEST_F(CondCoilSessionTest, TypicalConditionsWithAFixedBarometerKeepThePressure)
{
    acc.EditRow(accBarometer, 84.0);
    // With false, the barometer stays at 84, but the temperatures still change to 30/20.
    acc.TypicalConditions(false);
    EXPECT_EQ(acc.Pressure(), 84.0);
    EXPECT_EQ(coil.AirOn().pa, 84.0);
    EXPECT_DOUBLE_EQ(coil.AirOn().db, 30.0);
}

TEST_F(CondCoilSessionTest, DataFileStateAndChartFile)
{
    test::TempDir dir;
    // Before any save, the chart file is NoName.psy in the given directory.
    EXPECT_EQ(acc.PlotFileName(dir.path().string()), dir.file("NoName.psy"));
    acc.EditRow(accAirVelocity, 3.0);
    const std::string path = dir.file("Roof unit.aqx");
    acc.SaveDataFile(path);
    EXPECT_TRUE(acc.State().Saved());
    EXPECT_EQ(acc.State().Panel(2), "Roof unit.aqx");
    // Once the data is saved, the chart file takes the data file's directory and stem, whatever
    // directory is passed.
    EXPECT_EQ(acc.PlotFileName("/elsewhere"), dir.file("Roof unit.psy"));

    acc.EditRow(accAirVelocity, 2.0);
    acc.EditRow(accBarometer, 90.0);
    acc.Solve();
    // Loading replaces the edited velocity and barometer with the saved values and resets the
    // panels to Ready and Not Solved.
    const TAqxReadResult r = acc.LoadDataFile(path, kToday);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(acc.State().Saved());
    EXPECT_FALSE(acc.State().Modified());
    EXPECT_FALSE(acc.State().Solved());
    EXPECT_EQ(acc.State().Panel(0), "Ready...");
    EXPECT_EQ(acc.State().Panel(1), "Not Solved");
    EXPECT_EQ(acc.State().Panel(2), "Roof unit.aqx");
    EXPECT_NEAR(coil.FaceVelocity(), 3.0, 1e-3);
    EXPECT_EQ(acc.Pressure(), 101.325);

    // A damaged file changes nothing.
    acc.EditRow(accAirVelocity, 2.0);
    const std::string before = XmlForm(coil);
    // The file's XML is cut off. The failed load keeps the coil, the modified flag and the
    // previous file name.
    test::WriteFileText(dir.path() / "bad.aqx", "<datafile program=\"pelkaron\"><condcoil><finandtube><OD>0</OD>");
    EXPECT_FALSE(acc.LoadDataFile(dir.file("bad.aqx"), kToday).ok);
    EXPECT_EQ(XmlForm(coil), before);
    EXPECT_TRUE(acc.State().Modified());
    EXPECT_EQ(acc.State().DataFileName(), path);

    // Saving into a directory that does not exist throws and leaves the state as it was.
    EXPECT_THROW(acc.SaveDataFile(dir.file("missing/x.aqx")), EFileWriteError);
    EXPECT_TRUE(acc.State().Modified());
    EXPECT_EQ(acc.State().DataFileName(), path);
}

TEST_F(CondCoilSessionTest, SettingsBuildTheCoilAgain)
{
    test::TempDir dir;
    TSettingsStore store(dir.file("settings.ini"));
    acc.EditRow(accModel, std::string("762 1600 4r 10f 16c"));
    acc.EditRow(accBarometer, 95.0);
    acc.EditRow(accOnCoil, std::string("33/22"));
    acc.EditRow(accAirVelocity, 2.6);
    acc.EditRow(accRefrigerant, static_cast<long long>(lib.IndexOfName("R407C")));
    acc.EditRow(accCondensing, 47.5);
    acc.EditRow(accDesignDuty, 33.0);
    acc.EditRow(accCalculate, 1LL);
    coil.QFactor = 1.05;
    // TakeCalibration moves the coil's 1.05 QFactor into the session's duty factor, which is then
    // written with the other settings.
    acc.TakeCalibration();
    acc.WriteSettings(store);

    TRefrigLib lib2{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil fresh{lib2, nullptr, "Default", 5.0, "686 x 1720 3r 8f 9c", 4};
    TCondCoilSession again(fresh);
    // ReadSettings restores the session's values, and RestoreStoredCoil then rebuilds the coil
    // from the same store.
    again.ReadSettings(store);
    again.RestoreStoredCoil(store);
    EXPECT_EQ(again.DesignDuty, 33.0);
    EXPECT_EQ(again.CalcMode, cmCoilSize);
    EXPECT_EQ(again.Factors().Duty, 1.05);
    EXPECT_EQ(fresh.QFactor, 1.05);
    EXPECT_EQ(again.Pressure(), 95.0);
    EXPECT_EQ(fresh.AirOn().pa, 95.0);
    EXPECT_NEAR(fresh.AirOn().db, 33.0, 1e-9);
    EXPECT_EQ(fresh.Geometry().Rec().Rows, 4);
    EXPECT_NEAR(fresh.Geometry().Rec().fHeight, 0.762, 1e-9);
    EXPECT_NEAR(fresh.FaceVelocity(), 2.6, 1e-9);
    EXPECT_EQ(lib2.Refrigerant(), "R407C");
    EXPECT_NEAR(fresh.CondState().GetTc(), 47.5, 1e-9);

    // Settings nobody can use give the defaults.
    TSettingsStore junk(dir.file("junk.ini"));
    // Each stored value is out of range or does not read: a pressure of 12, an ambient of "hot", a
    // negative factor, the model "big" and an unknown refrigerant.
    junk.WriteString(TCondCoilSession::kSection, "Pressure", "12");
    junk.WriteString(TCondCoilSession::kSection, "Ambient", "hot");
    junk.WriteString(TCondCoilSession::kSection, "DutyFactor", "-3");
    junk.WriteString(TCondCoilSession::kSection, "CoilModel", "big");
    junk.WriteString(TCondCoilSession::kDefaultSection, "RNumber", "R999");
    TCondCoil other{lib2, nullptr, "Default", 5.0, "686 x 1720 3r 8f 9c", 4};
    TCondCoilSession fallback(other);
    fallback.ReadSettings(junk);
    fallback.RestoreStoredCoil(junk);
    EXPECT_EQ(fallback.Pressure(), 101.325);
    EXPECT_DOUBLE_EQ(other.AirOn().db, 32.0);
    EXPECT_EQ(fallback.Factors().Duty, 1.0);
    // The default model text is rebuilt with its standard spacing.
    EXPECT_EQ(other.GetModel(), "686 x 1720  3r  8f  9c");
    // lib2 already holds R407C from the earlier restore, and the unknown name does not change it.
    EXPECT_EQ(lib2.Refrigerant(), "R407C"); // an unknown refrigerant leaves the selection
}

TEST(CoilUnitChoices, PresetsAndSettings)
{
    TCoilUnitChoices u;
    u.ApplyPreset(true);
    for (const TACCRowUnits& r : ACCRowUnits())
        EXPECT_EQ(*ChoiceOfRow(u, r.row), ImperialUnitIndex(r.type)) << r.row;
    EXPECT_EQ(u.PressDrop, ImperialUnitIndex(utAirPressDrop));
    EXPECT_EQ(u.Refrig.PressDrop, ImperialUnitIndex(utPressure));
    EXPECT_EQ(ChoiceOfRow(u, accModel), nullptr);

    test::TempDir dir;
    TSettingsStore store(dir.file("common.ini"));
    u.Write(store);
    TCoilUnitChoices back;
    back.Read(store);
    // Write followed by Read gives back equal choices.
    EXPECT_EQ(back, u);
    store.WriteInteger("Coils", "UnitsMass", 999);
    back.Read(store);
    // A stored index of 999 is clamped to a valid mass unit instead of being used as it is.
    EXPECT_EQ(back.Mass, ClampUnitIndex(utMass, 999));

    u.ApplyPreset(false);
    EXPECT_EQ(u.PressDrop, 1); // Pa
    EXPECT_EQ(u.Pressure, MetricUnitIndex(utPressureBar));
}

} // namespace
} // namespace pelkaron
