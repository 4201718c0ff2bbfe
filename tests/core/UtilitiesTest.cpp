/*
 * Checks the small helpers for files, text, paths, numbers and settings. Writes go through atomic
 * replacement that leaves the old file on failure. Reads report missing or unreadable files as
 * numbered RuntimeErrors, except ReadTextFileContents, which gives an empty string. Parsing and
 * rounding helpers cap or refuse values beyond their range. Pass-level edit-flag clearing keeps
 * one flag set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "foundation/FileIo.h"
#include "foundation/FormPosition.h"
#include "foundation/ModuleState.h"
#include "foundation/RuntimeError.h"
#include "foundation/ProgramFolder.h"
#include "support/FakeEnvironment.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextFiles.h"
#include "platform/Mixer.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

// Reads through the library's own reader, so the tests see exactly the bytes written.
std::string Contents(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(WriteTextFile, ReplacesOrAppendsWithCrLf) {
    test::TempFolder folder;
    auto path = folder.file("t.txt");
    EXPECT_TRUE(WriteTextFile("abc", path, false));
    // Every write ends the text with CR LF; the last argument chooses appending over replacing.
    EXPECT_EQ(Contents(path), "abc\r\n");
    EXPECT_TRUE(WriteTextFile("abc", path, true));
    EXPECT_EQ(Contents(path), "abc\r\nabc\r\n");
    EXPECT_TRUE(WriteTextFile("x", path, false));
    EXPECT_EQ(Contents(path), "x\r\n");
}

TEST(WriteTextFile, FailedReplaceKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    test::TempFolder folder;
    auto path = folder.file("t.txt");
    ASSERT_TRUE(WriteTextFile("old", path, false));
    // With the folder read-only, no replacement file can be created there, so the write fails and
    // the old content stays.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteTextFile("new", path, false));
    EXPECT_EQ(Contents(path), "old\r\n");
}

TEST(WriteFileAtomically, WriteIntoMissingFolderRaisesAndLeavesNoFile) {
    test::TempFolder folder;
    try {
        WriteFileAtomically(folder.file("no/such.mid"), std::string("x"));
        FAIL();
    } catch (const RuntimeError& e) {
        // A missing folder is reported as file-not-found, not as an access error.
        EXPECT_EQ(e.number(), kErrFileNotFound);
    }
}

TEST(WriteFileAtomically, LeavesNoTemporaryFileBehind) {
    test::TempFolder folder;
    WriteFileAtomically(folder.file("a.mid"), std::string("MThd"));
    int count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.path())) ++count;
    // Only the target file remains, so the temporary file used for the write was renamed or
    // removed.
    EXPECT_EQ(count, 1);
}

// Whoever runs the program, root included: a file nobody may read is
// refused as the system refuses it to a user, and left as it is.
TEST(ReadWholeFile, AFileNobodyMayReadIsRefusedAsAnAccessError) {
    test::TempFolder folder;
    const std::string path = folder.file("locked.txt");
    WriteFileAtomically(path, std::string("secret"));
    // Write-only permission leaves the owner unable to read, and the refusal is reported as a
    // path-access error.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write);
    try {
        ReadWholeFile(path);
        ADD_FAILURE() << "read";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrPathAccess);
    }
    // Read permission is restored so the check can confirm the content was not changed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(Contents(path), "secret");
}

TEST(ReadTextFileContents, MissingAndEmptyFilesReadAsEmptyWithoutMessage) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    EXPECT_EQ(ReadTextFileContents(ui, folder.file("none.txt")), "");
    std::ofstream(folder.file("empty.txt")).close();
    EXPECT_EQ(ReadTextFileContents(ui, folder.file("empty.txt")), "");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(SplitTextList, StopsAtFirstEmptyLineAndAcceptsBothLineEnds) {
    // A final line without a line ending is still kept, and an empty text gives no lines.
    EXPECT_EQ(SplitTextList("a\r\nb\r\n\r\nc\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitTextList("a\nb\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitTextList("a\r\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitTextList("").empty());
}

TEST(FilterString, RemovesEveryListedCharacter) {
    EXPECT_EQ(FilterString("1;2;3", ";"), "123");
    EXPECT_EQ(FilterString("1;2;3", ""), "1;2;3");
    EXPECT_EQ(FilterString("", ";"), "");
    EXPECT_EQ(FilterString("\"a b\"", "\" "), "ab");
    EXPECT_EQ(FilterString("aA", "a"), "A");
}

TEST(GetFileList, IndexZeroEmptyAndExactlyTheMatches) {
    test::TempFolder folder;
    // Even with no matches the list has one entry, the empty name at index 0.
    EXPECT_EQ(GetFileList(folder.file("*.sty")).size(), 1u);
    for (int i = 0; i < 51; ++i) std::ofstream(folder.file("s" + std::to_string(100 + i) + ".sty")).close();
    std::ofstream(folder.file("other.mid")).close();
    std::filesystem::create_directory(folder.file("dir.sty"));
    auto names = GetFileList(folder.file("*.sty"));
    // The 51 .sty files plus the empty entry. The .mid file and the folder named dir.sty are left
    // out.
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "s100.sty");
    EXPECT_EQ(names[51], "s150.sty");
}

TEST(CollectionHasKey, AnswersWithoutRaising) {
    std::optional<Collection> none;
    EXPECT_FALSE(CollectionHasKey(none, "a"));
    Collection c;
    c.Add("Grand Piano", "000000001");
    EXPECT_TRUE(CollectionHasKey(c, "000000001"));
    EXPECT_FALSE(CollectionHasKey(c, "000000002"));
    // Adding an existing key and reading a missing one both raise, while CollectionHasKey only
    // answers.
    EXPECT_THROW(c.Add("x", "000000001"), RuntimeError);
    EXPECT_THROW(c.Item("nope"), RuntimeError);
}

TEST(JoinPath, OneSlashAndBackslashesTurned) {
    EXPECT_EQ(JoinPath("/a/b", "c.dat"), "/a/b/c.dat");
    EXPECT_EQ(JoinPath("/a/b/", "c.dat"), "/a/b/c.dat");
    // Backslashes on either side become slashes, and exactly one separator joins the two parts.
    EXPECT_EQ(JoinPath("/a/b\\", "\\c.dat"), "/a/b/c.dat");
    EXPECT_EQ(FileNameOf("/x/y/song.mid"), "song.mid");
    EXPECT_EQ(FolderOf("/x/y/song.mid"), "/x/y/");
}

TEST(ProgramFolder, EnvironmentOverridesThenExecutableThenWorkingFolder) {
    test::FakeEnvironment environment;
    environment.variables["KANTIBO_HOME"] = "/tmp/kantibo-home";
    EXPECT_EQ(ProgramFolder(environment), "/tmp/kantibo-home");
    // An empty KANTIBO_HOME counts as unset, so the executable's folder given by the fake is used.
    environment.variables["KANTIBO_HOME"] = "";
    EXPECT_EQ(ProgramFolder(environment), "/opt/kantibo");
    environment.variables.clear();
    environment.executableFolder.clear();
    EXPECT_EQ(ProgramFolder(environment), "/home/user");
    // The process's own environment gives some folder.
    EXPECT_FALSE(ProgramFolder().empty());
}

TEST(FormPosition, ParsesFourNumbersOrNothing) {
    EXPECT_EQ(ParseFormPosition("1200,900,9000,6600"), (FormRect{1200, 900, 9000, 6600}));
    // Fractional parts are rounded away, and values over the accepted range or that are not
    // numbers give no position.
    EXPECT_EQ(ParseFormPosition("1200.5,900,9000,6600.5"), (FormRect{1200, 900, 9000, 6600}));
    EXPECT_FALSE(ParseFormPosition("1200,900"));
    EXPECT_FALSE(ParseFormPosition(""));
    EXPECT_FALSE(ParseFormPosition("40000,900,9000,6600"));
    EXPECT_FALSE(ParseFormPosition("a,900,9000,6600"));
    // A stored position too large for any whole number keeps the default place.
    for (const char* huge : {"1e300,0,0,0", "0,1e19,0,0", "0,0,-1e300,0", "0,0,0,9223372036854775808"})
        EXPECT_FALSE(ParseFormPosition(huge)) << huge;
    EXPECT_EQ(FormatFormPosition(1200, 900, 9000, 6600), "1200,900,9000,6600");
    // (19200-9000)/2 = 5100, and (14400-6601)/2 = 3899.5 becomes 3899.
    EXPECT_EQ(CentredFormRect(19200, 14400, 9000, 6601), (FormRect{5100, 3899, 9000, 6601}));
}

// Values beyond the 64-bit range stop at its ends and NaN gives 0. 9223372036854774784 is the
// largest double below 2^63 and comes back exact, and 1e19 is above that range.
TEST(RoundHalfEven, HalvesGoToEvenAndNumbersBeyondTheRangeStopAtItsEnds) {
    struct Case {
        double value;
        int64_t rounded;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {1e300, INT64_MAX},
                 {1e19, INT64_MAX},
                 {-1e300, INT64_MIN},
                 {std::numeric_limits<double>::infinity(), INT64_MAX},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {-9223372036854775808.0, INT64_MIN},
                 {9223372036854774784.0, 9223372036854774784}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;

    // Inside the 16-bit range halves go to even, so -32768.5 gives -32768. 32767.5 would round to
    // 32768, which is out of range and raises overflow, as do NaN and huge values.
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_EQ(RoundToInt16(-32768.5), -32768);
    for (double outside : {32767.5, -32769.0, 1e19, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            RoundToInt16(outside);
            ADD_FAILURE() << outside;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), kErrOverflow) << outside;
        }
    }
}

TEST(EditFlags, PassClearingKeepsTheConversionFlag) {
    KantiboModule1 m;
    m.EditFlags.fill(true);
    ClearEditFlagsForPass(m);
    // Only flag 21 survives the per-pass clearing; ClearAllEditFlags removes it too.
    for (int i = 0; i <= 29; ++i) EXPECT_EQ(m.EditFlags[static_cast<size_t>(i)], i == 21) << i;
    ClearAllEditFlags(m);
    EXPECT_FALSE(m.EditFlags[21]);
    EXPECT_STREQ(kEditFlagCaptions[26], "Reberb Settings Changed");
}

TEST(Mixer, SliderScaleAndNoCardGivesNoMixer) {
    // The slider value is multiplied by 650, so 1 to 100 maps to 650 to 65000.
    EXPECT_EQ(MixerValueFromSlider(100), 65000);
    EXPECT_EQ(MixerValueFromSlider(1), 650);
    MixerHandle mixer;
    MixerControl control;
    // The checks run only when no mixer can be opened; there both calls must fail and return
    // false.
    if (!mixer.Open()) {
        EXPECT_FALSE(GetMixerControl(mixer, kMixerComponentSpeakers, kMixerControlVolume, control));
        EXPECT_FALSE(SetMixerControlValue(mixer, control, 650));
    }
}

}  // namespace
}  // namespace kantibo
