/*
 * Measures how closely the refrigerant library, loaded with one record, reproduces the tabulated
 * properties, and prints the result as a text table. EvaluateRecord walks the saturation,
 * superheat and isentropic-work points of the fit domain, and the rows of an optional check-grid
 * CSV. Each library-minus-table error goes, with the point's coordinates, into one Accumulator per
 * property. Each Accumulator's Finish turns its running sums into one ErrorLine holding the max,
 * the RMS, the worst point and the runs of coordinates over the goal. FormatReport prints those
 * lines in the order EvaluateRecord appended them.
 */
#include "FitReport.h"

#include "CsvTable.h"
#include "base/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <span>

namespace pelkaron::reffit {

namespace {

/// One coordinate of a table point, for saying where an error lies.
struct Coord {
    // name and unit are raw pointers, not copies; every call site here passes string literals,
    // which outlive the Accumulator.
    const char* name; // "T", "Te", "superheat"
    double value;
    const char* unit; // "°C" or "K"
};

/// Collects the errors of one property.
class Accumulator {
public:
    // A goal of 0 turns off over-goal tracking in Add, and FormatReport then prints "-" as the
    // goal.
    Accumulator(std::string property, std::string unit, double goal)
    {
        line_.property = std::move(property);
        line_.unit = std::move(unit);
        line_.goal = goal;
    }

    // Coordinates go onto their axes before the finiteness check. A point whose error is NaN or
    // infinite therefore still counts as a neighbour when Runs groups over-goal values, but it
    // adds only to nonFinite_, not to points, max or RMS.
    void Add(double error, std::initializer_list<Coord> where)
    {
        for (const Coord& c : where) {
            Axis& axis = Find(c);
            axis.all.push_back(c.value);
        }
        if (!std::isfinite(error)) {
            ++nonFinite_;
            return;
        }
        const double a = std::fabs(error);
        ++line_.points;
        sumSq_ += error * error;
        // With >=, a later point with an equal error takes over worstAt. Because max starts at 0,
        // the first finite point always sets worstAt, even when its error is 0.
        if (a >= line_.max) {
            line_.max = a;
            line_.worstAt = Describe(where);
        }
        if (line_.goal > 0 && a > line_.goal) {
            ++over_;
            for (const Coord& c : where)
                Find(c).over.push_back(c.value);
        }
    }

    ErrorLine Finish(std::string remark = {})
    {
        // The RMS covers finite points only: errors 0.3 and −0.4 give sqrt((0.09 + 0.16) / 2) ≈
        // 0.354.
        line_.typical = line_.points > 0 ? std::sqrt(sumSq_ / line_.points) : 0.0;
        if (over_ > 0) {
            std::string text;
            // Axes keep the order of their first Add, so the text reads like "T 52…65 °C (3 of 40
            // points)". Runs sorts and deduplicates each axis in place.
            for (Axis& axis : axes_)
                text += (text.empty() ? "" : "; ") + axis.name + " " + Runs(axis) + " " + axis.unit;
            line_.overGoal = Format("%s (%d of %d points)", {text, over_, line_.points});
        }
        // Appended to any remark the caller passed, with "; " between them.
        if (nonFinite_ > 0)
            remark += (remark.empty() ? "" : "; ") + Format("%d points gave no finite value", {nonFinite_});
        line_.remark = std::move(remark);
        return line_;
    }

private:
    // One Axis per coordinate name; its unit comes from the first Coord seen with that name.
    struct Axis {
        std::string name, unit;
        std::vector<double> all, over; // values of every point and of the points over the goal
    };

    // Linear search by name, comparing std::string with the literal; an unknown name appends a new
    // axis.
    Axis& Find(const Coord& c)
    {
        for (Axis& axis : axes_)
            if (axis.name == c.name)
                return axis;
        axes_.push_back({c.name, c.unit, {}, {}});
        return axes_.back();
    }

