// The "xfToLyrics" mode of the track rebuilder: XF chord events become
// lyrics, so a keyboard's lyric screen shows the chords, and the key of the
// song is named in a lyric of its own.

#include <array>
#include <optional>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "core/TrackRebuilder.h"
#include "core/TrackRebuilderContext.h"
#include "events/DescriberText.h"
#include "events/SequencerDescriber.h"

namespace kantibo {
namespace {

// The key a key signature names by its count of sharps (negative: flats),
// and the semitones that take it to C.
struct KeyLyricRow {
    int sharps;
    const char* name;
    int16_t shiftToC;
};

constexpr std::array<KeyLyricRow, 12> kKeyLyricRows = {{
    {-5, "Db", 1},
    {-4, "Ab", -4},
    {-3, "Eb", 3},
    {-2, "Bb", -2},
    {-1, "F", 5},
    {0, "C", 0},
    {1, "G", -5},
    {2, "D", 2},
    {3, "A", -3},
    {4, "E", 4},
    {5, "B", -1},
    {6, "F#", 6},
}};

// Semitones above C of the notes C to B of an XF root.
constexpr std::array<int, 7> kNaturalSemitones = {0, 2, 4, 5, 7, 9, 11};
// The XF root code of each semitone above C, spelt with flats but F sharp.
constexpr std::array<int, 12> kRootCodeOfSemitone = {31, 22, 32, 23, 33, 34, 44, 35, 26, 36, 27, 37};

// "C/E" reads "ConE" on a keyboard's lyric screen.
std::string SlashToOn(const std::string& chord) {
    const size_t slash = chord.find('/');
    if (slash == std::string::npos) return chord;
    return chord.substr(0, slash) + "on" + chord.substr(slash + 1);
}

// Moves the root byte n of the hex text (two digits at characters 3n-2 and
// 3n-1, read as a decimal code) down by the shift.
void TransposeRootInText(std::string& text, int n, int16_t shift) {
    const size_t at = static_cast<size_t>(3 * (n - 1));
    if (text.size() < at + 2) return;
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return;
    const int code = TransposeChord((high - '0') * 10 + (low - '0'), shift);
    text[at] = static_cast<char>('0' + code / 10);
    text[at + 1] = static_cast<char>('0' + code % 10);
}

// "(" chord ")" for the hex text of an XF chord event, or "" when the
// describer finds no chord in it.
std::string ChordText(std::string text, int16_t shift, bool convertToKeyC) {
    if (convertToKeyC) {
        TransposeRootInText(text, 4, shift);
        if (HexByte(text, 6) != "7F") TransposeRootInText(text, 6, shift);
    }
    const std::string line = YamahaSequencerInfo(text);
    if (!StartsWith(line, "Chord:")) return "";
    return "(" + SysexCharsFrom(line, 9) + ")";
}

// A delta time at `at` read without going past the image; nothing when it
// runs off the end.
std::optional<uint32_t> DeltaTimeAt(const ByteImage& image, int64_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (!image.contains(at + i)) return std::nullopt;
        const uint8_t b = image.at(at + i);
        value = (value << 7) | (b & 0x7Fu);
        if (!(b & 0x80)) return value;
    }
    return std::nullopt;
}

int SignedByte(uint8_t value) { return value < 128 ? value : value - 256; }

}  // namespace

int TransposeChord(int code, int16_t shift) {
    const int accidental = code / 10;
    const int note = code % 10;
    if (code < 0 || accidental > 6 || note < 1 || note > 7) return code;
    const int semitone = kNaturalSemitones[static_cast<size_t>(note - 1)] + accidental - 3;
    const int moved = ((semitone - shift) % 12 + 12) % 12;
    return kRootCodeOfSemitone[static_cast<size_t>(moved)];
}

std::string XfChordAfter(const ByteImage& image, int64_t position, int16_t shift, bool convertToKeyC) {
    if (DeltaTimeAt(image, position) != 0u) return "";
    int64_t at = position;
    while (image.at(at) & 0x80) ++at;
    at += 1;
    if (!image.contains(at + 1) || image.at(at) != 0xFF || image.at(at + 1) != 0x7F) return "";
    const VarLen length = ReadVarLenAt(image, at + 2);
    const std::string text = HexText(image, at + 2 + length.bytes, length.value);
    if (!StartsWith(text, "43 7B 01")) return "";
    return ChordText(text, shift, convertToKeyC);
}

std::string GetXF(const KantiboModule1& m, UiPort& ui, int32_t position, int16_t shift, bool convertToKeyC) {
    try {
        return XfChordAfter(m.image.FileImage, position, shift, convertToKeyC);
    } catch (const RuntimeError& error) {
        ReportErrors(ui, error, "GetXF");
        return "";
    }
}

// A lyric followed at the same instant by an XF chord takes the chord in
// front of its text; the chord then gets no lyric of its own.
void RebuildLyric(TrackRebuild& r, int64_t eventStart, int64_t dataStart, int64_t length, int64_t eventEnd) {
    const std::string chord = XfChordAfter(r.in, eventEnd, r.shiftToC, r.convertToKeyC);
    if (chord.empty()) {
        r.copy(eventStart, eventEnd - eventStart);
        return;
    }
    r.putLyric(SlashToOn(chord) + r.in.text(dataStart, length));
    r.chordLyricWritten = true;
    r.chordTakenByLyric = true;
}

void AddChordLyric(TrackRebuild& r, int64_t dataStart, int64_t length) {
    const bool taken = r.chordTakenByLyric;
    r.chordTakenByLyric = false;
    if (taken) return;
    const std::string text = HexText(r.in, dataStart, length);
    if (!StartsWith(text, "43 7B 01")) return;
    const std::string chord = ChordText(text, r.shiftToC, r.convertToKeyC);
    if (chord.empty()) return;
    r.putVarLen(0);
    r.putLyric(SlashToOn(chord));
    r.chordLyricWritten = true;
}

// The first key signature names the key in a lyric, followed by a lyric
// holding a line feed; its key also sets how far "Convert to Key C" moves
// the chords after it.
void AddKeyLyric(TrackRebuild& r, int64_t dataStart, int64_t length) {
    const char* name = "";
    int16_t shift = 0;
    if (length >= 1) {
        const int sharps = SignedByte(r.in.at(dataStart));
        for (const auto& row : kKeyLyricRows) {
            if (row.sharps == sharps) {
                name = row.name;
                shift = row.shiftToC;
            }
        }
    }
    r.shiftToC = shift;
    std::string text = std::string("key:") + name;
    if (r.convertToKeyC) text += " transpose " + std::to_string(shift) + " ";
    r.putVarLen(0);
    r.putLyric(text);
    r.putVarLen(0);
    r.putLyric("\n");
    r.keyLyricWritten = true;
}

}  // namespace kantibo
