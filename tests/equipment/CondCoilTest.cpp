// The condenser coil: creation, the solve with its passes and statuses, the
// condensing coefficient, refrigerant pressure drop, liquid connection,
// profile, linking, the identity the range file keeps, and physical sanity
// over a sweep of coils and conditions.

#include "equipment/CondCoil.h"
#include "base/Format.h"
#include "equipment/CoilMakers.h"
#include "equipment/FrictionFactor.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace pelkaron {
namespace {

class CondCoilTest : public ::testing::Test {
protected:
    CondCoilTest()
    {
        coil.SetAirOnText("35/24");
        coil.SetFaceVelocity(2.5);
    }

    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
};

TEST_F(CondCoilTest, Creation)
{
    EXPECT_EQ(coil.TypeName, "Condenser Coil");
    EXPECT_EQ(coil.Geometry().Rec().Code, caCD);
    EXPECT_EQ(coil.CondState().sc, 5.0);
    EXPECT_EQ(coil.CondState().FPhase, 5.0);
    EXPECT_EQ(coil.CondState().Fluid, &coil.CondFluid());
    EXPECT_EQ(coil.Fluid(), &coil.CondFluid());
    EXPECT_EQ(coil.MaxFluidDP, 80.0);
    EXPECT_EQ(coil.DesignFluidIn, 49.0);
    EXPECT_EQ(coil.DesignVf, 2.75);
    EXPECT_EQ(coil.DesignAspect, 1.4);
    EXPECT_EQ(coil.DesignRows, 3);
    EXPECT_EQ(coil.DesignFins, 10.0);
    EXPECT_EQ(coil.DutyPerAirflow, 11.3);
    EXPECT_EQ(coil.MaxAirDP, 250.0);
    EXPECT_EQ(coil.DefaultAirOn, "30.0/20.0");
    EXPECT_EQ(coil.DefaultVf, 2.8);
    EXPECT_EQ(coil.DefaultAspect, 1.0);
    EXPECT_EQ(coil.DefaultRows, 3);
    EXPECT_EQ(coil.DefaultFins, 8.0);
    EXPECT_EQ(coil.MinHeight, 0.0254);
    EXPECT_EQ(coil.MaxHeight, 9.144);
    EXPECT_EQ(coil.MinLength, 0.1);
    EXPECT_EQ(coil.MaxLength, 10.0);
    for (double f : {coil.QFactor, coil.hoFactor, coil.hiFactor, coil.FluidDPFactor, coil.AirDPFactor})
        EXPECT_EQ(f, 1.0);

    TCondCoil fresh(lib, nullptr, "Default", 3.0, "686 x 1400 3r 8f 9c", 4);
    EXPECT_EQ(fresh.AirOffText(), "30.0/20.0");
    EXPECT_EQ(fresh.CondState().sc, 3.0);
    EXPECT_NEAR(fresh.FaceVelocity(), 2.75, 1e-12);
    EXPECT_EQ(fresh.CondFluid().t, 49.0);
}

TEST_F(CondCoilTest, SolveBalancesAirAndRefrigerant)
{
    const double Q = coil.Duty(5.0, 45.0);
    ASSERT_EQ(coil.Status(), TExchangerStatus::None);
    EXPECT_EQ(Q, coil.Qt);
    EXPECT_GT(Q, 5.0);
    EXPECT_LT(Q, coil.Qmax);
    EXPECT_EQ(coil.Qs, coil.Qt);
    EXPECT_DOUBLE_EQ(coil.Qmax, (45.0 - 35.0) * coil.AirCap());
    EXPECT_DOUBLE_EQ(coil.e, 1.0 - std::exp(-coil.Ntu));
    EXPECT_DOUBLE_EQ(coil.Ntu, coil.Uo * coil.Ao / coil.AirCap());
    EXPECT_DOUBLE_EQ(coil.Rf, 0.0048);
    EXPECT_DOUBLE_EQ(coil.BypassFactor, std::exp(-coil.ho * coil.Ao / coil.AirCap()));
    // The air takes the heat at its own humidity; the refrigerant gives it up.
    EXPECT_NEAR((coil.AirOff().db - coil.AirOn().db) * coil.AirCap(), Q, 1e-9 * Q);
    EXPECT_DOUBLE_EQ(coil.AirOff().wa, coil.AirOn().wa);
    EXPECT_EQ(coil.CondensateRate(), 0.0);
    EXPECT_NEAR(coil.CondFluid().m * coil.CondFluid().dh, Q, 1e-9 * Q);
    EXPECT_NEAR(coil.CondFluid().Flux, Q / coil.Ai, 1e-3 * Q / coil.Ai);
    EXPECT_EQ(coil.CondState().GetTe(), 5.0);
    EXPECT_EQ(coil.CondState().GetTc(), 45.0);
    EXPECT_DOUBLE_EQ(coil.OnDewPoint, coil.AirOn().td);
    EXPECT_GT(coil.hi, coil.ho);
    EXPECT_GT(coil.CondState().Vr, 0.0); // the pressure drop was worked out
}

TEST_F(CondCoilTest, NoTemperatureDifferenceNoDuty)
{
    coil.Duty(5.0, 35.0); // tc at the entering dry bulb
    EXPECT_EQ(coil.Status(), TExchangerStatus::None);
    EXPECT_EQ(coil.Qmax, 0.0);
    EXPECT_EQ(coil.Qt, 0.0);
    EXPECT_NEAR(coil.AirOff().db, coil.AirOn().db, 1e-12);
    EXPECT_NEAR(coil.AirOff().wb, coil.AirOn().wb, 1e-9);

    coil.Duty(5.0, 30.0); // colder than the air: nothing rejected either
    EXPECT_EQ(coil.Status(), TExchangerStatus::None);
    EXPECT_EQ(coil.Qt, 0.0);
    EXPECT_NEAR(coil.AirOff().db, 35.0, 1e-12);
}

TEST_F(CondCoilTest, FoulingAndCalibration)
{
    const double fouled = coil.Duty(5.0, 45.0);
    const double Uo = coil.Uo;
    const double ho = coil.ho;
    coil.UseFouling = false;
    const double clean = coil.Duty(5.0, 45.0);
    EXPECT_EQ(coil.Rf, 0.0);
    EXPECT_GT(coil.Uo, Uo);
    EXPECT_GT(clean, fouled);

    coil.UseFouling = true;
    coil.hoFactor = 1.2;
    coil.Duty(5.0, 45.0);
    EXPECT_NEAR(coil.ho, 1.2 * ho, 1e-12);
    coil.hoFactor = 1.0;
    coil.QFactor = 0.9;
    coil.Duty(5.0, 45.0);
    EXPECT_DOUBLE_EQ(coil.e, 0.9 * (1.0 - std::exp(-coil.Ntu)));
    EXPECT_LT(coil.Qt, fouled);
}

TEST_F(CondCoilTest, PassesStartFromTheLastDuty)
{
    coil.Duty(5.0, 45.0);
    const int first = coil.Passes();
    EXPECT_GT(first, 1);
    coil.Duty(5.0, 45.0);
    EXPECT_LT(coil.Passes(), first);
    EXPECT_EQ(coil.Status(), TExchangerStatus::None);

    // Solve on its own brings the fluid's properties up to date first and
    // settles on the same duty.
    const double q = coil.Qt;
    EXPECT_EQ(coil.Solve(), TExchangerStatus::None);
    EXPECT_NEAR(coil.Qt, q, 1e-4);
}

double Erratic(double, double Ntu)
{
    // An effectiveness that never settles: the passes run out.
    return std::fmod(Ntu * 1e7, 1.0);
}

TEST_F(CondCoilTest, PassesRunOut)
{
    coil.EffFunc = Erratic;
    coil.Duty(5.0, 45.0);
    EXPECT_EQ(coil.Status(), TExchangerStatus::CountOut);
    EXPECT_EQ(coil.Passes(), TCondCoil::kMaxPass + 2); // the 102nd pass gives up
    EXPECT_TRUE(std::isfinite(coil.Qt));
}

TEST_F(CondCoilTest, NoAirFlowOrNoTemperatureIsADataError)
{
    coil.Duty(5.0, 45.0);
    coil.SetAirMass(0.0);
    EXPECT_EQ(coil.Duty(5.0, 45.0), 0.0);
    EXPECT_EQ(coil.Status(), TExchangerStatus::DataError);
    EXPECT_EQ(coil.Qt, 0.0);
    EXPECT_NEAR(coil.AirOff().db, coil.AirOn().db, 1e-12);
    EXPECT_EQ(coil.CondFluid().m, 0.0);
    EXPECT_EQ(coil.AirPressureDrop(), 0.0);

    coil.SetFaceVelocity(2.5);
    EXPECT_EQ(coil.Duty(5.0, 45.0) > 0.0, true);
    coil.Duty(5.0, NAN);
    EXPECT_EQ(coil.Status(), TExchangerStatus::DataError);
    coil.Duty(NAN, 45.0);
    EXPECT_EQ(coil.Status(), TExchangerStatus::DataError);
    coil.Duty(5.0, 45.0);
    EXPECT_EQ(coil.Status(), TExchangerStatus::None);
}

/// The same bits in every field of two air records.
bool SameRecord(const TAirState& a, const TAirState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CondCoilLeavingAir, DeferredIsFinishedAsTheLastDutyLeftIt)
{
    // Each case runs the same steps on two coils, one with its leaving air
    // deferred; once the deferral ends both records hold the same bits, also
    // where a leaving air depends on the record it replaces (a pressure
    // outside the library's range, a duty that is not a number).
    struct Case {
        const char* name;
        std::function<void(TCondCoil&)> steps;
    };
    const Case cases[] = {
        {"duties", [](TCondCoil& c) { c.Duty(5.0, 45.0), c.Duty(5.0, 45.01), c.Duty(5.0, 44.2); }},
        {"pressure out of range",
         [](TCondCoil& c) {
             c.AirOff().pa = 2e5;
             c.Duty(5.0, 45.0), c.Duty(5.0, 46.0);
         }},
        {"a duty that is no number",
         [](TCondCoil& c) {
             c.Duty(5.0, 45.0);
             const double db = c.AirOn().db;
             c.AirOn().db = NAN;
             c.Duty(5.0, 45.0);
             c.AirOn().db = db;
         }},
        {"no air flow between",
         [](TCondCoil& c) {
             c.Duty(5.0, 45.0);
             c.SetAirMass(0.0);
             c.Duty(5.0, 45.0);
             c.SetFaceVelocity(2.5);
             c.Duty(0.0, 47.0);
         }},
    };
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCondCoil plain(lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4);
        TCondCoil deferred(lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4);
        for (TCondCoil* c : {&plain, &deferred}) {
            c->SetAirOnText("35/24");
            c->SetFaceVelocity(2.5);
        }
        k.steps(plain);
        {
            const DeferredLeavingAir deferral(deferred);
            k.steps(deferred);
            EXPECT_EQ(deferred.AirOff().db, plain.AirOff().db); // set by every duty
        }
        EXPECT_TRUE(SameRecord(deferred.AirOff(), plain.AirOff()));
        EXPECT_TRUE(SameRecord(deferred.AirOn(), plain.AirOn()));
        EXPECT_EQ(std::memcmp(&deferred.Qt, &plain.Qt, sizeof plain.Qt), 0);
    }
}

