// The playback engine played into recording devices: message order and
// timing, slices, tempo, transposition, stop, pause, one playback at a
// time, device failures, the monitor and the exports' plain results.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlayFixtures.h"
#include "src/OutputDevice.h"
#include "support/WaitLimit.h"

namespace qz::test {
namespace {

using namespace kantibo::test;
using namespace std::chrono_literals;

// Nanoseconds in a millisecond; the clocks and the recorded message times all count in
// nanoseconds.
constexpr int64_t kMs = 1'000'000;

// A virtual clock that holds the playback thread at its start until the
// test opens the gate, so settings made after QZ_Play apply from the first
// entry on; it keeps the length of every wait.
class GatedClock : public PlayClock {
public:
    // The flag is set under the lock and the waiters are woken after it is released, so a woken
    // thread can take the mutex at once.
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Returns a copy taken under the lock, because the playback thread may still be appending
    // while the test reads.
    std::vector<int64_t> Waits() {
        std::lock_guard lock(mutex_);
        return waits_;
    }

    // Each call blocks until Open has run, which holds the playback thread at its first reading of
    // the time; after that it returns the virtual time at once.
    int64_t Now() override {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        return now_;
    }
    // Never sleeps: it moves the virtual time to the deadline and records the gap. With the time
    // at 0, a deadline of 200 ms records 200 ms and sets the time to 200 ms. A raised signal or a
    // past deadline records nothing.
    void WaitUntil(int64_t deadline, WakeSignal& wake) override {
        std::lock_guard lock(mutex_);
        if (wake.Raised() || deadline <= now_) return;
        waits_.push_back(deadline - now_);
        now_ = deadline;
    }

private:
    // Guards the gate flag, the virtual time and the list of waits.
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    // The virtual time in nanoseconds; it starts at 0 and moves only through WaitUntil.
    int64_t now_ = 0;
    std::vector<int64_t> waits_;
};

// The real clock, except that a wait of a whole slice of music lasts until
// its signal is raised (the shared limit being the last resort): whether a
// stop cut it short is then a fact, however late any thread runs. The
// silencing's short waits keep the real clock's pace.
class SliceHoldingClock : public PlayClock {
public:
    // Reads the real steady clock unchanged.
    int64_t Now() override { return steady_.Now(); }
    // A wait shorter than half a slice is left to the real clock. With a 200 ms slice that bound
    // is 100 ms, so the 5 ms gaps of the silencing run normally. Any longer wait is replaced by
    // one of the shared limit, which ends only when the signal is raised or the limit runs out.
    void WaitUntil(int64_t deadline, WakeSignal& wake) override {
        constexpr int64_t kSlice = PlayEngine::kSliceUs * 1000;
        if (deadline - steady_.Now() < kSlice / 2) {
            steady_.WaitUntil(deadline, wake);
            return;
        }
        steady_.WaitUntil(steady_.Now() + std::chrono::nanoseconds(kWaitLimit).count(), wake);
        // The flag is set only if the signal was raised by the time the wait ended, so a wait that
        // ran out its limit leaves it false. It is atomic because the test thread reads it while
        // the playback thread sets it.
        if (wake.Raised()) cutShort_ = true;
    }
    bool CutShort() const { return cutShort_; }

private:
    SteadyPlayClock steady_;
    std::atomic<bool> cutShort_{false};
};

// Waits for what a playback thread does, up to the shared limit.
bool WaitFor(const std::function<bool()>& done) {
    // Polls every millisecond until the condition holds or the shared limit passes. The final call
    // decides the result, so a condition met just at the limit still counts.
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    return done();
}

// The time of the All Sound Off on the last channel sent after `index`: a
// pause or stop silences the channels in order and moves on only after.
std::optional<int64_t> LastChannelSilencedAfter(const std::vector<RecordedMessage>& messages, size_t index) {
    // Status 0xBF with controller 120 is All Sound Off on channel 16; the first such message at or
    // after the index is taken.
    for (size_t i = index; i < messages.size(); ++i)
        if (messages[i].bytes == Bytes{0xBF, 120, 0}) return messages[i].time;
    return std::nullopt;
}

// Each test gets its own temporary folder and file object; Load keeps the default resolution of
// 480.
class PlayEngineTest : public ::testing::Test {
protected:
    void Load(MIDIFile* file, const std::vector<Event>& events) { LoadEvents(file, folder_, events); }

