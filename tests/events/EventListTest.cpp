/*
 * Tests the event listing that walks the single track of a MIDI file image and turns each event
 * into a row of offset, delta time, position, channel, class and description, reporting damage
 * through the UI port. Each listing starts from a fresh module whose file image is built by the
 * test helpers. Most tests check cells through EventRowCell and collect UI messages with a
 * recording port. The last tests compare every row with a separate hand-written walk of the same
 * bytes, over real songs and a built style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/ModuleState.h"
#include "events/EventList.h"
#include "support/MidiImageBuilder.h"
#include "support/RealSongs.h"
#include "support/RecordingUiPort.h"
#include "support/StyleImageBuilder.h"
#include "support/TestTrackMerger.h"

namespace kantibo {
namespace {

using test::Bytes;
using test::Event;

// What one listing produced: the rows, and every message the listing sent to the UI port, so that
// damage reports can be checked next to the rows read before them.
struct Listed {
    std::vector<EventRow> rows;
    std::vector<std::string> messages;
};

// A new module and port each time, so no song state or message carries over from one listing to
// the next.
Listed ListOf(const Bytes& image) {
    KantiboModule1 m;
    m.image.FileImage = ByteImage(image);
    test::RecordingUiPort ui;
    auto rows = getMidiList(m, ui);
    return {std::move(rows), ui.messages};
}

// Wraps the events in a one-track image; the division defaults to 480 ticks per quarter note.
Listed ListOf(const std::vector<Event>& events, uint16_t division = 480) {
    return ListOf(test::MidiImageBuilder(division).track(events).build());
}

std::vector<std::string> Column(const std::vector<EventRow>& rows, int column) {
    std::vector<std::string> cells;
    for (const auto& row : rows) cells.push_back(EventRowCell(row, column));
    return cells;
}

// Offsets count from byte 22, after the 14-byte header and the 8-byte track header. Time
// signature: 1 delta byte plus FF 58 04 and 4 data bytes, so the tempo starts at 30; tempo 7
// bytes, so 37; program change 3 bytes, so 40. A delta of 1930 takes two bytes, so the running
// note starts at 45. At 4/4 and 480 ticks, a measure is 1920 ticks, so 1930 is measure 2, beat 1,
// tick 10. The shown channel is one more than the status nibble.
TEST(EventList, RowsCarryOffsetDelayPositionChannelClassAndDescription) {
    auto list = ListOf({test::TimeSignature(0, 4, 2), test::Tempo(0, 500000), test::ProgramChange(0, 2, 5),
                        test::NoteOn(1930, 2, 60, 100), test::Running(10, {60, 0}), test::EndOfTrack(0)});
    ASSERT_TRUE(list.messages.empty());
    ASSERT_EQ(list.rows.size(), 6u);
    const std::vector<std::vector<std::string>> expected = {
        {"000022", "0", "1:01:000", "", "Metadata", "Time Signature:  4/ 4"},
        {"000030", "0", " 1:01:000", "", "Metadata", "Tempo:  120"},
        {"000037", "0", " 1:01:000", "3", "Midi Event", "Program Change: "},
        {"000040", "1930", " 2:01:010", "3", "Midi Event", "Note On    C  5    velocity: 100"},
        {"000045", "10", " 2:01:020", "3", "Midi Event", "Note On    C  5    velocity:  0"},
        {"000048", "0", " 2:01:020", "", "Metadata", "End of Track"},
    };
    for (size_t r = 0; r < expected.size(); ++r)
        for (int c = 0; c < kEventListColumns; ++c)
            EXPECT_EQ(EventRowCell(list.rows[r], c), expected[r][static_cast<size_t>(c)]) << "row " << r << " col " << c;
}

// Until the first time signature, rows show 1:01:000. After 6/8, an eighth note is 240 ticks and a
// measure is 1440. The note at tick 100 + 1690 = 1790 is measure 2 with 350 ticks left over, which
// is beat 2, tick 110. The later 3/4 keeps that measure and beat length, so 1790 + 1440 gives
// 3:02:110 again.
TEST(EventList, PositionsWaitForTheFirstTimeSignatureAndKeepItsMeasureLength) {
    auto list = ListOf({test::NoteOn(100, 0, 60, 1), test::TimeSignature(0, 6, 3), test::NoteOn(1440 + 250, 0, 60, 1),
                        test::TimeSignature(0, 3, 2), test::NoteOn(1440, 0, 60, 1), test::Tempo(0, 500000),
                        test::TimeSignature(0, 6, 3), test::Tempo(0, 500000), test::EndOfTrack(0)});
    ASSERT_TRUE(list.messages.empty());
    EXPECT_EQ(Column(list.rows, 2), (std::vector<std::string>{"1:01:000", "1:01:000", " 2:02:110", " 2:02:110",
                                                              " 3:02:110", " 3:02:110", " 3:02:110", " 3:02:110",
                                                              " 3:02:110"}));
    // The tempo follows the latest denominator: quarter notes after 3/4,
    // eighths after 6/8.
    EXPECT_EQ(list.rows[5].command, "Tempo:  120");
    EXPECT_EQ(list.rows[7].command, "Tempo:  240");
}

struct MetaCase {
    int type;
    Bytes data;
    const char* description;
};

class MetaDescription : public ::testing::TestWithParam<MetaCase> {};

// A note follows the meta event so that a wrong data length would show up as a garbled second row.
TEST_P(MetaDescription, NamesTheEvent) {
    auto list = ListOf({test::Meta(0, GetParam().type, GetParam().data), test::NoteOn(0, 0, 60, 1), test::EndOfTrack(0)});
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_TRUE(list.messages.empty());
    EXPECT_EQ(list.rows[0].command, GetParam().description);
    EXPECT_EQ(list.rows[0].kind, EventClass::Meta);
    EXPECT_EQ(list.rows[1].command, "Note On    C  5    velocity:  1") << "the walk goes on after the event's data";
}

// The key signature's sharps-or-flats byte is read as signed: FB is five flats and F9 seven. Past
// seven either way, the raw unsigned byte is shown. The mode byte does not change the text, which
// always names both keys. Type 08 gets an empty description.
INSTANTIATE_TEST_SUITE_P(
    Types, MetaDescription,
    ::testing::Values(MetaCase{0x01, {'h', 'i'}, "Text Event: hi"}, MetaCase{0x02, {'(', 'c', ')'}, "Copyright: (c)"},
                      MetaCase{0x03, {'S'}, "StyleName: S"}, MetaCase{0x04, {'P', 'n'}, "Track Instrument Name: Pn"},
                      MetaCase{0x05, {'l', 'a'}, "Lyric: la"}, MetaCase{0x06, {'M', 'a'}, "MARKER:Ma"},
                      MetaCase{0x07, {'Q'}, "Cue Point: Q"}, MetaCase{0x09, {'U', '1'}, "MidiPort: U1"},
                      // A text shows up to its first NUL: newer styles pad their names with them.
                      MetaCase{0x03, {'!', '8', 0, 0, 0}, "StyleName: !8"},
                      MetaCase{0x01, {'f', 'n', ':', 'P', 0}, "Text Event: fn:P"},
                      MetaCase{0x05, {'a', 0, 'b'}, "Lyric: a"},
                      MetaCase{0x00, {0x00, 0x07}, "Sequence Number:  7"},
                      // A sequence number is unsigned: 40000 is a valid one.
                      MetaCase{0x00, {0x9C, 0x40}, "Sequence Number:  40000"},
                      MetaCase{0x20, {0x09}, "Midi Channel Prefix:  9"}, MetaCase{0x21, {0x01}, "MidiPort:  1"},
                      MetaCase{0x54, {0x60, 0, 0, 0, 0}, "SMPTE Offset"},
                      MetaCase{0x59, {0xFB, 0}, "Key Signature: Db/Bbm"},
                      MetaCase{0x59, {0x00, 1}, "Key Signature: C/Am"},
                      MetaCase{0x59, {0x07, 0}, "Key Signature: C#/A#m"},
                      MetaCase{0x59, {0xF9, 0}, "Key Signature: Cb/G#m"},
                      MetaCase{0x59, {0x08, 0}, "Key Signature: 8"}, MetaCase{0x59, {0xF8, 0}, "Key Signature: 248"},
                      MetaCase{0x08, {'a', 'b', 'c', 'd', 'e'}, ""},
                      MetaCase{0x7F, {0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}, "Chord:  C"}));

// The next row starts at 22 + delta + F0 status + length byte + 8 payload bytes = 33, so the
// listing steps over the whole length-prefixed body.
TEST(EventList, SysexRowsDescribeTheMessageAfterItsLength) {
    auto list = ListOf({test::SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), test::EndOfTrack(0)});
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].kind, EventClass::Sysex);
    EXPECT_EQ(EventRowCell(list.rows[0], 4), "Sysex Command");
    EXPECT_EQ(EventRowCell(list.rows[0], 3), "");
    EXPECT_FALSE(list.rows[0].command.empty());
    EXPECT_EQ(list.rows[1].offset, 22 + 1 + 1 + 1 + 8);
}

// F7 with length 3 and three bytes ends at 22 + 1 + 1 + 1 + 3 = 28. F2 takes two data bytes, so
// 32; F8 takes none, so 34; the note ends at 38. Note 62 on channel index 1 shows as D 5 on
// channel 2.
TEST(EventList, EscapedDataAndSystemStatusesAreSteppedOverWhole) {
    auto list = ListOf({test::Raw(0, {0xF7, 0x03, 0x90, 0x3C, 0x40}), test::Raw(0, {0xF2, 0x10, 0x20}),
                        test::Raw(0, {0xF8}), test::NoteOn(0, 1, 62, 90), test::EndOfTrack(0)});
    ASSERT_TRUE(list.messages.empty());
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(Column(list.rows, 0), (std::vector<std::string>{"000022", "000028", "000032", "000034", "000038"}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(EventRowCell(list.rows[static_cast<size_t>(r)], 4), "Midi Event");
        EXPECT_EQ(EventRowCell(list.rows[static_cast<size_t>(r)], 3), "") << "a system status names no channel";
        EXPECT_EQ(list.rows[static_cast<size_t>(r)].command, "");
    }
    EXPECT_EQ(list.rows[3].command, "Note On    D  5    velocity: 90");
    EXPECT_EQ(EventRowCell(list.rows[3], 3), "2");
}

// Events after End of Track are not listed. In the open track, the program change starts 4 bytes
// into a 7-byte track, which is within its last three bytes.
TEST(EventList, TheWalkEndsAtEndOfTrackOrBeforeTheLastThreeBytes) {
    auto ended = ListOf(test::MidiImageBuilder().track({test::EndOfTrack(0), test::NoteOn(0, 0, 1, 1)}).build());
    ASSERT_EQ(ended.rows.size(), 1u);
    EXPECT_EQ(ended.rows[0].command, "End of Track");

    // No End of Track: an event starting within the last three bytes of the
    // track gets no row.
    auto open = ListOf(test::MidiImageBuilder().track({test::NoteOn(0, 0, 60, 1), test::Raw(0, {0xC0, 0x05})}).build());
    EXPECT_TRUE(open.messages.empty());
    ASSERT_EQ(open.rows.size(), 1u);

    // A ten-byte track is listed like any other.
    auto tiny = ListOf({test::NoteOn(0, 0, 60, 1), test::NoteOff(0, 0, 60), test::EndOfTrack(0)});
    EXPECT_EQ(tiny.rows.size(), 3u);
}

// The expected row count and the text the single report must begin with.
struct DamageCase {
    const char* name;
    Bytes image;
    size_t rowsKept;
    const char* messageStart;
};

class DamagedTrack : public ::testing::TestWithParam<DamageCase> {};

// rfind with a start of 0 tests only whether the message starts with the prefix; the report must
// also name getMidiList.
TEST_P(DamagedTrack, IsReportedWithTheRowsReadSoFar) {
    auto list = ListOf(GetParam().image);
    EXPECT_EQ(list.rows.size(), GetParam().rowsKept);
    ASSERT_EQ(list.messages.size(), 1u);
    EXPECT_EQ(list.messages[0].rfind(GetParam().messageStart, 0), 0u) << list.messages[0];
    EXPECT_NE(list.messages[0].find("getMidiList"), std::string::npos);
}

Bytes Track(const std::vector<Event>& events) { return test::MidiImageBuilder().track(events).build(); }

// A tempo of zero microseconds and a time signature numerator of zero each divide by zero, keeping
// the rows before them. A declared track length of 400 runs past the image. A text whose length
// byte, 7F, reaches past the 30-byte track fails in the same way, with error number 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTrack,
    ::testing::Values(
        DamageCase{"TempoZero", Track({test::NoteOn(0, 0, 60, 1), test::Meta(0, 0x51, {0, 0, 0}), test::EndOfTrack()}),
                   1, "Error #: 11, Division by zero"},
        DamageCase{"NumeratorZero", Track({test::Meta(0, 0x58, {0, 2, 24, 8}), test::EndOfTrack()}), 0,
                   "Error #: 11, Division by zero"},
        DamageCase{"TruncatedImage",
                   test::MidiImageBuilder().trackWithLength({test::NoteOn(0, 0, 60, 1), test::MetaText(0, 1, "abc")}, 400)
                       .build(),
                   2, "Error #: 9,"},
        DamageCase{"TextPastTheEnd",
                   test::MidiImageBuilder().trackWithLength({test::NoteOn(0, 0, 60, 1), test::Raw(0, {0xFF, 0x01, 0x7F, 'a'})}, 30)
                       .build(),
                   1, "Error #: 9,"}),
    [](const auto& info) { return std::string(info.param.name); });

// A division with its top bit set is an SMPTE time code, not ticks per quarter, so every position
// stays at the start even after a delay of 5000.
TEST(EventList, ATimeCodeDivisionListsEveryEventWithoutMeasures) {
    Bytes image = test::MidiImageBuilder(0xE728).track({test::TimeSignature(0, 4, 2), test::NoteOn(5000, 0, 60, 1),
                                                        test::EndOfTrack()}).build();
    auto list = ListOf(image);
    EXPECT_TRUE(list.messages.empty());
    EXPECT_EQ(Column(list.rows, 2), (std::vector<std::string>{"1:01:000", "1:01:000", "1:01:000"}));
}

// An independent walk of the same bytes: offsets, channels and classes.
struct Expected {
    // Byte offset of the event's delta time, as the listing reports it.
    int32_t offset;
    // One-based channel; 0 for meta, sysex and escaped rows.
    int channel;
    EventClass kind;
};

// The end is 22 plus the big-endian track length stored in bytes 18 to 21. The walk follows the
// listing's rules: it stops at End of Track or when fewer than four bytes are left.
std::vector<Expected> IndependentWalk(const Bytes& image) {
    std::vector<Expected> events;
    const size_t end = 22 + ((size_t{image[18]} << 24) | (size_t{image[19]} << 16) | (size_t{image[20]} << 8) | image[21]);
    size_t pos = 22;
    uint8_t running = 0;
    // Variable-length quantity: seven bits per byte, most significant first, continuing while the
    // top bit is set. at() throws instead of reading past the image.
    auto vlq = [&] {
        uint32_t value = 0;
        uint8_t byte;
        do {
            byte = image.at(pos++);
            value = (value << 7) | (byte & 0x7F);
        } while (byte & 0x80);
        return value;
    };
    while (pos + 3 < end) {
        // The row's offset is that of the delta time, not of the status byte.
        Expected event{static_cast<int32_t>(pos), 0, EventClass::Midi};
        vlq();
        uint8_t status = image.at(pos);
        // A data byte in the status position means running status: the earlier channel status is
        // reused, and pos stays on that data byte.
        if (status >= 0x80) ++pos;
        else status = running;
        if (status == 0xFF) {
            const uint8_t type = image.at(pos++);
            pos += vlq();
            event.kind = EventClass::Meta;
            events.push_back(event);
            if (type == 0x2F) break;
            continue;
        }
        // Both forms carry a length VLQ; only F0 counts as sysex. Neither changes the running
        // status.
        if (status == 0xF0 || status == 0xF7) {
            pos += vlq();
            event.kind = status == 0xF0 ? EventClass::Sysex : EventClass::Midi;
        } else {
            // Program change (C) and channel pressure (D) carry one data byte; every other status
            // here is stepped over by two.
            running = status;
            event.channel = (status & 0x0F) + 1;
            pos += (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2;
        }
        events.push_back(event);
    }
    return events;
}

// Only offsets, channels and classes are compared, row by row, and the last row must be End of
// Track.
void ExpectMatchesIndependentWalk(const Bytes& image) {
    auto list = ListOf(image);
    EXPECT_TRUE(list.messages.empty()) << list.messages.front();
    const auto expected = IndependentWalk(image);
    ASSERT_EQ(list.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(list.rows[i].offset, expected[i].offset) << "row " << i;
        ASSERT_EQ(list.rows[i].channel, expected[i].channel) << "row " << i;
        ASSERT_EQ(list.rows[i].kind, expected[i].kind) << "row " << i;
    }
    EXPECT_EQ(list.rows.back().command, "End of Track");
}

// The listing reads one track starting at byte 22, so each multi-track song is merged into format
// 0 first.
TEST(EventList, EveryRealSongMatchesAnIndependentWalk) {
    const auto songs = test::RealSongs();
    if (songs.empty()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    for (const auto& song : songs) {
        SCOPED_TRACE(song);
        std::ifstream in(song, std::ios::binary);
        const Bytes smf{std::istreambuf_iterator<char>(in), {}};
        ExpectMatchesIndependentWalk(test::MergeTracksToFormat0(smf));
    }
}

// The style's CASM section follows the track, and the track length keeps both walks from reading
// into it.
TEST(EventList, ABuiltStyleMatchesAnIndependentWalk) {
    const Bytes style = test::StyleImage(
        {test::MetaText(0, 3, "Demo"), test::TimeSignature(0, 4, 2), test::Marker(0, "SFF1"), test::Marker(0, "Main A"),
         test::SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), test::ProgramChange(0, 9, 0),
         test::NoteOn(0, 9, 36, 100), test::Running(240, {38, 90}), test::NoteOff(240, 9, 36), test::Running(0, {38, 0}),
         test::Controller(0, 10, 7, 100), test::EndOfTrack(0)},
        {test::Casm({test::Cseg({test::Sdec("Main A"), test::Ctab({.source = 9, .destination = 9})})})});
    ExpectMatchesIndependentWalk(style);
}

}  // namespace
}  // namespace kantibo
