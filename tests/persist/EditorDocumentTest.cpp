/*
 * Tests the editor's document object, which tracks the path, the modified flag and the saved state
 * of the text being edited through loads, saves, save prompts and clearing. Load fills a caller's
 * string and reports a LoadResult, and Changed marks an edit. Save writes back in the file's own
 * line breaks and code page, either to the loaded path or to a given one. ConfirmDiscard asks the
 * user through one callback and saves through another before the text may be replaced. The tests
 * check that a failed load or save leaves the path, the text and the modified flag as they were,
 * so a later Save cannot overwrite the wrong file.
 */
#include "persist/EditorDocument.h"

#include "base/FileUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;
using Answer = TEditorDocument::Answer;
using LoadResult = TEditorDocument::LoadResult;

namespace fs = std::filesystem;

TEST(EditorDocument, AFailedOpenKeepsTheTextAndThePathItCameFrom)
{
    TempDir dir;
    const std::string range = dir.file("Range.qrd");
    const std::string makers = dir.file("CoilMakers.xml");
    WriteFileText(range, "[Header]\nName=Cold\n");
    TEditorDocument doc;
    std::string text;
    ASSERT_EQ(doc.Load(range, text), LoadResult::Loaded);
    text += "Description=edited\n";
    doc.Changed();

    // Neither a missing file nor one that is not a readable file takes the path.
    fs::create_directory(makers); // a folder where the file was expected
    // Each failure returns before any state changes. A missing file, a folder in the file's place
    // (Unreadable) and an empty path (NoPath) all leave the path from the first load, the edited
    // text and the modified flag untouched.
    EXPECT_EQ(doc.Load(dir.file("gone.xml"), text), LoadResult::Missing);
    EXPECT_EQ(doc.Load(makers, text), LoadResult::Unreadable);
    EXPECT_EQ(doc.Load("", text), LoadResult::NoPath);
    EXPECT_EQ(doc.Path(), range);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(text, "[Header]\nName=Cold\nDescription=edited\n");
    // The message tells the user the editor text survived; the failed path shows up only in the
    // message, never in Path.
    EXPECT_EQ(TEditorDocument::LoadMessage(LoadResult::Unreadable, makers),
              "Error reading file " + makers + "\nThe text in the editor was kept.");

    // So the next Save writes the text back where it came from, and nowhere else.
    doc.Save(text);
    // Save without a target writes to the path of the last successful load, then clears Modified
    // and sets Saved.
    EXPECT_EQ(ReadFileText(range), text);
    EXPECT_TRUE(fs::is_directory(makers));
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.Saved());
}

