// The coil data file (".aqx"): XML and older binary round trips compared
// through the coil's XML form, the fixtures of an earlier version of the
// program, and damaged files of each kind, which change nothing (coil,
// properties and the library's refrigerant) and say what is wrong.
//
// The fixtures are made by this test:
//   PELKARON_UPDATE_FIXTURES=1 build/tests/test_equipment --gtest_filter='AqxFile.*'

#include "equipment/AqxFile.h"
#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/CondCoil.h"
#include "persist/ComponentStream.h"
#include "support/CoilXmlForm.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace pelkaron {
namespace {

const CalendarDate kToday{2024, 5, 17};

using test::XmlForm;

class AqxFile : public ::testing::Test {
protected:
    AqxFile()
    {
        test::WriteFileText(dir.path() / "CoilMakers.xml",
                            test::ReadFileText(test::SourceDataDir() / "CoilMakers.xml"));
        Shape(coil);
        props.ProjectName = "Cold store <east> & \"west\"";
        props.ProjectNumber = "P-17";
        props.Comments = {"first line", "second line"};
        props.Author = "A. Engineer";
        props.Company = "Sample Refrigeration";
        props.ProjectDate = CalendarDate{2023, 11, 2};
    }

    /// A condenser coil unlike a new one: R404A at 52 °C, 88.6 kPa, 34/23 °C,
    /// 2.9 m/s, 4 rows of 12 fins, another maker's model.
    void Shape(TCondCoil& c)
    {
        c.SetMakerModel("Typical",
                        "5/8 inch, 14.9350, 15.8750, 38.1000, 44.4500, 0.1905, Staggered, Cu, Al, 1.0000, 1.0000, 0");
        c.SetModel("762 x 1600  4r  12f  12c");
        c.CondFluid().SetRefName("R404A");
        c.CondState().SetTc(52.0);
        c.SetPressure(88.6);
        c.SetAirOnText("34/23");
        c.SetFaceVelocity(2.9);
        c.CondState().te = -8.0;
        c.Solve();
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.file(name);
        test::WriteFileText(path, bytes);
        return path;
    }

