/*
 * Walks the single track of the loaded file's image event by event and builds one EventRow per
 * event. Meta events are described here, while SysEx and channel events are handed to the other
 * describers. Every read goes through TrackBytes, whose bounds check turns a damaged track into a
 * thrown error that getMidiList reports while keeping the rows read so far. The position pos
 * follows one convention throughout: each step leaves it on the last byte it consumed, and the
 * next step first advances it. A Walk carries the tick total, the measure length and the current
 * denominator from one event to the next.
 */
#include "events/EventList.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "foundation/PositionText.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextCase.h"
#include "foundation/Windows1252Text.h"
#include "events/ChannelEventDescriber.h"
#include "events/DescriberText.h"
#include "events/SequencerDescriber.h"
#include "events/SysexDescriber.h"
#include "voices/KeySignatureNames.h"

namespace kantibo {
namespace {

// Error 11 is thrown for a tempo of 0 or a time-signature numerator of 0 instead of dividing by
// them.
constexpr int kErrDivisionByZero = 11;

// The bytes of the image with the one bounds check every read goes through:
// a damaged track ends the walk with error 9, never a read past the buffer.
class TrackBytes {
public:
    explicit TrackBytes(const ByteImage& image) : bytes_(image.span()) {}

    uint8_t at(int64_t index) const {
        if (index < 0 || index >= static_cast<int64_t>(bytes_.size())) throw RuntimeError(kErrSubscript);
        return bytes_[static_cast<size_t>(index)];
    }
    // The variable-length quantity that begins at pos; pos is left on its
    // last byte. More than four bytes cannot be a length of this format.
    int64_t varLen(int64_t& pos) const {
        int64_t value = 0;
        // Seven bits per byte, most significant first: the bytes 81 00 give 1 * 128 + 0 = 128, and
        // pos ends on the 00; a fourth byte that still has its top bit set throws.
        for (int count = 1;; ++count, ++pos) {
            const uint8_t byte = at(pos);
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return value;
            if (count == 4) throw RuntimeError(kErrOverflow);
        }
    }
    std::string text(int64_t from, int64_t count) const {
        // Only the last byte of the range is checked; a count of 0 reads nothing and checks
        // nothing.
        if (count > 0) at(from + count - 1);
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + from, static_cast<size_t>(count));
    }
    std::span<const uint8_t> slice(int64_t from, int64_t count) const {
        if (count > 0) at(from + count - 1);
        // The byte before `from` is checked as well, so even an empty slice has to start inside
        // the image or just past its last byte.
        at(from - 1);
        return bytes_.subspan(static_cast<size_t>(from), static_cast<size_t>(count));
    }

private:
    std::span<const uint8_t> bytes_;
};

// Only these types are shown as text behind a label; nullptr sends any other type on to the
// fixed-layout cases of DescribeMeta.
const char* TextMetaLabel(uint8_t type) {
    switch (type) {
    case 0x01: return "Text Event: ";
    case 0x02: return "Copyright: ";
    case 0x03: return "StyleName: ";
    case 0x04: return "Track Instrument Name: ";
    case 0x05: return "Lyric: ";
    case 0x06: return "MARKER:";
    case 0x07: return "Cue Point: ";
    case 0x09: return "MidiPort: ";
    default: return nullptr;
    }
}

// Data bytes of the system common and real-time statuses, which cannot
// stand in a file but are stepped over whole when a damaged one holds them.
int SystemMessageLength(uint8_t status) {
    switch (status) {
    case 0xF1: case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;
    }
}

// State carried from event to event. The first time signature fills in the measure and beat
// lengths. measure, beat and tick keep the last computed position, so every row before that
// signature gets measure 0.
struct Walk {
    int64_t totalTicks = 0;
    int64_t ticksPerMeasure = 0;
    int64_t ticksPerBeat = 0;
    int32_t currentDenominator = 0;
    bool measureLengthFixed = false;
    int64_t measure = 0;  // 0 until a position has been computed
    int64_t beat = 0;
    int64_t tick = 0;
};

class HourglassWhile {
public:
    // The busy cursor stays on for the whole walk; when getMidiList returns, the destructor clears
    // the second progress bar and turns the cursor off, whether the walk finished or an error was
    // reported.
    explicit HourglassWhile(UiPort& ui) : ui_(ui) { ui_.SetBusyCursor(true); }
    ~HourglassWhile() {
        ui_.SetProgress2(0);
        ui_.SetBusyCursor(false);
    }
    HourglassWhile(const HourglassWhile&) = delete;
    HourglassWhile& operator=(const HourglassWhile&) = delete;

private:
    UiPort& ui_;
};

// The variable-length length of a meta event at pos + 2; pos moves on by
// its bytes past the first, so the data begins at pos + 3.
int64_t MetaLength(const TrackBytes& bytes, int64_t& pos) {
    // Example: with FF at 100, a one-byte length at 102 leaves pos at 100 and the data at 103; a
    // two-byte length 81 00 at 102..103 moves pos to 101, so pos + 3 is still the first data byte,
    // 104.
    int64_t lengthPos = pos + 2;
    const int64_t length = bytes.varLen(lengthPos);
    pos = lengthPos - 2;
    return length;
}

// A meta event with pos on its FF: the description; pos ends on its last byte.
std::string DescribeMeta(const TrackBytes& bytes, const ByteImage& image, Walk& walk, int64_t& pos, bool& endOfTrack) {
    const uint8_t type = bytes.at(pos + 1);
    if (const char* label = TextMetaLabel(type)) {
        const int64_t length = MetaLength(bytes, pos);
        const std::string text = bytes.text(pos + 3, length);
        // pos + 2 + length is the last data byte, which is where the caller expects pos to end.
        pos += 2 + length;
        return label + TextBeforeNul(text);
    }
    // Checks that the last data byte of a fixed-size meta exists; the file's own length byte at
    // pos + 2 is not read, and the type's fixed length is used instead.
    auto fixed = [&](int length) { bytes.at(pos + 2 + length); };
    std::string description;
    int length = 0;
    switch (type) {
    case 0x00:
        fixed(2);
        length = 2;
        // A sequence number is unsigned: 32768 and above are valid.
        description = "Sequence Number: " + NumberText((bytes.at(pos + 3) << 8) | bytes.at(pos + 4));
        break;
    case 0x20:
        fixed(1);
        length = 1;
        description = "Midi Channel Prefix: " + NumberText(bytes.at(pos + 3));
        break;
    case 0x21:
        fixed(1);
        length = 1;
        description = "MidiPort: " + NumberText(bytes.at(pos + 3));
        break;
    case 0x51: {
        fixed(3);
        length = 3;
        const int32_t micros = (bytes.at(pos + 3) << 16) | (bytes.at(pos + 4) << 8) | bytes.at(pos + 5);
        if (micros == 0) throw RuntimeError(kErrDivisionByZero, "Division by zero");
        // 500,000 microseconds per quarter note give 120.0; once a time signature has set
        // denominator 8, this becomes 120 * 8 / 4 = 240, and then it is floored.
        float tempo = 60000000.0f / static_cast<float>(micros);
        if (walk.currentDenominator != 0) tempo = tempo * static_cast<float>(walk.currentDenominator) / 4.0f;
        description = "Tempo: " + NumberText(static_cast<int64_t>(std::floor(tempo)));
        break;
    }
    case 0x54:
        fixed(5);
        length = 5;
        description = "SMPTE Offset";
        break;
    case 0x58: {
        fixed(4);
        length = 4;
        const int numerator = bytes.at(pos + 3);
        const int power = bytes.at(pos + 4);
        // Powers above 14 are refused with an overflow error; 14 gives a denominator of 16384.
        if (power > 14) throw RuntimeError(kErrOverflow);
        walk.currentDenominator = 1 << power;
        // Only the first time signature sets the measure and beat lengths; later ones change only
        // the denominator that later tempo texts use.
        if (!walk.measureLengthFixed) {
            if (numerator == 0) throw RuntimeError(kErrDivisionByZero, "Division by zero");
            walk.measureLengthFixed = true;
            // The division is read from the file header, bytes 12 and 13.
            const int division = (image.at(12) << 8) | image.at(13);
            // A time-code division (top bit set) counts frames, not beats:
            // such a file has no measures, so no positions are shown.
            if (division < 0x8000) {
                // Quarter notes per measure times ticks per quarter: 4/4 at division 480 gives 4 /
                // 4 / 0.25 * 480 = 1920 ticks a measure and 480 a beat, while 6/8 gives 1440 and
                // 240.
                walk.ticksPerMeasure = RoundHalfEven(static_cast<double>(numerator) / walk.currentDenominator / 0.25 *
                                                     division);
                walk.ticksPerBeat = walk.ticksPerMeasure / numerator;
            }
        }
        description = "Time Signature: " + NumberText(numerator) + "/" + NumberText(walk.currentDenominator);
        break;
    }
    case 0x59:
        fixed(2);
        length = 2;
        description = "Key Signature: " + KeySignatureText(bytes.at(pos + 3));
        break;
    case 0x7F: {
        const int64_t count = MetaLength(bytes, pos);
        // Sequencer-specific data is described from the same hex text that SysEx uses.
        description = YamahaSequencerInfo(MakeSysexText(bytes.slice(pos + 3, count)));
        pos += 2 + count;
        return description;
    }
    case 0x2F:
        // Its length byte is taken to be 0, so pos + 2 leaves pos on that byte.
        endOfTrack = true;
        description = "End of Track";
        break;
    default: {
        // Any other meta type is stepped over after its data is bounds-checked, and it still gives
        // a row, with an empty description.
        const int64_t count = MetaLength(bytes, pos);
        bytes.slice(pos + 3, count);
        pos += 2 + count;
        return {};
    }
    }
    pos += 2 + length;
    return description;
}

}  // namespace

