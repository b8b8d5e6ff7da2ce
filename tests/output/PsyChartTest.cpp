/*
 * These tests cover TPsyChart, which draws a psychrometric chart inside a box of dry bulb (°C) by
 * humidity ratio (g/kg) at a given pressure. Curves returns each kind of line, with its label, cut
 * to the box. StateAt and Readout turn a chart point into an air state, and FitBox picks round
 * limits around the states. PsyNodeStates and PsyProcessDuty_kW turn a chart file's nodes and
 * processes into states and duties. The helpers Of and CurveAt filter curves and read a curve at a
 * dry bulb.
 */
#include "output/PsyChart.h"

#include "thermo/PsyEquations.h"
#include "thermo/Psychrometrics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;

namespace {

constexpr double kSeaLevel = 101.325;

// Only curves whose guide flag equals guides are kept, so by default the enthalpy guides are left
// out.
std::vector<TPsyCurve> Of(const std::vector<TPsyCurve>& curves, TPsyCurveKind kind, bool guides = false)
{
    std::vector<TPsyCurve> out;
    for (const TPsyCurve& c : curves)
        if (c.kind == kind && c.guide == guides)
            out.push_back(c);
    return out;
}

/// The humidity ratio of a curve at a dry bulb, g/kg, by straight lines between its points.
double CurveAt(const TPsyCurve& curve, double db)
{
    // The first segment whose dry-bulb span covers db gives the answer. A vertical segment gives
    // its first point, and a db outside every segment gives NaN.
    for (size_t i = 1; i < curve.points.size(); ++i) {
        const TPsyXY& a = curve.points[i - 1];
        const TPsyXY& b = curve.points[i];
        if (db >= std::min(a.db, b.db) && db <= std::max(a.db, b.db))
            return a.db == b.db ? a.w : a.w + (b.w - a.w) * (db - a.db) / (b.db - a.db);
    }
    return NAN;
}

TPsyChartFile CondenserFile()
{
    TPsyChartFile file;
    // These are the same two nodes as the sample file: dry bulbs 32 and 44 with wet bulbs 21 and
    // 24.356, joined by one process at 1.5 kg/s.
    file.Nodes = {{"Node1", "On", 32, 21, ""}, {"Node2", "Off", 44, 24.356, ""}};
    file.Processes = {{"Process1", "Coil", "Node1", "Node2", 1.5, ""}};
    return file;
}

} // namespace

TEST(PsyChart, SaturationPassesThroughTheLibrarysSaturatedStates)
{
    const TPsyChart chart(kSeaLevel, {-10, 40, 0, 40});
    // The arguments are the dry-bulb and humidity-ratio steps; the counts below show 5 K and 2
    // g/kg.
    const std::vector<TPsyCurve> saturation = Of(chart.Curves(5, 2), TPsyCurveKind::Saturation);
    ASSERT_EQ(saturation.size(), 1u);
    TPsychrometrics psy;
    for (const double t : {-10.0, -5.0, 0.0, 0.5, 12.25, 20.0, 30.0, 35.0}) {
        TAirState s;
        // A relative humidity of 1.0 in mode 3 gives the saturated state. Its wa is in kg/kg,
        // hence the factor 1000 to compare with the curve in g/kg.
        ASSERT_EQ(psy.SetState(s, kSeaLevel, t, 1.0, 3), psOk);
        EXPECT_NEAR(CurveAt(saturation[0], t), s.wa * 1000, 1e-9) << t;
    }
    // The curve leaves the box where saturation passes its top.
    EXPECT_NEAR(saturation[0].points.back().w, 40, 1e-9);
    // The last point lies on saturation only to 0.01 g/kg, because it sits on a straight piece
    // between two curve points.
    EXPECT_NEAR(chart.SatHumRatio(saturation[0].points.back().db), 40, 1e-2);
}

