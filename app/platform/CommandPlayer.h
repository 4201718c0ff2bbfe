#pragma once

// The player the program plays through: the command language of Player
// (open, play, pause, stop, prev, close, save) over two kinds of media, MIDI
// files through the MIDI file library's engine and WAV and MP3 files through
// the audio back end.
//
// Done reports are queued: each is delivered through the event loop after
// the handler that caused it has returned, one at a time, never while a
// blocking open or play is still waiting. Wait applies to the one command
// sent after it was set; Notify stays as set.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/MediaBackend.h"
#include "platform/Player.h"
#include "platform/PlayerEventLoop.h"

namespace kantibo {

class CommandPlayer : public Player {
public:
    // A blocking play that has not ended this long after the rest of the
    // file should have played is stopped, so a lost end cannot hang the
    // program.
    static constexpr int32_t kWaitMarginMs = 5000;

    CommandPlayer(std::unique_ptr<PlayerEventLoop> loop, std::unique_ptr<MediaBackend> midi,
                  std::unique_ptr<MediaBackend> audio);
    ~CommandPlayer() override;
    CommandPlayer(const CommandPlayer&) = delete;
    CommandPlayer& operator=(const CommandPlayer&) = delete;

    void SetDeviceType(const std::string& type) override { deviceType_ = type; }
    void SetFileName(const std::string& path) override { fileName_ = path; }
    void SetNotify(bool notify) override { notify_ = notify; }
    void SetWait(bool wait) override { waitNext_ = wait; }
    void SetTimeFormat(int32_t format) override { timeFormat_ = format; }
    void SetUpdateInterval(int32_t milliseconds) override { updateInterval_ = milliseconds; }

    PlayerResult SendCommand(PlayerCommand command) override;
    std::optional<PlayerCommand> Command() const override { return command_; }

    int32_t Length() const override;
    int32_t Position() const override;
    // True while a play sounds (not while it is paused).
    bool IsPlaying() const override { return playing_ && !paused_; }
    std::string LastError() const override { return lastError_; }
    bool OpenReportPending() const override;
    void SetDoneHandler(std::function<void(int notifyCode)> handler) override { handler_ = std::move(handler); }

    MediaBackend& midi() { return *midi_; }
    MediaBackend& audio() { return *audio_; }

private:
    enum class Media { None, Midi, Audio };
    class Blocking;
    struct QueuedReport {
        int code = 0;
        bool ofOpen = false;
    };

    MediaBackend* Current() const;
    Media MediaFor(const std::string& path) const;
    void Open();
    void Play(bool wait);
    void Pause();
    void Stop();
    void Close();
    void Save();
    void Fail(const std::string& why, bool ofOpen = false);

    void Report(int code, bool ofOpen = false);
    void PostDelivery();
    void DeliverOne();
    void Ended(uint64_t play);
    // Runs the event loop until the play ends (or gives up), with the
    // reports held back.
    void WaitForEnd();

    std::unique_ptr<PlayerEventLoop> loop_;
    std::unique_ptr<MediaBackend> midi_;
    std::unique_ptr<MediaBackend> audio_;
    // Posted tasks hold it weakly: a task that outlives the player does
    // nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::string deviceType_;
    std::string fileName_;
    std::string openedFile_;
    std::optional<PlayerCommand> command_;
    std::string lastError_;
    bool notify_ = false;
    bool waitNext_ = false;
    int32_t timeFormat_ = 0;
    int32_t updateInterval_ = 0;

    Media open_ = Media::None;
    bool playing_ = false;
    bool paused_ = false;
    bool playNotify_ = false;
    // Counts the plays, so an end reported late is not taken for the end of
    // a later play.
    std::atomic<uint64_t> play_{0};
    int blocking_ = 0;
    std::deque<QueuedReport> reports_;
    bool deliveryPosted_ = false;
    std::function<void(int)> handler_;
};

}  // namespace kantibo
