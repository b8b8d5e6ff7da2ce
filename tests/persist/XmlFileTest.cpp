/*
 * Tests TXMLFile, a wrapper around a pugixml document tied to a file name. It loads a file, checks
 * the root header, walks and creates element paths, reads and writes typed values, and saves
 * indented UTF-8. Every read records a status in ReadStatus, so each test checks it right after
 * the call it describes, and a failed read returns the caller's default. LoadedXml writes text to
 * a scratch file and opens it, so a test can start from an exact document, broken ones included.
 */
#include "persist/XmlFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// A document loaded from text through a scratch file.
struct LoadedXml {
    // The members are constructed before this body runs, so dir already exists and xml is ready to
    // open.
    explicit LoadedXml(const std::string& text)
    {
        WriteFileText(dir.path() / "doc.xml", text);
        xml.Open(dir.file("doc.xml"));
    }
    TempDir dir;
    TXMLFile xml;
};

std::string CoilText()
{
    // The values element has one child per read case: a padded number, an integer, a comma
    // decimal, an empty element, a nested element, and several boolean spellings.
    return "<?xml version=\"1.0\"?>\n"
           "<datafile program=\"Pelkaron\" generator=\"Dorvaquinex Software\" version=\"1.0.0.0\">\n"
           "  <condcoil><air><velocity>2.5</velocity></air></condcoil>\n"
           "  <values><f> 0.125 </f><n>42</n><bad>1,5</bad><empty></empty><nested><x>1</x></nested>"
           "<yes>yes</yes><YES>YES</YES><t>T</t><f2>f</f2><no>No</no><one>1</one></values>\n"
           "</datafile>\n";
}

} // namespace

TEST(XMLFile, MissingFileGivesAnEmptyDocument)
{
    TempDir dir;
    TXMLFile xml(dir.file("absent.aqx"));
    // A file that does not exist is not a load failure; the document is simply empty.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);
    EXPECT_FALSE(xml.Root());
    EXPECT_EQ(xml.FileName(), dir.file("absent.aqx"));
    EXPECT_FALSE(xml.CheckHeader("datafile", "", ""));
    // CheckHeader on a document with no root records kStatusNotLoaded.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusNotLoaded);
}

TEST(XMLFile, UnreadableDocumentsGiveStatusOneAndAnEmptyDocument)
{
    const char* texts[] = {
        "<datafile><condcoil></datafile>", // not well-formed
        "BINARY\x01\x02\x03",              // an older binary file
        "",                                // empty file
        "<?xml version=\"1.0\"?><!-- no root -->",
    };
    for (const char* text : texts) {
        LoadedXml f(text);
        EXPECT_EQ(f.xml.ReadStatus(), TXMLFile::kStatusNotLoaded) << text;
        EXPECT_FALSE(f.xml.Root()) << text;
        // After a failed load, nothing of the partial parse stays in the document.
        EXPECT_FALSE(f.xml.Document().first_child()) << text;
    }
}

TEST(XMLFile, CheckHeaderComparesRootProgramAndVersion)
{
    LoadedXml f(CoilText());
    ASSERT_EQ(f.xml.ReadStatus(), TXMLFile::kStatusOk);
    // An empty program or version argument is not compared.
    EXPECT_TRUE(f.xml.CheckHeader("datafile", "Pelkaron", ""));
    EXPECT_TRUE(f.xml.CheckHeader("DATAFILE", "pelkaron", "")) << "case is ignored";
    EXPECT_TRUE(f.xml.CheckHeader("datafile", "", "1.0.0.0"));
    EXPECT_FALSE(f.xml.CheckHeader("datafile", "", "1.0.0.1"));
    EXPECT_FALSE(f.xml.CheckHeader("datafile", "Other", ""));
    EXPECT_FALSE(f.xml.CheckHeader("catalog", "", ""));
    EXPECT_EQ(f.xml.ReadStatus(), TXMLFile::kStatusOk) << "a mismatch is not a load failure";
}

