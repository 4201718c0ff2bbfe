#include "platform/CommandPlayer.h"

#include <algorithm>

#include "foundation/FileIo.h"
#include "foundation/RuntimeError.h"
#include "foundation/TextCase.h"

namespace kantibo {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Reports wait while the player runs a local event loop: they are
// delivered once the command that blocked has returned.
class CommandPlayer::Blocking {
public:
    explicit Blocking(CommandPlayer& player) : player_(player) { ++player_.blocking_; }
    ~Blocking() {
        if (--player_.blocking_ == 0 && !player_.reports_.empty()) player_.PostDelivery();
    }
    Blocking(const Blocking&) = delete;
    Blocking& operator=(const Blocking&) = delete;

private:
    CommandPlayer& player_;
};

CommandPlayer::CommandPlayer(std::unique_ptr<PlayerEventLoop> loop, std::unique_ptr<MediaBackend> midi,
                             std::unique_ptr<MediaBackend> audio)
    : loop_(std::move(loop)), midi_(std::move(midi)), audio_(std::move(audio)) {
    // The end of a play may be told on a playback thread: it becomes a task
    // of the user-interface thread, tagged with the play it ends.
    const auto onEnd = [this, alive = std::weak_ptr<int>(alive_)] {
        const uint64_t play = play_.load();
        loop_->Post([this, alive, play] {
            if (alive.lock()) Ended(play);
        });
    };
    midi_->SetEndHandler(onEnd);
    audio_->SetEndHandler(onEnd);
}

CommandPlayer::~CommandPlayer() {
    // The back ends stop their threads before anything they call goes.
    midi_->Close();
    audio_->Close();
    midi_->SetEndHandler(nullptr);
    audio_->SetEndHandler(nullptr);
}

PlayerResult CommandPlayer::SendCommand(PlayerCommand command) {
    command_ = command;
    lastError_.clear();
    const bool wait = waitNext_;
    waitNext_ = false;
    switch (command) {
    case PlayerCommand::Open: Open(); break;
    case PlayerCommand::Play: Play(wait); break;
    case PlayerCommand::Pause: Pause(); break;
    case PlayerCommand::Stop: Stop(); break;
    case PlayerCommand::Rewind:
        Stop();
        if (MediaBackend* media = Current()) media->Rewind();
        break;
    case PlayerCommand::Close: Close(); break;
    case PlayerCommand::Save: Save(); break;
    }
    return {lastError_};
}

MediaBackend* CommandPlayer::Current() const {
    switch (open_) {
    case Media::Midi: return midi_.get();
    case Media::Audio: return audio_.get();
    default: return nullptr;
    }
}

CommandPlayer::Media CommandPlayer::MediaFor(const std::string& path) const {
    if (deviceType_ == "Sequencer") return Media::Midi;
    const std::string lower = LowerCase(path);
    return EndsWith(lower, ".wav") || EndsWith(lower, ".mp3") ? Media::Audio : Media::Midi;
}

int32_t CommandPlayer::Length() const {
    const MediaBackend* media = Current();
    return media ? media->LengthMs() : 0;
}

int32_t CommandPlayer::Position() const {
    const MediaBackend* media = Current();
    return media ? media->PositionMs() : 0;
}

void CommandPlayer::Fail(const std::string& why, bool ofOpen) {
    lastError_ = why;
    if (notify_) Report(kPlayerFailed, ofOpen);
}

bool CommandPlayer::OpenReportPending() const {
    return std::any_of(reports_.begin(), reports_.end(), [](const QueuedReport& r) { return r.ofOpen; });
}

void CommandPlayer::Open() {
    Close();
    const Media media = MediaFor(fileName_);
    MediaBackend& backend = media == Media::Audio ? *audio_ : *midi_;
    std::string error;
    {
        Blocking blocking(*this);  // an audio file loads inside a local event loop
        error = backend.Open(fileName_);
    }
    if (!error.empty()) {
        Fail(error, true);
        return;
    }
    open_ = media;
    openedFile_ = fileName_;
    if (notify_) Report(kPlayerSuccessful, true);
}

void CommandPlayer::Play(bool wait) {
    MediaBackend* media = Current();
    if (!media) {
        Fail("No file is open");
        return;
    }
    if (!playing_ || paused_) {
        const bool resuming = playing_ && paused_;
        if (!resuming) play_.fetch_add(1);
        const std::string error = media->Play();
        if (!error.empty()) {
            playing_ = paused_ = false;
            Fail(error);
            return;
        }
        playing_ = true;
        paused_ = false;
        if (!resuming) playNotify_ = notify_;
    }
    if (wait) WaitForEnd();
}

void CommandPlayer::WaitForEnd() {
    MediaBackend* media = Current();
    const int32_t rest = std::max(media->LengthMs() - media->PositionMs(), 0);
    Blocking blocking(*this);
    if (loop_->RunUntil([this] { return !playing_; }, rest + kWaitMarginMs)) return;
    Stop();
    lastError_ = "The play did not end in time and was stopped";
}

void CommandPlayer::Pause() {
    if (!playing_) return;
    // Pause while paused goes on from where the play stopped.
    if (paused_) {
        Play(false);
        return;
    }
    Current()->Pause();
    paused_ = true;
}

void CommandPlayer::Stop() {
    if (!playing_) return;
    Current()->Stop();
    playing_ = paused_ = false;
    if (playNotify_) Report(kPlayerAborted);
}

void CommandPlayer::Close() {
    Stop();
    if (MediaBackend* media = Current()) media->Close();
    open_ = Media::None;
    openedFile_.clear();
}

void CommandPlayer::Save() {
    if (open_ != Media::Audio) {
        lastError_ = "Only an open audio file can be saved";
        return;
    }
    if (fileName_ == openedFile_) return;
    try {
        WriteFileAtomically(fileName_, ReadWholeFile(openedFile_));
    } catch (const RuntimeError& e) {
        lastError_ = e.what();
    }
}

void CommandPlayer::Ended(uint64_t play) {
    if (play != play_.load() || !playing_) return;
    playing_ = paused_ = false;
    if (playNotify_) Report(kPlayerSuccessful);
}

void CommandPlayer::Report(int code, bool ofOpen) {
    reports_.push_back({code, ofOpen});
    PostDelivery();
}

void CommandPlayer::PostDelivery() {
    if (deliveryPosted_ || blocking_ > 0) return;
    deliveryPosted_ = true;
    loop_->Post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.lock()) return;
        deliveryPosted_ = false;
        DeliverOne();
    });
}

void CommandPlayer::DeliverOne() {
    if (blocking_ > 0 || reports_.empty()) return;
    const int code = reports_.front().code;
    reports_.pop_front();
    // Each report after the previous handler has returned.
    if (!reports_.empty()) PostDelivery();
    if (handler_) handler_(code);
}

}  // namespace kantibo
