/*
 * Reads and writes the chart file's text. Reading runs ReadPsyChartFile → ReadPsyChartText →
 * SplitLines → TPsyReader, and ReadChart then takes the project, the pressure, the limits and the
 * nodes and processes, in that order. The first fault stops reading, and its message carries the
 * 1-based line number that TPsyReader keeps. Parsing fills a local TPsyChartFile that reaches the
 * caller only when the whole text reads. Writing goes the other way: PsyChartText builds one line
 * per item with PsyQuote, and WritePsyChartFile writes it with WriteFileAtomic.
 */
#include "output/PsyChartFile.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/StringHelpers.h"
#include "base/TextEncoding.h"

#include <cmath>
#include <optional>

namespace pelkaron {

namespace {

// Written after every line, the last one included; SplitLines also accepts a lone CR or a lone LF.
constexpr const char* kEol = "\r\n";
/// A chart file is a few hundred bytes; anything this long is not one.
constexpr size_t kMaxFileBytes = 1 << 20;
/// The barometric pressures a chart is drawn for, kPa.
constexpr double kPressureMin = 10.0;
constexpr double kPressureMax = 200.0;

// PsyQuote writes these bytes as #codes; bytes from 0x80 up (parts of UTF-8 characters) are not
// control bytes and stay inside the quotes.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

/// One comma-separated item of a line: a text (quoted) or a bare token.
struct TItem {
    // Keeps a quoted '5' apart from a bare 5: Number refuses texts, and Text refuses bare tokens.
    bool isText = false;
    std::string value;
};

void SkipBlanks(std::string_view line, size_t& i)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
}

/// Reads the #code at line[i] (up to three digits, at most 127) onto value.
bool ReadCharCode(std::string_view line, size_t& i, std::string& value, std::string& error)
{
    // j starts after the '#'. Because of j - i <= 3, at most three digits are read: "#13#10" stops
    // at the second '#' with 13, and "#1234" reads 123 and fails the 127 limit.
    size_t j = i + 1;
    int code = 0;
    while (j < line.size() && j - i <= 3 && line[j] >= '0' && line[j] <= '9')
        code = code * 10 + (line[j++] - '0');
    if (j == i + 1 || code > 127) {
        error = "a # is not followed by a character code";
        return false;
    }
    value.push_back(static_cast<char>(code));
    i = j;
    return true;
}

/// Reads the quoted text at line[i] onto value; '' inside it stands for '.
bool ReadQuoted(std::string_view line, size_t& i, std::string& value, std::string& error)
{
    // On entry line[i] is the opening quote; a comma inside the quotes is kept as text.
    ++i; // opening quote
    while (true) {
        if (i >= line.size()) {
            error = "a text has no closing quote";
            return false;
        }
        if (line[i] == '\'') {
            // A doubled quote is one literal quote: 'It''s' reads as It's.
            if (i + 1 < line.size() && line[i + 1] == '\'') {
                value.push_back('\'');
                i += 2;
                continue;
            }
            ++i; // closing quote
            return true;
        }
        value.push_back(line[i++]);
    }
}

/// Reads the text item at line[i]: quoted texts and #codes, one after another,
/// up to the next comma.
bool ReadTextItem(std::string_view line, size_t& i, std::string& value, std::string& error)
{
    // Joins the pieces that PsyQuote writes: 'one'#13#10'two' reads as one, CR, LF, two.
    while (i < line.size() && (line[i] == '\'' || line[i] == '#')) {
        const bool read = line[i] == '#' ? ReadCharCode(line, i, value, error) : ReadQuoted(line, i, value, error);
        if (!read)
            return false;
    }
    // After a text only blanks may come before the comma or the line's end.
    SkipBlanks(line, i);
    if (i < line.size() && line[i] != ',') {
        error = "something follows a text before the next comma";
        return false;
    }
    return true;
}

/// Splits a line into its items. False (with error) on an unclosed quote, a
/// bad #code or something between a text and the next comma.
bool SplitItems(std::string_view line, std::vector<TItem>& items, std::string& error)
{
    items.clear();
    size_t i = 0;
    // Each pass reads one item. An empty line gives one empty bare item, and a trailing comma
    // gives an extra empty item ("a," gives "a" and ""), so item counts stay strict.
    while (true) {
        SkipBlanks(line, i);
        TItem item;
        if (i < line.size() && (line[i] == '\'' || line[i] == '#')) {
            item.isText = true;
            if (!ReadTextItem(line, i, item.value, error))
                return false;
        } else {
            // A bare token runs to the next comma and is trimmed; quotes inside it are not read as
            // quotes.
            const size_t comma = line.find(',', i);
            const size_t end = comma == std::string_view::npos ? line.size() : comma;
            item.value = std::string(Trim(line.substr(i, end - i)));
            i = end;
        }
        items.push_back(std::move(item));
        if (i >= line.size())
            return true;
        ++i; // the comma
    }
}

// Five items, laid out as ReadNode expects them: texts at 0, 1 and 4, with dry bulb and wet bulb
// at three decimals.
std::string Node(const TPsyNode& n)
{
    return PsyQuote(n.Name) + ", " + PsyQuote(n.Caption) + ", " + Format("%0.3f, %0.3f", {n.db, n.wb}) + ", " +
        PsyQuote(n.Comment);
}

// Six items, laid out as ReadProcess expects them; the air mass flow is written with four
// decimals.
std::string Process(const TPsyProcess& p)
{
    return PsyQuote(p.Name) + ", " + PsyQuote(p.Caption) + ", " + PsyQuote(p.From) + ", " + PsyQuote(p.To) + ", " +
        FormatValue("%0.4f", p.airMassFlow_kg_s) + ", " + PsyQuote(p.Comment);
}

/// Reads the lines of a chart file one after another.
class TPsyReader {
public:
    explicit TPsyReader(std::vector<std::string> lines) : lines_(std::move(lines))
    {
        // Blank lines at the end are dropped. Without this, ReadNodesAndProcesses would see an
        // empty line as a one-item line and fail; a blank line anywhere else still fails.
        while (!lines_.empty() && Trim(lines_.back()).empty())
            lines_.pop_back();
    }

