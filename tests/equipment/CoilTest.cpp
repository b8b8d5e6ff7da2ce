// The exchanger basics and the air side of a coil: air flow, pressure,
// entering air, the plate-fin correlation with its in-line ratio, the air
// pressure drop, model texts and geometry changes.

#include "equipment/CoilMaterials.h"
#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/AirStateText.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace pelkaron {
namespace {

TEST(CustomHeatExchanger, EffectivenessFunction)
{
    // With Cr = 0 only the exponential term is left, so the expected value is 1 - e^-1, about
    // 0.632.
    EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(0.0, 1.0), 1.0 - std::exp(-1.0));
    // With Cr = 1 the balanced-flow form NTU/(1 + NTU) applies, so NTU = 3 gives 3/4 = 0.75.
    EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(1.0, 3.0), 0.75);
    // For Cr = 0.5 and NTU = 2 the exponent -NTU(1 - Cr) is -1, so d = e^-1 and the expected value
    // is (1 - d)/(1 - 0.5 d).
    const double d = std::exp(-0.5 * 2.0);
    EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(0.5, 2.0), (1.0 - d) / (1.0 - 0.5 * d));
    // Close to Cr = 1 the general form meets the balanced-flow form.
    EXPECT_NEAR(CounterFlowEffectiveness(1.0 - 1e-7, 3.0), 0.75, 1e-6);
    // Cr above 1 with a large NTU overflows on the way: the limit form takes over.
    const double big = CounterFlowEffectiveness(2.0, 1000.0);
    // Here exp(1000) is beyond a double, so the general form cannot be evaluated; the test pins
    // the fallback's value 1000/1000.5, about 0.9995.
    EXPECT_DOUBLE_EQ(big, 1000.0 / 1000.5);
    // Zero NTU must give zero effectiveness.
    EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(0.0, 0.0), 0.0);
}

TEST(CustomHeatExchanger, StatusNamesAndSummary)
{
    const char* names[] = {"None", "Iterating", "CountOut", "Aborted", "TimeOut", "DataError"};
    // Codes 0 to 5 must map onto the statuses in the order of names[], and each status must cast
    // back to its own code.
    for (int s = 0; s < 6; ++s) {
        const std::optional<TExchangerStatus> status = ExchangerStatusFromCode(s);
        ASSERT_TRUE(status) << s;
        EXPECT_EQ(static_cast<int>(*status), s);
        EXPECT_EQ(ExchangerStatusName(*status), names[s]);
    }
    // A number that is no status is refused, and has no name.
    for (int code : {6, -1, 255})
        EXPECT_FALSE(ExchangerStatusFromCode(code)) << code;
    // Casting a number outside 0 to 5 into the enum gives an empty name rather than a fault.
    EXPECT_EQ(ExchangerStatusName(static_cast<TExchangerStatus>(6)), "");
    EXPECT_EQ(ExchangerStatusName(static_cast<TExchangerStatus>(-1)), "");

    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil(lib, nullptr, "Default", 5.0, "544 x 720 4r 12f 14c", 4);
    coil.Qt = 12.34;
    coil.Qs = 12.36;
    // Summary rounds each duty to one decimal, so 12.34 becomes 12.3 and 12.36 becomes 12.4.
    EXPECT_EQ(coil.Summary(), "Qt=12.3kW  Qs=12.4kW");
    // The three calibration arguments land, in order, in QFactor, hoFactor and hiFactor.
    coil.SetCalibration(1.1, 0.9, 1.2);
    EXPECT_EQ(coil.QFactor, 1.1);
    EXPECT_EQ(coil.hoFactor, 0.9);
    EXPECT_EQ(coil.hiFactor, 1.2);
}

TEST(TubeBank, NusseltOfEachRegime)
{
    struct Case {
        int tp;
        double Re, Pr;
        int rows;
        double r, Nu;
    };
    // Each case reaches the branch named in its trailing comment through tp, Re or r; the expected
    // Nu values are kept to full precision.
    const Case cases[] = {
        {0, 500, 0.7, 4, 1.2, 12.487903216413102},  // staggered, Re up to 1000
        {0, 5000, 0.7, 4, 1.2, 47.318663483994605}, // staggered, r up to 2
        {0, 5000, 0.7, 4, 2.5, 52.142057863646215}, // staggered, r above 2
        {0, 3e5, 0.7, 2, 1.2, 532.2165189374967},   // staggered, Re above 200000
        {1, 500, 0.7, 4, 1.2, 9.256006298032892},   // in-line
        {1, 5000, 0.7, 1, 1.2, 35.63894016987515},  {1, 3e5, 0.7, 8, 1.2, 671.9770986120475},
    };
    // The tolerance is relative, 1e-9 of the expected Nu, so large and small values are held
    // equally tight.
    for (const Case& c : cases)
        EXPECT_NEAR(TubeBankNusselt(c.tp, c.Re, c.Pr, c.rows, c.r), c.Nu, 1e-9 * c.Nu) << c.tp << " " << c.Re;
}

