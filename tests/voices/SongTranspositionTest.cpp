// The voice view's transposition as a whole, with the read pass of the
// pipeline as its hooks: notes, key signatures, KeyName and the order of
// the steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ReadPass.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "voices/KeySignatureNames.h"
#include "voices/SongTransposition.h"
#include "voices/TrackNoteWalk.h"

namespace kantibo {
namespace {

using namespace test;

// Load runs a read pass first, so the offsets and KeyName that TransposeSong works from exist
// before it is called. Each hook records its name in calls, and the two reread hooks also run a
// real read pass.
struct TranspositionFixture : ::testing::Test {
    void Load(const Bytes& song) {
        m.image.FileImage = ByteImage(song);
        m.file.LoadedFile = "/songs/song.mid";
        ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
        hooks.stopPlayback = [this] { calls.push_back("stop"); };
        // The shift reaches this pass only through TrackPassSettings.SemitoneShift, and the
        // recorded semitones let a test check which shift was requested.
        hooks.shiftedReread = [this](KantiboModule1& state, UiPort& port, int semitones) {
            calls.push_back("shifted " + std::to_string(semitones));
            TrackPassSettings settings;
            settings.SemitoneShift = semitones;
            ProcessMidiTrack(state, port, PassMode::Read, settings);
        };
        // This records KeyName at the moment of the call, so a test can see that the new key name
        // is already set when the playback file is prepared.
        hooks.preparePlaybackFile = [this] { calls.push_back("prepare " + m.song.KeyName); };
        hooks.reread = [this](KantiboModule1& state, UiPort& port) {
            calls.push_back("read");
            // The reread succeeds only when the read pass returns an empty error text, the same
            // check Load asserts for the first pass.
            return ProcessMidiTrack(state, port, PassMode::Read).empty();
        };
    }

    std::vector<int> Notes(int channel) {
        std::vector<int> notes;
        ForEachNoteEvent(m.image.FileImage, [&](const NoteEventRef& event) {
            // Channels compare one-based here, so Notes(1) collects channel 0 events. Each note
            // adds two entries, one for its note on and one for its note off, taken from the byte
            // at noteOffset.
            if (event.channel == channel) notes.push_back(m.image.FileImage.at(event.noteOffset));
        });
        return notes;
    }

    std::vector<int> KeySignatures() const {
        std::vector<int> sharps;
        // SignedSharps turns the stored byte into a signed count, so flats come out negative, for
        // example -3 for three flats.
        for (int32_t offset : m.voice.KeySigOffsets) sharps.push_back(SignedSharps(m.image.FileImage.at(offset)));
        return sharps;
    }

    KantiboModule1 m;
    RecordingUiPort ui;
    VoiceEditHooks hooks;
    std::vector<std::string> calls;
};

TEST_F(TranspositionFixture, MovesTheSongAndItsKeySignaturesButNotTheDrums) {
    Load(MidiImageBuilder()
             .track({KeySignature(0, 2, false), NoteOn(0, 0, 60, 100), NoteOn(0, 9, 36, 100), NoteOn(0, 15, 126, 90),
                     NoteOff(480, 0, 60), NoteOff(0, 9, 36), NoteOff(0, 15, 126), KeySignature(0, -3, true),
                     NoteOn(0, 8, 40, 100), NoteOff(480, 8, 40), EndOfTrack()})
             .build());
    // With +2 semitones, 2 sharps become 4 and 3 flats become 1 flat. Note 126 + 2 = 128 is past
    // 127, so it drops an octave to 116. Notes on one-based channels 9 and 10 stay where they
    // were.
    ASSERT_TRUE(TransposeSong(m, ui, 2, hooks));
    EXPECT_EQ(Notes(1), (std::vector<int>{62, 62}));
    EXPECT_EQ(Notes(10), (std::vector<int>{36, 36}));
    EXPECT_EQ(Notes(9), (std::vector<int>{40, 40})) << "channel 9 is a rhythm channel";
    EXPECT_EQ(Notes(16), (std::vector<int>{116, 116})) << "past 127 a note goes back an octave";
    EXPECT_EQ(KeySignatures(), (std::vector<int>{4, -1}));
    EXPECT_EQ(m.song.KeyName, "F/Dm");
    // The order matters: playback stops before the shifted pass, and KeyName already holds the new
    // name when prepare runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "shifted 2", "prepare F/Dm", "read"}));
    EXPECT_EQ(ui.originalKeys.back(), "F/Dm");
}

TEST_F(TranspositionFixture, KeySignaturesAfterTheSixteenthAreRewrittenToo) {
    std::vector<Event> events;
    // Twenty key signatures, all with no sharps, each 10 ticks after the one before it except the
    // first. After +2, every one of them must read 2 sharps.
    for (int i = 0; i < 20; ++i) events.push_back(KeySignature(i == 0 ? 0 : 10, 0, false));
    events.push_back(EndOfTrack());
    Load(MidiImageBuilder().track(events).build());
    ASSERT_EQ(m.voice.KeySigOffsets.size(), 20u);
    ASSERT_TRUE(TransposeSong(m, ui, 2, hooks));
    EXPECT_EQ(KeySignatures(), std::vector<int>(20, 2));
}

TEST_F(TranspositionFixture, AStyleGetsOnlyTheMessageAndNoFileNothing) {
    const Bytes song = MidiImageBuilder().track({KeySignature(0, 1, false), NoteOn(0, 0, 60, 1), EndOfTrack()}).build();
    Load(song);
    m.file.IsStyle = true;
    // A style makes the call fail with exactly one message and before any hook runs.
    EXPECT_FALSE(TransposeSong(m, ui, 3, hooks));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kTransposeOnlyMidi}));

    m.file.IsStyle = false;
    m.file.LoadedFile.clear();
    // With no file loaded the call fails as well. calls stays empty over both attempts, and the
    // bytes still match the song as it was built.
    EXPECT_FALSE(TransposeSong(m, ui, 3, hooks));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(m.image.FileImage.bytes(), song);
}

}  // namespace
}  // namespace kantibo