    bool AtEnd() const { return next_ >= lines_.size(); }
    size_t Remaining() const { return lines_.size() - next_; }
    const std::string& Error() const { return error_; }

    /// The items of the next line; false at the end or on a malformed line.
    bool Items(std::vector<TItem>& items, std::string_view what)
    {
        // At the end, the line named is the one after the last, where the missing item should be.
        if (AtEnd())
            return Fail(lines_.size() + 1, "the file ends where " + std::string(what) + " should be");
        std::string why;
        // next_ is the index of the next unread line, so line_ becomes the 1-based number of the
        // line just taken; Fail calls after Items report that line.
        line_ = ++next_;
        if (!SplitItems(lines_[next_ - 1], items, why))
            return Fail(line_, why);
        return true;
    }

    /// A line that holds one text.
    bool Text(std::string& out, std::string_view what)
    {
        std::vector<TItem> items;
        if (!Items(items, what))
            return false;
        // Exactly one quoted item; 'a', 'b' or a bare word fails.
        if (items.size() != 1 || !items[0].isText)
            return Fail(line_, std::string(what) + " is not a text between single quotes");
        out = std::move(items[0].value);
        return true;
    }

    /// A number item of the current line.
    bool Number(const TItem& item, double& out, std::string_view what)
    {
        // Also refuses infinities and NaN, so every number read is finite.
        if (item.isText || !TryStrToFloat(item.value, out) || !std::isfinite(out))
            return Fail(line_, std::string(what) + " is not a number");
        return true;
    }

