/*
 * Tests TStandardFolders, which turns TFolderInputs (environment, executable path, account names,
 * and an optional program name and source data folder) into the home, documents, data and settings
 * folders, and into the settings stores opened from them. Inputs() points HOME into a scratch
 * folder so that nothing outside it is touched. The tests then change the environment to check the
 * order in which folders are chosen, and the fallbacks used when a folder cannot be found or made.
 */
#include "persist/StandardFolders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace fs = std::filesystem;

namespace {

/// Inputs for a user whose home is a scratch folder and a program installed
/// under <tmp>/usr/bin.
TFolderInputs Inputs(const TempDir& dir)
{
    TFolderInputs in;
    in.environment["HOME"] = dir.file("home");
    in.executablePath = dir.file("usr/bin/pelkaron");
    in.accountName = "jdoe";
    // The full name holds comma-separated parts. RegisteredOwner takes the first part, or the
    // account name when that part is empty.
    in.accountFullName = "Jane Doe,Room 12,,";
    return in;
}

} // namespace

TEST(TStandardFolders, LinuxFormsFromExplicitInputs)
{
    TempDir dir;
    const std::string home = dir.file("home") + "/";
    // Installed shared data is looked for as a share folder beside the executable's bin folder.
    fs::create_directories(dir.path() / "usr/share/pelkaron");
    const TStandardFolders f(Inputs(dir));
    EXPECT_EQ(f.Home(), home);
    // With no user-dirs file, the desktop and documents folders both fall back to the home folder.
    EXPECT_EQ(f.Desktop(), home);
    EXPECT_EQ(f.MyDocuments(), home);
    EXPECT_EQ(f.ProgramFolder(), dir.file("usr/bin") + "/");
    EXPECT_EQ(f.ProgramName(), "Pelkaron");
    EXPECT_EQ(f.UserData(), home + "Dorvaquinex/Pelkaron/");
    // Constructing the object creates the user data folder.
    EXPECT_TRUE(fs::is_directory(f.UserData()));
    EXPECT_EQ(f.SharedData(), dir.file("usr/share/pelkaron") + "/");
    EXPECT_EQ(f.SettingsFolder(), home + ".config/Dorvaquinex/");
    EXPECT_EQ(f.ProgramIniFile(), home + ".config/Dorvaquinex/Pelkaron.program.ini");

    // Settings paths are backslash paths that end in the program name, taken from the executable's
    // file name without its extension.
    EXPECT_EQ(f.SettingsPath(), "Software\\Dorvaquinex\\Pelkaron");
    EXPECT_EQ(f.SettingsPath("/opt/x/Other.exe"), "Software\\Dorvaquinex\\Other");
    EXPECT_EQ(f.UserStore().FileName(), home + ".config/Dorvaquinex/Pelkaron.ini");
    // Store paths are matched without regard to case or a trailing backslash. The vendor-level
    // path maps to Company.ini; any other vendor, or a path containing .., throws
    // invalid_argument.
    EXPECT_EQ(f.OpenStore("software\\dorvaquinex\\common\\").FileName(), home + ".config/Dorvaquinex/Common.ini");
    EXPECT_EQ(f.SharedStore().FileName(), home + ".config/Dorvaquinex/Common.ini");
    EXPECT_EQ(f.OpenStore("Software\\").FileName(), home + ".config/Dorvaquinex/Company.ini");
    EXPECT_EQ(f.CompanyStore().FileName(), home + ".config/Dorvaquinex/Company.ini");
    EXPECT_THROW(f.OpenStore("Software\\Other\\X"), std::invalid_argument);
    EXPECT_THROW(f.OpenStore("Software\\Dorvaquinex\\..\\x"), std::invalid_argument);
}