    TempFolder folder_;
    QzFile file_;
};

// The mask 0xE0 keeps the status bytes 0x80 to 0x9F, that is note offs and note ons on any
// channel. For example, 0x91 & 0xE0 gives 0x80 and is kept, while 0xB0 & 0xE0 gives 0xA0 and is
// dropped.
std::vector<RecordedMessage> NoteMessages(const std::vector<RecordedMessage>& messages) {
    std::vector<RecordedMessage> notes;
    for (const RecordedMessage& m : messages)
        if ((m.bytes[0] & 0xE0) == 0x80) notes.push_back(m);
    return notes;
}

// At 500000 microseconds a quarter and 480 ticks, 48 ticks last 50 ms.
std::vector<Event> Scale(int notes, uint32_t spacing) {
    // The tempo is set at tick 0 so the spacing converts to time as the comment above states.
    std::vector<Event> events{Tempo(0, 500000)};
    for (int i = 0; i < notes; ++i) {
        // Only the first note starts at delta 0; each later note starts half a spacing after the
        // previous note off. Channels alternate between 0 and 1, and keys rise from 60.
        events.push_back(NoteOn(i == 0 ? 0 : spacing / 2, i % 2, 60 + i, 100));
        events.push_back(NoteOff(spacing / 2, i % 2, 60 + i));
    }
    events.push_back(EndOfTrack());
    return events;
}

// On the engine's clock, so every time is exact however late the thread
// runs; how punctually the real clock keeps them is measured in
// bench/playback_timing.cpp.
TEST_F(PlayEngineTest, MessagesLeaveInOrderAtTheirTimesAndTheEndSilencesEveryChannel) {
    // Opened before QZ_Play, so this clock only makes time virtual and never holds the thread.
    auto clock = std::make_shared<GatedClock>();
    clock->Open();
    RecordingDevices devices({{0, "Recorder"}}, clock);
    Load(file_, Scale(12, 48));
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    ASSERT_TRUE(WaitForEnd(file_));

    const std::vector<RecordedMessage> all = devices.messages();
    const std::vector<RecordedMessage> music = MusicOnly(all);
    // Twelve notes, each with one note on and one note off.
    ASSERT_EQ(music.size(), 24u);
    for (size_t i = 0; i < music.size(); ++i) {
        SCOPED_TRACE(i);
        const int note = 60 + static_cast<int>(i / 2);
        EXPECT_EQ(music[i].bytes[1], note);
        // Even entries are note ons and odd entries are note offs of the same key, 60 + i/2.
        EXPECT_EQ(music[i].bytes[0] & 0xF0, i % 2 == 0 ? 0x90 : 0x80);
        // 24 ticks at 480 a quarter note of 500 ms.
        EXPECT_EQ(music[i].time - music[0].time, 25 * kMs * static_cast<int64_t>(i));
    }
    // After the music: All Notes Off and All Sound Off on all sixteen channels.
    ASSERT_EQ(all.size(), music.size() + 32);
    // For each channel in order, All Notes Off (123) comes first and then All Sound Off (120).
    for (uint8_t channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(all[music.size() + 2 * channel].bytes, (Bytes{static_cast<uint8_t>(0xB0 | channel), 123, 0}));
        EXPECT_EQ(all[music.size() + 2 * channel + 1].bytes, (Bytes{static_cast<uint8_t>(0xB0 | channel), 120, 0}));
    }
    // The device has been closed by the time the playback reports its end.
    EXPECT_EQ(devices.outputs().OpenCount(), 0);
    EXPECT_FALSE(PlaybackRunning());
}

// 432 ticks at 480 a quarter of 500 ms last 450 ms, and the engine waits this out as 200 + 200 +
// 50.
TEST_F(PlayEngineTest, LongDelaysAreWaitedInSlicesOf200Milliseconds) {
    auto gate = std::make_shared<GatedClock>();
    gate->Open();
    RecordingDevices devices({{0, "Recorder"}}, gate);
    // 432 ticks = 450 ms.
    Load(file_, {Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(432, 0, 60), EndOfTrack()});
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    ASSERT_TRUE(WaitForEnd(file_));
    // The note on at tick 0 adds no wait, because its deadline is not after the current virtual
    // time.
    EXPECT_EQ(gate->Waits(), (std::vector<int64_t>{200 * kMs, 200 * kMs, 50 * kMs}));
    const std::vector<RecordedMessage> notes = NoteMessages(devices.messages());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].time - notes[0].time, 450 * kMs);
    // QZ_PlayTime reports milliseconds, while QZ_PlayEventTime reports ticks of the same position.
    EXPECT_EQ(QZ_PlayTime(file_), 450);
    EXPECT_EQ(QZ_PlayEventTime(file_), 432);
}

