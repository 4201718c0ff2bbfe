// What a save writes for an image: whole chunks only, and a status byte for
// every channel event that ran on in running status after a meta or SysEx
// event. Each case is spelled out in bytes, before and after.

#include <gtest/gtest.h>

#include "core/SavedBytes.h"
#include "support/HexBytes.h"
#include "support/MidiImageBuilder.h"

namespace kantibo {
namespace {

using namespace test;

Bytes Header() { return Hex("4D 54 68 64 00 00 00 06 00 00 00 01 01 E0"); }

Bytes Song(const Bytes& trackBody) { return Concat({Header(), Chunk("MTrk", trackBody)}); }

struct TrackCase {
    const char* name;
    Bytes track;     // the events as read
    Bytes expected;  // the events as saved
    Bytes header = Header();
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class StatusAfterMetaOrSysex : public ::testing::TestWithParam<TrackCase> {};

TEST_P(StatusAfterMetaOrSysex, IsWrittenOutAndTheTrackLengthGrows) {
    const TrackCase& c = GetParam();
    const SavedBytes saved = BytesToSave(Concat({c.header, Chunk("MTrk", c.track)}));
    EXPECT_EQ(HexText(saved.bytes), HexText(Concat({c.header, Chunk("MTrk", c.expected)})));
    EXPECT_EQ(saved.leftOut, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, StatusAfterMetaOrSysex,
    ::testing::Values(
        TrackCase{"AfterAMeta", Hex("00 91 3C 64 00 FF 01 02 61 62 60 3C 00 00 FF 2F 00"),
                  Hex("00 91 3C 64 00 FF 01 02 61 62 60 91 3C 00 00 FF 2F 00")},
        // Only the first event after the meta needs it: the run goes on from there.
        TrackCase{"TheRunGoesOnAfterIt", Hex("00 91 3C 64 00 FF 06 01 41 10 3E 64 10 40 64 00 FF 2F 00"),
                  Hex("00 91 3C 64 00 FF 06 01 41 10 91 3E 64 10 40 64 00 FF 2F 00")},
        TrackCase{"AfterASysEx", Hex("00 C2 05 00 F0 03 7E 7F F7 00 07 00 FF 2F 00"),
                  Hex("00 C2 05 00 F0 03 7E 7F F7 00 C2 07 00 FF 2F 00")},
        TrackCase{"AfterAnEscape", Hex("00 B0 07 64 00 F7 01 F8 00 0A 40 00 FF 2F 00"),
                  Hex("00 B0 07 64 00 F7 01 F8 00 B0 0A 40 00 FF 2F 00")},
        TrackCase{"AfterAMetaOfATwoByteLength",
                  Concat({Hex("00 90 3C 64 00 FF 01 81 00"), Bytes(128, 'x'), Hex("00 3C 00 00 FF 2F 00")}),
                  Concat({Hex("00 90 3C 64 00 FF 01 81 00"), Bytes(128, 'x'), Hex("00 90 3C 00 00 FF 2F 00")})},
        TrackCase{"AfterASysExAndALaterMeta",
                  Hex("00 90 3C 64 00 F0 03 43 10 F7 00 3C 00 00 FF 01 01 61 10 3E 64 00 FF 2F 00"),
                  Hex("00 90 3C 64 00 F0 03 43 10 F7 00 90 3C 00 00 FF 01 01 61 10 90 3E 64 00 FF 2F 00")},
        // Nothing to do: running status after channel events only.
        TrackCase{"AfterChannelEventsOnly", Hex("00 90 3C 64 10 3C 00 00 FF 2F 00"),
                  Hex("00 90 3C 64 10 3C 00 00 FF 2F 00")},
        // Bytes after End of Track inside the track are kept as they are.
        TrackCase{"AfterEndOfTrack", Hex("00 90 3C 64 00 FF 2F 00 3C 00"), Hex("00 90 3C 64 00 FF 2F 00 3C 00")},
        // From an event that cannot be read on, the track is kept as it is.
        TrackCase{"DataWithoutAnyStatus", Hex("00 FF 01 00 00 3C 64 00 FF 01 00 00 3C 00"),
                  Hex("00 FF 01 00 00 3C 64 00 FF 01 00 00 3C 00")},
        TrackCase{"MetaRunningPastTheTrack", Hex("00 90 3C 64 00 FF 01 09 61 00 3C 00"),
                  Hex("00 90 3C 64 00 FF 01 09 61 00 3C 00")},
        TrackCase{"ChannelEventCutShort", Hex("00 90 3C 64 00 FF 01 00 00 3C"), Hex("00 90 3C 64 00 FF 01 00 00 3C")},
        // A damaged tail: what would run on after the meta holds a byte of
        // 0x80 or more, so it is no event, and nothing is added to it.
        TrackCase{"DataByteOfAStatusAfterAMeta", Hex("00 B3 07 64 00 FF 01 00 00 2F FF 00"),
                  Hex("00 B3 07 64 00 FF 01 00 00 2F FF 00"), Hex("4D 54 68 64 00 00 00 06 00 00 00 01 00 60")},
        TrackCase{"StatusAmongTheDataOfAnEvent", Hex("00 90 3C E4 00 FF 01 00 00 3C 00"),
                  Hex("00 90 3C E4 00 FF 01 00 00 3C 00")},
        // The check holds from the damage on only: before it, status bytes are added.
        TrackCase{"DamageAfterAnAddedStatus", Hex("00 B1 07 64 00 FF 01 00 00 0A 40 00 FF 01 00 00 2F FF 00"),
                  Hex("00 B1 07 64 00 FF 01 00 00 B1 0A 40 00 FF 01 00 00 2F FF 00")}),
    [](const auto& info) { return std::string(info.param.name); });

// The tracks of a style's one-touch settings are written the same way,
// and the chunk that holds them grows with them.
TEST(SavedBytes, TracksInsideTheOneTouchSettingsGetTheirStatusBytesToo) {
    const Bytes style = Concat({Song(Hex("00 FF 2F 00")), Chunk("CASM", Hex("01 02")),
                                Chunk("OTSc", Concat({Chunk("MTrk", Hex("00 B0 00 00 00 FF 03 01 41 00 20 00 00 FF 2F 00")),
                                                      Chunk("MTrk", Hex("00 FF 2F 00"))})),
                                Chunk("FNRc", Hex("09"))});
    const Bytes expected = Concat({Song(Hex("00 FF 2F 00")), Chunk("CASM", Hex("01 02")),
                                   Chunk("OTSc", Concat({Chunk("MTrk", Hex("00 B0 00 00 00 FF 03 01 41 00 B0 20 00 00 FF 2F 00")),
                                                         Chunk("MTrk", Hex("00 FF 2F 00"))})),
                                   Chunk("FNRc", Hex("09"))});
    const SavedBytes saved = BytesToSave(style);
    EXPECT_EQ(HexText(saved.bytes), HexText(expected));
    EXPECT_EQ(saved.leftOut, 0);
}

struct TailCase {
    const char* name;
    Bytes image;
    Bytes expected;
    int64_t leftOut;
};

class BytesOfNoChunk : public ::testing::TestWithParam<TailCase> {};

TEST_P(BytesOfNoChunk, AreLeftOutAndCounted) {
    const TailCase& c = GetParam();
    const SavedBytes saved = BytesToSave(c.image);
    EXPECT_EQ(HexText(saved.bytes), HexText(c.expected));
    EXPECT_EQ(saved.leftOut, c.leftOut);
}

const Bytes kTrack = Hex("00 90 3C 64 60 80 3C 00 00 FF 2F 00");

INSTANTIATE_TEST_SUITE_P(
    Images, BytesOfNoChunk,
    ::testing::Values(
        TailCase{"WholeChunksOnly", Concat({Song(kTrack), Chunk("XFIH", Hex("01"))}),
                 Concat({Song(kTrack), Chunk("XFIH", Hex("01"))}), 0},
        TailCase{"OneStrayByte", Concat({Song(kTrack), Hex("00")}), Song(kTrack), 1},
        // A track chunk cut short: its header says more than the file holds.
        TailCase{"ATrackCutShort", Concat({Song(kTrack), Hex("4D 54 72 6B 00 00 03 84 00 90 3C 64 60 80")}), Song(kTrack),
                 14},
        TailCase{"AChunkHeaderCutShort", Concat({Song(kTrack), Hex("4D 54 72 6B 00 00")}), Song(kTrack), 6},
        // Bytes between two chunks: the chunks after them stay.
        TailCase{"BytesBetweenChunks",
                 Concat({Song(kTrack), Chunk("CASM", Hex("01")), Hex("00 00"), Chunk("OTSc", Hex("02")),
                         Chunk("FNRc", Hex("03"))}),
                 Concat({Song(kTrack), Chunk("CASM", Hex("01")), Chunk("OTSc", Hex("02")), Chunk("FNRc", Hex("03"))}), 2},
        // A tag of other than text is no chunk.
        TailCase{"ATagThatIsNoText", Concat({Song(kTrack), Hex("00 01 02 03 00 00 00 00")}), Song(kTrack), 8},
        // Inside the one-touch settings nothing is left out.
        TailCase{"StrayBytesInsideTheOneTouchSettings",
                 Concat({Song(kTrack), Chunk("OTSc", Concat({Chunk("MTrk", Hex("00 FF 2F 00")), Hex("00 01")}))}),
                 Concat({Song(kTrack), Chunk("OTSc", Concat({Chunk("MTrk", Hex("00 FF 2F 00")), Hex("00 01")}))}), 0},
        // No header chunk to go by: the image is written as it is.
        TailCase{"NoHeaderChunk", Hex("4D 54 68 64 00 00 00 06 00"), Hex("4D 54 68 64 00 00 00 06 00"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedBytes, TheNoteSaysHowManyBytesWereLeftOut) {
    EXPECT_EQ(LeftOutNote(0), "");
    EXPECT_EQ(LeftOutNote(1), "1 byte of this file belongs to no chunk and was left out of the saved file.");
    EXPECT_EQ(LeftOutNote(321), "321 bytes of this file belong to no chunk and were left out of the saved file.");
}

}  // namespace
}  // namespace kantibo
