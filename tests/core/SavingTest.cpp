/*
 * Checks the file names a save proposes and the SaveStyle paths: a dialog save, a batch save into
 * the options' folder, a save to a removable disk, and audio handed to the player. The fixture
 * loads either a one-note song or a style whose last chunk is a 12-byte settings chunk. The fake
 * player and dialogs record what was asked, proposed and commanded. SaveStyle returns "" when it
 * ends without a write error, even when it refuses or is cancelled, and "failed" otherwise.
 */
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PipelineFixtures.h"
#include "core/Saving.h"
#include "support/FakeFileDialogs.h"
#include "support/FakePlayer.h"
#include "support/StyleImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo::test {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

struct NameCase {
    const char* name;
    const char* iconId;
    const char* expected;
};

// The icon id goes in front of the extension. A four-character dotted part just before the
// extension, such as S100, t001 or even Song, is taken as an old id and replaced, while Tune5
// stays. An empty id only drops the old one, and in these cases dots in folder names are left
// alone.
TEST(SavedName, IconIdGoesInFrontOfTheExtension) {
    const NameCase cases[] = {
        {"D:/S/Pop.sty", "S142", "D:/S/Pop.S142.sty"},
        {"D:/S/Pop.S100.sty", "S142", "D:/S/Pop.S142.sty"},
        {"D:/S/Pop.t001.sty", "S142", "D:/S/Pop.S142.sty"},
        {"D:/S/Pop.sty", "", "D:/S/Pop.sty"},
        {"D:/S/Pop.S100.sty", "", "D:/S/Pop.sty"},
        {"My.Song.sty", "S142", "My.S142.sty"},
        {"My.Tune5.sty", "S142", "My.Tune5.S142.sty"},
        {"/music/old.sets/Pop.sty", "S142", "/music/old.sets/Pop.S142.sty"},
        {"/music/my.t/Po.sty", "S142", "/music/my.t/Po.S142.sty"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameWithIconId(c.name, c.iconId), c.expected) << c.name;
}

// A style keeps its extension, lowercased, only for the models paired with it here; for every
// other pairing it becomes .sty.
TEST(SavedName, StyleExtensionFollowsTheTargetModel) {
    const NameCase cases[] = {
        {"a.prs", "TYROS", "a.prs"},       {"a.prs", "TYROS2", "a.prs"},     {"a.pst", "PSR-S900", "a.pst"},
        {"a.sst", "PSR-9000", "a.sst"},    {"a.SST", "PSR-9000", "a.sst"},   {"a.prs", "PSR-9000", "a.sty"},
        {"a.prs", "PSR-2000", "a.sty"},    {"a.bcs", "PSR-740", "a.sty"},    {"a.sst", "XG Sound Card", "a.sty"},
    };
    for (const auto& c : cases) EXPECT_EQ(StyleNameForModel(c.name, c.iconId), c.expected) << c.name << c.iconId;
}

class Saving : public ::testing::Test {
protected:
    // Saving is refused while playing, so each test starts stopped unless it says otherwise.
    void SetUp() override {
        m.player.Stopped = true;
        m.catalogue.TargetModel = "TYROS";
        song = MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()}).build();
        casm = Casm({Cseg({Sdec("Main A"), Ctab({})})});
        // The settings chunk is 12 bytes of 7 placed last, so its 8-byte header and body make up
        // the 20 bytes that StyleWithoutOts cuts off.
        style = StyleImage({Marker(0, "Main A"), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()},
                           {casm, Chunk("OTSc", Bytes(12, 7))});
    }
    void LoadSong(const std::string& path) {
        LoadAsRead(m, song, path, false);
        m.file.LoadedFile = path;
    }
    void LoadStyle(const std::string& path) {
        LoadAsRead(m, style, path, true);
        m.file.LoadedFile = path;
        // The header chunk takes 14 bytes and the track tag four more, so the first track's length
        // is read from offset 18.
        m.image.TrackLength = static_cast<int32_t>(m.image.FileImage.be32(18));
    }
    std::string Save(const std::string& name, const std::string& mode) {
        return SaveStyle(m, ui, player, dialogs, name, mode);
    }
    // The style as it is saved for a model that cannot hold the settings chunk.
    Bytes StyleWithoutOts() const {
        return Bytes(style.begin(), style.begin() + static_cast<int64_t>(style.size() - 20));
    }

    TempFolder folder;
    KantiboModule1 m;
    PipelineUi ui;
    FakePlayer player;
    FakeFileDialogs dialogs;
    Bytes song, casm, style;
};