    test::TempDir dir;
    SilentMessages messages;
    TCoilMakers makers{dir.file("CoilMakers.xml"), messages};
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TProjectProperties props;
};

TEST_F(AqxFile, XmlFileReadsBackIdentically)
{
    const std::string path = dir.file("coil.aqx");
    WriteAqxFile(path, props, coil);
    const std::string text = test::ReadFileText(path);
    EXPECT_NE(text.find("<datafile program=\"pelkaron\""), std::string::npos);
    EXPECT_NE(text.find("version=\"1.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("<fileprops>"), std::string::npos);
    EXPECT_NE(text.find("<condcoil>"), std::string::npos);

    lib.SetRefrigerant("R22");
    TCondCoil other{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TProjectProperties otherProps;
    const TAqxReadResult r = ReadAqxFile(path, other, otherProps, kToday);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.legacy);
    EXPECT_EQ(XmlForm(other), XmlForm(coil));
    EXPECT_EQ(otherProps, props);
    EXPECT_EQ(lib.Refrigerant(), "R404A");
    EXPECT_EQ(other.CondState().te, -8.0);
}

TEST_F(AqxFile, OlderBinaryFileReadsBackIdentically)
{
    const std::string path = Write("old.aqx", LegacyAqxBytes(props, coil));
    lib.SetRefrigerant("R22");
    TCondCoil other{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    other.CondState().te = coil.CondState().te; // the stream does not carry the state's te
    TProjectProperties otherProps;
    const TAqxReadResult r = ReadAqxFile(path, other, otherProps, kToday);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.legacy);
    // The older form keeps no effectiveness or transfer units: both coils
    // solve again from the same duty and heat flux.
    other.Solve();
    coil.Solve();
    EXPECT_EQ(XmlForm(other), XmlForm(coil));
    EXPECT_EQ(otherProps, props);
}

TEST_F(AqxFile, FilesOfAnEarlierVersionReadAsTheyWereWritten)
{
    const auto xmlFixture = test::TestDataDir() / "coil" / "Condenser.aqx";
    const auto binFixture = test::TestDataDir() / "coil" / "Condenser-binary.aqx";
    if (std::getenv("PELKARON_UPDATE_FIXTURES") != nullptr) {
        std::filesystem::create_directories(xmlFixture.parent_path());
        WriteAqxFile(xmlFixture.string(), props, coil);
        test::WriteFileText(binFixture, LegacyAqxBytes(props, coil));
    }
    TCondCoil fromXml{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TCondCoil fromBinary{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    fromBinary.CondState().te = -8.0;
    TProjectProperties p1, p2;
    const TAqxReadResult r1 = ReadAqxFile(xmlFixture.string(), fromXml, p1, kToday);
    const TAqxReadResult r2 = ReadAqxFile(binFixture.string(), fromBinary, p2, kToday);
    ASSERT_TRUE(r1.ok) << r1.message;
    ASSERT_TRUE(r2.ok) << r2.message;
    EXPECT_EQ(fromXml.Geometry().Rec(), fromBinary.Geometry().Rec());
    // The older form keeps no effectiveness, transfer units, capacity ratio
    // or refrigerant velocity (results of a solve); everything else is the
    // same at the precision the XML keeps.
    fromBinary.CondState().Vr = fromXml.CondState().Vr;
    fromBinary.e = fromXml.e;
    fromBinary.Ntu = fromXml.Ntu;
    fromBinary.Cr = fromXml.Cr;
    EXPECT_EQ(XmlForm(fromXml), XmlForm(fromBinary));
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(p1.ProjectName, "Cold store <east> & \"west\"");
    EXPECT_EQ(fromXml.Geometry().Rec().Model, "5/8 inch");
    EXPECT_EQ(fromXml.Geometry().Rec().Rows, 4);
    EXPECT_EQ(lib.Refrigerant(), "R404A");

    // Written again by this version, the file is the same file.
    TCondCoil reread{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    ASSERT_TRUE(ReadAqxFile(xmlFixture.string(), reread, p1, kToday).ok);
    const std::string again = dir.file("again.aqx");
    WriteAqxFile(again, p1, reread);
    EXPECT_EQ(test::ReadFileText(again), test::ReadFileText(xmlFixture));
}

TEST_F(AqxFile, DamagedFilesChangeNothingAndSayWhatIsWrong)
{
    const std::string good = [&] {
        WriteAqxFile(dir.file("good.aqx"), props, coil);
        return test::ReadFileText(dir.file("good.aqx"));
    }();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            s.replace(at, from.size(), to);
        return s;
    };
    auto between = [&](const std::string& element, const std::string& value) {
        const std::string open = "<" + element + ">";
        const auto a = good.find(open);
        const auto b = good.find("</" + element + ">", a);
        std::string s = good;
        s.replace(a + open.size(), b - a - open.size(), value);
        return s;
    };
    const std::string legacy = LegacyAqxBytes(props, coil);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", kAqxInvalidFormat, "neither XML nor"},
        {"text", "just some text", kAqxInvalidFormat, "neither XML nor"},
        {"other root", "<catalog kind=\"coil\"/>", kAqxInvalidFormat, "not a coil data file"},
        {"other program", replaced("program=\"pelkaron\"", "program=\"other\""), kAqxInvalidFormat,
         "not a coil data file"},
        {"no coil", replaced("<condcoil>", "<evapcoil>").replace(good.rfind("</condcoil>"), 11, "</evapcoil>"),
         kAqxReadError, "no condenser coil"},
        {"tube inside the tube", between("ID", "40.0"), kAqxReadError, "construction"},
        {"wet bulb above dry bulb", between("wbi", "60.0"), kAqxReadError, "entering air"},
        {"pressure of nothing", between("Pa", "1e6"), kAqxReadError, "entering air"},
        {"truncated XML", good.substr(0, good.size() / 2), kAqxInvalidFormat, "neither XML nor"},
        {"other binary", LegacyAqxBytes(props, coil, "DXC 1.1.0.0 DataFile"), kAqxInvalidFormat, "neither XML nor"},
        {"binary cut in the coil", legacy.substr(0, legacy.size() - 200), kAqxReadError, ""},
        {"binary cut at the subcooling", legacy.substr(0, legacy.size() - 3), kAqxReadError, ""},
    };
    lib.SetRefrigerant("R22");
    TCondCoil target{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    target.SetAirOnText("28/19");
    target.Solve();
    TProjectProperties targetProps;
    targetProps.ProjectName = "kept";
    const std::string before = XmlForm(target);
    for (const Case& c : cases) {
        const std::string path = Write("damaged.aqx", c.bytes);
        const TAqxReadResult r = ReadAqxFile(path, target, targetProps, kToday);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message.rfind(std::string(c.message) + "\n" + path + ": ", 0), 0u) << c.name << ": " << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.name << ": " << r.message;
        EXPECT_EQ(XmlForm(target), before) << c.name;
        EXPECT_EQ(targetProps.ProjectName, "kept") << c.name;
        EXPECT_EQ(lib.Refrigerant(), "R22") << c.name;
    }
    const TAqxReadResult missing = ReadAqxFile(dir.file("nothing.aqx"), target, targetProps, kToday);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message.rfind(kAqxReadError, 0), 0u);
}

TEST_F(AqxFile, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    EXPECT_THROW(WriteAqxFile(dir.file("no such folder/coil.aqx"), props, coil), EFileWriteError);
    EXPECT_THROW(WriteAqxFile("", props, coil), EFileWriteError);
    // A folder where the file should be: the write fails, the folder stays.
    std::filesystem::create_directory(dir.path() / "taken.aqx");
    EXPECT_THROW(WriteAqxFile(dir.file("taken.aqx"), props, coil), EFileWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken.aqx"));
}

TEST_F(AqxFile, TheCoilDataCheckNamesWhatIsWrong)
{
    EXPECT_EQ(CheckCoilData(coil), "");
    TCondCoil bad{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    bad.AirOff().db = std::nan("");
    EXPECT_NE(CheckCoilData(bad).find("leaving air"), std::string::npos);
    bad.AirOff() = bad.AirOn();
    bad.CondState().sh = INFINITY;
    EXPECT_NE(CheckCoilData(bad).find("refrigerant state"), std::string::npos);
    bad.CondState().sh = 7.5;
    ASSERT_EQ(CheckCoilData(bad), "");
    // The fuzzer's older file: a user viscosity of INF, which the XML form
    // writes as "INF" and reads back as whatever the reading coil had.
    bad.CondFluid().UserMu = INFINITY;
    EXPECT_EQ(CheckCoilData(bad), "a value of the refrigerant is not a number");
    const std::string path = Write("viscosity.aqx", LegacyAqxBytes(props, bad));
    TCondCoil target{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TProjectProperties read;
    EXPECT_FALSE(ReadAqxFile(path, target, read, kToday).ok);
}

// An older file's texts may hold control characters, which the XML form can
// neither hold (XML 1.0) nor give back (a carriage return reads as a line
// feed): they become spaces when the file is read, the notice names the file
// and the texts, and what is saved then reads back identically.
TEST_F(AqxFile, ControlCharactersInAnOlderFilesTextsBecomeSpaces)
{
    TProjectProperties odd = props;
    odd.ProjectName = "Cold\rstore\x01 east";
    odd.Comments = {"first\tline", "second line"};
    odd.Author = "A.\x7f Engineer\x1b";
    const std::string path = Write("old.aqx", LegacyAqxBytes(odd, coil));
    TCondCoil other{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TProjectProperties read;
    const TAqxReadResult r = ReadAqxFile(path, other, read, kToday);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(read.ProjectName, "Cold store  east");
    EXPECT_EQ(read.Comments, (std::vector<std::string>{"first line", "second line"}));
    EXPECT_EQ(read.Author, "A.  Engineer ");
    EXPECT_EQ(read.ProjectNumber, props.ProjectNumber);
    EXPECT_EQ(r.notice,
              path +
                  ": control characters in the project name, comments, author were replaced by spaces"
                  " (a data file cannot keep them)");

    const std::string saved = dir.file("saved.aqx");
    WriteAqxFile(saved, read, other);
    TCondCoil again{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TProjectProperties readAgain;
    const TAqxReadResult back = ReadAqxFile(saved, again, readAgain, kToday);
    ASSERT_TRUE(back.ok) << back.message;
    EXPECT_EQ(back.notice, "");
    EXPECT_EQ(readAgain, read);
    EXPECT_EQ(XmlForm(again), XmlForm(other));

    // An XML file of another program may hold them as character references.
    std::string text = test::ReadFileText(saved);
    const std::string name = "<projectname>Cold store  east</projectname>";
    ASSERT_NE(text.find(name), std::string::npos);
    text.replace(text.find(name), name.size(), "<projectname>Cold&#13;store&#1;</projectname>");
    TProjectProperties fromXml;
    const TAqxReadResult x = ReadAqxFile(Write("refs.aqx", text), again, fromXml, kToday);
    ASSERT_TRUE(x.ok) << x.message;
    EXPECT_EQ(fromXml.ProjectName, "Cold store ");
    EXPECT_NE(x.notice.find("project name"), std::string::npos);
}

// The older form stores whole air records; the XML form keeps pressure, dry
// bulb and wet bulb and works out the rest. A record whose wet bulb disagrees
// with its humidity (the fuzzer's file: 34 °C with a wet bulb of 2e-52 and
// the humidity of 34/23) was taken as it stood, and saved as a file that
// could not be read again ("Low Relative Humidity"): it is refused now, and
// any record reads as the air its saved file will hold.
TEST_F(AqxFile, AnOlderFilesAirRecordsReadAsTheSavedFileWillHoldThem)
{
    const std::string good = test::ReadFileText(test::TestDataDir() / "coil" / "Condenser-binary.aqx");
    lib.SetRefrigerant("R22");
    TCondCoil target{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
    TProjectProperties targetProps;
    targetProps.ProjectName = "kept";
    const std::string before = XmlForm(target);
    {
        const std::unique_ptr<TCondCoil> spoiltCoil = coil.Clone();
        TCondCoil& spoilt = *spoiltCoil;
        spoilt.AirOn().wb = 2.2969071727354806e-52;
        const std::string path = Write("humidity.aqx", LegacyAqxBytes(props, spoilt));
        const TAqxReadResult r = ReadAqxFile(path, target, targetProps, kToday);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, std::string(kAqxReadError) + "\n" + path + ": the entering air: Low Relative Humidity...");
        EXPECT_EQ(XmlForm(target), before);
        EXPECT_EQ(targetProps.ProjectName, "kept");
        EXPECT_EQ(lib.Refrigerant(), "R22");
    }
    {
        // Another wet bulb than the humidity's, and the leaving air at
        // another pressure: read as 34/20 and both at the mean pressure.
        const std::unique_ptr<TCondCoil> oddCoil = coil.Clone();
        TCondCoil& odd = *oddCoil;
        odd.AirOn().wb = 20.0;
        odd.AirOff().pa = 101.325;
        const std::string path = Write("odd.aqx", LegacyAqxBytes(props, odd));
        TProjectProperties read;
        const TAqxReadResult r = ReadAqxFile(path, target, read, kToday);
        ASSERT_TRUE(r.ok) << r.message;
        const std::unique_ptr<TCondCoil> expectedCoil = coil.Clone();
        TCondCoil& expected = *expectedCoil;
        expected.SetPressure((88.6 + 101.325) / 2.0);
        expected.SetAirOnText("34/20");
        EXPECT_DOUBLE_EQ(target.AirOn().wa, expected.AirOn().wa);
        EXPECT_DOUBLE_EQ(target.AirOn().rh, expected.AirOn().rh);
        EXPECT_DOUBLE_EQ(target.AirOff().pa, target.AirOn().pa);
        EXPECT_DOUBLE_EQ(target.AirMass(), odd.AirMass());

        const std::string saved = dir.file("odd-saved.aqx");
        WriteAqxFile(saved, read, target);
        TCondCoil again{lib, &makers, "Typical", 5.0, "686 x 1720 3r 8f 9c", 4};
        TProjectProperties readAgain;
        ASSERT_TRUE(ReadAqxFile(saved, again, readAgain, kToday).ok);
        EXPECT_EQ(XmlForm(again), XmlForm(target));
        target.Solve();
        again.Solve();
        EXPECT_NEAR(again.Qt, target.Qt, 1e-3);
    }
    {
        // A tube wall of 40 nm is a tube; the file's tenth of a micrometre
        // makes it none, so the saved file could not be read: refused.
        const std::unique_ptr<TCondCoil> thinCoil = coil.Clone();
        TCondCoil& thin = *thinCoil;
        thin.SetMakerModel(
            "Typical", "5/8 inch, 14.9350, 14.93504, 38.1000, 44.4500, 0.1905, Staggered, Cu, Al, 1.0000, 1.0000, 0");
        ASSERT_NE(thin.Geometry().Rec().OD, thin.Geometry().Rec().ID);
        const std::string path = Write("thin.aqx", LegacyAqxBytes(props, thin));
        const TAqxReadResult r = ReadAqxFile(path, target, targetProps, kToday);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.rfind(
                      std::string(kAqxReadError) + "\n" + path + ": the coil once saved would not read back: ", 0),
                  0u)
            << r.message;
    }
    // The fixture of an earlier version still reads.
    EXPECT_TRUE(ReadAqxFile(Write("good.aqx", good), target, targetProps, kToday).ok);
}

} // namespace
} // namespace pelkaron