    /// The values over the goal as runs of neighbours on the axis: "-45…-38, 52…65".
    static std::string Runs(Axis& axis)
    {
        auto unique = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        unique(axis.all);
        unique(axis.over);
        std::string text;
        std::size_t i = 0;
        // Over-goal values join one run when they are adjacent in the sorted list of all values
        // seen on the axis, not when they are numerically close. With all = {−45, −40, −38, 0, 52,
        // 60, 65} and over = {−45, −40, −38, 52, 60, 65}, positions 0–2 and 4–6 give "-45…-38,
        // 52…65"; the 0 breaks the run. lower_bound finds exact positions because each over value
        // was also pushed to all.
        while (i < axis.over.size()) {
            std::size_t j = i;
            auto pos = [&](double v) {
                return std::lower_bound(axis.all.begin(), axis.all.end(), v) - axis.all.begin();
            };
            while (j + 1 < axis.over.size() && pos(axis.over[j + 1]) == pos(axis.over[j]) + 1)
                ++j;
            text += (text.empty() ? "" : ", ") + FormatValue("%g", axis.over[i]);
            if (j > i)
                text += "…" + FormatValue("%g", axis.over[j]);
            i = j + 1;
        }
        return text;
    }

    // Gives text such as "Ts -10 °C, superheat 20 K", which is stored as worstAt.
    static std::string Describe(std::initializer_list<Coord> where)
    {
        std::string s;
        for (const Coord& c : where)
            s += (s.empty() ? "" : ", ") + std::string(c.name) + " " + FormatValue("%g", c.value) + " " + c.unit;
        return s;
    }

    ErrorLine line_;
    double sumSq_ = 0;
    int over_ = 0;
    int nonFinite_ = 0;
    std::vector<Axis> axes_;
};

// Percent error: fit 101 against table 100 gives 1. A zero table value gives a non-finite result,
// which Add counts separately.
double Rel(double fit, double table) { return 100.0 * (fit - table) / table; }

template <std::size_t N>
bool AllZero(const std::array<double, N>& c)
{
    // A record whose list holds only zeros is treated as not tabulated.
    return std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; });
}

template <std::size_t N>
double Poly(const std::array<double, N>& c, double x)
{
    // Horner form with c[0] as the constant: c = {1, 2, 3} at x = 2 gives (3·2 + 2)·2 + 1 = 17.
    double v = 0;
    for (std::size_t k = N; k-- > 0;)
        v = v * x + c[k];
    return v;
}

/// The tabulated bubble temperature at pressure P, °C, interpolated linearly
/// in ln p between rows; NaN outside the table.
double TableBubbleTemperature(const std::vector<SatRow>& sat, double P)
{
    // The search takes rows whose pBubble rises with the index, and at a row's own pressure it
    // uses the first matching interval. In ln p, P = sqrt(p0·p1) lies halfway between two rows and
    // gives (T0 + T1)/2. A pressure outside the rows, or fewer than two rows, gives NaN, which Add
    // counts as non-finite.
    const double y = std::log(P);
    for (std::size_t i = 1; i < sat.size(); ++i) {
        const double y0 = std::log(sat[i - 1].pBubble), y1 = std::log(sat[i].pBubble);
        if (y >= y0 && y <= y1)
            return sat[i - 1].T + (sat[i].T - sat[i - 1].T) * (y - y0) / (y1 - y0);
    }
    return NAN;
}

/// A transport or kept-only property: relative errors where tabulated, or a
/// remark when the record holds zeros for it.
template <std::size_t N, class Eval>
ErrorLine Property(const std::string& name, const std::array<double, N>& coef, const std::vector<SatRow>& sat,
                   double SatRow::*column, Eval eval, const std::string& zeroRemark)
{
    Accumulator acc(name, "%", 0);
    // An all-zero list yields a line with zero points, so FormatReport prints only its name and
    // this remark.
    if (AllZero(coef))
        return acc.Finish(zeroRemark);
    // Rows with a zero or non-finite table value are skipped, so Rel never divides by zero here.
    for (const SatRow& s : sat)
        if (std::isfinite(s.*column) && s.*column != 0)
            acc.Add(Rel(eval(s.T), s.*column), {{"T", s.T, "°C"}});
    return acc.Finish();
}

} // namespace