TEST(XMLFile, NewDocumentSavedIndentedAndReadBack)
{
    TempDir dir;
    const std::string path = dir.file("coil.aqx");
    {
        TXMLFile xml(path);
        pugi::xml_node root = xml.NewDocument("datafile", "Pelkaron", "1.0.0.0");
        pugi::xml_node coil = xml.FindPath(root, {"condcoil", "air"}, true);
        // The format string decides the stored text, so 2.5 is written as 2.500.
        xml.WriteFloat(coil, "velocity", true, "%0.3f", 2.5);
        xml.WriteInt(coil, "rows", true, -4);
        xml.WriteBool(coil, "wet", true, true);
        RecordingMessages messages;
        EXPECT_TRUE(xml.Save(messages));
        EXPECT_TRUE(messages.messages.empty());
    }
    // Children are indented two spaces per level, and the declaration names UTF-8.
    EXPECT_EQ(ReadFileText(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<datafile program=\"Pelkaron\" generator=\"Dorvaquinex Software\" version=\"1.0.0.0\">\n"
              "  <condcoil>\n"
              "    <air>\n"
              "      <velocity>2.500</velocity>\n"
              "      <rows>-4</rows>\n"
              "      <wet>true</wet>\n"
              "    </air>\n"
              "  </condcoil>\n"
              "</datafile>\n");

    TXMLFile xml(path);
    ASSERT_TRUE(xml.CheckHeader("datafile", "Pelkaron", "1.0.0.0"));
    // A null start node begins the walk at the document, so the first name must match the root.
    pugi::xml_node air = xml.FindPath({}, {"datafile", "condcoil", "air"}, false);
    EXPECT_EQ(xml.ReadFloat(air, "velocity", 0), 2.5);
    EXPECT_EQ(xml.ReadInt(air, "rows", 0), -4);
    EXPECT_TRUE(xml.ReadBool(air, "wet", false));
}

TEST(XMLFile, SaveWithoutAFileNameWritesNothing)
{
    TXMLFile xml;
    xml.NewDocument("catalog", "Pelkaron", "1.0.0.0");
    RecordingMessages messages;
    EXPECT_FALSE(xml.Save(messages));
    // Without a file name, Save reports through the messages object and returns false.
    EXPECT_EQ(messages.messages, std::vector<std::string>{"File name not known"});
}

TEST(XMLFile, OpenRootHandsBackTheRootOrDiscardsTheDocument)
{
    LoadedXml f(CoilText());
    const std::string path = f.dir.file("doc.xml");
    TXMLFile xml;
    pugi::xml_node root = xml.OpenRoot(path, false);
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.name(), "datafile");

    // With the second argument true, the loaded document is discarded and a null node returned,
    // while the file name is kept for a later Save.
    EXPECT_FALSE(xml.OpenRoot(path, true));
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);
    EXPECT_FALSE(xml.Document().first_child()) << "discarded, ready to be written anew";
    EXPECT_EQ(xml.FileName(), path);
    EXPECT_EQ(ReadFileText(path), CoilText()) << "nothing reaches the disk before Save";
}

TEST(XMLFile, TypedReadsAndTheirStatus)
{
    LoadedXml f(CoilText());
    TXMLFile& xml = f.xml;
    const pugi::xml_node v = xml.FindPath({}, {"datafile", "values"}, false);
    ASSERT_TRUE(v);
    // The default for every failing case; its inexact value cannot be mistaken for one that was
    // parsed.
    const double odd = 0.1 + 0.2; // not exactly "0.3" in its text form

    struct FloatCase {
        const char* name;
        double expected;
        std::uint8_t status;
    };
    const FloatCase floats[] = {
        {"f", 0.125, TXMLFile::kStatusOk}, // blanks around the number
        {"n", 42, TXMLFile::kStatusOk},
        {"bad", odd, TXMLFile::kStatusConversion}, // "," is not a decimal separator
        {"empty", odd, TXMLFile::kStatusConversion},
        {"absent", odd, TXMLFile::kStatusMissing},
        {"nested", odd, TXMLFile::kStatusUnreadable},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(xml.ReadFloat(v, c.name, odd), c.expected) << c.name;
        EXPECT_EQ(xml.ReadStatus(), c.status) << c.name;
    }
    EXPECT_EQ(xml.ReadInt(v, "n", 7), 42);
    // 0.125 is not integer text, so the default comes back with a conversion status.
    EXPECT_EQ(xml.ReadInt(v, "f", 7), 7);
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusConversion);
    EXPECT_EQ(xml.ReadInt(v, "absent", 7), 7);
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusMissing);

    struct BoolCase {
        const char* name;
        bool def;
        bool expected;
    };
    // yes and T read as true and f and No as false, without regard to case; 1 converts to neither,
    // so the default comes back, just as it does for an absent element.
    const BoolCase bools[] = {
        {"yes", false, true}, {"YES", false, true},  {"t", false, true},  {"f2", true, false},
        {"no", true, false},  {"one", false, false}, {"one", true, true}, {"absent", true, true},
    };
    for (const BoolCase& c : bools)
        EXPECT_EQ(xml.ReadBool(v, c.name, c.def), c.expected) << c.name << " default " << c.def;

    EXPECT_EQ(xml.ReadText(v, "n", "d"), "42");
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);
    // A null node gives kStatusNoNode, which is different from the status for a missing child.
    EXPECT_EQ(xml.ReadText({}, "n", "d"), "d");
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusNoNode);
    EXPECT_EQ(xml.ReadText(v, "nested", "d"), "d");
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusUnreadable);
    EXPECT_EQ(xml.ReadText(v, "N", "d"), "d") << "element lookup keeps case";
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusMissing);
}