TEST_F(CondCoilTest, CondensingCoefficient)
{
    coil.Duty(5.0, 45.0);
    TCondensingRefrig& f = coil.CondFluid();
    f.Flux = 2.0;
    const double hc = coil.CondensingCoefficient();
    EXPECT_NEAR(f.CondRate, 2.0 * std::numbers::pi * coil.TubeGeom().ID / f.hfg, 1e-15);
    // Film condensation: hc falls with the cube root of the condensate loading.
    f.Flux = 16.0;
    EXPECT_NEAR(coil.CondensingCoefficient(), hc / 2.0, 1e-12 * hc);
    EXPECT_GT(hc, 0.5); // kW/(m²·K)
    EXPECT_LT(hc, 10.0);
}

TEST_F(CondCoilTest, RefrigerantPressureDrop)
{
    coil.Duty(5.0, 45.0);
    const TCondensingRefrig& f = coil.CondFluid();
    const double dp = coil.FluidPressureDrop();
    EXPECT_GT(dp, 0.0);
    EXPECT_NEAR(coil.CondState().Vr, f.m / coil.TubeGeom().TotalFlowArea / f.ro, 1e-12);
    coil.FluidDPFactor = 2.0;
    EXPECT_NEAR(coil.FluidPressureDrop(), 2.0 * dp, 1e-12 * dp);
    coil.FluidDPFactor = 1.0;
    coil.CondState().FPhase = 10.0;
    EXPECT_NEAR(coil.FluidPressureDrop(), 2.0 * dp, 1e-12 * dp);
    coil.CondState().FPhase = 5.0;
    // Fewer circuits: longer circuits and faster flow.
    coil.SetCircuits(3);
    EXPECT_GT(coil.FluidPressureDrop(), 5.0 * dp);
    coil.CondFluid().m = 0.0;
    EXPECT_EQ(coil.FluidPressureDrop(), 0.0);
}

