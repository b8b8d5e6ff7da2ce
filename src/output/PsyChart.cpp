/*
 * Builds the lines of a psychrometric chart for one pressure inside a box of dry bulb and humidity
 * ratio (g/kg), reads out the air state under a point, fits a box around given states, and turns a
 * chart file's nodes into states and a process into a duty. Curves makes each kind of line as a
 * polyline in chart units, cuts it to the box with Clip, and stores one TPsyCurve per remaining
 * piece, with a label and its position on some pieces. Chart points carry humidity ratio in g/kg
 * while the psy functions take kg/kg, so values are multiplied or divided by 1000 at each
 * crossing. Pressure and box are fixed at construction.
 */
#include "output/PsyChart.h"

#include "base/Format.h"
#include "output/ChartScale.h"
#include "thermo/AirStateText.h"
#include "thermo/PsyEquations.h"
#include "thermo/Psychrometrics.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

/// Dry bulb step of the curves that are drawn through sampled points, K.
constexpr double kSampleStep = 0.25;
/// No kind of line is drawn more often than this across the box.
constexpr int kMaxLinesOfAKind = 15;
/// The enthalpy guides reach this share of the box's height above saturation.
constexpr double kGuideHeight = 0.07;
/// Where along its width in the box a relative humidity line is labelled.
constexpr double kRhLabelAt = 0.8;

using TPolyline = std::vector<TPsyXY>;

/// The parts of a polyline inside the box (Liang-Barsky on each segment).
std::vector<TPolyline> Clip(const TPolyline& line, const TPsyBox& box)
{
    // Each segment is clipped on its own; a clipped segment joins the current piece only when its
    // start equals the piece's last point exactly, and a segment that leaves the box (t1 < 1)
    // closes the piece. Pieces of fewer than two points are dropped. Example: a from db -5 to b at
    // db 5 with dbMin 0 gives edge(-10, -5), r = 0.5, so t0 = 0.5 and the piece starts at db 0.
    std::vector<TPolyline> pieces;
    TPolyline current;
    const auto flush = [&] {
        if (current.size() >= 2)
            pieces.push_back(current);
        current.clear();
    };
    for (size_t i = 1; i < line.size(); ++i) {
        const TPsyXY a = line[i - 1];
        const TPsyXY b = line[i];
        const double dx = b.db - a.db;
        const double dy = b.w - a.w;
        double t0 = 0.0, t1 = 1.0;
        bool inside = true;
        // p == 0 means the segment runs parallel to this edge: it is kept only when it lies on the
        // inner side (q >= 0).
        const auto edge = [&](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double r = q / p;
            if (p < 0) {
                if (r > t1)
                    return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0)
                    return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        inside = edge(-dx, a.db - box.dbMin) && edge(dx, box.dbMax - a.db) && edge(-dy, a.w - box.wMin) &&
            edge(dy, box.wMax - a.w);
        if (!inside) {
            flush();
            continue;
        }
        const TPsyXY from{a.db + t0 * dx, a.w + t0 * dy};
        const TPsyXY to{a.db + t1 * dx, a.w + t1 * dy};
        if (current.empty() || !(current.back() == from)) {
            flush();
            current.push_back(from);
        }
        current.push_back(to);
        if (t1 < 1.0)
            flush();
    }
    flush();
    return pieces;
}

/// Values step apart from the first multiple of step at or above lo up to hi;
/// the step doubles while there would be more than kMaxLinesOfAKind.
std::vector<double> Steps(double lo, double hi, double step)
{
    // An empty, inverted or non-finite range gives no values. Example: lo 0, hi 50, step 2 would
    // give 26 lines, over 15, so the step doubles to 4 (13.5 lines) and the values are 0, 4, ...,
    // 48.
    std::vector<double> values;
    if (!(hi > lo) || !std::isfinite(hi - lo))
        return values;
    while ((hi - lo) / step + 1 > kMaxLinesOfAKind)
        step *= 2;
    // The 1e-9 * step slack lets hi itself in despite rounding, and values that tiny are written
    // as exactly 0.
    for (double v = RoundUpToMultiple(lo, step); v <= hi + 1e-9 * step; v += step)
        values.push_back(std::abs(v) < 1e-9 * step ? 0.0 : v);
    return values;
}

/// Samples from a to b (a < b) every kSampleStep, both ends included.
std::vector<double> Samples(double a, double b)
{
    // The last gap may be shorter than kSampleStep; when a is not below b only b is returned.
    std::vector<double> t;
    for (double x = a; x < b; x += kSampleStep)
        t.push_back(x);
    t.push_back(b);
    return t;
}

// A line wholly outside the box adds nothing; one crossing the box several times adds several
// curves sharing kind and value.
void AddPieces(std::vector<TPsyCurve>& curves, TPsyCurveKind kind, double value, const TPolyline& line,
               const TPsyBox& box)
{
    for (TPolyline& piece : Clip(line, box)) {
        TPsyCurve curve;
        curve.kind = kind;
        curve.value = value;
        curve.points = std::move(piece);
        curves.push_back(std::move(curve));
    }
}

} // namespace

