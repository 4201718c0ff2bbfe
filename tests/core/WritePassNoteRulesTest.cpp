#include <gtest/gtest.h>

#include "core/ReadPass.h"
#include "core/WritePass.h"
#include "ReadPassFixtures.h"

namespace kantibo {
namespace {

using namespace test;

struct Note {
    int note;
    int velocity;
    bool operator==(const Note&) const = default;
};

void PrintTo(const Note& n, std::ostream* os) { *os << "note " << n.note << " velocity " << n.velocity; }

// A channel given one voice by a complete bank select, playing `notes`;
// returns the notes as the write pass leaves them.
struct NoteFixture {
    KantiboModule1 m;
    ReadPassUi ui;
    std::vector<int32_t> noteOffsets;
    int32_t programOffset = 0;

    NoteFixture(const char* model, const char* voiceMode, int16_t megaVoices = 0) {
        m.catalogue.TargetModel = model;
        m.catalogue.VoiceMode = voiceMode;
        m.options.MegaVoices = megaVoices;
        m.catalogue.SourceCollection.emplace();
        m.catalogue.TargetCollection.emplace();
    }

    std::vector<Note> Play(int channel, int msb, int lsb, int program, const std::vector<Note>& notes) {
        const int ch = channel - 1;
        std::vector<Event> events = {Controller(0, ch, 0, msb), Controller(0, ch, 32, lsb), ProgramChange(0, ch, program)};
        for (const Note& n : notes) events.push_back(NoteOn(10, ch, n.note, n.velocity));
        events.push_back(EndOfTrack(0));
        const auto at = EventOffsets(events);
        noteOffsets.assign(at.begin() + 3, at.end() - 1);
        programOffset = at[2] + 1;
        LoadImage(m, Song(events));
        EXPECT_EQ(RunWritePass(m, ui), "");
        return NotesNow();
    }

