// Selection and the edits of the selected events: what each selects, moves,
// deletes or refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzTestSupport.h"
#include "src/MIDIFile.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

// A note as read back through QZ_ReadNote: start tick, length in ticks and key.
struct Note {
    int32_t time;
    int32_t length;
    int32_t key;
    bool operator==(const Note&) const = default;
};

// Lets gtest print notes in failure messages.
std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "{" << n.time << "+" << n.length << " key " << n.key << "}";
}

class BulkEditTest : public ::testing::Test {
protected:
    // Every fixture file runs at 480 ticks per quarter note, which the grid sizes below depend on.
    void SetUp() override { ASSERT_EQ(QZ_ChangePPQN(file, 480), 0u); }

    // Each note becomes two events, a note on and its note off; the insert must succeed.
    void note(int32_t time, int32_t length, int32_t key = 60, int32_t channel = 0, int32_t velocity = 100) {
        ASSERT_EQ(QZ_InsertNote(file, time, length, key, channel, velocity), 0u);
    }
    // Tries every event index as a note; only indices where QZ_ReadNote returns 0 are kept, which
    // skips note offs and other events.
    std::vector<Note> notes() {
        std::vector<Note> found;
        const auto rows = Rows(file);
        for (size_t id = 0; id < rows.size(); ++id) {
            int32_t time = 0, key = 0, length = 0;
            if (QZ_ReadNote(file, static_cast<int32_t>(id), &time, nullptr, &key, nullptr, &length) == 0)
                found.push_back({time, length, key});
        }
        return found;
    }
    // One selection flag per event, in event list order.
    std::vector<bool> selection() {
        std::vector<bool> flags;
        for (const qz::Mev* event : file.get()->events) flags.push_back(event->selected);
        return flags;
    }
    // Index -2 selects every event.
    void selectAll() { ASSERT_EQ(QZ_Select(file, -2), 0u); }

    QzFile file;
};

TEST_F(BulkEditTest, SelectingANoteSelectsItsNoteOffButARangeDoesNot) {
    // Events are ordered on 0, on 100, off 200, off 480, so selecting index 0 also selects index
    // 3, its note off.
    note(0, 480);
    note(100, 100, 62);
    ASSERT_EQ(QZ_Select(file, 0), 0u);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, true}));
    ASSERT_EQ(QZ_Deselect(file, -2), 0u);
    // The channel 0 range 0 to 300 selects the events in it, including the note off at 200, but
    // not the off at 480 belonging to the first note.
    ASSERT_EQ(QZ_SelectChanTime(file, 0, 0, 300), 0u);
    EXPECT_EQ(selection(), (std::vector<bool>{true, true, true, false}));
    // Deselecting the note at index 1 also deselects its note off at index 2.
    ASSERT_EQ(QZ_Deselect(file, 1), 0u);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));
    // With four events, index 4 and -1 are out of range.
    EXPECT_EQ(QZ_Select(file, 4), uint32_t{QZ_ERR_RANGE_EVENTLIST});
    EXPECT_EQ(QZ_Select(file, -1), uint32_t{QZ_ERR_RANGE_EVENTLIST});
}

TEST_F(BulkEditTest, SelectingAnRpnSelectsItsParts) {
    ASSERT_EQ(QZ_InsertText(file, 0, "t"), 0u);
    ASSERT_EQ(QZ_InsertRPNAbsolute(file, 0, 0, 0, 0), 0u);
    ASSERT_EQ(QZ_Select(file, 1), 0u);
    // One RPN inserts four events, and selecting the first selects all four.
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(BulkEditTest, ChannelAndTimeSelectionAndDeselection) {
    ASSERT_EQ(QZ_InsertText(file, 0, "meta"), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(file, 10, 1, 0), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(file, 20, 1, 0), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(file, 30, 2, 0), 0u);
    // Channel 1 from tick 20 with -1 as end selects only the program change at 20; the one at 30
    // is on channel 2.
    ASSERT_EQ(QZ_SelectChanTime(file, 1, 20, -1), 0u);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));
    // Channel -1 over ticks 0 to 1 selects the text event at 0 and keeps the earlier selection.
    ASSERT_EQ(QZ_SelectChanTime(file, -1, 0, 1), 0u);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(QZ_Select(file, -2), 0u);
    // Deselecting channel 1 leaves the text event and the channel 2 event selected.
    ASSERT_EQ(QZ_DeselectChan(file, 1), 0u);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(BulkEditTest, ChangingTheChannelLeavesEventsWithoutOne) {
    ASSERT_EQ(QZ_InsertText(file, 0, "meta"), 0u);
    note(0, 10, 60, 2);
    selectAll();
    // Channel 16 is out of range and changes nothing.
    EXPECT_EQ(QZ_ChangeChannel(file, 16), uint32_t{QZ_ERR_INVALID_PARAM});
    ASSERT_EQ(QZ_ChangeChannel(file, 9), 0u);
    const auto rows = Rows(file);
    // The text event has no channel and stays at -1.
    EXPECT_EQ(rows[0].channel, -1);
    EXPECT_EQ(rows[1], (Row{0, QZ_NOTE, 9, Hex("99 3C 64")}));
    EXPECT_EQ(rows[2], (Row{10, QZ_NOTE_OFF, 9, Hex("89 3C 64")}));
}

