// The command player over fake media: which media plays a file, the done
// reports (what, when, read with which command), blocking plays, failures
// and the audio copy.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlayerFakes.h"
#include "foundation/FileIo.h"
#include "platform/CommandPlayer.h"
#include "support/TempFolder.h"

namespace kantibo::test {
namespace {

struct Delivered {
    int code;
    std::string command;
    bool operator==(const Delivered&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivered& d) { return out << d.code << " \"" << d.command << "\""; }

class CommandPlayerTest : public ::testing::Test {
protected:
    CommandPlayerTest() {
        auto loop = std::make_unique<FakeEventLoop>();
        auto midi = std::make_unique<FakeBackend>();
        auto audio = std::make_unique<FakeBackend>();
        loop_ = loop.get();
        midi_ = midi.get();
        audio_ = audio.get();
        player_ = std::make_unique<CommandPlayer>(std::move(loop), std::move(midi), std::move(audio));
        player_->SetDoneHandler([this](int code) {
            ++depth_;
            EXPECT_EQ(depth_, 1) << "a report delivered inside another";
            const std::optional<PlayerCommand> latest = player_->Command();
            delivered_.push_back({code, latest ? std::string(PlayerCommandWord(*latest)) : ""});
            if (onDone_) onDone_(code);
            --depth_;
        });
    }

    void OpenForPlay(const std::string& path = "Player.tmp") {
        player_->SetDeviceType("Sequencer");
        player_->SetFileName(path);
        player_->SetNotify(true);
        player_->SetWait(true);
        player_->SendCommand(PlayerCommand::Open);
    }

    FakeEventLoop* loop_;
    FakeBackend* midi_;
    FakeBackend* audio_;
    std::unique_ptr<CommandPlayer> player_;
    std::vector<Delivered> delivered_;
    std::function<void(int)> onDone_;
    int depth_ = 0;
};

TEST_F(CommandPlayerTest, OpenWithNotifyIsReportedOnlyAfterTheSendingHandlerReturned) {
    OpenForPlay();
    EXPECT_TRUE(delivered_.empty());
    player_->SendCommand(PlayerCommand::Play);
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerSuccessful, "play"}})) << "read with the latest command";
    EXPECT_EQ(midi_->calls, (std::vector<std::string>{"open Player.tmp", "play"}));
}

TEST_F(CommandPlayerTest, MediaFollowsDeviceTypeAndExtension) {
    const struct {
        const char* deviceType;
        const char* path;
        bool audio;
    } cases[] = {{"", "/music/song.wav", true}, {"", "/music/SONG.MP3", true}, {"", "/music/song.mid", false},
                 {"", "Pad.tmp", false},         {"Sequencer", "x.wav", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        midi_->calls.clear();
        audio_->calls.clear();
        player_->SetDeviceType(c.deviceType);
        player_->SetFileName(c.path);
        player_->SendCommand(PlayerCommand::Open);
        const std::string opened = std::string("open ") + c.path;
        EXPECT_EQ(audio_->calls.empty() ? "" : audio_->calls.back(), c.audio ? opened : "");
        EXPECT_EQ(midi_->calls.empty() ? "" : midi_->calls.back(), c.audio ? "" : opened);
        player_->SendCommand(PlayerCommand::Close);
    }
}

TEST_F(CommandPlayerTest, EndOfThePlayToldOnAnotherThreadIsReportedSuccessful) {
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    loop_->Drain();
    delivered_.clear();
    EXPECT_TRUE(player_->IsPlaying());
    std::thread playback([this] { midi_->End(); });
    playback.join();
    EXPECT_TRUE(delivered_.empty());
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerSuccessful, "play"}}));
    EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(CommandPlayerTest, StopThenPrevReportsTheAbortReadWithPrevAndIgnoresALateEnd) {
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    loop_->Drain();
    delivered_.clear();
    player_->SendCommand(PlayerCommand::Stop);
    player_->SendCommand(PlayerCommand::Rewind);
    midi_->End();  // the end the stopped play told before it was stopped
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerAborted, "prev"}}));
    EXPECT_EQ(midi_->calls, (std::vector<std::string>{"open Player.tmp", "play", "stop", "rewind"}));
}

