// The operating envelope polygon of the makers' coefficient files.

#include "equipment/CompEnvelope.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

/// An envelope with a concave corner at -20/40: above it the discharge limit
/// rises from 40 to 50 °C.
const char* const kNotched = "-40 20; -40 40; -20 40; -20 50; 0 50; 0 20";

TCompEnvelope Parsed(const char* text)
{
    std::string fault;
    auto e = TCompEnvelope::Parse(text, fault);
    EXPECT_TRUE(e.has_value()) << text << ": " << fault;
    return e.value_or(TCompEnvelope());
}

} // namespace

TEST(CompEnvelope, ReadsTheCornersInTheWaysMakersWriteThem)
{
    const std::vector<TEnvelopePoint> corners = {{-40, 20}, {-40, 40}, {0, 50}, {10, 30}};
    for (const char* text : {"-40 20; -40 40; 0 50; 10 30", "-40 20;-40 40;0 50;10 30;",
                             " -40\t20 ; -40  40; 0 50; 10 30 ", "-40,20; -40,40; 0, 50; 10 ,30",
                             "-40 20; -40 40; 0 50; 10 30; -40 20", "-40 20; -40 40; -40 40; 0 50; 10 30"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parsed(text).Points(), corners);
    }
    const TCompEnvelope e = Parsed("-40 20; -40 40; 0 50; 10 30");
    EXPECT_EQ(e.SMin(), -40);
    EXPECT_EQ(e.SMax(), 10);
    EXPECT_EQ(e.DMin(), 20);
    EXPECT_EQ(e.DMax(), 50);
}

TEST(CompEnvelope, RefusesWhatIsNoPolygon)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"", "fewer than three corners"},
        {"-40 20; 0 50", "fewer than three corners"},
        {"-40 20; 0 50; -40 20", "fewer than three corners"},
        {"-40 20; ; 0 50; 10 30", "corner 2 is empty"},
        {"-40 20; -40; 0 50", "corner 2 \"-40\" is not a pair"},
        {"-40 20; -40 40 1; 0 50", "corner 2 \"-40 40 1\" is not a pair"},
        {"-40 20; x 40; 0 50", "corner 2 \"x 40\" is not a pair"},
        {"-40 20; -40 4,5.0; 0 50", "not a pair"},
        // A bow tie: the first and third edges cross.
        {"-40 20; 0 50; 0 20; -40 50", "crosses itself: its edges 1 and 3 meet"},
        // A corner on another edge touches it.
        {"-40 20; -40 50; 0 50; -40 35; 0 20", "crosses itself"},
        // Straight back along the edge before.
        {"-40 20; -40 50; -40 30; 0 20", "turns back on itself at corner 2"},
        // Three corners on a line.
        {"-40 20; -20 30; 0 40", "turns back on itself at corner 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string fault;
        EXPECT_FALSE(TCompEnvelope::Parse(c.text, fault).has_value());
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST(CompEnvelope, ContainsPointsInsideAndOnTheBoundaryOfAConcavePolygon)
{
    const TCompEnvelope e = Parsed(kNotched);
    // Well inside, on edges and corners (the concave one too): inside.
    const std::pair<double, double> inside[] = {{-10.0, 30.0}, {-30.0, 30.0}, {-10.0, 45.0}, {-40.0, 30.0},
                                                {-30.0, 40.0}, {-20.0, 45.0}, {-20.0, 40.0}, {0.0, 50.0},
                                                {-40.0, 20.0}, {-5.0, 20.0}};
    for (auto [S, D] : inside) {
        SCOPED_TRACE(testing::Message() << S << "/" << D);
        EXPECT_TRUE(e.Contains(S, D));
    }
    // In the notch above the concave corner, beyond every side, and just off an edge.
    const std::pair<double, double> outside[] = {{-30.0, 45.0}, {-21.0, 41.0}, {-40.0, 50.0}, {-45.0, 30.0},
                                                 {5.0, 30.0},   {-10.0, 55.0}, {-10.0, 15.0}, {-30.0, 40.001}};
    for (auto [S, D] : outside) {
        SCOPED_TRACE(testing::Message() << S << "/" << D);
        EXPECT_FALSE(e.Contains(S, D));
    }
    // The tolerance admits points that a change of unit moved off an edge.
    EXPECT_TRUE(e.Contains(-30.0, 40.0 + 1e-7, 1e-6));
}

TEST(CompEnvelope, ConvertsItsTemperatures)
{
    const TCompEnvelope f = Parsed("-40 68; -40 104; 14 122; 50 86");
    const TCompEnvelope c = f.Converted([](double t) { return (t - 32.0) * 5.0 / 9.0; });
    EXPECT_EQ(c.Points(), (std::vector<TEnvelopePoint>{{-40, 20}, {-40, 40}, {-10, 50}, {10, 30}}));
    EXPECT_TRUE(c.Fault().empty());
}