    std::vector<Note> NotesNow() const {
        std::vector<Note> out;
        for (int32_t offset : noteOffsets) out.push_back({m.image.FileImage.at(offset + 1), m.image.FileImage.at(offset + 2)});
        return out;
    }
};

TEST(WritePassNotes, AMegaVoiceReplacedByAStandardVoiceIsPlayedInTheStandardRange) {
    // "008000004" becomes a standard voice through the XG table: the normal
    // range doubles (x 2.1), the Mega Voice's loud layer and noise keys go
    // silent.
    NoteFixture f("TYROS", "XG");
    EXPECT_EQ(f.Play(1, 8, 0, 4, {{60, 50}, {60, 56}, {95, 40}, {94, 55}}),
              (std::vector<Note>{{60, 105}, {60, 0}, {95, 0}, {94, 115}}));
    EXPECT_EQ(f.m.image.FileImage.at(f.programOffset), 29);  // the program the table wrote
}

TEST(WritePassNotes, AStandardVoiceTurnedIntoAMegaVoiceIsPlayedInItsNormalRange) {
    NoteFixture f("TYROS2", "Panel", 1);
    EXPECT_EQ(f.Play(1, 0, 112, 25, {{60, 100}, {40, 127}}), (std::vector<Note>{{60, 50}, {40, 63}}));
    EXPECT_TRUE(f.m.EditFlags[kFlagConvertedToMegaVoices]);
}

TEST(WritePassNotes, OlderModelsPlayEveryMegaVoiceAsAStandardVoice) {
    // Rule d of "008000002": notes below 59 up an octave, x 1.42, noise
    // keys above 95 silent.
    NoteFixture f("PSR-2000", "Panel");
    EXPECT_EQ(f.Play(1, 8, 0, 2, {{58, 51}, {70, 51}, {96, 100}}), (std::vector<Note>{{70, 72}, {70, 72}, {96, 0}}));
    EXPECT_TRUE(f.m.EditFlags[kFlagConvertedFromMegaVoices]);
}

TEST(WritePassNotes, AMegaVoiceTheTargetKeepsKeepsItsVelocities) {
    struct Case {
        const char* model;
        const char* voiceMode;
        int msb, lsb, program;
    };
    // TYROS2 plays every Mega Voice; the PSR-S900 keeps those its table
    // does not replace; the fifth mode converts nothing.
    for (const Case& c : {Case{"TYROS2", "Panel", 8, 0, 1}, Case{"PSR-S900", "Panel+XG", 8, 0, 1},
                          Case{"PSR-S900", "Panel", 8, 33, 82}, Case{"PSR-2000", "Unchanged", 8, 0, 1}}) {
        NoteFixture f(c.model, c.voiceMode);
        EXPECT_EQ(f.Play(1, c.msb, c.lsb, c.program, {{60, 100}, {100, 40}}), (std::vector<Note>{{60, 100}, {100, 40}}))
            << c.model << " " << c.voiceMode;
    }
}

TEST(WritePassNotes, APsrS900ChannelGivenAMegaVoiceIsRescaledToo) {
    NoteFixture f("PSR-S900", "Panel", 1);
    EXPECT_EQ(f.Play(1, 0, 0, 25, {{60, 100}}), (std::vector<Note>{{60, 50}}));
}

TEST(WritePassNotes, NotesBeforeTheChannelsFirstBankSelectAreNotRescaled) {
    // The read pass before leaves the channel's last voice (a Mega Voice)
    // as its bank; the notes in front of its program change were written
    // for the default voice.
    const std::vector<Event> events = {
        NoteOn(0, 0, 60, 100),       Controller(0, 0, 0, 8), Controller(0, 0, 32, 0),
        ProgramChange(0, 0, 4),      NoteOn(10, 0, 60, 50),  EndOfTrack(0),
    };
    const auto at = EventOffsets(events);
    KantiboModule1 m;
    ReadPassUi ui;
    m.catalogue.TargetModel = "PSR-2000";
    m.catalogue.VoiceMode = "Panel";
    LoadImage(m, Song(events));
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    ASSERT_EQ(RunWritePass(m, ui), "");
    EXPECT_EQ(m.image.FileImage.at(at[0] + 2), 100);
    EXPECT_EQ(m.image.FileImage.at(at[4] + 2), 105);
}

// The kits "126000040" and "126000043" exist only on TYROS, PSR-3000,
// TYROS2 and PSR-S900: elsewhere every note moves to the General MIDI key
// that stands in for it.
struct LatinKitCase {
    const char* name;
    const char* model;
    const char* voiceMode;
    int channel;
    int program;
    bool mapped;
};

class WritePassLatinKit : public ::testing::TestWithParam<LatinKitCase> {};

TEST_P(WritePassLatinKit, MapsItsNotesWhereTheTargetLacksTheKit) {
    const LatinKitCase& c = GetParam();
    NoteFixture f(c.model, c.voiceMode);
    f.m.file.IsStyle = true;  // the drum channel keeps its kit bank
    const std::vector<Note> in = {{36, 100}, {50, 90}, {84, 80}, {22, 70}};
    const auto out = f.Play(c.channel, 126, 0, c.program, in);
    const std::vector<Note> mapped = {{60, 100}, {26, 90}, {83, 80}, {62, 70}};
    EXPECT_EQ(out, c.mapped ? mapped : in);
    EXPECT_EQ(f.m.EditFlags[kFlagShiftedLatinKit], c.mapped);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, WritePassLatinKit,
    ::testing::Values(LatinKitCase{"DrumChannelOlderModel", "PSR-2000", "Panel", 10, 40, true},
                      LatinKitCase{"DrumChannelKit43", "PSR-1500", "XG", 10, 43, true},
                      LatinKitCase{"DrumChannelAnyVoiceMode", "XG Sound Card", "Unchanged", 10, 40, true},
                      LatinKitCase{"DrumChannelModelWithTheKit", "TYROS", "Panel", 10, 40, false},
                      LatinKitCase{"DrumChannelPsrS900", "PSR-S900", "XG", 10, 43, false},
                      LatinKitCase{"OtherKit", "PSR-2000", "Panel", 10, 41, false},
                      LatinKitCase{"Channel9Xg", "PSR-2000", "XG", 9, 40, true},
                      LatinKitCase{"Channel9Gm", "GM Sound Card", "GM", 9, 40, false},
                      LatinKitCase{"MelodyChannel", "XG Sound Card", "Panel+XG", 3, 43, true},
                      LatinKitCase{"MelodyChannelFifthMode", "XG Sound Card", "Unchanged", 3, 43, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WritePassNotes, TheReadPassLeavesVelocitiesAndDrumNotesAlone) {
    NoteFixture f("PSR-2000", "Panel");
    const std::vector<Event> events = {Controller(0, 9, 0, 126), Controller(0, 9, 32, 0), ProgramChange(0, 9, 40),
                                       NoteOn(0, 9, 36, 100), Controller(0, 0, 0, 8), Controller(0, 0, 32, 0),
                                       ProgramChange(0, 0, 1), NoteOn(0, 0, 60, 100), EndOfTrack(0)};
    const auto at = EventOffsets(events);
    f.m.file.IsStyle = true;
    LoadImage(f.m, Song(events));
    ASSERT_EQ(ProcessMidiTrack(f.m, f.ui, PassMode::Read), "");
    EXPECT_EQ(f.m.image.FileImage.at(at[3] + 1), 36);
    EXPECT_EQ(f.m.image.FileImage.at(at[7] + 2), 100);
    EXPECT_FALSE(f.m.EditFlags[kFlagShiftedLatinKit]);
}

}  // namespace
}  // namespace kantibo
