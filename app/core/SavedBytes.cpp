#include "core/SavedBytes.h"

#include <array>
#include <bit>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kantibo {
namespace {

using Bytes = std::vector<uint8_t>;
using Span = std::span<const uint8_t>;

constexpr size_t kChunkHeader = 8;
constexpr size_t kTagLength = 4;

// One change a save makes to the image: at `at`, `skip` bytes of the image
// give way to the first `length` of `bytes`. Changes are kept in the order
// of `at`; between them the image is copied as it is, in bulk.
struct Change {
    size_t at = 0;
    size_t skip = 0;
    std::array<uint8_t, 4> bytes{};
    uint8_t length = 0;
};
using Changes = std::vector<Change>;

uint32_t Be32(Span bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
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

// Reads the variable-length quantity at `p` and moves past it: false when it
// does not end before `stop` within four bytes.
inline bool ReadQuantity(const uint8_t*& p, const uint8_t* stop, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4 && p < stop; ++i) {
        const uint8_t b = *p++;
        value = (value << 7) | (b & 0x7Fu);
        if (b < 0x80) return true;
    }
    return false;
}

// The same, when the value does not matter.
inline bool SkipQuantity(const uint8_t*& p, const uint8_t* stop) {
    for (int i = 0; i < 4 && p < stop; ++i)
        if (*p++ < 0x80) return true;
    return false;
}

// The end of the meta or SysEx event whose status byte (0xFF, 0xF0 or 0xF7)
// is at `p`, or null when it cannot be read before `stop`.
const uint8_t* SystemEventEnd(const uint8_t* p, const uint8_t* stop) {
    const bool meta = *p == 0xFF;
    if (meta && stop - p < 2) return nullptr;
    const uint8_t* at = p + (meta ? 2 : 1);
    uint32_t length = 0;
    if (!ReadQuantity(at, stop, length) || static_cast<size_t>(stop - at) < length) return nullptr;
    return at + length;
}

bool IsSystemEventStatus(uint8_t b) { return b == 0xFF || b == 0xF0 || b == 0xF7; }

// Calls `look` with every byte of 0xF0 or above in [p, stop), in order.
// Sixteen bytes are looked at in one step where the processor can: most
// tracks hold few such bytes among many.
template <typename Look>
void ForEachByteFromF0(const uint8_t* p, const uint8_t* stop, Look look) {
#if defined(__SSE2__)
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(0xF0));
    for (; stop - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A byte is at least 0xF0 where the larger of it and 0xF0 is itself.
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(block, f0), block)));
        for (; found != 0; found &= found - 1) look(p + std::countr_zero(found));
    }
#endif
    for (; p < stop; ++p)
        if (*p >= 0xF0) look(p);
}

// The first byte of the last event in [p, stop) that may be a channel event
// in running status right after a meta or SysEx event, or null when there
// is none. Such a meta or SysEx event starts with a byte of 0xF0 or above,
// so it is enough to read on from each such byte as if an event started
// there: past the place found, the walk would add nothing, wherever the
// events really start.
const uint8_t* LastPlaceForStatusByte(const uint8_t* p, const uint8_t* stop) {
    const uint8_t* last = nullptr;
    ForEachByteFromF0(p, stop, [&last, stop](const uint8_t* at) {
        if (!IsSystemEventStatus(*at) || (*at == 0xFF && stop - at >= 2 && at[1] == 0x2F)) return;
        const uint8_t* next = SystemEventEnd(at, stop);
        if (next && SkipQuantity(next, stop) && next < stop && *next < 0x80 && (!last || next > last)) last = next;
    });
    return last;
}

// Adds a status byte for every channel event of the track body `track`
// (which starts at `origin` in the image) that runs on in running status
// right after a meta or SysEx event; returns how many it added. From the
// first event that cannot be read, or whose data bytes are not all below
// 0x80 (a damaged track), and from the End of Track on, nothing more is
// added: the rest stays as it is.
size_t AddStatusBytes(Span track, size_t origin, Changes& changes) {
    const uint8_t* const begin = track.data();
    const uint8_t* const stop = begin + track.size();
    // Most tracks need nothing, and the search for the places that may is
    // far quicker than reading every event.
    const uint8_t* const last = LastPlaceForStatusByte(begin, stop);
    const uint8_t* p = begin;
    size_t added = 0;
    uint8_t running = 0;
    bool afterMetaOrSysex = false;
    while (last && p <= last) {
        if (!SkipQuantity(p, stop) || p >= stop) break;
        const uint8_t first = *p;
        if (first >= 0xF0) {
            // A system status of no known length: nothing after it can be read.
            if (!IsSystemEventStatus(first)) break;
            const uint8_t* const end = SystemEventEnd(p, stop);
            if (!end || (first == 0xFF && p[1] == 0x2F)) break;
            p = end;
            afterMetaOrSysex = true;
            continue;
        }
        bool needsStatus = false;
        if (first >= 0x80) {
            running = first;
            ++p;
        } else if (running == 0) {
            break;  // a data byte with no status to run on
        } else {
            needsStatus = afterMetaOrSysex;
        }
        // Program change and channel pressure (0xC0 to 0xDF) carry one data byte.
        const size_t dataLength = (running & 0xE0) == 0xC0 ? 1 : 2;
        if (static_cast<size_t>(stop - p) < dataLength || ((p[0] | p[dataLength - 1]) & 0x80)) break;
        if (needsStatus) {
            changes.push_back({origin + static_cast<size_t>(p - begin), 0, {running}, 1});
            ++added;
        }
        afterMetaOrSysex = false;
        p += dataLength;
    }
    return added;
}

