#pragma once

// A MIDI output that keeps every message with the time it was sent, for
// tests and the timing benchmark: no sound, nothing lost, and failures on
// demand to exercise the engine's error paths.

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "OutputDevice.h"
#include "PlayClock.h"

namespace qz {

struct RecordedMessage {
    int64_t time = 0;  // nanoseconds on the playback clock
    std::vector<uint8_t> bytes;
};

class MessageRecorder {
public:
    MessageRecorder() { messages_.reserve(1 << 14); }
    void Add(int64_t time, std::span<const uint8_t> bytes);
    std::vector<RecordedMessage> Messages() const;
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedMessage> messages_;
};

// Recording devices under the given numbers. Every device writes to the
// same recorder, stamped with the playback clock current when it opened.
class RecordingOutputs : public OutputProvider {
public:
    explicit RecordingOutputs(std::vector<OutputPort> ports = {{0, "Recorder"}});

    const std::shared_ptr<MessageRecorder>& recorder() const { return recorder_; }
    // Every later Open fails with this code (QZ_ERR_NONE: opens succeed).
    void FailOpenWith(uint32_t code) { failOpenWith_ = code; }
    // Sends fail from the n-th (counting from 0) of each opened output on;
    // -1: never.
    void FailSendsFrom(int64_t n) { failSendsFrom_ = n; }
    // How many outputs are open now.
    int OpenCount() const { return openCount_->load(); }
    // The number of the device opened last; INT32_MIN before any.
    int32_t LastOpenedId() const { return lastOpenedId_.load(); }

    std::vector<OutputPort> Ports() override { return ports_; }
    uint32_t Open(int32_t id, std::unique_ptr<MidiOutput>& output) override;
    std::string LastOpenError() const override { return lastError_; }

private:
    class Output;

    std::vector<OutputPort> ports_;
    std::shared_ptr<MessageRecorder> recorder_ = std::make_shared<MessageRecorder>();
    std::shared_ptr<std::atomic<int>> openCount_ = std::make_shared<std::atomic<int>>(0);
    std::atomic<int32_t> lastOpenedId_{INT32_MIN};
    uint32_t failOpenWith_ = 0;
    int64_t failSendsFrom_ = -1;
    std::string lastError_;
};

}  // namespace qz
