#pragma once

// The colour of each MIDI channel's line in the volume, pan and effects
// charts: sixteen colours, each its own, so the legend tells every channel
// apart. The chart theme's own colours repeat every five lines.

#include <QColor>

namespace kantibo {

// Channel 1 to 16; black outside that range.
QColor ChannelColour(int channel);

}  // namespace kantibo
