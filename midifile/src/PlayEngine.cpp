/*
 * Plays one file at a time on a MIDI output from a thread of its own. Start claims the
 * process-wide slot, opens the selected output, builds the play list and launches Run. Run
 * alternates two steps. Wait advances an absolute deadline on the playback clock, scaled by the
 * tempo factor. Dispatch picks what comes next: a pending silencing message, a 200 ms slice of a
 * pause or of a long delay, or the next play-list entry. It also sets nextWait_, where -1 ends the
 * loop. Control calls from other threads reach the playback thread only through atomics and the
 * wake signal. End sends the final silence, tells the monitor and frees the slot.
 */
#include "PlayEngine.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>

#include "ExportSupport.h"
#include "PlayListBuilder.h"

namespace qz {
namespace {

constexpr int32_t kSilenceDelayMs = 5;
constexpr uint8_t kAllSoundOff = 120;
constexpr uint8_t kAllNotesOff = 123;

// The port id the next Start opens. QZ_SelectMIDIDevice sets it only to an id the output provider
// lists.
std::atomic<int32_t> selectedDevice{0};
// The engine holding the process-wide playback slot, or null when no playback runs.
std::atomic<const PlayEngine*> activePlayback{nullptr};

std::mutex& ReporterMutex() {
    static std::mutex mutex;
    return mutex;
}
PlaybackReporter& Reporter() {
    static PlaybackReporter reporter;
    return reporter;
}

// The reporter is called under the mutex, so SetPlaybackReporter waits for a report already in
// progress.
void Report(const std::string& text) {
    std::lock_guard lock(ReporterMutex());
    if (Reporter()) Reporter()(text);
}

// This succeeds only while the slot is empty; any later claim fails until Release.
bool Claim(const PlayEngine* engine) {
    const PlayEngine* none = nullptr;
    return activePlayback.compare_exchange_strong(none, engine);
}

// The slot is cleared only if this engine holds it, so an engine that never claimed it cannot free
// another's.
void Release(const PlayEngine* engine) {
    const PlayEngine* expected = engine;
    activePlayback.compare_exchange_strong(expected, nullptr);
}

}  // namespace

void SetPlaybackReporter(PlaybackReporter reporter) {
    std::lock_guard lock(ReporterMutex());
    Reporter() = std::move(reporter);
}

int32_t SelectedDevice() { return selectedDevice.load(); }
void SelectDevice(int32_t device) { selectedDevice.store(device); }
bool PlaybackRunning() { return activePlayback.load() != nullptr; }

// The silence is one Control Change All Sound Off (0xB0 | channel, 120, 0) for each of the
// channels 0 to 15, sent in order.
PlayEngine::PlayEngine(MIDIFile& file) : file_(file) {
    for (uint8_t channel = 0; channel < 16; ++channel) {
        const uint8_t message[3] = {static_cast<uint8_t>(0xB0 | channel), kAllSoundOff, 0};
        silence_.append(kPlayMessage, -2, -2, 0, kSilenceDelayMs, message);
    }
}

// If playback is running, stop is set and the silence restarted, and the wake signal cuts the
// current wait short. The thread then sends the silence and ends before Join returns.
PlayEngine::~PlayEngine() {
    if (playing_.load()) {
        runState_.store(kStop);
        silenceCursor_.store(0);
        wake_.Raise();
    }
    Join();
}

void PlayEngine::Join() {
    if (thread_.joinable()) thread_.join();
}

uint32_t PlayEngine::Start(int32_t mode, bool chase) {
    // The slot is claimed before anything else, so a concurrent Start gets QZ_ERR_BUSY. Every
    // failure path below releases it again.
    if (!Claim(this)) return QZ_ERR_BUSY;
    if (file_.monitor) {
        // The callbacks are copied, so a later QZ_InitPlayMonitor affects only the next playback.
        monitor_ = *file_.monitor;
        hasMonitor_ = true;
    }
    outputs_ = CurrentOutputs();
    clock_ = CurrentPlayClock();
    const uint32_t opened = outputs_->Open(SelectedDevice(), output_);
    if (opened != QZ_ERR_NONE || !output_) {
        openError_ = outputs_->LastOpenError();
        output_.reset();
        runState_.store(kRun);
        Release(this);
        // If the open reports success but yields no output, it still counts as a failure.
        return opened != QZ_ERR_NONE ? opened : uint32_t{QZ_ERR_PLAY};
    }
    try {
        if (mode == 2 && chase) BuildChase(file_, list_);
        BuildPlayList(file_, mode, hasMonitor_, list_);
        currentTick_.store(0);
        elapsedNs_.store(0);
        position_ = -1;
        remainingWait_ = 0;
        nextWait_ = 0;
        // Playing from this moment, not from the thread's first act, so that
        // a stop sent right after the start is not refused.
        playing_.store(true);
        thread_ = std::thread(&PlayEngine::Run, this);
    } catch (...) {
        playing_.store(false);
        output_.reset();
        Release(this);
        throw;
    }
    return QZ_ERR_NONE;
}

void PlayEngine::Run() {
    realTime_.store(PrepareTimingThread());
    // Every later wait adds to this deadline rather than to the current time, so a late wake-up
    // shortens the next wait.
    deadline_ = clock_->Now();
    while (nextWait_ >= 0) {
        Wait(nextWait_);
        Dispatch();
    }
    End();
}

void PlayEngine::Wait(int64_t microseconds) {
    if (microseconds <= 0) return;
    // One microsecond at a tempo factor f (10000 = 100 %) lasts f / 10 ns.
    const int64_t span = microseconds * tempoFactor_.load() / 10;
    // A late silencing message is not made up by sending the next one
    // sooner: the device needs the gap between them, not their average.
    if (silencing_) deadline_ = std::max(deadline_, clock_->Now());
    deadline_ += span;
    elapsedNs_.fetch_add(span);
    // A stop cuts the music's wait short, but not the pace of the silencing
    // that follows it: a slow device may drop a burst of sixteen messages.
    clock_->WaitUntil(deadline_, silencing_ ? unbroken_ : wake_);
    const int64_t now = clock_->Now();
    if (now < deadline_) {
        // Cut short: what follows is timed from now, not from where the
        // music would have been.
        elapsedNs_.fetch_sub(deadline_ - now);
        deadline_ = now;
    }
}

void PlayEngine::Dispatch() {
    silencing_ = false;
    // The value -1 marks the first dispatch of the playback.
    if (position_ == -1) {
        currentTick_.store(0);
        position_ = 0;
    }
    if (position_ >= list_.count()) {
        nextWait_ = -1;
        return;
    }
    // A cursor of 0 or more is the index of the next silencing message, and -1 means no silence is
    // pending. A silence runs before any music, pause slice or stop check.
    int32_t cursor = silenceCursor_.load();
    if (cursor >= 0) {
        if (cursor < silence_.count()) {
            if (!Send(silence_.at(cursor))) {
                nextWait_ = -1;
                return;
            }
            // A stop or pause asked for meanwhile starts the silence again.
            silenceCursor_.compare_exchange_strong(cursor, cursor + 1);
            cursor = silenceCursor_.load();
            if (cursor >= 0 && cursor < silence_.count()) {
                nextWait_ = silence_.at(cursor).delayMicroseconds;
                silencing_ = true;
                return;
            }
        }
        // After the last message the cursor goes back to -1, unless a new silence was asked for
        // meanwhile.
        if (cursor >= silence_.count()) silenceCursor_.compare_exchange_strong(cursor, -1);
    }
    const int32_t state = runState_.load();
    if (state == kStop) {
        nextWait_ = -1;
        return;
    }
    // While paused, each dispatch adds one 200 ms slice and then spends it, so the run state is
    // checked about every 200 ms and playback resumes at the same entry.
    if (state == kWait) remainingWait_ += kSliceUs;
    if (remainingWait_ > 0) {
        const int64_t slice = std::min(remainingWait_, kSliceUs);
        remainingWait_ -= slice;
        nextWait_ = slice;
        return;
    }
    const PlayEntry& entry = list_.at(position_);
    if (!Send(entry)) {
        nextWait_ = -1;
        return;
    }
    currentTick_.store(entry.tick);
    if (++position_ >= list_.count()) {
        nextWait_ = -1;
        return;
    }
    // A long delay is split: 500,000 µs waits 200,000 now and leaves 300,000, which is spent as
    // slices of 200,000 and then 100,000.
    int64_t delay = list_.at(position_).delayMicroseconds;
    if (delay > kSliceUs) {
        remainingWait_ = delay - kSliceUs;
        delay = kSliceUs;
    }
    // This is checked again after sending, so a stop that arrived during the send ends playback
    // without one more wait.
    if (runState_.load() == kStop) {
        nextWait_ = -1;
        return;
    }
    nextWait_ = delay;
}

bool PlayEngine::Send(const PlayEntry& entry) {
    if (entry.kind != kPlayMessage) {
        if (hasMonitor_) Monitor(entry);
        return true;
    }
    // An empty message or a closed output returns false, which makes Dispatch end playback.
    if (entry.data.empty() || !output_) return false;
    // Messages longer than four bytes go out whole and are never transposed.
    if (entry.data.size() > 4) {
        if (output_->SendLong(entry.data)) return true;
        output_.reset();
        Report("Error midiOutLongMessage");
        return false;
    }
    std::array<uint8_t, 4> message{};
    std::copy(entry.data.begin(), entry.data.end(), message.begin());
    const int32_t transpose = transpose_.load();
    const uint8_t kind = message[0] & 0xF0;
    // Only Note On and Note Off on flagged channels are shifted. If the new key falls outside 0 to
    // 127, the key stays as it was and the velocity becomes 1: key 120 shifted by +12 is sent as
    // key 120, velocity 1.
    if (transpose != 0 && (kind == 0x80 || kind == 0x90) && transposeChannels_[message[0] & 0x0F].load()) {
        const int32_t key = message[1] + transpose;
        if (key >= 0 && key <= 127)
            message[1] = static_cast<uint8_t>(key);
        else
            message[2] = 1;
    }
    if (output_->SendShort(std::span<const uint8_t>(message.data(), entry.data.size()))) return true;
    output_.reset();
    Report("Error midiOutShortMessage");
    return false;
}

void PlayEngine::Monitor(const PlayEntry& entry) {
    // The entry's bytes are read as text up to the first NUL or the end. If CopyText yields null,
    // the callback is skipped.
    const auto text = [&entry] {
        const char* begin = reinterpret_cast<const char*>(entry.data.data());
        return CopyText(std::string_view(begin, strnlen(begin, entry.data.size())));
    };
    if (entry.kind == kPlayBeat && monitor_.on_beat) {
        monitor_.on_beat(monitor_.user, entry.bar, entry.beat);
    } else if (entry.kind == kPlayChord && monitor_.on_chord) {
        if (char* copy = text()) monitor_.on_chord(monitor_.user, copy);
    } else if (entry.kind == kPlayLyric && monitor_.on_lyric) {
        if (char* copy = text()) monitor_.on_lyric(monitor_.user, copy);
    }
}

void PlayEngine::MonitorEnd() {
    // The end of playback is reported as beat (-1, -1) and as empty chord and lyric texts.
    if (monitor_.on_beat) monitor_.on_beat(monitor_.user, -1, -1);
    if (monitor_.on_chord)
        if (char* empty = CopyText("")) monitor_.on_chord(monitor_.user, empty);
    if (monitor_.on_lyric)
        if (char* empty = CopyText("")) monitor_.on_lyric(monitor_.user, empty);
}

void PlayEngine::End() {
    // Both controllers go to all 16 channels whatever the send results, and then the device is
    // closed.
    if (output_) {
        for (uint8_t channel = 0; channel < 16; ++channel) {
            const uint8_t status = static_cast<uint8_t>(0xB0 | channel);
            const uint8_t notesOff[3] = {status, kAllNotesOff, 0};
            const uint8_t soundOff[3] = {status, kAllSoundOff, 0};
            output_->SendShort(notesOff);
            output_->SendShort(soundOff);
        }
        output_.reset();
    }
    if (hasMonitor_) MonitorEnd();
    // The run state and the playing flag are reset before the slot is freed, so a Start that
    // claims the slot next finds no playback in progress.
    runState_.store(kRun);
    playing_.store(false);
    Release(this);
}

uint32_t PlayEngine::SetStopWait(int32_t state) {
    if (state < kRun || state > kWait || !playing_.load()) return QZ_ERR_PLAY;
    runState_.store(state);
    // Both stop and pause restart the silence from its first message, even if one was partly sent.
    if (state == kStop || state == kWait) silenceCursor_.store(0);
    if (state == kStop) {
        wake_.Raise();
        // A thread cannot join itself, so a stop issued from the playback thread returns without
        // waiting.
        if (thread_.get_id() != std::this_thread::get_id()) Join();
    }
    return QZ_ERR_NONE;
}

uint32_t PlayEngine::SetTempo(int32_t percent) {
    if (percent < 10 || percent > 400) return QZ_ERR_PLAY;
    // The factor is inversely proportional to the percentage: 200 % gives 10000 / 200 * 100 + 0.5
    // = 5000.5, stored as 5000. The range runs from 2500 at 400 % to 100000 at 10 %.
    tempoFactor_.store(static_cast<int32_t>(10000.0 / percent * 100 + 0.5));
    return QZ_ERR_NONE;
}

uint32_t PlayEngine::SetTranspose(int32_t semitones, const bool* channels) {
    if (semitones < -12 || semitones > 12 || !channels) return QZ_ERR_PLAY;
    // Reads exactly 16 flags from `channels`, one for each MIDI channel.
    for (size_t channel = 0; channel < transposeChannels_.size(); ++channel)
        transposeChannels_[channel].store(channels[channel]);
    transpose_.store(semitones);
    // After the change, so that a note sent with the old key cannot
    // outlive it.
    if (playing_.load()) silenceCursor_.store(0);
    return QZ_ERR_NONE;
}

}  // namespace qz
