#include "core/ReadPassContext.h"
#include "foundation/RuntimeError.h"
#include "events/DescriberText.h"
#include "events/SysexDescriber.h"

namespace kantibo {
namespace {

// A byte the message lacks counts as 0.
int32_t ByteOrZero(const std::string& text, int n) {
    const int value = ByteValue(text, n);
    return value < 0 ? 0 : value;
}

// The keyboards announce their instrument and style number in one of three
// message layouts; a later layout that matches overwrites an earlier one.
void ReadStyleNumber(TrackPass& p, const std::string& text) {
    SongFacts& song = p.m.song;
    if (SysexChars(text, 1, 17) == "43 73 01 11 00 16") {
        song.StyleInstrumentId = ByteOrZero(text, 3);
        song.StyleNumber = ByteOrZero(text, 7) * 128 + ByteOrZero(text, 8);
    }
    if (SysexChars(text, 13, 20) == "11 00 16") {
        song.StyleInstrumentId = ByteOrZero(text, 4);
        song.StyleNumber = ByteOrZero(text, 8) * 128 + ByteOrZero(text, 9);
    }
    if (SysexChars(text, 16, 29) == "00 03 04 00 00") {
        song.StyleInstrumentId = ByteOrZero(text, 4);
        song.StyleNumber = ByteOrZero(text, 11) * 128 + ByteOrZero(text, 12);
    }
}

// A malformed chord message names no chord: it is left out of the chord
// list rather than stopping the load with a message box.
void RecordSysexChord(TrackPass& p, const std::string& text) {
    std::string chord;
    try {
        chord = DescribeSysex(text);
    } catch (const RuntimeError&) {
        return;
    }
    p.m.tables.SysexChordText.push_back(" " + chord);
    p.m.tables.SysexChordPos.push_back(PositionNumberText(p.Position()));
}

void AnalyseSysex(TrackPass& p, int64_t dataStart, int64_t length) {
    const auto bytes = p.m.image.FileImage.span().subspan(static_cast<size_t>(dataStart), static_cast<size_t>(length));
    const std::string text = MakeSysexText(bytes);
    CorrectSysex(p, dataStart, length, text);
    if (StartsWith(text, "43 7E 02")) RecordSysexChord(p, text);
    if (SysexChars(text, 1, 17) == "43 10 4C 00 00 7E") p.m.song.XgOnFound = true;
    ReadStyleNumber(p, text);
}

}  // namespace

void HandleSysexEvent(TrackPass& p) {
    ImageState& image = p.m.image;
    const CheckedLength length = ReadCheckedLength(image.FileImage, p.cursor.ReadPos + 1);
    const int64_t dataStart = p.cursor.ReadPos + 1 + length.bytes;
    if (p.AnalyseSysex) AnalyseSysex(p, dataStart, length.value);
    p.cursor.ReadPos = static_cast<int32_t>(dataStart + length.value - 1);
}

}  // namespace kantibo
