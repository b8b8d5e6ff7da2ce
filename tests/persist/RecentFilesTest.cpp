#include "persist/RecentFiles.h"

#include "persist/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

using Paths = std::vector<std::string>;

TEST(RecentFiles, OpeningTheSameFileTwiceKeepsOneEntryOnTop)
{
    TRecentFiles recent;
    recent.Add("/r/a.qrd");
    recent.Add("/r/b.qrd");
    recent.Add("/r/a.qrd");
    EXPECT_EQ(recent.Entries(), (Paths{"/r/a.qrd", "/r/b.qrd"}));
    recent.Add("");
    EXPECT_EQ(recent.Entries().size(), 2u);
}

TEST(RecentFiles, SixAreKeptFiveShownAndTheSeventhDropsTheOldest)
{
    TRecentFiles recent;
    for (const char* p : {"/1.qrd", "/2.qrd", "/3.qrd", "/4.qrd", "/5.qrd", "/6.qrd"})
        recent.Add(p);
    EXPECT_EQ(recent.Entries(), (Paths{"/6.qrd", "/5.qrd", "/4.qrd", "/3.qrd", "/2.qrd", "/1.qrd"}));
    EXPECT_EQ(recent.Shown(), (Paths{"/6.qrd", "/5.qrd", "/4.qrd", "/3.qrd", "/2.qrd"}));
    recent.Add("/7.qrd");
    EXPECT_EQ(recent.Entries(), (Paths{"/7.qrd", "/6.qrd", "/5.qrd", "/4.qrd", "/3.qrd", "/2.qrd"}));
    // Removing one shows the hidden sixth again.
    recent.Remove("/5.qrd");
    EXPECT_EQ(recent.Shown(), (Paths{"/7.qrd", "/6.qrd", "/4.qrd", "/3.qrd", "/2.qrd"}));
}

TEST(RecentFiles, PathsAreKeptAndComparedExactly)
{
    // On Linux these are three different files (or none): nothing is lower-cased.
    TRecentFiles recent;
    recent.Add("/home/jo/Ranges/Cold Room.qrd");
    recent.Add("/home/jo/ranges/cold room.qrd");
    recent.Add("/home/jo/Ranges/Cold Room.QRD");
    EXPECT_EQ(
        recent.Entries(),
        (Paths{"/home/jo/Ranges/Cold Room.QRD", "/home/jo/ranges/cold room.qrd", "/home/jo/Ranges/Cold Room.qrd"}));
    recent.Remove("/home/jo/ranges/COLD ROOM.qrd");
    EXPECT_EQ(recent.Entries().size(), 3u);
    recent.Remove("/home/jo/ranges/cold room.qrd");
    EXPECT_FALSE(recent.Contains("/home/jo/ranges/cold room.qrd"));
    EXPECT_TRUE(recent.Contains("/home/jo/Ranges/Cold Room.qrd"));
}

TEST(RecentFiles, TheOpenFileIsNeverListed)
{
    TRecentFiles recent;
    recent.Add("/r/b.qrd");
    recent.CurrentFileChanged("/r/a.qrd", "/r/b.qrd");
    EXPECT_EQ(recent.Entries(), Paths{"/r/a.qrd"});
    recent.CurrentFileChanged("", "/r/c.qrd"); // from an unnamed range
    EXPECT_EQ(recent.Entries(), Paths{"/r/a.qrd"});
}

TEST(RecentFiles, StoredNewestAsKeyZeroAndReadBackInTheSameOrder)
{
    TempDir dir;
    TSettingsStore store(dir.file("Pelkaron.ini"));
    // Mixed case and blanks inside names survive; key 0 ends on top; empty keys are skipped.
    WriteFileText(store.FileName(), "[Other]\nx=1\n[MRU]\n0=/d/Zero.qrd\n1=\n2=/d/Two Words.qrd\n5=/d/five.qrd\n");
    TRecentFiles recent;
    recent.Load(store);
    EXPECT_EQ(recent.Entries(), (Paths{"/d/Zero.qrd", "/d/Two Words.qrd", "/d/five.qrd"}));

    // Saving adds the open range on top and rewrites the section: the old key
    // 5 does not come back on the next start.
    recent.Remove("/d/five.qrd");
    recent.Save(store, "/d/Open.qrd");
    EXPECT_EQ(ReadFileText(store.FileName()),
              "[Other]\nx=1\n\n[MRU]\n0=/d/Open.qrd\n1=/d/Zero.qrd\n2=/d/Two Words.qrd\n");
    TRecentFiles again;
    again.Load(store);
    EXPECT_EQ(again.Entries(), (Paths{"/d/Open.qrd", "/d/Zero.qrd", "/d/Two Words.qrd"}));
}