TEST(PsyChart, EveryLineHoldsItsPropertyAndStaysInTheBox)
{
    const TPsyBox box{5, 50, 0, 20};
    const TPsyChart chart(kSeaLevel, box);
    const std::vector<TPsyCurve> curves = chart.Curves(5, 2);
    // Where a line leaves the box its end lies on the straight piece between
    // two of its points, a little off the curve: hence the tolerances.
    int counted[7] = {};
    for (const TPsyCurve& c : curves) {
        ++counted[static_cast<int>(c.kind)];
        for (const TPsyXY& p : c.points) {
            ASSERT_TRUE(box.Contains(p)) << static_cast<int>(c.kind) << " " << c.value << ": " << p.db << ", " << p.w;
            if (c.guide)
                continue; // the enthalpy guides reach past saturation
            TAirState s;
            const bool state = chart.StateAt(p, s);
            switch (c.kind) {
            case TPsyCurveKind::RelHumidity:
                ASSERT_TRUE(state);
                EXPECT_NEAR(s.rh, c.value, 1e-4);
                break;
            case TPsyCurveKind::WetBulb:
                ASSERT_TRUE(state);
                EXPECT_NEAR(s.wb, c.value, 0.01) << p.db; // straight between points 0.25 K apart
                break;
            case TPsyCurveKind::Enthalpy:
                ASSERT_TRUE(state);
                EXPECT_NEAR(s.ha, c.value, 1e-3);
                break;
            case TPsyCurveKind::Volume:
                EXPECT_NEAR(psy::SpecificVolume(kSeaLevel, p.db, p.w / 1000), c.value, 1e-5);
                break;
            case TPsyCurveKind::DryBulb:
                EXPECT_EQ(p.db, c.value);
                EXPECT_LE(p.w, chart.SatHumRatio(p.db) + 1e-9);
                break;
            case TPsyCurveKind::HumRatio:
                EXPECT_EQ(p.w, c.value);
                EXPECT_TRUE(state) << "a humidity ratio line starts at saturation";
                break;
            case TPsyCurveKind::Saturation: break;
            }
        }
        if (!c.label.empty()) {
            EXPECT_TRUE(box.Contains(c.labelAt)) << c.label;
        }
    }
    // There are nine relative humidity lines, and the fifth is labelled 50 %, as the next test
    // shows. Dry-bulb and humidity-ratio lines fill the box at their steps.
    EXPECT_EQ(counted[static_cast<int>(TPsyCurveKind::RelHumidity)], 9);
    EXPECT_EQ(counted[static_cast<int>(TPsyCurveKind::DryBulb)], 10);  // 5, 10 ... 50
    EXPECT_EQ(counted[static_cast<int>(TPsyCurveKind::HumRatio)], 11); // 0, 2 ... 20
    EXPECT_GE(counted[static_cast<int>(TPsyCurveKind::WetBulb)], 6);
    EXPECT_GE(counted[static_cast<int>(TPsyCurveKind::Enthalpy)], 8);
    EXPECT_GE(counted[static_cast<int>(TPsyCurveKind::Volume)], 8);
    // Wet-bulb, enthalpy and volume lines are bounded above so that a wrong step cannot flood the
    // chart.
    for (const TPsyCurveKind kind : {TPsyCurveKind::WetBulb, TPsyCurveKind::Enthalpy, TPsyCurveKind::Volume})
        EXPECT_LE(counted[static_cast<int>(kind)], 2 * 15);
}

TEST(PsyChart, LabelsSayWhatTheirLinesAre)
{
    const TPsyChart chart(kSeaLevel, {5, 35, 0, 20});
    const std::vector<TPsyCurve> curves = chart.Curves(5, 2);
    const std::vector<TPsyCurve> rh = Of(curves, TPsyCurveKind::RelHumidity);
    EXPECT_EQ(rh[4].label, "50 %");
    const std::vector<TPsyCurve> wb = Of(curves, TPsyCurveKind::WetBulb);
    const auto twenty = std::find_if(wb.begin(), wb.end(), [](const TPsyCurve& c) { return c.value == 20; });
    ASSERT_NE(twenty, wb.end());
    EXPECT_EQ(twenty->label, "20");
    // A wet-bulb label sits on saturation at its own temperature, where the line starts.
    EXPECT_NEAR(twenty->labelAt.w, chart.SatHumRatio(20), 1e-12);
    const std::vector<TPsyCurve> guides = Of(curves, TPsyCurveKind::Enthalpy, true);
    ASSERT_FALSE(guides.empty());
    // The enthalpy guide's label lies above the guide's start, outside the saturated region.
    EXPECT_GT(guides[0].labelAt.w, guides[0].points.front().w); // above saturation
    const std::vector<TPsyCurve> volume = Of(curves, TPsyCurveKind::Volume);
    EXPECT_EQ(volume[0].label, "0.79"); // dry air at 5 °C: 0.788 m³/kg
}

