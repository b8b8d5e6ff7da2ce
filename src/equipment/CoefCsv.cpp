/*
 * Reads a CSV file of compressor models, each with ten capacity and ten power coefficients, and
 * evaluates those polynomials. ReadCoefCsv turns the bytes into UTF-8 lines and skips blank and
 * '#' lines. The first row with any text is the header, which MapColumns turns into the `at` table
 * of file indices for our columns. Every later row goes to RowReader::Read, whose steps run in a
 * fixed order and add each fault to result.Errors without stopping. A row with any fault is
 * dropped, as is a second model of the same name. Models keep their values in the row's units; the
 * TCoefModel methods convert at evaluation.
 */
#include "equipment/CoefCsv.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "base/TextEncoding.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pelkaron {

namespace {

/// Watts of one British thermal unit (IT) per hour.
constexpr double kWattPerBtuPerHour = 1055.05585262 / 3600.0;

double FahrenheitToCelsius(double t) { return (t - 32.0) * 5.0 / 9.0; }
double CelsiusToFahrenheit(double t) { return t * 9.0 / 5.0 + 32.0; }

/// The columns the reader knows, in this order; then C1 ... C10 and P1 ... P10.
enum Column {
    ColModel,
    ColRefrigerant,
    ColUnits,
    ColSuperheat,
    ColSuctionGas,
    ColSubcooling,
    ColEnvelope,
    ColHrf,
    ColFreq,
    ColDescription,
    // ColC1 is 10, so C1 ... C10 are 10 ... 19, P1 ... P10 are 20 ... 29 and ColCount is 30.
    ColC1,
    ColP1 = ColC1 + 10,
    ColCount = ColP1 + 10
};

// One name per named column through ColDescription, in enum order; ColumnName reads it only for c
// below ColC1.
const char* const kNames[ColDescription + 1] = {"model",      "refrigerant", "units", "superheat", "suction_gas",
                                                "subcooling", "envelope",    "hrf",   "freq",      "description"};

// For example, c = 12 gives "C3" and c = 29 gives "P10".
std::string ColumnName(int c)
{
    if (c < ColC1)
        return kNames[c];
    if (c < ColP1)
        return Format("C%d", {c - ColC1 + 1});
    return Format("P%d", {c - ColP1 + 1});
}

/// Splits one line of the file into trimmed fields. False, with the 1-based
/// column, when a quoted field is not closed.
bool SplitLine(std::string_view line, std::vector<std::string>& fields, int& openColumn)
{
    // Inside quotes a doubled quote gives one quote character. A quote opens a quoted field only
    // when the text before it is blank; otherwise it is kept as an ordinary character.
    fields.clear();
    std::string field;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                inQuotes = false;
        } else if (c == ',') {
            fields.emplace_back(Trim(field));
            field.clear();
        } else if (c == '"' && Trim(field).empty()) {
            field.clear();
            inQuotes = true;
        } else {
            field += c;
        }
    }
    // The last field is always added, so a trailing comma yields a trailing empty field and a
    // blank line yields one empty field.
    fields.emplace_back(Trim(field));
    if (inQuotes) {
        // The unclosed field is already added, so the field count is its 1-based column.
        openColumn = static_cast<int>(fields.size());
        return false;
    }
    return true;
}

