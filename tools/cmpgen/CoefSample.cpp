/*
 * Turns an INI sample description into the makers' CSV of ten-coefficient compressor ratings. The
 * function reads [File], then every [Model n] in turn. For each model it sizes the swept volume so
 * the physical model meets the stated capacity at the rating point, and rates every grid point
 * inside the envelope. It then fits the capacity and power polynomials, rounds them to their
 * printed digits and measures the fit error. The refrigerant library is switched to each model's
 * refrigerant before that model is rated. Once every model is collected, it writes the comment
 * lines, a column header and one row per model.
 */
#include "CoefSample.h"

#include "LeastSquares.h"
#include "SampleKeys.h"
#include "SampleModel.h"
#include "base/Format.h"
#include "equipment/CoefCsv.h"
#include "equipment/CoefImport.h"
#include "persist/IniDocument.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace pelkaron::cmpgen {

namespace {

/// Watts of one British thermal unit (IT) per hour.
constexpr double kWattPerBtuPerHour = 1055.05585262 / 3600.0;

/// A coefficient as the makers print it: seven significant digits.
std::string CoefText(double c) { return FormatValue("%0.7g", c); }

/// A CSV field in quotes (a quote doubled).
std::string Quoted(std::string_view text)
{
    // For example, a"b becomes "a""b".
    std::string out = "\"";
    for (char ch : text)
        out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

} // namespace

std::string BuildCoefSampleCsv(std::string_view sampleIni, TRefrigLib& lib, std::string& report)
{
    const TIniDocument doc(sampleIni);
    if (!doc.HasSection("File"))
        throw std::runtime_error("no [File] section");
    const SampleKeys file(doc, "File");
    const std::string unitsText = file.Text("Units", "SI");
    // Fail throws, so only SI or IP gets past this check.
    if (unitsText != "SI" && unitsText != "IP")
        file.Fail("Units", "\"" + unitsText + "\" is neither SI nor IP");
    const bool ip = unitsText == "IP";

    // Every model of the file in the file's units, read as the importer reads it.
    std::vector<TCoefModel> rows;
    bool anySuperheat = false, anySuctionGas = false;
    // Models are numbered from 1, and the first missing number ends the loop, so a [Model 3] after
    // a missing [Model 2] is never read.
    for (std::size_t n = 1;; ++n) {
        const std::string section = "Model " + IntToStr(static_cast<long long>(n));
        if (!doc.HasSection(section))
            break;
        const SampleKeys k(doc, section);
        TCoefModel m;
        m.Units = ip ? TCoefUnits::IP : TCoefUnits::SI;
        m.ModelName = k.Text("ModelName");
        if (m.ModelName.empty())
            k.Fail("ModelName", "missing");
        m.Description = k.Text("Description");
        m.Refrigerant = k.Text("Refrigerant", "R22");
        // R22 is accepted even when the data file does not list it.
        if (lib.RefrigNumberOf(m.Refrigerant) < 0 && m.Refrigerant != "R22")
            k.Fail("Refrigerant", "\"" + m.Refrigerant + "\" is not in the refrigerant data file");
        lib.SetRefrigerant(m.Refrigerant);
        // A rated suction gas temperature takes precedence; then Superheat stays empty, and the
        // superheat is worked out separately for each suction temperature.
        if (k.Find("RatedSuctionGas"))
            m.SuctionGas = k.Float("RatedSuctionGas", 0);
        else
            m.Superheat = k.Float("RatedSuperheat", ip ? 18.0 : 10.0);
        // A superheat or suction_gas column is written when any one model uses it.
        anySuperheat = anySuperheat || m.Superheat.has_value();
        anySuctionGas = anySuctionGas || m.SuctionGas.has_value();
        m.Subcooling = k.Float("RatedSubcooling", 0.0);
        m.hrf = k.Float("hrf", 1.0);
        m.Freq = static_cast<int>(k.Float("Freq", 50));
        std::string fault;
        auto envelope = TCompEnvelope::Parse(k.Text("Envelope"), fault);
        if (!envelope)
            k.Fail("Envelope", fault);
        m.Envelope = *envelope;

        // Rating superheat (K) at a suction temperature (°C).
        auto superheatAt = [&m](double Te) {
            // For example, SI with suction gas 20 and Te −10 gives 30 K.
            return m.Superheat ? m.ToKelvin(*m.Superheat) : m.ToCelsius(*m.SuctionGas) - Te;
        };
        const double subcooling = m.ToKelvin(m.Subcooling);
        // In IP, 1 W is about 3.412 Btu/h.
        const double toFileCapacity = ip ? 1.0 / kWattPerBtuPerHour : 1.0; // W → the file's capacity unit

        // The swept volume that meets the stated capacity at the rating point.
        const std::vector<double> ratingPoint = k.Floats("RatingPoint");
        if (ratingPoint.size() != 2)
            k.Fail("RatingPoint", "S, D expected");
        const double teRating = m.ToCelsius(ratingPoint[0]), tcRating = m.ToCelsius(ratingPoint[1]);
        SampleConstants c = ReadSampleConstants(k);
        c.SweptVolume = 1.0;
        // This rates one cubic metre per hour of swept volume. Capacity grows linearly with swept
        // volume, so dividing the stated capacity in kW by this result gives the swept volume. For
        // example, SI Capacity 10000 W at 0.5 kW per m3/h gives 20 m3/h.
        const SamplePoint unit = RateSample(lib, c, teRating, tcRating, superheatAt(teRating), subcooling);
        if (!unit.runs)
            k.Fail("RatingPoint", "the model cannot run there");
        c.SweptVolume = k.Required("Capacity") / toFileCapacity / 1000.0 / unit.capacity;

        // The fit grid: every FitStep (the file's unit) inside the envelope.
        const double step = k.Float("FitStep", ip ? 5.0 : 2.5);
        std::vector<FitPoint> cap, pow;
        for (double S : CoefAxis(m.Envelope.SMin(), m.Envelope.SMax(), step))
            for (double D : CoefAxis(m.Envelope.DMin(), m.Envelope.DMax(), step)) {
                // Grid points outside the envelope polygon are skipped; a point inside it where
                // the model cannot run is an error.
                if (!m.Envelope.Contains(S, D))
                    continue;
                const double Te = m.ToCelsius(S), Tc = m.ToCelsius(D);
                const SamplePoint p = RateSample(lib, c, Te, Tc, superheatAt(Te), subcooling);
                if (!p.runs)
                    k.Fail("Envelope", Format("the model cannot run at %g/%g inside the envelope", {S, D}));
                // S and D stay in the file's unit, so the coefficients apply to file temperatures.
                // Capacity is in W or Btu/h, while power is always in W.
                cap.push_back({S, D, 1000.0 * p.capacity * toFileCapacity});
                pow.push_back({S, D, 1000.0 * p.power});
            }
        m.Cap = FitPolynomial10(cap);
        m.Pow = FitPolynomial10(pow);
        // The coefficients as printed, and how closely they follow the model.
        for (double& x : m.Cap)
            TryStrToFloat(CoefText(x), x);
        for (double& x : m.Pow)
            TryStrToFloat(CoefText(x), x);
        double capError = 0, powError = 0;
        for (std::size_t i = 0; i < cap.size(); ++i) {
            // This is the largest relative error over the grid; cap and pow hold the same points
            // in the same order.
            capError = std::max(capError, std::fabs(Polynomial10(m.Cap, cap[i].Te, cap[i].Tc) / cap[i].value - 1));
            powError = std::max(powError, std::fabs(Polynomial10(m.Pow, pow[i].Te, pow[i].Tc) / pow[i].value - 1));
        }
        // The model is rated again with the sized swept volume, for the report.
        const SamplePoint rated = RateSample(lib, c, teRating, tcRating, superheatAt(teRating), subcooling);
        report += m.ModelName + " (" + m.Refrigerant + "): swept volume " + FormatValue("%0.2f", c.SweptVolume) +
            " m3/h, " + FormatValue("%0.2f", rated.capacity) + " kW cooling and " + FormatValue("%0.2f", rated.power) +
            " kW power at " + Format("%0.1f/%0.1f C", {teRating, tcRating}) +
            Format(", fit over %d points: capacity within %0.2f %%, power within %0.2f %%",
                   {static_cast<int>(cap.size()), 100 * capError, 100 * powError}) +
            "\n";
        rows.push_back(std::move(m));
    }
    // A description without [Model 1] yields no CSV.
    if (rows.empty())
        throw std::runtime_error("no [Model 1] section");

    std::string csv;
    const std::string comment = file.Text("Comment");
    if (!comment.empty())
        csv += "# " + comment + "\n";
    csv += "# Invented compressors: coefficients fitted by cmpgen to its physical compressor model, not real "
           "products.\n";
    csv += ip ? "# Units IP: temperatures F, capacity Btu/h, power W.\n"
              : "# Units SI: temperatures C, capacity W, power W.\n";
    csv += "model,refrigerant,units";
    // The optional columns follow the flags gathered over all models.
    csv += anySuperheat ? ",superheat" : "";
    csv += anySuctionGas ? ",suction_gas" : "";
    csv += ",subcooling,hrf,freq";
    for (int k = 1; k <= 10; ++k)
        csv += Format(",C%d", {k});
    for (int k = 1; k <= 10; ++k)
        csv += Format(",P%d", {k});
    csv += ",envelope,description\n";
    for (const TCoefModel& m : rows) {
        // The fields must follow the header's column order built above.
        std::vector<std::string> fields = {m.ModelName, m.Refrigerant, unitsText};
        if (anySuperheat)
            fields.push_back(m.Superheat ? Format("%g", {*m.Superheat}) : std::string());
        if (anySuctionGas)
            fields.push_back(m.SuctionGas ? Format("%g", {*m.SuctionGas}) : std::string());
        fields.push_back(Format("%g", {m.Subcooling}));
        fields.push_back(Format("%g", {m.hrf}));
        fields.push_back(IntToStr(m.Freq));
        for (double x : m.Cap)
            fields.push_back(CoefText(x));
        for (double x : m.Pow)
            fields.push_back(CoefText(x));
        std::string envelope;
        for (const TEnvelopePoint& p : m.Envelope.Points()) {
            if (!envelope.empty())
                envelope += "; ";
            // The points are joined with "; " and the whole is quoted as a single CSV field.
            envelope += Format("%g %g", {p.S, p.D});
        }
        fields.push_back(Quoted(envelope));
        fields.push_back(Quoted(m.Description));
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0)
                csv += ',';
            csv += fields[k];
        }
        csv += '\n';
    }
    return csv;
}

} // namespace pelkaron::cmpgen