TEST(PsyChart, ChartsAtAnotherPressureHoldMoreWater)
{
    const TPsyChart sea(kSeaLevel, {5, 35, 0, 30});
    const TPsyChart high(84.5559, {5, 35, 0, 30}); // 1500 m
    // At about 84.6 kPa the saturated humidity ratio at 25 °C is more than 15 % above its
    // sea-level value.
    EXPECT_GT(high.SatHumRatio(25), sea.SatHumRatio(25) * 1.15);
}

TEST(PsyChart, ReadoutOfAChartPoint)
{
    const TPsyChart chart(kSeaLevel, {5, 35, 0, 20});
    // 30 °C and 50 %: wet bulb 22.005 °C, 13.310 g/kg, 64.212 kJ/kg.
    EXPECT_EQ(chart.Readout({30, 13.310}),
              "Dry bulb 30.0 \xC2\xB0"
              "C   Humidity ratio 13.3 g/kg   RH 50 %   Wet bulb 22.0 \xC2\xB0"
              "C   "
              "Enthalpy 64.2 kJ/kg");
    // Above saturation there is no air state, so only the two coordinates are shown with a note. A
    // point outside the box gives an empty string.
    EXPECT_EQ(chart.Readout({10, 18}),
              "Dry bulb 10.0 \xC2\xB0"
              "C   Humidity ratio 18.0 g/kg   (above saturation)");
    EXPECT_EQ(chart.Readout({40, 10}), "");
    TAirState s;
    // A negative humidity ratio has no state.
    EXPECT_FALSE(chart.StateAt({20, -1}, s));
}

TEST(PsyChart, TheBoxShowsEveryStateWithRoundLimits)
{
    std::vector<TAirState> states;
    std::string error;
    ASSERT_TRUE(PsyNodeStates(CondenserFile(), states, error)) << error;
    // Node dry bulbs 32 and 44 widen the default upper dry bulb from 35 to 50. Without states, the
    // default box is 5 to 35 °C and 0 to 20 g/kg.
    EXPECT_EQ(TPsyChart::FitBox(TPsyChartLimits{}, states), (TPsyBox{5, 50, 0, 20}));
    EXPECT_EQ(TPsyChart::FitBox(TPsyChartLimits{}, {}), (TPsyBox{5, 35, 0, 20}));
    TAirState cold, humid;
    cold.db = -72;
    humid.db = 30;
    humid.wa = 0.0271;
    // A dry bulb of -72 gives a lower limit of -60, not below it. A humidity of 27.1 g/kg rounds
    // up to 30.
    EXPECT_EQ(TPsyChart::FitBox(TPsyChartLimits{}, {cold, humid}), (TPsyBox{-60, 35, 0, 30}));
    // Limits come in kg/kg and the box in g/kg. Ranges narrower than one step widen to 5 K and 2
    // g/kg.
    EXPECT_EQ(TPsyChart::FitBox(TPsyChartLimits{20, 20.5, 0.01, 0.0101}, {}), (TPsyBox{20, 25, 10, 12}));
}

TEST(PsyChart, NodeStatesAndProcessDuty)
{
    TPsyChartFile file = CondenserFile();
    std::vector<TAirState> states;
    std::string error;
    ASSERT_TRUE(PsyNodeStates(file, states, error));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_NEAR(states[1].wa, states[0].wa, 1e-5); // a condenser heats without changing the water
    // The duty is the mass flow times the enthalpy rise between the process's two nodes.
    EXPECT_NEAR(PsyProcessDuty_kW(file, states, file.Processes[0]), 1.5 * (states[1].ha - states[0].ha), 1e-12);
    // As a cross-check, 1.5 kg/s times about 1.0256 kJ/kg K times the 12 K rise gives about 18.5
    // kW.
    EXPECT_NEAR(PsyProcessDuty_kW(file, states, file.Processes[0]), 1.5 * 1.0256 * 12, 0.2);

    // A wet bulb above the dry bulb makes the node fail. The error names the node and its caption,
    // and states stays empty.
    file.Nodes[1].wb = 50; // above its dry bulb
    states.clear();
    EXPECT_FALSE(PsyNodeStates(file, states, error));
    EXPECT_EQ(error,
              "node 'Node2' (Off): Wet Bulb > Dry Bulb \xC2\xB0"
              "C...");
    EXPECT_TRUE(states.empty());
}
