// A file gives the same playback file, the same saved bytes and the same
// corrections however the user got to it: loaded first, after other files,
// processed again by the options dialog's Close, or after a model change and
// back. Nothing one file or pass leaves in the state may steer the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/OptionsDialogLogic.h"
#include "core/Pipeline.h"
#include "core/Saving.h"
#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/ModelChoice.h"
#include "playback/BatchRun.h"
#include "playback/Dispatchers.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

// The XG System On message as a track holds it: F0, its length, the data.
const Bytes kXgSystemOn = {0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};

size_t Occurrences(const Bytes& bytes, const Bytes& part) {
    size_t count = 0;
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), part.begin(), part.end())) != bytes.end(); ++at)
        ++count;
    return count;
}

// A style that resets the device with a GM System On but has no XG System
// On of its own. Its part on channel 13 has no CASM record: the playback
// copy silences it, whatever another style's record for that channel said.
Bytes StyleWithoutXgOn() {
    return StyleImage({SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}), Tempo(0, 500000), TimeSignature(0, 4, 2), Marker(0, "Main A"), Controller(0, 11, 0, 0),
                       Controller(0, 11, 32, 0), ProgramChange(0, 11, 33), NoteOn(0, 11, 40, 100),
                       NoteOn(0, 12, 64, 90), NoteOn(0, 9, 36, 100), NoteOff(480, 11, 40), NoteOff(0, 12, 64),
                       NoteOff(0, 9, 36), EndOfTrack()},
                      {Casm({Cseg({Sdec("Main A"), Ctab({.source = 11, .destination = 10, .sourceRoot = 2}),
                                   Ctab({.source = 9, .destination = 9})})})});
}

// A style with its own XG System On, routing channel 13 in another key.
Bytes StyleWithXgOn() {
    return StyleImage({SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), Tempo(0, 600000),
                       TimeSignature(0, 3, 2), Marker(0, "Main A"), NoteOn(0, 12, 60, 100), NoteOff(480, 12, 60),
                       EndOfTrack()},
                      {Casm({Cseg({Sdec("Main A"), Ctab({.source = 12, .destination = 11, .sourceRoot = 5})})})});
}

// A GM song whose drum part on channel 9 has no program change, with its
// later notes in running status.
Bytes SongWithUnnamedDrums() {
    return MidiImageBuilder(480)
        .track({Tempo(0, 500000), TimeSignature(0, 4, 2), Controller(0, 0, 0, 0), Controller(0, 0, 32, 0),
                ProgramChange(0, 0, 1), Controller(0, 9, 0, 127), Controller(0, 9, 32, 0), ProgramChange(0, 9, 0),
                NoteOn(0, 8, 36, 100), Running(240, {38, 100}), NoteOn(0, 0, 60, 90), NoteOff(240, 8, 36),
                Running(0, {38, 0}), NoteOff(0, 0, 60), EndOfTrack()})
        .build();
}

// A song with a drum kit chosen on channel 9.
Bytes SongWithKitOnChannel9() {
    return MidiImageBuilder(480)
        .track({Tempo(0, 500000), Controller(0, 8, 0, 127), Controller(0, 8, 32, 0), ProgramChange(0, 8, 0),
                NoteOn(0, 8, 36, 100), NoteOff(480, 8, 36), EndOfTrack()})
        .build();
}

// A song without notes: nothing ever chooses the drum channel's bank.
Bytes SongWithoutNotes() { return MidiImageBuilder(480).track({Tempo(0, 500000), EndOfTrack(960)}).build(); }

// What the user gets of the loaded file.
struct Outcome {
    Bytes playback;
    Bytes saved;
    std::array<bool, kEditFlagCount> corrections{};
};

// The main window's services over a program folder with the shipped voice
// lists, the model and voice mode chosen as the user chooses them.
class Session : public PlaybackFixture {
public:
    Session(const std::string& model, const std::string& voiceMode) {
        const char* data = std::getenv("KANTIBO_TEST_DATA");
        EXPECT_NE(data, nullptr);
        if (data) {
            for (const char* list : {"TYROS.dat", "PSR-2000.dat", "XG Sound Card.dat"})
                std::filesystem::copy_file(std::filesystem::path(data) / list, folder.file(list));
        }
        m.catalogue.VoiceMode = voiceMode;
        PickModel(model);
    }

    // The model chosen in the main window's list.
    void PickModel(const std::string& model) { ChooseTargetModel(m, ctx, ModelPosition(model), combo); }

    void Load(const std::string& name, const Bytes& bytes) {
        const std::string path = Write(name, bytes);
        Add(path);
        PlayBarAction(m, ctx, "Next");
        EXPECT_EQ(m.file.LoadedFile, path);
    }

    // "&Close" of the options dialog with nothing changed.
    void CloseOptions() {
        StoreOptionsDialogValues(OptionsDialogValuesFrom(m.options), m.options);
        if (!ReprocessAfterClose(m)) return;
        PlayBarAction(m, ctx, PlayBarCommand::Stop);
        ReprocessLoadedFile(m, ctx.ui, ctx.player, ctx.programFolder);
    }