std::vector<ErrorLine> EvaluateRecord(TRefrigLib& lib, const RefTables& t, const FitDomain& d,
                                      const std::string& checkGridFile)
{
    std::vector<ErrorLine> out;
    const TRefrigData& r = lib.Data();
    const std::vector<SatRow> sat = SatPoints(t, d);
    // Bubble pressure and bubble temperature are accumulated for every fluid, but only a blend's
    // report includes them and the glide.
    const bool blend = !t.fluid.Pure();

    {
        Accumulator p("SatPressure (dew)", "%", 0.2), pb("bubble pressure (bp)", "%", 0.2);
        Accumulator td("DewTemperature", "K", 0), tb("BubbleTemperature", "K", 0), g("Glide", "K", 0);
        Accumulator hl("LiquidEnthalpy", "kJ/kg", 0.5), hv("VaporEnthalpy", "kJ/kg", 0.5);
        Accumulator vv("VaporVolume", "%", 0.5), lv("LiquidVolume", "%", 0), cl("LiquidCp", "%", 0);
        Accumulator th("th (T of liquid enthalpy)", "K", 0);
        for (const SatRow& s : sat) {
            const Coord at{"T", s.T, "°C"};
            p.Add(Rel(lib.SatPressure(s.T), s.pDew), {at});
            // Bubble pressure comes straight from the record's bp list in Antoine form, exp(bp0 +
            // bp1 / (T + bp2)), not through a library operation.
            pb.Add(Rel(std::exp(r.bp[0] + r.bp[1] / (s.T + r.bp[2])), s.pBubble), {at});
            td.Add(lib.DewTemperature(s.pDew) - s.T, {at});
            tb.Add(lib.BubbleTemperature(s.pBubble) - s.T, {at});
            if (blend)
                g.Add(lib.Glide(s.pDew) - (s.T - TableBubbleTemperature(t.sat, s.pDew)), {at});
            // The factor 0.001 turns J/kg differences into kJ/kg, the unit of this line and of its
            // goal.
            hl.Add(0.001 * (lib.LiquidEnthalpy(s.T) - s.hLiq), {at});
            hv.Add(0.001 * (lib.VaporEnthalpy(s.T) - s.hVap), {at});
            vv.Add(Rel(lib.VaporVolume(s.T), s.vVap), {at});
            lv.Add(Rel(lib.LiquidVolume(s.T), s.vLiq), {at});
            cl.Add(Rel(lib.LiquidCp(s.T), s.cpLiq), {at});
            // th maps liquid enthalpy back to temperature, so its error is in K against the row's
            // T.
            th.Add(Poly(r.th, s.hLiq) - s.T, {at});
        }
        out.push_back(p.Finish());
        out.push_back(td.Finish());
        if (blend) {
            out.push_back(pb.Finish());
            out.push_back(tb.Finish());
            out.push_back(g.Finish());
        }
        out.push_back(hl.Finish());
        out.push_back(hv.Finish());
        out.push_back(vv.Finish());
        out.push_back(lv.Finish());
        out.push_back(cl.Finish());
        out.push_back(th.Finish());
    }

    // One of these remarks is shown when a record's list holds only zeros: fallback for the
    // properties the library evaluates, unused for the kept-only ones.
    const std::string fallback = "not tabulated: zeros, the library uses R22's correlation";
    const std::string unused = "not tabulated: zeros (not used by the program)";
    out.push_back(Property(
        "cv (vapour cp)", r.cv, sat, &SatRow::cpVap, [&](double T) { return Poly(r.cv, T); }, unused));
    out.push_back(Property(
        "LiquidViscosity", r.ul, sat, &SatRow::muLiq, [&](double T) { return lib.LiquidViscosity(T); }, fallback));
    out.push_back(Property(
        "VaporViscosity", r.uv, sat, &SatRow::muVap, [&](double T) { return lib.VaporViscosity(T); }, fallback));
    out.push_back(Property(
        "LiquidConductivity", r.kl, sat, &SatRow::kLiq, [&](double T) { return lib.LiquidConductivity(T); }, fallback));
    out.push_back(Property(
        "kv (vapour conductivity)", r.kv, sat, &SatRow::kVap, [&](double T) { return 0.001 * Poly(r.kv, T); }, unused));
    out.push_back(Property(
        "si (surface tension)", r.si, sat, &SatRow::sigma, [&](double T) { return 0.001 * Poly(r.si, T); }, unused));

    {
        // The same points give a relative line with a goal and an absolute kJ/kg line without one.
        Accumulator h("SuperheatEnthalpy", "%", 0.5), hk("SuperheatEnthalpy", "kJ/kg", 0);
        Accumulator T("SuperheatTemperature", "K", 0);
        for (const SuperheatRow& s : SuperheatPoints(t, d, VapourSide::Both)) {
            const std::initializer_list<Coord> at = {{"Ts", s.Ts, "°C"}, {"superheat", s.superheat, "K"}};
            const double hFit = lib.SuperheatEnthalpy(s.Ts, s.T);
            h.Add(Rel(hFit, s.h), at);
            hk.Add(0.001 * (hFit - s.h), at);
            T.Add(lib.SuperheatTemperature(s.p, s.h, s.T) - s.T, at);
        }
        out.push_back(h.Finish());
        out.push_back(hk.Finish());
        out.push_back(T.Finish());

        // Beyond the fitted superheat, as met by discharge gas in the condenser.
        Accumulator hx("SuperheatEnthalpy, superheat > fitted", "%", 0);
        // The loop keeps only rows whose superheat exceeds d.superheatMax; the 1e-9 margin keeps
        // rows exactly at the limit out.
        for (const SuperheatRow& s : SuperheatPoints(t, d, VapourSide::Both, 1e9))
            if (s.superheat > d.superheatMax + 1e-9)
                hx.Add(Rel(lib.SuperheatEnthalpy(s.Ts, s.T), s.h),
                       {{"Ts", s.Ts, "°C"}, {"superheat", s.superheat, "K"}});
        // Finish is called once to test whether any row lies beyond the fitted range; the line is
        // pushed only if one does.
        if (hx.Finish().points > 0)
            out.push_back(hx.Finish("extrapolated, for information"));

        // Volumes: the program asks for suction gas at SatPressure(Te).
        Accumulator v("SuperheatVolume at SatPressure(Ts)", "%", 0.5), vp("SuperheatVolume at table p", "%", 0.5);
        for (const SuperheatRow& s : SuperheatPoints(t, d, VapourSide::Suction)) {
            const std::initializer_list<Coord> at = {{"Ts", s.Ts, "°C"}, {"superheat", s.superheat, "K"}};
            // v uses the library's own SatPressure, and vp uses the table pressure, so their
            // difference shows what SatPressure's error adds.
            v.Add(Rel(lib.SuperheatVolume(lib.SatPressure(s.Ts), s.T), s.v), at);
            vp.Add(Rel(lib.SuperheatVolume(s.p, s.T), s.v), at);
        }
        out.push_back(v.Finish());
        out.push_back(vp.Finish());
        Accumulator vc("SuperheatVolume, condensing side", "%", 0);
        for (const SuperheatRow& s : SuperheatPoints(t, d, VapourSide::Condensing))
            vc.Add(Rel(lib.SuperheatVolume(s.p, s.T), s.v), {{"Ts", s.Ts, "°C"}, {"superheat", s.superheat, "K"}});
        if (vc.Finish().points > 0)
            out.push_back(vc.Finish("not fitted: the program needs suction volumes only"));
    }
    {
        Accumulator w("IsentropicWork", "%", 1.0);
        for (const WorkPoint& p : WorkPoints(t, d))
            w.Add(Rel(lib.IsentropicWork(p.Te, p.Tc, p.Te + p.superheat), p.work),
                  {{"Te", p.Te, "°C"}, {"Tc", p.Tc, "°C"}, {"superheat", p.superheat, "K"}});
        out.push_back(w.Finish());
    }

    // An empty name or a missing file leaves the check grid out without any message.
    if (!checkGridFile.empty() && std::filesystem::exists(checkGridFile)) {
        const CsvTable g = CsvTable::Read(checkGridFile);
        const int cTe = g.RequireColumn("Te_C"), cSh = g.RequireColumn("superheat_K"),
                  cTs = g.RequireColumn("Tsuction_C"), cP1 = g.RequireColumn("p1_Pa"),
                  cH = g.RequireColumn("h1_J_per_kg"), cV = g.RequireColumn("v1_m3_per_kg"),
                  cTc = g.RequireColumn("Tc_C"), cW = g.RequireColumn("w_is_J_per_kg");
        Accumulator h("SuperheatEnthalpy, check grid", "%", 0.5), v("SuperheatVolume, check grid", "%", 0.5);
        Accumulator w("IsentropicWork, check grid", "%", 1.0);
        for (std::size_t i = 0; i < g.Rows(); ++i) {
            const double Te = g.Number(i, cTe), S = g.Number(i, cSh), Tc = g.Number(i, cTc);
            // Rows outside the domain are skipped, with a 1e-9 margin; only the upper superheat
            // bound is checked.
            if (Te < d.TeLow - 1e-9 || Te > d.TeHigh + 1e-9 || S > d.superheatMax + 1e-9 || Tc < d.TcLow - 1e-9 ||
                Tc > d.TcHigh + 1e-9)
                continue;
            const std::initializer_list<Coord> at = {{"Te", Te, "°C"}, {"Tc", Tc, "°C"}, {"superheat", S, "K"}};
            const double Tsuc = g.Number(i, cTs);
            // The exact comparison with d.TcLow takes each suction state from one Tc only. Rows
            // with zero superheat still count for work but not for h and v.
            if (S > 0 && Tc == d.TcLow) { // suction states repeat for every Tc; count them once
                h.Add(Rel(lib.SuperheatEnthalpy(Te, Tsuc), g.Number(i, cH)), {{"Te", Te, "°C"}, {"superheat", S, "K"}});
                v.Add(Rel(lib.SuperheatVolume(g.Number(i, cP1), Tsuc), g.Number(i, cV)),
                      {{"Te", Te, "°C"}, {"superheat", S, "K"}});
            }
            w.Add(Rel(lib.IsentropicWork(Te, Tc, Tsuc), g.Number(i, cW)), at);
        }
        out.push_back(h.Finish());
        out.push_back(v.Finish());
        out.push_back(w.Finish());
    }
    return out;
}