bool AllEmpty(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

/// The lines of the text (CR LF, LF or CR ends).
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // A CR followed by LF ends one line, not two; a lone CR or LF each ends a line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

/// Reads the rows of a file whose header is known, collecting the faults.
class RowReader {
public:
    // Holds references to the caller's header, column table and result, which must outlive it. The
    // header is filled after construction, and the reader sees it through the reference.
    RowReader(std::string_view fileName, const std::vector<std::string>& header, const std::array<int, ColCount>& at,
              TCoefCsv& result)
        : fileName_(fileName), header_(header), at_(at), result_(result)
    {}

    /// Reads one row; false when it has a fault (reported).
    bool Read(int line, const std::vector<std::string>& fields, const TRefrigLib& lib, TCoefModel& m);

    void Error(int line, const std::string& text)
    {
        result_.Errors.push_back(std::string(fileName_) + ", line " + IntToStr(line) + ": " + text);
    }
    void Error(int line, int column, const std::string& text)
    {
        // The column is one of ours; at_ turns it into the file's index, and the report gives that
        // index 1-based with the header's name.
        const int k = at_[static_cast<std::size_t>(column)];
        result_.Errors.push_back(std::string(fileName_) + ", line " + IntToStr(line) + ", column " + IntToStr(k + 1) +
                                 " (" + header_[static_cast<std::size_t>(k)] + "): " + text);
    }

private:
    const std::string& Text(int column) const
    {
        static const std::string empty;
        // A column the header lacks, or one past the end of a short row, reads as empty text. The
        // static empty string keeps the returned reference valid after the call.
        const int k = at_[static_cast<std::size_t>(column)];
        return k >= 0 && static_cast<std::size_t>(k) < fields_->size() ? (*fields_)[static_cast<std::size_t>(k)]
                                                                       : empty;
    }
    /// The number of a column; false (reported) when it is not one, or empty and required.
    bool Number(int column, double& value, bool required = true)
    {
        const std::string& text = Text(column);
        // An empty optional column returns false without a report, so the caller keeps the model's
        // default.
        if (text.empty()) {
            if (required)
                Error(line_, column, "missing");
            return false;
        }
        if (!TryStrToFloat(text, value)) {
            Error(line_, column, "\"" + text + "\" is not a number");
            return false;
        }
        return true;
    }
    bool InRange(int column, double value, double low, double high, const std::string& what)
    {
        // The bounds are inclusive.
        if (value >= low && value <= high)
            return true;
        Error(line_, column, Format("%s %g is outside %g ... %g", {what, value, low, high}));
        return false;
    }

    // The steps of Read, in the order of their reports.
    void CheckFieldCount();
    void ReadName(TCoefModel& m);
    void ReadRefrigerant(const TRefrigLib& lib, TCoefModel& m);
    void ReadUnits(TCoefModel& m);
    void ReadRating(TCoefModel& m);
    void ReadCoefficients(TCoefModel& m);
    void ReadEnvelope(TCoefModel& m);

    std::string_view fileName_;
    const std::vector<std::string>& header_;
    const std::array<int, ColCount>& at_;
    TCoefCsv& result_;
    const std::vector<std::string>* fields_ = nullptr;
    int line_ = 0;
};

bool RowReader::Read(int line, const std::vector<std::string>& fields, const TRefrigLib& lib, TCoefModel& m)
{
    fields_ = &fields;
    line_ = line;
    // The row is sound only when none of the steps below added an error, so every step runs and
    // every fault of the row is reported.
    const std::size_t errors = result_.Errors.size();
    // Starts from a fresh model, so nothing of the previous row carries over.
    m = TCoefModel();
    m.Line = line;
    CheckFieldCount();
    ReadName(m);
    ReadRefrigerant(lib, m);
    ReadUnits(m);
    ReadRating(m);
    m.Description = Text(ColDescription);
    if (m.Description.size() > 255)
        Error(line, ColDescription, "longer than 255 characters");
    ReadCoefficients(m);
    ReadEnvelope(m);
    return result_.Errors.size() == errors;
}

void RowReader::CheckFieldCount()
{
    const std::vector<std::string>& fields = *fields_;
    // A row longer than the header is accepted when all of its extra fields are empty.
    if (fields.size() > header_.size() &&
        !std::all_of(fields.begin() + static_cast<long>(header_.size()), fields.end(),
                     [](const std::string& f) { return f.empty(); }))
        Error(line_,
              IntToStr(static_cast<long long>(fields.size())) + " fields, but the header row names " +
                  IntToStr(static_cast<long long>(header_.size())) + " columns");
}

void RowReader::ReadName(TCoefModel& m)
{
    m.ModelName = Text(ColModel);
    if (m.ModelName.empty())
        Error(line_, ColModel, "missing");
    else if (m.ModelName.size() > 255)
        Error(line_, ColModel, "longer than 255 characters");
}

void RowReader::ReadRefrigerant(const TRefrigLib& lib, TCoefModel& m)
{
    const std::string& refrigerant = Text(ColRefrigerant);
    const int index = lib.IndexOfName(refrigerant);
    if (refrigerant.empty())
        Error(line_, ColRefrigerant, "missing");
    else if (index >= 0)
        m.Refrigerant = lib.Names()[static_cast<std::size_t>(index)];
    else if (SameText(refrigerant, "R22"))
        m.Refrigerant = "R22"; // built into the library
    else
        Error(line_, ColRefrigerant,
              "unknown refrigerant \"" + refrigerant + "\" (the refrigerant data file " + lib.FileName() +
                  " has no such section)");
}

void RowReader::ReadUnits(TCoefModel& m)
{
    const std::string& units = Text(ColUnits);
    if (SameText(units, "SI"))
        m.Units = TCoefUnits::SI;
    else if (SameText(units, "IP"))
        m.Units = TCoefUnits::IP;
    else
        Error(line_, ColUnits,
              units.empty() ? std::string("missing (SI or IP)") : "\"" + units + "\" is neither SI nor IP");
}

void RowReader::ReadRating(TCoefModel& m)
{
    const bool ip = m.Units == TCoefUnits::IP;
    // IP rows give temperature differences in Fahrenheit degrees, so the 100 K limit becomes 100 /
    // (5 / 9) = 180 for IP rows.
    const double kelvinPerDegree = ip ? 5.0 / 9.0 : 1.0;

    double value = 0;
    const bool hasSuperheat = !Text(ColSuperheat).empty(), hasSuctionGas = !Text(ColSuctionGas).empty();
    // Exactly one of superheat and suction_gas must be given. The report names a column the header
    // has, since CheckRequiredColumns demands at least one of them.
    if (hasSuperheat && hasSuctionGas)
        Error(line_, ColSuctionGas, "give either superheat or suction_gas, not both");
    else if (!hasSuperheat && !hasSuctionGas)
        Error(line_, at_[ColSuperheat] >= 0 ? ColSuperheat : ColSuctionGas, "missing (give superheat or suction_gas)");
    else if (hasSuperheat && Number(ColSuperheat, value) &&
             InRange(ColSuperheat, value, 0, 100 / kelvinPerDegree, "the rating superheat"))
        m.Superheat = value;
    else if (hasSuctionGas && Number(ColSuctionGas, value) &&
             InRange(ColSuctionGas, value, ip ? CelsiusToFahrenheit(kCoefTemperatureMin) : kCoefTemperatureMin,
                     ip ? CelsiusToFahrenheit(kCoefTemperatureMax) : kCoefTemperatureMax,
                     "the rating suction gas temperature"))
        m.SuctionGas = value;

    // Subcooling is required; hrf and freq are optional and stay at their defaults when empty.
    if (Number(ColSubcooling, value) &&
        InRange(ColSubcooling, value, 0, 100 / kelvinPerDegree, "the rating subcooling"))
        m.Subcooling = value;
    if (Number(ColHrf, value, false) && InRange(ColHrf, value, 0, 1, "the heat rejection factor"))
        m.hrf = value;
    if (Number(ColFreq, value, false)) {
        // For example, 50 is accepted, while 59.5 and 0 are rejected.
        if (value != std::trunc(value) || value < 1 || value > 1000)
            Error(line_, ColFreq,
                  "\"" + Text(ColFreq) + "\" is not a supply frequency (a whole number of Hz, 1 ... 1000)");
        else
            m.Freq = static_cast<int>(value);
    }
}

void RowReader::ReadCoefficients(TCoefModel& m)
{
    double value = 0;
    // All twenty coefficient columns are required, and each missing value is reported on its own.
    for (int k = 0; k < 10; ++k) {
        if (Number(ColC1 + k, value))
            m.Cap[static_cast<std::size_t>(k)] = value;
        if (Number(ColP1 + k, value))
            m.Pow[static_cast<std::size_t>(k)] = value;
    }
}

void RowReader::ReadEnvelope(TCoefModel& m)
{
    const bool ip = m.Units == TCoefUnits::IP;
    const std::string& envelopeText = Text(ColEnvelope);
    std::string fault;
    if (envelopeText.empty()) {
        Error(line_, ColEnvelope, "missing");
    } else if (auto envelope = TCompEnvelope::Parse(envelopeText, fault)) {
        m.Envelope = std::move(*envelope);
        const TCompEnvelope celsius = m.EnvelopeCelsius();
        const char* unit = ip ? "F" : "C";
        // The limits are checked in Celsius, so IP envelopes meet the same bounds; the message
        // shows the bounds in the row's unit.
        if (celsius.SMin() < kCoefTemperatureMin || celsius.DMax() > kCoefTemperatureMax ||
            celsius.DMin() < kCoefTemperatureMin || celsius.SMax() > kCoefTemperatureMax) {
            Error(line_, ColEnvelope,
                  Format("the envelope reaches beyond %g ... %g %s",
                         {ip ? CelsiusToFahrenheit(kCoefTemperatureMin) : kCoefTemperatureMin,
                          ip ? CelsiusToFahrenheit(kCoefTemperatureMax) : kCoefTemperatureMax, unit}));
        } else if (m.SuctionGas && *m.SuctionGas < m.Envelope.SMax()) {
            Error(line_, ColSuctionGas,
                  Format("the suction gas temperature %g %s is below the envelope's highest suction temperature %g %s",
                         {*m.SuctionGas, unit, m.Envelope.SMax(), unit}));
        }
    } else {
        Error(line_, ColEnvelope, fault);
    }
}

/// The column a header names, or -1 when it names none of ours.
int ColumnOfName(std::string_view name)
{
    // Returns the first column whose name SameText matches, over all 30 names.
    for (int c = 0; c < ColCount; ++c)
        if (SameText(name, ColumnName(c)))
            return c;
    return -1;
}

/// Finds our columns in the header row (at[column] its index), noting the
/// names that are not ours and reporting a column named twice.
void MapColumns(std::string_view fileName, int line, const std::vector<std::string>& header,
                std::array<int, ColCount>& at, TCoefCsv& result)
{
    for (std::size_t k = 0; k < header.size(); ++k) {
        const int column = ColumnOfName(header[k]);
        // Blank header cells are passed over silently; other unknown names become notes, which do
        // not stop the read.
        if (column < 0) {
            if (!header[k].empty())
                result.Notes.push_back(std::string(fileName) + ", line " + IntToStr(line) + ", column " +
                                       IntToStr(static_cast<long long>(k) + 1) + " (" + header[k] +
                                       "): not a column of coefficient files; it is not used");
        } else if (at[static_cast<std::size_t>(column)] >= 0) {
            // The first column of a name is kept, and each later one is an error.
            result.Errors.push_back(std::string(fileName) + ", line " + IntToStr(line) + ", column " +
                                    IntToStr(static_cast<long long>(k) + 1) + " (" + header[k] +
                                    "): the column is already column " +
                                    IntToStr(at[static_cast<std::size_t>(column)] + 1));
        } else {
            at[static_cast<std::size_t>(column)] = static_cast<int>(k);
        }
    }
}

/// Reports each required column that the header row lacks.
void CheckRequiredColumns(RowReader& rows, int line, const std::array<int, ColCount>& at)
{
    for (int c = 0; c < ColCount; ++c) {
        // Every other column is required: model, refrigerant, units, subcooling, envelope and all
        // C and P columns.
        const bool optional = c == ColHrf || c == ColFreq || c == ColDescription || c == ColSuperheat ||
            c == ColSuctionGas;
        if (!optional && at[static_cast<std::size_t>(c)] < 0)
            rows.Error(line, "no column \"" + ColumnName(c) + "\" in the header row");
    }
    if (at[ColSuperheat] < 0 && at[ColSuctionGas] < 0)
        rows.Error(line, "no column \"superheat\" or \"suction_gas\" in the header row");
}

} // namespace