TEST_F(CommandPlayerTest, CloseWhilePlayingReportsTheAbort) {
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    loop_->Drain();
    delivered_.clear();
    player_->SendCommand(PlayerCommand::Close);
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerAborted, "close"}}));
    EXPECT_EQ(player_->Length(), 0);
}

TEST_F(CommandPlayerTest, BlockingPlayReturnsAtTheEndAndWithoutNotifyReportsNothing) {
    player_->SetFileName("Pad.tmp");
    player_->SetNotify(false);
    player_->SetWait(true);
    player_->SendCommand(PlayerCommand::Open);
    loop_->duringWait = [this] { midi_->End(); };
    player_->SetWait(true);
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_EQ(loop_->waits, 1);
    EXPECT_FALSE(player_->IsPlaying()) << "returned at the end";
    EXPECT_EQ(loop_->lastTimeoutMs, 2000 + CommandPlayer::kWaitMarginMs);
    loop_->Drain();
    EXPECT_TRUE(delivered_.empty());
}

TEST_F(CommandPlayerTest, BlockingPlayWithNotifyReportsItsEndOnlyAfterReturning) {
    player_->SetFileName("Style.tmp");
    player_->SetNotify(true);
    player_->SetWait(true);
    player_->SendCommand(PlayerCommand::Open);
    // The open's report is held while the play blocks.
    loop_->duringWait = [this] { midi_->End(); };
    player_->SetWait(true);
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_TRUE(delivered_.empty());
    loop_->Drain();
    EXPECT_EQ(delivered_,
              (std::vector<Delivered>{{kPlayerSuccessful, "play"}, {kPlayerSuccessful, "play"}}));
}

TEST_F(CommandPlayerTest, WaitAppliesOnlyToTheCommandAfterIt) {
    OpenForPlay();  // Wait set before the open
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_EQ(loop_->waits, 0) << "a play sent alone returns at once";
    EXPECT_TRUE(player_->IsPlaying());
}

TEST_F(CommandPlayerTest, PauseThenPlayContinuesTheSamePlay) {
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    player_->SendCommand(PlayerCommand::Pause);
    EXPECT_FALSE(player_->IsPlaying());
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_TRUE(player_->IsPlaying());
    loop_->Drain();
    delivered_.clear();
    midi_->End();
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerSuccessful, "play"}}));
    EXPECT_EQ(midi_->calls, (std::vector<std::string>{"open Player.tmp", "play", "pause", "play"}));
}

// Pause while paused goes on with the same play; its end is still the end
// of that play, read with Pause as the latest command.
TEST_F(CommandPlayerTest, PauseTwicePausesAndGoesOn) {
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    player_->SendCommand(PlayerCommand::Pause);
    EXPECT_FALSE(player_->IsPlaying());
    player_->SendCommand(PlayerCommand::Pause);
    EXPECT_TRUE(player_->IsPlaying());
    player_->SendCommand(PlayerCommand::Pause);
    EXPECT_FALSE(player_->IsPlaying());
    player_->SendCommand(PlayerCommand::Pause);
    loop_->Drain();
    delivered_.clear();
    midi_->End();
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerSuccessful, "pause"}}));
    EXPECT_EQ(midi_->calls, (std::vector<std::string>{"open Player.tmp", "play", "pause", "play", "pause", "play"}));

    // With nothing playing, Pause does nothing.
    player_->SendCommand(PlayerCommand::Pause);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(midi_->calls.back(), "play");
}

