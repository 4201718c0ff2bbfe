#include "core/SavedBytes.h"

#include <optional>

namespace kantibo {
namespace {

using Bytes = std::vector<uint8_t>;
using Span = std::span<const uint8_t>;

constexpr size_t kChunkHeader = 8;
constexpr size_t kTagLength = 4;

uint32_t Be32(Span bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

void AppendBe32(Bytes& out, size_t value) {
    const auto v = static_cast<uint32_t>(value);
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                           static_cast<uint8_t>(v)});
}

bool HasTag(Span bytes, size_t at, std::string_view tag) {
    for (size_t i = 0; i < tag.size(); ++i)
        if (bytes[at + i] != static_cast<uint8_t>(tag[i])) return false;
    return true;
}

// The end of the whole chunk at `at`, if one stands there: its header and
// body inside `bytes`, its tag four printable characters.
std::optional<size_t> ChunkEnd(Span bytes, size_t at) {
    if (at > bytes.size() || bytes.size() - at < kChunkHeader) return std::nullopt;
    for (size_t i = 0; i < kTagLength; ++i)
        if (bytes[at + i] < 0x20 || bytes[at + i] > 0x7E) return std::nullopt;
    const uint64_t end = uint64_t{at} + kChunkHeader + Be32(bytes, at + kTagLength);
    if (end > bytes.size()) return std::nullopt;
    return static_cast<size_t>(end);
}

// The variable-length quantity at `at`, if it ends inside `bytes` within
// four bytes; `at` moves past it.
std::optional<uint32_t> Quantity(Span bytes, size_t& at) {
    uint32_t value = 0;
    for (int i = 0; i < 4 && at < bytes.size(); ++i) {
        const uint8_t b = bytes[at++];
        value = (value << 7) | (b & 0x7Fu);
        if (!(b & 0x80)) return value;
    }
    return std::nullopt;
}

size_t ChannelDataLength(uint8_t status) {
    const int kind = status >> 4;
    return kind == 0xC || kind == 0xD ? 1 : 2;
}

// A track's events with a status byte written out for a channel event in
// running status right after a meta or SysEx event. From the first event
// that cannot be read (or the End of Track on) the bytes are kept as they are.
Bytes TrackWithStatusBytes(Span track) {
    Bytes out;
    out.reserve(track.size() + 16);
    size_t pos = 0;
    uint8_t running = 0;
    bool runCancelled = false;
    while (pos < track.size()) {
        const size_t eventStart = pos;
        auto keepFromHere = [&] { pos = eventStart; };
        if (!Quantity(track, pos) || pos >= track.size()) {
            keepFromHere();
            break;
        }
        const uint8_t first = track[pos];
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            const bool meta = first == 0xFF;
            if (meta && track.size() - pos < 2) {
                keepFromHere();
                break;
            }
            const bool endOfTrack = meta && track[pos + 1] == 0x2F;
            size_t at = pos + (meta ? 2 : 1);
            const std::optional<uint32_t> length = Quantity(track, at);
            if (!length || track.size() - at < *length) {
                keepFromHere();
                break;
            }
            pos = at + *length;
            out.insert(out.end(), track.begin() + static_cast<std::ptrdiff_t>(eventStart),
                       track.begin() + static_cast<std::ptrdiff_t>(pos));
            runCancelled = true;
            if (endOfTrack) break;
            continue;
        }
        const bool usesRunning = first < 0x80;
        // A system status of no known length, or a data byte with no status
        // to run on: nothing after it can be read.
        if (first >= 0xF0 || (usesRunning && running == 0)) {
            keepFromHere();
            break;
        }
        const uint8_t status = usesRunning ? running : first;
        const size_t dataStart = usesRunning ? pos : pos + 1;
        if (track.size() - dataStart < ChannelDataLength(status)) {
            keepFromHere();
            break;
        }
        const size_t end = dataStart + ChannelDataLength(status);
        out.insert(out.end(), track.begin() + static_cast<std::ptrdiff_t>(eventStart),
                   track.begin() + static_cast<std::ptrdiff_t>(pos));
        if (usesRunning && runCancelled) out.push_back(status);
        out.insert(out.end(), track.begin() + static_cast<std::ptrdiff_t>(pos),
                   track.begin() + static_cast<std::ptrdiff_t>(end));
        running = status;
        runCancelled = false;
        pos = end;
    }
    out.insert(out.end(), track.begin() + static_cast<std::ptrdiff_t>(pos), track.end());
    return out;
}