// Without a tempo event a song runs at 120 beats per minute, whatever its
// resolution: four beats last two seconds, counted and played.
TEST_F(PlayEngineTest, ASongWithoutTempoPlaysFourBeatsInTwoSecondsAtAnyResolution) {
    // 4 × resolution ticks is four beats whatever the resolution. At the default 120 beats per
    // minute that is 2000 ms, so both the computed duration and the sum of the waits must be 2000
    // ms.
    for (const uint16_t resolution : {24, 96, 120, 480, 960, 1920, 15360}) {
        SCOPED_TRACE(resolution);
        auto gate = std::make_shared<GatedClock>();
        gate->Open();
        RecordingDevices devices({{0, "Recorder"}}, gate);
        QzFile file;
        LoadEvents(file, folder_, {NoteOn(0, 0, 60, 100), NoteOff(4u * resolution, 0, 60), EndOfTrack()},
                   resolution);
        EXPECT_EQ(QZ_Duration(file, 1), 2000);
        ASSERT_EQ(QZ_Play(file, 0, false), 0u);
        ASSERT_TRUE(WaitForEnd(file));
        int64_t waited = 0;
        // Only the total is checked, because the split into slices does not matter here.
        for (const int64_t wait : gate->Waits()) waited += wait;
        EXPECT_EQ(waited, 2000 * kMs);
        const std::vector<RecordedMessage> notes = NoteMessages(devices.messages());
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[1].time - notes[0].time, 2000 * kMs);
    }
}

