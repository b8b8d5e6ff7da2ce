// The sample compressor data of the refrigerants besides R22 (data/Compressors/<R>/).

#include "equipment/Comp.h"

#include "base/Messages.h"
#include "support/ShippedComp.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelkaron;

namespace {

/// A refrigerant's sample files: the envelope they were made with and points
/// inside and outside it (°C).
struct Samples {
    // The name selects the files, forms their expected titles and the "SAMPLE-<R>-P" model prefix,
    // and must become the library's refrigerant.
    const char* refrigerant;
    // Header limits in °C that every piston model's file must carry exactly.
    double teMin, teMax, tcMax;
    double insideTe, insideTc;   // a point inside the table envelope
    double outsideTe, outsideTc; // high condensing at low evaporating: outside
};

// One row per refrigerant. R22 is absent because its sample files are tested elsewhere.
const Samples kSamples[] = {
    {"R404A", -40, 5, 55, -35, 40, -35, 55},
    {"R448A", -40, 7.5, 60, -35, 40, -35, 55},
    {"R134a", -25, 15, 65, -20, 45, -25, 60},
    {"R290", -35, 12.5, 60, -30, 45, -30, 60},
};

} // namespace

TEST(SampleRefrigerantCompressors, EachRefrigerantHasPistonPolynomialsAndScrollTables)
{
    for (const Samples& r : kSamples) {
        SCOPED_TRACE(r.refrigerant);
        // A fresh fixture for each refrigerant keeps the message list and the loaded refrigerant
        // from leaking between rows.
        test::ShippedComp s;
        const std::string name = r.refrigerant;
        // An empty title with -99 temperatures lists every file for the refrigerant: one piston
        // file and one scroll file.
        EXPECT_EQ(s.comp.FilterFiles(name, "", -99, -99).size(), 2u);

        const auto piston = s.comp.FilterFiles(name, "Sample " + name + " piston compressors", -10, 45);
        ASSERT_EQ(piston.size(), 1u);
        s.comp.SetFile(piston[0]);
        const auto names = s.comp.ModelNames();
        // Exactly six piston models, loaded below by position.
        ASSERT_EQ(names.size(), 6u);
        std::vector<double> capacities;
        for (std::size_t k = 0; k < names.size(); ++k) {
            ASSERT_TRUE(s.comp.LoadByIndex(piston[0], static_cast<int>(k)));
            EXPECT_EQ(s.comp.RefrigerantName(), name);
            // Loading a model switches the shared library to the file's refrigerant.
            EXPECT_EQ(s.lib.Refrigerant(), name); // the file selects its refrigerant
            EXPECT_EQ(s.comp.ModelName().rfind("SAMPLE-" + name + "-P", 0), 0u);
            EXPECT_NE(s.comp.Header().Text3.find("SAMPLE DATA"), std::string::npos);
            EXPECT_EQ(s.comp.Header().TeMin, r.teMin);
            EXPECT_EQ(s.comp.Header().TeMax, r.teMax);
            EXPECT_EQ(s.comp.Header().TcMax, r.tcMax);
            const double q = s.comp.Capacity(-10, 45), p = s.comp.Power(-10, 45);
            // The COP band, 1.6 to 2.6, is lower than the R22 sample's 1.8 to 3.5.
            EXPECT_GT(q / p, 1.6); // a plausible COP at -10/45
            EXPECT_LT(q / p, 2.6);
            // Colder evaporation, less capacity and a lower COP.
            EXPECT_LT(s.comp.Capacity(r.teMin + 5, 40), 0.7 * s.comp.Capacity(-10, 40));
            capacities.push_back(q);
        }
        // The first model gives about 3 kW and the last about 24 kW, each within 10 %.
        EXPECT_NEAR(capacities.front(), 3.0, 0.3);
        EXPECT_NEAR(capacities.back(), 24.0, 2.4);
        EXPECT_TRUE(std::is_sorted(capacities.begin(), capacities.end()));

        const auto scroll = s.comp.FilterFiles(name, "Sample " + name + " scroll compressors (tables)", -99, -99);
        ASSERT_EQ(scroll.size(), 1u);
        s.comp.SetFile(scroll[0]);
        for (const std::string& model : s.comp.ModelNames()) {
            SCOPED_TRACE(model);
            ASSERT_TRUE(s.comp.LoadByName(model));
            EXPECT_TRUE(s.comp.Data().HasTable);
            EXPECT_TRUE(s.comp.InEnvelope(-10, 45));
            EXPECT_TRUE(s.comp.InEnvelope(r.insideTe, r.insideTc));
            EXPECT_FALSE(s.comp.InEnvelope(r.outsideTe, r.outsideTc));
            // 5 K below the evaporating limit must always lie outside the table envelope.
            EXPECT_FALSE(s.comp.InEnvelope(r.teMin - 5, 40));
            EXPECT_GT(s.comp.Capacity(0, 45), s.comp.Capacity(-10, 45));
        }
        // No file or model load above may have reported a message.
        EXPECT_TRUE(s.messages.messages.empty());
    }
}
