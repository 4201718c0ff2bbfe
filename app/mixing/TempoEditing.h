#pragma once

// The tempo view's list, tempo map and the bytes of an entered tempo. A
// tempo is shown in beats of the time signature's note value: the
// quarter-note tempo × denominator / 4.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"

namespace kantibo {

inline constexpr int32_t kLowestTempo = 32;
inline constexpr int32_t kHighestTempo = 280;

double ShownTempo(int32_t quarterNoteTempo, int32_t timeSigDen);
// "120", or "60.5" when the tempo has a fraction.
std::string ShownTempoText(double tempo);

struct TempoRow {
    int number = 0;     // from 1; row n is tempo event n - 1
    std::string time;   // "001:001:000" for an event without a position
    double tempo = 0;   // shown tempo
};
std::vector<TempoRow> TempoRows(const ReadPassTables& tables, int32_t timeSigDen);

// One value per measure (index measure - 1): the shown tempo, rounded, of
// the last event that begins in that measure or before; 0 before the first.
// At most kMostChartedMeasures measures.
std::vector<int32_t> TempoMap(const ReadPassTables& tables, int32_t timeSigDen, int32_t measureCount);

// The three data bytes (most significant first) of a shown tempo: the
// microseconds per quarter note, rounded (halves to even), then split.
// Nothing when they do not fit in three bytes.
std::optional<std::array<uint8_t, 3>> TempoBytes(int32_t shownTempo, int32_t timeSigDen);

// An entered tempo, checked before anything changes.
enum class TempoCheck { Cancelled, Unchanged, OutOfRange, Accepted };
struct TempoEntry {
    TempoCheck check = TempoCheck::Cancelled;
    int32_t tempo = 0;
    std::array<uint8_t, 3> bytes{};
};
// `proposed` is compared only when given ("Change All" writes an unchanged
// value again). An answer that is not a number raises run-time error 13,
// one too large for a 16-bit whole number error 6, and one whose
// microseconds do not fit in three bytes error 6.
TempoEntry CheckTempoEntry(const std::optional<std::string>& answer, std::optional<int32_t> proposed,
                           int32_t timeSigDen);

// Writes the bytes of tempo event `index` into FileImage (error 9 when its
// offset is not inside the image).
void WriteTempoBytes(KantiboModule1& m, size_t index, const std::array<uint8_t, 3>& bytes);

}  // namespace kantibo
