// The program's player on Qt: a WAV file played through Qt Multimedia to
// its done report, blocking plays that keep the event loop's timers going,
// the end of a MIDI play crossing from the playback thread to the window
// thread, and MIDI on a machine without sound.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MidiEnginePlayer.h"
#include "platform/windows/QtAudioBackend.h"
#include "platform/windows/QtPlayerEventLoop.h"
#include "platform/windows/SystemPlayer.h"
#include "src/OutputRecorder.h"
#include "src/PlayEngine.h"
#include "support/LinkedPlaybackLibrary.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

using Report = std::pair<int, std::string>;

// Each test calls this first, so an application object exists before any player, timer or event
// processing.
QApplication& App() { return TestApplication(); }

// Writes the low `bytes` bytes of value, least significant first; for example, value 0x1234 with 2
// bytes writes 0x34, then 0x12.
void WriteLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 440 Hz tone: 16-bit mono PCM at 22050 Hz.
std::string WriteTone(const std::string& path, int milliseconds) {
    constexpr uint32_t kRate = 22050;
    // The multiplication comes before the division, so 400 ms gives 22050 * 400 / 1000 = 8820
    // frames.
    const uint32_t frames = kRate * static_cast<uint32_t>(milliseconds) / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts the 36 header bytes after this field plus 2 data bytes per frame; for
    // 400 ms that is 36 + 17640 = 17676.
    WriteLe(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    // The fmt chunk holds 16 bytes: format 1 (PCM), 1 channel, the rate, a byte rate of rate * 2
    // and a block of 2 bytes, all at 16 bits.
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);
    WriteLe(out, 1, 2);
    WriteLe(out, kRate, 4);
    WriteLe(out, kRate * 2, 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        WriteLe(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / kRate))), 2);
    return path;
}

std::string WriteSong(const std::string& path) {
    // At 480 ticks per quarter and 500000 µs per quarter, the note off at tick 96 ends the song at
    // 96 / 480 * 500 ms = 100 ms, the length the MIDI test expects.
    const Bytes bytes = MidiImageBuilder(480)
                            .track({Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(96, 0, 60), EndOfTrack()})
                            .build();
    return WriteBytes(path, bytes);
}

// Runs the event loop until the condition holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = kWaitLimitMs) {
    QElapsedTimer timer;
    timer.start();
    // Each pass handles events for at most 10 ms, then sleeps 1 ms so the wait does not spin.
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // The condition is checked once more, so one met just at the deadline still counts as done.
    return done();
}

// Records the reports with the command they are read with, and whether one
// came while a command was still being sent.
class ReportLog {
public:
    explicit ReportLog(Player& player) : player_(player) {
        // Reports are delivered through this handler; each one is stored with the code and the
        // word of the player's latest command at delivery time, not the command that caused it.
        player.SetDoneHandler([this](int code) {
            // sending_ is true only inside Send, so a report delivered during SendCommand itself
            // fails the test.
            EXPECT_FALSE(sending_) << "a report arrived before its command returned";
            const std::optional<PlayerCommand> latest = player_.Command();
            reports.emplace_back(code, latest ? std::string(PlayerCommandWord(*latest)) : "");
        });
    }
    void Send(PlayerCommand command) {
        sending_ = true;
        player_.SendCommand(command);
        sending_ = false;
    }
    std::vector<Report> reports;

private:
    Player& player_;
    bool sending_ = false;
};

// Close comes first, so a file left open by earlier steps does not affect the new open; Open goes
// through the log so its report is checked to arrive queued.
void OpenAudio(Player& player, ReportLog& log, const std::string& path, bool notify) {
    player.SendCommand(PlayerCommand::Close);
    player.SetUpdateInterval(1000);
    player.SetTimeFormat(0);
    player.SetDeviceType("");
    player.SetFileName(path);
    player.SetNotify(notify);
    player.SetWait(true);
    log.Send(PlayerCommand::Open);
}

TEST(SystemPlayerTest, WavPlaysToItsEndAndEachReportArrivesQueued) {
    App();
    TempFolder folder;
    SystemPlayer player(MakeMidiLibraryBinding());
    ReportLog log(player);
    OpenAudio(player, log, WriteTone(folder.file("tone.wav"), 400), true);
    ASSERT_EQ(player.LastError(), "");
    // The ±30 ms tolerance allows for how the backend rounds the 400 ms length.
    EXPECT_NEAR(player.Length(), 400, 30);
    // The open report is delivered only while events are processed, never inside Send.
    ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 1; }));
    log.Send(PlayerCommand::Play);
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 2; }));
    EXPECT_EQ(log.reports, (std::vector<Report>{{kPlayerSuccessful, "open"}, {kPlayerSuccessful, "play"}}));
    EXPECT_FALSE(player.IsPlaying());
}