TEST(XMLFile, AttributeReads)
{
    LoadedXml f("<catalog a=\"1.25\" b=\"\" i=\"-3\" x=\"abc\"><item><model code=\"12\"/></item></catalog>");
    TXMLFile& xml = f.xml;
    const pugi::xml_node root = xml.Root();
    EXPECT_EQ(xml.ReadAttr(root, "a", "d"), "1.25");
    EXPECT_EQ(xml.ReadAttr(root, "b", "d"), "d") << "empty gives the default";
    EXPECT_EQ(xml.ReadAttr(root, "missing", "d"), "d");
    // Empty and missing attributes both give the default without an error status.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);
    EXPECT_EQ(xml.ReadAttr({}, "a", "d"), "d");
    // Only a null node counts as an attribute failure.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusAttrFailed);

    EXPECT_EQ(xml.ReadAttrFloat(root, "a", 9), 1.25);
    EXPECT_EQ(xml.ReadAttrFloat(root, "x", 9), 9);
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusConversion);
    EXPECT_EQ(xml.ReadAttrInt(root, "i", 9), -3);
    EXPECT_EQ(xml.ReadAttrInt(root, "a", 9), 9);
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusConversion);
    EXPECT_EQ(xml.ReadAttrInt(root, "missing", 9), 9);
    // A missing attribute is not a conversion error, unlike one that is present but fails to
    // parse.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);

    EXPECT_EQ(xml.ReadPathAttr({}, {"catalog", "item", "model"}, "code", "0"), "12");
    EXPECT_EQ(xml.ReadPathAttr({}, {"catalog", "model"}, "code", "0"), "0");
    // When the path ends early, the status is kStatusAttrFailed.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusAttrFailed);
    EXPECT_FALSE(xml.FindPath({}, {"catalog", "model"}, false)) << "reading never creates";
}

TEST(XMLFile, FindPathWalksCreatesAndStopsAtTheFirstMissingLevel)
{
    LoadedXml f("<datafile><a><x><b/></x></a><b><c/></b></datafile>");
    TXMLFile& xml = f.xml;
    const pugi::xml_node root = xml.Root();
    // Each level is looked for only among the direct children of the level before.
    EXPECT_FALSE(xml.FindPath(root, {"a", "b"}, false)) << "b exists deeper and elsewhere, not under a";
    EXPECT_FALSE(xml.FindPath({}, {"datafile", "a", "b", "c"}, false));
    EXPECT_TRUE(xml.FindPath({}, {"datafile", "b", "c"}, false));
    // An empty path gives a null node even when creation is asked for.
    EXPECT_FALSE(xml.FindPath(root, {}, true));
    EXPECT_FALSE(xml.FindPath({}, {"Datafile", "b"}, false)) << "path lookup keeps case";

    // Creation adds only the missing levels, here b and c under the existing a.
    const pugi::xml_node created = xml.FindPath(root, {"a", "b", "c"}, true);
    ASSERT_TRUE(created);
    EXPECT_EQ(xml.FindPath({}, {"datafile", "a", "b", "c"}, false), created);
    EXPECT_EQ(xml.FindPath(root, {"a", "b", "c"}, true), created) << "found, not added twice";
    EXPECT_EQ(xml.CollectChildren(xml.FindPath(root, {"a"}, false), "b").size(), 1u);

    // A document has a single root: another name does not add a second one.
    EXPECT_FALSE(xml.FindPath({}, {"catalog", "item"}, true));
    // The document still has only its original root.
    EXPECT_EQ(std::distance(xml.Document().children().begin(), xml.Document().children().end()), 1);

    TXMLFile empty;
    // In an empty document, the first name becomes the root.
    const pugi::xml_node item = empty.FindPath({}, {"catalog", "item"}, true);
    ASSERT_TRUE(item);
    EXPECT_STREQ(empty.Root().name(), "catalog");
    EXPECT_EQ(item.parent(), empty.Root());
}

