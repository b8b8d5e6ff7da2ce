/*
 * Tests the INI file classes through their common base: TIniFile, which writes each change to disk
 * at once, and TMemIniFile, which keeps the parsed text in memory until UpdateFile. The
 * parametrised suite runs each behaviour on both classes, opening a scratch file written by With
 * and checking the bytes after Saved. It covers name lookup, where new keys and sections go,
 * number conversion, erasing, line breaks in written names and values, byte order marks, and
 * failed writes that must keep the old file. Single-class tests cover value length limits, change
 * tracking, code-page files and size limits.
 */
#include "persist/IniFile.h"
#include "base/FileUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

using Strings = std::vector<std::string>;

/// Both kinds of INI file, so every behaviour is checked on each.
enum class Kind { Direct, Memory };

// Returning the base pointer lets each test body run unchanged on either class.
std::unique_ptr<TCustomIniFile> Open(Kind kind, const std::string& path)
{
    if (kind == Kind::Direct)
        return std::make_unique<TIniFile>(path);
    return std::make_unique<TMemIniFile>(path);
}

class IniFileBoth : public ::testing::TestWithParam<Kind> {
protected:
    /// Writes text to the scratch file and opens it.
    std::unique_ptr<TCustomIniFile> With(const std::string& text)
    {
        WriteFileText(path, text);
        return Open(GetParam(), path);
    }
    /// The file's text after the pending changes are written.
    std::string Saved(TCustomIniFile& ini)
    {
        // UpdateFile writes any pending changes first; for TIniFile they are already on disk.
        ini.UpdateFile();
        return ReadFileText(path);
    }

    TempDir dir;
    // Each test gets a fresh folder, and a test may point path elsewhere before calling With.
    std::string path = dir.file("range.qrd");
};

// A hand-written range-like file: comments, blank lines, odd spacing, mixed
// case, a line without "=", keys before the first section, CRLF line ends and
// no line end after the last line.
const std::string kRange = "; Range of condensing units\r\n"
                           "orphan=before any section\r\n"
                           "\r\n"
                           "[Header]\r\n"
                           "  Manuf =  Northwind Cooling  \r\n"
                           "Description=Air-cooled units\r\n"
                           "BaromPressure=101.325\r\n"
                           "; pictures are relative to this file\r\n"
                           "Picture=units.gif\r\n"
                           "\r\n"
                           "[Cond Unit 1]\r\n"
                           "compressor=ZX-21\r\n"
                           "   Te  = -10.000, -5.000, 0.000\r\n"
                           "a line without an equals sign\r\n"
                           "Qe1=1000.000, 1200.000, 1400.000\r\n"
                           "Future Key=kept as it is\r\n"
                           "\r\n"
                           "[Unknown Section]\r\n"
                           "whatever = 1";

} // namespace

TEST_P(IniFileBoth, ReadsNamesWithoutRegardToCaseAndBlanks)
{
    auto ini = With(kRange);
    // Section and key names are trimmed and compared without regard to case, and values are
    // trimmed, so "  Manuf =  Northwind Cooling  " reads as "Northwind Cooling".
    EXPECT_EQ(ini->ReadString("HEADER", "manuf", "x"), "Northwind Cooling");
    EXPECT_EQ(ini->ReadString(" cond unit 1 ", "TE", "x"), "-10.000, -5.000, 0.000");
    EXPECT_EQ(ini->ReadString("Cond Unit 1", "Compressor", "x"), "ZX-21");
    // "orphan" lies before any section and the comment line is no key, so both give the default.
    EXPECT_EQ(ini->ReadString("Header", "orphan", "none"), "none");
    EXPECT_EQ(ini->ReadString("Header", "; pictures are relative to this file", "none"), "none");
    EXPECT_EQ(ini->ReadString("Missing", "Manuf", "dflt"), "dflt");
    EXPECT_EQ(ini->ReadSections(), (Strings{"Header", "Cond Unit 1", "Unknown Section"}));
    // The line without "=" is not listed as a key.
    EXPECT_EQ(ini->ReadSection("cond unit 1"), (Strings{"compressor", "Te", "Qe1", "Future Key"}));
    EXPECT_EQ(ini->ReadSectionValues("Header"),
              (Strings{"Manuf=Northwind Cooling", "Description=Air-cooled units", "BaromPressure=101.325",
                       "Picture=units.gif"}));
    EXPECT_TRUE(ini->ValueExists("header", "PICTURE"));
    EXPECT_FALSE(ini->ValueExists("header", "Refrig"));
    EXPECT_EQ(ini->ReadFloat("Header", "BaromPressure", 0.0), 101.325);
}

