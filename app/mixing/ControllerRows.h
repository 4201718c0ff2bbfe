#pragma once

// The event lists and charts of the controller views (volume, pan, reverb,
// chorus, sustain), built from one table of the read pass, and the one way
// a view changes a listed event.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"

namespace kantibo {

// One row of a view's event list.
struct ControllerRow {
    int number = 0;      // from 1, counting on across channels
    std::string time;    // as listed: " 1:01:000" for an event without a position
    int channel = 0;     // 1..16
    size_t slot = 0;     // the event's place in its channel's lists
    int32_t value = 0;
};

enum class ListEnd {
    FirstZero,  // a channel's rows end before its first value 0 (volume, pan)
    AllEvents,  // every event is listed, value 0 included (the effects)
};

// Rows channel by channel, 1 to 16, each channel in file order.
std::vector<ControllerRow> ControllerRows(const ControllerTable& table, ListEnd end);

// The position as a list shows it: " 1:01:000" for an empty one.
std::string ListedTime(const std::string& time);
// "C1" to "C16".
std::string ChannelText(int channel);

// A chart of one value per channel and measure: cells[measure - 1][channel],
// unset before a channel's first event. Each cell holds the value of the
// channel's last event at or before that measure; a channel's events are
// taken up to its first value 0. An event without a position counts as
// measure 1; the table is not changed for it. At most kMostChartedMeasures
// measures are charted.
using ChartCells = std::vector<std::array<std::optional<int32_t>, kChannelSlots>>;
ChartCells ControllerChartCells(const ControllerTable& table, int32_t measureCount);

// Writes a data value into FileImage at the event's recorded offset and
// into the table. A value outside 0..127 or an offset outside the image (or
// 0, the header's first byte) raises run-time error 6 or 9 and changes
// nothing.
void SetControllerEvent(ByteImage& image, ControllerTable& table, int channel, size_t slot, int value);

}  // namespace kantibo
