#include "mixing/TempoEditing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "mixing/EventMeasure.h"

namespace kantibo {
namespace {

int32_t Denominator(int32_t timeSigDen) { return timeSigDen > 0 ? timeSigDen : 4; }

}  // namespace

double ShownTempo(int32_t quarterNoteTempo, int32_t timeSigDen) {
    return static_cast<double>(quarterNoteTempo) * Denominator(timeSigDen) / 4.0;
}

std::string ShownTempoText(double tempo) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", tempo);
    return text;
}

std::vector<TempoRow> TempoRows(const ReadPassTables& tables, int32_t timeSigDen) {
    std::vector<TempoRow> rows;
    for (size_t i = 0; i < tables.TempoValue.size() && tables.TempoValue[i] != 0; ++i) {
        const std::string& time = i < tables.TempoTime.size() ? tables.TempoTime[i] : std::string();
        rows.push_back({static_cast<int>(i) + 1, time.empty() ? "001:001:000" : time,
                        ShownTempo(tables.TempoValue[i], timeSigDen)});
    }
    return rows;
}

std::vector<int32_t> TempoMap(const ReadPassTables& tables, int32_t timeSigDen, int32_t measureCount) {
    std::vector<int32_t> map(ChartedMeasures(measureCount), 0);
    int32_t value = 0;
    size_t next = 0;
    for (size_t row = 0; row < map.size(); ++row) {
        while (next < tables.TempoValue.size() && tables.TempoValue[next] != 0 &&
               next < tables.TempoPosition.size() &&
               std::floor(tables.TempoPosition[next]) <= static_cast<double>(row)) {
            value = static_cast<int32_t>(RoundHalfEven(ShownTempo(tables.TempoValue[next], timeSigDen)));
            ++next;
        }
        map[row] = value;
    }
    return map;
}

std::optional<std::array<uint8_t, 3>> TempoBytes(int32_t shownTempo, int32_t timeSigDen) {
    if (shownTempo <= 0) return std::nullopt;
    const double quarterNotes = shownTempo * 4.0 / Denominator(timeSigDen);
    const int64_t micros = RoundHalfEven(60'000'000.0 / quarterNotes);
    if (micros < 1 || micros > 0xFFFFFF) return std::nullopt;
    return std::array<uint8_t, 3>{static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>((micros >> 8) & 0xFF),
                                  static_cast<uint8_t>(micros & 0xFF)};
}

TempoEntry CheckTempoEntry(const std::optional<std::string>& answer, std::optional<int32_t> proposed,
                           int32_t timeSigDen) {
    if (!answer || answer->empty()) return {};
    const char* begin = answer->c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    while (end && *end == ' ') ++end;
    if (end == begin || *end != '\0' || !std::isfinite(number)) throw RuntimeError(kErrTypeMismatch);
    TempoEntry entry;
    entry.tempo = RoundToInt16(number);
    if (proposed && entry.tempo == *proposed) {
        entry.check = TempoCheck::Unchanged;
        return entry;
    }
    if (entry.tempo < kLowestTempo || entry.tempo > kHighestTempo) {
        entry.check = TempoCheck::OutOfRange;
        return entry;
    }
    const auto bytes = TempoBytes(entry.tempo, timeSigDen);
    if (!bytes) throw RuntimeError(kErrOverflow);
    entry.bytes = *bytes;
    entry.check = TempoCheck::Accepted;
    return entry;
}

void WriteTempoBytes(KantiboModule1& m, size_t index, const std::array<uint8_t, 3>& bytes) {
    if (index >= m.tables.TempoOffset.size()) throw RuntimeError(kErrSubscript);
    const int32_t offset = m.tables.TempoOffset[index];
    if (offset <= 0 || !m.image.FileImage.contains(offset + 2)) throw RuntimeError(kErrSubscript);
    for (int i = 0; i < 3; ++i) m.image.FileImage.set(offset + i, bytes[static_cast<size_t>(i)]);
}

}  // namespace kantibo
