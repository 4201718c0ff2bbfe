#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <memory>

#include "platform/MediaBackend.h"

namespace kantibo {

// WAV and MP3 files through Qt Multimedia (its GStreamer back end, which
// plays on, unheard, on a machine without sound).
class QtAudioBackend : public MediaBackend {
public:
    // How long an open waits for the file to load.
    static constexpr int kLoadTimeoutMs = 10000;

    QtAudioBackend();
    ~QtAudioBackend() override;
    QtAudioBackend(const QtAudioBackend&) = delete;
    QtAudioBackend& operator=(const QtAudioBackend&) = delete;

    std::string Open(const std::string& path) override;
    void Close() override;
    std::string Play() override;
    void Pause() override;
    void Stop() override;
    void Rewind() override;
    int32_t LengthMs() const override;
    int32_t PositionMs() const override;
    void SetEndHandler(std::function<void()> handler) override { end_ = std::move(handler); }

private:
    void Ended();

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    std::function<void()> end_;
    bool playing_ = false;
};

}  // namespace kantibo