    Outcome Result() {
        Outcome outcome;
        outcome.playback = ReadWholeFile(PlayerTmp());
        outcome.corrections = m.EditFlags;
        const std::string target = folder.file("saved" + FileNameOf(m.file.CurrentFile));
        dialogs.chosenPath = target;
        EXPECT_EQ(SaveStyle(m, ui, player, dialogs, FileNameOf(m.file.CurrentFile), "no"), "");
        outcome.saved = ReadWholeFile(target);
        return outcome;
    }

    VoiceComboList combo;
};

struct History {
    const char* name;
    std::function<void(Session&)> steps;  // ends with the file under test loaded
};

void ExpectSameOutcomes(const std::string& model, const std::string& voiceMode,
                        const std::vector<History>& histories) {
    std::optional<Outcome> first;
    for (const History& history : histories) {
        SCOPED_TRACE(history.name);
        Session session(model, voiceMode);
        history.steps(session);
        const Outcome outcome = session.Result();
        ASSERT_FALSE(outcome.playback.empty());
        ASSERT_FALSE(outcome.saved.empty());
        if (!first) {
            first = outcome;
            continue;
        }
        EXPECT_EQ(outcome.playback, first->playback);
        EXPECT_EQ(outcome.saved, first->saved);
        EXPECT_EQ(outcome.corrections, first->corrections);
    }
}

TEST(EveryPass, AStyleWithoutXgOnGetsItOnceHoweverItWasReached) {
    const Bytes style = StyleWithoutXgOn();
    ASSERT_EQ(Occurrences(style, kXgSystemOn), 0u);
    const std::vector<History> histories = {
        {"processed first", [&](Session& s) { s.Load("Plain.sty", style); }},
        {"after another style",
         [&](Session& s) {
             s.Load("Other.sty", StyleWithXgOn());
             s.Load("Plain.sty", style);
         }},
        {"again after an options Close",
         [&](Session& s) {
             s.Load("Plain.sty", style);
             s.CloseOptions();
         }},
        {"after a model change and back",
         [&](Session& s) {
             s.Load("Plain.sty", style);
             s.PickModel("PSR-2000");
             s.PickModel("TYROS");
         }},
        {"after a song without notes",
         [&](Session& s) {
             s.Load("Empty.mid", SongWithoutNotes());
             s.Load("Plain.sty", style);
         }},
    };
    ExpectSameOutcomes("TYROS", "Panel+XG", histories);

    Session session("TYROS", "Panel+XG");
    session.Load("Plain.sty", style);
    session.CloseOptions();
    const Outcome outcome = session.Result();
    EXPECT_EQ(Occurrences(outcome.playback, kXgSystemOn), 1u);
    EXPECT_EQ(Occurrences(outcome.saved, kXgSystemOn), 1u);
}

TEST(EveryPass, ASongIsConvertedAloneHoweverItWasReached) {
    const Bytes song = SongWithUnnamedDrums();
    const std::vector<History> histories = {
        {"processed first", [&](Session& s) { s.Load("Drums.mid", song); }},
        {"twice",
         [&](Session& s) {
             s.Load("Drums.mid", song);
             s.Load("Drums.mid", song);
         }},
        {"after a song with a kit on channel 9",
         [&](Session& s) {
             s.Load("Kit.mid", SongWithKitOnChannel9());
             s.Load("Drums.mid", song);
         }},
        {"after a song without notes",
         [&](Session& s) {
             s.Load("Empty.mid", SongWithoutNotes());
             s.Load("Drums.mid", song);
         }},
        {"after a style",
         [&](Session& s) {
             s.Load("Other.sty", StyleWithXgOn());
             s.Load("Drums.mid", song);
         }},
        {"again after an options Close",
         [&](Session& s) {
             s.Load("Drums.mid", song);
             s.CloseOptions();
         }},
        {"after a model change and back",
         [&](Session& s) {
             s.Load("Drums.mid", song);
             s.PickModel("TYROS");
             s.PickModel("GM Sound Card");
         }},
    };
    ExpectSameOutcomes("GM Sound Card", "GM", histories);
}

// A batch run converts each row as if it were the only one.
TEST(EveryPass, ABatchRowIsConvertedAsIfItWereAlone) {
    auto converted = [](const std::vector<std::pair<std::string, Bytes>>& rows) {
        Session s("GM Sound Card", "GM");
        TempFolder out;
        s.m.options.BatchFolder = out.path();
        for (const auto& [name, bytes] : rows) s.Add(s.Write(name, bytes));
        EXPECT_TRUE(RunBatch(s.m, s.ctx, false));
        return ReadWholeFile(out.file("Drums.mid"));
    };
    const Bytes alone = converted({{"Drums.mid", SongWithUnnamedDrums()}});
    EXPECT_EQ(converted({{"Kit.mid", SongWithKitOnChannel9()},
                         {"Empty.mid", SongWithoutNotes()},
                         {"Drums.mid", SongWithUnnamedDrums()}}),
              alone);
}

}  // namespace
}  // namespace kantibo
