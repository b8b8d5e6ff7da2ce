// The sample compressor data shipped in data/Compressors.

#include "equipment/Comp.h"

#include "base/Messages.h"
#include "support/ShippedComp.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelkaron;

namespace {

// Requires both markers, "Sample" in the title and "SAMPLE DATA" in the third text line, so a file
// with only one of them fails.
bool SaysSample(const TCompHeader& h)
{
    return h.Title.find("Sample") != std::string::npos && h.Text3.find("SAMPLE DATA") != std::string::npos;
}

} // namespace

TEST(SampleCompressorData, PolynomialModelsSpanThreeToThirtyKilowatts)
{
    test::ShippedComp s;
    // Picks files by refrigerant, file title and rating point, and exactly one file must match.
    const auto files = s.comp.FilterFiles("R22", "Sample R22 piston compressors", -10, 45);
    ASSERT_EQ(files.size(), 1u);
    s.comp.SetFile(files[0]);
    const auto names = s.comp.ModelNames();
    ASSERT_GE(names.size(), 5u);
    std::vector<double> capacities;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Models load by their position in the file, so the is_sorted check below requires the
        // file to list them from smallest to largest at -10/45.
        ASSERT_TRUE(s.comp.LoadByIndex(files[0], static_cast<int>(k)));
        EXPECT_TRUE(SaysSample(s.comp.Header()));
        EXPECT_EQ(s.comp.ModelName().rfind("SAMPLE-", 0), 0u);
        EXPECT_TRUE(s.comp.Data().HasPolynomial);
        const double q = s.comp.Capacity(-10, 45), p = s.comp.Power(-10, 45);
        EXPECT_GT(q / p, 1.8); // a plausible COP at -10/45
        EXPECT_LT(q / p, 3.5);
        capacities.push_back(q);
    }
    // Capacities are in kW: the smallest about 3 (±0.3) and the largest about 30 (±3).
    EXPECT_NEAR(*std::min_element(capacities.begin(), capacities.end()), 3.0, 0.3);
    EXPECT_NEAR(*std::max_element(capacities.begin(), capacities.end()), 30.0, 3.0);
    EXPECT_TRUE(std::is_sorted(capacities.begin(), capacities.end()));
    EXPECT_TRUE(s.messages.messages.empty());
}

TEST(SampleCompressorData, TableModelsMarkARealisticEnvelope)
{
    test::ShippedComp s;
    // The scroll file is found by refrigerant and title alone, with -99 passed for both
    // temperatures.
    const auto files = s.comp.FilterFiles("R22", "Sample R22 scroll compressors (tables)", -99, -99);
    ASSERT_EQ(files.size(), 1u);
    s.comp.SetFile(files[0]);
    const auto names = s.comp.ModelNames();
    ASSERT_GE(names.size(), 2u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.comp.LoadByName(name));
        EXPECT_TRUE(SaysSample(s.comp.Header()));
        EXPECT_TRUE(s.comp.Data().HasTable);
        // These three points lie inside the envelope, and the next three lie outside it for
        // different reasons.
        EXPECT_TRUE(s.comp.InEnvelope(-10, 45));
        EXPECT_TRUE(s.comp.InEnvelope(-30, 40));
        EXPECT_TRUE(s.comp.InEnvelope(5, 60));
        EXPECT_FALSE(s.comp.InEnvelope(-35, 55)); // high condensing at low evaporating
        EXPECT_FALSE(s.comp.InEnvelope(-40, 60));
        EXPECT_FALSE(s.comp.InEnvelope(12.5, 30)); // beyond the evaporating range
        EXPECT_GT(s.comp.Capacity(-10, 45), 5.0);
        // Capacity must rise with the evaporating temperature and fall with the condensing
        // temperature.
        EXPECT_GT(s.comp.Capacity(0, 45), s.comp.Capacity(-10, 45));
        EXPECT_GT(s.comp.Capacity(-10, 40), s.comp.Capacity(-10, 50));
    }
}

TEST(SampleCompressorData, TheStartUpModelIsASampleModel)
{
    test::ShippedComp s;
    // Loads by name with no SetFile call first.
    EXPECT_TRUE(s.comp.LoadByName(kDefaultCompModel));
    EXPECT_TRUE(SaysSample(s.comp.Header()));
    EXPECT_EQ(s.comp.RefrigerantName(), "R22");
    EXPECT_TRUE(s.messages.messages.empty());
}
