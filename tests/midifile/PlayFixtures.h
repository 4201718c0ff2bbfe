#pragma once

// Helpers of the playback tests: recording devices installed for one test,
// a file object loaded from events, and waits for the end of playback.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QzTestSupport.h"
#include "src/MIDIFile.h"
#include "src/OutputRecorder.h"
#include "src/PlayClock.h"
#include "src/PlayEngine.h"
#include "support/WaitLimit.h"

namespace qz::test {

using kantibo::test::Event;
using kantibo::test::MidiImageBuilder;

// Installs recording devices (and optionally a clock) for the life of the
// object; the process's own devices, clock and selection come back after.
class RecordingDevices {
public:
    explicit RecordingDevices(std::vector<OutputPort> ports = {{0, "Recorder"}},
                              std::shared_ptr<PlayClock> clock = nullptr)
        : outputs_(std::make_shared<RecordingOutputs>(std::move(ports))) {
        UseOutputs(outputs_);
        UsePlayClock(std::move(clock));
        SelectDevice(0);
    }
    ~RecordingDevices() {
        UseOutputs(nullptr);
        UsePlayClock(nullptr);
        SelectDevice(0);
        SetPlaybackReporter(nullptr);
    }
    RecordingDevices(const RecordingDevices&) = delete;
    RecordingDevices& operator=(const RecordingDevices&) = delete;

    RecordingOutputs& outputs() { return *outputs_; }
    std::vector<RecordedMessage> messages() const { return outputs_->recorder()->Messages(); }

private:
    std::shared_ptr<RecordingOutputs> outputs_;
};

// True once the file's playback has ended; false after the time-out.
inline bool WaitForEnd(MIDIFile* file, std::chrono::milliseconds timeout = kantibo::test::kWaitLimit) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (QZ_IsPlaying(file)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Loads a one-track file of the events at the resolution; fails the test
// when the load does.
inline void LoadEvents(MIDIFile* file, const kantibo::test::TempFolder& folder, const std::vector<Event>& events,
                       uint16_t resolution = 480) {
    const Bytes bytes = MidiImageBuilder(resolution).track(events).build();
    ASSERT_EQ(LoadBytes(file, folder, bytes), 0u);
}

inline bool IsNoteOn(const RecordedMessage& m) { return m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0; }
inline bool IsController(const RecordedMessage& m, uint8_t number) {
    return m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0 && m.bytes[1] == number;
}

// Messages that are not the engine's own silencing (All Sound Off, All
// Notes Off).
inline std::vector<RecordedMessage> MusicOnly(const std::vector<RecordedMessage>& messages) {
    std::vector<RecordedMessage> music;
    for (const RecordedMessage& m : messages)
        if (!IsController(m, 120) && !IsController(m, 123)) music.push_back(m);
    return music;
}

inline double Milliseconds(int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

}  // namespace qz::test
