// Opening a range from the recent-files list keeps the work of the open range.

#include "simulation/RecentRange.h"

#include "base/Messages.h"
#include "persist/IniFile.h"
#include "persist/RecentFiles.h"
#include "simulation/CondensingUnit.h"
#include "simulation/FakeCondenser.h"
#include "simulation/RangeSession.h"
#include "support/TestSupport.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;

namespace {

struct Rig : test::FakeUnitParts {
    TCondensingUnit unit{lib, comp, coil};
    TUnitSettings units;
    TRangeSession session{unit, units, messages};
    TRecentFiles recent;
    test::TempDir dir;
    std::string a = dir.file("Range A.qrd");
    std::string b = dir.file("Range B.qrd");

    Rig()
    {
        // Writes B first and then A, naming each range before saving its header and its "Unit 1"
        // model, so the two files differ only in range name.
        for (const std::string& path : {b, a}) {
            session.SetRangeName(path == a ? "Range A" : "Range B");
            session.SaveHeader(path);
            session.SaveModel(path, "Unit 1");
        }
        // EXPECT rather than ASSERT because this runs in a constructor; afterwards A is the open
        // range that each test starts from.
        EXPECT_TRUE(session.OpenRange(a));
    }
};

} // namespace

TEST(RecentRange, TheOpenRangesChangesAreSavedBeforeAnotherOpens)
{
    Rig rig;
    rig.session.SetRangeDescription("edited, not saved");
    rig.session.SetModelDescription("model edited too");
    // Both the range and the model edits are unsaved here, so the call has to write them into A
    // before it switches to B, and it must do so without adding any message.
    ASSERT_TRUE(OpenRangeKeepingWork(rig.session, rig.recent, rig.b, rig.messages));
    EXPECT_EQ(rig.session.CurrentFile(), rig.b);
    EXPECT_EQ(rig.session.RangeName(), "Range B");
    // Opening B moves A, the previously open file, into the recent list.
    EXPECT_EQ(rig.recent.Entries(), std::vector<std::string>{rig.a}); // the open file is not listed
    EXPECT_TRUE(rig.messages.messages.empty());

    // Range A kept its edits.
    ASSERT_TRUE(OpenRangeKeepingWork(rig.session, rig.recent, rig.a, rig.messages));
    // Reopening A shows that the edits reached the file, and the next line shows that B has now
    // replaced A in the list.
    EXPECT_EQ(rig.session.RangeDescription(), "edited, not saved");
    EXPECT_EQ(rig.session.ModelDescription(), "model edited too");
    EXPECT_EQ(rig.recent.Entries(), std::vector<std::string>{rig.b});
}

TEST(RecentRange, AFailedSaveOpensNothing)
{
    Rig rig;
    rig.session.SetRangeDescription("must not be lost");
    // The open range's file can no longer be written: a folder took its place.
    std::filesystem::remove(rig.a);
    // With a directory at A's path the save fails.
    std::filesystem::create_directory(rig.a);
    // The open range, its unsaved edit and the recent list all stay unchanged.
    EXPECT_FALSE(OpenRangeKeepingWork(rig.session, rig.recent, rig.b, rig.messages));
    EXPECT_EQ(rig.session.CurrentFile(), rig.a);
    EXPECT_EQ(rig.session.RangeDescription(), "must not be lost");
    EXPECT_FALSE(rig.session.RangeSaved());
    ASSERT_EQ(rig.messages.messages.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // that text.
    EXPECT_EQ(rig.messages.messages[0].rfind("Unable to write to " + rig.a, 0), 0u) << rig.messages.messages[0];
    EXPECT_TRUE(rig.recent.Entries().empty());
}

TEST(RecentRange, AMissingFileIsReportedAndTheOpenRangeStays)
{
    Rig rig;
    // A path that was never written gives false and exactly one message.
    EXPECT_FALSE(OpenRangeKeepingWork(rig.session, rig.recent, rig.dir.file("gone.qrd"), rig.messages));
    EXPECT_EQ(rig.session.CurrentFile(), rig.a);
    EXPECT_EQ(rig.messages.messages.size(), 1u);
}