// A handler can tell whether the report of an open is still to come: only
// an open's report counts, a failed one too, and it stops counting once
// delivered.
TEST_F(CommandPlayerTest, AnOpensReportIsKnownToBePendingUntilDelivered) {
    EXPECT_FALSE(player_->OpenReportPending());
    OpenForPlay();
    EXPECT_TRUE(player_->OpenReportPending());
    std::vector<bool> pendingInHandler;
    onDone_ = [&](int) { pendingInHandler.push_back(player_->OpenReportPending()); };
    loop_->Drain();
    EXPECT_FALSE(player_->OpenReportPending());

    player_->SendCommand(PlayerCommand::Play);
    player_->SendCommand(PlayerCommand::Stop);  // reported aborted
    midi_->openError = "This file could not be opened";
    OpenForPlay("gone.mid");                    // reported failed
    EXPECT_TRUE(player_->OpenReportPending());
    loop_->Drain();
    EXPECT_EQ(pendingInHandler, (std::vector<bool>{false, true, false}))
        << "the stop's report comes before the open's";
    EXPECT_FALSE(player_->OpenReportPending());

    midi_->openError.clear();
    player_->SetNotify(false);
    player_->SendCommand(PlayerCommand::Open);
    EXPECT_FALSE(player_->OpenReportPending()) << "an open without Notify is not reported";
}

TEST_F(CommandPlayerTest, FailuresAreExplainedAndReportedWhenNotifyIsSet) {
    midi_->playError = "No sound device";
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_EQ(player_->LastError(), "No sound device");
    EXPECT_FALSE(player_->IsPlaying());
    audio_->openError = "The audio file could not be opened";
    player_->SetDeviceType("");
    player_->SetFileName("gone.wav");
    player_->SendCommand(PlayerCommand::Open);
    EXPECT_EQ(player_->LastError(), "The audio file could not be opened");
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_EQ(player_->LastError(), "No file is open");
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerSuccessful, "play"},
                                                  {kPlayerFailed, "play"},
                                                  {kPlayerFailed, "play"},
                                                  {kPlayerFailed, "play"}}));
    EXPECT_EQ(player_->SendCommand(PlayerCommand::Play).error, "No file is open") << "the command itself says why";
}

TEST_F(CommandPlayerTest, BlockingPlayThatNeverEndsIsStopped) {
    player_->SetFileName("Pad.tmp");
    player_->SendCommand(PlayerCommand::Open);
    player_->SetWait(true);
    player_->SendCommand(PlayerCommand::Play);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(midi_->calls.back(), "stop");
    EXPECT_FALSE(player_->LastError().empty());
}

TEST_F(CommandPlayerTest, HandlerThatSendsCommandsGetsItsOwnReportsLater) {
    // As the main window does at the end of a file: stop, prev, play again.
    OpenForPlay();
    player_->SendCommand(PlayerCommand::Play);
    loop_->Drain();
    delivered_.clear();
    onDone_ = [this](int code) {
        if (code != kPlayerSuccessful) return;
        player_->SendCommand(PlayerCommand::Stop);
        player_->SendCommand(PlayerCommand::Rewind);
        player_->SendCommand(PlayerCommand::Play);
    };
    midi_->End();
    loop_->Drain();
    EXPECT_EQ(delivered_, (std::vector<Delivered>{{kPlayerSuccessful, "play"}}));
    EXPECT_TRUE(player_->IsPlaying());
}

TEST_F(CommandPlayerTest, SaveCopiesTheOpenAudioFile) {
    TempFolder folder;
    const std::string source = folder.file("take.wav");
    const std::string target = folder.file("copy.wav");
    WriteFileAtomically(source, std::string("RIFF....WAVE"));
    player_->SetDeviceType("");
    player_->SetFileName(source);
    player_->SendCommand(PlayerCommand::Open);
    player_->SetFileName(target);
    player_->SendCommand(PlayerCommand::Save);
    EXPECT_EQ(player_->LastError(), "");
    const std::vector<uint8_t> copy = ReadWholeFile(target);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), "RIFF....WAVE");

    OpenForPlay(folder.file("Player.tmp"));
    player_->SetFileName(folder.file("song.mid"));
    player_->SendCommand(PlayerCommand::Save);
    EXPECT_FALSE(player_->LastError().empty()) << "MIDI files are saved elsewhere";
}

}  // namespace
}  // namespace kantibo::test