TEST(XMLFile, FindItemAndCollectChildren)
{
    LoadedXml f("<catalog>"
                "<item><maker>Alpha</maker></item>"
                "<ITEM><maker><b>Beta</b></maker></ITEM>" // key cannot be read: skipped
                "<Item><Maker>beta</Maker><n>2</n></Item>"
                "<other><maker>Beta</maker></other>"
                "<item><maker>BETA</maker><n>3</n></item>"
                "</catalog>");
    TXMLFile& xml = f.xml;
    const pugi::xml_node root = xml.Root();
    // Children are matched by element name without regard to case, and the key element's name and
    // text are compared the same way. The ITEM whose maker holds an element is skipped.
    const pugi::xml_node beta = xml.FindItem(root, "item", false, "Beta", "maker");
    ASSERT_TRUE(beta);
    EXPECT_EQ(xml.ReadText(beta, "n", ""), "2") << "first match in document order, case ignored";
    EXPECT_FALSE(xml.FindItem(root, "item", false, "Gamma", "maker"));
    // CollectChildren also ignores case, so item, ITEM, Item and item make four, and other is left
    // out.
    EXPECT_EQ(xml.CollectChildren(root, "item").size(), 4u);

    // When creation is asked for and nothing matches, a new item is appended with the key written
    // into its maker element.
    const pugi::xml_node gamma = xml.FindItem(root, "item", true, "Gamma", "maker");
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma, root.last_child());
    EXPECT_EQ(xml.ReadText(gamma, "maker", ""), "Gamma");
    EXPECT_EQ(xml.FindItem(root, "item", true, "gamma", "maker"), gamma);

    // The new item is the fifth and last in document order.
    const TXmlNodeVec items = xml.CollectChildren(root, "ITEM");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(xml.ReadText(items[0], "maker", ""), "Alpha");
    EXPECT_EQ(items[4], gamma);
    // A null parent gives an empty list.
    EXPECT_TRUE(xml.CollectChildren({}, "item").empty());
}

TEST(XMLFile, ReadTextList)
{
    LoadedXml f("<catalog>"
                "<list><item><maker>A</maker></item><skip/><item/><Item><MAKER>B</MAKER></Item></list>"
                "<bad><item><maker>A</maker></item><item><maker><x/></maker></item></bad>"
                "<none/>"
                "</catalog>");
    TXMLFile& xml = f.xml;
    const pugi::xml_node root = xml.Root();
    // The list is cleared before reading, so old never survives a call.
    std::vector<std::string> list{"old"};
    xml.ReadTextList(xml.FindPath(root, {"list"}, false), "item", "maker", list);
    // Children not named item are ignored, and an item without a maker adds nothing; names are
    // matched without regard to case.
    EXPECT_EQ(list, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);

    xml.ReadTextList(xml.FindPath(root, {"bad"}, false), "item", "maker", list);
    EXPECT_TRUE(list.empty());
    // One unreadable maker empties the whole list, including the A read before it, and sets a
    // conversion status.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusConversion);

    list = {"old"};
    xml.ReadTextList(xml.FindPath(root, {"none"}, false), "item", "maker", list);
    EXPECT_TRUE(list.empty());
    // With no item children, the result is an empty list and kStatusMissing.
    EXPECT_EQ(xml.ReadStatus(), TXMLFile::kStatusMissing);
}

TEST(XMLFile, WritesWithAndWithoutTheFindFlag)
{
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "p", "1");
    // With the find flag true, an existing child is reused and its text replaced.
    xml.WriteText(root, "name", true, "first");
    xml.WriteText(root, "name", true, "second");
    ASSERT_EQ(xml.CollectChildren(root, "name").size(), 1u);
    EXPECT_EQ(xml.ReadText(root, "name", ""), "second");

    // With the find flag false, each call appends a new child.
    xml.WriteText(root, "line", false, "one");
    xml.WriteText(root, "line", false, "two");
    EXPECT_EQ(xml.CollectChildren(root, "line").size(), 2u);

    xml.WriteText(xml.FindPath(root, {"box", "inner"}, true), "v", true, "1");
    xml.WriteText(root, "box", true, "flat");
    EXPECT_EQ(xml.ReadText(root, "box", ""), "flat") << "the text replaces the element's children";

    xml.SetAttr(root, "version", "2.0");
    xml.SetAttr(root, "extra", "x");
    // There are four attributes: the three set by NewDocument plus extra, because version was
    // overwritten in place.
    EXPECT_EQ(std::distance(root.attributes_begin(), root.attributes_end()), 4);
    EXPECT_EQ(xml.ReadAttr(root, "version", ""), "2.0");

    // Writes to a null node change nothing: WriteText returns false and AddChild returns a null
    // node.
    EXPECT_FALSE(xml.WriteText({}, "name", true, "x"));
    xml.SetAttr({}, "a", "b"); // nothing, and no crash
    EXPECT_FALSE(xml.AddChild({}, "x"));
}