// Saturation-temperature drop, K, of 20 m of liquid line of inside diameter D
// (m) carrying flow (kg/s) of liquid at tl and condensing temperature tc.
double LineDrop(TRefrigLib& lib, double tc, double tl, double flow, double D)
{
    const double rho = 1.0 / lib.LiquidVolume(tl);
    const double V = flow / rho / (std::numbers::pi * D * D / 4.0);
    const double f = FrictionFactor(false, rho * V * D / lib.LiquidViscosity(tl), D, 1.5e-6, 0.013).f;
    const double dp = rho * 0.5 * f * V * V / D * 20.0; // Pa
    return tc - lib.DewTemperature(lib.SatPressure(tc) - dp);
}

TEST_F(CondCoilTest, LiquidConnectionGrowsWithTheFlow)
{
    coil.Duty(5.0, 45.0);
    const int codes[] = {6, 10, 12, 15, 20, 22, 28, 35, 42, 54, 67, 80, 92, 105};
    const double ids[] = {4.93,   8.105,  11.18,  14.255, 17.27,  20.185, 26.535,
                          32.485, 38.475, 50.675, 63.115, 75.315, 86.995, 99.195};
    int last = 0;
    for (double m = 0.005; m < 40.0; m *= 1.6) {
        coil.CondFluid().m = m;
        const int code = coil.PipeConnection();
        if (code < 0) {
            EXPECT_GT(m, 10.0); // only flows no copper line of the table carries
            continue;
        }
        EXPECT_GE(code, last) << m;
        last = code;
        const int i = static_cast<int>(std::find(std::begin(codes), std::end(codes), code) - codes);
        ASSERT_LT(i, 14) << code;
        EXPECT_LE(LineDrop(lib, 45.0, 40.0, 2 * m, ids[i] * 1e-3), 0.6 + 1e-9) << m;
        if (i > 0) {
            EXPECT_GT(LineDrop(lib, 45.0, 40.0, 2 * m, ids[i - 1] * 1e-3), 0.6) << m;
        }
    }
    EXPECT_GE(last, 54);
}

