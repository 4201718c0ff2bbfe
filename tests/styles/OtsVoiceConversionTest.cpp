/*
 * Tests ProcessOTS, which rewrites the bank select and program change bytes of each one-touch
 * settings track for the target model. It records every part as a twelve-digit entry in
 * catalogue.OtsVoices and reports damage. The OtsConversion fixture builds a style whose OTS chunk
 * holds the given tracks, finds the chunk with HasOTS, and gives the catalogue a model and empty
 * voice collections. Tests then add target voices, run ProcessOTS, and read the bytes back with
 * PartBytes and the list with Recorded. A chunk that cannot be trusted is left alone and the call
 * returns false.
 */
#include <gtest/gtest.h>

#include "StyleFixture.h"
#include "foundation/ReportErrors.h"
#include "styles/OneTouchSettingsChunk.h"
#include "styles/OtsVoiceConversion.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

using namespace test;

// A style whose one-touch settings hold the given tracks.
class OtsConversion : public ::testing::Test {
protected:
    // Each track gets a leading name event and a closing End of Track before it is packed into a
    // track chunk.
    void Load(const std::vector<std::vector<Event>>& tracks, const std::string& model) {
        std::vector<Bytes> chunks;
        for (auto events : tracks) {
            // Real settings carry a name; it also keeps small chunks long enough to be found.
            events.insert(events.begin(), MetaText(0, 0x03, "One Touch Setting"));
            events.push_back(EndOfTrack(0));
            chunks.push_back(TrackChunk(events));
        }
        // image keeps the bytes as built, so tests can derive the expected result from them.
        image = StyleImage(ShortSongTrack(), {SmallCasm(), OtsChunk(chunks)});
        LoadStyle(m, image);
        HasOTS(m, ui);
        ASSERT_NE(m.style.OtsStart, 0);
        m.catalogue.TargetModel = model;
        // Both collections must exist before Target can add codes; they start empty, so no voice
        // is held unless a test adds it.
        m.catalogue.TargetCollection.emplace();
        m.catalogue.SourceCollection.emplace();
    }
    void Target(std::initializer_list<const char*> codes) {
        // Each code is three three-digit numbers, MSB, LSB and program, in the same form as the
        // expectations below.
        for (const char* code : codes) m.catalogue.TargetCollection->Add("Voice", code);
    }
    // The three bytes of the first bank select MSB, LSB and program change after the chunk's start.
    Bytes PartBytes(size_t part = 0) const {
        const auto& bytes = m.image.FileImage.bytes();
        std::vector<size_t> values;
        // The loop stops two bytes before the end so that i + 2 stays in range.
        for (size_t i = static_cast<size_t>(m.style.OtsStart); i + 2 < bytes.size(); ++i) {
            // A Bn status with controller 0 or 32 is a bank select; its value is two bytes on.
            if ((bytes[i] & 0xF0) == 0xB0 && (bytes[i + 1] == 0 || bytes[i + 1] == 32)) values.push_back(i + 2);
            // A Cn status after a zero byte, the zero delta, is a program change; the program is
            // the next byte.
            if ((bytes[i] & 0xF0) == 0xC0 && bytes[i - 1] == 0) values.push_back(i + 1);
        }
        // Values are taken in threes, so part n is the n-th MSB, LSB, program triple in file
        // order; at throws if fewer were found.
        return {bytes[values.at(part * 3)], bytes[values.at(part * 3 + 1)], bytes[values.at(part * 3 + 2)]};
    }
    std::vector<std::string> Recorded() const {
        std::vector<std::string> out;
        for (const auto& entry : m.catalogue.OtsVoices) {
            // The list is filled from the front, so the first empty entry ends it.
            if (entry.empty()) break;
            out.push_back(entry);
        }
        return out;
    }

    KantiboModule1 m;
    RecordingUiPort ui;
    Bytes image;
};

