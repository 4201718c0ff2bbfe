/*
 * Turns a channel event's status and data bytes into the event list's text line and its data-byte
 * count. GetMidiEvent reads the bytes from the file image. For a program change it also builds a
 * nine-digit voice code from the channel's last bank select bytes and looks it up in the source
 * voice list. DescribeChannelEvent then formats the line by event kind.
 */
#include "events/ChannelEventDescriber.h"

#include <cstdio>

#include "foundation/ReportErrors.h"
#include "foundation/SmallUtilities.h"
#include "events/ControllerNames.h"
#include "events/DescriberText.h"

namespace kantibo {
namespace {

std::string PadLeft(std::string text, size_t width) {
    // Shorter text is padded to width; longer text is returned whole, never cut.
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
    // Zero-padded to three digits, so 5 gives "005" and 112 gives "112".
    std::snprintf(buffer, sizeof buffer, "%03d", value);
    return buffer;
}

}  // namespace

std::string NoteName(int note) {
    if (note < 0) return {};
    // The pitch class comes from note % 12 and the octave from note / 12; note 61 takes pitch
    // class entry 1 and octave 5. A negative note gives an empty name.
    return std::string(kPitchClassNames[note % 12]) + NumberText(note / 12);
}

// Each line is built in one reserved text: the event list describes every
// event of a song, so temporaries would cost more than the walk itself.
ChannelEventLine DescribeChannelEvent(int status, int d1, int d2, const std::string& programVoice) {
    ChannelEventLine line;
    std::string& text = line.text;
    text.reserve(48);
    // The high nibble selects the kind; status 147 is 147 / 16 = 9, a note on.
    switch (status / 16) {
    case 9:
        text.append("Note On    ").append(PadRight(NoteName(d1), 4)).append("    velocity:").append(ThreeWide(d2));
        line.dataLength = 2;
        break;
    case 8:
        text.append("Note Off    ").append(PadLeft(NoteName(d1), 4));
        line.dataLength = 2;
        break;
    case 10:
        text.append("Key After Touch   note:").append(ThreeWide(d1)).append("    velocity:").append(ThreeWide(d2));
        line.dataLength = 2;
        break;
    case 11:
        text.append("Control Change  ").append(ControllerName(d1)).append(" Value:").append(NumberText(d2));
        line.dataLength = 2;
        break;
    case 12:
        text.append("Program Change: ").append(programVoice);
        line.dataLength = 1;
        break;
    case 13:
        text.append("Channel After Touch  Value: ").append(NumberText(d1));
        line.dataLength = 1;
        break;
    case 14:
        text.append("PitchWh Change   LSB Value: ").append(NumberText(d1)).append("   MSB value: ").append(NumberText(d2));
        line.dataLength = 2;
        break;
    default:
        // Any other kind gives empty text with dataLength 0, and the reserved buffer is released.
        text.clear();
        text.shrink_to_fit();
        break;
    }
    return line;
}

ChannelEventLine GetMidiEvent(const KantiboModule1& m, UiPort& ui, int64_t statusAt, int status, int channel) {
    try {
        const ByteImage& image = m.image.FileImage;
        const int kind = status / 16;
        // A status outside 8 to 14 is no channel event, and no data byte is read for it.
        if (kind < 8 || kind > 14) return {};
        const int d1 = image.at(statusAt + 1);
        // Program change and channel aftertouch carry one data byte, so d2 stays 0 and no second
        // byte is read.
        const bool twoBytes = kind != 12 && kind != 13;
        const int d2 = twoBytes ? image.at(statusAt + 2) : 0;
        std::string programVoice;
        // A channel outside 1 to 16 gets no voice name and is never used as an index.
        if (kind == 12 && channel >= 1 && channel <= 16) {
            const int32_t msbOffset = m.voice.ChannelMsbOffset[static_cast<size_t>(channel)];
            const int32_t lsbOffset = m.voice.ChannelLsbOffset[static_cast<size_t>(channel)];
            // Offset 0 means no bank select preceded the program change: there
            // is no bank to name, and byte 0 of the image is no bank value.
            if (msbOffset != 0 && lsbOffset != 0) {
                // Bank MSB 0, LSB 112 and program 24 give "000112024".
                const std::string code = Digits3(image.at(msbOffset)) + Digits3(image.at(lsbOffset)) + Digits3(d1);
                // A code the source list lacks leaves programVoice empty, and the line ends after
                // "Program Change: ".
                if (CollectionHasKey(m.catalogue.SourceCollection, code)) {
                    programVoice = m.catalogue.SourceCollection->Item(code) + "    [" + code + "]";
                }
            }
        }
        return DescribeChannelEvent(status, d1, d2, programVoice);
    } catch (const std::exception& error) {
        // A failure while reading or naming is reported, and an empty line with dataLength 0 is
        // returned.
        ReportErrors(ui, error, "GetMidiEvent");
        return {};
    }
}

}  // namespace kantibo
