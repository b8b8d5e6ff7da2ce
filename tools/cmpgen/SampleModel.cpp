/*
 * Rates an invented compressor from a few physical constants and builds a compressor description
 * from an INI sample. RateSample turns volumetric and overall efficiencies plus refrigerant
 * properties into capacity and power for one point. BuildSampleFile reads [File] for the header,
 * the rating point and the output form. For each [Model n], it sizes the swept volume at the
 * rating point. It then either fits the nine-term polynomials over a grid or fills a Te by Tc
 * table with flags for points outside the envelope. The library's refrigerant must be set before
 * any rating, which BuildSampleFile does once for all models.
 */
#include "SampleModel.h"

#include "LeastSquares.h"
#include "SampleKeys.h"
#include "base/Format.h"
#include "persist/IniDocument.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelkaron::cmpgen {

SamplePoint RateSample(TRefrigLib& lib, const SampleConstants& c, double Te, double Tc, double superheat,
                       double subcooling)
{
    SamplePoint r;
    const double Pe = lib.SatPressure(Te), Pc = lib.SatPressure(Tc);
    const double ratio = Pc / Pe;
    // Clearance re-expansion and leakage both grow with the pressure ratio. For example, Clearance
    // 0.05, Exponent 1, Leakage 0.01 and ratio 4 give 1 − 0.15 − 0.04 = 0.81.
    const double etaV = 1.0 - c.Clearance * (std::pow(ratio, 1.0 / c.Exponent) - 1.0) - c.Leakage * ratio;
    // The negated test also rejects NaN; a point that cannot run returns with runs left at its
    // default.
    if (!(etaV >= 0.05))
        return r;
    const double Ts = Te + superheat;
    const double vs = lib.SuperheatVolume(Pe, Ts);          // m³/kg
    // The swept volume in m³/h is divided by 3600 and scaled by etaV, then divided by the specific
    // volume to give the mass flow.
    const double mass = etaV * c.SweptVolume / 3600.0 / vs; // kg/s
    const double h1 = lib.SuperheatEnthalpy(Te, Ts);        // J/kg
    const double h4 = lib.LiquidEnthalpy(Tc - subcooling);  // J/kg
    const double w = lib.IsentropicWork(Te, Tc, Ts);        // J/kg
    // The overall efficiency is a parabola in the log of the ratio, with its peak EtaMax at ratio
    // EtaRatio and a floor of EtaMin.
    const double lnRatio = std::log(ratio) - std::log(c.EtaRatio);
    const double etaO = std::max(c.EtaMin, c.EtaMax - c.EtaCurvature * lnRatio * lnRatio);
    r.runs = true;
    // J/kg times kg/s gives W, and 0.001 turns it into kW. Both results are proportional to
    // SweptVolume, which lets the callers size it by one division.
    r.capacity = 0.001 * mass * (h1 - h4);
    r.power = 0.001 * mass * w / etaO;
    return r;
}

SampleConstants ReadSampleConstants(const SampleKeys& k)
{
    SampleConstants c;
    // Each missing key keeps the value SampleConstants starts with.
    c.Clearance = k.Float("Clearance", c.Clearance);
    c.Exponent = k.Float("Exponent", c.Exponent);
    c.Leakage = k.Float("Leakage", c.Leakage);
    c.EtaMax = k.Float("EtaMax", c.EtaMax);
    c.EtaRatio = k.Float("EtaRatio", c.EtaRatio);
    c.EtaCurvature = k.Float("EtaCurvature", c.EtaCurvature);
    c.EtaMin = k.Float("EtaMin", c.EtaMin);
    return c;
}