// Each test gets a fresh library and coil, so a setting changed in one test never reaches another.
class CoilAirSide : public ::testing::Test {
protected:
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "544 x 720 4r 12f 14c", 4};
};

TEST_F(CoilAirSide, AirFlowFromFaceVelocityVolumeAndMass)
{
    ASSERT_TRUE(coil.AssignModel(TModelRec{})); // face 0.5334 m x 0.74 m
    coil.AirOn().ro = 1.2;
    // Mass is face velocity × face area × density: 2.5 × 0.5334 × 0.74 × 1.2, about 1.184.
    coil.SetFaceVelocity(2.5);
    EXPECT_NEAR(coil.AirMass(), 1.184, 5e-4);
    EXPECT_DOUBLE_EQ(coil.AirMass(), 2.5 * 0.5334 * 0.74 * 1.2);
    // Setting the flow writes the same mass into both the entering and the leaving air record.
    EXPECT_DOUBLE_EQ(coil.AirOn().ma, coil.AirMass());
    EXPECT_DOUBLE_EQ(coil.AirOff().ma, coil.AirMass());
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), 2.5);
    // Volume divides the mass by the entering density, and capacity multiplies it by the entering
    // cp.
    EXPECT_DOUBLE_EQ(coil.AirVolume(), coil.AirMass() / 1.2);
    EXPECT_DOUBLE_EQ(coil.AirCap(), coil.AirMass() * coil.AirOn().cp);

    // 1.0 m³/s at 1.2 kg/m³ is 1.2 kg/s, and the face velocity becomes 1/(0.5334 × 0.74), about
    // 2.53 m/s.
    coil.SetAirVolume(1.0);
    EXPECT_DOUBLE_EQ(coil.AirMass(), 1.2);
    EXPECT_NEAR(coil.FaceVelocity(), 1.0 / (0.5334 * 0.74), 1e-12);
    // 0.6 kg/s over 1.2 kg/m³ reads back as 0.5 m³/s.
    coil.SetAirMass(0.6);
    EXPECT_DOUBLE_EQ(coil.AirVolume(), 0.5);
}

TEST_F(CoilAirSide, PressureAndEnteringAir)
{
    coil.SetAirOnText("35/24");
    coil.SetFaceVelocity(3.0);
    // Density and mass are kept before the pressure change, so the drop in mass can be checked
    // against the drop in density.
    const double rho = coil.AirOn().ro;
    const double mass = coil.AirMass();

    // The pressure goes to both air records, while the 35/24 entering temperatures stay as set.
    coil.SetPressure(80.0);
    for (const TAirState* s : {&coil.AirOn(), &coil.AirOff()})
        EXPECT_DOUBLE_EQ(s->pa, 80.0);
    EXPECT_NEAR(coil.AirOn().db, 35.0, 1e-9);
    EXPECT_NEAR(coil.AirOn().wb, 24.0, 1e-9);
    EXPECT_NEAR(coil.AirOff().db, 30.0, 1e-9); // the coil's own leaving record, "30.0/20.0" from creation
    EXPECT_DOUBLE_EQ(coil.MeanPressure(), 80.0);
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), 3.0); // the face velocity stays; thinner air, less mass
    // At fixed face velocity the mass scales exactly with the entering density.
    EXPECT_NEAR(coil.AirMass() / mass, coil.AirOn().ro / rho, 1e-12);
    EXPECT_LT(coil.AirMass(), mass);

    // A new entering text keeps the pressure already set and the face velocity, and it refreshes
    // the entering mass.
    coil.SetAirOnText("32/21");
    EXPECT_DOUBLE_EQ(coil.AirOn().pa, 80.0);
    EXPECT_NEAR(coil.AirOn().wb, 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), 3.0);
    EXPECT_DOUBLE_EQ(coil.AirOn().ma, coil.AirMass());

    const TAirState before = coil.AirOn();
    // A text that cannot be read throws EAirStateError and leaves the entering record unchanged
    // byte for byte; the leaving text is untouched too.
    EXPECT_THROW(coil.SetAirOnText("warm"), EAirStateError);
    EXPECT_EQ(std::memcmp(&before, &coil.AirOn(), sizeof before), 0);
    EXPECT_EQ(coil.AirOffText(), "30.0/20.0");
}