TEST_F(BulkEditTest, VelocityAndControllerChangesOfTheSelection) {
    note(0, 10, 60, 0, 100);
    note(20, 10, 61, 0, 10);
    ASSERT_EQ(QZ_InsertController(file, 40, 0, QZ_MAIN_VOLUME, 100, -1), 0u);
    ASSERT_EQ(QZ_InsertController(file, 50, 0, QZ_PANPOT, 100, -1), 0u);
    selectAll();
    // Velocities scale by a percentage: 20% of 10 is 2 and of 100 is 20; then 5% turns 2 into 0,
    // which deletes the note, and 20 into 1.
    ASSERT_EQ(QZ_ChangeVelocitySelected(file, 20, true), 0u);  // 10 -> 2, 100 -> 20
    ASSERT_EQ(QZ_ChangeVelocitySelected(file, 5, true), 0u);   // 2 -> 0: gone; 20 -> 1
    EXPECT_EQ(notes(), (std::vector<Note>{{0, 10, 60}}));
    EXPECT_EQ(Rows(file)[0].bytes, Hex("90 3C 01"));
    ASSERT_EQ(QZ_ChangeControllerSelected(file, QZ_MAIN_VOLUME, 150, true), 0u);
    const auto rows = Rows(file);
    // 150% of volume 100 would be 150, so it is capped at 127; the pan controller is untouched.
    EXPECT_EQ(rows[2].bytes, Hex("B0 07 7F"));
    EXPECT_EQ(rows[3].bytes, Hex("B0 0A 64"));
}

TEST_F(BulkEditTest, TransposeIsAllOrNothing) {
    note(0, 10, 60);
    note(20, 10, 125);
    note(40, 10, 127);
    ASSERT_EQ(QZ_Select(file, 0), 0u);
    ASSERT_EQ(QZ_Select(file, 2), 0u);
    // Selected keys 60 and 125; +5 would push 125 past 127, so nothing moves.
    EXPECT_EQ(QZ_TransposeSelected(file, 5), uint32_t{QZ_ERR_BAD_TRANSPOSE});
    EXPECT_EQ(notes(), (std::vector<Note>{{0, 10, 60}, {20, 10, 125}, {40, 10, 127}}));
    ASSERT_EQ(QZ_TransposeSelected(file, -60), 0u);
    // Keys 60 and 125 drop by 60 to 0 and 65, and the unselected 127 stays.
    EXPECT_EQ(notes(), (std::vector<Note>{{0, 10, 0}, {20, 10, 65}, {40, 10, 127}}));
    // Row 1 is the first note's note off, moved to key 0 with it.
    EXPECT_EQ(Rows(file)[1].bytes, Hex("80 00 64")) << "the note off follows";
}

TEST_F(BulkEditTest, QuantisingStartsMovesNotesToTheNearestGridLine) {
    note(59, 100);
    note(60, 100, 61);
    note(1000, 7, 62);
    selectAll();
    // Grid 16 is 120 ticks: 59 rounds down to 0, 60 (exactly half) up to 120, 1000 down to 960;
    // lengths are kept.
    ASSERT_EQ(QZ_QuantisizeSelected(file, 16, true, false), 0u);  // 120 ticks
    EXPECT_EQ(notes(), (std::vector<Note>{{0, 100, 60}, {120, 100, 61}, {960, 7, 62}}));
}

TEST_F(BulkEditTest, QuantisingLengthsRoundsOrDeletesNotes) {
    note(0, 200);
    note(500, 300, 61);
    note(1000, 720, 62);
    selectAll();
    // Grid 4 is 480 ticks: length 200 rounds to 0 and the note is deleted, 300 becomes 480, 720
    // (one and a half) becomes 960; starts stay.
    ASSERT_EQ(QZ_QuantisizeSelected(file, 4, false, true), 0u);  // 480 ticks
    EXPECT_EQ(notes(), (std::vector<Note>{{500, 480, 61}, {1000, 960, 62}}));
}