// The gate stays shut while the factors are set, so the playback thread is held before its first
// wait and the last accepted factor applies from the start.
TEST_F(PlayEngineTest, TempoFactorScalesEveryWait) {
    auto gate = std::make_shared<GatedClock>();
    RecordingDevices devices({{0, "Recorder"}}, gate);
    Load(file_, {Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(432, 0, 60), EndOfTrack()});
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    const struct {
        int32_t percent;
        uint32_t result;
        int32_t factor;
    } cases[] = {{9, QZ_ERR_PLAY, 10000}, {401, QZ_ERR_PLAY, 10000}, {150, 0, 6667}, {100, 0, 10000}, {200, 0, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(QZ_PlayTempo(file_, c.percent), c.result);
        EXPECT_EQ(file_.get()->player->TempoFactor(), c.factor);
    }
    gate->Open();
    ASSERT_TRUE(WaitForEnd(file_));
    const std::vector<RecordedMessage> notes = NoteMessages(devices.messages());
    ASSERT_EQ(notes.size(), 2u);
    // At 200 %, the 450 ms delay halves to 225 ms. The slices are halved too, giving 100 + 100 +
    // 25.
    EXPECT_EQ(notes[1].time - notes[0].time, 225 * kMs);
    EXPECT_EQ(gate->Waits(), (std::vector<int64_t>{100 * kMs, 100 * kMs, 25 * kMs}));
}

// The channel flags are set before the gate opens. A step of 13 is refused, and 2 is applied to
// channel 0 only.
TEST_F(PlayEngineTest, TransposeMovesTheNotesOfFlaggedChannelsAfterSilencingThem) {
    auto gate = std::make_shared<GatedClock>();
    RecordingDevices devices({{0, "Recorder"}}, gate);
    Load(file_, {Controller(0, 0, 7, 100), NoteOn(48, 0, 60, 100), NoteOn(0, 0, 126, 90), NoteOn(0, 1, 60, 80),
                 NoteOff(48, 0, 60), NoteOff(0, 0, 126, 64), NoteOff(0, 1, 60), EndOfTrack()});
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    bool channels[16] = {};
    channels[0] = true;
    EXPECT_EQ(QZ_PlayTranspose(file_, 13, channels), uint32_t{QZ_ERR_PLAY});
    EXPECT_EQ(QZ_PlayTranspose(file_, 2, channels), 0u);
    gate->Open();
    ASSERT_TRUE(WaitForEnd(file_));

    const std::vector<RecordedMessage> all = devices.messages();
    const auto firstNote = std::find_if(all.begin(), all.end(), IsNoteOn);
    ASSERT_NE(firstNote, all.end());
    // The transpose silences all sixteen channels before the first note is played.
    EXPECT_EQ(std::count_if(all.begin(), firstNote, [](const RecordedMessage& m) { return IsController(m, 120); }),
              16);
    // The note offs follow their note ons: the note off of key 126 also has velocity 1, and
    // channel 1 is played unchanged.
    std::vector<Bytes> notes;
    for (const RecordedMessage& m : NoteMessages(all)) notes.push_back(m.bytes);
    // 126 + 2 leaves the keyboard: the key stays and the velocity becomes 1.
    EXPECT_EQ(notes, (std::vector<Bytes>{Hex("90 3E 64"), Hex("90 7E 01"), Hex("91 3C 50"), Hex("80 3E 00"),
                                         Hex("80 7E 01"), Hex("81 3C 00")}));
}

// The 200 ms slice under way is cut short, but the sixteen All Sound Off
// messages keep their 5 ms pace on the real clock.
TEST_F(PlayEngineTest, StopCutsTheWaitShortSilencesEveryChannel5MsApartAndReturnsOnceEnded) {
    // The 4800-tick note off is 5 s away, so each slice wait is held until the stop raises the
    // signal.
    auto clock = std::make_shared<SliceHoldingClock>();
    RecordingDevices devices({{0, "Recorder"}}, clock);
    Load(file_, {Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(4800, 0, 60), EndOfTrack()});
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    EXPECT_TRUE(QZ_IsPlaying(file_)) << "playing as soon as QZ_Play returns";
    // Waits until the note on has been sent, so the stop falls inside a held slice.
    ASSERT_TRUE(WaitFor([&] { return !devices.messages().empty(); }));
    const auto before = std::chrono::steady_clock::now();
    // Mode 1 stops playback, and the call returns only after the playback thread has ended.
    EXPECT_EQ(QZ_SetPlayStopWait(file_, 1), 0u);
    EXPECT_TRUE(clock->CutShort()) << "the stop waited for the slice under way to run out";
    EXPECT_FALSE(QZ_IsPlaying(file_));
    EXPECT_FALSE(PlaybackRunning());
    EXPECT_EQ(devices.outputs().OpenCount(), 0);

    const std::vector<RecordedMessage> all = devices.messages();
    // One note on, then the sixteen All Sound Off messages of the stop, then 32 more, which
    // matches the number the end of playback sends.
    ASSERT_EQ(all.size(), 1u + 16u + 32u);
    EXPECT_EQ(all[0].bytes, Hex("90 3C 64"));
    for (uint8_t channel = 0; channel < 16; ++channel)
        EXPECT_EQ(all[1 + channel].bytes, (Bytes{static_cast<uint8_t>(0xB0 | channel), 120, 0}));
    // Recorded times are compared with steady_clock nanoseconds, so this check relies on both
    // counting from the same epoch.
    const int64_t stoppedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(before.time_since_epoch()).count();
    EXPECT_GE(all[1].time, stoppedAt) << "silenced after the stop";
    for (size_t i = 2; i <= 16; ++i) {
        SCOPED_TRACE(i);
        // The bound is 4 ms rather than 5 ms to leave room for a gap that falls a little short.
        EXPECT_GE(Milliseconds(all[i].time - all[i - 1].time), 4.0);
    }
    // Mode 0 resumes playback, and it is refused once playback has stopped.
    EXPECT_EQ(QZ_SetPlayStopWait(file_, 0), uint32_t{QZ_ERR_PLAY}) << "nothing left to continue";
}

// Three seconds of music: the pause comes while it plays, however late
// this thread gets its turn.
TEST_F(PlayEngineTest, PauseHoldsPlaybackUntilItContinues) {
    constexpr int kNotes = 30;
    RecordingDevices devices;
    // Each note is 100 ms apart, and the 30 notes last about three seconds.
    Load(file_, Scale(kNotes, 96));  // a note every 100 ms
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    ASSERT_TRUE(WaitFor([&] { return !NoteMessages(devices.messages()).empty(); }));
    // The count of messages sent so far marks where the search for the pause's silencing begins.
    const size_t sent = devices.messages().size();
    // Mode 2 pauses playback.
    ASSERT_EQ(QZ_SetPlayStopWait(file_, 2), 0u);
    // The pause has taken hold once it has silenced the last channel;
    // after that nothing moves.
    std::optional<int64_t> heldFrom;
    // The lambda stores the time it finds, so the measured pause starts when the silencing has
    // ended.
    ASSERT_TRUE(WaitFor([&] { return (heldFrom = LastChannelSilencedAfter(devices.messages(), sent)).has_value(); }));
    const size_t heldAt = NoteMessages(devices.messages()).size();
    // No note may be sent during 300 ms of pause, and the player still counts as playing.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(NoteMessages(devices.messages()).size(), heldAt);
    EXPECT_TRUE(QZ_IsPlaying(file_));
    // Before the call: the play may go on before the call returns.
    const auto resuming = std::chrono::steady_clock::now();
    ASSERT_EQ(QZ_SetPlayStopWait(file_, 0), 0u);
    ASSERT_TRUE(WaitForEnd(file_));

    const std::vector<RecordedMessage> all = devices.messages();
    // The pause sends sixteen All Sound Off messages and the end sends sixteen more, so there are
    // at least 32.
    EXPECT_GE(std::count_if(all.begin(), all.end(), [](const RecordedMessage& m) { return IsController(m, 120); }),
              32) << "the pause silences every channel, and so does the end";
    const std::vector<RecordedMessage> notes = NoteMessages(all);
    // The pause neither drops nor repeats a note, and the loop below shows their times never go
    // back.
    ASSERT_EQ(notes.size(), 2u * kNotes) << "every note is played once";
    for (size_t i = 0; i + 1 < notes.size(); ++i) EXPECT_LE(notes[i].time, notes[i + 1].time);
    const int64_t resumedAt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(resuming.time_since_epoch()).count();
    const double heldFor = Milliseconds(resumedAt - *heldFrom);
    // 29 gaps of 100 ms from the first note on to the last note on, plus 50 ms to its note off,
    // make 2950 ms.
    const double music = 100.0 * (kNotes - 1) + 50.0;
    // heldFor is a lower bound on the pause, because resuming is read before the call. The 250 ms
    // allows the thread to run late.
    EXPECT_GE(Milliseconds(notes.back().time - notes.front().time), music + heldFor - 250.0);
}

// Busy is shared across file objects. A second start on the same file or on another is refused
// until the first is stopped.
TEST_F(PlayEngineTest, OnlyOnePlaybackRunsAtATime) {
    RecordingDevices devices;
    QzFile other;
    Load(file_, {NoteOn(0, 0, 60, 100), NoteOff(4800, 0, 60), EndOfTrack()});
    LoadEvents(other, folder_, {NoteOn(0, 0, 62, 100), NoteOff(480, 0, 62), EndOfTrack()}, 480);
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    EXPECT_EQ(QZ_Play(file_, 0, false), uint32_t{QZ_ERR_BUSY});
    EXPECT_EQ(QZ_Play(other, 0, false), uint32_t{QZ_ERR_BUSY});
    EXPECT_TRUE(QZ_IsPlaying(file_)) << "the refused start left the running one alone";
    ASSERT_EQ(QZ_SetPlayStopWait(file_, 1), 0u);
    EXPECT_EQ(QZ_Play(other, 0, false), 0u);
    EXPECT_EQ(QZ_SetPlayStopWait(other, 1), 0u);
}

// Freeing a playing object stops playback, ends the thread and closes the device before QZ_Free
// returns 0. The last message is All Sound Off.
TEST_F(PlayEngineTest, FreeWhilePlayingStopsSilencesAndJoins) {
    auto clock = std::make_shared<SliceHoldingClock>();
    RecordingDevices devices({{0, "Recorder"}}, clock);
    MIDIFile* file = QZ_Init();
    LoadEvents(file, folder_, {NoteOn(0, 0, 60, 100), NoteOff(4800, 0, 60), EndOfTrack()}, 480);
    ASSERT_EQ(QZ_Play(file, 0, false), 0u);
    ASSERT_TRUE(WaitFor([&] { return !devices.messages().empty(); }));
    EXPECT_EQ(QZ_Free(file), 0u);
    EXPECT_TRUE(clock->CutShort()) << "the free waited out the slice under way";
    EXPECT_FALSE(PlaybackRunning());
    EXPECT_EQ(devices.outputs().OpenCount(), 0);
    const std::vector<RecordedMessage> all = devices.messages();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(IsController(all.back(), 120));
}

// The device's open error is returned unchanged by QZ_Play and leaves no player. Clearing the
// failure lets the same file play, so the refused start left nothing busy.
TEST_F(PlayEngineTest, DeviceThatDoesNotOpenLeavesNoPlayer) {
    for (uint32_t code : {uint32_t{QZ_ERR_MIDI_DEVICE}, uint32_t{QZ_ERR_ALLOCATED_DEVICE}, uint32_t{QZ_ERR_MEMORY},
                          uint32_t{QZ_ERR_PLAY}}) {
        SCOPED_TRACE(code);
        RecordingDevices devices;
        QzFile file;
        LoadEvents(file, folder_, {NoteOn(0, 0, 60, 100), NoteOff(48, 0, 60), EndOfTrack()}, 480);
        devices.outputs().FailOpenWith(code);
        EXPECT_EQ(QZ_Play(file, 0, false), code);
        EXPECT_FALSE(QZ_IsPlaying(file));
        EXPECT_EQ(QZ_PlayTime(file), -1);
        EXPECT_FALSE(PlaybackRunning());
        devices.outputs().FailOpenWith(QZ_ERR_NONE);
        EXPECT_EQ(QZ_Play(file, 0, false), 0u);
        EXPECT_TRUE(WaitForEnd(file));
    }
}

// A send the device refuses ends playback, gives one report naming the call that failed, and still
// closes the device.
TEST_F(PlayEngineTest, RefusedMessageEndsPlaybackAndIsReported) {
    const struct {
        const char* name;
        Event first;
        const char* report;
    } cases[] = {{"short", NoteOn(0, 0, 60, 100), "Error midiOutShortMessage"},
                 {"long", SysEx(0, Hex("7E 7F 09 01 F7")), "Error midiOutLongMessage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevices devices;
        std::mutex mutex;
        std::vector<std::string> reports;
        // The reporter runs on the playback thread, so its list is guarded by the local mutex.
        SetPlaybackReporter([&](const std::string& text) {
            std::lock_guard lock(mutex);
            reports.push_back(text);
        });
        QzFile file;
        LoadEvents(file, folder_, {c.first, NoteOn(48, 0, 62, 100), NoteOff(48, 0, 62), EndOfTrack()}, 480);
        devices.outputs().FailSendsFrom(0);
        ASSERT_EQ(QZ_Play(file, 0, false), 0u);
        ASSERT_TRUE(WaitForEnd(file));
        // Locked for the read, because the reporter writes under the same mutex.
        std::lock_guard lock(mutex);
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        EXPECT_EQ(devices.outputs().OpenCount(), 0);
    }
}

// Records each callback and the thread it came on, under a mutex, because the callbacks arrive on
// the playback thread.
struct MonitorLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

    void Add(const std::string& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
        threads.push_back(std::this_thread::get_id());
    }
    // The callbacks are plain functions; the user pointer leads back to the log.
    static int32_t OnBeat(void* user, int32_t bar, int32_t beat) {
        static_cast<MonitorLog*>(user)->Add("beat " + std::to_string(bar) + "." + std::to_string(beat));
        return 0;
    }
    // The chord and lyric texts are released here with QZ_Delete after they are copied, so the
    // callback takes ownership of them.
    static int32_t OnChord(void* user, char* text) {
        static_cast<MonitorLog*>(user)->Add(std::string("chord ") + text);
        QZ_Delete(text);
        return 0;
    }
    static int32_t OnLyric(void* user, char* text) {
        static_cast<MonitorLog*>(user)->Add(std::string("lyric ") + text);
        QZ_Delete(text);
        return 0;
    }
};

// At 480 ticks a quarter, 960 ticks give beats 0.0, 0.1 and 1.0, so this signature has two beats a
// bar.
TEST_F(PlayEngineTest, MonitorHearsBeatsChordsLyricsAndTheEndOnThePlaybackThread) {
    auto gate = std::make_shared<GatedClock>();
    gate->Open();
    RecordingDevices devices({{0, "Recorder"}}, gate);
    Load(file_, {TimeSignature(0, 2, 2), Meta(0, 0x7F, Hex("43 7B 01 31 08 7F 7F")), MetaText(0, 0x05, "la"),
                 NoteOn(0, 0, 60, 100), NoteOff(960, 0, 60), EndOfTrack()});
    MonitorLog log;
    const QZ_PLAY_MONITOR_CALLBACKS callbacks{&log, &MonitorLog::OnBeat, &MonitorLog::OnChord, &MonitorLog::OnLyric};
    ASSERT_EQ(QZ_InitPlayMonitor(file_, &callbacks), 0u);
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    ASSERT_TRUE(WaitForEnd(file_));
    std::lock_guard lock(log.mutex);
    // The end is reported as bar -1, beat -1, followed by an empty chord and an empty lyric.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"beat 0.0", "chord Cm", "lyric la", "beat 0.1", "beat 1.0",
                                                   "beat -1.-1", "chord ", "lyric "}));
    for (const std::thread::id& id : log.threads) EXPECT_NE(id, std::this_thread::get_id());
}

