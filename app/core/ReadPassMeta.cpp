#include <cmath>

#include "core/ReadPassContext.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextCase.h"
#include "foundation/TrackPrimitives.h"
#include "events/DescriberText.h"
#include "events/SequencerDescriber.h"
#include "voices/KeySignatureNames.h"

namespace kantibo {
namespace {

constexpr int32_t kErrDivisionByZero = 11;

bool IsTextType(int type) { return (type >= 0x01 && type <= 0x07) || type == 0x09; }

// Lyrics shown on a keyboard's screen break at blanks; the last character
// stays as it is, since it often ends the word.
void UnderscoreBlanks(TrackPass& p, int64_t textStart) {
    std::string& text = p.cursor.MetaText;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != ' ') continue;
        text[i] = '_';
        p.m.image.FileImage.set(textStart + static_cast<int64_t>(i), '_');
    }
}

void HandleTextEvent(TrackPass& p, int type, int64_t metaStart) {
    KantiboModule1& m = p.m;
    ReadPassTables& tables = m.tables;
    // Textdata reports a text running past the image itself; the walk
    // refuses such an event first so the failure is reported once, as the
    // pass's.
    ReadCheckedLength(m.image.FileImage, metaStart + 2);
    Textdata(m.image.FileImage, p.cursor, p.ui);
    const int64_t textStart = p.cursor.ReadPos + 3;
    // The names and lyrics the windows show end at a NUL; markers keep every
    // byte, since a section is found again by its marker's text.
    auto shown = [&p] { return TextBeforeNul(p.cursor.MetaText); };
    switch (type) {
    case 0x01:
        if (m.options.KarToMid == 0) {
            tables.TextEventText.push_back(shown());
            tables.TextEventPos.push_back(p.Position());
        } else if (m.options.KarToMid == 1) {
            m.image.FileImage.set(metaStart + 1, 0x05);
            tables.LyricText.push_back(shown());
            tables.LyricPos.push_back(p.Position());
        }
        break;
    case 0x02: m.song.CopyrightText = shown(); break;
    case 0x03: m.song.SongName = shown(); break;
    case 0x05:
        if (m.player.UnderscoreLyrics) UnderscoreBlanks(p, textStart);
        tables.LyricText.push_back(shown());
        tables.LyricPos.push_back(p.Position());
        break;
    case 0x06:
        p.LastMarkerText = p.cursor.MetaText;
        m.style.MarkerList.push_back(p.EventPosition() + ";" + p.cursor.MetaText);
        break;
    default: break;
    }
}

void RequireDataLength(int64_t length, int64_t needed, const char* what) {
    if (length < needed) {
        throw RuntimeError(kErrSubscript, std::string(what) + " event with " + std::to_string(length) + " data bytes");
    }
}

void HandleTempo(TrackPass& p, int64_t dataStart, int64_t length) {
    RequireDataLength(length, 3, "Tempo");
    const ByteImage& image = p.m.image.FileImage;
    const int64_t microseconds = (image.at(dataStart) << 16) | (image.at(dataStart + 1) << 8) | image.at(dataStart + 2);
    if (microseconds == 0) throw RuntimeError(kErrDivisionByZero, "Division by zero (a tempo of 0 microseconds)");
    const auto bpm = static_cast<int32_t>(RoundHalfEven(60000000.0 / static_cast<double>(microseconds)));
    ReadPassTables& tables = p.m.tables;
    tables.TempoValue.push_back(bpm);
    tables.TempoOffset.push_back(static_cast<int32_t>(dataStart));
    tables.TempoPosition.push_back(p.TicksPerMeasure < 1 ? 1.0
                                                         : static_cast<double>(p.AbsoluteTicks) /
                                                               static_cast<double>(p.TicksPerMeasure));
    tables.TempoTime.push_back(p.EventPosition());
    if (p.m.song.TempoBpm == 0) p.m.song.TempoBpm = bpm;
}

// Positions after a change of time signature are reckoned as if the whole
// track had the new one: absolute ticks are not re-based at the change.
void HandleTimeSignature(TrackPass& p, int64_t dataStart, int64_t length) {
    RequireDataLength(length, 2, "Time signature");
    const ByteImage& image = p.m.image.FileImage;
    const int numerator = image.at(dataStart);
    const int power = image.at(dataStart + 1);
    if (power > 14) throw RuntimeError(kErrOverflow, "Time signature denominator 2^" + std::to_string(power));
    if (numerator == 0) throw RuntimeError(kErrDivisionByZero, "Division by zero (a time signature of 0 beats)");
    const int denominator = 1 << power;
    p.m.song.TimeSigDen = denominator;
    p.m.song.TimeSigNum = numerator;
    p.TicksPerMeasure = static_cast<int64_t>(numerator) * 4 * p.PPQN / denominator;
    p.TicksPerBeat = p.TicksPerMeasure / numerator;
}

void HandleKeySignature(TrackPass& p, int64_t dataStart, int64_t length) {
    RequireDataLength(length, 1, "Key signature");
    p.m.song.KeyName = KeyNameForSharps(SignedSharps(p.m.image.FileImage.at(dataStart)));
    p.m.voice.KeySigOffsets.push_back(static_cast<int32_t>(dataStart));
}

void HandleSequencerSpecific(TrackPass& p, int64_t dataStart, int64_t length) {
    const auto bytes = p.m.image.FileImage.span().subspan(static_cast<size_t>(dataStart), static_cast<size_t>(length));
    const std::string text = MakeSysexText(bytes);
    if (!StartsWith(text, "43 7B 01")) return;
    const std::string line = YamahaSequencerInfo(text);
    if (!StartsWith(line, "Chord:")) return;
    p.m.tables.XfChordText.push_back(" " + SysexCharsFrom(line, 9));
    p.m.tables.XfChordPos.push_back(PositionNumberText(p.Position()));
}

void HandleEndOfTrack(TrackPass& p) {
    SongFacts& song = p.m.song;
    song.MeasureCount = static_cast<int32_t>(p.MeasureIndex + 1);
    if (song.MeasureCount == 1 && p.PPQN > 0) song.MeasureCount = static_cast<int32_t>(p.AbsoluteTicks / (4 * p.PPQN));
    if (song.MeasureCount == 0) song.MeasureCount = 1;
    p.Ended = true;
}

}  // namespace

// Every meta event is stepped over by the length it states, so one whose
// stored length differs from the size the file format gives its type does
// not throw the walk out of step.
void HandleMetaEvent(TrackPass& p) {
    ImageState& image = p.m.image;
    const int64_t metaStart = p.cursor.ReadPos;
    const int type = image.FileImage.at(metaStart + 1);
    if (IsTextType(type)) {
        HandleTextEvent(p, type, metaStart);
        p.cursor.ReadPos += 2 + p.cursor.DataLength;
        return;
    }
    const CheckedLength length = ReadCheckedLength(image.FileImage, metaStart + 2);
    p.cursor.ReadPos = static_cast<int32_t>(metaStart + length.bytes - 1);
    p.cursor.DataLength = static_cast<int32_t>(length.value);
    const int64_t dataStart = p.cursor.ReadPos + 3;
    switch (type) {
    case 0x2F: HandleEndOfTrack(p); break;
    case 0x51: HandleTempo(p, dataStart, length.value); break;
    case 0x58: HandleTimeSignature(p, dataStart, length.value); break;
    case 0x59: HandleKeySignature(p, dataStart, length.value); break;
    case 0x7F: HandleSequencerSpecific(p, dataStart, length.value); break;
    default: break;
    }
    p.cursor.ReadPos += 2 + p.cursor.DataLength;
}

}  // namespace kantibo
