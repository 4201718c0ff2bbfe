#include "support/TestTrackMerger.h"

#include <algorithm>
#include <stdexcept>

namespace kantibo::test {
namespace {

// An event as a slice of the source image; `status` is written before the
// slice when the event ran on the status of an earlier one.
struct TimedEvent {
    uint64_t tick;
    uint32_t track;
    uint32_t from;
    uint32_t to;
    uint8_t status;  // 0: the slice starts with its own status byte
};

class Reader {
public:
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}
    uint8_t byte(size_t at) const {
        if (at >= bytes_.size()) throw std::runtime_error("MIDI image ends early");
        return bytes_[at];
    }
    uint32_t be32(size_t at) const {
        return (uint32_t{byte(at)} << 24) | (uint32_t{byte(at + 1)} << 16) | (uint32_t{byte(at + 2)} << 8) | byte(at + 3);
    }
    uint32_t varLen(size_t& at) const {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = byte(at++);
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return value;
        }
        throw std::runtime_error("variable-length quantity too long");
    }
    bool tag(size_t at, const char* name) const {
        for (size_t i = 0; i < 4; ++i) {
            if (byte(at + i) != static_cast<uint8_t>(name[i])) return false;
        }
        return true;
    }

private:
    const Bytes& bytes_;
};

void ReadTrack(const Reader& in, size_t at, size_t end, uint32_t track, std::vector<TimedEvent>& out,
               uint64_t& endTick) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (at < end) {
        tick += in.varLen(at);
        const size_t start = at;
        uint8_t status = in.byte(at);
        uint8_t implied = 0;
        if (status < 0x80) {
            if (running == 0) throw std::runtime_error("data byte without status");
            status = running;
            implied = running;
        } else {
            ++at;
        }
        if (status == 0xFF) {
            const uint8_t type = in.byte(at++);
            at += in.varLen(at);
            if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
            at += in.varLen(at);
        } else {
            running = status;
            at += (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
        }
        in.byte(at - 1);
        out.push_back({tick, track, static_cast<uint32_t>(start), static_cast<uint32_t>(at), implied});
    }
    endTick = std::max(endTick, tick);
}

}  // namespace

Bytes MergeTracksToFormat0(const Bytes& smf) {
    const Reader in(smf);
    if (!in.tag(0, "MThd")) throw std::runtime_error("not a MIDI file");
    const uint32_t headerLength = in.be32(4);
    std::vector<TimedEvent> events;
    uint64_t endTick = 0;
    uint32_t track = 0;
    for (size_t at = 8 + headerLength; at + 8 <= smf.size();) {
        const size_t body = at + 8;
        const uint32_t length = in.be32(at + 4);
        if (in.tag(at, "MTrk")) ReadTrack(in, body, body + length, track++, events, endTick);
        at = body + length;
    }
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.track < b.track;
    });

    Bytes body;
    uint64_t previous = 0;
    for (const auto& event : events) {
        const Bytes delta = Vlq(static_cast<uint32_t>(event.tick - previous));
        body.insert(body.end(), delta.begin(), delta.end());
        if (event.status != 0) body.push_back(event.status);
        body.insert(body.end(), smf.begin() + event.from, smf.begin() + event.to);
        previous = event.tick;
    }
    const Bytes end = Vlq(static_cast<uint32_t>(endTick - previous));
    body.insert(body.end(), end.begin(), end.end());
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    Bytes image = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, smf.at(12), smf.at(13)};
    const Bytes track0 = Chunk("MTrk", body);
    image.insert(image.end(), track0.begin(), track0.end());
    return image;
}

}  // namespace kantibo::test
