/*
 * Checks ProcessEdit, which edits the notes on one channel between two program changes when that
 * channel's voice changes from one code to another. EditFixture builds a one-track song through
 * MidiImageBuilder and finds the data bytes of its two channel-1 program changes. Edit passes
 * these as the range, with the model and voice mode set on the catalogue. Notes reads back the
 * note and velocity of every listed note event so a test can compare the whole list; the first
 * note and the note after the second program change must stay as written. Further tests cover
 * octave shifts, running status, long SysEx lengths, a damaged track and MakeVoiceFile.
 */
#include <gtest/gtest.h>

#include "foundation/ModuleState.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "voices/ProcessEdit.h"

namespace kantibo {
namespace {

using test::Bytes;
using test::NoteOff;
using test::NoteOn;
using test::ProgramChange;

// A song on channel 1: a program change A, its notes, a second program
// change B on channel 1, a note after it; channel 2 plays between them.
struct EditFixture {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    // Offset of the data byte of the first channel-1 program change; the edit starts here.
    int64_t fromOffset = 0;
    // Offset of the data byte of the second program change; the edit stops here, so note 62 after
    // it keeps its values.
    int64_t toOffset = 0;

    explicit EditFixture(const std::vector<test::Event>& between, const char* model = "TYROS",
                         const char* mode = "Panel") {
        std::vector<test::Event> events = {NoteOn(0, 0, 60, 100), ProgramChange(0, 0, 1)};
        events.insert(events.end(), between.begin(), between.end());
        // The second program change on channel 1 closes the range that Edit passes.
        events.push_back(ProgramChange(10, 0, 2));
        events.push_back(NoteOn(0, 0, 62, 100));
        events.push_back(test::EndOfTrack(0));
        m.image.FileImage = ByteImage(test::MidiImageBuilder(480).track(events).build());
        fromOffset = ProgramByteOffset(0);
        toOffset = ProgramByteOffset(1);
        m.catalogue.TargetModel = model;
        m.catalogue.VoiceMode = mode;
    }

    int64_t ProgramByteOffset(int occurrence) const {
        const auto& bytes = m.image.FileImage.bytes();
        int seen = 0;
        // The scan starts at 22, past the 14-byte header chunk and the 8-byte track chunk header,
        // and returns the byte after the 0xC0 status; 0 means not found.
        for (size_t i = 22; i + 1 < bytes.size(); ++i) {
            // seen++ counts each match, so occurrence 0 is the first 0xC0 and occurrence 1 is the
            // second.
            if (bytes[i] == 0xC0 && seen++ == occurrence) return static_cast<int64_t>(i) + 1;
        }
        return 0;
    }

    void Edit(const char* oldCode, const char* newCode, int noteShift = 0, int channel = 1) {
        ProcessEdit(m, ui, oldCode, newCode, channel, fromOffset, toOffset, noteShift);
    }

