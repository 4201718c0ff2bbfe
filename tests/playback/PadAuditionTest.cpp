/*
 * Checks that a pad audition copies a MIDI image but keeps note velocities only on the chosen
 * pad's channel, and that playPads writes the result to Pad.tmp and hands it to the player. Images
 * are built with MidiImageBuilder and compared byte for byte, so each test also pins the exact
 * output layout. Silenced notes keep their place with velocity zero, running status is written
 * out, delta times take their shortest form and anything after the end-of-track is dropped.
 * Damaged input must raise RuntimeError. Through playPads, that error becomes one message and
 * nothing plays.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileIo.h"
#include "foundation/ModuleState.h"
#include "foundation/RuntimeError.h"
#include "playback/PadAudition.h"
#include "support/FakePlayer.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

// Wraps the source bytes in a ByteImage so each test can compare plain byte vectors.
Bytes Audition(const Bytes& source, int pad) { return BuildPadAudition(ByteImage(source), pad); }

// Notes, controllers, a program change, SysEx and meta events on the four
// pad channels and on channel 5, every event with its own status byte.
std::vector<Event> PadEvents(int velocity1, int velocity2, int velocity3, int velocity4, int velocity5) {
    return {MetaText(0, 3, "Pads"), Tempo(0, 500000), SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),
            ProgramChange(0, 0, 5), Controller(0, 1, 7, 100), PitchBend(0, 2, 0x2000), ChannelAftertouch(0, 3, 40),
            NoteOn(0, 0, 60, velocity1), NoteOn(0, 1, 62, velocity2), NoteOn(0, 2, 64, velocity3),
            NoteOn(0, 3, 65, velocity4), NoteOn(0, 4, 67, velocity5), NoteOff(480, 0, 60, velocity1 ? 64 : 0),
            NoteOff(0, 1, 62, velocity2 ? 64 : 0), NoteOff(0, 2, 64, velocity3 ? 64 : 0),
            NoteOff(0, 3, 65, velocity4 ? 64 : 0), NoteOff(0, 4, 67, velocity5 ? 64 : 0), EndOfTrack()};
}

// Pad 2 keeps channel 1, the second velocity. Channel 4 is not one of the four pads, so it is
// silenced along with the other three.
TEST(PadAudition, ChosenPadKeepsItsNotesAndTheRestIsByteIdentical) {
    const Bytes source = MidiImageBuilder(480).track(PadEvents(100, 90, 80, 70, 60)).build();
    const Bytes expected = MidiImageBuilder(480).track(PadEvents(0, 90, 0, 0, 0)).build();
    EXPECT_EQ(Audition(source, 2), expected);
}

TEST(PadAudition, WithNoPadChosenEveryNoteIsSilenced) {
    const Bytes source = MidiImageBuilder(480).track(PadEvents(100, 90, 80, 70, 60)).build();
    // Pad numbers outside 1 to 4, such as 0, 5 and -1, keep no channel, so every note is silenced.
    for (int pad : {0, 5, -1}) {
        SCOPED_TRACE(pad);
        EXPECT_EQ(Audition(source, pad), MidiImageBuilder(480).track(PadEvents(0, 0, 0, 0, 0)).build());
    }
}

// Pad 2 matches channel 1, so all velocities stay. The three running-status events each gain a
// status byte, which makes the output three bytes longer and the track length follows.
TEST(PadAudition, RunningStatusIsWrittenOutAndTheLengthFollows) {
    const Bytes source = MidiImageBuilder(480)
                             .track({NoteOn(0, 1, 60, 100), Running(0, {62, 90}), Running(480, {60, 0}),
                                     Running(0, {62, 0}), EndOfTrack()})
                             .build();
    const Bytes expected = MidiImageBuilder(480)
                               .track({NoteOn(0, 1, 60, 100), NoteOn(0, 1, 62, 90), NoteOn(480, 1, 60, 0),
                                       NoteOn(0, 1, 62, 0), EndOfTrack()})
                               .build();
    const Bytes audition = Audition(source, 2);
    EXPECT_EQ(audition, expected);
    EXPECT_GT(audition.size(), source.size());
}

TEST(PadAudition, DeltaTimesAreWrittenInTheirShortestForm) {
    struct Case {
        Bytes sourceDelta;
        Bytes written;
    };
    // The bytes 0x80 0x80 0x05 read as 5, because each leading 0x80 adds only zero bits, so they
    // are rewritten as the single byte 0x05. Likewise 0x81 0x00 is 1 times 128 plus 0.
    const Case cases[] = {
        {{0x81, 0x80, 0x00}, {0x81, 0x80, 0x00}},  // 16,384
        {{0x7F}, {0x7F}},
        {{0x81, 0x00}, {0x81, 0x00}},  // 128
        {{0x80, 0x80, 0x05}, {0x05}},  // padded in the source
    };
    for (const Case& c : cases) {
        Bytes track = c.sourceDelta;
        track.insert(track.end(), {0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00});
        // The one-track header is written by hand, with division 0x01E0 = 480, so the delta bytes
        // under test reach the track exactly as given.
        Bytes image = Concat({Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}, Chunk("MTrk", track)});
        Bytes expectedTrack = c.written;
        expectedTrack.insert(expectedTrack.end(), {0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00});
        const Bytes expected =
            Concat({Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}, Chunk("MTrk", expectedTrack)});
        EXPECT_EQ(Audition(image, 1), expected);
    }
}

TEST(PadAudition, LongSysexAndTextEventsAreCopiedWhole) {
    Bytes sysex(300, 0x11);
    sysex.back() = 0xF7;
    const Bytes source = MidiImageBuilder(480)
                             .track({MetaText(0, 1, std::string(200, 'x')), SysEx(0, sysex),
                                     Raw(0, Concat({Bytes{0xF7}, Vlq(130), Bytes(130, 0x22)})),
                                     Meta(0, 0x7F, Bytes(150, 0x43)), NoteOn(0, 0, 60, 100), EndOfTrack()})
                             .build();
    // Pad 1 keeps channel 0, so nothing may change. The 300-byte SysEx, the 130-byte 0xF7 escape,
    // the 200-byte text and the 150-byte meta all need two-byte lengths and must come through
    // whole.
    EXPECT_EQ(Audition(source, 1), source);
}

TEST(PadAudition, NothingAfterEndOfTrackIsCopied) {
    const Bytes song = MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), EndOfTrack()}).build();
    // A chunk of unknown type after the track is not part of the output.
    const Bytes withTrailer = Concat({song, Chunk("XXXX", {1, 2, 3})});
    EXPECT_EQ(Audition(withTrailer, 1), song);
}

TEST(PadAudition, DamagedTrackIsRefused) {
    const Bytes good = MidiImageBuilder(480).track({NoteOn(0, 0, 60, 100), EndOfTrack()}).build();
    Bytes truncated = good;
    // The 14-byte header and the 8-byte chunk header take 22 bytes, so 24 bytes leave only the
    // delta and the 0x90 status.
    truncated.resize(24);  // a note-on cut after its status byte
    // Data bytes with no status before them, the status 0xF4 and a header cut to three bytes are
    // all refused.
    const Bytes dataWithoutStatus = MidiImageBuilder(480).track({Raw(0, {60, 100}), EndOfTrack()}).build();
    const Bytes undefinedStatus = MidiImageBuilder(480).track({Raw(0, {0xF4}), EndOfTrack()}).build();
    for (const Bytes& damaged : {truncated, dataWithoutStatus, undefinedStatus, Bytes{'M', 'T', 'h'}})
        EXPECT_THROW(Audition(damaged, 1), RuntimeError);
}

// Each test gets a fresh temporary folder, module state, recording UI port and fake player.
class PlayPads : public ::testing::Test {
protected:
    TempFolder folder;
    KantiboModule1 m;
    RecordingUiPort ui;
    FakePlayer player;
};

TEST_F(PlayPads, WritesPadTmpAndPlaysItWaiting) {
    m.image.FileImage = ByteImage(MidiImageBuilder(480).track(PadEvents(100, 90, 80, 70, 60)).build());
    // An empty return means success, and the audition is written into the folder passed in.
    EXPECT_EQ(playPads(m, ui, player, folder.path(), 2), "");
    const std::string padTmp = folder.file("Pad.tmp");
    EXPECT_EQ(ReadWholeFile(padTmp), MidiImageBuilder(480).track(PadEvents(0, 90, 0, 0, 0)).build());
    EXPECT_EQ(player.fileName, padTmp);
    // The player log records property settings and commands in call order. The expected order is
    // notifications off and a close, then waiting on for the open and for the play.
    const std::vector<std::string> expected = {"Notify=0", "close", "Notify=0", "Wait=1", "open", "Wait=1", "play"};
    EXPECT_EQ(player.log, expected);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlayPads, DamagedPadIsReportedAndNothingPlays) {
    Bytes damaged = MidiImageBuilder(480).track(PadEvents(100, 90, 80, 70, 60)).build();
    damaged.resize(40);
    m.image.FileImage = ByteImage(damaged);
    // Cutting the image at 40 bytes ends it inside the track. playPads then returns "failed",
    // shows one message naming playSingleSection, sends no command and leaves no Pad.tmp behind.
    EXPECT_EQ(playPads(m, ui, player, folder.path(), 1), "failed");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("playSingleSection"), std::string::npos);
    EXPECT_TRUE(player.commands.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("Pad.tmp")));
}

}  // namespace
}  // namespace kantibo
