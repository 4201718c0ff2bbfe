// MIDI files through the library's engine: played into recording devices
// (the library linked in, its exports bound as the program binds them), the
// end told once and only for a play that ran out, the device choice, and
// the failures the user sees. Also the binding of the real shared library.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/MidiEnginePlayer.h"
#include "src/OutputRecorder.h"
#include "src/PlayClock.h"
#include "src/PlayEngine.h"
#include "support/LinkedPlaybackLibrary.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

using namespace std::chrono_literals;

class MidiEnginePlayerTest : public ::testing::Test {
protected:
    MidiEnginePlayerTest() : outputs_(std::make_shared<qz::RecordingOutputs>(std::vector<qz::OutputPort>{
                                 {-1, "Synthesiser"}, {0, "Keyboard"}})) {
        qz::UseOutputs(outputs_);
        player_.SetEndHandler([this] { ++ends_; });
    }
    ~MidiEnginePlayerTest() override {
        player_.Close();
        qz::UseOutputs(nullptr);
        qz::SelectDevice(0);
    }

    // A note every 50 ms at 120 beats per minute, each 25 ms long.
    std::string Song(int notes, const std::string& name = "song.mid") {
        std::vector<Event> events{Tempo(0, 500000)};
        for (int i = 0; i < notes; ++i) {
            events.push_back(NoteOn(i == 0 ? 0 : 24, 0, 60 + i, 100));
            events.push_back(NoteOff(24, 0, 60 + i));
        }
        events.push_back(EndOfTrack());
        return WriteBytes(folder_.file(name), MidiImageBuilder(480).track(events).build());
    }

    bool WaitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + kWaitLimit;
        while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        return done();
    }
    bool WaitForEnds(int count) {
        return WaitFor([&] { return ends_.load() >= count; });
    }
    int NotesPlayed() const {
        int noteOns = 0;
        for (const qz::RecordedMessage& m : outputs_->recorder()->Messages())
            noteOns += (m.bytes[0] & 0xF0) == 0x90 ? 1 : 0;
        return noteOns;
    }

    TempFolder folder_;
    std::shared_ptr<qz::RecordingOutputs> outputs_;
    MidiEnginePlayer player_{LinkedLibrary};
    std::atomic<int> ends_{0};
};

TEST_F(MidiEnginePlayerTest, PlaysTheFileOnTheDefaultSynthesiserAndTellsItsEndOnce) {
    ASSERT_EQ(player_.Open(Song(4)), "");
    EXPECT_EQ(player_.LengthMs(), 175);
    ASSERT_EQ(player_.Play(), "");
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(outputs_->LastOpenedId(), -1);
    EXPECT_EQ(NotesPlayed(), 4);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ends_.load(), 1);

    // Played again from the start as soon as the end was told.
    ASSERT_EQ(player_.Play(), "");
    ASSERT_TRUE(WaitForEnds(2));
}

// A minute of notes: however late this thread gets its turn, the stop
// comes while the song plays.
TEST_F(MidiEnginePlayerTest, StopSilencesAtOnceAndTellsNoEnd) {
    ASSERT_EQ(player_.Open(Song(1200)), "");
    ASSERT_EQ(player_.Play(), "");
    ASSERT_TRUE(WaitFor([&] { return NotesPlayed() > 0; }));
    player_.Stop();
    EXPECT_EQ(outputs_->OpenCount(), 0) << "the device is closed when Stop returns";
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ends_.load(), 0);
    const auto messages = outputs_->recorder()->Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().bytes, (std::vector<uint8_t>{0xBF, 120, 0}));
}

// The pause has to come while the song plays. Should this thread get its
// turn only after the song's end, the song is played again, longer.
TEST_F(MidiEnginePlayerTest, PauseHoldsAndPlayContinues) {
    for (const int notes : {40, 400, 1200}) {
        ends_ = 0;
        outputs_->recorder()->Clear();
        ASSERT_EQ(player_.Open(Song(notes)), "");
        ASSERT_EQ(player_.Play(), "");
        ASSERT_TRUE(WaitFor([&] { return NotesPlayed() > 0; }));
        player_.Pause();
        if (ends_.load() > 0 || player_.PositionMs() > player_.LengthMs() - 100) {
            player_.Stop();
            continue;
        }
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(ends_.load(), 0) << "a paused song ends";
        ASSERT_EQ(player_.Play(), "");
        ASSERT_TRUE(WaitForEnds(1));
        return;
    }
    FAIL() << "every song ended before the pause";
}

TEST_F(MidiEnginePlayerTest, ChosenOutputDeviceIsUsedAndListed) {
    const std::vector<MidiOutputDevice> devices = player_.OutputDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].id, -1);
    EXPECT_EQ(devices[0].name, "Synthesiser");
    EXPECT_EQ(devices[1].name, "Keyboard");
    player_.SetOutputDevice(0);
    ASSERT_EQ(player_.Open(Song(1)), "");
    ASSERT_EQ(player_.Play(), "");
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(outputs_->LastOpenedId(), 0);
}

TEST_F(MidiEnginePlayerTest, FailuresTheUserSees) {
    EXPECT_EQ(player_.Play(), "No file is open");
    EXPECT_EQ(player_.Open(folder_.file("missing.mid")), "This file could not be opened (QZ_ERR_FILE_NOTFOUND)");
    ASSERT_EQ(player_.Open(Song(1)), "");
    for (uint32_t code : {uint32_t{QZ_ERR_PLAY}, uint32_t{QZ_ERR_MIDI_DEVICE}}) {
        outputs_->FailOpenWith(code);
        EXPECT_EQ(player_.Play(), MidiEnginePlayer::kNoSoundDevice);
    }
    outputs_->FailOpenWith(QZ_ERR_NONE);
    player_.SetOutputDevice(7);
    EXPECT_EQ(player_.Play(), MidiEnginePlayer::kNoSoundDevice) << "a device that is gone";

    MidiEnginePlayer without([](std::string& error) -> std::unique_ptr<MidiLibrary> {
        error = "The MIDI file library could not be loaded";
        return nullptr;
    });
    EXPECT_EQ(without.Open(Song(1, "other.mid")), "The MIDI file library could not be loaded");
    EXPECT_TRUE(without.OutputDevices().empty());
}

// The program's own binding: the shared library beside the executable.
TEST(MidiLibraryTest, BindsTheSharedLibraryBesideTheProgram) {
    std::string error;
    const std::unique_ptr<MidiLibrary> library = LoadMidiLibrary(MidiLibraryCandidates(), error);
    ASSERT_TRUE(library) << error;
    MIDIFile* file = library->Init();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(library->IsPlaying(file));
    EXPECT_EQ(library->Duration(file, 1), 0);
    EXPECT_STREQ(library->ErrText(5), "QZ_ERR_PLAY");
    EXPECT_EQ(library->Free(file), 0u);
}

}  // namespace
}  // namespace kantibo::test
