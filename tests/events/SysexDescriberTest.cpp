/*
 * Checks the one-line text that GetSysex and DescribeSysex give for system-exclusive messages.
 * Each input is hex text without the leading F0, with every byte as two digits and a blank. Every
 * parameterised case runs GetSysex with a recording UI port and compares its result with the
 * expected line character for character, blanks included. It also requires that nothing was
 * reported to the port. The last tests cover faults, which GetSysex reports and DescribeSysex
 * throws, and MakeSysexText, which builds the same hex form from raw bytes.
 */
#include <gtest/gtest.h>

#include "foundation/RuntimeError.h"
#include "events/DescriberText.h"
#include "events/SysexDescriber.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

// One case: the message text and the exact line expected for it, kept as literals so
// ::testing::Values can list them inline.
struct SysexCase {
    const char* text;
    const char* line;
};

class SysexLine : public ::testing::TestWithParam<SysexCase> {};

// An empty message list shows that the message was described without a fault, including messages
// that come back unchanged as hex.
TEST_P(SysexLine, DescribesTheMessage) {
    test::RecordingUiPort ui;
    EXPECT_EQ(GetSysex(ui, GetParam().text), GetParam().line);
    EXPECT_TRUE(ui.messages.empty());
}

// The expected lines keep their odd spacing. For example, an unnamed section gives "05Off" with no
// blank, and a value that is neither 7F nor 00 gives "Ending D: " with nothing after the colon.
INSTANTIATE_TEST_SUITE_P(
    StyleControl, SysexLine,
    ::testing::Values(
        SysexCase{"43 7E 00 09 7F F7 ", "Section Control Main B: On "},
        SysexCase{"43 7E 00 05 00 F7 ", "Section Control 05Off "},
        SysexCase{"43 7E 00 01 00 F7 ", "Section Control Intro B Off "},
        SysexCase{"43 7E 00 23 7F F7 ", "Section Control Ending D: On "},
        SysexCase{"43 7E 00 23 40 F7 ", "Section Control Ending D: "},
        SysexCase{"43 7E 01 00 07 A1 20 F7 ", "Tempo Control00 07 A1 20 F7 "},
        SysexCase{"43 7E 03 01 F7 ", "Chord Control, Type 2: 03 01 F7 "}));

// Chord messages give the chord name alone: the read pass stores it as is.
INSTANTIATE_TEST_SUITE_P(Chords, SysexLine,
                         ::testing::Values(SysexCase{"43 7E 02 31 08 7F 7F F7 ", "Cm"},
                                           SysexCase{"43 7E 02 44 13 33 7F F7 ", "F#7/E"},
                                           SysexCase{"43 7E 02 21 00 7F 7F F7 ", "Cb"},
                                           SysexCase{"43 7E 02 34 22 7F 7F F7 ", "Fcancel"},
                                           SysexCase{"43 7E 02 27 0A 7F 7F F7 ", "Bbm7"},
                                           SysexCase{"43 7E 02 30 02 7F 7F F7 ", "Reserved M7"},
                                           SysexCase{"43 7E 02 3A 00 7F 7F F7 ", "Reserved "},
                                           SysexCase{"43 7E 02 31 23 7F 7F F7 ", "C"}));

// Empty text gives an empty line. Messages with no description come back as the whole input with
// "F0 " in front, so the line still shows every byte.
INSTANTIATE_TEST_SUITE_P(
    UniversalAndOther, SysexLine,
    ::testing::Values(SysexCase{"", ""}, SysexCase{"7E 7F 09 01 F7 ", "MIDI on"}, SysexCase{"7E 7F 09 02 F7 ", "MIDI on"},
                      SysexCase{"7F 7F 04 01 00 7F F7 ", "F0 7F 7F 04 01 00 7F F7 "},
                      SysexCase{"7F 7E 04 01 00 7F F7 ", "Master Volume00 7F F7 "},
                      SysexCase{"41 10 42 12 40 00 7F 00 41 F7 ", "F0 41 10 42 12 40 00 7F 00 41 F7 "},
                      SysexCase{"46 10 4C 08 00 4F 00 F7 ", "CAT Amplitude; Disabled by Kantibo"},
                      SysexCase{"43 12 00 F7 ", "F0 43 12 00 F7 "},
                      SysexCase{"43 11 4C 00 00 7E 00 F7 ", "F0 43 11 4C 00 00 7E 00 F7 "}));

