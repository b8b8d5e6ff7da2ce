/*
 * Tests TProjectProperties, which holds a project's name, number, comment lines, author, company
 * and date, in each form it is kept in: an XML "fileprops" element, a binary stream, quoted text
 * lines for the chart export, and defaults in a settings store. Each test starts from Sample().
 * Its name holds XML special characters and its comments have an empty middle line, so escaping
 * and line-break encoding both get exercised. Every load is given kToday as the fallback for a
 * date that is missing or cannot be read, so no expectation depends on the clock.
 */
#include "persist/ProjectProperties.h"

#include "persist/SettingsStore.h"
#include "persist/StandardFolders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelkaron;
using pelkaron::test::TempDir;

namespace {

// Passed to every load that needs a fallback date; it differs from Sample's date, so a result that
// fell back to it is easy to see.
const CalendarDate kToday{2024, 6, 11};

TProjectProperties Sample()
{
    TProjectProperties p;
    p.ProjectName = "Cold store <North> & \"South\"";
    p.ProjectNumber = "P-0042";
    // The empty middle line checks that every encoded form keeps blank lines; the literal is split
    // so that the following C is not read as part of the hex escape.
    p.Comments = {"First line", "",
                  "Third: 25 \xC2\xB0"
                  "C"};
    p.Author = "A. Engineer";
    p.Company = "Example Cooling Ltd";
    p.ProjectDate = {2023, 11, 7};
    return p;
}

} // namespace

TEST(ProjectProperties, XmlFormRoundTripsWithEncodedLineBreaks)
{
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "Pelkaron", "1.0.0.0");
    const TProjectProperties in = Sample();
    in.SaveToXML(xml, root);
    in.SaveToXML(xml, root); // saving again replaces, never duplicates
    ASSERT_EQ(xml.CollectChildren(root, "fileprops").size(), 1u);
    const pugi::xml_node node = xml.FindPath(root, {"fileprops"}, false);
    // Every line, the last one included, is followed by %13%10, so three lines give three pairs,
    // and the empty second line shows up as two pairs in a row.
    EXPECT_EQ(xml.ReadText(node, "description", ""),
              "First line%13%10%13%10Third: 25 \xC2\xB0"
              "C%13%10");
    // The date is written as day, month, year with a two-digit day and month: {2023, 11, 7}
    // becomes 07 11 2023.
    EXPECT_EQ(xml.ReadText(node, "date", ""), "07 11 2023");
    EXPECT_EQ(xml.CollectChildren(node, "projectname").size(), 1u);

    TProjectProperties out;
    out.LoadFromXML(xml, root, kToday);
    EXPECT_EQ(out, in);
}

TEST(ProjectProperties, XmlReadingKeepsMissingValuesAndReplacesABadDateByToday)
{
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "Pelkaron", "1.0.0.0");
    TProjectProperties p = Sample();
    p.LoadFromXML(xml, root, kToday); // no "fileprops": nothing changes
    EXPECT_EQ(p, Sample());

    pugi::xml_node node = xml.FindPath(root, {"fileprops"}, true);
    xml.WriteText(node, "projectname", true, "Other");
    xml.WriteText(node, "description", true, "one%13%10two");
    p.LoadFromXML(xml, root, kToday);
    EXPECT_EQ(p.ProjectName, "Other");
    EXPECT_EQ(p.Comments, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(p.ProjectNumber, Sample().ProjectNumber);
    EXPECT_EQ(p.ProjectDate, Sample().ProjectDate) << "a missing date keeps the date";

    // February 31 is not a real date, so the load replaces the current date with kToday instead of
    // keeping it.
    xml.WriteText(node, "date", true, "31 02 2023");
    p.LoadFromXML(xml, root, kToday);
    EXPECT_EQ(p.ProjectDate, kToday);

    TProjectProperties untouched = Sample();
    // Both load and save accept a null root; neither touches the object.
    untouched.LoadFromXML(xml, {}, kToday);
    untouched.SaveToXML(xml, {});
    EXPECT_EQ(untouched, Sample());
}

TEST(ProjectProperties, StreamFormRoundTripsAndReadsTheDateFromAnyFloatTag)
{
    const TProjectProperties in = Sample();
    TStreamWriter w;
    in.SaveToStream(w);
    TStreamReader rd(w.Data());
    TProjectProperties out;
    out.LoadFromStream(rd, kToday);
    EXPECT_TRUE(rd.AtEnd());
    EXPECT_EQ(out, in);

    struct Case {
        const char* what;
        std::function<void(TStreamWriter&)> date;
        CalendarDate expected;
    };
    // The stored date is a count of days. The expectations put day 2 at 1 January 1900 and day
    // 45356 at 5 March 2024, and a fractional part (a time of day) is dropped. Float, double and
    // integer tags are all accepted, and a value outside the calendar falls back to kToday.
    const Case cases[] = {
        {"extended with a time of day", [](TStreamWriter& s) { s.WriteFloat(45356.75); }, {2024, 3, 5}},
        {"double", [](TStreamWriter& s) { s.WriteDouble(45356); }, {2024, 3, 5}},
        {"integer", [](TStreamWriter& s) { s.WriteInteger(2); }, {1900, 1, 1}},
        {"out of the calendar", [](TStreamWriter& s) { s.WriteFloat(1e12); }, kToday},
    };
    for (const Case& c : cases) {
        TStreamWriter s;
        // Five strings come before the date; the third is the comment text, and its trailing CR LF
        // adds no empty line.
        for (const char* text : {"n", "1", "a\r\nb\r\n", "au", "co"})
            s.WriteString(text);
        c.date(s);
        TStreamReader r(s.Data());
        TProjectProperties p;
        p.LoadFromStream(r, kToday);
        EXPECT_EQ(p.ProjectDate, c.expected) << c.what;
        EXPECT_EQ(p.Comments, (std::vector<std::string>{"a", "b"})) << c.what;
    }
}

