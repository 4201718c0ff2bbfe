#pragma once

// What one call of AddEvents knows while it copies the track, shared by the
// walk and the "xfToLyrics" rules.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"
#include "foundation/VariableLength.h"

namespace kantibo {

inline constexpr int64_t kTrackEventsStart = 22;  // after MThd, "MTrk" and the track length

struct TrackRebuild {
    TrackRebuild(KantiboModule1& module, UiPort& port, const ByteImage& source)
        : m(module), ui(port), in(source) {}

    KantiboModule1& m;
    UiPort& ui;
    const ByteImage& in;
    std::vector<uint8_t> out;

    bool bankSelectMode = false;
    bool xgOnMode = false;
    bool xfToLyricsMode = false;
    bool convertToKeyC = false;

    // Bank select values met or inserted per channel 1..16; -1 until then.
    std::array<int, kChannelSlots> bankMsbSeen{};
    std::array<int, kChannelSlots> bankLsbSeen{};
    std::array<bool, kChannelSlots> programSeen{};
    bool firstNoteDone = false;
    bool chordTakenByLyric = false;
    bool keyLyricWritten = false;
    bool chordLyricWritten = false;
    int16_t shiftToC = 0;

    void put(uint8_t byte) { out.push_back(byte); }
    void put(std::initializer_list<uint8_t> bytes) { out.insert(out.end(), bytes); }
    void put(std::span<const uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    void copy(int64_t from, int64_t count);
    void putVarLen(uint32_t value);
    // A lyric meta event (FF 05) holding `text`, one byte per character.
    void putLyric(const std::string& text);
};

// A variable-length quantity in the source at `at`: its value and how many
// bytes it took. More than four bytes, or one past the image, raise error 9.
struct VarLen {
    uint32_t value = 0;
    int32_t bytes = 0;
};
VarLen ReadVarLenAt(const ByteImage& image, int64_t at);

// The "xfToLyrics" rules, each called with the meta event already located:
// its data from dataStart, `length` bytes; eventStart is its FF, eventEnd
// the byte after it.
void RebuildLyric(TrackRebuild& r, int64_t eventStart, int64_t dataStart, int64_t length, int64_t eventEnd);
void AddChordLyric(TrackRebuild& r, int64_t dataStart, int64_t length);
void AddKeyLyric(TrackRebuild& r, int64_t dataStart, int64_t length);

// The data bytes as hex text ("43 7B 01 31 00 7F 00 ").
std::string HexText(const ByteImage& image, int64_t dataStart, int64_t length);

// GetXF without its error report: a chord event running past the image
// raises error 9.
std::string XfChordAfter(const ByteImage& image, int64_t position, int16_t shift, bool convertToKeyC);

}  // namespace kantibo
