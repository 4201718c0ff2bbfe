// Copy and paste through the process-wide clipboard: rescaling between
// resolutions, replacing, channel changes in the clipboard, and copies that
// keep notes and RPN groups whole.

#include <gtest/gtest.h>

#include <vector>

#include "QzTestSupport.h"
#include "src/Clipboard.h"
#include "src/MIDIFile.h"

namespace qz::test {
namespace {

// The source uses 96 ticks per quarter and the target 480, so pasted ticks grow fivefold.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QZ_ChangePPQN(source, 96), 0u);
        ASSERT_EQ(QZ_ChangePPQN(target, 480), 0u);
    }
    // The clipboard is shared by the whole process. Clearing it stops one test's copy from
    // reaching the next.
    void TearDown() override { TheClipboard().clear(); }

    // Lists every event's tick in list order.
    std::vector<int32_t> times(MIDIFile* file) {
        std::vector<int32_t> found;
        for (const Row& r : Rows(file)) found.push_back(r.time);
        return found;
    }

    QzFile source;
    QzFile target;
};

TEST_F(ClipboardTest, PastingRescalesToTheTargetResolutionAndTheClipboardStaysRescaled) {
    ASSERT_EQ(QZ_InsertText(source, 96, "a"), 0u);
    ASSERT_EQ(QZ_InsertText(source, 192, "b"), 0u);
    ASSERT_EQ(QZ_Select(source, -2), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    EXPECT_EQ(TheClipboard().resolution, 96);
    // The copied ticks 96 and 192 rescale to 480 and 960. The first lands at the paste time of
    // 480, and the second keeps its gap of 480 after it. Id -2 means no single channel.
    ASSERT_EQ(QZ_Paste(target, 480, false, -2), 0u);
    EXPECT_EQ(times(target), (std::vector<int32_t>{480, 960}));
    EXPECT_EQ(TheClipboard().resolution, 480);
    EXPECT_EQ(TheClipboard().events.get(0)->time, 480);
    EXPECT_EQ(TheClipboard().events.get(1)->time, 960);
}

TEST_F(ClipboardTest, PastedEventsAreAppendedAfterThoseOfTheirTimeAndUnselected) {
    ASSERT_EQ(QZ_InsertText(source, 0, "copied"), 0u);
    ASSERT_EQ(QZ_Select(source, 0), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    ASSERT_EQ(QZ_InsertText(target, 100, "there"), 0u);
    ASSERT_EQ(QZ_InsertText(target, 200, "later"), 0u);
    ASSERT_EQ(QZ_Paste(target, 100, false, -2), 0u);
    const auto rows = Rows(target);
    ASSERT_EQ(rows.size(), 3u);
    // The pasted text follows the "there" already at tick 100 and comes before "later".
    EXPECT_EQ(rows[1], (Row{100, QZ_TEXT, -1, Hex("FF 01 06 636F70696564")}));
    for (const qz::Mev* event : target.get()->events) EXPECT_FALSE(event->selected);
}

TEST_F(ClipboardTest, ReplacingDeletesOnlyTheChosenChannelInThePastedSpan) {
    ASSERT_EQ(QZ_InsertProgramChange(source, 0, 9, 1), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(source, 96, 9, 2), 0u);
    ASSERT_EQ(QZ_Select(source, -2), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);

    // The copy spans 96 ticks, which is 480 in the target, so a paste at 960 covers 960 through
    // 1440.
    ASSERT_EQ(QZ_InsertProgramChange(target, 960, 9, 50), 0u);   // in the span: replaced
    ASSERT_EQ(QZ_InsertProgramChange(target, 1440, 9, 51), 0u);  // the span's end is included
    ASSERT_EQ(QZ_InsertProgramChange(target, 1441, 9, 52), 0u);  // after it
    ASSERT_EQ(QZ_InsertProgramChange(target, 1000, 3, 53), 0u);  // another channel
    ASSERT_EQ(QZ_InsertNote(target, 900, 200, 60, 9, 1), 0u);    // its note off lies in the span
    ASSERT_EQ(QZ_Paste(target, 960, true, 9), 0u);

    std::vector<Bytes> kept;
    for (const Row& r : Rows(target)) kept.push_back(r.bytes);
    // The events at 960 and 1440 are gone, and the pasted C9 01 and C9 02 take their places. The
    // channel 3 change, the event at 1441 and the note off at 1100 stay. A note off in the span is
    // not deleted without its note.
    EXPECT_EQ(kept, (std::vector<Bytes>{Hex("99 3C 01"), Hex("C9 01"), Hex("C3 35"), Hex("89 3C 01"),
                                        Hex("C9 02"), Hex("C9 34")}));
}

TEST_F(ClipboardTest, ChannelChangesInTheClipboardLeaveEventsWithoutChannel) {
    ASSERT_EQ(QZ_InsertText(source, 0, "meta"), 0u);
    const unsigned char sysex[] = {0xF0, 0x01, 0xF7};
    ASSERT_EQ(QZ_InsertSysEx(source, 0, sysex), 0u);
    ASSERT_EQ(QZ_InsertNote(source, 10, 10, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_Select(source, -2), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    // Only channel messages in the clipboard move to channel 3. Meta and sysex events keep channel
    // -1.
    QZ_ChangeChannelInBuffer(3);
    QZ_ChangeChannelInBuffer(16);  // no status byte can say it: nothing changes
    ASSERT_EQ(QZ_Paste(target, 0, false, -2), 0u);
    const auto rows = Rows(target);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].channel, -1);
    EXPECT_EQ(rows[1].channel, -1);
    // The note's ticks 10 and 20 rescale to 50 and 100, relative to the clipboard's first event at
    // tick 0.
    EXPECT_EQ(rows[2], (Row{50, QZ_NOTE, 3, Hex("93 3C 64")}));
    EXPECT_EQ(rows[3], (Row{100, QZ_NOTE_OFF, 3, Hex("83 3C 64")}));
}

TEST_F(ClipboardTest, ASelectedNoteBringsItsNoteOffAndALoneNoteOffStaysBehind) {
    ASSERT_EQ(QZ_InsertNote(source, 0, 960, 60, 0, 100), 0u);
    ASSERT_EQ(QZ_InsertNote(source, 10, 20, 62, 0, 100), 0u);
    // The selection takes channel 0 events within a tick range.
    ASSERT_EQ(QZ_SelectChanTime(source, 0, 0, 5), 0u);     // the long note, not its note off
    ASSERT_EQ(QZ_SelectChanTime(source, 0, 20, 100), 0u);  // the short note's note off alone
    ASSERT_EQ(QZ_Copy(source), 0u);
    ASSERT_EQ(QZ_Paste(target, 0, false, -2), 0u);
    const auto rows = Rows(target);
    ASSERT_EQ(rows.size(), 2u);
    int32_t length = 0;
    ASSERT_EQ(QZ_ReadNote(target, 0, nullptr, nullptr, nullptr, nullptr, &length), 0u);
    // The long note came with its note off. Its length of 960 at 96 becomes 960 × 5 = 4800.
    EXPECT_EQ(length, 4800);
    // Deleting the note also removes the note off pasted with it.
    EXPECT_EQ(QZ_DeleteEvent(target, 0), 0u);
    EXPECT_TRUE(Rows(target).empty());
}

TEST_F(ClipboardTest, AnRpnIsCopiedWholeAndPastedAsAGroup) {
    ASSERT_EQ(QZ_InsertRPNAbsolute(source, 0, 0, 2, 1000), 0u);
    ASSERT_EQ(QZ_InsertController(source, 5, 0, QZ_MAIN_VOLUME, 1, -1), 0u);
    // The group's four rows are ids 0 to 3, and the volume controller is id 4.
    ASSERT_EQ(QZ_Select(source, 2), 0u);  // a data entry alone stays behind
    ASSERT_EQ(QZ_Select(source, 4), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    ASSERT_EQ(QZ_Paste(target, 0, false, -2), 0u);
    // Only the volume controller was copied.
    EXPECT_EQ(Rows(target).size(), 1u);

    ASSERT_EQ(QZ_Deselect(source, -2), 0u);
    ASSERT_EQ(QZ_Select(source, 0), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    // Selecting the head copies the whole group. It lands at tick 100, after the volume at tick 0,
    // so its head is id 1.
    ASSERT_EQ(QZ_Paste(target, 100, false, -2), 0u);
    ASSERT_EQ(Rows(target).size(), 5u);
    bool absolute = false;
    int32_t parameter = -1, value = -1;
    ASSERT_EQ(QZ_ReadRPN(target, 1, nullptr, nullptr, &absolute, &parameter, &value), 0u);
    EXPECT_EQ(parameter, 2);
    EXPECT_EQ(value, 1000);
    // Deleting the pasted head removes all four rows of the group.
    ASSERT_EQ(QZ_DeleteEvent(target, 1), 0u);
    EXPECT_EQ(Rows(target).size(), 1u);
}

TEST_F(ClipboardTest, PastesThatCannotBeRescaledAreRefused) {
    QzFile noResolution;  // raw events need none
    const unsigned char clock[] = {0xF8};
    ASSERT_EQ(QZ_InsertRawEvent(noResolution, 10, clock, 1, -1), 0u);
    ASSERT_EQ(QZ_Select(noResolution, -2), 0u);
    ASSERT_EQ(QZ_Copy(noResolution), 0u);
    // The clipboard holds no resolution, so its ticks cannot be rescaled to 480.
    EXPECT_EQ(QZ_Paste(target, 0, false, -2), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_TRUE(Rows(target).empty());

    ASSERT_EQ(QZ_InsertText(source, 0, "a"), 0u);
    ASSERT_EQ(QZ_InsertText(source, 96, "b"), 0u);
    ASSERT_EQ(QZ_Select(source, -2), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    // The rescaled gap of 480 past INT32_MAX - 100 would overflow. Nothing is pasted, and the
    // clipboard keeps its resolution of 96 rather than a rescaled one.
    EXPECT_EQ(QZ_Paste(target, INT32_MAX - 100, false, -2), uint32_t{QZ_ERR_INVALID_PARAM});
    EXPECT_TRUE(Rows(target).empty());
    EXPECT_EQ(TheClipboard().resolution, 96);
}

TEST_F(ClipboardTest, AFileWithoutResolutionTakesTheClipboards) {
    ASSERT_EQ(QZ_InsertText(source, 96, "a"), 0u);
    ASSERT_EQ(QZ_Select(source, -2), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    QzFile fresh;
    // The fresh file takes the clipboard's 96, so the text is pasted at tick 0 without rescaling.
    ASSERT_EQ(QZ_Paste(fresh, 0, false, -2), 0u);
    int32_t resolution = 0;
    ASSERT_EQ(QZ_ReadPPQN(fresh, &resolution), 0u);
    EXPECT_EQ(resolution, 96);
    EXPECT_EQ(times(fresh), (std::vector<int32_t>{0}));
}

TEST_F(ClipboardTest, AnEmptyClipboardPastesNothing) {
    ASSERT_EQ(QZ_Copy(source), 0u);  // nothing selected
    ASSERT_EQ(QZ_InsertText(target, 0, "a"), 0u);
    // A copy with nothing selected leaves the clipboard empty. Even with replace set, the paste
    // removes nothing, so the text at tick 0 stays.
    ASSERT_EQ(QZ_Paste(target, 0, true, -2), 0u);
    EXPECT_EQ(Rows(target).size(), 1u);
}

TEST_F(ClipboardTest, PastedTemposEnterTheTempoMap) {
    ASSERT_EQ(QZ_InsertTempo(source, 48, 120), 0u);
    ASSERT_EQ(QZ_Select(source, -2), 0u);
    ASSERT_EQ(QZ_Copy(source), 0u);
    ASSERT_EQ(QZ_Paste(target, 960, false, -2), 0u);
    ASSERT_EQ(target.get()->tempo.count(), 1);
    // The tempo copied at tick 48 is pasted at 960, and the target's tempo map gains an entry at
    // that tick.
    EXPECT_EQ(target.get()->tempo.entry(0).tick, 960);
}

}  // namespace
}  // namespace qz::test
