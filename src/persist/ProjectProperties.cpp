/*
 * Moves the six project property values between the per-user defaults, the "fileprops" XML
 * element, the binary stream form and the chart export text. The comments are held as separate
 * lines but travel as one CR LF text. CommentText joins them and SetCommentText splits them again,
 * so XML and stream save and load both pass through these two methods. The folders overload of
 * LoadDefaults looks up the registered owner and organization, then calls the store overload.
 */
#include "persist/ProjectProperties.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "persist/SettingsStore.h"
#include "persist/StandardFolders.h"
#include "persist/XmlObjectNode.h"

#include <algorithm>

namespace pelkaron {

namespace {

bool IsControlChar(char c)
{
    // The cast to unsigned char keeps bytes of 0x80 and above, such as UTF-8 sequences, from
    // turning negative and passing the below-0x20 test.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

std::string Quoted(std::string_view text)
{
    std::string out = "'";
    out.append(text);
    out.push_back('\'');
    return out;
}

} // namespace

void TProjectProperties::LoadDefaults(const TSettingsStore& store, const std::string& registeredOwner,
                                      const std::string& registeredOrganization, const CalendarDate& today)
{
    ProjectName = store.ReadString(kDefaultsSection, "Name", "");
    ProjectNumber = store.ReadString(kDefaultsSection, "Number", "");
    Author = store.ReadString(kDefaultsSection, "Author", registeredOwner);
    Company = store.ReadString(kDefaultsSection, "Company", registeredOrganization);
    // Comments and date are not among the stored defaults, so a new file always starts with no
    // comments and the given day.
    Comments.clear();
    ProjectDate = today;
}

void TProjectProperties::LoadDefaults(const TStandardFolders& folders, const CalendarDate& today)
{
    const auto [owner, organization] = folders.RegisteredOwner();
    LoadDefaults(folders.UserStore(), owner, organization, today);
}

void TProjectProperties::SaveDefaults(TSettingsStore& store) const
{
    store.WriteString(kDefaultsSection, "Name", ProjectName);
    store.WriteString(kDefaultsSection, "Number", ProjectNumber);
    store.WriteString(kDefaultsSection, "Author", Author);
    store.WriteString(kDefaultsSection, "Company", Company);
}

std::string TProjectProperties::CommentText() const
{
    std::string text;
    // Every line gets a break, the last one included: {"a","b"} gives "a\r\nb\r\n", and an empty
    // list gives "".
    for (const std::string& line : Comments) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TProjectProperties::SetCommentText(std::string_view text)
{
    Comments.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        // Either break character ends a line, and the check below swallows the LF of a CR LF pair
        // so that pair does not yield an empty line. Tracing "a\r\n\nb" gives "a", then "" for the
        // lone LF, then "b".
        const size_t end = text.find_first_of("\r\n", pos);
        // With no further break, the rest is the last line; the loop never gets here with nothing
        // left when the text ended in a break.
        if (end == std::string_view::npos) {
            Comments.emplace_back(text.substr(pos));
            break;
        }
        Comments.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
}

void TProjectProperties::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, "fileprops");
    if (!node)
        return;
    node.SaveText("projectname", ProjectName);
    node.SaveText("projectnumber", ProjectNumber);
    // The comments are stored as one value: CommentText joins them with CR LF, and
    // EncodeLineBreaks turns the breaks into the escaped form the element holds.
    node.SaveText("description", EncodeLineBreaks(CommentText()));
    node.SaveText("author", Author);
    node.SaveText("company", Company);
    node.SaveText("date", ProjectDate.ToText());
}

void TProjectProperties::LoadFromXML(TXMLFile& xml, pugi::xml_node parent, const CalendarDate& today)
{
    const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, "fileprops");
    if (!node)
        return;
    node.LoadText("projectname", ProjectName);
    node.LoadText("projectnumber", ProjectNumber);
    // The current comments, encoded the same way, serve as the fallback, so a missing
    // "description" decodes back to the lines already held.
    std::string description = EncodeLineBreaks(CommentText());
    node.LoadText("description", description);
    SetCommentText(DecodeLineBreaks(description));
    node.LoadText("author", Author);
    node.LoadText("company", Company);
    // The date is pre-filled with the current one so a missing element keeps it, while text that
    // FromText rejects gives today instead.
    std::string date = ProjectDate.ToText();
    node.LoadText("date", date);
    ProjectDate = CalendarDate::FromText(date).value_or(today);
}

void TProjectProperties::SaveToStream(TStreamWriter& out) const
{
    out.WriteString(ProjectName);
    out.WriteString(ProjectNumber);
    out.WriteString(CommentText());
    out.WriteString(Author);
    out.WriteString(Company);
    out.WriteFloat(ProjectDate.ToSerial());
}

void TProjectProperties::LoadFromStream(TStreamReader& in, const CalendarDate& today)
{
    // All values are read into a copy first. If a read throws, the assignment below never runs and
    // this object keeps its old values.
    TProjectProperties read;
    read.ProjectName = in.ReadString();
    read.ProjectNumber = in.ReadString();
    read.SetCommentText(in.ReadString());
    read.Author = in.ReadString();
    read.Company = in.ReadString();
    read.ProjectDate = CalendarDate::FromSerial(in.ReadFloat()).value_or(today);
    *this = std::move(read);
}

std::vector<std::string> TProjectProperties::ReplaceControlChars()
{
    std::vector<std::string> replaced;
    // True when text held a control character, each now a space.
    auto spaces = [](std::string& text) {
        // Replacement starts at the first control character, so text without any is scanned once
        // and left as it is.
        const auto first = std::find_if(text.begin(), text.end(), IsControlChar);
        std::replace_if(first, text.end(), IsControlChar, ' ');
        return first != text.end();
    };
    auto clean = [&](std::string& text, const char* caption) {
        if (spaces(text))
            replaced.emplace_back(caption);
    };
    clean(ProjectName, "project name");
    clean(ProjectNumber, "project number");
    bool comments = false;
    // spaces is called before the || so that every line is cleaned. With the operands swapped,
    // short-circuiting would skip every line after the first one that held a control character.
    for (std::string& line : Comments)
        comments = spaces(line) || comments;
    // The comments give a single caption, however many of their lines held control characters.
    if (comments)
        replaced.emplace_back("comments");
    clean(Author, "author");
    clean(Company, "company");
    return replaced;
}

std::vector<std::string> TProjectProperties::TextLines() const
{
    std::vector<std::string> lines;
    lines.push_back(Quoted(ProjectName));
    lines.push_back(Quoted(ProjectNumber));
    // The count line tells a reader how many quoted comment lines follow: two comments give "2"
    // and then two quoted lines, before author, company and date.
    lines.push_back(IntToStr(static_cast<long long>(Comments.size())));
    for (const std::string& line : Comments)
        lines.push_back(Quoted(line));
    lines.push_back(Quoted(Author));
    lines.push_back(Quoted(Company));
    lines.push_back(Quoted(ProjectDate.ToText()));
    return lines;
}

} // namespace pelkaron