// Within the keyboard-specific group, some addresses give an empty line. An unlisted byte inside a
// known address (05 instead of 00 in the reverb case) falls back to the full hex echo, sometimes
// after a label that was already written.
INSTANTIATE_TEST_SUITE_P(
    KeyboardSpecific, SysexLine,
    ::testing::Values(
        SysexCase{"43 73 01 02 F7 ", "Internal Clock Substatus"},
        SysexCase{"43 73 01 09 F7 ", ""},
        SysexCase{"43 73 01 31 00 00 40 F7 ", "Natural Voice Reverb=  64"},
        SysexCase{"43 73 01 31 00 05 40 F7 ", "F0 43 73 01 31 00 05 40 F7 "},
        SysexCase{"43 73 01 50 11 01 10 F7 ", "Natural Voice Dry Level=  16"},
        SysexCase{"43 73 01 50 12 00 03 01 F7 ", "Score  Chord Indication On"},
        SysexCase{"43 73 01 50 12 00 06 05 F7 ", "Score  Left Channel Channel =  5"},
        SysexCase{"43 73 01 50 12 00 07 7F F7 ", "Score  Right Channel Auto"},
        SysexCase{"43 73 01 50 12 00 05 02 F7 ", "Score  Size Designation Large"},
        SysexCase{"43 73 01 50 12 00 05 07 F7 ", "Score  Size Designation "},
        SysexCase{"43 73 01 50 12 00 0A 01 F7 ", "Score  Note Name FixedDo"},
        SysexCase{"43 73 01 50 12 00 0C 01 F7 ", "Score F0 43 73 01 50 12 00 0C 01 F7 "},
        SysexCase{"43 73 01 11 20 45 01 F7 ", "Special Operators= 20 45 F0 43 73 01 11 20 45 01 F7 "},
        SysexCase{"43 73 01 11 00 45 01 F7 ",
                  "Special Operators= 00 45 Vol & Expression & Pan & Realtime Control Off (Voice Reserve)=  1"},
        SysexCase{"43 73 01 11 00 16 01 05 F7 ", "Special Operators= 00 16 Style Number= 01 05"},
        SysexCase{"43 73 01 1F 00 01 F7 ", "Guide Mode= 00 01 "},
        SysexCase{"43 73 01 22 00 00 05 30 F7 ", "Panel Program Change= 00 05 30"},
        SysexCase{"43 73 01 22 01 00 64 F7 ", "Panel Voice Volume= 00 64"},
        SysexCase{"43 73 01 51 00 00 03 10 00 00 3C F7 ", "Split Point= 3C"},
        SysexCase{"43 73 01 51 05 00 00 08 00 01 02 03 04 05 F7 ", "Style Part  On/Off(00)= 00 01 02 03 04 05"},
        SysexCase{"43 73 01 06 F7 ", "Flute footing data words"}));

// A chord root of 8 or 9 has no note name: reported, and the line is empty.
TEST(GetSysex, ReportsAChordRootOutsideTheNoteTable) {
    // GetSysex returns an empty line and sends exactly one report, whose text names GetSysex.
    test::RecordingUiPort ui;
    EXPECT_EQ(GetSysex(ui, "43 7E 02 38 00 7F 7F F7 "), "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("GetSysex"), std::string::npos);
    // DescribeSysex takes no port, so the same kind of fault at another place in the message
    // reaches the caller as a RuntimeError.
    EXPECT_THROW(DescribeSysex("43 7E 02 31 00 39 7F F7 "), RuntimeError);
}

// The text stops after four bytes, before the value the description needs. The read is reported
// once and the line is empty, with no exception.
TEST(GetSysex, ReportsADecimalValueMissingFromAShortText) {
    test::RecordingUiPort ui;
    EXPECT_EQ(GetSysex(ui, "43 10 4C 08 "), "");
    EXPECT_EQ(ui.messages.size(), 1u);
}

// The input is a plain byte array with no F0. Each of its 8 bytes becomes two upper-case hex
// digits and a blank, the last byte too, which gives 24 characters.
TEST(MakeSysexText, WritesEveryByteAsTwoUpperCaseDigitsAndABlank) {
    const uint8_t xgOn[] = {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    EXPECT_EQ(MakeSysexText(xgOn), "43 10 4C 00 00 7E 00 F7 ");
}

}  // namespace
}  // namespace kantibo