// Without a player, the run state, tempo and transpose calls fail with QZ_ERR_PLAY, and both times
// are -1.
TEST_F(PlayEngineTest, RunStateTempoAndTransposeNeedAPlayer) {
    RecordingDevices devices;
    Load(file_, {NoteOn(0, 0, 60, 100), NoteOff(48, 0, 60), EndOfTrack()});
    bool channels[16] = {};
    EXPECT_EQ(QZ_SetPlayStopWait(file_, 1), uint32_t{QZ_ERR_PLAY});
    EXPECT_EQ(QZ_PlayTempo(file_, 100), uint32_t{QZ_ERR_PLAY});
    EXPECT_EQ(QZ_PlayTranspose(file_, 1, channels), uint32_t{QZ_ERR_PLAY});
    EXPECT_EQ(QZ_PlayTime(file_), -1);
    EXPECT_EQ(QZ_PlayEventTime(file_), -1);
    EXPECT_FALSE(QZ_IsPlaying(file_));

    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    // Run states outside 0 to 2 are refused while playing.
    EXPECT_EQ(QZ_SetPlayStopWait(file_, 3), uint32_t{QZ_ERR_PLAY});
    EXPECT_EQ(QZ_SetPlayStopWait(file_, -1), uint32_t{QZ_ERR_PLAY});
    ASSERT_TRUE(WaitForEnd(file_));
    EXPECT_EQ(QZ_SetPlayStopWait(file_, 2), uint32_t{QZ_ERR_PLAY}) << "ended";
    // After the end a pause is refused, but the tempo is still accepted because the player object
    // remains.
    EXPECT_EQ(QZ_PlayTempo(file_, 120), 0u) << "the ended player is still there";
}