TEST_P(IniFileBoth, RewritingOneKeyLeavesEveryOtherLineAsItWas)
{
    auto ini = With(kRange);
    // Only the changed line is rebuilt, as name=value with the file's spelling "Te" and no
    // padding. Its CR LF and every other byte stay.
    ini->WriteString("cond unit 1", "TE", "-12.000, -5.000, 0.000");
    std::string expected = kRange;
    expected.replace(expected.find("   Te  = -10.000"), std::string("   Te  = -10.000, -5.000, 0.000").size(),
                     "Te=-12.000, -5.000, 0.000");
    EXPECT_EQ(Saved(*ini), expected);
}

TEST_P(IniFileBoth, NewKeysGoAfterTheLastKeyOfTheirSectionAndNewSectionsAtTheEnd)
{
    // "New" lands right after "x=1", ahead of the comment and blank line before B. "z" follows
    // "y=2", which first gets the line break it lacked, and C is appended after a blank line.
    auto ini = With("[A]\nx=1\n; about B\n\n[B]\ny=2");
    ini->WriteString("a", "New", "3");
    ini->WriteString("B", "z", "4");
    ini->WriteString("C", "k", "v");
    EXPECT_EQ(Saved(*ini), "[A]\nx=1\nNew=3\n; about B\n\n[B]\ny=2\nz=4\n\n[C]\nk=v\n");
}

TEST_P(IniFileBoth, WritingTheSameValueKeepsTheLineAndReplacingKeepsItsPlace)
{
    auto ini = With("[S]\n  a = 1 \nb=2\n");
    // Writing the same value keeps "  a = 1 " padded as it was, while a new value for b rewrites
    // only that line.
    ini->WriteString("s", "A", "1");
    ini->WriteInteger("S", "B", 7);
    EXPECT_EQ(Saved(*ini), "[S]\n  a = 1 \nb=7\n");
}

TEST_P(IniFileBoth, ConvertsNumbersAndFallsBackToTheDefault)
{
    auto ini = With("[N]\nhex=0x1F\nHEX2=0X10\ntext=abc\nfloat=2.5e3\nhalf=3.5\nempty=\ntrue=1\nneg=-4\n");
    // Integers take decimal or hex with 0x or 0X. "3.5", "abc" and an empty value give the default
    // rather than part of a number.
    EXPECT_EQ(ini->ReadInteger("N", "hex", 0), 31);
    EXPECT_EQ(ini->ReadInteger("N", "hex2", 0), 16);
    EXPECT_EQ(ini->ReadInteger("N", "text", 42), 42);
    EXPECT_EQ(ini->ReadInteger("N", "half", 42), 42);
    EXPECT_EQ(ini->ReadInteger("N", "empty", 42), 42);
    EXPECT_EQ(ini->ReadInteger("N", "neg", 0), -4);
    EXPECT_EQ(ini->ReadFloat("N", "float", 0.0), 2500.0);
    EXPECT_EQ(ini->ReadFloat("N", "text", 1.5), 1.5);
    // ReadBool is true for any nonzero integer, such as -4, and falls back to the default for text
    // that is not a number.
    EXPECT_TRUE(ini->ReadBool("N", "true", false));
    EXPECT_TRUE(ini->ReadBool("N", "neg", false));
    EXPECT_TRUE(ini->ReadBool("N", "text", true));
    EXPECT_FALSE(ini->ReadBool("N", "missing", false));

    ini->WriteBool("W", "on", true);
    ini->WriteBool("W", "off", false);
    ini->WriteFloat("W", "f", 0.1 + 0.2);
    ini->WriteFloat("W", "g", 1e20);
    ini->WriteInteger("W", "i", -123);
    // Booleans are written as 1 and 0 and floats in a short form, so 0.1 + 0.2 comes out as 0.3
    // and 1e20 as "1E020".
    EXPECT_EQ(ini->ReadSectionValues("W"), (Strings{"on=1", "off=0", "f=0.3", "g=1E020", "i=-123"}));
}

