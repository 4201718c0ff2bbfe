#include "core/TrackRebuilder.h"

#include <array>
#include <cstdio>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "core/TrackRebuilderContext.h"

namespace kantibo {
namespace {

constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kBankSelectMsb = 0x00;
constexpr uint8_t kBankSelectLsb = 0x20;
constexpr int kDrumChannel = 10;

// The XG System On message behind a delta time of 127 ticks: it must come
// after the GM System On has reset the device, not at the same instant.
constexpr std::array<uint8_t, 11> kDelayedXgSystemOn = {0x7F, 0xF0, 0x08, 0x43, 0x10, 0x4C,
                                                         0x00, 0x00, 0x7E, 0x00, 0xF7};

std::string Hex2(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X", value & 0xFF);
    return buffer;
}

// Every event ends inside its own track; one that runs on into what follows
// it (a style's CASM) would carry those chunks into the rebuilt track.
void RequireInsideTrack(int64_t eventEnd, int64_t trackEnd) {
    if (eventEnd > trackEnd) {
        throw RuntimeError(kErrSubscript, StandardErrorDescription(kErrSubscript) +
                                              ": an event runs past the end of its track");
    }
}

int ChannelOf(int status) { return (status & 0x0F) + 1; }
uint8_t ChannelBits(int channel) { return static_cast<uint8_t>(channel - 1); }

// An inserted event goes in under the delta time already written and is
// followed by a delta time of 0, so the event it precedes keeps its instant.
void InsertBankSelects(TrackRebuild& r, int channel, int msbValue) {
    const auto ch = static_cast<size_t>(channel);
    const uint8_t status = kControlChange | ChannelBits(channel);
    if (r.bankMsbSeen[ch] == -1) {
        r.put({status, kBankSelectMsb, static_cast<uint8_t>(msbValue), 0x00});
        r.bankMsbSeen[ch] = msbValue;
    }
    if (r.bankLsbSeen[ch] == -1) {
        r.put({status, kBankSelectLsb, 0x00, 0x00});
        r.bankLsbSeen[ch] = 0;
    }
}

// Before the first note of the track, whatever its channel, the drum
// channel gets its kit bank; a kit the song chose before that note stays.
void InsertDrumChannelSelection(TrackRebuild& r) {
    InsertBankSelects(r, kDrumChannel, 0x7F);
    if (!r.programSeen[kDrumChannel]) {
        r.put({static_cast<uint8_t>(kProgramChange | ChannelBits(kDrumChannel)), 0x00, 0x00});
        r.programSeen[kDrumChannel] = true;
    }
    r.firstNoteDone = true;
}

void RebuildChannelEvent(TrackRebuild& r, int status, int64_t dataStart) {
    const int kind = status >> 4;
    const int channel = ChannelOf(status);
    const auto ch = static_cast<size_t>(channel);
    const int dataCount = (kind == 0xC || kind == 0xD) ? 1 : 2;
    const uint8_t first = r.in.at(dataStart);
    const uint8_t second = dataCount == 2 ? r.in.at(dataStart + 1) : 0;

    if (r.bankSelectMode && kind == 0x9 && !r.firstNoteDone) InsertDrumChannelSelection(r);
    if (r.bankSelectMode && kind == 0xC) InsertBankSelects(r, channel, channel == kDrumChannel ? 0x7F : 0x00);
    if (kind == 0xB && first == kBankSelectMsb) r.bankMsbSeen[ch] = second;
    if (kind == 0xB && first == kBankSelectLsb) r.bankLsbSeen[ch] = second;
    if (kind == 0xC) r.programSeen[ch] = true;

    r.put(static_cast<uint8_t>(status));
    r.put(first);
    if (dataCount == 2) r.put(second);
}

bool IsGmSystemOnForAllDevices(const ByteImage& image, int64_t dataStart, int64_t length) {
    return length >= 4 && image.at(dataStart) == 0x7E && image.at(dataStart + 1) == 0x7F &&
           image.at(dataStart + 2) == 0x09 && image.at(dataStart + 3) == 0x01;
}

// F0 and F7 events alike: the status, the length as written and the data.
int64_t RebuildSysexEvent(TrackRebuild& r, int64_t statusAt, int64_t trackEnd) {
    const VarLen length = ReadVarLenAt(r.in, statusAt + 1);
    const int64_t dataStart = statusAt + 1 + length.bytes;
    const int64_t end = dataStart + length.value;
    RequireInsideTrack(end, trackEnd);
    r.copy(statusAt, end - statusAt);
    if (r.xgOnMode && r.in.at(statusAt) == 0xF0 && IsGmSystemOnForAllDevices(r.in, dataStart, length.value)) {
        r.put(kDelayedXgSystemOn);
    }
    return end;
}

struct MetaEvent {
    int type = 0;
    int64_t dataStart = 0;
    int64_t length = 0;
    int64_t end = 0;
};

MetaEvent LocateMetaEvent(const ByteImage& image, int64_t statusAt) {
    MetaEvent meta;
    meta.type = image.at(statusAt + 1);
    const VarLen length = ReadVarLenAt(image, statusAt + 2);
    meta.dataStart = statusAt + 2 + length.bytes;
    meta.length = length.value;
    meta.end = meta.dataStart + meta.length;
    if (meta.length > 0) image.at(meta.end - 1);
    return meta;
}

// Every meta event is copied whole by the length it states, the kinds this
// program does not know included.
void RebuildMetaEvent(TrackRebuild& r, int64_t statusAt, const MetaEvent& meta) {
    if (r.xfToLyricsMode && meta.type == 0x05) {
        RebuildLyric(r, statusAt, meta.dataStart, meta.length, meta.end);
        return;
    }
    r.copy(statusAt, meta.end - statusAt);
    if (!r.xfToLyricsMode) return;
    if (meta.type == 0x7F) {
        AddChordLyric(r, meta.dataStart, meta.length);
    } else if (meta.type == 0x59 && !r.keyLyricWritten) {
        AddKeyLyric(r, meta.dataStart, meta.length);
    }
}

void WriteEndOfTrack(TrackRebuild& r) { r.put({0xFF, 0x2F, 0x00}); }

// The track's events, rebuilt into r.out. Bytes after End of Track but inside the
// declared track are no events and are left out.
void RebuildTrack(TrackRebuild& r, int64_t trackEnd) {
    int64_t pos = kTrackEventsStart;
    int runningStatus = 0;
    while (pos < trackEnd) {
        const VarLen delta = ReadVarLenAt(r.in, pos);
        pos += delta.bytes;
        const int b = r.in.at(pos);
        if (b >= 0xF0 && b != 0xFF && b != 0xF0 && b != 0xF7) {
            throw RuntimeError(kErrInvalidCall, "Status byte " + Hex2(b) + " at byte " + std::to_string(pos) +
                                                    " has no place in a track");
        }
        if (b == 0xFF) {
            const MetaEvent meta = LocateMetaEvent(r.in, pos);
            RequireInsideTrack(meta.end, trackEnd);
            r.putVarLen(delta.value);
            if (meta.type == 0x2F) {
                WriteEndOfTrack(r);
                return;
            }
            RebuildMetaEvent(r, pos, meta);
            pos = meta.end;
            continue;
        }
        r.putVarLen(delta.value);
        if (b == 0xF0 || b == 0xF7) {
            pos = RebuildSysexEvent(r, pos, trackEnd);
            continue;
        }
        int status = b;
        int64_t dataStart = pos + 1;
        if (b < 0x80) {
            if (runningStatus == 0) {
                throw RuntimeError(kErrInvalidCall,
                                   "Data byte " + Hex2(b) + " at byte " + std::to_string(pos) + " without a status byte");
            }
            status = runningStatus;
            dataStart = pos;
        }
        runningStatus = status;
        const int64_t eventEnd = dataStart + (((status >> 4) == 0xC || (status >> 4) == 0xD) ? 1 : 2);
        RequireInsideTrack(eventEnd, trackEnd);
        RebuildChannelEvent(r, status, dataStart);
        pos = eventEnd;
    }
    // The declared track ended without End of Track: the rebuilt track gets
    // one, and what follows the track is carried over all the same.
    r.putVarLen(0);
    WriteEndOfTrack(r);
}

}  // namespace

void TrackRebuild::copy(int64_t from, int64_t count) {
    if (count <= 0) return;
    in.at(from + count - 1);
    const auto& bytes = in.bytes();
    out.insert(out.end(), bytes.begin() + from, bytes.begin() + from + count);
}

void TrackRebuild::putVarLen(uint32_t value) { AppendVarLen(out, value); }

void TrackRebuild::putLyric(const std::string& text) {
    put({0xFF, 0x05});
    putVarLen(static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

VarLen ReadVarLenAt(const ByteImage& image, int64_t at) {
    VarLen length;
    for (;;) {
        const uint8_t b = image.at(at + length.bytes);
        length.value = (length.value << 7) | (b & 0x7Fu);
        length.bytes += 1;
        if (!(b & 0x80)) return length;
        if (length.bytes == 4) throw RuntimeError(kErrSubscript, "Variable-length quantity of more than four bytes");
    }
}

std::string HexText(const ByteImage& image, int64_t dataStart, int64_t length) {
    std::string text;
    text.reserve(static_cast<size_t>(length) * 3);
    for (int64_t i = 0; i < length; ++i) text += Hex2(image.at(dataStart + i)) + " ";
    return text;
}

void AddEvents(KantiboModule1& m, UiPort& ui, const std::string& mode, bool convertToKeyC) {
    try {
        const ByteImage& source = m.image.FileImage;
        TrackRebuild r(m, ui, source);
        r.bankSelectMode = mode == "BankSelect";
        r.xgOnMode = mode == "XGon";
        r.xfToLyricsMode = mode == "xfToLyrics";
        r.convertToKeyC = convertToKeyC;
        r.bankMsbSeen.fill(-1);
        r.bankLsbSeen.fill(-1);

        const int64_t trackEnd = kTrackEventsStart + int64_t{source.be32(18)};
        // Room for the usual insertions, so a large track is not copied
        // again and again while it grows.
        r.out.reserve(static_cast<size_t>(source.size()) + 5000);
        r.copy(0, kTrackEventsStart);
        if (trackEnd > source.size()) throw RuntimeError(kErrSubscript, "The track runs past the end of the file");
        RebuildTrack(r, trackEnd);
        const int64_t newTrackLength = static_cast<int64_t>(r.out.size()) - kTrackEventsStart;
        if (newTrackLength > INT32_MAX) throw RuntimeError(kErrOverflow, "The rebuilt track is too long");
        // What follows the track starts at its declared end, so the chunks
        // behind it tile the file exactly.
        if (trackEnd < source.size()) r.copy(trackEnd, source.size() - trackEnd);

        ByteImage rebuilt(std::move(r.out));
        rebuilt.setBe32(18, static_cast<uint32_t>(newTrackLength));
        m.image.ScratchImage = rebuilt;
        m.image.FileImage = std::move(rebuilt);
        if (r.bankSelectMode) m.EditFlags[kFlagAddedBankSelects] = true;
        if (r.chordLyricWritten) m.EditFlags[kFlagXfChordsToLyrics] = true;
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "AddEvents");
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "AddEvents");
    }
}

}  // namespace kantibo
