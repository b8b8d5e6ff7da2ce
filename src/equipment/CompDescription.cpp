/*
 * Converts between an INI-style text description of a compressor file and its records. Parse reads
 * a [File] section and consecutive [Model n] sections through SectionReader, which throws
 * ECompDescriptionError naming the section and key. Text writes the same layout back.
 * ExactFloatText picks digits so that each number reads back to the same bits, which lets a
 * description go from text to records and back without loss. FileBytes hands the header and models
 * to EncodeCompFile.
 */
#include "equipment/CompDescription.h"

#include "base/Format.h"
#include "equipment/CompFile.h"
#include "persist/IniDocument.h"

#include <bit>

namespace pelkaron {

namespace {

const char* const kFileSection = "File";

// Models are numbered from 1, e.g. "Model 1".
std::string ModelSection(std::size_t n) { return "Model " + IntToStr(static_cast<long long>(n)); }

// Gives, for example, "1.5, -2" as a comma-separated list of exact values.
std::string Join(const std::vector<double>& values)
{
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k)
            out += ", ";
        out += ExactFloatText(values[k]);
    }
    return out;
}

std::string JoinInts(const std::vector<std::int32_t>& values)
{
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k)
            out += ", ";
        out += IntToStr(values[k]);
    }
    return out;
}

/// Reads the keys of one section with messages that name section and key.
class SectionReader {
public:
    // Only a reference to doc is kept, so the document must outlive the reader.
    SectionReader(const TIniDocument& doc, std::string section) : doc_(doc), section_(std::move(section)) {}

    bool Has(std::string_view key) const { return doc_.Find(section_, key) != nullptr; }

    std::string Text(std::string_view key, const std::string& def = {}) const
    {
        const std::string* v = doc_.Find(section_, key);
        return v ? *v : def;
    }

    // A missing key gives def. A value that is present but does not parse throws rather than
    // falling back.
    double Float(std::string_view key, double def) const
    {
        const std::string* v = doc_.Find(section_, key);
        if (!v)
            return def;
        double x = 0;
        if (!TryStrToFloat(*v, x))
            Fail(key, "\"" + *v + "\" is not a number");
        return x;
    }

    std::int32_t Int(std::string_view key, std::int32_t def) const
    {
        const std::string* v = doc_.Find(section_, key);
        if (!v)
            return def;
        int x = 0;
        if (!TryStrToInt(*v, x))
            Fail(key, "\"" + *v + "\" is not an integer");
        return x;
    }

    // Splits at every comma and trims each piece, so "1, 2,3" gives three items. "1,,2" or a
    // trailing comma give an empty item, which Floats and Ints then reject. A missing or blank
    // value gives no items.
    std::vector<std::string> Items(std::string_view key) const
    {
        std::vector<std::string> items;
        const std::string* v = doc_.Find(section_, key);
        if (!v || Trim(*v).empty())
            return items;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = v->find(',', start);
            items.emplace_back(Trim(std::string_view(*v).substr(start, comma - start)));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return items;
    }

    // A count of 0 accepts any number of values; otherwise the count must match exactly.
    std::vector<double> Floats(std::string_view key, std::size_t count = 0) const
    {
        std::vector<double> values;
        for (const std::string& item : Items(key)) {
            double x = 0;
            if (!TryStrToFloat(item, x))
                Fail(key, "\"" + item + "\" is not a number");
            values.push_back(x);
        }
        if (count && values.size() != count)
            Fail(key,
                 IntToStr(static_cast<long long>(values.size())) + " values, " +
                     IntToStr(static_cast<long long>(count)) + " expected");
        return values;
    }

    std::vector<std::int32_t> Ints(std::string_view key, std::size_t count) const
    {
        std::vector<std::int32_t> values;
        for (const std::string& item : Items(key)) {
            int x = 0;
            if (!TryStrToInt(item, x))
                Fail(key, "\"" + item + "\" is not an integer");
            values.push_back(x);
        }
        if (values.size() != count)
            Fail(key,
                 IntToStr(static_cast<long long>(values.size())) + " values, " +
                     IntToStr(static_cast<long long>(count)) + " expected");
        return values;
    }

    // Example: "[Model 2] Cap 1: 3 values, 4 expected".
    [[noreturn]] void Fail(std::string_view key, const std::string& what) const
    {
        throw ECompDescriptionError("[" + section_ + "] " + std::string(key) + ": " + what);
    }
    [[noreturn]] void Fail(const std::string& what) const { throw ECompDescriptionError("[" + section_ + "] " + what); }

private:
    const TIniDocument& doc_;
    std::string section_;
};

