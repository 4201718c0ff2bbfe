/*
 * Tests YamahaSequencerInfo, which reads a sequencer-specific event given as text, two hex digits
 * and a space per byte, and returns one descriptive line. Known prefixes get a named description.
 * Anything else is echoed after an Unknown or Yamaha heading, as the cases show.
 */
#include <gtest/gtest.h>

#include "events/SequencerDescriber.h"

namespace kantibo {
namespace {

struct SequencerCase {
    const char* text;
    const char* line;
};

class SequencerLine : public ::testing::TestWithParam<SequencerCase> {};

// Each case's input keeps the trailing space after its last byte.
TEST_P(SequencerLine, DescribesTheEvent) { EXPECT_EQ(YamahaSequencerInfo(GetParam().text), GetParam().line); }

// After 43 7B 01 come the chord root, chord type, bass root and bass type. A bass of 7F adds no
// slash part. Type 22 adds the word cancel, while types 00 and 30 add nothing.
INSTANTIATE_TEST_SUITE_P(XfChords, SequencerLine,
                         ::testing::Values(SequencerCase{"43 7B 01 31 00 7F 7F ", "Chord:  C"},
                                           SequencerCase{"43 7B 01 27 13 33 7F ", "Chord:  Bb7/E"},
                                           SequencerCase{"43 7B 01 31 22 7F 7F ", "Chord:  Ccancel"},
                                           SequencerCase{"43 7B 01 31 01 7F 08 ", "Chord:  C6"},
                                           SequencerCase{"43 7B 01 31 00 32 08 ", "Chord:  C/D"},
                                           SequencerCase{"43 7B 01 31 30 7F 7F ", "Chord:  C"},
                                           SequencerCase{"43 7B 01 44 08 7F 7F ", "Chord:  F#m"},
                                           // Root digit 8 is outside both tables: no root, no failure.
                                           SequencerCase{"43 7B 01 88 08 7F 7F ", "Chord:  m"}));

// The start measure is shown as the byte plus one, so 0A gives 11. A subtype with no known
// meaning, or a manufacturer prefix with none, is echoed in full. 00 00 41 is named only when
// nothing follows it, and empty input gives just the heading.
INSTANTIATE_TEST_SUITE_P(
    OtherEvents, SequencerLine,
    ::testing::Values(
        SequencerCase{"43 73 0C 00 41 42 00 ", "Style Name: AB"},
        SequencerCase{"43 73 0C 00 00 ", "Style Name: none"},
        SequencerCase{"43 73 0D 00 ", "Song Name: none"},
        SequencerCase{"43 73 0A 00 04 0A ", "Start Measure Number=  11"},
        SequencerCase{"43 73 0A 00 04 00 ", "Start Measure Number=  1"},
        SequencerCase{"43 73 0A 00 06 01 02 03 04 05 ", "Track Offset Volume: 01 02 03 0"},
        SequencerCase{"43 73 0A 00 07 ", "Unknown Sequencer Specific 43 73 0A 00 07 "},
        SequencerCase{"43 12 00 ", "Unknown Sequencer Specific 43 12 00 "},
        SequencerCase{"43 7B 0C 02 03 ", "Melody Track 1 Channel=  2  Melody Track 2 Channel=  3"},
        SequencerCase{"43 7B 03 05 ", "Phrase Mark= 05"},
        SequencerCase{"43 7B 04 10 ", "Max Phrase Number = 10"},
        SequencerCase{"43 7B 21 00 00 41 42 ", "lyrics Bitmap Path= 41 42 "},
        SequencerCase{"00 00 41 ", "Yamaha Specific Sysex enabling kar text display in PSR"},
        SequencerCase{"00 00 41 01 ", "Yamaha Sequencer Specific 00 00 41 01 "},
        SequencerCase{"", "Yamaha Sequencer Specific "}));

// Sixteen bytes follow the prefix; each is shown with its one-based track number and the character
// of its byte, so 41 becomes A.
TEST(YamahaSequencerInfo, ListsSixteenTrackLettersForTheTracksEvent) {
    std::string text = "43 73 0A 00 05 ";
    for (int i = 0; i < 16; ++i) text += "41 ";
    std::string expected = "Tracks: ";
    for (int i = 1; i <= 16; ++i) expected += std::to_string(i) + "=A ";
    EXPECT_EQ(YamahaSequencerInfo(text), expected);
}

}  // namespace
}  // namespace kantibo
