#include "events/ChannelEventDescriber.h"

#include <cstdio>

#include "core/foundation/ReportErrors.h"
#include "core/foundation/SmallUtilities.h"
#include "events/ControllerNames.h"
#include "events/DescriberText.h"

namespace kantibo {
namespace {

std::string PadLeft(std::string text, size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string PadRight(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string ThreeWide(int value) { return PadLeft(NumberText(value), 3); }

std::string Digits3(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", value);
    return buffer;
}

}  // namespace

std::string NoteName(int note) {
    if (note < 0) return {};
    return std::string(kPitchClassNames[note % 12]) + NumberText(note / 12);
}

ChannelEventLine DescribeChannelEvent(int status, int d1, int d2, const std::string& programVoice) {
    switch (status / 16) {
    case 9: return {"Note On    " + PadRight(NoteName(d1), 4) + "    velocity:" + ThreeWide(d2), 2};
    case 8: return {"Note Off    " + PadLeft(NoteName(d1), 4), 2};
    case 10: return {"Key After Touch   note:" + ThreeWide(d1) + "    velocity:" + ThreeWide(d2), 2};
    case 11: return {"Control Change  " + ControllerName(d1) + " Value:" + NumberText(d2), 2};
    case 12: return {"Program Change: " + programVoice, 1};
    case 13: return {"Channel After Touch  Value: " + NumberText(d1), 1};
    case 14: return {"PitchWh Change   LSB Value: " + NumberText(d1) + "   MSB value: " + NumberText(d2), 2};
    default: return {};
    }
}

std::string GetMidiEvent(KantiboModule1& m, UiPort& ui, int status, int channel) {
    try {
        const ByteImage& image = m.image.FileImage;
        const int kind = status / 16;
        if (kind < 8 || kind > 14) return {};
        const int d1 = image.at(m.image.ReadPos + 1);
        const bool twoBytes = kind != 12 && kind != 13;
        const int d2 = twoBytes ? image.at(m.image.ReadPos + 2) : 0;
        std::string programVoice;
        if (kind == 12 && channel >= 1 && channel <= 16) {
            const int32_t msbOffset = m.voice.ChannelMsbOffset[static_cast<size_t>(channel)];
            const int32_t lsbOffset = m.voice.ChannelLsbOffset[static_cast<size_t>(channel)];
            // Offset 0 means no bank select preceded the program change: there
            // is no bank to name, and byte 0 of the image is no bank value.
            if (msbOffset != 0 && lsbOffset != 0) {
                const std::string code = Digits3(image.at(msbOffset)) + Digits3(image.at(lsbOffset)) + Digits3(d1);
                if (CollectionHasKey(m.catalogue.SourceCollection, code)) {
                    programVoice = m.catalogue.SourceCollection->Item(code) + "    [" + code + "]";
                }
            }
        }
        ChannelEventLine line = DescribeChannelEvent(status, d1, d2, programVoice);
        m.image.DataLength = line.dataLength;
        return line.text;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "GetMidiEvent");
        return {};
    }
}

}  // namespace kantibo