// Keys that are absent keep the TCompData defaults.
TCompData ReadModel(const SectionReader& s)
{
    TCompData d;
    // The key must exist, but its value may be empty.
    if (!s.Has("ModelName"))
        s.Fail("no ModelName");
    d.ModelName = s.Text("ModelName");
    d.Description = s.Text("Description");
    d.Freq = s.Int("Freq", d.Freq);
    d.hrf = s.Float("hrf", d.hrf);
    d.RatedSuperheat = s.Float("RatedSuperheat", d.RatedSuperheat);
    d.RatedSuctionGas = s.Float("RatedSuctionGas", d.RatedSuctionGas);
    d.RatedSubcooling = s.Float("RatedSubcooling", d.RatedSubcooling);
    // Flags default to 1, and any nonzero integer is true.
    d.Flag1 = s.Int("Flag1", 1) != 0;
    d.Flag2 = s.Int("Flag2", 1) != 0;
    // Either key marks a polynomial model, after which both must hold exactly nine values. A lone
    // CapCoef fails with "PowCoef: 0 values, 9 expected".
    if (s.Has("CapCoef") || s.Has("PowCoef")) {
        d.HasPolynomial = true;
        const auto cap = s.Floats("CapCoef", 9), pow = s.Floats("PowCoef", 9);
        std::copy(cap.begin(), cap.end(), d.CapCoef.begin());
        std::copy(pow.begin(), pow.end(), d.PowCoef.begin());
    }
    // Either axis key marks a table model. With TeAxis "-20, -10, 0" and TcAxis "40, 50", the keys
    // Cap 1, Cap 2, Pow 1 and Pow 2 are each required with three values.
    if (s.Has("TeAxis") || s.Has("TcAxis")) {
        d.HasTable = true;
        d.TeAxis = s.Floats("TeAxis");
        d.TcAxis = s.Floats("TcAxis");
        if (d.TeAxis.size() < 2 || d.TcAxis.size() < 2)
            s.Fail("a table needs at least two temperatures on each axis");
        const std::size_t cols = d.TeAxis.size();
        for (std::size_t i = 1; i <= d.TcAxis.size(); ++i) {
            const std::string n = IntToStr(static_cast<long long>(i));
            // A missing Flags row becomes all zeros, marking every point of that row as rated.
            d.Flags.push_back(s.Has("Flags " + n) ? s.Ints("Flags " + n, cols) : std::vector<std::int32_t>(cols, 0));
            d.CapTable.push_back(s.Floats("Cap " + n, cols));
            d.PowTable.push_back(s.Floats("Pow " + n, cols));
        }
    }
    return d;
}

} // namespace

// Tries 15, 16, then 17 significant digits and returns the first text that parses back to the
// identical bit pattern; 0.1 gives "0.1" at 15 digits. Comparing bits rather than values keeps −0
// apart from 0.
std::string ExactFloatText(double value)
{
    for (const char* pattern : {"%0.15g", "%0.16g", "%0.17g"}) {
        std::string text = FormatValue(pattern, value);
        double back = 0;
        if (TryStrToFloat(text, back) && std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(value))
            return text;
    }
    return FormatValue("%0.18g", value);
}

// Only the exact strings "1.00", "1.01" and "1.02" are known; anything else gives an empty string,
// which Parse reports.
std::string TCompDescription::VersionText(std::string_view version)
{
    if (version == "1.00")
        return std::string(kCompFileText100);
    if (version == "1.01")
        return std::string(kCompFileText101);
    if (version == "1.02")
        return std::string(kCompFileText102);
    return {};
}