TEST(BulkEditsOfReadNotes, ANoteWithoutNoteOffIsQuantisedByItsStartOnly) {
    TempFolder folder;
    QzFile file;
    ASSERT_EQ(LoadBytes(file, folder, MidiImageBuilder(480).track({NoteOn(130, 0, 60, 100), EndOfTrack()}).build()),
              0u);
    ASSERT_EQ(QZ_Select(file, -2), 0u);
    ASSERT_EQ(QZ_QuantisizeSelected(file, 16, true, true), 0u);
    const auto rows = Rows(file);
    ASSERT_EQ(rows.size(), 1u);
    // The lone note on has no length to quantise, but its start 130 still moves to 120.
    EXPECT_EQ(rows[0].time, 120);
}

TEST_F(BulkEditTest, QuantiseGridsByCode) {
    struct Case {
        int32_t code;
        int32_t time;      // a note just past half a grid
        int32_t expected;  // lands on the next line
    };
    // At 480: 43 is 320 ticks, 23 and 83 are 640.
    for (const Case& c : {Case{1, 960, 1920}, Case{2, 480, 960}, Case{4, 240, 480}, Case{8, 120, 240},
                          Case{32, 30, 60}, Case{64, 15, 30}, Case{43, 160, 320}, Case{23, 320, 640},
                          Case{83, 320, 640}}) {
        SCOPED_TRACE(c.code);
        QzFile f;
        ASSERT_EQ(QZ_ChangePPQN(f, 480), 0u);
        ASSERT_EQ(QZ_InsertNote(f, c.time, 10, 60, 0, 1), 0u);
        ASSERT_EQ(QZ_Select(f, -2), 0u);
        ASSERT_EQ(QZ_QuantisizeSelected(f, c.code, true, false), 0u);
        EXPECT_EQ(Rows(f)[0].time, c.expected);
    }
}

TEST_F(BulkEditTest, QuantiseRefusals) {
    note(10, 10);
    selectAll();
    // Quantising neither starts nor lengths is refused, as is grid code 12; the note must be
    // untouched afterwards.
    EXPECT_EQ(QZ_QuantisizeSelected(file, 16, false, false), uint32_t{QZ_ERR_QUANTISIZE});
    EXPECT_EQ(QZ_QuantisizeSelected(file, 12, true, true), uint32_t{QZ_ERR_QUANTISIZE});
    EXPECT_EQ(notes(), (std::vector<Note>{{10, 10, 60}}));

    // At 8 ticks a quarter, a 64th is no tick at all.
    TempFolder folder;
    QzFile coarse;
    ASSERT_EQ(LoadBytes(coarse, folder,
                        MidiImageBuilder(8).track({NoteOn(3, 0, 60, 1), NoteOff(5, 0, 60), EndOfTrack()}).build()),
              0u);
    ASSERT_EQ(QZ_Select(coarse, -2), 0u);
    // At 8 ticks a quarter a 64th would be half a tick, so it is refused, while a 32nd is exactly
    // one tick and allowed.
    EXPECT_EQ(QZ_QuantisizeSelected(coarse, 64, true, true), uint32_t{QZ_ERR_QUANTISIZE});
    EXPECT_EQ(QZ_QuantisizeSelected(coarse, 32, true, false), 0u);  // one tick
}

// One settle case: notes to insert, whether overlaps merge, and the notes expected afterwards.
struct SettleCase {
    std::string name;
    std::vector<Note> before;
    bool merge;
    std::vector<Note> after;
};

class SettleTest : public BulkEditTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, OverlappingNotesOfAKeyAreSettled) {
    for (const Note& n : GetParam().before) note(n.time, n.length, n.key);
    ASSERT_EQ(QZ_SettleOverlappingNotes(file, GetParam().merge), 0u);
    EXPECT_EQ(notes(), GetParam().after);
}

