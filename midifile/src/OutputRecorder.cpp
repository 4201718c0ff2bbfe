/*
 * A test output provider that records every message sent instead of playing it. MessageRecorder
 * guards its list with a mutex, since an output adds to it on each send while callers may read it.
 * RecordingOutputs::Open checks the id and honours a forced failure. It then builds an Output that
 * shares the recorder, the current play clock and a counter of open outputs.
 */
#include "OutputRecorder.h"

#include "QZ_midifile.h"

namespace qz {

void MessageRecorder::Add(int64_t time, std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    messages_.push_back({time, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

std::vector<RecordedMessage> MessageRecorder::Messages() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can inspect the messages while sends keep adding to the list.
    return messages_;
}

size_t MessageRecorder::Count() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

void MessageRecorder::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

class RecordingOutputs::Output : public MidiOutput {
public:
    Output(std::shared_ptr<MessageRecorder> recorder, std::shared_ptr<PlayClock> clock, int64_t failFrom,
           std::shared_ptr<std::atomic<int>> openCount)
        : recorder_(std::move(recorder)),
          clock_(std::move(clock)),
          failFrom_(failFrom),
          openCount_(std::move(openCount)) {
        // The shared counter rises here and falls in the destructor, so it equals the number of
        // live outputs.
        ++*openCount_;
    }
    ~Output() override { --*openCount_; }

    bool SendShort(std::span<const uint8_t> message) override { return Record(message); }
    bool SendLong(std::span<const uint8_t> message) override { return Record(message); }

private:
    bool Record(std::span<const uint8_t> message) {
        // A negative failFrom_ never fails. With 2, the first two sends are recorded and every
        // later one returns false unrecorded.
        if (failFrom_ >= 0 && sent_ >= failFrom_) return false;
        ++sent_;
        recorder_->Add(clock_->Now(), message);
        return true;
    }

    std::shared_ptr<MessageRecorder> recorder_;
    std::shared_ptr<PlayClock> clock_;
    int64_t failFrom_;
    int64_t sent_ = 0;
    std::shared_ptr<std::atomic<int>> openCount_;
};

RecordingOutputs::RecordingOutputs(std::vector<OutputPort> ports) : ports_(std::move(ports)) {}

uint32_t RecordingOutputs::Open(int32_t id, std::unique_ptr<MidiOutput>& output) {
    bool known = false;
    for (const OutputPort& port : ports_) known = known || port.id == id;
    if (!known) {
        lastError_ = "No MIDI output device " + std::to_string(id);
        return QZ_ERR_MIDI_DEVICE;
    }
    if (failOpenWith_ != QZ_ERR_NONE) {
        lastError_ = "The recorder was told to fail";
        return failOpenWith_;
    }
    lastOpenedId_.store(id);
    // failSendsFrom_ and the clock are taken at open, so later changes to either reach only
    // outputs opened afterwards.
    output = std::make_unique<Output>(recorder_, CurrentPlayClock(), failSendsFrom_, openCount_);
    lastError_.clear();
    return QZ_ERR_NONE;
}

}  // namespace qz
