// The transport and the play list's double click over the program's own
// player: the command player and the MIDI file library's engine, playing
// into a device that records every message it is sent. Only the event loop
// is the test's: it says in which order a double click and the player's
// reports are handled, as a window system would after a load of a given
// length.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "mainwindow/PlayListInteraction.h"
#include "platform/CommandPlayer.h"
#include "platform/MidiEnginePlayer.h"
#include "PlaybackFixture.h"
#include "src/OutputRecorder.h"
#include "src/PlayEngine.h"
#include "support/LinkedPlaybackLibrary.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Posted tasks wait until the test runs them, one at a time, in order.
class TestEventLoop : public PlayerEventLoop {
public:
    void Post(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    bool RunUntil(const std::function<bool()>& finished, int32_t timeoutMs) override {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!finished() && Clock::now() < until)
            if (!RunOne()) std::this_thread::sleep_for(1ms);
        return finished();
    }
    bool RunOne() {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return false;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        return true;
    }
    void RunAll() {
        while (RunOne()) {
        }
    }
    // Runs the loop for real time until `done` holds; false when it never did.
    bool RunFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit) {
        const auto until = Clock::now() + limit;
        while (!done() && Clock::now() < until)
            if (!RunOne()) std::this_thread::sleep_for(1ms);
        return done();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

// The engine behind the player, with the plays it was asked for counted.
class CountedPlays : public MediaBackend {
public:
    explicit CountedPlays(std::unique_ptr<MediaBackend> inner) : inner_(std::move(inner)) {}
    std::string Open(const std::string& path) override { return inner_->Open(path); }
    void Close() override { inner_->Close(); }
    std::string Play() override {
        ++plays;
        return inner_->Play();
    }
    void Pause() override { inner_->Pause(); }
    void Stop() override { inner_->Stop(); }
    void Rewind() override { inner_->Rewind(); }
    int32_t LengthMs() const override { return inner_->LengthMs(); }
    int32_t PositionMs() const override { return inner_->PositionMs(); }
    void SetEndHandler(std::function<void()> handler) override { inner_->SetEndHandler(std::move(handler)); }

    std::atomic<int> plays{0};

private:
    std::unique_ptr<MediaBackend> inner_;
};

// No audio files are played here.
class NoAudio : public MediaBackend {
public:
    std::string Open(const std::string&) override { return "No audio here"; }
    void Close() override {}
    std::string Play() override { return "No audio here"; }
    void Pause() override {}
    void Stop() override {}
    void Rewind() override {}
    int32_t LengthMs() const override { return 0; }
    int32_t PositionMs() const override { return 0; }
    void SetEndHandler(std::function<void()>) override {}
};

// `notes` notes of key `key`, one every 50 ms at 120 beats per minute.
Bytes NoteRow(int notes, int key) {
    std::vector<Event> events{Tempo(0, 500000), TimeSignature(0, 4, 2)};
    for (int i = 0; i < notes; ++i) {
        events.push_back(NoteOn(i == 0 ? 0 : 24, 0, key, 100));
        events.push_back(NoteOff(24, 0, key));
    }
    events.push_back(EndOfTrack());
    return MidiImageBuilder(480).track(events).build();
}

constexpr int kFirstSongKey = 60;
constexpr int kSecondSongKey = 72;

class RealPlayer : public ::testing::Test {
protected:
    RealPlayer() {
        qz::UseOutputs(outputs);
        ChooseModel(m, "TYROS", "Unchanged");
        SetDefaultVolumes(m);
        m.player.Stopped = true;
        auto midi = std::make_unique<CountedPlays>(std::make_unique<MidiEnginePlayer>(LinkedLibrary));
        engine = midi.get();
        auto events = std::make_unique<TestEventLoop>();
        loop = events.get();
        player = std::make_unique<CommandPlayer>(std::move(events), std::move(midi), std::make_unique<NoAudio>());
        ctx = std::make_unique<CommandContext>(
            CommandContext{ui, *player, playList, window, views, clock, folder.path()});
        player->SetDoneHandler([this](int code) { OnPlayerDone(m, *ctx, code); });
    }
    ~RealPlayer() override {
        player.reset();
        qz::UseOutputs(nullptr);
        qz::SelectDevice(0);
    }

    void Add(const std::string& name, const Bytes& song) {
        WriteListView(m, *ctx, WriteBytes(folder.file(name), song), static_cast<int>(playList.Count()) + 1, true);
    }
    // The engine ends a pause's silence on the last channel; once that is
    // sent after `index`, nothing more is sent until the play goes on.
    bool SilencedAfter(size_t index) const {
        const std::vector<qz::RecordedMessage> messages = outputs->recorder()->Messages();
        for (size_t i = index; i < messages.size(); ++i)
            if (messages[i].bytes == std::vector<uint8_t>{0xBF, 120, 0}) return true;
        return false;
    }
    static bool WaitFor(const std::function<bool()>& done) {
        const auto until = Clock::now() + kWaitLimit;
        while (!done() && Clock::now() < until) std::this_thread::sleep_for(1ms);
        return done();
    }
    size_t NoteOns(int key) const {
        size_t count = 0;
        for (const qz::RecordedMessage& message : outputs->recorder()->Messages())
            count += message.bytes.size() == 3 && (message.bytes[0] & 0xF0) == 0x90 && message.bytes[1] == key &&
                     message.bytes[2] > 0;
        return count;
    }

    TempFolder folder;
    std::shared_ptr<qz::RecordingOutputs> outputs =
        std::make_shared<qz::RecordingOutputs>(std::vector<qz::OutputPort>{{-1, "Recorder"}});
    KantiboModule1 m;
    PlayList playList;
    PlaybackUi ui{playList};
    RecordingMainWindowPort window;
    UnloadingViews views;
    FixedClock clock;
    CountedPlays* engine = nullptr;
    std::unique_ptr<CommandPlayer> player;
    TestEventLoop* loop = nullptr;
    std::unique_ptr<CommandContext> ctx;
};

// The second Pause goes on with the song: messages flow again, the play
// ends as a play, and the song's own clock stood still only while nothing
// was sent. The elapsed-time display runs on through the pause.
// Three seconds of notes: the pause comes while the song plays, however
// late this thread gets its turn.
TEST_F(RealPlayer, PauseTwiceGoesOnPlayingAndTheSongClockStandsStillOnlyWhilePaused) {
    Add("Run.mid", NoteRow(60, kFirstSongKey));
    PlayListRowClicked(m, *ctx, 0);
    loop->RunAll();
    PlayBarAction(m, *ctx, "Play");
    ASSERT_TRUE(loop->RunFor([&] { return NoteOns(kFirstSongKey) >= 4; }));

    const size_t sent = outputs->recorder()->Messages().size();
    const auto pausing = Clock::now();
    PlayBarAction(m, *ctx, "Pause");
    // The player reads the position it keeps before it starts the pause's
    // time: on a busy machine the two may lie apart.
    const auto pauseTook = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pausing).count();
    const int32_t pausedAt = player->Position();
    ASSERT_TRUE(WaitFor([&] { return SilencedAfter(sent); })) << "the pause silences the device";
    const size_t heard = NoteOns(kFirstSongKey);
    std::this_thread::sleep_for(800ms);
    loop->RunAll();
    EXPECT_EQ(NoteOns(kFirstSongKey), heard) << "nothing is sent while paused";
    EXPECT_EQ(player->Position(), pausedAt) << "the song's clock stands still while paused";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(window.timerRunning) << "the elapsed time runs on through a pause";

    // Taken before the play goes on and after the position is read, so
    // the span holds all the play since, however late each step runs.
    const auto resumed = Clock::now();
    PlayBarAction(m, *ctx, "Pause");
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(loop->RunFor([&] { return NoteOns(kFirstSongKey) > heard + 2; })) << "the song goes on";
    const int32_t position = player->Position();
    const auto sinceResume = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - resumed).count();
    EXPECT_GT(position, pausedAt);
    // The 800 ms of the pause are not counted; the engine's waits run in
    // steps of up to 200 ms.
    EXPECT_LE(position - pausedAt, sinceResume + pauseTook + 250);
    EXPECT_TRUE(window.timerRunning);
    EXPECT_FALSE(m.player.Stopped);
    EXPECT_EQ(engine->plays.load(), 2) << "the start and the resumption";

    // The rest of the song plays to its end, which is told as the end of a
    // play.
    ASSERT_TRUE(loop->RunFor([&] { return m.player.Stopped; }));
    EXPECT_EQ(NoteOns(kFirstSongKey), 60u);
    EXPECT_FALSE(window.IsPlayBarButtonPressed(PlayBarButton::Play));
}