// With a null object, QZ_Play and QZ_SetPlayStopWait return QZ_ERR_UNINITIALIZED. The tempo,
// transpose and monitor calls return all bits set, and the time queries return -1.
TEST(PlayExportsTest, NullFileResults) {
    bool channels[16] = {};
    EXPECT_EQ(QZ_Play(nullptr, 0, false), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_EQ(QZ_SetPlayStopWait(nullptr, 1), uint32_t{QZ_ERR_UNINITIALIZED});
    EXPECT_FALSE(QZ_IsPlaying(nullptr));
    EXPECT_EQ(QZ_Duration(nullptr, 1), -1);
    EXPECT_EQ(QZ_PlayTime(nullptr), -1);
    EXPECT_EQ(QZ_PlayEventTime(nullptr), -1);
    EXPECT_EQ(QZ_PlayTempo(nullptr, 100), static_cast<uint32_t>(-1));
    EXPECT_EQ(QZ_PlayTranspose(nullptr, 1, channels), static_cast<uint32_t>(-1));
    EXPECT_EQ(QZ_InitPlayMonitor(nullptr, nullptr), static_cast<uint32_t>(-1));
}

TEST_F(PlayEngineTest, FileWithoutResolutionDoesNotPlay) {
    RecordingDevices devices;
    // SMPTE division: 25 frames of 40 subframes.
    const Bytes bytes = MidiImageBuilder(0xE728).track({NoteOn(0, 0, 60, 100), NoteOff(40, 0, 60), EndOfTrack()}).build();
    // The load succeeds; only starting playback needs a resolution in ticks, and it fails without
    // starting a thread.
    ASSERT_EQ(LoadBytes(file_, folder_, bytes), 0u);
    EXPECT_EQ(QZ_Play(file_, 0, false), uint32_t{QZ_ERR_NO_PPQN});
    EXPECT_FALSE(PlaybackRunning());
}

TEST_F(PlayEngineTest, DevicesAreListedWithShortNamesAndSelectedByNumber) {
    // The RecordingDevices constructor selects device 0.
    RecordingDevices devices({{-1, "Synth"}, {0, "Keyboard"}, {1, "A port whose name is longer than thirty-one"}});
    QZ_device* list = nullptr;
    int32_t count = 0;
    ASSERT_EQ(QZ_GetMIDIDevices(&list, &count), 0u);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list[0].id, -1);
    EXPECT_STREQ(list[0].name, "Synth");
    EXPECT_EQ(list[2].id, 1);
    // Names are cut to 31 characters, which with the terminator fill 32 bytes.
    EXPECT_STREQ(list[2].name, "A port whose name is longer tha");
    // The caller frees the list with QZ_Delete.
    QZ_Delete(list);

    Load(file_, {NoteOn(0, 0, 60, 100), NoteOff(4, 0, 60), EndOfTrack()});
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    ASSERT_TRUE(WaitForEnd(file_));
    EXPECT_EQ(devices.outputs().LastOpenedId(), 0) << "device 0 until another is chosen";

    // A device number that is not listed is refused, and the selection stays as it was.
    EXPECT_EQ(QZ_SelectMIDIDevice(99), uint32_t{QZ_ERR_MIDI_DEVICE});
    ASSERT_EQ(QZ_SelectMIDIDevice(-1), 0u);
    ASSERT_EQ(QZ_Play(file_, 0, false), 0u);
    ASSERT_TRUE(WaitForEnd(file_));
    EXPECT_EQ(devices.outputs().LastOpenedId(), -1);
}

