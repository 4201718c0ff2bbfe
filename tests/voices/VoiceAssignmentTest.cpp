// Giving program changes a new voice from the voice view, on a small song
// whose rows come from a real write pass: the bytes written, the rows shown,
// the notes the edit pass adapts and the order of the playback hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ReadPass.h"
#include "foundation/UiPort.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "voices/TrackNoteWalk.h"
#include "voices/VoiceAssignment.h"
#include "voices/VoiceRowModel.h"
#include "VoiceFixtures.h"

namespace kantibo {
namespace {

using namespace test;

// Channel 1: bank 0/0 program 0 (#1), later program 0 again (#3) with a
// note either side; channel 2: program 24 with no bank select before it (#2).
Bytes TwoChannelSong() {
    // Both program changes on channel 1 use bank 0/0 and program 0, so rows #1 and #3 show the
    // same voice text, which the set-globally tests rely on. Notes 60 and 62 show which program
    // change a note belongs to.
    return MidiImageBuilder()
        .track({Tempo(0, 500000), Controller(0, 0, 0, 0), Controller(0, 0, 32, 0), ProgramChange(0, 0, 0),
                ProgramChange(0, 1, 24), NoteOn(0, 0, 60, 100), NoteOn(0, 1, 50, 90), NoteOff(480, 0, 60),
                NoteOff(0, 1, 50), ProgramChange(0, 0, 0), NoteOn(0, 0, 62, 100), NoteOff(480, 0, 62), EndOfTrack()})
        .build();
}

struct AssignmentFixture : ::testing::Test {
    void SetUp() override {
        m.catalogue.VoiceMode = "Unchanged";
        SetTargetList(m, {{"Bright Piano", "000000001"}});
        m.image.FileImage = ByteImage(TwoChannelSong());
        SetVoiceViewColumns(port);
        // The read pass after the write pass records the program change offsets that UpdateVoice
        // later writes to. Three rows means one row for each program change.
        ASSERT_EQ(ProcessMidiTrack(m, port, PassMode::Write), "");
        ASSERT_EQ(ProcessMidiTrack(m, port, PassMode::Read), "");
        ASSERT_EQ(rows.Rows().size(), 3u);
        hooks.stopPlayback = [this] { calls.push_back("stop"); };
        hooks.reopenPlaybackFile = [this] { calls.push_back("reopen"); };
        // The reread succeeds only when the read pass returns an empty error text.
        hooks.reread = [this](KantiboModule1& state, UiPort& ui) {
            calls.push_back("read");
            return ProcessMidiTrack(state, ui, PassMode::Read).empty();
        };
    }

    // The note numbers of channel `channel` (on and off), in file order.
    std::vector<int> Notes(int channel) {
        std::vector<int> notes;
        ForEachNoteEvent(m.image.FileImage, [&](const NoteEventRef& event) {
            // Channel numbers are one-based here, so Notes(1) reads the channel 0 events.
            if (event.channel == channel) notes.push_back(m.image.FileImage.at(event.noteOffset));
        });
        return notes;
    }

    // Offsets at which two images differ.
    static std::vector<int64_t> Changed(const ByteImage& before, const ByteImage& after) {
        std::vector<int64_t> offsets;
        // Only offsets below before.size() are compared, and the edits in these tests keep the
        // image length unchanged.
        for (int64_t i = 0; i < before.size(); ++i)
            if (before.at(i) != after.at(i)) offsets.push_back(i);
        return offsets;
    }