// Pause while nothing plays only switches the clock on; the two-state
// button shows pressed. Play then releases it, and the next click on Pause
// presses it and pauses the song, so the button shows what is heard.
TEST_F(RealPlayer, PlayReleasesAPausePressedWhileStoppedAndTheNextPausePauses) {
    // A minute of notes: the pause comes while the song plays.
    Add("Run.mid", NoteRow(1200, kFirstSongKey));
    PlayListRowClicked(m, *ctx, 0);
    loop->RunAll();
    // A click toggles the two-state button before its command runs.
    const auto clickPause = [&] {
        window.SetPlayBarButtonPressed(PlayBarButton::Pause, !window.IsPlayBarButtonPressed(PlayBarButton::Pause));
        PlayBarAction(m, *ctx, "Pause");
    };
    clickPause();
    EXPECT_TRUE(window.IsPlayBarButtonPressed(PlayBarButton::Pause));
    EXPECT_TRUE(window.timerRunning);
    EXPECT_FALSE(player->IsPlaying());

    PlayBarAction(m, *ctx, "Play");
    ASSERT_TRUE(loop->RunFor([&] { return NoteOns(kFirstSongKey) >= 2; })) << "the song sounds";
    EXPECT_FALSE(window.IsPlayBarButtonPressed(PlayBarButton::Pause));

    const size_t sent = outputs->recorder()->Messages().size();
    clickPause();
    EXPECT_TRUE(window.IsPlayBarButtonPressed(PlayBarButton::Pause));
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return SilencedAfter(sent); })) << "the pause silences the device";
    const size_t heard = NoteOns(kFirstSongKey);
    std::this_thread::sleep_for(400ms);
    loop->RunAll();
    EXPECT_EQ(NoteOns(kFirstSongKey), heard) << "nothing is sent while paused";
    EXPECT_LT(heard, 1200u);
    PlayBarAction(m, *ctx, "Stop");
    loop->RunAll();
}

