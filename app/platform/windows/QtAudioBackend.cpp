#include "platform/windows/QtAudioBackend.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace kantibo {
namespace {

// Qt 6.4's FFmpeg back end crashes when it plays with no sound device;
// GStreamer plays on. The choice is made when the first player is made.
void PreferGStreamer() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

bool Loaded(const QMediaPlayer& player) {
    const QMediaPlayer::MediaStatus status = player.mediaStatus();
    return (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && player.duration() > 0;
}

bool Failed(const QMediaPlayer& player) {
    return player.mediaStatus() == QMediaPlayer::InvalidMedia || player.error() != QMediaPlayer::NoError;
}

}  // namespace

QtAudioBackend::QtAudioBackend() {
    PreferGStreamer();
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia) Ended();
                     });
    // A play that breaks off is over as much as one that ran out.
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(), [this] {
        if (playing_) Ended();
    });
}

QtAudioBackend::~QtAudioBackend() { Close(); }

std::string QtAudioBackend::Open(const std::string& path) {
    Close();
    const QString file = QFile::decodeName(path.c_str());
    if (!QFileInfo(file).isFile()) return "This file could not be opened";
    player_->setSource(QUrl::fromLocalFile(file));
    if (!Loaded(*player_) && !Failed(*player_)) {
        QEventLoop loop;
        const auto check = [&] {
            if (Loaded(*player_) || Failed(*player_)) loop.quit();
        };
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, check);
        QObject::connect(player_.get(), &QMediaPlayer::durationChanged, &loop, check);
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, check);
        QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (Loaded(*player_)) return {};
    const QString reason = player_->errorString();
    Close();
    return "This file could not be opened" + (reason.isEmpty() ? std::string() : " (" + reason.toStdString() + ")");
}

void QtAudioBackend::Close() {
    playing_ = false;
    if (!player_) return;
    player_->stop();
    player_->setSource(QUrl());
}

std::string QtAudioBackend::Play() {
    if (player_->source().isEmpty()) return "No file is open";
    playing_ = true;
    player_->play();
    return {};
}

void QtAudioBackend::Pause() { player_->pause(); }

// The position stays where the play stopped, as Rewind is a command of its
// own.
void QtAudioBackend::Stop() {
    playing_ = false;
    player_->pause();
}

void QtAudioBackend::Rewind() { player_->setPosition(0); }

int32_t QtAudioBackend::LengthMs() const { return static_cast<int32_t>(player_->duration()); }

int32_t QtAudioBackend::PositionMs() const { return static_cast<int32_t>(player_->position()); }

void QtAudioBackend::Ended() {
    if (!playing_) return;
    playing_ = false;
    if (end_) end_();
}

}  // namespace kantibo