double Polynomial10(const std::array<double, 10>& c, double S, double D)
{
    const double S2 = S * S, D2 = D * D;
    // A full cubic in S and D: the terms are 1, S, D, S², SD, D², S³, S²D, SD² and D³. For
    // example, S = 2, D = 3 with only c[4] = 1 gives 6.
    return c[0] + c[1] * S + c[2] * D + c[3] * S2 + c[4] * S * D + c[5] * D2 + c[6] * S2 * S + c[7] * S2 * D +
        c[8] * S * D2 + c[9] * D2 * D;
}

double TCoefModel::ToCelsius(double t) const { return Units == TCoefUnits::IP ? FahrenheitToCelsius(t) : t; }

double TCoefModel::ToKelvin(double dt) const { return Units == TCoefUnits::IP ? dt * 5.0 / 9.0 : dt; }

TCompEnvelope TCoefModel::EnvelopeCelsius() const
{
    return Units == TCoefUnits::IP ? Envelope.Converted(FahrenheitToCelsius) : Envelope;
}

double TCoefModel::CapacityW(double S, double D) const
{
    // S and D are in Celsius. IP coefficients take Fahrenheit and give Btu/h, which is converted
    // to watts.
    if (Units == TCoefUnits::IP)
        return Polynomial10(Cap, CelsiusToFahrenheit(S), CelsiusToFahrenheit(D)) * kWattPerBtuPerHour;
    return Polynomial10(Cap, S, D);
}