TEST_F(CondCoilTest, Profile)
{
    double total = -1.0;
    EXPECT_EQ(coil.ComputeProfile(total), 0.0); // nothing solved yet: no refrigerant flow
    EXPECT_EQ(total, 0.0);

    coil.Duty(5.0, 45.0);
    const double result = coil.ComputeProfile(total);
    EXPECT_EQ(result, total);
    EXPECT_GT(total, 0.5 * coil.Qt);
    EXPECT_LT(total, 2.0 * coil.Qt);
    ASSERT_EQ(coil.Profile.size(), 4u);
    for (const auto& row : coil.Profile)
        ASSERT_EQ(row.size(), 100u);
    const auto& ref = coil.Profile[0];
    const auto& air = coil.Profile[1];
    const auto& wall = coil.Profile[2];
    // From the refrigerant inlet (air leaving) to the outlet (air entering).
    EXPECT_GT(ref.front(), 45.0);
    EXPECT_NEAR(air.back(), coil.AirOn().db, 1e-4);
    EXPECT_LT(ref.back(), 45.0); // subcooled at the end
    for (int i = 1; i < 100; ++i) {
        EXPECT_LE(ref[i], ref[i - 1] + 1e-12) << i;
        EXPECT_LT(air[i], air[i - 1]) << i;
        EXPECT_GT(wall[i], air[i]) << i;
        EXPECT_LT(wall[i], ref[i - 1] + 1e-12) << i; // the refrigerant at the start of the step
        EXPECT_NEAR(coil.Profile[3][i], coil.AirOn().td, 1e-9);
    }
}

TEST_F(CondCoilTest, LinkedRecordsAndFluid)
{
    TAirState on{}, off{};
    TPsychrometrics psy;
    psy.SetState(on, 95.0, 40.0, 25.0, 0);
    off = on;
    TCondensingRefrig fluid(lib, "Condensing Refrig", 50.0, "R22");
    coil.Link(on, off, fluid);
    EXPECT_EQ(&coil.AirOn(), &on);
    EXPECT_EQ(&coil.AirOff(), &off);
    EXPECT_EQ(&coil.CondFluid(), &fluid);
    EXPECT_EQ(coil.CondState().Fluid, &fluid);
    EXPECT_EQ(coil.Fluid(), &fluid);
    EXPECT_DOUBLE_EQ(coil.FaceVelocity(), 2.5);
    EXPECT_DOUBLE_EQ(on.ma, coil.AirMass());

    coil.Duty(5.0, 55.0);
    EXPECT_EQ(fluid.t, 55.0);
    EXPECT_GT(fluid.m, 0.0);
    EXPECT_NEAR((off.db - 40.0) * coil.AirCap(), coil.Qt, 1e-9 * coil.Qt);

    // The grid loop replaces the air-on record whole and sets the velocity again.
    psy.SetState(on, 95.0, 30.0, 0.5, 3);
    coil.SetFaceVelocity(2.5);
    coil.Duty(5.0, 55.0);
    EXPECT_NEAR(coil.Qmax, 25.0 * coil.AirCap(), 1e-9);
}

