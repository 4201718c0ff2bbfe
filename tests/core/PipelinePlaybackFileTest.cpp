/*
 * Exercises the step that writes the processed image to Player.tmp in the program folder and hands
 * it to the fake player: prepareMidi for a new file, ReopenPlaybackFile for a reopen, and SaveFile
 * on its own. Each case loads bytes with LoadAsRead, then checks the written file, the player log
 * and the messages shown. A style goes to the player as its song track alone, while saving it
 * under another name keeps every chunk. A parameterised suite checks the size warning for each
 * target model.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PipelineFixtures.h"
#include "core/PreparedPlaybackFile.h"
#include "support/FakePlayer.h"
#include "support/StyleImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo::test {
namespace {

using ::testing::ElementsAre;

Bytes SmallSong() {
    return MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()}).build();
}

Bytes CasmOnly() { return Casm({Cseg({Sdec("Main A"), Ctab({})})}); }

// A style of exactly `length` bytes: song track, CASM and a filler chunk.
Bytes StyleOfLength(size_t length) {
    const Bytes base = StyleImage({Marker(0, "Main A"), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()},
                                  {CasmOnly()});
    // Chunk adds an 8-byte header, four bytes of id and four of length, so the filler is length −
    // base − 8 bytes and the image is exactly length; length must be at least base.size() + 8.
    return Concat({base, Chunk("FNRc", Bytes(length - base.size() - 8, 0))});
}

class PlaybackFile : public ::testing::Test {
protected:
    std::string PlayerTmp() const { return folder.file("Player.tmp"); }
    TempFolder folder;
    KantiboModule1 m;
    PipelineUi ui;
    FakePlayer player;
};

TEST_F(PlaybackFile, SongIsWrittenAndOpenedInThePlayer) {
    LoadAsRead(m, SmallSong(), "/songs/a.mid", false);

    EXPECT_EQ(prepareMidi(m, ui, player, folder.path()), "");

    EXPECT_EQ(FileBytes(PlayerTmp()), m.image.FileImage.bytes());
    EXPECT_THAT(player.log, ElementsAre("close", "Notify=1", "Wait=1", "open"));
    EXPECT_EQ(player.fileName, PlayerTmp());
    EXPECT_THAT(ui.status, ElementsAre("Ready-To Play, View or Save. "));
}

TEST_F(PlaybackFile, BatchRunWritesNothingAndLeavesThePlayer) {
    LoadAsRead(m, SmallSong(), "/songs/a.mid", false);
    // A batch run writes nothing and leaves the player alone, yet still reports success.
    m.player.BatchRunning = true;

    EXPECT_EQ(prepareMidi(m, ui, player, folder.path()), "");

    EXPECT_FALSE(std::filesystem::exists(PlayerTmp()));
    EXPECT_TRUE(player.log.empty());
}

TEST_F(PlaybackFile, ImageThatIsNoMidiFileNeverReopensTheOldPlaybackFile) {
    LoadAsRead(m, SmallSong(), "/songs/a.mid", false);
    ASSERT_EQ(prepareMidi(m, ui, player, folder.path()), "");
    const auto old = FileBytes(PlayerTmp());
    player.log.clear();
    // Once a good Player.tmp exists, a RIFF image fails: the player is closed, and the old file is
    // neither rewritten nor reopened.
    m.image.FileImage = ByteImage({'R', 'I', 'F', 'F', 0, 0, 0, 0});

    EXPECT_EQ(prepareMidi(m, ui, player, folder.path()), "failed");

    EXPECT_THAT(player.log, ElementsAre("close"));
    EXPECT_EQ(FileBytes(PlayerTmp()), old);
}

TEST_F(PlaybackFile, WriteFailureIsReportedAndThePlayerStaysClosed) {
    LoadAsRead(m, SmallSong(), "/songs/a.mid", false);

    // A program folder that does not exist makes the write fail; the one message names SaveFile,
    // and the player stays closed.
    EXPECT_EQ(prepareMidi(m, ui, player, folder.file("missing")), "failed");

    EXPECT_THAT(player.log, ElementsAre("close"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("SaveFile"), std::string::npos);
}

TEST_F(PlaybackFile, ViewEditIsReopenedWithoutANewOpenReport) {
    LoadAsRead(m, SmallSong(), "/songs/a.mid", false);

    // Unlike prepareMidi, a reopen skips the Notify step and adds no status line; a non-MIDI image
    // again leaves the player closed.
    EXPECT_EQ(ReopenPlaybackFile(m, ui, player, folder.path()), "");

    EXPECT_EQ(FileBytes(PlayerTmp()), m.image.FileImage.bytes());
    EXPECT_THAT(player.log, ElementsAre("close", "Wait=1", "open"));
    EXPECT_EQ(player.fileName, PlayerTmp());
    EXPECT_TRUE(ui.status.empty());

    player.log.clear();
    m.image.FileImage = ByteImage({'X'});
    EXPECT_EQ(ReopenPlaybackFile(m, ui, player, folder.path()), "failed");
    EXPECT_THAT(player.log, ElementsAre("close"));
}

TEST_F(PlaybackFile, ShorterImageLeavesNoTailOfTheLongerOne) {
    LoadAsRead(m, MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), NoteOn(0, 0, 62, 100),
                                               NoteOff(480, 0, 62), EndOfTrack()}).build(),
               "/songs/long.mid", false);
    ASSERT_EQ(SaveFile(m, ui, PlayerTmp(), folder.path()), "");
    LoadAsRead(m, SmallSong(), "/songs/a.mid", false);

    // Saving a shorter image over a longer Player.tmp must truncate it, so the file equals the
    // short song exactly.
    ASSERT_EQ(SaveFile(m, ui, PlayerTmp(), folder.path()), "");

    EXPECT_EQ(FileBytes(PlayerTmp()), SmallSong());
}

TEST_F(PlaybackFile, StyleGoesToThePlayerAsItsSongTrackAlone) {
    const Bytes style = StyleImage({Marker(0, "Main A"), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()},
                                   {CasmOnly(), Chunk("OTSc", Bytes(20, 0))});
    LoadAsRead(m, style, "/styles/a.sty", true);

    ASSERT_EQ(SaveFile(m, ui, PlayerTmp(), folder.path()), "");
    // The same image saved under a .sty name must keep every chunk, unlike Player.tmp.
    ASSERT_EQ(SaveFile(m, ui, folder.file("copy.sty"), folder.path()), "");

    const auto played = FileBytes(PlayerTmp());
    ASSERT_GE(played.size(), 25u);
    EXPECT_THAT(std::vector<uint8_t>(played.end() - 3, played.end()), ElementsAre(0xFF, 0x2F, 0x00));
    const ByteImage playedImage{std::vector<uint8_t>(played)};
    // Bytes 18 to 21 hold the track length, which must equal the file size less 22: the 14-byte
    // MThd chunk plus the 8-byte MTrk header.
    EXPECT_EQ(playedImage.be32(18), played.size() - 22);
    EXPECT_EQ(OffsetOf(played, "CASM"), -1);
    EXPECT_EQ(FileBytes(folder.file("copy.sty")), style);
}

struct SizeCase {
    const char* model;
    size_t length;
    const char* warning;  // nullptr: none
};

class StyleSizeWarning : public PlaybackFile, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(StyleSizeWarning, WarnsWhenTheStyleIsLongerThanTheModelTakes) {
    const SizeCase& c = GetParam();
    LoadAsRead(m, StyleOfLength(c.length), "/styles/a.sty", true);
    m.catalogue.TargetModel = c.model;

    ASSERT_EQ(prepareMidi(m, ui, player, folder.path()), "");

    if (c.warning) {
        EXPECT_EQ(ui.warning, c.warning);
        EXPECT_TRUE(m.EditFlags[kFlagStyleTooBig]);
    } else {
        EXPECT_FALSE(ui.warning.has_value());
        EXPECT_FALSE(m.EditFlags[kFlagStyleTooBig]);
    }
}

// PSR-2000 and PSR-550 warn at 78001 bytes, and PSR-2000 not at 78000; PSR-1500 is quiet at 100000
// and warns at 134001; PSR-740 gives a milder text at 45001; TYROS does not warn even at 200000.
// Each warning also sets kFlagStyleTooBig.
INSTANTIATE_TEST_SUITE_P(Models, StyleSizeWarning,
                         ::testing::Values(SizeCase{"PSR-2000", 78000, nullptr},
                                           SizeCase{"PSR-2000", 78001, "This style may be too large."},
                                           SizeCase{"PSR-550", 78001, "This style may be too large."},
                                           SizeCase{"PSR-1500", 100000, nullptr},
                                           SizeCase{"PSR-1500", 134001, "This style may be too large."},
                                           SizeCase{"PSR-740", 45001, "This style may be too large for some PSRs."},
                                           SizeCase{"TYROS", 200000, nullptr}),
                         [](const auto& info) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so the dash is removed, giving names such as PSR2000_78001.
                             std::string name = info.param.model;
                             std::erase(name, '-');
                             return name + "_" + std::to_string(info.param.length);
                         });

}  // namespace
}  // namespace kantibo::test
