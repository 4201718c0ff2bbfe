#include "mixing/windows/ChannelColours.h"

#include <QRgb>
#include <array>

namespace kantibo {
namespace {

// Every colour stands out against the white chart (a contrast of 3 or
// more) and is far from each of the others; next channels differ most.
constexpr std::array<QRgb, 16> kChannelColours = {
    0x1F4ED4,  // C1  blue
    0xFF0000,  // C2  red
    0x00AA00,  // C3  green
    0xFF00AA,  // C4  magenta
    0xBB8800,  // C5  ochre
    0x0088BB,  // C6  sea blue
    0x770011,  // C7  maroon
    0x669966,  // C8  sage
    0xDD33FF,  // C9  violet
    0x000000,  // C10 black
    0xFF4466,  // C11 coral
    0x554400,  // C12 olive brown
    0x0000FF,  // C13 pure blue
    0xCC7799,  // C14 dusty rose
    0x440044,  // C15 aubergine
    0x9988DD,  // C16 lavender
};

}  // namespace

QColor ChannelColour(int channel) {
    if (channel < 1 || channel > static_cast<int>(kChannelColours.size())) return QColor(Qt::black);
    return QColor::fromRgb(kChannelColours[static_cast<size_t>(channel - 1)]);
}

}  // namespace kantibo
