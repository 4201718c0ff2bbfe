#pragma once

// The playback engine: plays a file object's event list on a MIDI output
// from a thread of its own. Start builds the whole play list (every delay
// already in milliseconds) and opens the device; the thread then only waits
// and sends. Waits run to absolute deadlines on the playback clock, so
// lateness is made up at the next entry and never adds up.
//
// One playback at a time in a process: a second Start while one runs is
// refused with QZ_ERR_BUSY. A stop, a pause and the end of playback send
// All Sound Off on every channel; the end also sends All Notes Off, so no
// note is left hanging whatever the file held.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "MIDIFile.h"
#include "OutputDevice.h"
#include "PlayClock.h"
#include "Play_Array.h"

namespace qz {

// Where the playback thread tells of a device that refused a message
// ("Error midiOutShortMessage", "Error midiOutLongMessage"); playback then
// ends. Nothing is told until a caller installs a reporter. It is called on
// the playback thread.
using PlaybackReporter = std::function<void(const std::string& text)>;
void SetPlaybackReporter(PlaybackReporter reporter);

// The device the next playback opens (initially 0, the first output
// device; -1 is the default synthesiser).
int32_t SelectedDevice();
void SelectDevice(int32_t device);

// Whether some playback of the process is running.
bool PlaybackRunning();

class PlayEngine {
public:
    static constexpr int32_t kRun = 0;
    static constexpr int32_t kStop = 1;
    static constexpr int32_t kWait = 2;
    // Longest wait between two looks at the run state, in microseconds of
    // play-list time (200 ms): stop, pause and tempo changes act within it.
    static constexpr int64_t kSliceUs = 200'000;

    explicit PlayEngine(MIDIFile& file);
    // Stops playback (the silence is sent) and joins the thread.
    ~PlayEngine();
    PlayEngine(const PlayEngine&) = delete;
    PlayEngine& operator=(const PlayEngine&) = delete;

    // Opens the selected device, builds the play list (mode 2: the
    // selection, with the chase first when `chase`), starts the thread and
    // returns at once: QZ_ERR_NONE, QZ_ERR_BUSY while another playback
    // runs, or the device's open failure (nothing plays then).
    uint32_t Start(int32_t mode, bool chase);

    // 0 run (continue after a pause), 1 stop, 2 wait (pause). Refused with
    // QZ_ERR_PLAY for another state or when not playing. A stop cuts the
    // current wait short, silences every channel at the same pace as a
    // pause does and returns once the thread has ended.
    uint32_t SetStopWait(int32_t state);
    // 10 to 400 percent; applies from the next wait.
    uint32_t SetTempo(int32_t percent);
    // -12 to 12 semitones on the flagged channels (16 flags). Sounding notes
    // are cut (All Sound Off) so none keeps its old key past the change.
    uint32_t SetTranspose(int32_t semitones, const bool* channels);

    bool IsPlaying() const { return playing_.load(); }
    // Milliseconds of real time scheduled so far, pauses included.
    int32_t Elapsed() const { return static_cast<int32_t>(elapsedNs_.load() / 1'000'000); }
    // Tick of the last entry sent; -1 before the start.
    int32_t CurrentTick() const { return currentTick_.load(); }
    int32_t TempoFactor() const { return tempoFactor_.load(); }
    int32_t RunState() const { return runState_.load(); }
    const Play_Array& PlayList() const { return list_; }
    // Whether the playback thread got the real-time scheduling policy.
    bool RealTime() const { return realTime_.load(); }
    // Why the device did not open, in words.
    const std::string& OpenError() const { return openError_; }

private:
    void Run();
    void Wait(int64_t microseconds);
    void Dispatch();
    bool Send(const PlayEntry& entry);
    bool SendMessage(std::span<const uint8_t> message);
    void End();
    void Join();
    void Monitor(const PlayEntry& entry);
    void MonitorEnd();

    MIDIFile& file_;
    QZ_PLAY_MONITOR_CALLBACKS monitor_{};
    bool hasMonitor_ = false;

    std::shared_ptr<OutputProvider> outputs_;
    std::unique_ptr<MidiOutput> output_;
    std::shared_ptr<PlayClock> clock_;
    std::string openError_;
    Play_Array list_;
    Play_Array silence_;

    std::thread thread_;
    WakeSignal wake_;
    // Never raised: the waits between the silencing messages keep their
    // pace after a stop.
    WakeSignal unbroken_;
    std::atomic<bool> playing_{false};
    std::atomic<bool> realTime_{false};
    std::atomic<int32_t> runState_{kRun};
    std::atomic<int32_t> silenceCursor_{-1};
    std::atomic<int32_t> tempoFactor_{10000};
    std::atomic<int32_t> transpose_{0};
    std::array<std::atomic<bool>, 16> transposeChannels_{};
    std::atomic<int32_t> currentTick_{-1};
    std::atomic<int64_t> elapsedNs_{0};

    // The playback thread's own. Waits are in microseconds of play-list time
    // (at 100 % tempo); -1 ends the thread.
    int64_t nextWait_ = 0;
    int32_t position_ = -1;
    int64_t remainingWait_ = 0;
    int64_t deadline_ = 0;
    // Whether the next wait is one between two silencing messages.
    bool silencing_ = false;
};

}  // namespace qz