TEST(CondCoilIdentity, DesignationAndMakerModel)
{
    test::TempDir dir;
    test::WriteFileText(dir.path() / "CoilMakers.xml", test::ReadFileText(test::SourceDataDir() / "CoilMakers.xml"));
    RecordingMessages messages;
    TCoilMakers makers(dir.file("CoilMakers.xml"), messages);
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil(lib, &makers, "Typical", 5.0, "686 x 1400 3r 8f 9c", 5);
    CondenserPort& port = coil;

    EXPECT_EQ(port.Designation(), "686 x 1400  3r  8f  9c");
    EXPECT_EQ(port.CoilMaker(), "Typical");
    EXPECT_EQ(coil.Geometry().Rec().Model, "5/8 inch");
    const std::string line = port.ModelRecText();
    EXPECT_EQ(line.rfind("5/8 inch, ", 0), 0u) << line;

    EXPECT_TRUE(port.SetDesignation("1000 x 2000 4r 10f 20c"));
    EXPECT_EQ(port.Designation(), "1000 x 2000  4r  10f  20c");
    EXPECT_FALSE(port.SetDesignation("1000 x 2000 40r 10f 20c"));
    EXPECT_EQ(port.Designation(), "1000 x 2000  4r  10f  20c");

    port.SetMakerModel("Typical", "");
    EXPECT_EQ(coil.Geometry().Rec().Model, "3/8 inch"); // a line that does not read: the maker's first model
    port.SetMakerModel("Typical", line);
    EXPECT_EQ(coil.Geometry().Rec().Model, "5/8 inch");
    EXPECT_EQ(port.ModelRecText(), line);
    EXPECT_DOUBLE_EQ(coil.Ai, coil.Geometry().Ai());
    EXPECT_TRUE(messages.messages.empty());

    port.SetStateTc(52.0);
    EXPECT_EQ(coil.CondState().GetTc(), 52.0);
    port.SetPressure(90.0);
    EXPECT_EQ(port.AirOn().pa, 90.0);
}

// Over coils of 1 to 8 rows, 6 to 16 fins per inch and 0.2 to 4 m² of face,
// at condensing temperatures 30 to 65 °C and air 20 to 50 °C: the duty is a
// positive number below Qmax, and rises with face area, rows, fin density and
// temperature difference, and without fouling.
TEST(CondCoilSanity, SweepOfCoilsAndConditions)
{
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    auto duty = [&](double area, int rows, double fpi, double tc, double air, bool fouling) {
        const double H = std::sqrt(area / 1.4);
        TCondCoil coil(lib, nullptr, "Default", 5.0, FormatSizeText(H, area / H, rows, fpi, 8), 4);
        coil.UseFouling = fouling;
        coil.SetAirOnText(FormatValue("%0.1f", air));
        coil.SetFaceVelocity(2.5);
        const double q = coil.Duty(5.0, tc);
        EXPECT_EQ(coil.Status(), TExchangerStatus::None);
        EXPECT_TRUE(q > 0.0 && q < coil.Qmax) << q << " " << coil.Qmax;
        for (double x : {coil.ho, coil.hi, coil.Uo, coil.Ntu, coil.e, coil.AirOff().db, coil.AirOff().wb,
                         coil.CondFluid().m, coil.FluidPressureDrop(), coil.AirPressureDrop()})
            EXPECT_TRUE(std::isfinite(x));
        return q;
    };
    int cases = 0;
    for (double tc : {30.0, 45.0, 65.0}) {
        for (double air : {20.0, 35.0, 50.0}) {
            if (tc - air < 2.0)
                continue;
            for (int rows : {1, 3, 6, 8}) {
                for (double fpi : {6.0, 11.0, 16.0}) {
                    for (double area : {0.2, 1.0, 4.0}) {
                        const double q = duty(area, rows, fpi, tc, air, true);
                        EXPECT_GT(duty(area * 1.2, rows, fpi, tc, air, true), q);
                        if (rows < 8) {
                            EXPECT_GT(duty(area, rows + 1, fpi, tc, air, true), q);
                        }
                        if (fpi < 16.0) {
                            EXPECT_GT(duty(area, rows, fpi + 1.0, tc, air, true), q);
                        }
                        EXPECT_GT(duty(area, rows, fpi, tc + 1.0, air, true), q);
                        EXPECT_GT(duty(area, rows, fpi, tc, air - 1.0, true), q);
                        EXPECT_GT(duty(area, rows, fpi, tc, air, false), q);
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 200);
}

} // namespace
} // namespace pelkaron
