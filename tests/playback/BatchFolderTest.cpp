/*
 * Checks the rules for the batch output folder: which paths count as roots, how a folder is made
 * together with its missing parents, and how a remembered, browsed or newly made folder is kept,
 * refused or forgotten in Options. Each function answers with std::nullopt or a message string.
 * Options.BatchFolder changes only when a folder is actually chosen, made or found gone on load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/ModuleState.h"
#include "playback/BatchFolder.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::TempFolder;

TEST(BatchFolder, RootsAreRecognised) {
    struct Case {
        const char* path;
        bool root;
    };
    // Only the forms marked true count as roots; "D:\\", the empty path and relative names do not.
    const Case cases[] = {
        {"/", true}, {"//", true}, {"/.", true}, {"C:\\", true},
        {"/tmp", false}, {"/tmp/out/", false}, {"D:\\", false}, {"", false}, {"out", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRootFolder(c.path), c.root) << c.path;
}

TEST(BatchFolder, CreateFolderMakesEveryMissingParent) {
    TempFolder folder;
    const std::string deep = folder.file("A/B/C");
    EXPECT_TRUE(CreateFolder(deep));
    EXPECT_TRUE(DirExists(folder.file("A/B")));
    EXPECT_TRUE(DirExists(deep));
    EXPECT_TRUE(CreateFolder(deep));  // already there: nothing to do
}

TEST(BatchFolder, CreateFolderRefusesWhatItCannotMake) {
    TempFolder folder;
    const std::string file = folder.file("plain");
    { std::ofstream(file) << "x"; }
    EXPECT_FALSE(CreateFolder(""));
    EXPECT_FALSE(CreateFolder("NoSlashAtAll"));      // would land wherever the program runs
    EXPECT_FALSE(CreateFolder(file + "/under"));     // a file stands where a parent should be
    EXPECT_FALSE(DirExists(file));
    EXPECT_FALSE(DirExists(folder.file("missing")));
}

TEST(BatchFolder, RememberedFolderThatIsGoneIsForgottenOnLoad) {
    TempFolder folder;
    Options options;
    options.BatchFolder = folder.file("gone");
    // A remembered folder that no longer exists is cleared, so the next output check asks for a
    // folder to be chosen.
    EXPECT_EQ(BatchFolderOnLoad(options), "");
    EXPECT_EQ(options.BatchFolder, "");
    EXPECT_EQ(OutputFolderRefusal(options.BatchFolder), kSelectOutputFolder);

    options.BatchFolder = folder.path();
    EXPECT_EQ(BatchFolderOnLoad(options), folder.path());
    EXPECT_EQ(OutputFolderRefusal(options.BatchFolder), std::nullopt);
}

TEST(BatchFolder, BrowsingToARootIsRefusedAndCancelChangesNothing) {
    Options options;
    options.BatchFolder = "/music/out";
    // An empty choice is a cancel: no message and no change; a root is refused with a message and
    // the old folder stays.
    EXPECT_EQ(ChooseBatchFolder(options, ""), std::nullopt);
    EXPECT_EQ(options.BatchFolder, "/music/out");
    EXPECT_EQ(ChooseBatchFolder(options, "/"), kPickOtherThanRoot);
    EXPECT_EQ(options.BatchFolder, "/music/out");
    EXPECT_EQ(ChooseBatchFolder(options, "/music/other"), std::nullopt);
    EXPECT_EQ(options.BatchFolder, "/music/other");
    EXPECT_EQ(OutputFolderRefusal("/"), kPickOtherThanRoot);
    EXPECT_EQ(OutputFolderRefusal("C:\\"), kPickOtherThanRoot);
}

TEST(BatchFolder, MakeFolderAnswers) {
    TempFolder folder;
    Options options;
    options.BatchFolder = folder.path();
    // An empty name answers nothing; an existing folder or a name with no slash is refused, and
    // BatchFolder is left alone.
    EXPECT_EQ(MakeBatchFolder(options, ""), std::nullopt);
    EXPECT_EQ(MakeBatchFolder(options, folder.path()), "This folder already exists. Use another name.");
    EXPECT_EQ(MakeBatchFolder(options, "NoSlash"), "Created folder failed");
    EXPECT_EQ(options.BatchFolder, folder.path());

    const std::string made = folder.file("x/y");
    // On success the message names the new path, and BatchFolder switches to it.
    EXPECT_EQ(MakeBatchFolder(options, made), "Created folder " + made);
    EXPECT_EQ(options.BatchFolder, made);
    EXPECT_TRUE(DirExists(made));
}

}  // namespace
}  // namespace kantibo