// Without merge the later overlapping note is deleted; with merge the earlier one is stretched to
// the later end; a note inside another is deleted either way, and notes that only touch are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettleTest,
    ::testing::Values(
        SettleCase{"OverlapDeleted", {{0, 480, 60}, {240, 480, 60}}, false, {{0, 480, 60}}},
        SettleCase{"OverlapMerged", {{0, 480, 60}, {240, 480, 60}}, true, {{0, 720, 60}}},
        SettleCase{"InsideDeletedWithoutMerge", {{0, 480, 60}, {100, 100, 60}}, false, {{0, 480, 60}}},
        SettleCase{"InsideDeletedWithMerge", {{0, 480, 60}, {100, 100, 60}}, true, {{0, 480, 60}}},
        SettleCase{"OtherKeysUntouched", {{0, 480, 60}, {240, 480, 61}}, false, {{0, 480, 60}, {240, 480, 61}}},
        SettleCase{"TouchingIsNoOverlap", {{0, 480, 60}, {480, 480, 60}}, false, {{0, 480, 60}, {480, 480, 60}}},
        // The note after a touching one is held against it, not forgotten.
        SettleCase{"ChainAfterTouching", {{0, 480, 60}, {480, 480, 60}, {720, 480, 60}}, false,
                   {{0, 480, 60}, {480, 480, 60}}},
        SettleCase{"ChainAfterTouchingMerged", {{0, 480, 60}, {480, 480, 60}, {720, 480, 60}}, true,
                   {{0, 480, 60}, {480, 720, 60}}},
        // A merged note is held at its new end.
        SettleCase{"ChainAfterMerge", {{0, 480, 60}, {240, 480, 60}, {600, 480, 60}}, true, {{0, 1080, 60}}},
        SettleCase{"ChainAfterMergeDeleted", {{0, 480, 60}, {240, 480, 60}, {600, 480, 60}}, false,
                   {{0, 480, 60}, {600, 480, 60}}}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

TEST_F(BulkEditTest, SettlingKeepsChannelsApart) {
    note(0, 480, 60, 0);
    note(240, 480, 60, 1);
    // The two notes overlap in time on the same key but sit on different channels, so both are
    // kept.
    ASSERT_EQ(QZ_SettleOverlappingNotes(file, false), 0u);
    EXPECT_EQ(notes().size(), 2u);
}

TEST_F(BulkEditTest, ShiftingNotesMovesTheirNoteOffs) {
    note(50, 100);
    ASSERT_EQ(QZ_InsertText(file, 120, "t"), 0u);
    ASSERT_EQ(QZ_Select(file, 0), 0u);
    // A shift of -51 would move the start at 50 to -1, so it is refused.
    EXPECT_EQ(QZ_ShiftNotesSelected(file, -51), uint32_t{QZ_ERR_BAD_SHIFT});
    ASSERT_EQ(QZ_ShiftNotesSelected(file, 100), 0u);
    const auto rows = Rows(file);
    // After the shift the text at 120 comes before the note now at 150.
    EXPECT_EQ(rows[0].type, QZ_TEXT);
    EXPECT_EQ(notes(), (std::vector<Note>{{150, 100, 60}}));
}

TEST_F(BulkEditTest, ShiftingTheSelectionMovesTemposWithTheirMapEntries) {
    ASSERT_EQ(QZ_InsertTempo(file, 50, 120), 0u);
    ASSERT_EQ(QZ_InsertText(file, 60, "t"), 0u);
    selectAll();
    // -100 would put the tempo at -50; the refusal leaves the tempo map entry at 50.
    EXPECT_EQ(QZ_ShiftSelected(file, -100), uint32_t{QZ_ERR_BAD_SHIFT});
    EXPECT_EQ(file.get()->tempo.entry(0).tick, 50);
    ASSERT_EQ(QZ_ShiftSelected(file, 100), 0u);
    EXPECT_EQ(Rows(file)[0].time, 150);
    // The tempo map entry moves with its tempo event.
    EXPECT_EQ(file.get()->tempo.entry(0).tick, 150);
}

TEST_F(BulkEditTest, ShiftingTheSelectionLeavesUnselectedPartners) {
    note(0, 100);
    // Ticks 0 to 1 select the note on but not its note off at 100, so only the start moves and the
    // length shrinks from 100 to 60.
    ASSERT_EQ(QZ_SelectChanTime(file, 0, 0, 1), 0u);
    ASSERT_EQ(QZ_ShiftSelected(file, 40), 0u);
    EXPECT_EQ(notes(), (std::vector<Note>{{40, 60, 60}}));
}

TEST_F(BulkEditTest, ShortSelectedNotesGoWithTheirNoteOffs) {
    note(0, 30);
    note(100, 31, 61);
    note(200, 10, 62);
    ASSERT_EQ(QZ_Select(file, 0), 0u);
    ASSERT_EQ(QZ_Select(file, 2), 0u);
    // Of the two selected notes only the length-30 one is at or below 30 and is deleted with its
    // note off; the unselected length-10 note stays.
    ASSERT_EQ(QZ_DeleteShortNotesSelected(file, 30), 0u);
    EXPECT_EQ(notes(), (std::vector<Note>{{100, 31, 61}, {200, 10, 62}}));
    EXPECT_EQ(Rows(file).size(), 4u);
}

// Each export checks for a null file first and returns QZ_ERR_UNINITIALIZED.
TEST(BulkEditNullFile, EveryExportRefusesANullFile) {
    EXPECT_EQ(QZ_Select(nullptr, -2), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_TransposeSelected(nullptr, 1), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_SettleOverlappingNotes(nullptr, true), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_Copy(nullptr), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_Paste(nullptr, 0, false, -2), uint32_t{QZ_ERR_UNINITIALIZED});
}

}  // namespace
}  // namespace qz::test