// A refused save still returns "", shows its message and opens no dialog.
TEST_F(Saving, RefusedWhilePlaying) {
    LoadSong(folder.file("a.mid"));
    m.player.Stopped = false;
    dialogs.chosenPath = folder.file("b.mid");

    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "");

    EXPECT_THAT(ui.messages, ElementsAre("Please wait until the playing stops before saving"));
    EXPECT_TRUE(dialogs.proposed.empty());
    EXPECT_FALSE(fs::exists(folder.file("b.mid")));
}

// The proposed name is the loaded path with the icon id. After writing, the chosen file becomes
// both the loaded and the current file, and its folder is remembered with a trailing slash for the
// next dialog.
TEST_F(Saving, DialogWritesTheImageAndMakesTheSavedFileTheLoadedOne) {
    LoadSong("/songs/a.mid");
    m.style.IconId = "S142";
    dialogs.chosenPath = folder.file("b.mid");

    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "");

    EXPECT_THAT(dialogs.proposed, ElementsAre("/songs/a.S142.mid"));
    EXPECT_EQ(FileBytes(folder.file("b.mid")), song);
    EXPECT_THAT(ui.status, ElementsAre("b.mid saved! "));
    EXPECT_EQ(ui.fileName, "b.mid");
    EXPECT_EQ(m.file.LoadedFile, folder.file("b.mid"));
    EXPECT_EQ(m.file.CurrentFile, folder.file("b.mid"));
    EXPECT_EQ(m.file.SaveFolder, folder.path() + "/");
    EXPECT_TRUE(dialogs.questions.empty());
}

// When SaveFolder is an existing folder, it replaces the loaded file's folder in the proposed
// path.
TEST_F(Saving, NextDialogStartsInTheFolderOfTheLastOne) {
    LoadSong("/songs/a.mid");
    fs::create_directory(folder.file("saved"));
    m.file.SaveFolder = folder.file("saved") + "/";

    Save(m.file.LoadedFile, "no");

    EXPECT_THAT(dialogs.proposed, ElementsAre(folder.file("saved") + "/a.mid"));
}

// The last dialog's folder, removed since, or a file in its place: the
// dialog starts at the file itself, as the first one does.
TEST_F(Saving, ADialogWhoseLastFolderIsGoneStartsAtTheFileItself) {
    LoadSong("/songs/a.mid");
    WriteBytes(folder.file("a file"), {'x'});
    for (const std::string& gone : {folder.file("removed") + "/", folder.file("a file") + "/"}) {
        m.file.SaveFolder = gone;
        dialogs.proposed.clear();
        Save(m.file.LoadedFile, "no");
        EXPECT_THAT(dialogs.proposed, ElementsAre("/songs/a.mid")) << gone;
    }
}

// With no path chosen nothing is written. Yet the settings chunk is already gone from the image,
// kFlagRemovedOts is set, and the proposed name's folder is remembered.
TEST_F(Saving, CancelWritesNothingButAStyleForAModelWithoutSettingsHasLostThem) {
    LoadStyle("/styles/a.prs");
    m.catalogue.TargetModel = "PSR-550";

    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "");

    EXPECT_THAT(dialogs.proposed, ElementsAre("/styles/a.sty"));
    EXPECT_EQ(m.file.SaveFolder, "/styles/");
    EXPECT_EQ(m.image.FileImage.bytes(), StyleWithoutOts());
    EXPECT_TRUE(m.EditFlags[kFlagRemovedOts]);
    EXPECT_EQ(m.file.LoadedFile, "/styles/a.prs");
}