    /// Records the fault of a line; always false.
    bool Fail(size_t line, const std::string& why)
    {
        error_ = "line " + IntToStr(static_cast<long long>(line)) + ": " + why;
        return false;
    }
    size_t Line() const { return line_; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
    size_t line_ = 0;
    std::string error_;
};

// CR, LF and CR LF each end a line; "a\n\rb" gives "a", "" and "b", and a last line without an end
// is kept.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

bool ReadNode(TPsyReader& in, const std::vector<TItem>& items, TPsyNode& node)
{
    // Called only with five items. Name, caption and comment must be texts; the name is stored
    // before the numbers are read so their errors can name the node.
    for (size_t k : {0u, 1u, 4u})
        if (!items[k].isText)
            return in.Fail(in.Line(), "a node's name, caption and comment are texts between single quotes");
    node.Name = items[0].value;
    node.Caption = items[1].value;
    node.Comment = items[4].value;
    return in.Number(items[2], node.db, "the dry bulb of node '" + node.Name + "'") &&
        in.Number(items[3], node.wb, "the wet bulb of node '" + node.Name + "'");
}

bool ReadProcess(TPsyReader& in, const std::vector<TItem>& items, TPsyProcess& process)
{
    for (size_t k : {0u, 1u, 2u, 3u, 5u})
        if (!items[k].isText)
            return in.Fail(in.Line(), "a process's names, caption and comment are texts between single quotes");
    process.Name = items[0].value;
    process.Caption = items[1].value;
    process.From = items[2].value;
    process.To = items[3].value;
    process.Comment = items[5].value;
    if (!in.Number(items[4], process.airMassFlow_kg_s, "the air mass flow of process '" + process.Name + "'"))
        return false;
    // A zero flow is accepted; only a negative one fails.
    if (process.airMassFlow_kg_s < 0)
        return in.Fail(in.Line(), "the air mass flow of process '" + process.Name + "' is negative");
    return true;
}

/// The first line's check and the project's properties.
bool ReadProject(TPsyReader& in, TProjectProperties& p)
{
    std::string header;
    if (!in.Text(header, "the first line"))
        return false;
    // Compared after unquoting, so the quoted header line written by PsyChartText matches.
    if (header != TPsyChartFile::kHeader)
        return in.Fail(
            1, "not a psychrometric chart file (the first line is not '" + std::string(TPsyChartFile::kHeader) + "')");

    std::vector<TItem> items;
    if (!in.Text(p.ProjectName, "the project name") || !in.Text(p.ProjectNumber, "the project number") ||
        !in.Items(items, "the number of description lines"))
        return false;
    int count = 0;
    if (items.size() != 1 || items[0].isText || !TryStrToInt(items[0].value, count) || count < 0)
        return in.Fail(in.Line(), "the number of description lines is not a whole number");
    // A count larger than the lines left fails before the resize, so a huge count cannot make a
    // huge vector. Remaining counts every line still to come, so a count that passes here can
    // still fail on a later text.
    if (static_cast<size_t>(count) > in.Remaining())
        return in.Fail(in.Line(), IntToStr(count) + " description lines do not fit in the file");
    p.Comments.resize(static_cast<size_t>(count));
    for (std::string& comment : p.Comments)
        if (!in.Text(comment, "a description line"))
            return false;
    std::string date;
    if (!in.Text(p.Author, "the author") || !in.Text(p.Company, "the company") || !in.Text(date, "the date"))
        return false;
    // The date must be a text, and CalendarDate::FromText decides whether it is valid.
    const std::optional<CalendarDate> day = CalendarDate::FromText(date);
    if (!day)
        return in.Fail(in.Line(), "'" + date + "' is not a date (dd mm yyyy)");
    p.ProjectDate = *day;
    return true;
}

bool ReadPressure(TPsyReader& in, double& pressure)
{
    std::vector<TItem> items;
    if (!in.Items(items, "the barometric pressure"))
        return false;
    if (items.size() != 1)
        return in.Fail(in.Line(), "the barometric pressure is not one number");
    if (!in.Number(items[0], pressure, "the barometric pressure"))
        return false;
    if (pressure < kPressureMin || pressure > kPressureMax)
        return in.Fail(in.Line(),
                       "the barometric pressure " + FloatToStr(pressure) + " kPa is not between " +
                           FloatToStr(kPressureMin) + " and " + FloatToStr(kPressureMax) + " kPa");
    return true;
}

bool ReadLimits(TPsyReader& in, TPsyChartLimits& l)
{
    std::vector<TItem> items;
    if (!in.Items(items, "the chart limits"))
        return false;
    if (items.size() != 4)
        return in.Fail(in.Line(), "the chart limits are not four numbers");
    if (!in.Number(items[0], l.dbMin, "the lowest dry bulb") || !in.Number(items[1], l.dbMax, "the highest dry bulb") ||
        !in.Number(items[2], l.wMin, "the lowest humidity ratio") ||
        !in.Number(items[3], l.wMax, "the highest humidity ratio"))
        return false;
    // Equal bounds fail as well as reversed ones, and a negative lowest humidity ratio fails; dry
    // bulbs may be negative.
    if (!(l.dbMin < l.dbMax) || !(l.wMin < l.wMax) || l.wMin < 0)
        return in.Fail(in.Line(), "the chart limits are not two ranges from low to high");
    return true;
}

/// The nodes and processes, to the end of the file; a process joins nodes
/// given before it.
bool ReadNodesAndProcesses(TPsyReader& in, TPsyChartFile& out)
{
    std::vector<TItem> items;
    // Each remaining line is a node (5 items) or a process (6 items). Nodes may follow processes,
    // but a process may name only nodes read before it.
    while (!in.AtEnd()) {
        if (!in.Items(items, "a node or a process"))
            return false;
        if (items.size() == 5) {
            TPsyNode node;
            if (!ReadNode(in, items, node))
                return false;
            // A repeated node name is refused, so FindNode's first match is the only match.
            if (out.FindNode(node.Name))
                return in.Fail(in.Line(), "a second node named '" + node.Name + "'");
            out.Nodes.push_back(std::move(node));
        } else if (items.size() == 6) {
            TPsyProcess process;
            if (!ReadProcess(in, items, process))
                return false;
            // Both ends are checked separately; nothing here stops From and To naming the same
            // node.
            for (const std::string* end : {&process.From, &process.To})
                if (!out.FindNode(*end))
                    return in.Fail(in.Line(),
                                   "process '" + process.Name + "' names the node '" + *end +
                                       "', which is not given before it");
            out.Processes.push_back(std::move(process));
        } else {
            return in.Fail(in.Line(), "neither a node (5 items) nor a process (6 items)");
        }
    }
    return true;
}

/// Everything after the first line's check, in the order of the file.
bool ReadChart(TPsyReader& in, TPsyChartFile& out)
{
    // The && chain stops at the first step that fails, and that step's error stays in the reader.
    return ReadProject(in, out.Project) && ReadPressure(in, out.Pressure) && ReadLimits(in, out.Limits) &&
        ReadNodesAndProcesses(in, out);
}

} // namespace

// Returns the first node with the name, or nullptr; the pointer points into Nodes, so it is no
// longer valid once Nodes grows.
const TPsyNode* TPsyChartFile::FindNode(std::string_view name) const
{
    for (const TPsyNode& node : Nodes)
        if (node.Name == name)
            return &node;
    return nullptr;
}

// Limits keep their defaults, and comments are empty; only the states' dry bulb and wet bulb are
// stored.
TPsyChartFile MakeCoilProcessChart(const TProjectProperties& project, double pressure, const TAirState& airOn,
                                   const TAirState& airOff, double airMassFlow_kg_s)
{
    TPsyChartFile chart;
    chart.Project = project;
    chart.Pressure = pressure;
    chart.Nodes.push_back({"Node1", "On", airOn.db, airOn.wb, ""});
    chart.Nodes.push_back({"Node2", "Off", airOff.db, airOff.wb, ""});
    chart.Processes.push_back({"Process1", "Coil", "Node1", "Node2", airMassFlow_kg_s, ""});
    return chart;
}

std::string PsyQuote(std::string_view text)
{
    std::string out;
    bool open = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A control byte closes any open quote and is written as #code: "a\tb" gives 'a'#9'b', and
        // a text of only "\n" gives #10 with no quotes at all.
        if (IsControl(c)) {
            if (open)
                out.push_back('\'');
            open = false;
            out += "#" + IntToStr(c);
            continue;
        }
        if (!open)
            out.push_back('\'');
        open = true;
        out.push_back(ch);
        // A quote inside the text is doubled, which ReadQuoted reads back as one.
        if (ch == '\'')
            out.push_back('\'');
    }
    if (open)
        out.push_back('\'');
    // An empty text becomes '' so it reads back as a text; a bare empty item would fail Text.
    return out.empty() ? "''" : out;
}