// The plate-fin result is stored in AirCorrOut; for in-line tubes the returned coefficient is that
// plate-fin ho times the in-line to staggered ratio of TubeBankNusselt.
TEST_F(CoilAirSide, InLineTubesScaleThePlateFinCoefficient)
{
    // The record is copied first, so that only tp differs when it is assigned again.
    TModelRec rec = coil.Geometry().Rec();
    coil.SetAirOnText("35/24");
    coil.SetFaceVelocity(2.5);
    const double staggered = coil.AirCorrelation();
    const TAirCorrOut plate = coil.AirCorrOut;
    EXPECT_DOUBLE_EQ(staggered, plate.ho); // no ratio for staggered tubes
    // The stored Nu must equal ho × Dh / k of the entering air.
    EXPECT_NEAR(plate.Nu, plate.ho * plate.Dh / coil.AirOn().k, 1e-12 * plate.Nu);
    EXPECT_NEAR(plate.Pr, 0.71, 0.02);

    rec.tp = 1;
    ASSERT_TRUE(coil.AssignModel(rec));
    const double inLine = coil.AirCorrelation();
    // The plate-fin part is the same; only the returned value carries the ratio.
    EXPECT_DOUBLE_EQ(coil.AirCorrOut.ho, plate.ho);
    EXPECT_DOUBLE_EQ(coil.AirCorrOut.Re, plate.Re);
    const TAirSideGeometry& g = coil.AirGeom();
    // The ratio uses the tube-bank Reynolds number on the collar diameter (mass velocity G × Dc /
    // viscosity) and the pitch ratio Sy/Sx.
    const double ReD = plate.G * g.Dc / coil.AirOn().mu;
    const double ratio = TubeBankNusselt(1, ReD, plate.Pr, g.Rows, g.Sy / g.Sx) /
        TubeBankNusselt(0, ReD, plate.Pr, g.Rows, g.Sy / g.Sx);
    EXPECT_NEAR(inLine / staggered, ratio, 1e-12);
    EXPECT_LT(inLine, staggered);
}

TEST_F(CoilAirSide, CoefficientRisesWithAirFlow)
{
    double last = 0.0;
    for (double v : {0.5, 1.0, 2.0, 3.0, 5.0}) {
        coil.SetFaceVelocity(v);
        const double ho = coil.AirCorrelation();
        // Each higher face velocity must give a higher coefficient than the one before, and j must
        // stay positive.
        EXPECT_GT(ho, last) << v;
        EXPECT_GT(coil.AirCorrOut.j, 0.0);
        last = ho;
    }
}

TEST_F(CoilAirSide, PressureDropAndTheWetSurfaceMultiplier)
{
    coil.SetAirOnText("30/20");
    coil.SetFaceVelocity(2.5);
    // Duty runs first, so that the pressure drop is read from a coil with its fluid state set.
    coil.Duty(5, 45);
    const double dry = coil.AirPressureDrop();
    EXPECT_GT(dry, 10.0);
    EXPECT_LT(dry, 250.0);
    coil.AirDPFactor = 2.0;
    // AirDPFactor scales the drop linearly, and it is set back to 1 so the ratios below are
    // unaffected.
    EXPECT_NEAR(coil.AirPressureDrop(), 2.0 * dry, 1e-12 * dry);
    coil.AirDPFactor = 1.0;

    // w = 1 when the fluid enters at the dew point minus 5/3 K, whatever the fins.
    const double td = coil.AirOn().td;
    // Each call sets the fin pitch, reads the drop with the fluid entering at td - 5/3 K, then at
    // tfi; the quotient is the wet-surface multiplier w.
    auto ratio = [&](double fpi, double tfi) {
        coil.SetFpi(fpi);
        coil.CondFluid().tfi = td - 5.0 / 3.0;
        const double neutral = coil.AirPressureDrop();
        coil.CondFluid().tfi = tfi;
        return coil.AirPressureDrop() / neutral;
    };
    EXPECT_DOUBLE_EQ(ratio(2.1, 45.0), 1.0); // a working condenser stays dry
    EXPECT_DOUBLE_EQ(ratio(12.0, 45.0), 1.0);
    // At 2.0 fpi and a fluid entering at 45 the multiplier rises above 1, while 2.1 fpi and 12 fpi
    // stay at 1.
    EXPECT_GT(ratio(2.0, 45.0), 1.0);       // below about 2.08 fpi the same gives w > 1
    EXPECT_GT(ratio(10.0, td - 10.0), 1.0); // a cold coil wets its fins
    // At the neutral temperature w is 1 even with 1 fpi.
    EXPECT_DOUBLE_EQ(ratio(1.0, td - 5.0 / 3.0), 1.0);

    coil.SetFpi(10.0);
    coil.SetFaceVelocity(0.0);
    EXPECT_EQ(coil.AirPressureDrop(), 0.0); // no air, no drop
}