const char* EventClassText(EventClass kind) {
    switch (kind) {
    case EventClass::Midi: return "Midi Event";
    case EventClass::Sysex: return "Sysex Command";
    case EventClass::Meta: return "Metadata";
    }
    return "";
}

std::string EventRowCell(const EventRow& row, int column) {
    switch (column) {
    case 0: {
        char id[16];
        std::snprintf(id, sizeof id, "%06d", row.offset);
        return id;
    }
    case 1: return std::to_string(row.delay);
    case 2: return row.measure > 0 ? PositionText(row.measure, row.beat, row.tick) : std::string("1:01:000");
    case 3: return row.channel > 0 ? std::to_string(row.channel) : std::string();
    case 4: return EventClassText(row.kind);
    case 5: return row.command;
    default: return {};
    }
}

std::string KeySignatureText(uint8_t sharpsByte) {
    const int sharps = SignedSharps(sharpsByte);
    for (const auto& key : kKeySignatureNames)
        if (key.sharps == sharps) return std::string(key.name);
    return std::to_string(sharpsByte);
}

std::vector<EventRow> getMidiList(KantiboModule1& m, UiPort& ui) {
    std::vector<EventRow> rows;
    HourglassWhile hourglass(ui);
    try {
        const ByteImage& image = m.image.FileImage;
        const TrackBytes bytes(image);
        // The header takes indices 0..13 and the track chunk's ID and length take 14..21. pos
        // starts on the length's last byte, so the loop's first step moves it to the first delta
        // time, at 22.
        int64_t pos = 21;
        const int64_t trackLength = static_cast<int64_t>(image.be32(18));
        m.image.TrackLength = static_cast<int32_t>(trackLength);
        // No event is shorter than two bytes; what is reserved but not used
        // is never touched.
        rows.reserve(static_cast<size_t>(std::min<int64_t>(trackLength, image.size()) / 2 + 1));
        // About twenty progress steps: a 2,000-byte track steps every 100 bytes, and a track
        // shorter than 10 bytes rounds to 0, which is raised to 1.
        const int64_t progressStep = std::max<int64_t>(1, RoundHalfEven(static_cast<double>(trackLength) / 20));
        int64_t progressCount = 0;
        ui.SetProgress2(0);

        Walk walk;
        int runningStatus = 0;
        // The track ends at index 21 + trackLength, so the loop runs while at least four bytes
        // remain after pos, as many as a delta time 00 plus FF 2F 00; a track without an End of
        // Track stops here.
        const int64_t lastStart = trackLength + 18;
        while (pos < lastStart) {
            // The bar moves at most one step per event, so an event that spans several steps
            // leaves the bar behind until later events catch it up.
            if (pos / progressStep > progressCount) {
                ui.SetProgress2(static_cast<int>(progressCount));
                ++progressCount;
            }
            EventRow row;
            ++pos;
            row.offset = static_cast<int32_t>(pos);
            const int64_t delta = bytes.varLen(pos);
            row.delay = static_cast<int32_t>(delta);
            walk.totalTicks += delta;
            // Example: with 1920 ticks a measure and 480 a beat, a total of 4050 ticks gives
            // measure 3, a rest of 210, beat 1 and tick 210.
            if (walk.ticksPerMeasure > 0 && walk.ticksPerBeat > 0) {
                const int64_t measure = walk.totalTicks / walk.ticksPerMeasure;
                const int64_t rest = walk.totalTicks - measure * walk.ticksPerMeasure;
                const int64_t beat = rest / walk.ticksPerBeat;
                walk.measure = measure + 1;
                walk.beat = beat + 1;
                walk.tick = rest - beat * walk.ticksPerBeat;
            }

            ++pos;
            int status = bytes.at(pos);
            bool running = false;
            // A data byte in place of a status reuses the last channel status; system statuses
            // neither set it nor clear it. A data byte before any channel status gives status 0,
            // which lands in the channel branch as kind 0 with no description.
            if (status < 0x80) {
                status = runningStatus;
                running = true;
            } else if (status < 0xF0) {
                runningStatus = status;
            }

            bool endOfTrack = false;
            if (status == 0xFF) {
                row.kind = EventClass::Meta;
                row.command = DescribeMeta(bytes, image, walk, pos, endOfTrack);
            } else if (status == 0xF0) {
                row.kind = EventClass::Sysex;
                // pos moves onto the length, the data starts right after it, and pos ends on the
                // data's last byte; the text covers the bytes after F0.
                ++pos;
                const int64_t count = bytes.varLen(pos);
                const std::string text = MakeSysexText(bytes.slice(pos + 1, count));
                pos += count;
                row.command = GetSysex(ui, text);
            } else if (status > 0xF0) {
                // Escaped data (F7) carries its length like SysEx; the other
                // system statuses their fixed data bytes.
                row.kind = EventClass::Midi;
                if (status == 0xF7) {
                    ++pos;
                    const int64_t count = bytes.varLen(pos);
                    bytes.slice(pos + 1, count);
                    pos += count;
                } else {
                    // pos ends on the last data byte, and bytes.at checks that this byte exists.
                    pos += SystemMessageLength(static_cast<uint8_t>(status));
                    bytes.at(pos);
                }
            } else {
                row.kind = EventClass::Midi;
                row.channel = static_cast<int8_t>(status % 16 + 1);
                // Under running status pos sits on the first data byte; stepping back one keeps
                // the data at pos + 1 onward, just as it is after a status byte.
                if (running) --pos;
                const int kind = status / 16;
                if (kind >= 8) {
                    // Program change (C) and channel pressure (D) carry one data byte and the
                    // other kinds two; the last data byte is checked before the describer reads
                    // it.
                    const int dataLength = (kind == 12 || kind == 13) ? 1 : 2;
                    bytes.at(pos + dataLength);
                    row.command = GetMidiEvent(m, ui, pos, status, row.channel).text;
                    pos += dataLength;
                }
            }
            // Descriptions quote the file's own texts and the voice lists'
            // names, both in the files' code page.
            row.command = Utf8FromWindows1252(row.command);
            // A measure beyond the row's int32 range is refused with an overflow error instead of
            // being truncated.
            if (walk.measure > INT32_MAX) throw RuntimeError(kErrOverflow);
            row.measure = static_cast<int32_t>(walk.measure);
            row.beat = static_cast<int32_t>(walk.beat);
            row.tick = static_cast<int32_t>(walk.tick);
            rows.push_back(std::move(row));
            // The End of Track row is stored before the walk stops; no bytes after it are read.
            if (endOfTrack) break;
        }
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "getMidiList");
    }
    return rows;
}

}  // namespace kantibo