namespace {

/// Upper condensing temperature over Te of "Te:Tc, Te:Tc, ..." pairs,
/// linear between them and level beyond the ends; no limit without pairs.
double MaxTcAt(const std::vector<double>& pairs, double Te)
{
    // With fewer than two numbers the limit is 1e9, in effect none; an odd trailing number is
    // ignored because n = size / 2.
    if (pairs.size() < 2)
        return 1e9;
    const std::size_t n = pairs.size() / 2;
    // For example, pairs −10:50 and 10:60 at Te 0 give 50 + 10 · 10 / 20 = 55.
    if (Te <= pairs[0])
        return pairs[1];
    for (std::size_t k = 1; k < n; ++k) {
        const double te0 = pairs[2 * k - 2], tc0 = pairs[2 * k - 1], te1 = pairs[2 * k], tc1 = pairs[2 * k + 1];
        if (Te <= te1)
            return te1 == te0 ? tc1 : tc0 + (tc1 - tc0) * (Te - te0) / (te1 - te0);
    }
    return pairs[2 * n - 1];
}

/// x rounded to decimals places (the double nearest to the decimal value).
double Round(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // For example, Round(1234.5678, 3) gives 1234.568.
    return std::round(x * scale) / scale;
}

} // namespace

TCompDescription BuildSampleFile(std::string_view sampleIni, TRefrigLib& lib, std::string& report)
{
    const TIniDocument doc(sampleIni);
    if (!doc.HasSection("File"))
        throw std::runtime_error("no [File] section");
    const SampleKeys file(doc, "File");

    TCompDescription d;
    TCompHeader& h = d.Header;
    const std::string version = file.Text("Version", "1.02");
    h.Text = TCompDescription::VersionText(version);
    // VersionText gives empty text for a version it does not know, which is an error here.
    if (h.Text.empty())
        file.Fail("Version", "\"" + version + "\" is none of 1.00, 1.01, 1.02");
    h.Title = file.Text("Title");
    // Only the 1.02 header takes Text3 from its own key; the older ones repeat the title.
    h.Text3 = h.Text == kCompFileText102 ? file.Text("Text3") : h.Title;
    const std::string refrigerant = file.Text("Refrigerant", "R22");
    h.RefrigNumber = lib.RefrigNumberOf(refrigerant);
    // R22 may be missing from the data file, and then it takes number 0.
    if (h.RefrigNumber < 0 && refrigerant != "R22")
        file.Fail("Refrigerant", "\"" + refrigerant + "\" is not in the refrigerant data file");
    if (h.RefrigNumber < 0)
        h.RefrigNumber = 0; // the built-in R22
    lib.SetRefrigerant(refrigerant);
    h.TeMin = file.Required("TeMin");
    h.TeMax = file.Required("TeMax");
    h.TcMin = file.Required("TcMin");
    h.TcMax = file.Required("TcMax");

    const std::string form = file.Text("Form", "Polynomial");
    if (form != "Polynomial" && form != "Table")
        file.Fail("Form", "\"" + form + "\" is neither Polynomial nor Table");
    // The rating point, the form and the fit or table keys come from [File] alone and are shared
    // by every model.
    const std::vector<double> ratingPoint = file.Floats("RatingPoint");
    if (ratingPoint.size() != 2)
        file.Fail("RatingPoint", "Te, Tc expected");

    for (std::size_t n = 1;; ++n) {
        const std::string section = "Model " + IntToStr(static_cast<long long>(n));
        if (!doc.HasSection(section))
            break;
        const SampleKeys k(doc, section);
        TCompData m;
        m.ModelName = k.Text("ModelName");
        if (m.ModelName.empty())
            k.Fail("ModelName", "missing");
        m.Description = k.Text("Description");
        m.Freq = static_cast<std::int32_t>(k.Float("Freq", 50));
        m.hrf = k.Float("hrf", 0.9);
        m.RatedSuperheat = k.Float("RatedSuperheat", 10.0);
        m.RatedSubcooling = k.Float("RatedSubcooling", 5.0);
        const double sh = m.RatedSuperheat, sc = m.RatedSubcooling;

        SampleConstants c = ReadSampleConstants(k);
        // The swept volume that gives the stated capacity at the rating point.
        c.SweptVolume = 1.0;
        const SamplePoint unit = RateSample(lib, c, ratingPoint[0], ratingPoint[1], sh, sc);
        if (!unit.runs)
            k.Fail("RatingPoint", "the model cannot run there");
        // Capacity is in kW here. For example, 12 kW at 0.4 kW per m3/h gives 30 m3/h.
        c.SweptVolume = k.Required("Capacity") / unit.capacity;
        const SamplePoint rated = RateSample(lib, c, ratingPoint[0], ratingPoint[1], sh, sc);

        std::string line = m.ModelName + ": swept volume " + FormatValue("%0.2f", c.SweptVolume) + " m3/h, " +
            FormatValue("%0.2f", rated.capacity) + " kW cooling, " + FormatValue("%0.2f", rated.power) +
            " kW power at " + Format("%g/%g", {ratingPoint[0], ratingPoint[1]}) + " C";

        if (form == "Polynomial") {
            const double step = file.Float("FitStep", 2.5);
            const double minLift = file.Float("MinLift", 0.0);
            const std::vector<double> maxTc = file.Floats("MaxTc");
            std::vector<FitPoint> cap, pow;
            // The 1e-9 keeps TeMax and TcMax on the grid despite step rounding. Points that cannot
            // run or that break the lift or MaxTc limit are dropped silently, unlike in the
            // coefficient samples.
            for (double Te = h.TeMin; Te <= h.TeMax + 1e-9; Te += step)
                for (double Tc = h.TcMin; Tc <= h.TcMax + 1e-9; Tc += step) {
                    const SamplePoint p = RateSample(lib, c, Te, Tc, sh, sc);
                    if (!p.runs || Tc - Te < minLift || Tc > MaxTcAt(maxTc, Te) + 1e-9)
                        continue;
                    cap.push_back({Te, Tc, p.capacity});
                    pow.push_back({Te, Tc, p.power});
                }
            m.HasPolynomial = true;
            // FitPolynomial9 throws when the kept points are too few or too narrow.
            m.CapCoef = FitPolynomial9(cap);
            m.PowCoef = FitPolynomial9(pow);
            double capError = 0, powError = 0;
            for (std::size_t i = 0; i < cap.size(); ++i) {
                capError = std::max(capError,
                                    std::fabs(Polynomial9(m.CapCoef, cap[i].Te, cap[i].Tc) / cap[i].value - 1));
                powError = std::max(powError,
                                    std::fabs(Polynomial9(m.PowCoef, pow[i].Te, pow[i].Tc) / pow[i].value - 1));
            }
            line += Format(", fit over %d points: capacity within %0.2f %%, power within %0.2f %%",
                           {static_cast<int>(cap.size()), 100 * capError, 100 * powError});
        } else {
            m.HasTable = true;
            m.TeAxis = file.Floats("TeAxis");
            m.TcAxis = file.Floats("TcAxis");
            if (m.TeAxis.size() < 2 || m.TcAxis.size() < 2)
                file.Fail("TeAxis", "a table needs TeAxis and TcAxis of two or more temperatures");
            const std::vector<double> maxTc = file.Floats("MaxTc");
            const double minLift = file.Float("MinLift", 0.0);
            int outside = 0;
            for (double Tc : m.TcAxis) {
                std::vector<std::int32_t> flags;
                std::vector<double> capRow, powRow;
                for (double Te : m.TeAxis) {
                    const SamplePoint p = RateSample(lib, c, Te, Tc, sh, sc);
                    // A point outside any limit is still stored, flagged 1; inside points are
                    // flagged 0.
                    const bool inside = p.runs && Te >= h.TeMin && Te <= h.TeMax && Tc >= h.TcMin && Tc <= h.TcMax &&
                        Tc <= MaxTcAt(maxTc, Te) + 1e-9 && Tc - Te >= minLift;
                    flags.push_back(inside ? 0 : 1);
                    outside += inside ? 0 : 1;
                    // Capacity goes into the table in whole watts and power in kW to three
                    // decimals; kMissingPoint fills points where the model does not run.
                    capRow.push_back(p.runs ? Round(1000.0 * p.capacity, 0) : kMissingPoint);
                    powRow.push_back(p.runs ? Round(p.power, 3) : kMissingPoint);
                }
                m.Flags.push_back(flags);
                m.CapTable.push_back(capRow);
                m.PowTable.push_back(powRow);
            }
            line += Format(", table of %d x %d points, %d outside the envelope",
                           {static_cast<int>(m.TcAxis.size()), static_cast<int>(m.TeAxis.size()), outside});
        }
        d.Models.push_back(m);
        report += line + "\n";
    }
    // A description without [Model 1] yields no file.
    if (d.Models.empty())
        throw std::runtime_error("no [Model 1] section");
    return d;
}

} // namespace pelkaron::cmpgen