bool TPsyBox::Contains(const TPsyXY& p) const
{
    // The tolerance counts points computed to lie on an edge as inside.
    constexpr double kTolerance = 1e-9;
    return p.db >= dbMin - kTolerance && p.db <= dbMax + kTolerance && p.w >= wMin - kTolerance &&
        p.w <= wMax + kTolerance;
}

TPsyChart::TPsyChart(double pressure, const TPsyBox& box) : pressure_(pressure), box_(box) {}

double TPsyChart::SatHumRatio(double db) const { return psy::SatHumRatio(pressure_, db) * 1000.0; }

std::vector<TPsyCurve> TPsyChart::Curves(double dbStep, double wStep) const
{
    const double p = pressure_;
    const TPsyBox& b = box_;
    std::vector<TPsyCurve> curves;
    // The highest humidity ratio at the right edge: the top-right corner may lie above saturation,
    // so the enthalpy and volume ranges end here instead.
    const double topRightW = std::min(b.wMax, SatHumRatio(b.dbMax));

    // The grid: dry bulb up to saturation, humidity ratio from saturation.
    for (const double t : Steps(b.dbMin, b.dbMax, dbStep))
        AddPieces(curves, TPsyCurveKind::DryBulb, t, {{t, b.wMin}, {t, std::min(SatHumRatio(t), b.wMax)}}, b);
    for (const double w : Steps(b.wMin, b.wMax, wStep)) {
        const double dew = psy::SatTemperature(psy::VapPresFromHumRatio(p, w / 1000.0));
        // Each humidity ratio line starts at its dew point, or at the left edge when that is
        // further right.
        AddPieces(curves, TPsyCurveKind::HumRatio, w, {{std::max(b.dbMin, dew), w}, {b.dbMax, w}}, b);
    }

    // Relative humidity, labelled four fifths of the way across.
    for (int percent = 10; percent <= 90; percent += 10) {
        TPolyline line;
        for (const double t : Samples(b.dbMin, b.dbMax))
            line.push_back({t, psy::HumRatioFromVapPres(p, percent / 100.0 * psy::SatPressure(t)) * 1000.0});
        const size_t first = curves.size();
        AddPieces(curves, TPsyCurveKind::RelHumidity, percent / 100.0, line, b);
        // Only the first piece of each relative humidity line gets the label, at the sample
        // nearest 80 % of that piece's width.
        if (curves.size() > first) {
            TPsyCurve& curve = curves[first];
            const double at = curve.points.front().db + kRhLabelAt * (curve.points.back().db - curve.points.front().db);
            const auto nearest = std::min_element(curve.points.begin(), curve.points.end(), [&](auto& u, auto& v) {
                return std::abs(u.db - at) < std::abs(v.db - at);
            });
            curve.label = IntToStr(percent) + " %";
            curve.labelAt = *nearest;
        }
    }

    // Wet bulb: from saturation down to the right, labelled at saturation.
    TPsychrometrics psyLib;
    TAirState corner;
    // The wet bulb lines start at the wet bulb of the bottom-left corner; a negative wMin is taken
    // as 0.
    psyLib.SetState(corner, p, b.dbMin, std::max(b.wMin, 0.0) / 1000.0, 2);
    for (const double tw : Steps(corner.wb, b.dbMax, 5.0)) {
        TPolyline line;
        // Sampling runs one step past the right edge so the clip cuts the line at the edge, and
        // stops after the first point below the box so the clip meets the bottom edge.
        for (const double t : Samples(tw, std::max(tw, b.dbMax) + kSampleStep)) {
            line.push_back({t, psy::HumRatioFromWetBulb(p, t, tw) * 1000.0});
            if (line.back().w < b.wMin)
                break;
        }
        const size_t first = curves.size();
        AddPieces(curves, TPsyCurveKind::WetBulb, tw, line, b);
        const TPsyXY saturated{tw, SatHumRatio(tw)};
        if (curves.size() > first && b.Contains(saturated)) {
            curves[first].label = ChartLabel(tw);
            curves[first].labelAt = saturated;
            curves[first].labelLeft = true;
        }
    }

    // Enthalpy: from saturation down to the right, with a guide up to its label.
    const double hLow = psy::Enthalpy(b.dbMin, b.wMin / 1000.0);
    const double hHigh = psy::Enthalpy(b.dbMax, topRightW / 1000.0);
    // For each enthalpy the saturated dry bulb is solved within lo..hi; an enthalpy not bracketed
    // there is skipped.
    for (const double h : Steps(hLow, hHigh, 10.0)) {
        const auto excess = [&](double t) { return psy::Enthalpy(t, psy::SatHumRatio(p, t)) - h; };
        const double lo = psy::kTMin, hi = std::min(psy::kTMax, 99.0);
        const double fLo = excess(lo), fHi = excess(hi);
        if (fLo > 0 || fHi < 0)
            continue;
        const double ts = psy::SolveBracketed(excess, lo, hi, fLo, fHi);
        TPolyline line;
        for (const double t : Samples(ts, std::max(ts, b.dbMax) + kSampleStep)) {
            line.push_back({t, psy::HumRatioFromEnthalpy(t, h) * 1000.0});
            if (line.back().w < b.wMin)
                break;
        }
        AddPieces(curves, TPsyCurveKind::Enthalpy, h, line, b);
        const TPsyXY saturated{ts, SatHumRatio(ts)};
        // The guide rises 7 % of the box height above saturation: for a box 0 to 30 g/kg that is
        // 2.1 g/kg. It is added only when both its ends are in the box.
        const double wGuide = saturated.w + kGuideHeight * (b.wMax - b.wMin);
        const TPsyXY label{psy::DryBulbFromEnthalpy(h, wGuide / 1000.0), wGuide};
        if (b.Contains(saturated) && b.Contains(label)) {
            TPsyCurve guide;
            guide.kind = TPsyCurveKind::Enthalpy;
            guide.value = h;
            guide.guide = true;
            guide.points = {saturated, label};
            guide.label = ChartLabel(h);
            guide.labelAt = label;
            curves.push_back(std::move(guide));
        }
    }

    // Specific volume: steep lines from the bottom up to saturation, labelled at the bottom.
    const double vLow = psy::SpecificVolume(p, b.dbMin, b.wMin / 1000.0);
    const double vHigh = psy::SpecificVolume(p, b.dbMax, topRightW / 1000.0);
    for (const double v : Steps(vLow, vHigh, 0.01)) {
        const auto dryBulb = [&](double w) { return v * p / (0.287042 * (1.0 + 1.607858 * w / 1000.0)) - 273.15; };
        const auto aboveSaturation = [&](double w) { return w - SatHumRatio(dryBulb(w)); };
        double wTop = b.wMax;
        // A volume whose bottom point already lies at or above saturation is skipped; otherwise
        // the top is cut where the line meets saturation, and nine evenly spaced points make the
        // line.
        if (aboveSaturation(b.wMin) >= 0)
            continue;
        if (aboveSaturation(wTop) > 0)
            wTop = psy::SolveBracketed(aboveSaturation, b.wMin, wTop, aboveSaturation(b.wMin), aboveSaturation(wTop));
        TPolyline line;
        for (int k = 0; k <= 8; ++k) {
            const double w = b.wMin + (wTop - b.wMin) * k / 8.0;
            line.push_back({dryBulb(w), w});
        }
        const size_t first = curves.size();
        AddPieces(curves, TPsyCurveKind::Volume, v, line, b);
        // The label is set only when the first piece starts on the bottom edge.
        if (curves.size() > first && std::abs(curves[first].points.front().w - b.wMin) < 1e-9) {
            curves[first].label = FormatValue("%0.2f", v);
            curves[first].labelAt = curves[first].points.front();
        }
    }

    // The saturation curve last, over the others.
    TPolyline saturation;
    for (const double t : Samples(b.dbMin, b.dbMax))
        saturation.push_back({t, SatHumRatio(t)});
    AddPieces(curves, TPsyCurveKind::Saturation, 1.0, saturation, b);
    return curves;
}

