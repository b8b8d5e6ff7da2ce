#pragma once
// What the psychrometric chart draws at one barometric pressure: dry bulb (°C)
// across, humidity ratio (g/kg dry air) up, inside a box of the two. Every
// line comes from the moist-air library's equations (thermo/PsyEquations.h):
// the saturation curve, relative humidity every 10 %, wet bulb, enthalpy and
// specific volume lines, and the dry bulb and humidity ratio grid ending at
// saturation. Also: the states of a chart file's nodes, the box that shows
// them, and the readout of a chart point.

#include "output/PsyChartFile.h"
#include "thermo/AirState.h"

#include <string>
#include <vector>

namespace pelkaron {

/// A point of the chart: dry bulb across, humidity ratio up.
struct TPsyXY {
    double db = 0.0; ///< °C
    double w = 0.0;  ///< g/kg dry air
    bool operator==(const TPsyXY&) const = default;
};

/// The part of the chart drawn.
struct TPsyBox {
    double dbMin = 5.0;  ///< °C
    double dbMax = 35.0; ///< °C
    double wMin = 0.0;   ///< g/kg
    double wMax = 20.0;  ///< g/kg
    bool Contains(const TPsyXY& p) const;
    bool operator==(const TPsyBox&) const = default;
};

enum class TPsyCurveKind {
    Saturation,  ///< 100 % relative humidity
    RelHumidity, ///< value: fraction
    WetBulb,     ///< value: °C
    Enthalpy,    ///< value: kJ/kg dry air
    Volume,      ///< value: m³/kg dry air
    DryBulb,     ///< value: °C (grid, up to saturation)
    HumRatio,    ///< value: g/kg (grid, from saturation)
};

/// One line of the chart, inside the box, with its label (if any): the
/// label's text goes centred just above labelAt, or, with labelLeft, above
/// it and ending at it (clear of the saturation curve). A guide is the short,
/// dotted extension of an enthalpy line from saturation out to its label.
struct TPsyCurve {
    TPsyCurveKind kind = TPsyCurveKind::Saturation;
    double value = 0.0;
    std::vector<TPsyXY> points;
    std::string label;
    TPsyXY labelAt;
    bool labelLeft = false;
    bool guide = false;
};

class TPsyChart {
public:
    /// A chart at pressure (kPa) showing box.
    TPsyChart(double pressure, const TPsyBox& box);

    double Pressure() const { return pressure_; }
    const TPsyBox& Box() const { return box_; }

    /// Every line of the chart, each cut to the box: the dry bulb grid every
    /// dbStep (°C) and the humidity ratio grid every wStep (g/kg), then
    /// relative humidity 10 ... 90 %, wet bulb every 5 °C, enthalpy every
    /// 10 kJ/kg and specific volume every 0.01 m³/kg (steps doubled when the
    /// box would hold more than 15 lines of a kind), and the saturation curve.
    std::vector<TPsyCurve> Curves(double dbStep, double wStep) const;

    /// The humidity ratio of saturated air at a dry bulb, g/kg.
    double SatHumRatio(double db) const;

    /// The state at a chart point; false for a point above saturation or
    /// with a negative humidity ratio (state is then left as it was).
    bool StateAt(const TPsyXY& p, TAirState& state) const;

    /// The readout of a chart point: "Dry bulb 30.0 °C   Humidity ratio
    /// 13.3 g/kg   RH 50 %   Wet bulb 22.0 °C   Enthalpy 64.2 kJ/kg";
    /// only dry bulb and humidity ratio with "(above saturation)" above the
    /// saturation curve; empty outside the box.
    std::string Readout(const TPsyXY& p) const;

    /// The chart point of a state.
    static TPsyXY PointOf(const TAirState& state) { return {state.db, state.wa * 1000.0}; }

    /// The box for a chart file's limits (kg/kg) widened to show every state
    /// with room around it: dry bulbs to multiples of 5 °C, humidity ratios
    /// to multiples of 2 g/kg, kept within -60 ... 100 °C and 0 ... 200 g/kg.
    static TPsyBox FitBox(const TPsyChartLimits& limits, const std::vector<TAirState>& states);

private:
    double pressure_;
    TPsyBox box_;
};

/// The states of a chart file's nodes (dry bulb and wet bulb at its
/// pressure), in the order of its nodes. False when a node is not a state
/// of moist air; error then names it ("node 'Node2' (Off): Wet Bulb > Dry Bulb °C...").
bool PsyNodeStates(const TPsyChartFile& file, std::vector<TAirState>& states, std::string& error);

/// The heat a process gives its air, kW: air mass flow × (enthalpy leaving −
/// enthalpy entering); states as PsyNodeStates gives them.
double PsyProcessDuty_kW(const TPsyChartFile& file, const std::vector<TAirState>& states, const TPsyProcess& process);

} // namespace pelkaron