TEST(TStandardFolders, UserDirsConfigFolderAndDataFolderOrder)
{
    TempDir dir;
    TFolderInputs in = Inputs(dir);
    in.environment["XDG_CONFIG_HOME"] = dir.file("cfg");
    fs::create_directories(dir.path() / "cfg");
    // A file where the documents folder should be: no user data folder can be made.
    WriteFileText(dir.path() / "blocked", "a file, not a folder");
    // $HOME is expanded inside user-dirs.dirs; keys for folders the class does not use, such as
    // the music folder, are ignored.
    WriteFileText(dir.path() / "cfg/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_DOCUMENTS_DIR=\"" +
                      dir.file("blocked/docs") +
                      "\"\n"
                      "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    in.sourceDataDir = dir.file("src/data");
    fs::create_directories(in.sourceDataDir);
    {
        // No installed share/pelkaron: the source tree's data folder; documents
        // that cannot be made fall back to the program folder for user data.
        const TStandardFolders f(in);
        EXPECT_EQ(f.Desktop(), dir.file("home") + "/Schreibtisch/");
        EXPECT_EQ(f.MyDocuments(), dir.file("blocked/docs") + "/");
        EXPECT_EQ(f.SettingsFolder(), dir.file("cfg") + "/Dorvaquinex/");
        EXPECT_EQ(f.SharedData(), dir.file("src/data") + "/");
        EXPECT_EQ(f.UserData(), f.ProgramFolder());
    }
    fs::create_directories(dir.path() / "usr/share/pelkaron");
    // Shared data is chosen in this order: PELKARON_DATA, then an installed share folder, then the
    // source tree's data folder.
    EXPECT_EQ(TStandardFolders(in).SharedData(), dir.file("usr/share/pelkaron") + "/");
    in.environment["PELKARON_DATA"] = dir.file("mydata");
    EXPECT_EQ(TStandardFolders(in).SharedData(), dir.file("mydata") + "/");
}

TEST(TStandardFolders, TheUserStoreAloneIsFoundWithoutMakingAnything)
{
    TempDir dir;
    TFolderInputs in = Inputs(dir);
    // FindUserStore works out only the user store's file name and, unlike the constructor, creates
    // no folder.
    EXPECT_EQ(TStandardFolders::FindUserStore(in).FileName(), dir.file("home") + "/.config/Dorvaquinex/Pelkaron.ini");
    EXPECT_FALSE(fs::exists(dir.path() / "home")); // no folder made on the way
    in.environment["XDG_CONFIG_HOME"] = dir.file("cfg");
    in.programName = "Other";
    // A set programName replaces the name taken from the executable, and both ways of finding the
    // store must give the same file.
    EXPECT_EQ(TStandardFolders::FindUserStore(in).FileName(), TStandardFolders(in).UserStore().FileName());
    // Empty inputs cannot yield a settings folder, so the call throws.
    EXPECT_THROW(TStandardFolders::FindUserStore(TFolderInputs{}), std::invalid_argument);
}

TEST(TStandardFolders, WithoutAnyHomeTheDocumentsFolderIsMissing)
{
    TFolderInputs in;
    in.executablePath = "/usr/bin/pelkaron";
    try {
        TStandardFolders f(in);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The runtime_error message is fixed text and is checked exactly.
        EXPECT_STREQ(e.what(), "Could not find My Documents folder location.");
    }
}

TEST(TStandardFolders, RegisteredOwnerFromAccountAndCompanyStore)
{
    TempDir dir;
    TFolderInputs in = Inputs(dir);
    const TStandardFolders f(in);
    // Without a company store entry, the company part is empty.
    EXPECT_EQ(f.RegisteredOwner(), std::make_pair(std::string("Jane Doe"), std::string()));
    TSettingsStore company = f.CompanyStore();
    company.WriteString(kCompanySection, "company", "Northwind Cooling Ltd");
    EXPECT_EQ(f.RegisteredOwner().second, "Northwind Cooling Ltd");

    in.accountFullName = ",,,";
    EXPECT_EQ(TStandardFolders(in).RegisteredOwner().first, "jdoe");
}

TEST(TStandardFolders, SystemInputsNameThisProgram)
{
    const TFolderInputs in = TStandardFolders::SystemInputs();
    EXPECT_FALSE(in.executablePath.empty());
    // SystemInputs reads the running executable, here the test binary, yet keeps the program name
    // fixed.
    EXPECT_EQ(fs::path(in.executablePath).filename(), "test_persist");
    EXPECT_EQ(in.programName, "Pelkaron");
}