void AppendChunk(Bytes& out, Span tag, const Bytes& body) {
    out.insert(out.end(), tag.begin(), tag.end());
    AppendBe32(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
}

Bytes ChunkSequence(Span bytes, bool topLevel, int64_t* leftOut);

// One whole chunk as it is saved: a track with its status bytes, the
// one-touch-settings chunk with its tracks so, any other chunk unchanged.
void AppendSavedChunk(Bytes& out, Span chunk, bool topLevel) {
    const Span tag = chunk.first(kTagLength);
    const Span body = chunk.subspan(kChunkHeader);
    if (HasTag(chunk, 0, "MTrk")) {
        AppendChunk(out, tag, TrackWithStatusBytes(body));
    } else if (topLevel && HasTag(chunk, 0, "OTS")) {
        AppendChunk(out, tag, ChunkSequence(body, false, nullptr));
    } else {
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
}

// For every position from `from` on: whether whole chunks run from there
// exactly to the end of `bytes`.
std::vector<bool> ChunksRunToTheEnd(Span bytes, size_t from) {
    std::vector<bool> runs(bytes.size() - from + 1, false);
    runs[bytes.size() - from] = true;
    for (size_t at = bytes.size(); at-- > from;) {
        const std::optional<size_t> end = ChunkEnd(bytes, at);
        runs[at - from] = end && runs[*end - from];
    }
    return runs;
}

// The chunks of `bytes` one after the other. At the top, bytes where no
// chunk stands are left out up to the next place from which whole chunks
// run to the end; inside a chunk they are kept as they are.
Bytes ChunkSequence(Span bytes, bool topLevel, int64_t* leftOut) {
    Bytes out;
    out.reserve(bytes.size() + 64);
    size_t pos = 0;
    std::vector<bool> runs;
    while (pos < bytes.size()) {
        if (const std::optional<size_t> end = ChunkEnd(bytes, pos)) {
            AppendSavedChunk(out, bytes.subspan(pos, *end - pos), topLevel);
            pos = *end;
            continue;
        }
        if (!topLevel) {
            out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end());
            break;
        }
        if (runs.empty()) runs = ChunksRunToTheEnd(bytes, pos);
        const size_t base = bytes.size() + 1 - runs.size();
        size_t next = pos + 1;
        while (next < bytes.size() && !runs[next - base]) ++next;
        if (leftOut) *leftOut += static_cast<int64_t>(next - pos);
        pos = next;
    }
    return out;
}

}  // namespace

SavedBytes BytesToSave(std::span<const uint8_t> image) {
    const std::optional<size_t> headerEnd = ChunkEnd(image, 0);
    if (!headerEnd || !HasTag(image, 0, "MThd")) return {Bytes(image.begin(), image.end()), 0};
    SavedBytes saved;
    saved.bytes.assign(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(*headerEnd));
    const Bytes chunks = ChunkSequence(image.subspan(*headerEnd), true, &saved.leftOut);
    saved.bytes.insert(saved.bytes.end(), chunks.begin(), chunks.end());
    return saved;
}

std::string LeftOutNote(int64_t leftOut) {
    if (leftOut <= 0) return "";
    if (leftOut == 1) return "1 byte of this file belongs to no chunk and was left out of the saved file.";
    return std::to_string(leftOut) + " bytes of this file belong to no chunk and were left out of the saved file.";
}

}  // namespace kantibo
