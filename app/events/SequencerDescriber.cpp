/*
 * Turns the data bytes of a Yamaha sequencer-specific meta event into one descriptive line.
 * YamahaSequencerInfo first checks byte 1 for 43. Byte 2 then picks the style-file branch or the
 * XF branch, and byte 3 picks the item within it. Any code that matches nothing gives an "Unknown"
 * line with the raw text.
 */
#include "events/SequencerDescriber.h"

#include "events/ChordNames.h"
#include "events/DescriberText.h"

namespace kantibo {
namespace {

// A missing byte counts as 0 where a value is read.
int ValueOrZero(const std::string& text, int n) {
    int value = ByteValue(text, n);
    return value < 0 ? 0 : value;
}

// Letter from the second digit, accidental from the first; a digit outside
// its table adds nothing, and so does a byte the text lacks.
std::string ChordRoot(const std::string& text, int n) {
    std::string code = HexByte(text, n);
    // A byte the text lacks gives no two-digit code, so the root is empty.
    if (code.size() < 2) return {};
    std::string root;
    int letter = ChordDigitValue(code[1]);
    if (letter >= 1 && letter <= 7) root += kChordRootLetters[letter - 1];
    int accidental = ChordDigitValue(code[0]);
    if (accidental >= 0 && accidental <= 6) root += kChordAccidentals[accidental];
    return root;
}

std::string ChordLine(const std::string& text) {
    // Byte 4 holds the root, byte 5 the chord type and byte 6 the bass; a bass byte of 7F means
    // there is no separate bass.
    std::string line = "Chord:  " + ChordRoot(text, 4) + ChordTypeName(HexByte(text, 5));
    if (HexByte(text, 6) != "7F") line += "/" + ChordRoot(text, 6);
    return line;
}

// Bytes from `first` on as characters, up to a 00 byte or the end.
std::string NameFrom(const std::string& text, int first) {
    std::string name;
    for (int n = first;; ++n) {
        int value = ByteValue(text, n);
        // Stops at a 00 byte, or where the text ends, which ByteValue reports as a negative value.
        if (value <= 0) break;
        name += static_cast<char>(value);
    }
    return name.empty() ? "none" : name;
}

std::string StyleFileLine(const std::string& text) {
    const std::string b3 = HexByte(text, 3);
    if (b3 == "0A") {
        const std::string b5 = HexByte(text, 5);
        // The stored number counts from zero, so a byte of 00 is shown as measure 1.
        if (b5 == "04") return "Start Measure Number= " + NumberText(ValueOrZero(text, 6) + 1);
        if (b5 == "05") {
            std::string line = "Tracks: ";
            for (int i = 1; i <= 16; ++i) {
                // Bytes 6 to 21, one for each track, are shown as characters, not as numbers.
                line += std::to_string(i) + "=" + static_cast<char>(ValueOrZero(text, 5 + i)) + " ";
            }
            return line;
        }
        if (b5 == "06") return "Track Offset Volume: " + SysexChars(text, 16, 25);
        return "Unknown Sequencer Specific " + text;
    }
    if (b3 == "0C") return "Style Name: " + NameFrom(text, 5);
    if (b3 == "0D") return "Song Name: " + NameFrom(text, 5);
    return "Unknown Sequencer Specific " + text;
}

std::string XfLine(const std::string& text) {
    const std::string b3 = HexByte(text, 3);
    if (b3 == "01") return ChordLine(text);
    if (b3 == "03") return "Phrase Mark= " + HexByte(text, 4);
    if (b3 == "04") return "Max Phrase Number = " + HexByte(text, 4);
    if (b3 == "0C") {
        return "Melody Track 1 Channel= " + NumberText(ValueOrZero(text, 4)) +
               "  Melody Track 2 Channel= " + NumberText(ValueOrZero(text, 5));
    }
    if (b3 == "21") return "lyrics Bitmap Path= " + SysexCharsFrom(text, 16);
    return "Unknown Sequencer Specific " + text;
}

}  // namespace

std::string YamahaSequencerInfo(const std::string& text) {
    if (HexByte(text, 1) != "43") {
        // Matches the whole text exactly, trailing space included; any other text without 43 at
        // byte 1 gets the generic line.
        if (text == "00 00 41 ") return "Yamaha Specific Sysex enabling kar text display in PSR";
        return "Yamaha Sequencer Specific " + text;
    }
    const std::string b2 = HexByte(text, 2);
    // 73 selects the style-file items and 7B the XF items.
    if (b2 == "73") return StyleFileLine(text);
    if (b2 == "7B") return XfLine(text);
    return "Unknown Sequencer Specific " + text;
}

}  // namespace kantibo
