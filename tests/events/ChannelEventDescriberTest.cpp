/*
 * Tests the text lines and data lengths made for channel events. DescribeChannelEvent turns a
 * status byte and two data bytes into a display line, and ControllerName names controller numbers.
 * GetMidiEvent reads an event out of a module's FileImage. It names a program change from the
 * catalogue, using the bank-select offsets kept per channel in the module's voice state. It
 * reports an event cut short by the image's end to the UI port.
 */
#include <gtest/gtest.h>

#include "events/ChannelEventDescriber.h"
#include "events/ControllerNames.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

// One row: the status byte, two data bytes, the expected line, and how many data bytes follow the
// status.
struct ChannelCase {
    int status;
    int d1;
    int d2;
    const char* line;
    int dataLength;
};

class ChannelLine : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelLine, DescribesTheEventAndItsLength) {
    // With an empty fourth argument, the program change row shows nothing after its colon.
    const ChannelEventLine line = DescribeChannelEvent(GetParam().status, GetParam().d1, GetParam().d2, "");
    EXPECT_EQ(line.text, GetParam().line);
    EXPECT_EQ(line.dataLength, GetParam().dataLength);
}

// The octave is the note number over 12: 60 gives C 5 (60 = 5×12 + 0), and 127 gives G 10 (127 =
// 10×12 + 7). Velocities under 100 are padded, so 5 shows as " 5". Statuses 0xC0 and 0xD0 take one
// data byte, and 0xF0 gives an empty line of length 0.
INSTANTIATE_TEST_SUITE_P(
    Events, ChannelLine,
    ::testing::Values(ChannelCase{0x90, 60, 100, "Note On    C  5    velocity: 100", 2},
                      ChannelCase{0x90, 60, 5, "Note On    C  5    velocity:  5", 2},
                      ChannelCase{0x91, 127, 127, "Note On    G  10    velocity: 127", 2},
                      ChannelCase{0x90, 0, 0, "Note On    C  0    velocity:  0", 2},
                      ChannelCase{0x80, 61, 0, "Note Off    C# 5", 2},
                      ChannelCase{0x80, 127, 0, "Note Off    G  10", 2},
                      ChannelCase{0xA0, 64, 5, "Key After Touch   note: 64    velocity:  5", 2},
                      ChannelCase{0xB0, 7, 100, "Control Change  Volume Value: 100", 2},
                      ChannelCase{0xB0, 3, 1, "Control Change  Undefined Value: 1", 2},
                      ChannelCase{0xB0, 32, 0, "Control Change  Bank Select LSB Value: 0", 2},
                      ChannelCase{0xB0, 33, 0, "Control Change  Mod Wheel Value: 0", 2},
                      ChannelCase{0xC0, 5, 0, "Program Change: ", 1},
                      ChannelCase{0xD0, 64, 0, "Channel After Touch  Value:  64", 1},
                      ChannelCase{0xE0, 0, 64, "PitchWh Change   LSB Value:  0   MSB value:  64", 2},
                      ChannelCase{0xF0, 0, 0, "", 0}));

TEST(ControllerNames, NameSixtyTwoNumbersAndLeaveTheRestUndefined) {
    int named = 0;
    // All 128 controller numbers are checked, and any name other than "Undefined" counts, so
    // number 3 stays out of the count.
    for (int c = 0; c < 128; ++c) named += ControllerName(c) != "Undefined";
    EXPECT_EQ(named, 62);
    EXPECT_EQ(ControllerName(50), "General Purpose");
    EXPECT_EQ(ControllerName(77), "Sound Controller");
}

TEST(GetMidiEvent, NamesAProgramChangeWithTheBankInEffectAndGivesItsDataLength) {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    // Bank select 0/112 at offsets 1 and 2, program change C0 05 from offset 3.
    m.image.FileImage = ByteImage({'M', 0, 112, 0xC0, 5});
    m.catalogue.SourceCollection.emplace();
    m.catalogue.SourceCollection->Add("PNLPiano", "000112005");
    // Channel 1's offsets point at the MSB byte 0 and the LSB byte 112. With program 5, the key
    // matches catalogue entry 000112005.
    m.voice.ChannelMsbOffset[1] = 1;
    m.voice.ChannelLsbOffset[1] = 2;
    const ChannelEventLine named = GetMidiEvent(m, ui, 3, 0xC0, 1);
    EXPECT_EQ(named.text, "Program Change: PNLPiano    [000112005]");
    EXPECT_EQ(named.dataLength, 1);

    // Without a bank select before it there is no bank to name.
    m.voice.ChannelMsbOffset[1] = 0;
    EXPECT_EQ(GetMidiEvent(m, ui, 3, 0xC0, 1).text, "Program Change: ");
    // Neither lookup reports anything: a missing bank is not an error.
    EXPECT_TRUE(ui.messages.empty());
}

TEST(GetMidiEvent, ReportsAnEventCutShortByTheEndOfTheImage) {
    KantiboModule1 m;
    test::RecordingUiPort ui;
    // A note-on needs two data bytes, but only one follows the status. The line stays empty and
    // one message names the function.
    m.image.FileImage = ByteImage({0x90, 60});
    EXPECT_EQ(GetMidiEvent(m, ui, 0, 0x90, 1).text, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("GetMidiEvent"), std::string::npos);
}

}  // namespace
}  // namespace kantibo