double TCoefModel::PowerW(double S, double D) const
{
    // Only the temperatures are converted; the power is taken as watts in both unit systems.
    if (Units == TCoefUnits::IP)
        return Polynomial10(Pow, CelsiusToFahrenheit(S), CelsiusToFahrenheit(D));
    return Polynomial10(Pow, S, D);
}

TCoefCsv ReadCoefCsv(std::string_view bytes, std::string_view fileName, const TRefrigLib& lib)
{
    TCoefCsv result;
    std::string text = CodePageToUtf8(bytes);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3); // the byte order mark of spreadsheet exports

    const std::vector<std::string_view> lines = Lines(text);
    std::vector<std::string> header, fields;
    std::array<int, ColCount> at;
    // -1 marks a column the header lacks.
    at.fill(-1);
    int headerLine = 0;
    std::map<std::string, int> modelLines;
    RowReader rows(fileName, header, at, result);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int line = static_cast<int>(n) + 1;
        const std::string_view trimmed = Trim(lines[n]);
        // The trimmed line only decides what to skip; the untrimmed line is split, and its fields
        // are trimmed there.
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        int openColumn = 0;
        if (!SplitLine(lines[n], fields, openColumn)) {
            result.Errors.push_back(std::string(fileName) + ", line " + IntToStr(line) + ", column " +
                                    IntToStr(openColumn) + ": a quoted field is not closed on its line");
            // An unclosed quote before the header ends the read; after the header it drops only
            // that row.
            if (headerLine == 0)
                return result;
            continue;
        }
        // A row of only commas is skipped like a blank line, so it never becomes the header.
        if (AllEmpty(fields))
            continue;
        if (headerLine == 0) {
            headerLine = line;
            header = fields;
            MapColumns(fileName, line, header, at, result);
            CheckRequiredColumns(rows, line, at);
            // Any header error stops the read, a column named twice included; notes do not.
            if (!result.Errors.empty())
                return result; // without the columns the rows cannot be read
            continue;
        }
        TCoefModel m;
        if (!rows.Read(line, fields, lib, m))
            continue;
        // Only rows read without faults are entered here, so a faulty row's name does not block a
        // later sound row of that name.
        const auto [it, added] = modelLines.emplace(m.ModelName, line);
        if (!added) {
            rows.Error(line, ColModel, "the model \"" + m.ModelName + "\" is already on line " + IntToStr(it->second));
            continue;
        }
        result.Models.push_back(std::move(m));
    }
    if (headerLine == 0)
        result.Errors.push_back(std::string(fileName) + ", line 1: no header row (the file holds no columns)");
    else if (result.Models.empty() && result.Errors.empty())
        result.Errors.push_back(std::string(fileName) + ", line " + IntToStr(headerLine) +
                                ": no compressor model follows the header row");
    return result;
}

} // namespace pelkaron