bool TPsyChart::StateAt(const TPsyXY& p, TAirState& state) const
{
    // Negative or NaN humidity ratios, a non-finite dry bulb and points above saturation (beyond a
    // relative 1e-9) are refused; state is left unchanged on any failure.
    if (!(p.w >= 0) || !std::isfinite(p.db) || p.w > SatHumRatio(p.db) * (1 + 1e-9))
        return false;
    TPsychrometrics psyLib;
    TAirState s;
    if (psyLib.SetState(s, pressure_, p.db, p.w / 1000.0, 2) != psOk)
        return false;
    state = s;
    return true;
}

std::string TPsyChart::Readout(const TPsyXY& p) const
{
    // Points outside the box give an empty text; inside but above saturation only the position and
    // a marker are shown.
    if (!box_.Contains(p))
        return {};
    const std::string place = Format("Dry bulb %0.1f \xC2\xB0"
                                     "C   Humidity ratio %0.1f g/kg",
                                     {p.db, p.w});
    TAirState s;
    if (!StateAt(p, s))
        return place + "   (above saturation)";
    return place +
        Format("   RH %0.0f %%   Wet bulb %0.1f \xC2\xB0"
               "C   Enthalpy %0.1f kJ/kg",
               {s.rh * 100, s.wb, s.ha});
}