TEST(XMLFile, SpecialCharactersSurviveSaveAndLoad)
{
    TempDir dir;
    const std::string path = dir.file("escape.aqx");
    const std::string text = "a<b & c>d \"quoted\" 'single' 25 \xC2\xB0"
                             "C \xE2\x82\xAC";
    {
        TXMLFile xml(path);
        pugi::xml_node root = xml.NewDocument("datafile", text, "1.0");
        xml.WriteText(root, "comment", true, text);
        xml.WriteText(root, "lines", true, "one\ntwo\tthree");
        SilentMessages messages;
        xml.Save(messages);
    }
    const std::string raw = ReadFileText(path);
    // Special characters in text and attributes are written to the file as entities.
    EXPECT_NE(raw.find("a&lt;b &amp; c&gt;d"), std::string::npos);
    EXPECT_NE(raw.find("&quot;quoted&quot;"), std::string::npos);

    TXMLFile xml(path);
    ASSERT_EQ(xml.ReadStatus(), TXMLFile::kStatusOk);
    EXPECT_EQ(xml.ReadText(xml.Root(), "comment", ""), text);
    EXPECT_EQ(xml.ReadAttr(xml.Root(), "program", ""), text);
    EXPECT_EQ(xml.ReadText(xml.Root(), "lines", ""), "one\ntwo\tthree");
    // CheckHeader compares the decoded program attribute, special characters included.
    EXPECT_TRUE(xml.CheckHeader("datafile", text, ""));
}

TEST(XMLFile, EightBitFilesAreReadAsUtf8)
{
    // Windows-1252 without a declaration, and a declared Latin-1 file.
    LoadedXml cp1252("<catalog><t>25 \xB0"
                     "C \x80</t></catalog>");
    // Bytes that are not valid UTF-8 are converted on load, so reads return UTF-8.
    EXPECT_EQ(cp1252.xml.ReadText(cp1252.xml.Root(), "t", ""),
              "25 \xC2\xB0"
              "C \xE2\x82\xAC");
    // A declared encoding is honoured and converted the same way.
    LoadedXml latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><catalog><t>\xE9t\xE9</t></catalog>");
    EXPECT_EQ(latin1.xml.ReadText(latin1.xml.Root(), "t", ""), "\xC3\xA9t\xC3\xA9");

    // Saved again, the file is UTF-8 and says so.
    SilentMessages messages;
    latin1.xml.Save(messages);
    const std::string raw = ReadFileText(latin1.dir.path() / "doc.xml");
    // rfind at position 0 checks that the file begins with the UTF-8 declaration.
    EXPECT_EQ(raw.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(raw.find("\xC3\xA9t\xC3\xA9"), std::string::npos);
}

TEST(XMLFile, DocumentsNestedDeeperThanOurFormatsAreRefused)
{
    const auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t k = 0; k < depth; ++k)
            text += "<a>";
        for (std::size_t k = 0; k < depth; ++k)
            text += "</a>";
        return text;
    };
    {
        // A document nested exactly kMaxDepth levels still loads.
        LoadedXml deepest(nested(TXMLFile::kMaxDepth)); // as deep as allowed
        EXPECT_EQ(deepest.xml.ReadStatus(), TXMLFile::kStatusOk);
    }
    // One level more, and documents nested far deeper, are refused as not loaded instead of being
    // parsed.
    for (std::size_t depth : {TXMLFile::kMaxDepth + 1, std::size_t{1000}, std::size_t{200000}}) {
        LoadedXml f(nested(depth));
        EXPECT_EQ(f.xml.ReadStatus(), TXMLFile::kStatusNotLoaded) << depth;
        EXPECT_FALSE(f.xml.Root()) << depth;
    }
}