    // Note and velocity bytes of every note event in file order.
    std::vector<std::pair<int, int>> Notes() const {
        std::vector<std::pair<int, int>> notes;
        const auto& bytes = m.image.FileImage.bytes();
        for (size_t i = 22; i + 2 < bytes.size(); ++i) {
            // The mask accepts statuses 0x80 to 0x9F, which are note-off and note-on on any
            // channel, and the byte before must be 0, the delta every note here is built with;
            // running-status notes have no status byte and are not listed.
            if ((bytes[i] & 0xE0) == 0x80 && bytes[i - 1] == 0) notes.emplace_back(bytes[i + 1], bytes[i + 2]);
        }
        return notes;
    }
};

using NoteList = std::vector<std::pair<int, int>>;

TEST(ProcessEdit, MegaToStandardOnTyrosSilencesNoiseAndLoudNotesAndDoublesTheRest) {
    EditFixture f({NoteOn(0, 0, 95, 50), NoteOn(0, 0, 60, 61), NoteOn(0, 0, 60, 60)});
    f.Edit("008000001", "000000024");
    // On TYROS, leaving a Mega Voice sets note 95 and the velocity-61 note to 0, and doubles
    // velocity 60 to 120.
    EXPECT_EQ(f.Notes(), (NoteList{{60, 100}, {95, 0}, {60, 0}, {60, 120}, {62, 100}}));
}

TEST(ProcessEdit, OlderModelConvertsOffAMegaVoiceByItsGroup) {
    EditFixture f({NoteOn(0, 0, 58, 51), NoteOn(0, 0, 96, 51), NoteOn(0, 0, 70, 51)}, "PSR-2000");
    f.Edit("008000002", "000000025");
    // On PSR-2000, note 58 at velocity 51 becomes 70 at 72, note 96 is silenced, and 70 at 51 also
    // becomes 72.
    EXPECT_EQ(f.Notes(), (NoteList{{60, 100}, {70, 72}, {96, 0}, {70, 72}, {62, 100}}));
}

struct MegaEditCase {
    const char* model;
    const char* oldCode;
    const char* newCode;
    int note, velocity;
    int expectedNote, expectedVelocity;
};

class ProcessEditRules : public ::testing::TestWithParam<MegaEditCase> {};

TEST_P(ProcessEditRules, AppliesTheRuleForTheModelAndTheTwoVoices) {
    const auto& c = GetParam();
    EditFixture f({NoteOn(0, 0, c.note, c.velocity)}, c.model);
    f.Edit(c.oldCode, c.newCode);
    // Index 1 is the single note between the two program changes.
    EXPECT_EQ(f.Notes()[1], std::make_pair(c.expectedNote, c.expectedVelocity));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProcessEditRules,
    ::testing::Values(MegaEditCase{"TYROS", "000000024", "008000004", 60, 100, 60, 47},
                      MegaEditCase{"TYROS", "008000001", "008000003", 60, 51, 60, 30},
                      MegaEditCase{"TYROS", "008000001", "008001002", 60, 100, 60, 127},
                      MegaEditCase{"PSR-S900", "000000024", "008000002", 50, 51, 38, 35},
                      MegaEditCase{"TYROS2", "000000024", "008000002", 59, 51, 59, 35},
                      // Only the four Mega Voice models move onto a Mega Voice.
                      MegaEditCase{"PSR-2000", "000000024", "008000001", 60, 100, 60, 100},
                      MegaEditCase{"XG Sound Card", "008000001", "008000003", 60, 61, 60, 0},
                      // An unknown Mega Voice has no rule.
                      MegaEditCase{"TYROS", "008032112", "000000024", 99, 99, 99, 99},
                      // The two special kits are remapped when a bank-127 kit replaces them.
                      MegaEditCase{"TYROS", "126000040", "127000000", 36, 90, 60, 90},
                      MegaEditCase{"PSR-2000", "126000043", "127000008", 50, 90, 26, 90},
                      MegaEditCase{"GM Sound Card", "126000040", "127000000", 84, 90, 83, 90},
                      MegaEditCase{"TYROS", "126000040", "126000000", 36, 90, 36, 90}));

TEST(ProcessEdit, KitRemapSetsTheLatinKitFlag) {
    EditFixture f({NoteOn(0, 0, 36, 90)});
    f.Edit("126000040", "127000000");
    // Set only when a kit was remapped; the second fixture shows that a bank-126 replacement
    // neither remaps nor sets it.
    EXPECT_TRUE(f.m.EditFlags[kFlagShiftedLatinKit]);

    EditFixture unchanged({NoteOn(0, 0, 36, 90)});
    unchanged.Edit("126000040", "126000000");
    EXPECT_FALSE(unchanged.m.EditFlags[kFlagShiftedLatinKit]);
}

TEST(ProcessEdit, OctaveShiftMovesOnlyTheGovernedNotesOfTheChannel) {
    EditFixture f({NoteOn(0, 0, 64, 80), NoteOn(0, 1, 64, 80), NoteOff(0, 0, 64)});
    f.Edit("000000024", "000000025", 12);
    // The channel-2 note keeps its pitch, while the channel-1 note-on and its note-off both move
    // up 12 to 76.
    EXPECT_EQ(f.Notes(), (NoteList{{60, 100}, {76, 80}, {64, 80}, {76, 0}, {62, 100}}));
}

TEST(ProcessEdit, FifthVoiceModeOnlyShifts) {
    EditFixture f({NoteOn(0, 0, 60, 61)}, "TYROS", "Unchanged");
    // Mode "Unchanged" skips the Mega Voice rules, so velocity 61 survives and only the -12 shift
    // applies.
    f.Edit("008000001", "000000024", -12);
    EXPECT_EQ(f.Notes()[1], std::make_pair(48, 61));
}

TEST(ProcessEdit, ShiftedNotesStayDataBytes) {
    EditFixture f({NoteOn(0, 0, 120, 80), NoteOn(0, 0, 5, 80)});
    f.Edit("000000024", "000000024", 12);
    EXPECT_EQ(f.Notes()[1], std::make_pair(127, 80));
    // The edits act on the same bytes: 127 from the first call minus 24 gives 103, and 5 + 12 = 17
    // minus 24 is clamped to 0.
    f.Edit("000000024", "000000024", -24);
    EXPECT_EQ(f.Notes()[1], std::make_pair(103, 80));
    EXPECT_EQ(f.Notes()[2], std::make_pair(0, 80));
}

TEST(ProcessEdit, RunningStatusNotesCountFromTheByteBeforeTheirData) {
    EditFixture f({NoteOn(0, 0, 60, 30), test::Running(0, {61, 30}), test::Running(0, {62, 30})});
    f.Edit("000000024", "008000000");
    const auto& bytes = f.m.image.FileImage.bytes();
    // Skips the program data byte and the 0 delta of the note-on, landing on its 0x90 status.
    const auto firstNote = bytes.begin() + f.fromOffset + 2;  // after the program byte and a delta
    // Running-status notes without a status byte of their own are edited too: each velocity 30
    // becomes 15.
    EXPECT_EQ(Bytes(firstNote, firstNote + 9), (Bytes{0x90, 60, 15, 0, 61, 15, 0, 62, 15}));
}

TEST(ProcessEdit, LongSysExDoesNotThrowTheWalkOutOfStep) {
    // Pairs of note and velocity values: read as running-status notes if the
    // walk took only the first byte of the two-byte length.
    Bytes sysex;
    // 199 alternating bytes plus 0xF7 make a 200-byte body, so its length takes two bytes.
    for (int i = 0; i < 199; ++i) sysex.push_back(i % 2 ? 0x40 : 0x3C);
    sysex.push_back(0xF7);
    EditFixture f({test::SysEx(0, sysex), NoteOn(0, 0, 60, 40)});
    const Bytes before = f.m.image.FileImage.bytes();
    f.Edit("000000024", "000000024", 1);
    const Bytes& after = f.m.image.FileImage.bytes();
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
    // Only the note byte of the note-on after the SysEx changes, from 60 to 61.
    EXPECT_EQ(changed, 1u);
    EXPECT_EQ(f.Notes()[1], std::make_pair(61, 40));
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(ProcessEdit, DamagedTrackIsReportedAndEarlierNotesKeepTheirEdit) {
    // The walk reports 0xF4 and stops there, after the note before it has already been edited.
    EditFixture f({NoteOn(0, 0, 60, 40), test::Raw(0, {0xF4, 0x00})});
    f.Edit("000000024", "000000024", 2);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].find("Process Edit"), std::string::npos);
    EXPECT_EQ(f.Notes()[1], std::make_pair(62, 40));
}

TEST(ProcessEdit, MakeVoiceFileChangesNothing) {
    EditFixture f({NoteOn(0, 0, 60, 40)});
    const ByteImage before = f.m.image.FileImage;
    // Takes no module; the test checks only that the fixture's image is unchanged.
    MakeVoiceFile();
    EXPECT_EQ(f.m.image.FileImage, before);
}

}  // namespace
}  // namespace kantibo