std::string PsyChartText(const TPsyChartFile& chart)
{
    const TProjectProperties& p = chart.Project;
    const TPsyChartLimits& l = chart.Limits;
    std::vector<std::string> lines;
    lines.push_back(PsyQuote(TPsyChartFile::kHeader));
    lines.push_back(PsyQuote(p.ProjectName));
    lines.push_back(PsyQuote(p.ProjectNumber));
    // The count is written bare, as ReadProject wants it.
    lines.push_back(IntToStr(static_cast<long long>(p.Comments.size())));
    for (const std::string& comment : p.Comments)
        lines.push_back(PsyQuote(comment));
    lines.push_back(PsyQuote(p.Author));
    lines.push_back(PsyQuote(p.Company));
    lines.push_back(PsyQuote(p.ProjectDate.ToText()));
    // Pressure is written with three decimals, dry bulb limits with two and humidity ratio limits
    // with five. Values with more decimals than these read back rounded.
    lines.push_back(FormatValue("%0.3f", chart.Pressure));
    lines.push_back(Format("%0.2f, %0.2f, %0.5f, %0.5f", {l.dbMin, l.dbMax, l.wMin, l.wMax}));
    for (const TPsyNode& node : chart.Nodes)
        lines.push_back(Node(node));
    for (const TPsyProcess& process : chart.Processes)
        lines.push_back(Process(process));
    std::string text;
    for (const std::string& line : lines)
        text += line + kEol;
    return text;
}

