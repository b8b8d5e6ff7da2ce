/*
 * Tests the recursive file search and its wildcard matcher. FindFiles appends to a caller's list
 * the regular files under a folder whose names match a mask, and MatchesMask decides one name
 * against one mask.
 */
#include "persist/FindFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(FindFiles, FilesFirstThenSubfoldersDepthFirstWithOrWithoutTrailingSlash)
{
    TempDir dir;
    const fs::path root = dir.path() / "Compressors";
    fs::create_directories(root / "b-maker" / "old");
    fs::create_directories(root / "a-maker");
    fs::create_directories(root / "empty.cmp"); // a folder whose name matches is no file
    for (const char* f : {"z.cmp", "A.CMP", "notes.txt", "a-maker/m1.cmp", "b-maker/m2.cmp", "b-maker/old/m0.cmp"})
        WriteFileText(root / f, "x");
    fs::create_directory_symlink(root, root / "a-maker" / "loop"); // never followed

    // Results come back as the base, a slash and the relative path, whether or not the base ends
    // in a slash.
    const std::string base = root.generic_string();
    Strings plain, slashed, flat;
    FindFiles(base, "*.cmp", plain, true);
    FindFiles(base + "/", "*.cmp", slashed, true);
    FindFiles(base, "*.cmp", flat, false);
    // Each folder lists its files first, in name order, then each subfolder in name order,
    // searched the same way. The folder "empty.cmp" is skipped, the loop link adds nothing, and
    // notes.txt fails the mask.
    const Strings expected = {base + "/A.CMP", base + "/z.cmp", base + "/a-maker/m1.cmp", base + "/b-maker/m2.cmp",
                              base + "/b-maker/old/m0.cmp"};
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(slashed, expected);
    EXPECT_EQ(flat, (Strings{base + "/A.CMP", base + "/z.cmp"}));

    // A missing or empty folder appends nothing and leaves the entries already in the list.
    Strings none = {"kept"};
    FindFiles(base + "/missing", "*.cmp", none, true);
    FindFiles("", "*.cmp", none, true);
    EXPECT_EQ(none, Strings{"kept"});
}

TEST(FindFiles, MasksMatchWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    // Matching ignores case. "?" takes one character and "*" any run, including none, so "*.*"
    // matches a name with no dot, while an empty mask matches no name here.
    const Case cases[] = {
        {"RefLib8.rdf", "*.RDF", true},
        {"RefLib8.rdf", "reflib?.rdf", true},
        {"RefLib8.rdfx", "*.rdf", false},
        {"README", "*.*", true},
        {"a.b.c", "*.c", true},
        {"abc", "a*b*c", true},
        {"acb", "a*c", false},
        {"", "*", true},
        {"x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}