    KantiboModule1 m;
    RecordingUiPort recorder;
    VoiceRowModel rows;
    // Every UiPort slot but one goes to recorder and that one goes to rows, so the row texts and
    // the messages can be checked separately.
    UiPort port{recorder, recorder, recorder, rows, recorder};
    VoiceEditHooks hooks;
    std::vector<std::string> calls;
};

TEST_F(AssignmentFixture, WritesTheThreeBytesShowsTheRowAndRebuildsPlaybackAfterStopping) {
    const ByteImage before = m.image.FileImage;
    // UpdateVoice takes the one-based program change number and an octave shift. 008001001 splits
    // into bank MSB 8, bank LSB 1 and program 1, each written at the offset the read pass
    // recorded.
    ASSERT_TRUE(UpdateVoice(m, port, rows, "008001001", 1, 0, hooks));

    const auto& v = m.voice;
    EXPECT_EQ(Changed(before, m.image.FileImage),
              (std::vector<int64_t>{v.BankMsbOffsets[0], v.BankLsbOffsets[0], v.ProgramOffsets[0]}));
    EXPECT_EQ(m.image.FileImage.at(v.BankMsbOffsets[0]), 8);
    EXPECT_EQ(m.image.FileImage.at(v.BankLsbOffsets[0]), 1);
    EXPECT_EQ(m.image.FileImage.at(v.ProgramOffsets[0]), 1);
    EXPECT_EQ(rows.Rows()[0][kRowAssignedVoice], "[008001001]") << "a code the target list does not name";
    EXPECT_EQ(rows.Rows()[2][kRowAssignedVoice], "[000000000]");
    // A single update stops playback and reopens the file, but it does not reread.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "reopen"}));
    EXPECT_TRUE(recorder.messages.empty());

    ASSERT_TRUE(UpdateVoice(m, port, rows, "000000001", 3, 0, hooks));
    EXPECT_EQ(rows.Rows()[2][kRowAssignedVoice], "Bright Piano [000000001]") << "one blank before the code";
}

// An image put back (Undo) shows every row as it was while the image held
// that voice, text for text: the pass's four blanks for the voice the file
// was loaded with, one blank for a voice an earlier Set Single gave.
TEST_F(AssignmentFixture, AnImagePutBackShowsTheRowsItHadTextForText) {
    SetTargetList(m, {{"Grand Piano", "000000000"}, {"Bright Piano", "000000001"}, {"Warm Strings", "000000049"}});
    m.image.FileImage = ByteImage(TwoChannelSong());
    ASSERT_EQ(ProcessMidiTrack(m, port, PassMode::Write), "");
    ASSERT_EQ(ProcessMidiTrack(m, port, PassMode::Read), "");
    const auto loadedRows = rows.Rows();
    ASSERT_EQ(loadedRows[0][kRowAssignedVoice], "Grand Piano    [000000000]");
    const ByteImage loaded = m.image.FileImage;

    ASSERT_TRUE(UpdateVoice(m, port, rows, "000000001", 1, 0, hooks));
    const auto firstEditRows = rows.Rows();
    const ByteImage firstEdit = m.image.FileImage;
    ASSERT_TRUE(UpdateVoice(m, port, rows, "000000049", 1, 0, hooks));
    // Both later edits move away from the first-edit image, so restoring that image shows its rows
    // only if the rows are rebuilt from the image.
    ASSERT_TRUE(UpdateVoice(m, port, rows, "000000049", 3, 0, hooks));

    // Putting an image back means a read pass followed by ShowAssignedVoices, and the rows must
    // then match text for text, blanks included.
    const auto putBack = [this](const ByteImage& image) {
        m.image.FileImage = image;
        ASSERT_EQ(ProcessMidiTrack(m, port, PassMode::Read), "");
        ShowAssignedVoices(m, rows);
    };
    putBack(firstEdit);
    EXPECT_EQ(rows.Rows(), firstEditRows);
    putBack(loaded);
    EXPECT_EQ(rows.Rows(), loadedRows);
    EXPECT_EQ(rows.WrittenRows(), loadedRows) << "the pass's rows outlive the edits";
}

TEST_F(AssignmentFixture, AProgramChangeWithoutBankSelectKeepsTheHeaderWhole) {
    // An offset of 0 stands for no bank select: #2 has none, and offset 0 is the first byte of the
    // header.
    ASSERT_EQ(m.voice.BankMsbOffsets[1], 0);
    const ByteImage before = m.image.FileImage;
    ASSERT_TRUE(UpdateVoice(m, port, rows, "008001030", 2, 0, hooks));
    // Only the program byte changes. The code's bank 8/1 is written nowhere, and the header's M at
    // offset 0 stays as it was.
    EXPECT_EQ(Changed(before, m.image.FileImage), (std::vector<int64_t>{m.voice.ProgramOffsets[1]}));
    EXPECT_EQ(m.image.FileImage.at(0), 'M');
    // The row tells what the file now holds: no bank select, so bank 0/0.
    EXPECT_EQ(rows.Rows()[1][kRowAssignedVoice], "[000000030]");
}

TEST_F(AssignmentFixture, TheOctaveMovesTheNotesUpToTheChannelsNextProgramChangeOnly) {
    // Octave +1 on #1 moves 60 to 72 in both its note on and its note off. The 62 after #3 and
    // channel 2's note 50 stay where they were.
    ASSERT_TRUE(UpdateVoice(m, port, rows, "000000005", 1, 1, hooks));
    EXPECT_EQ(Notes(1), (std::vector<int>{72, 72, 62, 62})) << "the notes after #3 belong to #3";
    EXPECT_EQ(Notes(2), (std::vector<int>{50, 50}));

    // Octave -1 on #3 then takes 62 to 50.
    ASSERT_TRUE(UpdateVoice(m, port, rows, "000000005", 3, -1, hooks));
    EXPECT_EQ(Notes(1), (std::vector<int>{72, 72, 50, 50})) << "the last program change reaches the end of the file";
}

TEST_F(AssignmentFixture, FailuresAreReportedAndTheStepsMadeStay) {
    const ByteImage before = m.image.FileImage;
    // A first field of 200 is past the 0 to 127 byte range, and #9 does not exist. Each call fails
    // with a message and changes no byte.
    EXPECT_FALSE(UpdateVoice(m, port, rows, "200000000", 1, 0, hooks)) << "not a data byte";
    EXPECT_FALSE(UpdateVoice(m, port, rows, "000000005", 9, 0, hooks)) << "no such program change";
    EXPECT_TRUE(Changed(before, m.image.FileImage).empty());
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_NE(recorder.messages[0].find("UpdateVoice"), std::string::npos);

    // A row without a bracketed code fails after the bytes and the row.
    rows.SetRowCell(0, kRowVoice, "no code");
    // This failure comes after the program byte and the assigned-voice cell were written, so both
    // keep the new value 5.
    EXPECT_FALSE(UpdateVoice(m, port, rows, "000000005", 1, 0, hooks));
    EXPECT_EQ(m.image.FileImage.at(m.voice.ProgramOffsets[0]), 5);
    EXPECT_EQ(rows.Rows()[0][kRowAssignedVoice], "[000000005]");
    EXPECT_TRUE(calls.empty()) << "playback is left alone after a failure";
}

TEST_F(AssignmentFixture, SetGloballyReadsOnceAndChangesEveryRowThatNamedTheSameVoice) {
    ASSERT_EQ(rows.Rows()[0][kRowVoice], rows.Rows()[2][kRowVoice]);
    // SetVoiceGlobally compares the voice text of each listed program change with the reference
    // and updates the ones that match, returning their numbers.
    const std::vector<int> updated =
        SetVoiceGlobally(m, port, rows, "000000001", rows.Rows()[0][kRowVoice], {3, 2, 1}, 0, hooks);
    EXPECT_EQ(updated, (std::vector<int>{3, 1})) << "in the list's order";
    // One reread comes first, and then each update stops playback and reopens the file on its own.
    EXPECT_EQ(calls, (std::vector<std::string>{"read", "stop", "reopen", "stop", "reopen"}));
    EXPECT_EQ(m.image.FileImage.at(m.voice.ProgramOffsets[0]), 1);
    EXPECT_EQ(m.image.FileImage.at(m.voice.ProgramOffsets[2]), 1);
    // #2 showed program 24 rather than the reference voice, so its byte keeps 24 and its row, with
    // no bank select, reads bank 0/0.
    EXPECT_EQ(m.image.FileImage.at(m.voice.ProgramOffsets[1]), 24);
    EXPECT_EQ(rows.Rows()[1][kRowAssignedVoice], "[000000024]");
}

TEST_F(AssignmentFixture, SetGloballyComparesTheVoiceTextExactly) {
    const std::string reference = "Grand Piano    [000000000]";
    rows.SetRowCell(0, kRowVoice, reference);
    rows.SetRowCell(1, kRowVoice, reference);
    rows.SetRowCell(2, kRowVoice, "GRAND PIANO    [000000000]");
    // Rows 1 and 2 sit on different channels and both match. Row 3 differs only in case and is
    // skipped.
    const auto updated = SetVoiceGlobally(m, port, rows, "000000007", reference, {1, 2, 3}, 0, hooks);
    EXPECT_EQ(updated, (std::vector<int>{1, 2})) << "any channel, but case counts";
    EXPECT_EQ(m.image.FileImage.at(m.voice.ProgramOffsets[1]), 7);
    // ProgramOffsets[2] belongs to #3, which stays at program 0.
    EXPECT_EQ(m.image.FileImage.at(m.voice.ProgramOffsets[2]), 0);
}

TEST(VoiceRowIndex, FindsTheRowByTheNumberItShows) {
    VoiceRowModel rows;
    rows.AddVoiceViewRow({"2", "", "1", "[000000000]", "[000000000]"});
    rows.AddVoiceViewRow({"1", "", "1", "[000000000]", "[000000000]"});
    // The index comes from the number shown in the first cell, not from the row's position: row 0
    // shows 2 and row 1 shows 1. A number that no row shows gives an empty result.
    EXPECT_EQ(VoiceRowIndex(rows, 1), 1u);
    EXPECT_EQ(VoiceRowIndex(rows, 2), 0u);
    EXPECT_FALSE(VoiceRowIndex(rows, 3));
}

}  // namespace
}  // namespace kantibo