TEST_F(OtsConversion, DoesNothingWithoutAChunk) {
    LoadStyle(m, StyleImage(ShortSongTrack(), {SmallCasm()}));
    // A leftover entry shows that ProcessOTS clears the list even when there is no chunk.
    m.catalogue.OtsVoices[3] = "001000000000";
    m.catalogue.TargetModel = "PSR-2000";
    ProcessOTS(m, ui);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(m.catalogue.OtsVoices[3].empty());
    EXPECT_EQ(m.image.FileImage, m.image.OriginalImage);
}

// One part per case: the voice in the file, the model, the voice written.
struct VoiceCase {
    const char* name;
    const char* model;
    // The part's channel, MSB, LSB and program as written into the settings.
    OtsPart part;
    std::vector<const char*> target;
    Bytes expected;  // msb, lsb, program after the conversion
    // The value ProcessOTS must leave in ChannelProgram at index channel + 1.
    int channelProgram;  // -1: not set
};

class OtsVoiceRule : public OtsConversion, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(OtsVoiceRule, WritesTheVoiceForTheModel) {
    const auto& c = GetParam();
    Load({OtsPartEvents(c.part)}, c.model);
    for (const char* code : c.target) Target({code});
    // With -1 in every slot, any program ProcessOTS writes shows up.
    m.voice.ChannelProgram.fill(-1);
    ProcessOTS(m, ui);
    EXPECT_EQ(PartBytes(), c.expected);
    auto digits = [](int value) {
        std::string text = std::to_string(value);
        return std::string(3 - text.size(), '0') + text;
    };
    // For example, channel 0 converted to {0, 117, 26} gives "001", "000", "117", "026", the entry
    // "001000117026".
    const std::string entry =
        digits(c.part.channel + 1) + digits(c.expected[0]) + digits(c.expected[1]) + digits(c.expected[2]);
    EXPECT_EQ(Recorded(), std::vector<std::string>{entry});
    EXPECT_EQ(m.voice.ChannelProgram[static_cast<size_t>(c.part.channel + 1)], c.channelProgram);
    EXPECT_TRUE(ui.messages.empty());
}