TEST_F(CoilAirSide, ModelTexts)
{
    EXPECT_TRUE(coil.ModelValid);
    // GetModel rebuilds the text with two spaces before the rows, fins and circuits fields, while
    // Model keeps the text exactly as it was given.
    EXPECT_EQ(coil.GetModel(), "544 x 720  4r  12f  14c");

    coil.SetModel("686 x 1400 3r 8f 9c");
    EXPECT_TRUE(coil.ModelValid);
    EXPECT_EQ(coil.Model, "686 x 1400 3r 8f 9c");
    EXPECT_EQ(coil.GetModel(), "686 x 1400  3r  8f  9c");
    EXPECT_DOUBLE_EQ(coil.Ao, coil.Geometry().Ao());

    const TModelRec before = coil.Geometry().Rec();
    // Each refused text (25 rows, missing fields, a bare word) clears ModelValid but keeps the
    // last valid geometry and its text.
    for (const char* refused : {"544 x 720 25r 12f 14c", "544 x 720", "tall"}) {
        coil.SetModel(refused);
        EXPECT_FALSE(coil.ModelValid) << refused;
        EXPECT_EQ(coil.Geometry().Rec(), before) << refused;
        EXPECT_EQ(coil.GetModel(), "686 x 1400  3r  8f  9c");
    }

    // A coil created with a refused text takes the fallback size.
    TCondCoil other(lib, nullptr, "Default", 5.0, "544 x 720 25r 12f 14c", 4);
    // A coil created from a refused text takes the 544 x 720 4r 12f 14c size, and its geometry
    // reports error code 0.
    EXPECT_FALSE(other.ModelValid);
    EXPECT_EQ(other.GetModel(), "544 x 720  4r  12f  14c");
    EXPECT_EQ(other.Geometry().ErrorCode(), 0);
}

TEST_F(CoilAirSide, GeometryChangesReachTheWallAndTheCopies)
{
    // kTube follows the conductivity of whichever tube material is set.
    EXPECT_DOUBLE_EQ(coil.kTube, CoilMaterial(kCopper).Conductivity);
    coil.SetTubeMaterial(kSteel);
    EXPECT_DOUBLE_EQ(coil.kTube, CoilMaterial(kSteel).Conductivity);

    TModelRec rec = coil.Geometry().Rec();
    rec.OD = 0.0159;
    rec.ID = 0.0149;
    ASSERT_TRUE(coil.AssignModel(rec));
    // A wall of (OD - ID)/2 = (0.0159 - 0.0149)/2 gives 0.5 mm.
    EXPECT_NEAR(coil.tWall, 0.0005, 1e-12);

    coil.SetRows(6);
    coil.SetHeight(0.8);
    coil.SetLength(1.2);
    coil.SetCircuits(12);
    coil.SetFinMaterial(kCopper);
    // g is a reference, so every check below reads the geometry after all the setter calls.
    const TFinAndTube& g = coil.Geometry();
    // Each setter must refresh the coil's copied areas, volume and surface efficiency as well as
    // AirGeom and TubeGeom.
    EXPECT_DOUBLE_EQ(coil.Ao, g.Ao());
    EXPECT_DOUBLE_EQ(coil.Ai, g.Ai());
    EXPECT_DOUBLE_EQ(coil.AreaRatio, g.AreaRatio());
    EXPECT_DOUBLE_EQ(coil.FinAreaCopy, g.FinArea());
    EXPECT_DOUBLE_EQ(coil.Vi, g.InternalVolume());
    EXPECT_DOUBLE_EQ(coil.EtaO, g.SurfaceEfficiency());
    EXPECT_DOUBLE_EQ(coil.AirGeom().FaceArea, g.FaceArea());
    EXPECT_DOUBLE_EQ(coil.TubeGeom().EqCircuitLength, g.EqCircuitLength());
    // Total flow area is one tube's flow area times the 12 circuits.
    EXPECT_DOUBLE_EQ(coil.TubeGeom().TotalFlowArea, g.TubeFlowArea() * 12);

    // ResetSerpentine sets Serp to kDefaultSerpentine and the circuit count to the tubes high, and
    // the flow area follows the new count.
    coil.ResetSerpentine(); // one circuit per tube high
    EXPECT_EQ(g.Rec().Serp, kDefaultSerpentine);
    EXPECT_DOUBLE_EQ(g.Rec().Circ, g.TubesHigh());
    EXPECT_DOUBLE_EQ(coil.TubeGeom().TotalFlowArea, g.TubeFlowArea() * g.TubesHigh());
}

} // namespace
} // namespace pelkaron
