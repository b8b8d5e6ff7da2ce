/*
 * Tests the editor for a project's properties, which changes a TProjectProperties in place.
 * Activate records the current values. Modified tracks changes to the name, number, comments and
 * date, and Cancel returns to the recorded values. Accept writes the defaults under "File
 * Properties" in a settings store only when "keep as default" is checked, and that box starts
 * unchecked at each activation. A static helper formats a file size in kilobytes and bytes.
 */
#include "persist/ProjectPropertiesEditor.h"

#include "persist/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelkaron;
using pelkaron::test::TempDir;

namespace {

// The baseline that every case starts from, and that the expected values are built on.
TProjectProperties Initial()
{
    TProjectProperties p;
    // std::string values: assigning short literals trips a false -Wrestrict in g++ 12.
    p.ProjectName = std::string("Name");
    p.ProjectNumber = std::string("1");
    p.Comments = {"c"};
    p.Author = std::string("Au");
    p.Company = std::string("Co");
    p.ProjectDate = {2024, 1, 2};
    return p;
}

} // namespace

TEST(ProjectPropertiesEditor, NameNumberCommentsAndDateMarkModifiedAuthorAndCompanyDoNot)
{
    struct Case {
        const char* what;
        std::function<void(ProjectPropertiesEditor&)> edit;
        bool modifies;
    };
    // The last case sets the name to the value it already has, which must not count as a change.
    const Case cases[] = {
        {"name", [](ProjectPropertiesEditor& e) { e.SetProjectName("N2"); }, true},
        {"number", [](ProjectPropertiesEditor& e) { e.SetProjectNumber("2"); }, true},
        {"comments",
         [](ProjectPropertiesEditor& e) {
             e.SetComments({"c", "d"});
         },
         true},
        {"date",
         [](ProjectPropertiesEditor& e) {
             e.SetProjectDate({2024, 1, 3});
         },
         true},
        {"author", [](ProjectPropertiesEditor& e) { e.SetAuthor("Other"); }, false},
        {"company", [](ProjectPropertiesEditor& e) { e.SetCompany("Other"); }, false},
        {"same name", [](ProjectPropertiesEditor& e) { e.SetProjectName("Name"); }, false},
    };
    // A fresh copy and a fresh editor for each case, so one case's change cannot carry into the
    // next.
    for (const Case& c : cases) {
        TProjectProperties props = Initial();
        ProjectPropertiesEditor editor(props);
        editor.Activate();
        EXPECT_FALSE(editor.Modified());
        c.edit(editor);
        EXPECT_EQ(editor.Modified(), c.modifies) << c.what;
    }
}

TEST(ProjectPropertiesEditor, CancelRestoresTheValuesOfTheLastActivation)
{
    TempDir dir;
    TSettingsStore store(dir.file("user.ini"));
    TProjectProperties props = Initial();
    ProjectPropertiesEditor editor(props);
    editor.Activate();
    editor.SetProjectName("Accepted");
    editor.SetAuthor("Someone");
    // Accept does not write the defaults here, because "keep as default" is unchecked.
    editor.Accept(store);

    // This activation records the accepted name and author as the values Cancel returns to.
    editor.Activate();
    EXPECT_FALSE(editor.Modified());
    editor.SetProjectName("Edited");
    editor.SetCompany("Edited Co");
    editor.SetProjectDate({2030, 5, 6});
    // Edits go straight into props, which is why Cancel has to restore them.
    EXPECT_EQ(props.Company, "Edited Co");
    editor.Cancel();
    TProjectProperties expected = Initial();
    expected.ProjectName = "Accepted";
    expected.Author = "Someone";
    EXPECT_EQ(props, expected) << "back to the last activation, not to the defaults";
    EXPECT_FALSE(editor.Modified());
}

TEST(ProjectPropertiesEditor, KeepAsDefaultDecidesWhetherAcceptWritesTheDefaults)
{
    TempDir dir;
    TSettingsStore store(dir.file("user.ini"));
    store.WriteString("File Properties", "Name", "Stored");
    TProjectProperties props = Initial();
    ProjectPropertiesEditor editor(props);

    editor.Activate();
    editor.SetProjectName("New name");
    editor.Accept(store);
    // Without "keep as default", Accept leaves the stored name alone and writes no author.
    EXPECT_EQ(store.ReadString("File Properties", "Name", ""), "Stored");
    EXPECT_EQ(store.ReadString("File Properties", "Author", "none"), "none");

    editor.Activate();
    EXPECT_FALSE(editor.KeepAsDefault()) << "unchecked at every activation";
    editor.SetKeepAsDefault(true);
    editor.Accept(store);
    // Reopening the file checks that the defaults were saved to disk, not only held in the store.
    TSettingsStore reopened(dir.file("user.ini"));
    EXPECT_EQ(reopened.ReadString("File Properties", "Name", ""), "New name");
    EXPECT_EQ(reopened.ReadString("File Properties", "Number", ""), "1");
    EXPECT_EQ(reopened.ReadString("File Properties", "Author", ""), "Au");
    EXPECT_EQ(reopened.ReadString("File Properties", "Company", ""), "Co");
}

TEST(ProjectPropertiesEditor, FileSizeText)
{
    // Kilobytes are bytes divided by 1024, with two decimals: 1536 / 1024 gives 1.50.
    EXPECT_EQ(ProjectPropertiesEditor::FileSizeText(2048), "2.00 KB (2048 bytes)");
    EXPECT_EQ(ProjectPropertiesEditor::FileSizeText(0), "0.00 KB (0 bytes)");
    EXPECT_EQ(ProjectPropertiesEditor::FileSizeText(1536), "1.50 KB (1536 bytes)");
    // 5000000000 is above the 32-bit range, and 5000000000 / 1024 = 4882812.5.
    EXPECT_EQ(ProjectPropertiesEditor::FileSizeText(5000000000), "4882812.50 KB (5000000000 bytes)");
}