TEST_P(IniFileBoth, EraseAndDeleteRemoveOnlyTheirLines)
{
    auto ini = With("[A]\nx=1\ny=2\n\n[B]\n; c\nz=3\n\n[Empty]\n; no keys\n");
    // Names match without regard to case, and missing names are ignored.
    ini->DeleteKey("a", "X");
    ini->EraseSection("b");
    ini->DeleteKey("A", "missing");
    ini->EraseSection("missing");
    EXPECT_FALSE(ini->SectionExists("B"));
    EXPECT_TRUE(ini->SectionExists("A"));
    EXPECT_FALSE(ini->SectionExists("Empty")); // a section without keys does not count
    // Erasing B removes its header, its comment, its key and the blank line after it. Empty stays
    // in the text, though SectionExists is false for it.
    EXPECT_EQ(Saved(*ini), "[A]\ny=2\n\n[Empty]\n; no keys\n");
}

TEST_P(IniFileBoth, WriteSectionValuesSkipsLinesWithoutEquals)
{
    auto ini = With("");
    // Entries without "=" or without a name are dropped. The rest are trimmed around name and
    // value, so " b = two words " becomes "b=two words" and "c=" keeps an empty value.
    ini->WriteSectionValues("Data", {"a=1", "no equals here", " b = two words ", "=nameless", "c="});
    EXPECT_EQ(ini->ReadSectionValues("data"), (Strings{"a=1", "b=two words", "c="}));
}

TEST_P(IniFileBoth, LineBreaksInValuesCannotForgeLines)
{
    auto ini = With("[S]\nk=1\n");
    // Each CR or LF in a name or value becomes one space, so "S\r\nevil" turns into "S  evil" with
    // two spaces, and the value stays on one line instead of adding a [Header] section.
    ini->WriteString("S", "k", "x\n[Header]\nManuf=forged");
    ini->WriteString("S\r\nevil", "k", "1");
    Saved(*ini);
    TIniFile back(path);
    EXPECT_EQ(back.ReadSections(), (Strings{"S", "S  evil"}));
    EXPECT_EQ(back.ReadString("S", "k", ""), "x [Header] Manuf=forged");
}

TEST_P(IniFileBoth, KeepsAByteOrderMarkAndDuplicateNamesReadTheFirst)
{
    // The later "[s]" differs only in case, so it is not listed and its keys are not seen, and the
    // repeated "k" reads the first. The write changes only that first line, and the byte order
    // mark stays at the front.
    auto ini = With("\xEF\xBB\xBF[S]\nk=first\nk=second\n[s]\nk=third\nj=x\n");
    EXPECT_EQ(ini->ReadString("S", "k", ""), "first");
    EXPECT_EQ(ini->ReadSections(), (Strings{"S"}));
    EXPECT_EQ(ini->ReadSection("S"), (Strings{"k"}));
    ini->WriteString("S", "k", "new");
    EXPECT_EQ(Saved(*ini), "\xEF\xBB\xBF[S]\nk=new\nk=second\n[s]\nk=third\nj=x\n");
}