// Overwriting asks first; declining leaves the old bytes and still returns "".
TEST_F(Saving, ReplacingAnExistingFileIsAskedAndCancelKeepsIt) {
    LoadSong("/songs/a.mid");
    WriteBytes(folder.file("b.mid"), {1, 2, 3});
    dialogs.chosenPath = folder.file("b.mid");
    dialogs.answerOk = false;

    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "");
    EXPECT_THAT(dialogs.questions, ElementsAre("This will replace existing file"));
    EXPECT_EQ(FileBytes(folder.file("b.mid")), (Bytes{1, 2, 3}));

    dialogs.answerOk = true;
    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "");
    EXPECT_EQ(FileBytes(folder.file("b.mid")), song);
}

// The read-only file makes the write fail with the read-only text. The old bytes and the loaded
// file stay, and no saved status is shown.
TEST_F(Saving, FailedWriteKeepsTheOldFileAndIsReported) {
    LoadSong("/songs/a.mid");
    WriteBytes(folder.file("locked.mid"), {1, 2, 3});
    fs::permissions(folder.file("locked.mid"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    dialogs.chosenPath = folder.file("locked.mid");

    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "failed");

    EXPECT_EQ(FileBytes(folder.file("locked.mid")), (Bytes{1, 2, 3}));
    EXPECT_THAT(ui.messages,
                ElementsAre("File may have read-only attribute. Change attribute or choose another name."));
    EXPECT_EQ(m.file.LoadedFile, "/songs/a.mid");
    EXPECT_TRUE(ui.status.empty());
}

// Only the models marked keepsSettings get the whole style; the others lose its last 20 bytes. The
// flag is cleared by hand each round because a save sets it but does not clear it.
TEST_F(Saving, StyleKeepsOrLosesItsSettingsByModel) {
    struct Case {
        const char* model;
        const char* written;
        bool keepsSettings;
    };
    const Case cases[] = {{"PSR-2000", "a.sty", true}, {"PSR-740", "a.sty", false}, {"TYROS", "a.prs", true},
                          {"PSR-9000", "a.sty", false}};
    m.options.BatchFolder = folder.path();
    for (const auto& c : cases) {
        LoadStyle("/styles/a.prs");
        m.catalogue.TargetModel = c.model;
        EXPECT_EQ(Save("a.prs", "batch"), "") << c.model;
        EXPECT_EQ(FileBytes(folder.file(c.written)), c.keepsSettings ? style : StyleWithoutOts()) << c.model;
        EXPECT_EQ(m.EditFlags[kFlagRemovedOts], !c.keepsSettings) << c.model;
        m.EditFlags[kFlagRemovedOts] = false;
    }
}

// A batch save writes under the name it is given, with no icon id. It overwrites without a
// question and shows no status.
TEST_F(Saving, BatchReplacesAnExistingFileWithoutAskingAndKeepsTheName) {
    LoadSong("/songs/a.mid");
    m.style.IconId = "S142";
    m.options.BatchFolder = folder.path();
    WriteBytes(folder.file("a.mid"), Bytes(500, 9));

    EXPECT_EQ(Save("a.mid", "batch"), "");

    EXPECT_EQ(FileBytes(folder.file("a.mid")), song);
    EXPECT_TRUE(dialogs.proposed.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(ui.status.empty());
}

// The working folder is moved to the temp folder so that a write relative to it would show up
// there. The refusal is reported through the general error text, which names SaveStyle.
TEST_F(Saving, BatchWithoutAnOutputFolderIsRefused) {
    LoadSong("/songs/a.mid");
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());

    const std::string result = Save("a.mid", "batch");
    fs::current_path(before);

    EXPECT_EQ(result, "failed");
    EXPECT_FALSE(fs::exists(folder.file("a.mid")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("SaveStyle"), std::string::npos);
}

// A batch folder that does not exist makes the save fail with a single message.
TEST_F(Saving, BatchIntoAMissingFolderFails) {
    LoadSong("/songs/a.mid");
    m.options.BatchFolder = folder.file("gone");

    EXPECT_EQ(Save("a.mid", "batch"), "failed");
    EXPECT_EQ(ui.messages.size(), 1u);
}

// Audio is not written by this code: the player is given the target path and a save command.
TEST_F(Saving, BatchAudioIsSavedByThePlayer) {
    m.file.IsAudio = true;
    m.options.BatchFolder = folder.path();

    EXPECT_EQ(Save("take.wav", "batch"), "");

    EXPECT_EQ(player.fileName, folder.file("take.wav"));
    EXPECT_THAT(player.commands, ElementsAre("save"));
}

// A player error is reported as the internal disk error text in both batch and dialog saves, and
// the loaded file stays.
TEST_F(Saving, AudioThePlayerCouldNotCopyIsReportedAndNotSaved) {
    m.file.IsAudio = true;
    m.file.LoadedFile = "/music/take.wav";
    m.options.BatchFolder = folder.path();
    dialogs.chosenPath = folder.file("copy.wav");
    player.lastError = "The device could not write the file";

    EXPECT_EQ(Save("take.wav", "batch"), "failed");
    EXPECT_EQ(Save(m.file.LoadedFile, "no"), "failed");

    EXPECT_THAT(ui.messages, ElementsAre("Internal disk error.", "Internal disk error."));
    EXPECT_TRUE(ui.status.empty());
    EXPECT_EQ(m.file.LoadedFile, "/music/take.wav");
}

// KANTIBO_HOME points at an empty temp folder for this save. It is put back before any check runs,
// so a failed check cannot leave it changed.
TEST_F(Saving, PadIsRewrittenByTheMidiLibraryOnceWritten) {
    TempFolder programFolder;
    const char* home = std::getenv("KANTIBO_HOME");
    const std::string savedHome = home ? home : "";
    setenv("KANTIBO_HOME", programFolder.path().c_str(), 1);
    LoadSong("/pads/Pad1.pad");
    m.file.IsPad = true;
    m.options.BatchFolder = folder.path();

    const std::string result = Save("Pad1.pad", "batch");
    if (home) setenv("KANTIBO_HOME", savedHome.c_str(), 1);
    else unsetenv("KANTIBO_HOME");

    EXPECT_EQ(result, "");
    const auto saved = FileBytes(folder.file("Pad1.pad"));
    ASSERT_GT(saved.size(), 14u);
    // Byte 9 is the low byte of the header's format field, so the pad is saved as a format 1 file.
    EXPECT_EQ(saved[9], 1);
}

// A save to the removable disk overwrites without asking and does not change the loaded file.
TEST_F(Saving, FloppyWritesToTheRemovableDisk) {
    LoadSong("/songs/a.mid");
    dialogs.removableFolder = folder.path();
    WriteBytes(folder.file("a.mid"), Bytes(500, 9));

    EXPECT_EQ(Save(m.file.LoadedFile, "floppy"), "");

    EXPECT_EQ(FileBytes(folder.file("a.mid")), song);
    EXPECT_THAT(ui.status, ElementsAre("a.mid saved to floppy! "));
    EXPECT_EQ(m.file.LoadedFile, "/songs/a.mid");
}

// With no removable folder from the dialogs, the save fails with the insert-disk text.
TEST_F(Saving, FloppyWithoutADiskAsksForOne) {
    LoadSong("/songs/a.mid");

    EXPECT_EQ(Save(m.file.LoadedFile, "floppy"), "failed");
    EXPECT_THAT(ui.messages, ElementsAre("Insert a disk in the drive "));
}

// Audio is refused for the removable disk with a message, returns "", and the player is given no
// command.
TEST_F(Saving, AudioIsTooLargeForTheFloppy) {
    m.file.IsAudio = true;
    dialogs.removableFolder = folder.path();

    EXPECT_EQ(Save("/music/take.wav", "floppy"), "");
    EXPECT_THAT(ui.messages, ElementsAre("Floppy disks are too small for this media type."));
    EXPECT_TRUE(player.commands.empty());
}

}  // namespace
}  // namespace kantibo::test