size_t AddChunkSequence(Span bytes, size_t origin, bool topLevel, Changes& changes, int64_t* leftOut);

// The changes to one whole chunk (at `origin` in the image): a track gets its
// status bytes, the one-touch-settings chunk its tracks' ones, and the length
// of either grows to match; any other chunk stays as it is. Returns how many
// bytes the chunk grew by.
size_t AddChunkChanges(Span chunk, size_t origin, bool topLevel, Changes& changes) {
    const bool track = HasTag(chunk, 0, "MTrk");
    if (!track && !(topLevel && HasTag(chunk, 0, "OTS"))) return 0;
    // The new length goes before the changes inside the body; it is taken
    // back when there are none, so that an unchanged chunk is one span.
    const size_t lengthChange = changes.size();
    changes.push_back({origin + kTagLength, kTagLength, {}, 0});
    const Span body = chunk.subspan(kChunkHeader);
    const size_t bodyOrigin = origin + kChunkHeader;
    const size_t added = track ? AddStatusBytes(body, bodyOrigin, changes)
                               : AddChunkSequence(body, bodyOrigin, false, changes, nullptr);
    if (added == 0) {
        changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(lengthChange));
        return 0;
    }
    const auto length = static_cast<uint32_t>(body.size() + added);
    changes[lengthChange].bytes = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                   static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    changes[lengthChange].length = kTagLength;
    return added;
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

// The changes to the chunks of `bytes` (at `origin` in the image), one after
// the other. At the top, bytes where no chunk stands are left out up to the
// next place from which whole chunks run to the end; inside a chunk they are
// kept as they are. Returns how many status bytes were added.
size_t AddChunkSequence(Span bytes, size_t origin, bool topLevel, Changes& changes, int64_t* leftOut) {
    size_t added = 0;
    size_t pos = 0;
    std::vector<bool> runs;
    while (pos < bytes.size()) {
        if (const std::optional<size_t> end = ChunkEnd(bytes, pos)) {
            added += AddChunkChanges(bytes.subspan(pos, *end - pos), origin + pos, topLevel, changes);
            pos = *end;
            continue;
        }
        if (!topLevel) break;
        if (runs.empty()) runs = ChunksRunToTheEnd(bytes, pos);
        const size_t base = bytes.size() + 1 - runs.size();
        size_t next = pos + 1;
        while (next < bytes.size() && !runs[next - base]) ++next;
        changes.push_back({origin + pos, next - pos, {}, 0});
        if (leftOut) *leftOut += static_cast<int64_t>(next - pos);
        pos = next;
    }
    return added;
}

Bytes WithChanges(Span image, const Changes& changes) {
    size_t size = image.size();
    for (const Change& change : changes) size = size - change.skip + change.length;
    Bytes out;
    out.reserve(size);
    const uint8_t* const data = image.data();
    size_t from = 0;
    for (const Change& change : changes) {
        out.insert(out.end(), data + from, data + change.at);
        out.insert(out.end(), change.bytes.begin(), change.bytes.begin() + change.length);
        from = change.at + change.skip;
    }
    out.insert(out.end(), data + from, data + image.size());
    return out;
}

}  // namespace

SavedBytes BytesToSave(std::span<const uint8_t> image) {
    const std::optional<size_t> headerEnd = ChunkEnd(image, 0);
    if (!headerEnd || !HasTag(image, 0, "MThd")) return {Bytes(image.begin(), image.end()), 0};
    SavedBytes saved;
    Changes changes;
    AddChunkSequence(image.subspan(*headerEnd), *headerEnd, true, changes, &saved.leftOut);
    saved.bytes = WithChanges(image, changes);
    return saved;
}

std::string LeftOutNote(int64_t leftOut) {
    if (leftOut <= 0) return "";
    if (leftOut == 1) return "1 byte of this file belongs to no chunk and was left out of the saved file.";
    return std::to_string(leftOut) + " bytes of this file belong to no chunk and were left out of the saved file.";
}

}  // namespace kantibo