// Read each case as part {channel, MSB, LSB, program} becoming {MSB, LSB, program}. On TYROS2, MSB
// 8 program 26 becomes bank 115 when the target holds 115 and 116, and an unheld 0/104 voice falls
// to 0/0. On PSR-2000, 8/32/64 on channel 2 becomes 0/115/56 and sets program 56 at index 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, OtsVoiceRule,
    ::testing::Values(
        VoiceCase{"Tyros2KeepsAHeldVoice", "TYROS2", {0, 0, 117, 26}, {"000117026"}, {0, 117, 26}, -1},
        VoiceCase{"Tyros2TriesTheBanksFrom112", "TYROS2", {3, 8, 0, 26}, {"000115026", "000116026"}, {0, 115, 26}, -1},
        VoiceCase{"Tyros2FallsBackToBankZero", "TYROS2", {1, 0, 104, 26}, {}, {0, 0, 26}, -1},
        VoiceCase{"MegaUnchangedOnS900", "PSR-S900", {0, 8, 0, 0}, {}, {8, 0, 0}, -1},
        VoiceCase{"MegaStaysMegaOnTyros", "TYROS", {0, 8, 0, 0}, {}, {8, 0, 3}, -1},
        VoiceCase{"MegaOnPsr2000", "PSR-2000", {0, 8, 0, 0}, {}, {0, 112, 24}, -1},
        VoiceCase{"MegaSettingTheProgram", "PSR-2000", {2, 8, 32, 64}, {}, {0, 115, 56}, 56},
        VoiceCase{"MegaNotListed", "PSR-3000", {0, 8, 99, 5}, {}, {8, 99, 5}, -1},
        VoiceCase{"MegaChoosesAHeldVoice", "PSR-1500", {0, 8, 36, 3}, {"000125027"}, {0, 125, 27}, -1},
        VoiceCase{"MegaChoiceFallsBack", "PSR-1500", {0, 8, 36, 3}, {}, {0, 112, 27}, -1},
        VoiceCase{"MegaChoosesTheFirstHeld", "PSR-1500", {0, 8, 36, 3}, {"000125027", "000115027"}, {0, 115, 27}, -1},
        VoiceCase{"GrandPianoGetsBank113", "PSR-1100", {0, 0, 0, 0}, {}, {0, 113, 0}, -1},
        VoiceCase{"Bank112Program0GetsBank113", "TYROS", {0, 0, 112, 0}, {}, {0, 113, 0}, -1},
        VoiceCase{"Bank113Program24", "PSR-3000", {0, 0, 113, 24}, {}, {0, 116, 24}, 24},
        VoiceCase{"Bank112Program24", "PSR-3000", {0, 0, 112, 24}, {}, {0, 115, 24}, 24},
        VoiceCase{"LowBankStaysEvenIfNotHeld", "PSR-2000", {0, 0, 101, 5}, {}, {0, 101, 5}, -1},
        VoiceCase{"PanelBankNotInEitherList", "PSR-2000", {0, 0, 104, 5}, {}, {0, 0, 5}, -1},
        VoiceCase{"PanelBankHeldByTheTarget", "PSR-2000", {0, 0, 104, 5}, {"000104005"}, {0, 104, 5}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtsConversion, SearchesThePanelVoiceOfTheSourceByName) {
    // Three parts, all on LSB 118, each with a source name to look up.
    Load({OtsPartEvents({0, 0, 118, 40}), OtsPartEvents({1, 0, 118, 41}), OtsPartEvents({2, 0, 118, 42})},
         "PSR-2000");
    auto& c = m.catalogue;
    // Part 0's name appears in VoiceNames, and its matching code 000116040 is one the target
    // holds.
    c.SourceCollection->Add("Sweet Violin", "000118040");
    c.SourceCollection->Add("T2 Nothing Alike", "000118041");
    c.SourceCollection->Add("T2 Nothing Alike", "000118042");
    c.VoiceNames = {"Sweet Violin", "Other", "Cello"};
    c.VoiceCodes = {"000116040", "000112041", "000113043"};
    Target({"000116040", "000112041"});
    ProcessOTS(m, ui);
    EXPECT_EQ(PartBytes(0), (Bytes{0, 116, 40}));  // found by name
    EXPECT_EQ(PartBytes(1), (Bytes{0, 112, 41}));  // not found: bank 112 is a target voice
    EXPECT_EQ(PartBytes(2), (Bytes{0, 0, 42}));    // not found and no bank 112 voice
}

TEST_F(OtsConversion, ConvertsAProgramChangeUnderRunningStatus) {
    // The fourth event has no status byte, so it reuses the program change status; both program
    // changes become 0/112/24 on PSR-2000.
    Load({{Controller(0, 0, 0, 8), Controller(0, 0, 32, 0), ProgramChange(0, 0, 0), Running(0, {0})}}, "PSR-2000");
    ProcessOTS(m, ui);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"001000112024", "001000112024"}));
}

TEST_F(OtsConversion, WritesOnlyTheBankSelectsTheChunkHolds) {
    Load({{Controller(0, 1, 0, 8), ProgramChange(0, 1, 0)}}, "PSR-2000");
    // before is a reference that would follow the edits, hence the copy on the next line.
    const auto& before = m.image.FileImage.bytes();
    const Bytes original = before;
    ProcessOTS(m, ui);
    // MSB 8 became 0 and the program 24; the missing LSB is recorded as 000.
    EXPECT_EQ(Recorded(), std::vector<std::string>{"002000000024"});
    size_t changed = 0;
    // Counts the differing bytes; only the MSB value and the program byte change.
    for (size_t i = 0; i < original.size(); ++i) changed += original[i] != m.image.FileImage.bytes()[i];
    EXPECT_EQ(changed, 2u);
}

