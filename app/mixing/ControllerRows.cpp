#include "mixing/ControllerRows.h"

#include "foundation/RuntimeError.h"
#include "mixing/EventMeasure.h"

namespace kantibo {

std::vector<ControllerRow> ControllerRows(const ControllerTable& table, ListEnd end) {
    std::vector<ControllerRow> rows;
    for (int channel = 1; channel <= 16; ++channel) {
        const auto& values = table.Value[static_cast<size_t>(channel)];
        const auto& times = table.Time[static_cast<size_t>(channel)];
        for (size_t slot = 0; slot < values.size(); ++slot) {
            if (end == ListEnd::FirstZero && values[slot] == 0) break;
            rows.push_back({static_cast<int>(rows.size()) + 1, ListedTime(slot < times.size() ? times[slot] : ""),
                            channel, slot, values[slot]});
        }
    }
    return rows;
}

std::string ListedTime(const std::string& time) { return time.empty() ? " 1:01:000" : time; }

std::string ChannelText(int channel) { return "C" + std::to_string(channel); }

ChartCells ControllerChartCells(const ControllerTable& table, int32_t measureCount) {
    ChartCells cells(ChartedMeasures(measureCount));
    for (int channel = 1; channel <= 16; ++channel) {
        const auto& values = table.Value[static_cast<size_t>(channel)];
        const auto& times = table.Time[static_cast<size_t>(channel)];
        for (size_t measure = 1; measure <= cells.size(); ++measure) {
            int32_t inEffect = 0;
            for (size_t slot = 0; slot < values.size() && values[slot] != 0; ++slot)
                if (EventMeasure(slot < times.size() ? times[slot] : "") <= static_cast<int64_t>(measure))
                    inEffect = values[slot];
            if (inEffect != 0) cells[measure - 1][static_cast<size_t>(channel)] = inEffect;
        }
    }
    return cells;
}

void SetControllerEvent(ByteImage& image, ControllerTable& table, int channel, size_t slot, int value) {
    if (value < 0 || value > 127) throw RuntimeError(kErrOverflow);
    if (channel < 1 || channel > 16 || slot >= table.Value[static_cast<size_t>(channel)].size())
        throw RuntimeError(kErrSubscript);
    const int32_t offset = table.Offset[static_cast<size_t>(channel)].at(slot);
    if (offset <= 0 || !image.contains(offset)) throw RuntimeError(kErrSubscript);
    image.set(offset, value);
    table.Value[static_cast<size_t>(channel)][slot] = value;
}

}  // namespace kantibo