TEST_P(IniFileBoth, FailedWriteNamesTheFileAndKeepsTheOldOne)
{
    // A name so long that no temporary file beside it can be made: the write
    // fails whatever the rights of the user running the tests.
    path = dir.file(std::string(250, 'r') + ".ini");
    auto ini = With("[S]\nk=old\n");
    try {
        ini->WriteString("S", "k", "new");
        ini->UpdateFile();
        FAIL() << "expected EFileWriteError";
    } catch (const EFileWriteError& e) {
        // The message names the target, and the old text remains because the write never replaced
        // it.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(ReadFileText(path), "[S]\nk=old\n");
}

TEST_P(IniFileBoth, AnUnreadableFileIsNeverReplaced)
{
    auto ini = With("[S]\nk=old\n");
    // With no permissions the file cannot be read, so a fresh object opens with no contents;
    // saving it would drop "k=old".
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // A user whose rights bypass permissions can still read the file, so the check would prove
    // nothing.
    if (::access(path.c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore file permissions";
    auto fresh = Open(GetParam(), path);
    EXPECT_THROW(
        {
            fresh->WriteString("S", "other", "1");
            fresh->UpdateFile();
        },
        EFileWriteError);
    // Restoring the rights lets ReadFileText check the file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFileText(path), "[S]\nk=old\n");
}

// The name generator labels each instance with its class name in the test output.
INSTANTIATE_TEST_SUITE_P(, IniFileBoth, ::testing::Values(Kind::Direct, Kind::Memory),
                         [](const auto& p) { return p.param == Kind::Direct ? "TIniFile" : "TMemIniFile"; });

TEST(TIniFile, WritesAtOnceAndReadsValuesUpTo2047Bytes)
{
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    TIniFile ini(path);
    // Reading a file that does not exist yet gives the default.
    EXPECT_EQ(ini.ReadString("S", "k", "none"), "none"); // no file yet
    const std::string longValue(2047, 'a');
    ini.WriteString("S", "exact", longValue);
    ini.WriteString("S", "long", longValue + "bcd");
    // The file holds each value whole, but ReadString returns at most 2047 bytes and stops before
    // a multi-byte character that would cross the limit, so "utf8" reads back as 2046 bytes.
    ini.WriteString("S", "utf8", std::string(2046, 'a') + "\xC3\xA9"); // "é" across the limit
    EXPECT_NE(ReadFileText(path).find("long=" + longValue + "bcd\n"), std::string::npos);
    EXPECT_EQ(ini.ReadString("S", "exact", ""), longValue);
    EXPECT_EQ(ini.ReadString("S", "long", ""), longValue);
    EXPECT_EQ(ini.ReadString("S", "utf8", ""), std::string(2046, 'a'));
    // The in-memory file keeps values whole.
    EXPECT_EQ(TMemIniFile(path).ReadString("S", "long", ""), longValue + "bcd");
}

TEST(TMemIniFile, KeepsChangesUntilUpdateFile)
{
    TempDir dir;
    const std::string path = dir.file("range.qrd");
    WriteFileText(path, "[A]\nx=1\n");
    TMemIniFile ini(path);
    // Writing the value already stored leaves Modified false, and the file keeps its old text
    // until UpdateFile.
    EXPECT_FALSE(ini.Modified());
    ini.WriteString("A", "x", "1");
    EXPECT_FALSE(ini.Modified());
    ini.WriteString("A", "x", "2");
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ReadFileText(path), "[A]\nx=1\n");
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ReadFileText(path), "[A]\nx=2\n");
}

TEST(TMemIniFile, ManyModelsReadAndWriteThroughHashedLookups)
{
    // A range of 40 models with 60 keys each: every key written, then every
    // key read back and one rewritten, the rest of the text unchanged.
    TempDir dir;
    const std::string path = dir.file("big.qrd");
    {
        TMemIniFile ini(path);
        // This makes 40 sections of 60 keys, 2400 values, each m*1000+k so a wrong lookup yields a
        // wrong number; model 17, key 30 holds 17030.
        for (int m = 1; m <= 40; ++m)
            for (int k = 1; k <= 60; ++k)
                ini.WriteString("Cond Unit " + std::to_string(m), "Key" + std::to_string(k),
                                std::to_string(m * 1000 + k));
        ini.UpdateFile();
    }
    const std::string before = ReadFileText(path);
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadSections().size(), 40u);
    for (int m = 1; m <= 40; ++m)
        for (int k = 1; k <= 60; ++k)
            ASSERT_EQ(ini.ReadInteger("COND UNIT " + std::to_string(m), "key" + std::to_string(k), 0), m * 1000 + k);
    ini.WriteString("Cond Unit 17", "Key30", "changed");
    ini.UpdateFile();
    std::string expected = before;
    // "Key30=17030" is 11 characters long, and it is the only text allowed to differ.
    expected.replace(expected.find("Key30=17030"), 11, "Key30=changed");
    EXPECT_EQ(ReadFileText(path), expected);
}