TEST(SystemPlayerTest, BlockingPlayReturnsAtTheEndWhileTimersRun) {
    App();
    TempFolder folder;
    SystemPlayer player(MakeMidiLibraryBinding());
    ReportLog log(player);
    OpenAudio(player, log, WriteTone(folder.file("pad.wav"), 300), false);
    ASSERT_EQ(player.LastError(), "");
    bool timerRan = false;
    // This timer fires during the blocking play only if the wait keeps processing events.
    QTimer::singleShot(50, [&] { timerRan = true; });
    QElapsedTimer timer;
    timer.start();
    player.SetWait(true);
    log.Send(PlayerCommand::Play);
    // Play returns only after most of the 300 ms tone has played.
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_TRUE(timerRan) << "the wait keeps the event loop running";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.LastError(), "");
    QCoreApplication::processEvents();
    // With notify off, no report follows even after pending events are handled.
    EXPECT_TRUE(log.reports.empty());
}

TEST(SystemPlayerTest, StoppedAudioPlayIsReportedAbortedWithTheLatestCommand) {
    App();
    TempFolder folder;
    SystemPlayer player(MakeMidiLibraryBinding());
    ReportLog log(player);
    OpenAudio(player, log, WriteTone(folder.file("long.wav"), 3000), true);
    ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 1; }));
    log.Send(PlayerCommand::Play);
    // A condition that never holds makes this a plain 100 ms of event processing, so playback has
    // started before Stop.
    RunUntil([] { return false; }, 100);
    log.Send(PlayerCommand::Stop);
    // Rewind is sent before the aborted report is delivered, so that report carries the word of
    // the latest command, and the position is back at 0.
    log.Send(PlayerCommand::Rewind);
    ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 2; }));
    EXPECT_EQ(log.reports.back(), Report(kPlayerAborted, "prev"));
    EXPECT_EQ(player.Position(), 0);
}

TEST(SystemPlayerTest, MissingAudioFileFailsWithAReason) {
    App();
    TempFolder folder;
    SystemPlayer player(MakeMidiLibraryBinding());
    ReportLog log(player);
    OpenAudio(player, log, folder.file("gone.mp3"), true);
    // The reason is set as soon as Open returns; the failure report still comes later through the
    // event loop.
    EXPECT_EQ(player.LastError(), "This file could not be opened");
    ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 1; }));
    EXPECT_EQ(log.reports.front(), Report(kPlayerFailed, "open"));
}

// No sound here: the synthesiser has no audio output. The user is told so;
// on a machine with sound the file plays.
TEST(SystemPlayerTest, MidiPlayOnAMachineWithoutSoundSaysSo) {
    App();
    TempFolder folder;
    SystemPlayer player(MakeMidiLibraryBinding());
    ReportLog log(player);
    player.SetDeviceType("Sequencer");
    player.SetFileName(WriteSong(folder.file("Player.tmp")));
    player.SetNotify(true);
    player.SetWait(true);
    log.Send(PlayerCommand::Open);
    ASSERT_EQ(player.LastError(), "");
    // The length is 100 ms, from the tick arithmetic in WriteSong.
    EXPECT_EQ(player.Length(), 100);
    log.Send(PlayerCommand::Play);
    ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 2; }));
    // With working sound the play succeeds and the test ends here; otherwise the failure must name
    // the missing sound device.
    if (player.LastError().empty()) {
        EXPECT_EQ(log.reports.back().first, kPlayerSuccessful);
        return;
    }
    EXPECT_EQ(player.LastError(), MidiEnginePlayer::kNoSoundDevice);
    EXPECT_EQ(log.reports.back(), Report(kPlayerFailed, "play"));
}

// The library linked in, playing into a recorder: the end is told on the
// playback thread and reported on this one.
TEST(SystemPlayerTest, MidiEndCrossesFromThePlaybackThreadToTheWindowThread) {
    App();
    auto outputs = std::make_shared<qz::RecordingOutputs>(std::vector<qz::OutputPort>{{-1, "Recorder"}});
    // The recording outputs are installed before the player exists, so the linked library plays
    // into the recorder.
    qz::UseOutputs(outputs);
    {
        TempFolder folder;
        CommandPlayer player(std::make_unique<QtPlayerEventLoop>(), std::make_unique<MidiEnginePlayer>(LinkedLibrary),
                             std::make_unique<QtAudioBackend>());
        ReportLog log(player);
        player.SetDeviceType("Sequencer");
        player.SetFileName(WriteSong(folder.file("Player.tmp")));
        player.SetNotify(true);
        player.SetWait(true);
        log.Send(PlayerCommand::Open);
        log.Send(PlayerCommand::Play);
        ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 2; }));
        // Both reports read "play" because the open report is delivered only after Play has become
        // the latest command.
        EXPECT_EQ(log.reports, (std::vector<Report>{{kPlayerSuccessful, "play"}, {kPlayerSuccessful, "play"}}));

        // Blocking: returns at the end; the report follows once it returned.
        player.SetWait(true);
        log.Send(PlayerCommand::Play);
        EXPECT_FALSE(player.IsPlaying());
        ASSERT_TRUE(RunUntil([&] { return log.reports.size() == 3; }));
        // The recorder received MIDI events, so the song really played through the library.
        EXPECT_GT(outputs->recorder()->Count(), 0u);
    }
    qz::UseOutputs(nullptr);
}

}  // namespace
}  // namespace kantibo::test