bool WritePsyChartFile(const std::string& path, const TPsyChartFile& chart, MessageSink& messages)
{
    // Only EFileWriteError is caught; any other exception reaches the caller.
    try {
        WriteFileAtomic(path, PsyChartText(chart));
        return true;
    } catch (const EFileWriteError&) {
        messages.ShowMessage(std::string(TPsyChartFile::kWriteError) + "\n" + path);
        return false;
    }
}

bool ReadPsyChartText(std::string_view text, TPsyChartFile& chart, std::string& error)
{
    // The text goes through CodePageToUtf8 before it is split. Reading fills out, and chart is
    // assigned only after the whole text has read.
    TPsyReader in(SplitLines(CodePageToUtf8(text)));
    TPsyChartFile out;
    if (!ReadChart(in, out)) {
        error = in.Error();
        return false;
    }
    chart = std::move(out);
    return true;
}

bool ReadPsyChartFile(const std::string& path, TPsyChartFile& chart, MessageSink& messages)
{
    // Checks come in this order: unreadable, too long, then the text's own faults; each one gives
    // the same message form with the path.
    const std::optional<std::string> bytes = ReadFileBytes(path);
    std::string error;
    if (!bytes)
        error = "the file cannot be read";
    else if (bytes->size() > kMaxFileBytes)
        error = "the file is far too long for a chart file";
    else if (ReadPsyChartText(*bytes, chart, error))
        return true;
    messages.ShowMessage("Error reading file...\n" + path + "\n" + error);
    return false;
}

} // namespace pelkaron
