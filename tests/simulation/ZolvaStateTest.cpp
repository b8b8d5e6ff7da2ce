// The saved / modified / solved state of a coil data-file window, its status
// panels and the decision the save question leads to, the untitled model
// included (it is asked about and saved under a new name, not lost).

#include "simulation/ZolvaState.h"

#include <gtest/gtest.h>

namespace pelkaron {
namespace {

TEST(ZolvaState, FlagsAndPanels)
{
    TZolvaState s;
    EXPECT_TRUE(s.Saved());
    EXPECT_FALSE(s.Modified());
    EXPECT_FALSE(s.Solved());
    EXPECT_EQ(s.Panel(0), "Ready...");
    EXPECT_EQ(s.Panel(1), "Not Solved");
    EXPECT_EQ(s.Panel(2), "");

    s.SetSolved(true);
    EXPECT_EQ(s.Panel(1), "Solved...");
    s.SetModified();
    EXPECT_TRUE(s.Modified());
    EXPECT_FALSE(s.Saved());
    EXPECT_FALSE(s.Solved()); // a change makes the results old
    EXPECT_EQ(s.Panel(0), "Modified");
    EXPECT_EQ(s.Panel(1), "Not Solved");

    s.SetSolveFailed();
    EXPECT_EQ(s.Panel(1), "Data Error...");
    s.SetSolved(true);
    EXPECT_EQ(s.Panel(1), "Solved...");
    EXPECT_FALSE(s.Saved()); // solving saves nothing

    s.SetDataFileName("/home/me/coils/Rooftop 3.aqx");
    s.SetSaved();
    EXPECT_FALSE(s.Modified());
    EXPECT_EQ(s.Panel(0), "Ready...");
    EXPECT_EQ(s.Panel(2), "Rooftop 3.aqx");
    EXPECT_EQ(s.Panel(7), "");
}

TEST(ZolvaState, TheSavePromptAndItsDecisions)
{
    struct Case {
        const char* name;
        bool modified;
        const char* file;
        bool ask;
        const char* question;
        TCloseStep yes, no, cancel;
    };
    const Case cases[] = {
        {"saved", false, "", false, "", TCloseStep::Proceed, TCloseStep::Proceed, TCloseStep::Proceed},
        {"saved with a file", false, "/data/a.aqx", false, "", TCloseStep::Proceed, TCloseStep::Proceed,
         TCloseStep::Proceed},
        {"modified", true, "/data/a.aqx", true, "a.aqx not saved.\rSave now?", TCloseStep::Save, TCloseStep::Proceed,
         TCloseStep::Stay},
        // An untitled model is asked about too, and Yes chooses a name first.
        {"modified, untitled", true, "", true, "Untitled not saved.\rSave now?", TCloseStep::SaveAs,
         TCloseStep::Proceed, TCloseStep::Stay},
        {"modified, folder only", true, "/data/", true, "Untitled not saved.\rSave now?", TCloseStep::SaveAs,
         TCloseStep::Proceed, TCloseStep::Stay},
    };
    for (const Case& c : cases) {
        TZolvaState s;
        s.SetDataFileName(c.file);
        if (c.modified)
            s.SetModified();
        const TSavePrompt p = s.SavePrompt();
        EXPECT_EQ(p.ask, c.ask) << c.name;
        EXPECT_EQ(p.question, c.question) << c.name;
        EXPECT_EQ(s.Decide(TSaveAnswer::Yes), c.yes) << c.name;
        EXPECT_EQ(s.Decide(TSaveAnswer::No), c.no) << c.name;
        EXPECT_EQ(s.Decide(TSaveAnswer::Cancel), c.cancel) << c.name;
    }
}

TEST(ZolvaState, FileNameOnly)
{
    EXPECT_EQ(FileNameOnly("/a/b/c.aqx"), "c.aqx");
    EXPECT_EQ(FileNameOnly("c.aqx"), "c.aqx");
    EXPECT_EQ(FileNameOnly("C:\\coils\\c.aqx"), "c.aqx");
    EXPECT_EQ(FileNameOnly("/a/b/"), "");
    EXPECT_EQ(FileNameOnly(""), "");
}

} // namespace
} // namespace pelkaron