TEST(EditorDocument, TheSavePromptDecidesWhetherTextMayBeReplaced)
{
    struct Case {
        bool modified;
        Answer answer;
        bool saveWorks;
        bool proceeds;
        int asked;
        int saves;
    };
    // Each row gives whether the text was edited, the user's answer, whether the save callback
    // succeeds, the expected result, and how often each callback runs. Only an unmodified document
    // skips the question, and Yes proceeds only when the save reports success.
    const Case cases[] = {
        {false, Answer::Cancel, false, true, 0, 0}, // nothing to lose: no question
        {true, Answer::Yes, true, true, 1, 1},
        {true, Answer::Yes, false, false, 1, 1}, // the save failed (or Save As was cancelled): stay
        {true, Answer::No, true, true, 1, 0},
        {true, Answer::Cancel, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        TEditorDocument doc;
        if (c.modified)
            doc.Changed();
        int asked = 0, saves = 0;
        std::string prompt;
        const bool proceeds = doc.ConfirmDiscard(
            [&](const std::string& p) {
                ++asked;
                prompt = p;
                return c.answer;
            },
            [&] {
                ++saves;
                return c.saveWorks;
            });
        // The streamed fields identify which row failed.
        EXPECT_EQ(proceeds, c.proceeds) << c.modified << static_cast<int>(c.answer) << c.saveWorks;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(saves, c.saves);
        if (c.asked) {
            EXPECT_EQ(prompt, "File not saved.\nSave now?");
        }
    }
}

TEST(EditorDocument, SavesInTheLineBreaksAndCodePageTheFileHad)
{
    TempDir dir;
    const std::string file = dir.file("Old.ini");
    WriteFileText(file, "[Caf\xE9]\r\nKey=1\r\n"); // Windows-1252, CR LF
    TEditorDocument doc;
    std::string text;
    ASSERT_EQ(doc.Load(file, text), LoadResult::Loaded);
    // Load hands the caller LF line ends and the code-page byte in UTF-8, and remembers both for
    // Save.
    EXPECT_EQ(text, "[Caf\xC3\xA9]\nKey=1\n");
    // With a path the prompt names the file; without one it reads "File not saved.", as the
    // ConfirmDiscard test shows.
    EXPECT_EQ(doc.SavePrompt(), file + " not saved.\nSave now?");
    doc.Save(text + "New=2\n");
    // The appended line gets CR LF, and the old character goes back as its single code-page byte.
    EXPECT_EQ(ReadFileText(file), "[Caf\xE9]\r\nKey=1\r\nNew=2\r\n");

    // A character the code page cannot hold turns the file into UTF-8 instead of "?".
    doc.Save(text + "Name=\xE2\x82\xAC\xE2\x88\x9A\n");
    EXPECT_EQ(ReadFileText(file), "[Caf\xC3\xA9]\r\nKey=1\r\nName=\xE2\x82\xAC\xE2\x88\x9A\r\n");
}

TEST(EditorDocument, AFailedSaveKeepsTheTextModifiedAndThePath)
{
    TempDir dir;
    TEditorDocument doc;
    doc.Changed();
    // With neither a loaded path nor a target, Save throws rather than writing anywhere.
    EXPECT_THROW(doc.Save("x"), EFileWriteError); // no path yet
    WriteFileText(dir.file("blocker"), "");
    try {
        // A regular file standing where a parent folder should be makes the write fail, and the
        // error names the full target path.
        doc.Save("x", dir.file("blocker/sub.ini"));
        FAIL() << "no error";
    } catch (const EFileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir.file("blocker/sub.ini"));
    }
    // Neither failure sets the path or clears the modified flag.
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.Path(), "");
    doc.Save("x", dir.file("made/sub.ini")); // a missing folder is made
    EXPECT_EQ(ReadFileText(dir.file("made/sub.ini")), "x");
}

TEST(EditorDocument, ASharedFileIsReadFromItsCopyAndSavedIntoTheUserCopy)
{
    TempDir dir;
    // The constructor takes the shipped path, then the user path. At first only the shipped copy
    // exists, so Load reads from it but records the user copy as the document's path.
    const TSharedFile file(dir.file("share/CoilMakers.xml"), dir.file("user/CoilMakers.xml"));
    fs::create_directories(dir.file("share"));
    WriteFileText(file.ShippedPath(), "<catalog/>\n");
    TEditorDocument doc;
    std::string text;
    ASSERT_EQ(doc.Load(file, text), LoadResult::Loaded);
    EXPECT_EQ(text, "<catalog/>\n");
    EXPECT_EQ(doc.Path(), file.UserPath());
    doc.Save("<catalog kind=\"coil\"/>\n");
    // After Save the shipped copy is unchanged, and ReadPath switches to the user copy because
    // that copy now exists.
    EXPECT_EQ(ReadFileText(file.ShippedPath()), "<catalog/>\n");
    EXPECT_EQ(file.ReadPath(), file.UserPath());
    EXPECT_EQ(ReadFileText(file.UserPath()), "<catalog kind=\"coil\"/>\n");
}

TEST(EditorDocument, NewForgetsThePathSoTheOldFileIsNotOverwritten)
{
    TempDir dir;
    WriteFileText(dir.file("a.qrd"), "[Header]\n");
    TEditorDocument doc;
    std::string text;
    doc.Load(dir.file("a.qrd"), text);
    // Cleared drops the path, so the next Save throws instead of overwriting a.qrd.
    doc.Cleared();
    EXPECT_EQ(doc.Path(), "");
    EXPECT_THROW(doc.Save("new text"), EFileWriteError);
    EXPECT_EQ(ReadFileText(dir.file("a.qrd")), "[Header]\n");
}

TEST(EditorDocument, LineCount)
{
    // A final line break starts no new line, so "a\n" counts 1 and "a\nb\n" counts 2. An empty
    // line between breaks does count, so "a\n\nb" is 3. An empty text is 0 and a lone "\n" is 1.
    const std::pair<const char*, int> cases[] = {{"", 0},       {"a", 1},  {"a\n", 1},
                                                 {"a\n\nb", 3}, {"\n", 1}, {"a\nb\n", 2}};
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(TEditorDocument::LineCount(text), lines) << text;
}