TEST(ProjectProperties, BrokenStreamChangesNothing)
{
    TStreamWriter w;
    Sample().SaveToStream(w);
    const std::string full = w.Data();
    // Every proper prefix of a valid stream, the empty one included, must throw and leave
    // ProjectName untouched, so the load has to read all fields before assigning any.
    for (size_t n = 0; n < full.size(); ++n) {
        TStreamReader rd(std::string_view(full).substr(0, n));
        TProjectProperties p;
        p.ProjectName = "kept";
        EXPECT_THROW(p.LoadFromStream(rd, kToday), EStreamError) << n;
        EXPECT_EQ(p.ProjectName, "kept") << n;
    }
}

TEST(ProjectProperties, TextFormForTheChartExport)
{
    // Each text value is wrapped in single quotes with inner quotes left as they are; the comment
    // count comes bare before the comment lines, and the date comes last.
    const std::vector<std::string> expected{
        "'Cold store <North> & \"South\"'",
        "'P-0042'",
        "3",
        "'First line'",
        "''",
        "'Third: 25 \xC2\xB0"
        "C'",
        "'A. Engineer'",
        "'Example Cooling Ltd'",
        "'07 11 2023'",
    };
    EXPECT_EQ(Sample().TextLines(), expected);
    TProjectProperties empty;
    empty.ProjectDate = {2024, 1, 2};
    // With no comments the count is 0 and no comment lines follow, which gives six lines in all.
    EXPECT_EQ(empty.TextLines(), (std::vector<std::string>{"''", "''", "0", "''", "''", "'02 01 2024'"}));
}

TEST(ProjectProperties, CommentTextLineBreaks)
{
    TProjectProperties p;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A trailing CR LF ends the last line instead of starting an empty one, while CR LF on its own
    // gives one empty line; a lone LF or a lone CR also breaks a line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        p.SetCommentText(c.text);
        EXPECT_EQ(p.Comments, c.lines) << c.text;
        const std::vector<std::string> lines = p.Comments;
        // CommentText must produce text that SetCommentText splits back into the same lines,
        // including every empty-line case above.
        p.SetCommentText(p.CommentText());
        EXPECT_EQ(p.Comments, lines) << "round trip of " << c.text;
    }
}

TEST(ProjectProperties, DefaultsComeFromTheSettingsStore)
{
    TempDir dir;
    // A fresh file has no File Properties section, so name, number and comments are cleared,
    // author and company come from the two fallback arguments, and the date becomes kToday.
    TSettingsStore store(dir.file("user.ini"));
    TProjectProperties p = Sample();
    p.LoadDefaults(store, "Owner", "Organization", kToday);
    EXPECT_EQ(p.ProjectName, "");
    EXPECT_EQ(p.ProjectNumber, "");
    EXPECT_EQ(p.Author, "Owner");
    EXPECT_EQ(p.Company, "Organization");
    EXPECT_TRUE(p.Comments.empty());
    EXPECT_EQ(p.ProjectDate, kToday);

    // SaveDefaults writes to the File Properties section; read back through another store on the
    // same file, the stored name, author and company win over the fallbacks.
    Sample().SaveDefaults(store);
    EXPECT_EQ(store.ReadString("File Properties", "Number", ""), "P-0042");
    TSettingsStore reopened(dir.file("user.ini"));
    p.LoadDefaults(reopened, "Owner", "Organization", kToday);
    EXPECT_EQ(p.ProjectName, Sample().ProjectName);
    EXPECT_EQ(p.ProjectNumber, "P-0042");
    EXPECT_EQ(p.Author, "A. Engineer");
    EXPECT_EQ(p.Company, "Example Cooling Ltd");
}

TEST(ProjectProperties, DefaultsOfTheProgramsOwnStoreAndRegisteredOwner)
{
    TempDir dir;
    TFolderInputs in;
    in.environment["HOME"] = dir.file("home");
    in.executablePath = dir.file("usr/bin/pelkaron");
    in.accountName = "jdoe";
    in.accountFullName = "Jane Doe";
    const TStandardFolders folders(in);
    // Company comes from kCompanySection of the company store. Author comes from the account's
    // full name until the user store holds its own Author.
    folders.CompanyStore().WriteString(kCompanySection, "company", "Doe Cooling");

    TProjectProperties p;
    p.LoadDefaults(folders, kToday);
    EXPECT_EQ(p.Author, "Jane Doe");
    EXPECT_EQ(p.Company, "Doe Cooling");

    TSettingsStore user = folders.UserStore();
    user.WriteString("File Properties", "Author", "Stored Author");
    user.WriteString("File Properties", "Name", "Stored Name");
    p.LoadDefaults(folders, kToday);
    EXPECT_EQ(p.Author, "Stored Author");
    EXPECT_EQ(p.ProjectName, "Stored Name");
    EXPECT_EQ(p.Company, "Doe Cooling");
}