// Each line with points prints max, RMS, goal and worst point. A missed goal or a reach text adds
// a second line indented to the max column.
std::string FormatReport(const std::string& title, const FitDomain& d, const std::vector<std::string>& notes,
                         const std::vector<ErrorLine>& lines)
{
    std::string s = title + "\n";
    s += Format(
        "  range: saturation %g…%g °C; superheat up to %g K: enthalpy at Ts %g…%g °C, volume at Ts %g…%g °C; "
        "isentropic work Te %g…%g °C, Tc %g…%g °C\n",
        {d.TLow, d.THigh, d.superheatMax, d.TsLow, d.TsHigh, d.TsLow, d.TeHigh, d.TeLow, d.TeHigh, d.TcLow, d.TcHigh});
    for (const std::string& n : notes)
        s += "  note: " + n + "\n";
    s += Format("  %-34s %-6s %9s %9s %6s  %s\n", {"property", "unit", "max", "rms", "goal", "largest at"});
    for (const ErrorLine& l : lines) {
        // A line with no finite points, such as an untabulated property, prints only its name and
        // remark.
        if (l.points == 0) {
            s += Format("  %-34s %-6s %s\n", {l.property, "", l.remark});
            continue;
        }
        s += Format("  %-34s %-6s %9.3f %9.3f %6s  %s",
                    {l.property, l.unit, l.max, l.typical, l.goal > 0 ? FormatValue("%g", l.goal) : std::string("-"),
                     l.worstAt});
        if (!l.remark.empty())
            s += "; " + l.remark;
        s += "\n";
        if (l.MissesGoal())
            s += "  " + std::string(34, ' ') + "   GOAL MISSED at " + l.overGoal + "\n";
        // EvaluateRecord leaves reach empty, so this line appears only when a caller fills it in.
        if (!l.reach.empty())
            s += "  " + std::string(34, ' ') + "   " + l.reach + "\n";
    }
    return s;
}

} // namespace pelkaron::reffit
