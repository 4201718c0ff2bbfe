// Files already in the writer's form come back byte for byte: every kind of
// event the reader keeps, running status, system exclusive and escapes.

#include <gtest/gtest.h>

#include "QzTestSupport.h"

namespace qz::test {
namespace {

Bytes Track(const std::string& body) {
    Bytes events = Hex(body);
    events += Hex("00 FF 2F 00");
    return kantibo::test::Chunk("MTrk", events);
}

Bytes Header(int format, int tracks) {
    Bytes header = Hex("4D546864 00000006");
    header += Bytes{0, static_cast<uint8_t>(format), 0, static_cast<uint8_t>(tracks), 0x01, 0xE0};
    return header;
}

// One track holding every kind of event that is kept, in the writer's form:
// running status only between equal channel statuses, end of track at the
// last event.
const char* kEveryKind =
    "00 FF 00 02 00 01"                    // sequence number
    "00 FF 01 04 74 65 78 74"              // text
    "00 FF 02 03 28 63 29"                 // copyright
    "00 FF 03 04 53 6F 6E 67"              // track name
    "00 FF 04 05 50 69 61 6E 6F"           // instrument
    "00 FF 05 02 6C 61"                    // lyric
    "00 FF 06 02 4D 31"                    // marker
    "00 FF 07 03 63 75 65"                 // cue point
    "00 FF 20 01 00"                       // channel prefix
    "00 FF 21 01 01"                       // MIDI port
    "00 FF 51 03 07 A1 20"                 // tempo
    "00 FF 54 05 60 00 00 00 00"           // SMPTE offset
    "00 FF 58 04 06 03 18 08"              // time signature 6/8
    "00 FF 59 02 FE 01"                    // key signature
    "00 FF 7F 07 43 7B 01 31 08 7F 7F"     // chord name
    "00 FF 7F 05 43 7B 00 58 46"           // XF version
    "00 FF 7F 04 43 73 0A 00"              // score start bar
    "00 FF 7F 04 43 73 0D 00"              // keyboard voice
    "00 FF 7F 04 43 73 01 00"              // other Yamaha
    "00 FF 7F 04 43 7B 02 00"              // rehearsal mark
    "00 FF 7F 04 43 7B 03 00"              // phrase mark
    "00 FF 7F 04 43 7B 04 00"              // max phrase mark
    "00 FF 7F 04 43 7B 05 00"              // fingering number
    "00 FF 7F 04 43 7B 0C 00"              // guide track flag
    "00 FF 7F 04 43 7B 10 00"              // guitar information flag
    "00 FF 7F 04 43 7B 12 00"              // chord voicing for guitar
    "00 FF 7F 04 43 7B 21 00"              // lyrics bitmap
    "00 FF 7F 03 41 10 42"                 // another maker's
    "00 FF 7F 04 43 7C 00 01"              // a Yamaha kind of no name
    "00 FF 08 04 50 72 6F 67"              // program name
    "00 FF 09 03 44 65 76"                 // device name
    "00 FF 4B 02 01 02"                    // a newer type
    "00 F0 08 43 10 4C 00 00 7E 00 F7";    // system exclusive

std::string LongSysex() {
    // A message of 128 bytes after F0: its length takes two bytes.
    std::string body = " 00 F0 81 00 43";
    for (int i = 0; i < 126; ++i) body += " 11";
    return body + " F7 ";
}

std::string EveryKindBody() {
    std::string body = kEveryKind + LongSysex();
    body +=
        "00 F7 03 43 12 00"     // escape
        "00 F2 01 02"           // song position, a system message without a class
        "00 B0 00 00  00 20 00" // bank select MSB, LSB under running status
        "00 C0 05"
        "00 B0 65 00  00 64 00  00 06 02  00 26 00"  // RPN 0 = 2 * 128
        "00 63 01  00 62 04  00 61 06"               // NRPN decrement, still running
        "00 E0 00 40  00 D0 40  00 A0 3C 20"
        "00 90 3C 64  00 3E 64  60 3C 00  00 80 3E 40";
    return body;
}

struct RoundTripCase {
    const char* name;
    Bytes file;
    int32_t format;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, SavesTheSameBytes) {
    kantibo::test::TempFolder folder;
    QzFile file;
    ASSERT_EQ(LoadBytes(file, folder, GetParam().file), 0u);
    uint32_t result = 99;
    const Bytes saved = SaveToBytes(file, folder, GetParam().format, &result);
    ASSERT_EQ(result, 0u);
    EXPECT_EQ(ToHex(saved), ToHex(GetParam().file));
}

Bytes EmptyTracks(int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) out += Track("");
    return out;
}

Bytes FormatOne() {
    Bytes out = Header(1, 17);
    out += Track("00 FF 03 04 53 6F 6E 67  00 FF 51 03 07 A1 20  00 F0 03 43 10 F7  83 60 FF 06 01 42");
    out += Track("00 FF 20 01 00  00 B0 07 64  00 90 3C 64  60 3C 00  00 3E 50  60 3E 00");
    out += EmptyTracks(8);
    out += Track("00 C9 00  00 99 24 5A  30 89 24 00");
    out += EmptyTracks(6);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RoundTripTest,
    ::testing::Values(RoundTripCase{"EveryKindOfEvent", Header(0, 1) + Track(EveryKindBody()), 0},
                      RoundTripCase{"SeventeenTracks", FormatOne(), 1},
                      RoundTripCase{"EmptyFormatOne", Header(1, 17) + EmptyTracks(17), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatConversion, OneTrackAndBackGivesTheSameSeventeenTracks) {
    kantibo::test::TempFolder folder;
    Bytes original = Header(1, 17);
    original += Track("00 FF 03 04 53 6F 6E 67  00 FF 51 03 07 A1 20  83 60 FF 06 01 42");
    original += Track("00 B0 07 64  00 90 3C 64  60 3C 00  00 3E 50  60 3E 00");
    original += EmptyTracks(8);
    original += Track("00 C9 00  00 99 24 5A  30 89 24 00");
    original += EmptyTracks(6);

    QzFile first;
    ASSERT_EQ(LoadBytes(first, folder, original), 0u);
    const Bytes oneTrack = SaveToBytes(first, folder, 0);
    ASSERT_FALSE(oneTrack.empty());
    EXPECT_EQ(oneTrack[9], 0);
    QzFile second;
    ASSERT_EQ(LoadBytes(second, folder, oneTrack, "one.mid"), 0u);
    EXPECT_EQ(Rows(first), Rows(second));
    EXPECT_EQ(ToHex(SaveToBytes(second, folder, 1)), ToHex(original));
}

}  // namespace
}  // namespace qz::test