// This machine may have no sound at all: the list then holds at most the
// synthesiser, and playing on it fails with a code and a reason, never a
// crash.
TEST_F(PlayEngineTest, SystemDevicesAnswerCleanlyWithOrWithoutSound) {
    QZ_device* list = nullptr;
    // The count starts at -1 so a count that was never written cannot pass.
    int32_t count = -1;
    ASSERT_EQ(QZ_GetMIDIDevices(&list, &count), 0u);
    ASSERT_GE(count, 0);
    bool synthesiser = false;
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_GE(list[i].id, -1);
        EXPECT_LT(std::strlen(list[i].name), 32u);
        synthesiser = synthesiser || list[i].id == -1;
    }
    QZ_Delete(list);
    if (!synthesiser) GTEST_SKIP() << "no default synthesiser here";

    Load(file_, {NoteOn(0, 0, 60, 1), NoteOff(4, 0, 60), EndOfTrack()});
    ASSERT_EQ(QZ_SelectMIDIDevice(-1), 0u);
    // The selection is put back to 0 right after the start, whatever the result, because no
    // RecordingDevices object restores it in this test.
    const uint32_t result = QZ_Play(file_, 0, false);
    SelectDevice(0);
    if (result == QZ_ERR_NONE) {
        EXPECT_EQ(QZ_SetPlayStopWait(file_, 1), 0u);
        return;
    }
    // A failed start returns one of two codes and keeps a non-empty reason from the device's open.
    EXPECT_TRUE(result == QZ_ERR_PLAY || result == QZ_ERR_MIDI_DEVICE) << result;
    EXPECT_FALSE(SystemOutputs()->LastOpenError().empty());
    EXPECT_FALSE(PlaybackRunning());
}

}  // namespace
}  // namespace qz::test