TEST_F(OtsConversion, CorrectsAZeroAftertouchAmplitude) {
    // In fixable the byte at index 6 is zero after 08 00 4E, in fixable2 after 0A 01 42; the
    // others have a non-zero value, another parameter or too few bytes.
    const Bytes fixable{0x43, 0x10, 0x4C, 0x08, 0x00, 0x4E, 0x00, 0xF7};
    const Bytes fixable2{0x43, 0x10, 0x4C, 0x0A, 0x01, 0x42, 0x00, 0xF7};
    const Bytes nonZero{0x43, 0x10, 0x4C, 0x08, 0x00, 0x4E, 0x01, 0xF7};
    const Bytes otherParameter{0x43, 0x10, 0x4C, 0x08, 0x00, 0x4F, 0x00, 0xF7};
    const Bytes tooShort{0x43, 0x10, 0x4C, 0x08, 0x00, 0xF7};
    Load({{SysEx(0, fixable), SysEx(0, nonZero), SysEx(0, otherParameter), SysEx(0, fixable2), SysEx(0, tooShort)}},
         "TYROS");
    ProcessOTS(m, ui);
    Bytes expected = image;
    for (const Bytes& message : {fixable, fixable2}) {
        const auto at = std::search(expected.begin(), expected.end(), message.begin(), message.end());
        ASSERT_NE(at, expected.end());
        // Only the value byte of the two fixable messages becomes 0x40; every other byte must
        // match the built image.
        at[6] = 0x40;
    }
    EXPECT_EQ(m.image.FileImage.bytes(), expected);
    EXPECT_TRUE(m.EditFlags[kFlagCorrectedOtsAftertouch]);
    // These tracks hold no program change, so nothing is listed.
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(OtsConversion, RecordsSeventeenPartsAndReportsAnEighteenth) {
    std::vector<std::vector<Event>> tracks;
    // Four tracks of four parts on channels 0 to 3 make sixteen parts, with programs 0 to 15.
    for (int ots = 0; ots < 4; ++ots) {
        std::vector<Event> events{MetaText(0, 0x03, "OTS " + std::to_string(ots + 1))};
        for (int channel = 0; channel < 4; ++channel) {
            auto part = OtsPartEvents({channel, 0, 101, ots * 4 + channel});
            events.insert(events.end(), part.begin(), part.end());
        }
        tracks.push_back(events);
    }
    // The bank selects of channel 1 stay in effect across the tracks.
    tracks.back().push_back(ProgramChange(0, 0, 100));
    Load(tracks, "PSR-S900");
    ProcessOTS(m, ui);
    EXPECT_EQ(Recorded().size(), 17u);
    EXPECT_EQ(m.catalogue.OtsVoices[0], "001000101000");
    // Track 4, channel 3, program 3 * 4 + 3 = 15, lands at index 15.
    EXPECT_EQ(m.catalogue.OtsVoices[15], "004000101015");
    // The seventeenth part, program 100 on channel 0, keeps the 0/101 bank set earlier.
    EXPECT_EQ(m.catalogue.OtsVoices[16], "001000101100");
    EXPECT_TRUE(ui.messages.empty());

    // An eighteenth part has no place in the list: it is converted but not
    // listed, and that is no fault to report.
    tracks.back().push_back(ProgramChange(0, 1, 101));
    Load(tracks, "PSR-S900");
    EXPECT_TRUE(ProcessOTS(m, ui));
    EXPECT_EQ(Recorded().size(), 17u);
    EXPECT_EQ(m.catalogue.OtsVoices[16], "001000101100");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OtsConversion, StopsAtATrackThatIsNotATrack) {
    Load({OtsPartEvents({0, 8, 0, 0}), OtsPartEvents({1, 8, 0, 0})}, "PSR-2000");
    auto& bytes = m.image.FileImage.bytes();
    const Bytes tag{'M', 'T', 'r', 'k'};
    // Searching from OtsStart + 12 passes the OTS header and the first track's tag, so the search
    // finds the second track's tag.
    const auto secondTrack = std::search(bytes.begin() + m.style.OtsStart + 12, bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(secondTrack, bytes.end());
    *secondTrack = 'X';
    ProcessOTS(m, ui);
    // Conversion ends at the broken tag, so only the first track's part is listed.
    EXPECT_EQ(Recorded(), std::vector<std::string>{"001000112024"});
    EXPECT_TRUE(ui.messages.empty());
}

// A track that runs past its chunk leaves nothing of the chunk to trust: no
// part is converted or listed, and the caller refuses the file.
TEST_F(OtsConversion, ATrackRunningPastItsChunkRefusesTheWholeChunk) {
    Load({OtsPartEvents({0, 8, 0, 0}), OtsPartEvents({1, 8, 0, 0})}, "PSR-2000");
    auto& bytes = m.image.FileImage.bytes();
    const Bytes tag{'M', 'T', 'r', 'k'};
    auto secondTrack = std::search(bytes.begin() + m.style.OtsStart + 12, bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(secondTrack, bytes.end());
    // Byte 6 is the third length byte; 0x40 there adds 0x4000, 16384 bytes.
    secondTrack[6] = 0x40;  // length 16 K, far past the end
    const ByteImage before = m.image.FileImage;
    // ProcessOTS returns false with the image unchanged and the list empty.
    EXPECT_FALSE(ProcessOTS(m, ui));
    EXPECT_EQ(m.image.FileImage, before);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Bytes between a track's End of Track and its declared end are no events.
TEST_F(OtsConversion, StopsEachTrackAtItsEndOfTrack) {
    Load({OtsPartEvents({0, 8, 0, 0})}, "PSR-2000");
    auto& bytes = m.image.FileImage.bytes();
    const Bytes tag{'M', 'T', 'r', 'k'};
    auto track = std::search(bytes.begin() + m.style.OtsStart, bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(track, bytes.end());
    // The track ends at its tag offset plus 8 header bytes plus the length held in its two low
    // bytes.
    const auto trackEnd = track + 8 + (track[6] << 8 | track[7]);
    const Bytes stray{0x00, 0xC3, 0x05};
    // The three stray bytes are a zero delta and a program change on channel index 3 with program
    // 5.
    const auto at = bytes.insert(trackEnd, stray.begin(), stray.end());
    // Inserting may reallocate, so the track iterator is rebuilt from the returned position.
    track = at - (trackEnd - track);
    // Both the track length and the OTS chunk length, whose low byte sits at OtsStart + 7, grow by
    // the three inserted bytes.
    track[7] = static_cast<uint8_t>(track[7] + 3);
    bytes[m.style.OtsStart + 7] = static_cast<uint8_t>(bytes[m.style.OtsStart + 7] + 3);
    ProcessOTS(m, ui);
    // The stray program change is not read, so only one part is listed.
    EXPECT_EQ(Recorded(), std::vector<std::string>{"001000112024"});
    EXPECT_TRUE(ui.messages.empty());
}

// An event running past the end of its own track damages that track alone:
// it is left as it was read, the other tracks are converted, and one message
// names the damaged setting.
TEST_F(OtsConversion, ATrackWithAnEventPastItsEndIsLeftAsItWasRead) {
    std::vector<Event> damaged = OtsPartEvents({0, 8, 0, 0});
    // FF 00 2F is a meta event of type 0 whose length, 0x2F, runs past the track's end.
    damaged.push_back(Raw(0, {0xFF, 0x00, 0x2F}));  // End of Track with its bytes swapped
    Load({damaged, OtsPartEvents({1, 8, 0, 0}), OtsPartEvents({2, 8, 0, 0})}, "PSR-2000");
    const Bytes before = m.image.FileImage.bytes();
    EXPECT_TRUE(ProcessOTS(m, ui));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"One-touch setting 1 of this style is damaged and was left as it was read."});
    // Only the parts of tracks 2 and 3 are listed, on channels 2 and 3.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"002000112024", "003000112024"}));
    const auto& bytes = m.image.FileImage.bytes();
    const Bytes tag{'M', 'T', 'r', 'k'};
    const auto first = std::search(bytes.begin() + m.style.OtsStart, bytes.end(), tag.begin(), tag.end());
    const auto second = std::search(first + 4, bytes.end(), tag.begin(), tag.end());
    // Every byte before the second track matches, so the first track was not rewritten while the
    // later ones were.
    EXPECT_TRUE(std::equal(bytes.begin(), second, before.begin()));
    EXPECT_NE(bytes, before);
}

}  // namespace
}  // namespace kantibo