TCompDescription TCompDescription::Parse(std::string_view text)
{
    const TIniDocument doc(text);
    if (!doc.HasSection(kFileSection))
        throw ECompDescriptionError("no [File] section");
    const SectionReader file(doc, kFileSection);
    TCompDescription d;
    TCompHeader& h = d.Header;
    // An explicit Text key wins over Version, and a missing Version means "1.02".
    if (file.Has("Text")) {
        h.Text = file.Text("Text");
    } else {
        const std::string version = file.Text("Version", "1.02");
        h.Text = VersionText(version);
        if (h.Text.empty())
            file.Fail("Version", "\"" + version + "\" is none of 1.00, 1.01, 1.02");
    }
    h.Title = file.Text("Title");
    // For 1.00 and 1.01, Text3 is taken from Title; Text writes no Text3 for them.
    const bool old = h.Text == kCompFileText100 || h.Text == kCompFileText101;
    h.Text3 = old ? h.Title : file.Text("Text3");
    h.RefrigNumber = file.Int("Refrigerant", 0);
    h.TeMin = file.Float("TeMin", 0);
    h.TeMax = file.Float("TeMax", 0);
    h.TcMin = file.Float("TcMin", 0);
    h.TcMax = file.Float("TcMax", 0);
    // Sections are read while they are consecutive, so with Model 1 and Model 3 only Model 1 is
    // read.
    for (std::size_t n = 1; doc.HasSection(ModelSection(n)); ++n)
        d.Models.push_back(ReadModel(SectionReader(doc, ModelSection(n))));
    // The record fields a file of this version does not hold keep their values on reading.
    for (TCompData& m : d.Models) {
        if (!TCompData::HasSuctionGasField(h.Text))
            m.RatedSuctionGas = -300;
        if (!TCompData::HasFlagFields(h.Text))
            m.Flag1 = m.Flag2 = true;
    }
    return d;
}

std::string TCompDescription::Text(std::string_view comment) const
{
    std::string out;
    std::size_t start = 0;
    while (start < comment.size()) {
        // A comment line without a trailing newline still counts, so "a\nb" gives "; a\n; b\n". A
        // final newline adds no empty comment line.
        const std::size_t end = std::min(comment.find('\n', start), comment.size());
        out += "; " + std::string(comment.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    if (!out.empty())
        out += "\n";
    auto line = [&out](std::string_view key, const std::string& value) {
        out += std::string(key) + "=" + value + "\n";
    };
    out += "[File]\n";
    // The three known texts are written as Version, and any other text verbatim as Text, matching
    // how Parse reads them back.
    if (Header.Text == kCompFileText100)
        line("Version", "1.00");
    else if (Header.Text == kCompFileText101)
        line("Version", "1.01");
    else if (Header.Text == kCompFileText102)
        line("Version", "1.02");
    else
        line("Text", Header.Text);
    line("Title", Header.Title);
    if (Header.Text != kCompFileText100 && Header.Text != kCompFileText101)
        line("Text3", Header.Text3);
    line("Refrigerant", IntToStr(Header.RefrigNumber));
    line("TeMin", ExactFloatText(Header.TeMin));
    line("TeMax", ExactFloatText(Header.TeMax));
    line("TcMin", ExactFloatText(Header.TcMin));
    line("TcMax", ExactFloatText(Header.TcMax));
    for (std::size_t n = 0; n < Models.size(); ++n) {
        const TCompData& m = Models[n];
        out += "\n[" + ModelSection(n + 1) + "]\n";
        line("ModelName", m.ModelName);
        line("Description", m.Description);
        line("Freq", IntToStr(m.Freq));
        line("hrf", ExactFloatText(m.hrf));
        line("RatedSuperheat", ExactFloatText(m.RatedSuperheat));
        // Optional keys are written under the same conditions Parse and Read use, so nothing the
        // version lacks appears.
        if (TCompData::HasSuctionGasField(Header.Text))
            line("RatedSuctionGas", ExactFloatText(m.RatedSuctionGas));
        line("RatedSubcooling", ExactFloatText(m.RatedSubcooling));
        if (TCompData::HasFlagFields(Header.Text)) {
            line("Flag1", m.Flag1 ? "1" : "0");
            line("Flag2", m.Flag2 ? "1" : "0");
        }
        if (m.HasPolynomial) {
            line("CapCoef", Join({m.CapCoef.begin(), m.CapCoef.end()}));
            line("PowCoef", Join({m.PowCoef.begin(), m.PowCoef.end()}));
        }
        if (m.HasTable) {
            line("TeAxis", Join(m.TeAxis));
            line("TcAxis", Join(m.TcAxis));
            for (std::size_t i = 0; i < m.TcAxis.size(); ++i) {
                const std::string k = IntToStr(static_cast<long long>(i) + 1);
                // Rows that a matrix does not have are left out instead of being written empty.
                if (i < m.Flags.size())
                    line("Flags " + k, JoinInts(m.Flags[i]));
                if (i < m.CapTable.size())
                    line("Cap " + k, Join(m.CapTable[i]));
                if (i < m.PowTable.size())
                    line("Pow " + k, Join(m.PowTable[i]));
            }
        }
    }
    return out;
}

// The bytes carry the same header and models that Text describes.
std::string TCompDescription::FileBytes() const { return EncodeCompFile(Header, Models); }

} // namespace pelkaron
