#include "mixing/InsertedEvents.h"

#include <vector>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "mixing/EventMeasure.h"

namespace kantibo {
namespace {

constexpr int64_t kTrackLengthField = 18;
constexpr int64_t kFirstEventByte = 22;
constexpr int kRoomForSixteenEvents = 64;

struct StartEvent {
    int channel;  // 1..16
    int controller;
    int value;
};

// The image with the events inserted at time 0 ahead of the track's own
// events. The file's first event keeps its delta time, so everything after
// the insertion keeps its time; whatever follows the track (a style's
// chunks) moves along unchanged.
ByteImage RebuildWithStartEvents(const ByteImage& image, const std::vector<StartEvent>& events) {
    if (image.size() < kFirstEventByte || !image.matches(0, "MThd") || image.be32(4) != 6 ||
        !image.matches(14, "MTrk")) {
        throw RuntimeError(kErrInvalidCall, "The file does not start with a header and a track chunk");
    }
    const uint32_t oldLength = image.be32(kTrackLengthField);
    if (oldLength > static_cast<uint32_t>(INT32_MAX)) {
        throw RuntimeError(kErrOverflow, "Track length " + std::to_string(oldLength) + " is too large");
    }
    const auto& source = image.bytes();
    std::vector<uint8_t> rebuilt;
    rebuilt.reserve(source.size() + kRoomForSixteenEvents);
    rebuilt.insert(rebuilt.end(), source.begin(), source.begin() + kFirstEventByte);
    for (const StartEvent& event : events) {
        rebuilt.push_back(0x00);
        rebuilt.push_back(static_cast<uint8_t>(0xB0 + event.channel - 1));
        rebuilt.push_back(static_cast<uint8_t>(event.controller));
        rebuilt.push_back(static_cast<uint8_t>(event.value));
    }
    rebuilt.insert(rebuilt.end(), source.begin() + kFirstEventByte, source.end());
    ByteImage result(std::move(rebuilt));
    result.setBe32(kTrackLengthField, oldLength + static_cast<uint32_t>(4 * events.size()));
    return result;
}

void CommitRebuild(KantiboModule1& m, ByteImage rebuilt) {
    m.image.ScratchImage = rebuilt;
    m.image.FileImage = std::move(rebuilt);
}

int SongStartVolume(int channel) { return channel == 10 ? 80 : 70; }
int StyleStartVolume(int channel) { return channel == 9 || channel == 10 ? 70 : 60; }

// A style channel needs a start volume unless its first volume event that
// lies in a measure (events up to the first value 0) is in measure 1.
bool StyleChannelLacksStartVolume(const ControllerTable& vol, int channel) {
    const auto& values = vol.Value[static_cast<size_t>(channel)];
    const auto& times = vol.Time[static_cast<size_t>(channel)];
    if (values.empty()) return true;
    for (size_t slot = 0; slot < values.size() && values[slot] != 0; ++slot) {
        const int64_t measure = EventMeasure(times[slot]);
        if (measure >= 1) return measure > 1;
    }
    return false;
}

std::vector<StartEvent> MissingVolumes(const KantiboModule1& m) {
    std::vector<StartEvent> events;
    for (int channel = 1; channel <= 16; ++channel) {
        if (!m.voice.ChannelUsed[static_cast<size_t>(channel)]) continue;
        if (m.file.IsStyle) {
            if (StyleChannelLacksStartVolume(m.tables.Vol, channel))
                events.push_back({channel, 7, StyleStartVolume(channel)});
        } else if (m.tables.Vol.count(channel) < 1) {
            events.push_back({channel, 7, SongStartVolume(channel)});
        }
    }
    return events;
}

std::vector<StartEvent> MissingPans(const KantiboModule1& m) {
    std::vector<StartEvent> events;
    for (int channel = 1; channel <= 16; ++channel) {
        if (!m.voice.ChannelUsed[static_cast<size_t>(channel)]) continue;
        const auto& pans = m.tables.Pan.Value[static_cast<size_t>(channel)];
        if (pans.empty() || pans.front() < 1) events.push_back({channel, 10, 64});
    }
    return events;
}

}  // namespace

bool AddVolumeLevels(KantiboModule1& m, UiPort& ui) {
    try {
        const std::vector<StartEvent> events = MissingVolumes(m);
        CommitRebuild(m, RebuildWithStartEvents(m.image.FileImage, events));
        if (!events.empty()) m.EditFlags[kFlagAddedVolumeEvents] = true;
        m.song.VolumesAdded = true;
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "AddVolumeLevels");
        return false;
    }
}

bool AddPanEvents(KantiboModule1& m, UiPort& ui, const TableReread& reread) {
    try {
        const std::vector<StartEvent> events = MissingPans(m);
        CommitRebuild(m, RebuildWithStartEvents(m.image.FileImage, events));
        if (!events.empty()) m.EditFlags[kFlagAddedPanEvents] = true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "AddPanEvents");
        return false;
    }
    return reread(m, ui);
}

}  // namespace kantibo
