// Damaged files through the whole processing pass: a seeded loop flips,
// cuts and repeats bytes of a song and of a style, and each damaged image is
// processed for a model that converts voices and prepared for playing. The
// pass may refuse a file, never crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/Entry.h"
#include "foundation/ModuleState.h"
#include "core/PreparedPlaybackFile.h"
#include "PipelineFixtures.h"
#include "support/FakePlayer.h"
#include "support/MidiImageBuilder.h"
#include "support/ModuleSetup.h"
#include "support/RecordingUiPort.h"
#include "support/StyleImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

Bytes RichSong() {
    return MidiImageBuilder(480)
        .track({Tempo(0, 500000), TimeSignature(0, 3, 2), KeySignature(0, -2, false), MetaText(0, 3, "Song"),
                SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), Controller(0, 0, 0, 8),
                Controller(0, 0, 32, 0), ProgramChange(0, 0, 65), Controller(0, 0, 7, 100), Controller(0, 0, 10, 30),
                ProgramChange(0, 9, 0), NoteOn(0, 9, 36, 100), NoteOn(0, 0, 60, 90), Running(0, {64, 80}),
                MetaText(240, 5, "la"), Meta(0, 0x7F, {0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}),
                NoteOff(240, 0, 60), NoteOff(0, 0, 64), NoteOff(0, 9, 36), ChannelAftertouch(0, 0, 10),
                Marker(480, "Main A"), PitchBend(0, 1, 9000), EndOfTrack(480)})
        .build();
}

Bytes SmallStyle() {
    return StyleImage({Tempo(0, 500000), TimeSignature(0, 4, 2), Marker(0, "SFF1"), Marker(0, "Main A"),
                       ProgramChange(0, 8, 0), NoteOn(0, 8, 60, 100), NoteOff(480, 8, 60), Marker(0, "Main B"),
                       NoteOn(0, 9, 36, 100), NoteOff(480, 9, 36), EndOfTrack(0)},
                      {Casm({Cseg({Sdec("Main A,Main B"), Ctab({})})})});
}

Bytes Damage(const Bytes& original, std::mt19937& random) {
    Bytes bytes = original;
    std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
    switch (random() % 4) {
    case 0:  // flip a few bytes
        for (int i = 0; i < 3; ++i) bytes[at(random)] = static_cast<uint8_t>(random());
        break;
    case 1:  // cut the file short
        bytes.resize(at(random));
        break;
    case 2:  // a big length or count in the middle
        bytes[at(random)] = 0xFF;
        bytes[at(random)] = 0x7F;
        break;
    default:  // repeat a stretch
        {
            size_t from = at(random);
            size_t count = std::min<size_t>(random() % 16, bytes.size() - from);
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                         bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
        }
        break;
    }
    return bytes;
}

void ProcessDamaged(const Bytes& original, bool isStyle, unsigned seed) {
    std::mt19937 random(seed);
    TempFolder folder;
    FakePlayer player;
    for (int round = 0; round < 2000; ++round) {
        KantiboModule1 m;
        RecordingUiPort ui;
        ChooseModel(m, "PSR-2000", "Panel+XG");
        m.options.MidiVol = 70;
        m.options.StyleVol = 60;
        m.options.AutoSet = 1;
        m.options.AutoSetVolandMix = 1;
        m.options.AutoPanSet = 1;
        m.player.BatchRunning = true;  // no chooser, the default one-touch settings
        LoadAsRead(m, Damage(original, random), folder.file(isStyle ? "damaged.sty" : "damaged.mid"), isStyle);
        std::string result = Entry(m, ui, player, folder.path());
        ASSERT_TRUE(result.empty() || result == "failed") << "round " << round;
        if (result.empty()) {
            EXPECT_TRUE(m.image.FileImage.matches(0, "MT")) << "round " << round;
            // A style's playback file is its trimmed copy: that walk meets the damage too.
            m.player.BatchRunning = false;
            prepareMidi(m, ui, player, folder.path());
        }
    }
}

TEST(PipelineDamage, DamagedSongsAreProcessedOrRefused) { ProcessDamaged(RichSong(), false, 1234); }

TEST(PipelineDamage, DamagedStylesAreProcessedOrRefused) { ProcessDamaged(SmallStyle(), true, 5678); }

}  // namespace
}  // namespace kantibo