TEST(SplitNameValue, SplitsAtTheFirstEqualsSign)
{
    struct Case {
        const char* line;
        bool found;
        const char* name;
        const char* value;
    };
    // The line splits at the first "=" and both sides are trimmed, so the value keeps any later
    // "=". Without "=" the function returns false and leaves both outputs as they were.
    const Case cases[] = {
        {"a=b", true, "a", "b"}, {"  key name  =  v = w  ", true, "key name", "v = w"},
        {"=", true, "", ""},     {"no equals", false, "-", "-"},
        {"", false, "-", "-"},
    };
    for (const Case& c : cases) {
        std::string name = "-", value = "-";
        EXPECT_EQ(SplitNameValue(c.line, name, value), c.found) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(TMemIniFile, AFileInTheWindowsCodePageKeepsItsEncoding)
{
    TempDir dir;
    const std::string path = dir.file("cp1252.qrd");
    // "Kälte" and "°C" in one byte each, as an older program wrote them.
    const std::string original = "[K\xE4lte 1]\nDescription=K\xE4lte, 5 \xB0"
                                 "C\nOther=\xE9t\xE9\n";
    WriteFileText(path, original);
    TIniReadOptions options;
    // With codePageFallback the file's single-byte characters are read in the Windows code page,
    // and callers get UTF-8.
    options.codePageFallback = true;
    {
        TMemIniFile ini(path, options);
        EXPECT_TRUE(ini.CodePage());
        EXPECT_EQ(ini.ReadSections(), (Strings{"K\u00e4lte 1"}));
        EXPECT_EQ(ini.ReadString("K\u00e4lte 1", "Description", ""), "K\u00e4lte, 5 \u00b0C");
        ini.WriteString("K\u00e4lte 1", "Description", "K\u00e4lte, 6 \u00b0C");
        ini.UpdateFile();
        // Written back in the code page; the other line keeps its bytes.
        EXPECT_EQ(ReadFileText(path),
                  "[K\xE4lte 1]\nDescription=K\xE4lte, 6 \xB0"
                  "C\nOther=\xE9t\xE9\n");
    }
    {
        // A text the code page cannot hold turns the whole file into UTF-8.
        TMemIniFile ini(path, options);
        // These characters are not in the code page, so UpdateFile writes the whole file,
        // untouched lines included, as UTF-8. A fresh read then no longer reports a code page.
        ini.WriteString("K\u00e4lte 1", "Description", "\u51b7\u5374");
        ini.UpdateFile();
        EXPECT_EQ(ReadFileText(path), "[K\u00e4lte 1]\nDescription=\u51b7\u5374\nOther=\u00e9t\u00e9\n");
        EXPECT_FALSE(TMemIniFile(path, options).CodePage());
    }
    // Without the option the bytes come as they are.
    WriteFileText(path, original);
    // Without the option, names must be given in the file's own bytes.
    EXPECT_EQ(TMemIniFile(path).ReadString("K\xE4lte 1", "Other", ""), "\xE9t\xE9");
}

TEST(TMemIniFile, AFileLargerThanTheLimitIsNotReadNorReplaced)
{
    TempDir dir;
    const std::string path = dir.file("big.qrd");
    const std::string text = "[Header]\nManuf=" + std::string(2000, 'x') + "\n";
    WriteFileText(path, text);
    TIniReadOptions options;
    options.maxBytes = 1000;
    // Over maxBytes the file is not parsed and reads as empty with LoadFailed set. UpdateFile then
    // throws instead of replacing the file with just the one new key.
    TMemIniFile ini(path, options);
    EXPECT_TRUE(ini.TooLarge());
    EXPECT_TRUE(ini.LoadFailed());
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("Header", "Manuf", "small");
    EXPECT_THROW(ini.UpdateFile(), EFileWriteError);
    EXPECT_EQ(ReadFileText(path), text);
    // Within the limit, values of any length are read whole.
    options.maxBytes = 1u << 20;
    // Only the total size is limited, so a 2000-byte value is read whole once the file fits.
    EXPECT_EQ(TMemIniFile(path, options).ReadString("Header", "Manuf", "").size(), 2000u);
}
