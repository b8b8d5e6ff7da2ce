#include "persist/DataOverlay.h"

#include "base/FileUtil.h"
#include "persist/IniFile.h"
#include "persist/StandardFolders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace fs = std::filesystem;

namespace {

/// A shipped folder made read-only (as installed) with one INI file, and an
/// empty user folder that does not exist yet.
struct Installed {
    TempDir dir;
    std::string shipped = dir.file("usr/share/pelkaron") + "/";
    std::string user = dir.file("home/.local/share/Dorvaquinex/Pelkaron") + "/";
    TDataOverlay overlay{shipped, user};

    Installed()
    {
        fs::create_directories(shipped + "Pages");
        WriteFileText(shipped + "Pages/A4.ini", "[Page]\nWidth=210\nHeight=297\n");
        WriteFileText(shipped + "CoilMakers.xml", "<catalog/>\n");
        fs::permissions(shipped + "Pages", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        fs::permissions(shipped, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    ~Installed()
    {
        fs::permissions(shipped, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(shipped + "Pages", fs::perms::owner_all, fs::perm_options::add);
    }
};

} // namespace

TEST(DataOverlay, ReadsTheShippedFileUntilTheFirstWriteMakesTheUserCopy)
{
    Installed data;
    const std::string name = "Pages/A4.ini";
    EXPECT_EQ(data.overlay.ReadPath(name), data.shipped + name);
    EXPECT_FALSE(data.overlay.File(name).HasUserCopy());
    EXPECT_FALSE(fs::exists(data.user)); // reading makes nothing

    // The first write: the user copy starts as the shipped file, so a writer
    // that changes one key keeps the others.
    const std::string target = data.overlay.PrepareWrite(name);
    EXPECT_EQ(target, data.user + name);
    TIniFile(target).WriteString("Page", "Width", "216");
    EXPECT_EQ(ReadFileText(target), "[Page]\nWidth=216\nHeight=297\n");
    EXPECT_EQ(ReadFileText(data.shipped + name), "[Page]\nWidth=210\nHeight=297\n");

    // From then on the user copy is read, and written again in place.
    EXPECT_EQ(data.overlay.ReadPath(name), data.user + name);
    EXPECT_EQ(TIniFile(data.overlay.ReadPath(name)).ReadString("Page", "Width", ""), "216");
    EXPECT_EQ(data.overlay.PrepareWrite(name), data.user + name);
    EXPECT_EQ(ReadFileText(target), "[Page]\nWidth=216\nHeight=297\n");

    // Other files keep reading the shipped copy.
    EXPECT_EQ(data.overlay.ReadPath("CoilMakers.xml"), data.shipped + "CoilMakers.xml");
}

TEST(DataOverlay, AFileWithoutAShippedCopyIsWrittenOnlyByItsWriter)
{
    Installed data;
    const std::string target = data.overlay.PrepareWrite("NoName.aqx");
    EXPECT_EQ(target, data.user + "NoName.aqx");
    EXPECT_TRUE(fs::is_directory(data.user));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(data.overlay.ReadPath("NoName.aqx"), data.shipped + "NoName.aqx");
    WriteFileAtomic(target, "x");
    EXPECT_EQ(data.overlay.ReadPath("NoName.aqx"), target);
}

TEST(DataOverlay, NamesOutsideTheDataFolderAndUnwritableUserFoldersAreRefused)
{
    Installed data;
    for (const char* bad : {"", "/etc/passwd", "../x.ini", "Pages/../../x.ini"})
        EXPECT_THROW(data.overlay.File(bad), std::invalid_argument) << bad;

    // A user folder under a plain file cannot be made: the write is refused
    // with the usual message, and the shipped file is still what is read.
    TempDir dir;
    WriteFileText(dir.file("file"), "");
    const TDataOverlay blocked(data.shipped, dir.file("file/sub"));
    try {
        blocked.PrepareWrite("CoilMakers.xml");
        FAIL() << "no error";
    } catch (const EFileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir.file("file/sub/CoilMakers.xml"));
    }
    EXPECT_EQ(blocked.ReadPath("CoilMakers.xml"), data.shipped + "CoilMakers.xml");

    // Without a user folder there is no overlay: one path for both.
    const TDataOverlay none(data.shipped, "");
    EXPECT_EQ(none.PrepareWrite("CoilMakers.xml"), data.shipped + "CoilMakers.xml");
}

TEST(DataOverlay, TheStandardFoldersPutUserCopiesUnderTheXdgDataFolder)
{
    TempDir dir;
    TFolderInputs in;
    in.environment["HOME"] = dir.file("home");
    in.environment["PELKARON_DATA"] = dir.file("shared");
    in.executablePath = dir.file("usr/bin/pelkaron");
    const TStandardFolders byHome(in);
    EXPECT_EQ(byHome.UserSharedData(), dir.file("home/.local/share/Dorvaquinex/Pelkaron/"));
    EXPECT_EQ(byHome.SharedFiles().File("CoilMakers.xml"),
              TSharedFile(dir.file("shared/CoilMakers.xml"),
                          dir.file("home/.local/share/Dorvaquinex/Pelkaron/CoilMakers.xml")));

    in.environment["XDG_DATA_HOME"] = dir.file("xdg");
    EXPECT_EQ(TStandardFolders(in).UserSharedData(), dir.file("xdg/Dorvaquinex/Pelkaron/"));
    in.environment["XDG_DATA_HOME"] = "relative/is/invalid";
    EXPECT_EQ(TStandardFolders(in).UserSharedData(), dir.file("home/.local/share/Dorvaquinex/Pelkaron/"));
}