TPsyBox TPsyChart::FitBox(const TPsyChartLimits& limits, const std::vector<TAirState>& states)
{
    TPsyBox box{limits.dbMin, limits.dbMax, limits.wMin * 1000.0, limits.wMax * 1000.0};
    for (const TAirState& s : states) {
        const TPsyXY p = PointOf(s);
        box.dbMin = std::min(box.dbMin, p.db - 2.0);
        box.dbMax = std::max(box.dbMax, p.db + 2.0);
        box.wMin = std::min(box.wMin, p.w - 1.0);
        box.wMax = std::max(box.wMax, p.w + 1.0);
    }
    box.dbMin = std::clamp(RoundDownToMultiple(box.dbMin, 5.0), -60.0, 95.0);
    box.dbMax = std::clamp(RoundUpToMultiple(box.dbMax, 5.0), box.dbMin + 5.0, 100.0);
    box.wMin = std::clamp(RoundDownToMultiple(box.wMin, 2.0), 0.0, 198.0);
    box.wMax = std::clamp(RoundUpToMultiple(box.wMax, 2.0), box.wMin + 2.0, 200.0);
    return box;
}

// The first node that fails validation stops the run with an error naming it; states is replaced
// whole only on success.
bool PsyNodeStates(const TPsyChartFile& file, std::vector<TAirState>& states, std::string& error)
{
    std::vector<TAirState> out;
    for (const TPsyNode& node : file.Nodes) {
        TPsychrometrics psyLib;
        TAirState s;
        const int status = psyLib.SetState(s, file.Pressure, node.db, node.wb, 0);
        const std::string fault = ValidateAirState(s, status);
        if (!fault.empty()) {
            error = "node '" + node.Name + "' (" + node.Caption + "): " + fault;
            return false;
        }
        out.push_back(s);
    }
    states = std::move(out);
    return true;
}

// States are paired with nodes by index; a name that matches no node leaves its enthalpy 0, and
// with repeated names the last match wins. Example: 2 kg/s from 40 to 55 kJ/kg gives 30.
double PsyProcessDuty_kW(const TPsyChartFile& file, const std::vector<TAirState>& states, const TPsyProcess& process)
{
    double hFrom = 0.0, hTo = 0.0;
    for (size_t i = 0; i < file.Nodes.size() && i < states.size(); ++i) {
        if (file.Nodes[i].Name == process.From)
            hFrom = states[i].ha;
        if (file.Nodes[i].Name == process.To)
            hTo = states[i].ha;
    }
    return process.airMassFlow_kg_s * (hTo - hFrom);
}

} // namespace pelkaron