// How the double click meets the player's reports after the first click's
// load: a load shorter than the gap between the clicks has its reports
// handled before the double click comes; after a longer one the double
// click waits in the queue with them, and the window system may hand it
// out before, between or after them.
struct DoubleClickCase {
    const char* name;
    int loadMs;
    int gapMs;
    bool songPlaying;        // another song plays when the row is clicked
    int reportsBeforeInput;  // when the double click waits with them; -1 all
};

class DoubleClick : public RealPlayer, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClick, EndsWithTheEntryPlayingAndPlaySentOnce) {
    const DoubleClickCase& c = GetParam();
    Add("First.mid", NoteRow(200, kFirstSongKey));
    Add("Second.mid", NoteRow(200, kSecondSongKey));
    if (c.songPlaying) {
        PlayListRowClicked(m, *ctx, 0);
        loop->RunAll();
        PlayBarAction(m, *ctx, "Play");
        ASSERT_TRUE(loop->RunFor([&] { return NoteOns(kFirstSongKey) >= 1; }));
    }
    const int playsBefore = engine->plays.load();

    PlayListRowClicked(m, *ctx, 1);
    ASSERT_EQ(m.file.CurrentFile, folder.file("Second.mid"));
    if (c.gapMs > c.loadMs) {
        loop->RunAll();
    } else {
        for (int i = 0; i != c.reportsBeforeInput && loop->RunOne(); ++i) {
        }
    }
    PlayListRowDoubleClicked(m, *ctx, 1);
    loop->RunAll();

    ASSERT_TRUE(loop->RunFor([&] { return NoteOns(kSecondSongKey) >= 2; })) << "the entry is heard";
    loop->RunFor([] { return false; }, 100ms);
    EXPECT_EQ(engine->plays.load() - playsBefore, 1) << "Play sent once";
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(m.player.Stopped);
    EXPECT_TRUE(window.IsPlayBarButtonPressed(PlayBarButton::Play));
    EXPECT_FALSE(m.player.PlayAfterOpen);
}

INSTANTIATE_TEST_SUITE_P(
    LoadAgainstGap, DoubleClick,
    ::testing::Values(DoubleClickCase{"QuickLoadHumanPace", 20, 250, false, -1},
                      DoubleClickCase{"QuickLoadFastPace", 20, 100, false, -1},
                      DoubleClickCase{"SlowLoadClickFirst", 400, 250, false, 0},
                      DoubleClickCase{"SlowLoadReportFirst", 400, 250, false, -1},
                      DoubleClickCase{"LoadJustOverFastGapClickFirst", 150, 100, false, 0},
                      DoubleClickCase{"OverPlayingSongQuickLoad", 20, 250, true, -1},
                      DoubleClickCase{"OverPlayingSongSlowLoadClickFirst", 400, 250, true, 0},
                      DoubleClickCase{"OverPlayingSongClickBetweenStopAndOpen", 400, 250, true, 1},
                      DoubleClickCase{"OverPlayingSongSlowLoadReportsFirst", 400, 250, true, -1}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

// A row whose load failed is not played by a double click, nor is the file
// loaded before it.
TEST_F(RealPlayer, DoubleClickOnARowThatDidNotLoadPlaysNothing) {
    Add("Good.mid", NoteRow(20, kFirstSongKey));
    PlayListRowClicked(m, *ctx, 0);
    loop->RunAll();
    Add("Damaged.mid", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60});
    PlayListRowClicked(m, *ctx, 1);
    loop->RunAll();
    PlayListRowDoubleClicked(m, *ctx, 1);
    loop->RunFor([] { return false; }, 150ms);
    EXPECT_EQ(engine->plays.load(), 0);
    EXPECT_EQ(NoteOns(kFirstSongKey), 0u);
    EXPECT_TRUE(m.player.Stopped);
}

}  // namespace
}  // namespace kantibo::test
