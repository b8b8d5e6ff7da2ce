#include "thermo/RefrigInfo.h"

#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelkaron;

TEST(RefrigInfo, TheSaturatedStateOfTheCurrentRefrigerant)
{
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    lib.SetRefrigerant("R22");
    const double p_kPa = lib.SatPressure(6.0) * 0.001;
    // R22 at 6 °C: about 605 kPa, 0.0391 m³/kg, 1261 kg/m³ liquid, 200 kJ/kg latent heat.
    EXPECT_EQ(RefrigInfoLines(lib, 6.0, p_kPa),
              (std::vector<std::string>{"R22 (chlorodifluoromethane, CHClF2)", "", "Critical Temperature = 96.1 °C",
                                        "Critical Pressure = 4990 kPa", "Boiling Point (at 1atm) = -40.8 °C",
                                        "Temperature Glide = 0.0 °C", "Vapor Specific Volume = 0.0391 m³/kg",
                                        "Liquid Density = 1261.2 kg/m³", "Latent Heat = 200.1 kJ/kg"}));

    // A blend glides; its lines follow the library's current refrigerant.
    lib.SetRefrigerant("R407C");
    const std::vector<std::string> blend = RefrigInfoLines(lib, -10.0, lib.SatPressure(-10.0) * 0.001);
    ASSERT_EQ(blend.size(), 9u);
    EXPECT_EQ(blend[0].rfind("R407C (", 0), 0u);
    EXPECT_NE(blend[5], "Temperature Glide = 0.0 °C");

    // No saturated state at or above the critical point, nor for numbers that are none.
    for (double t : {96.1, 120.0, std::numeric_limits<double>::quiet_NaN()}) {
        lib.SetRefrigerant("R22");
        EXPECT_EQ(RefrigInfoLines(lib, t, 600.0), std::vector<std::string>{kRefrigInfoError}) << t;
    }
    EXPECT_EQ(RefrigInfoLines(lib, 6.0, std::numeric_limits<double>::infinity()),
              std::vector<std::string>{kRefrigInfoError});
}
