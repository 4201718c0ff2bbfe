/*
 * Builds the track bytes for each kind of event, makes the events through the file's pool and
 * hands them to the file's insert queue with a tie rule. Each insert runs its checks first and
 * then makes its events through a NewEvents guard, which destroys them again if the insert stops
 * before they are queued; once queued, they belong to the queue. Notes link their note on and note
 * off as partners, and parameter groups keep their later controllers in the first event's extra
 * data, so a later deletion can find the whole set. Tempo inserts also add to the file's tempo
 * map.
 */
#include "InsertFamily.h"

#include <climits>
#include <cstring>

#include "InsertControllerTable.h"
#include "KeyNames.h"
#include "SysexBytes.h"
#include "VarLen.h"

namespace qz {
namespace {

// The events one insert makes: destroyed again unless all of them are queued.
class NewEvents {
public:
    // Four is the most any insert here makes: an absolute parameter group has its head, the
    // parameter LSB and the data MSB and LSB.
    explicit NewEvents(MIDIFile& file) : file_(file) { made_.reserve(4); }
    // Any event still listed here was never queued, so it goes back to the pool; after a queue
    // call the list is empty and nothing is destroyed.
    ~NewEvents() {
        for (Mev* event : made_) file_.pool.destroy(event);
    }
    // A copy would leave two guards destroying the same events.
    NewEvents(const NewEvents&) = delete;
    NewEvents& operator=(const NewEvents&) = delete;

    // Each event is recorded as soon as it exists, so a failure later in the insert still gives it
    // back to the pool.
    Mev* make(uint32_t type, int32_t time, std::span<const uint8_t> bytes) {
        Mev* event = file_.NewEvent(type, time, bytes);
        made_.push_back(event);
        return event;
    }

    // Queues the events in the order they were made, each with the tie rule.
    uint32_t queue(bool first) {
        // Reserving first means the adds below need no allocation, so the loop cannot stop halfway
        // with some events queued and the rest still held here.
        file_.queued.reserve(made_.size());
        for (Mev* event : made_) file_.queued.add(event, first, file_.events);
        // Clearing hands ownership to the queue; without it the destructor would destroy events
        // the queue still holds.
        made_.clear();
        return QZ_ERR_NONE;
    }
    // Used here only by the sequence number insert, which goes ahead of every event of its time
    // whatever the tie rule.
    uint32_t queueBeforeItsTime() {
        file_.queued.reserve(made_.size());
        for (Mev* event : made_) file_.queued.addBeforeItsTime(event);
        made_.clear();
        return QZ_ERR_NONE;
    }

private:
    MIDIFile& file_;
    std::vector<Mev*> made_;
};

// Keeps the low seven bits, the range of a data byte: 200 becomes 72 and -1 becomes 127.
uint8_t Seven(int32_t value) { return static_cast<uint8_t>(value & 0x7F); }
// ORs the channel into the low four bits of the message kind: 0x90 with channel 3 gives 0x93, and
// the mask keeps a channel above 15 out of the kind bits.
uint8_t Status(int kind, int32_t channel) { return static_cast<uint8_t>(kind | (channel & 0x0F)); }

// One channel message of two or three bytes with the file's tie rule.
uint32_t InsertChannelMessage(MIDIFile& file, uint32_t type, int32_t time, int32_t channel,
                              std::span<const uint8_t> bytes) {
    // The resolution is checked before the channel, so a file without one reports QZ_ERR_NO_PPQN
    // whatever the channel.
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    if (!ValidChannel(channel)) return QZ_ERR_INVALID_PARAM;
    NewEvents events(file);
    events.make(type, time, bytes)->channel = channel;
    return events.queue(file.tieFirst);
}

// Has no checks of its own: its callers do theirs before calling.
uint32_t InsertMeta(MIDIFile& file, uint32_t type, int32_t time, std::span<const uint8_t> bytes) {
    NewEvents events(file);
    events.make(type, time, bytes);
    return events.queue(file.tieFirst);
}

// Maps the six listed text types to their meta bytes; any other type gets 0x07.
uint8_t MetaByteOf(uint32_t textType) {
    switch (textType) {
        case QZ_TEXT: return 0x01;
        case QZ_COPYRIGHT: return 0x02;
        case QZ_SONG_TRACK_NAME: return 0x03;
        case QZ_INSTRUMENT: return 0x04;
        case QZ_LYRIC: return 0x05;
        case QZ_MARKER: return 0x06;
        default: return 0x07;  // QZ_CUE_POINT
    }
}

// The kind and sub-kind a Yamaha meta insert requires after the 0x43; -1
// for none.
struct YamahaKind {
    int kind;
    int sub;
};
// Any type not listed, QZ_OTHER_YAMAHA_META among them, gets -1, so only the 0x43 is checked for
// it.
YamahaKind RequiredYamahaKind(uint32_t type) {
    switch (type) {
        case QZ_SCORE_START_BAR: return {0x73, 10};
        case QZ_KEYBOARD_VOICE: return {0x73, 13};
        case QZ_XF_VERSION_ID: return {0x7B, 0};
        case QZ_REHEARSAL_MARK: return {0x7B, 2};
        case QZ_PHRASE_MARK: return {0x7B, 3};
        case QZ_MAX_PHRASE_MARK: return {0x7B, 4};
        case QZ_FINGERING_NUMBER: return {0x7B, 5};
        case QZ_GUIDE_TRACK_FLAG: return {0x7B, 12};
        case QZ_GUITAR_INFORMATION_FLAG: return {0x7B, 16};
        case QZ_CHORD_VOICING_FOR_GUITAR: return {0x7B, 18};
        case QZ_LYRICS_BITMAP: return {0x7B, 33};
        default: return {-1, -1};  // QZ_OTHER_YAMAHA_META
    }
}

// A sequencer-specific meta (0xFF 0x7F, a length that matches what follows)
// whose data start with Yamaha's 0x43 and, where the type asks for them, the
// kind and sub-kind bytes.
bool IsYamahaMetaOf(uint32_t type, const unsigned char* bytes, int32_t length) {
    // Four bytes is the shortest meta that can pass: 0xFF, 0x7F, a one-byte length and the 0x43.
    if (!bytes || length < 4 || bytes[0] != 0xFF || bytes[1] != 0x7F) return false;
    // The length field starts after 0x7F and is decoded within the caller's bytes.
    const VarLen size = DecodeVarLen(bytes + 2, bytes + length, 4);
    if (size.status != VarLenStatus::Ok) return false;
    // data indexes the first byte after the length field. Example: FF 7F 04 43 7B 00 01 with
    // length 7 has a one-byte length, so data is 3 and the declared 4 equals 7 - 3; for
    // QZ_XF_VERSION_ID, bytes 4 and 5 must then be 0x7B and 0.
    const int32_t data = 2 + size.size;
    if (data >= length || bytes[data] != 0x43 || size.value != static_cast<uint32_t>(length - data)) return false;
    const YamahaKind required = RequiredYamahaKind(type);
    if (required.kind < 0) return true;
    // The kind and the sub-kind take the two bytes after the 0x43, so both must lie inside the
    // length.
    return data + 2 < length && bytes[data + 1] == required.kind && bytes[data + 2] == required.sub;
}

}  // namespace

bool ValidChannel(int32_t channel) { return channel >= 0 && channel < 16; }

// 60000000 / 4 is the largest count of microseconds three bytes hold.
bool ValidTempo(int64_t beatsPerMinute) { return beatsPerMinute >= 4 && beatsPerMinute <= 60000000; }

uint32_t CheckSmpteOffset(int32_t hours, int32_t minutes, int32_t seconds, int32_t frames, int32_t fractions) {
    // Hours share their byte with the frame rate bits; anything above a byte
    // would lose bits.
    const bool valid = hours >= 0 && hours <= 255 && minutes >= 0 && minutes <= 59 && seconds >= 0 &&
                       seconds <= 59 && frames >= 0 && frames <= 29 && fractions >= 0 && fractions <= 99;
    return valid ? QZ_ERR_NONE : QZ_ERR_BAD_SMPTE_OFFSET;
}

// Expects values that CheckSmpteOffset has passed; each cast keeps the low byte, which holds every
// checked value, hours up to 255 included. The 0x05 counts the five data bytes.
std::array<uint8_t, 8> SmpteOffsetBytes(int32_t hours, int32_t minutes, int32_t seconds, int32_t frames,
                                        int32_t fractions) {
    return {0xFF,
            0x54,
            0x05,
            static_cast<uint8_t>(hours),
            static_cast<uint8_t>(minutes),
            static_cast<uint8_t>(seconds),
            static_cast<uint8_t>(frames),
            static_cast<uint8_t>(fractions)};
}

// x & (x - 1) clears the lowest set bit, so only a power of two gives 0: 8 & 7 is 0 and passes, 6
// & 5 is 4 and fails. The denominator is checked first, so a call bad in both reports
// QZ_ERR_INVALID_DENUM.
uint32_t CheckTimeSignature(int32_t numerator, int32_t denominator) {
    if (denominator < 1 || (denominator & (denominator - 1)) != 0) return QZ_ERR_INVALID_DENUM;
    if (numerator < 1 || numerator > 127) return QZ_ERR_INVALID_PARAM;
    return QZ_ERR_NONE;
}

// Example: a two-character text as QZ_MARKER gives FF 06 02 and then the two characters.
std::vector<uint8_t> TextMetaBytes(uint32_t type, std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() + 7);
    bytes.push_back(0xFF);
    bytes.push_back(MetaByteOf(type));
    AppendVarLen(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

uint32_t InsertNote(MIDIFile& file, int32_t time, int32_t length, int32_t key, int32_t channel, int32_t velocity) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    if (!ValidChannel(channel)) return QZ_ERR_INVALID_PARAM;
    // The sum is taken in 64 bits so it cannot overflow before the range check: time INT32_MAX
    // with length 1 gives 2147483648 and is refused.
    const int64_t offTime = int64_t{time} + length;
    if (offTime < INT32_MIN || offTime > INT32_MAX) return QZ_ERR_INVALID_PARAM;
    const uint8_t on[] = {Status(0x90, channel), Seven(key), Seven(velocity)};
    // The note off repeats the note on's key and velocity.
    const uint8_t off[] = {Status(0x80, channel), Seven(key), Seven(velocity)};
    NewEvents events(file);
    Mev* note = events.make(QZ_NOTE, time, on);
    Mev* noteOff = events.make(QZ_NOTE_OFF, static_cast<int32_t>(offTime), off);
    note->channel = noteOff->channel = channel;
    // The partners point at each other, so MarkForDeletion in MIDIFile takes either one with the
    // other.
    note->partner = noteOff;
    noteOff->partner = note;
    // Both go in one queue call, so either both are queued or the guard destroys both.
    return events.queue(file.tieFirst);
}

uint32_t InsertAftertouch(MIDIFile& file, int32_t time, int32_t channel, int32_t key, int32_t pressure) {
    // The channel is checked in InsertChannelMessage before any event is made; the mask in Status
    // keeps the byte well formed until then.
    const uint8_t bytes[] = {Status(0xA0, channel), Seven(key), Seven(pressure)};
    return InsertChannelMessage(file, QZ_AFTERTOUCH, time, channel, bytes);
}

uint32_t InsertController(MIDIFile& file, int32_t time, int32_t channel, uint32_t kind, int32_t value,
                          int32_t number) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    // -1 asks for the number to come from the kind; any other number must fit a data byte.
    if (number < -1 || number > 127) return QZ_ERR_BAD_CONTROLLER;
    // A kind with no controller number in the table is refused.
    if (number == -1) {
        const auto found = InsertControllerNumberOf(kind);
        if (!found) return QZ_ERR_BAD_CONTROLLER;
        number = *found;
    } else {
        // With an explicit number, the kind passed in is replaced by the table's kind for that
        // number, so the two cannot disagree.
        kind = InsertControllerKindOf(number);
    }
    // The number needs no mask: it is 0..127 by now.
    const uint8_t bytes[] = {Status(0xB0, channel), static_cast<uint8_t>(number), Seven(value)};
    return InsertChannelMessage(file, kind, time, channel, bytes);
}

uint32_t InsertParameterGroup(MIDIFile& file, ParameterKind kind, int32_t time, int32_t channel, int32_t parameter,
                              int32_t value, bool absolute) {
    // Only the channel is checked; this insert does not look at the resolution.
    if (!ValidChannel(channel)) return QZ_ERR_INVALID_PARAM;
    const bool rpn = kind == ParameterKind::Rpn;
    const uint8_t status = Status(0xB0, channel);
    // Each part is a controller message on the same channel: the status, the controller number and
    // the low seven bits of the data.
    auto controller = [&](uint8_t number, int32_t data) {
        return std::vector<uint8_t>{status, number, Seven(data)};
    };
    NewEvents events(file);
    // Controllers 101 and 100 carry an RPN's number, 99 and 98 an NRPN's: parameter 300 gives MSB
    // 300 >> 7 = 2 here and LSB 300 & 0x7F = 44 below.
    Mev* group = events.make(rpn ? QZ_RPN : QZ_NRPN, time, controller(rpn ? 101 : 99, parameter >> 7));
    // The head keeps pointers to the other parts, which MarkForDeletion in MIDIFile follows so the
    // group is deleted as one.
    MevExtra& parts = group->ensureExtra();
    parts.parameterLsb = events.make(rpn ? QZ_RPN_LSB : QZ_NRPN_LSB, time, controller(rpn ? 100 : 98, parameter));
    if (absolute) {
        // Data entry uses controllers 6 and 38: value 1000 gives MSB 7 and LSB 104.
        parts.dataMsb = events.make(QZ_DATA_ENTRY_MSB, time, controller(6, value >> 7));
        parts.dataLsb = events.make(QZ_DATA_ENTRY_LSB, time, controller(38, value));
    } else if (value > 0) {
        // Controller 96 takes the amount's low seven bits: 5 gives 5, 130 gives 2.
        parts.increment = events.make(QZ_DATA_INCREMENT, time, controller(96, value));
    } else {
        // A change of 0 is a decrement by 0.
        const auto down = static_cast<int32_t>(-int64_t{value} & 0x7F);
        parts.increment = events.make(QZ_DATA_DECREMENT, time, controller(97, down));
    }
    // The group stands together, in this order, after the events of its time.
    return events.queue(false);
}

uint32_t InsertProgramChange(MIDIFile& file, int32_t time, int32_t channel, int32_t program) {
    const uint8_t bytes[] = {Status(0xC0, channel), Seven(program)};
    return InsertChannelMessage(file, QZ_PROGRAM_CHANGE, time, channel, bytes);
}

uint32_t InsertChannelPressure(MIDIFile& file, int32_t time, int32_t channel, int32_t pressure) {
    const uint8_t bytes[] = {Status(0xD0, channel), Seven(pressure)};
    return InsertChannelMessage(file, QZ_CHANNEL_PRESSURE, time, channel, bytes);
}

uint32_t InsertPitchWheel(MIDIFile& file, int32_t time, int32_t channel, int32_t value) {
    // The 14-bit value goes low seven bits first: 8192 gives 0 and then 64.
    const uint8_t bytes[] = {Status(0xE0, channel), Seven(value), Seven(value >> 7)};
    return InsertChannelMessage(file, QZ_PITCH_WHEEL, time, channel, bytes);
}

uint32_t InsertSysEx(MIDIFile& file, int32_t time, const unsigned char* message) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    std::vector<uint8_t> stored;
    // StoredSysexFromMessage fills stored from the caller's message, and any error it reports is
    // returned before an event exists.
    if (const uint32_t result = StoredSysexFromMessage(message, stored); result != QZ_ERR_NONE) return result;
    return InsertMeta(file, QZ_SYSEX, time, stored);
}

uint32_t InsertSequenceNumber(MIDIFile& file, int32_t number) {
    // A file takes one sequence number; this check runs even before the resolution check.
    if (file.sequenceNumbers > 0) return QZ_ERR_SEQUENCENUMBER;
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    // The number is written in two bytes, high byte first: 258 gives 0x01 0x02, and bits above 16
    // are dropped.
    const uint8_t bytes[] = {0xFF, 0x00, 0x02, static_cast<uint8_t>((number >> 8) & 0xFF),
                             static_cast<uint8_t>(number & 0xFF)};
    NewEvents events(file);
    events.make(QZ_SEQUENCE_NUMBER, 0, bytes);
    // A sequence number leads its track: before everything at time 0, even
    // when the list holds nothing later.
    events.queueBeforeItsTime();
    // Set only after the event is queued, so a failed make leaves the count at 0.
    file.sequenceNumbers = 1;
    return QZ_ERR_NONE;
}

uint32_t InsertTextMeta(MIDIFile& file, uint32_t type, int32_t time, const char* text, int32_t track) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    if (!text) return QZ_ERR_INVALID_PARAM;
    // The text ends at its first NUL.
    const std::string_view chars(text, std::strlen(text));
    // 0x0FFFFFFF is the largest length a four-byte variable-length quantity holds, seven bits per
    // byte.
    if (chars.size() > 0x0FFFFFFF) return QZ_ERR_INVALID_PARAM;
    NewEvents events(file);
    Mev* event = events.make(type, time, TextMetaBytes(type, chars));
    // Only track names and instruments record the track; for other text types the argument is
    // ignored.
    if (type == QZ_SONG_TRACK_NAME || type == QZ_INSTRUMENT) event->track = track;
    return events.queue(file.tieFirst);
}

uint32_t InsertMidiPort(MIDIFile& file, int32_t time, int32_t track, int32_t port) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    // The port keeps its low seven bits, and the track goes on the event.
    const uint8_t bytes[] = {0xFF, 0x21, 0x01, Seven(port)};
    NewEvents events(file);
    events.make(QZ_MIDI_PORT, time, bytes)->track = track;
    return events.queue(file.tieFirst);
}

uint32_t InsertTempo(MIDIFile& file, int32_t time, int32_t beatsPerMinute) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    if (!ValidTempo(beatsPerMinute)) return QZ_ERR_INVALID_PARAM;
    // ValidTempo keeps the divisor nonzero and the result within three bytes: 120 beats per minute
    // give 500000, 0x07A120, written 07 A1 20.
    const int32_t microseconds = 60000000 / beatsPerMinute;
    const uint8_t bytes[] = {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                             static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)};
    NewEvents events(file);
    events.make(QZ_TEMPO, time, bytes);
    // With room reserved before the tempo map changes, the queue call below needs no allocation
    // once the map holds the new entry.
    file.queued.reserve(1);
    // The tempo map gets the entry at once, though the event itself waits in the queue.
    file.tempo.add(time, microseconds);
    return events.queue(file.tieFirst);
}

uint32_t InsertSmpteOffset(MIDIFile& file, int32_t hours, int32_t minutes, int32_t seconds, int32_t frames,
                           int32_t fractions) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    if (const uint32_t result = CheckSmpteOffset(hours, minutes, seconds, frames, fractions); result != QZ_ERR_NONE)
        return result;
    const auto bytes = SmpteOffsetBytes(hours, minutes, seconds, frames, fractions);
    // An SMPTE offset always goes at time 0.
    return InsertMeta(file, QZ_SMPTE_OFFSET, 0, bytes);
}

uint32_t InsertTimeSignature(MIDIFile& file, int32_t time, int32_t numerator, int32_t denominator,
                             int32_t clocksPerClick, int32_t thirtySecondsPerQuarter) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    if (const uint32_t result = CheckTimeSignature(numerator, denominator); result != QZ_ERR_NONE) return result;
    // power is the base-2 logarithm of the denominator: 8 gives 3 and 1 gives 0.
    uint8_t power = 0;
    while ((1 << power) < denominator) ++power;
    const uint8_t bytes[] = {0xFF, 0x58, 0x04, Seven(numerator), power, Seven(clocksPerClick),
                             Seven(thirtySecondsPerQuarter)};
    return InsertMeta(file, QZ_TIME_SIGNATURE, time, bytes);
}

uint32_t InsertKeySignature(MIDIFile& file, int32_t time, const char* key) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    ParsedKey parsed;
    if (!key || ParseKeyName(key, parsed) != QZ_ERR_NONE) return QZ_ERR_KEY;
    // The signed count goes through int8_t, so 3 flats (-3) are stored as 0xFD; the minor byte is
    // 1 or 0.
    const uint8_t bytes[] = {0xFF, 0x59, 0x02, static_cast<uint8_t>(static_cast<int8_t>(parsed.sharpsFlats)),
                             static_cast<uint8_t>(parsed.minor ? 1 : 0)};
    NewEvents events(file);
    Mev* event = events.make(QZ_KEY_SIGNATURE, time, bytes);
    // The event keeps the caller's spelling as its name.
    event->setKeySignature(parsed.sharpsFlats, parsed.minor, key);
    return events.queue(file.tieFirst);
}

uint32_t InsertChord(MIDIFile& file, int32_t time, int32_t root, int32_t type, int32_t bassRoot, int32_t bassType) {
    if (!file.hasResolution()) return QZ_ERR_NO_PPQN;
    // The 0x07 counts the seven bytes from the 0x43 to bassType.
    const uint8_t bytes[] = {0xFF,       0x7F,       0x07,           0x43,          0x7B,
                             0x01,       Seven(root), Seven(type), Seven(bassRoot), Seven(bassType)};
    return InsertMeta(file, QZ_CHORD_NAME, time, bytes);
}

uint32_t InsertYamahaMeta(MIDIFile& file, uint32_t type, int32_t time, const unsigned char* bytes, int32_t length) {
    // Nothing is made until the bytes pass, and they are stored exactly as given, length field
    // included.
    if (!IsYamahaMetaOf(type, bytes, length)) return QZ_ERR_EVENTDATA;
    return InsertMeta(file, type, time, {bytes, static_cast<size_t>(length)});
}

uint32_t InsertRawEvent(MIDIFile& file, int32_t time, const unsigned char* bytes, int32_t length, int32_t channel) {
    // Only null and empty bytes are refused; the bytes and the channel are stored as given.
    if (!bytes || length < 1) return QZ_ERR_INVALID_PARAM;
    NewEvents events(file);
    events.make(QZ_RAW_EVENT, time, {bytes, static_cast<size_t>(length)})->channel = channel;
    return events.queue(file.tieFirst);
}

}  // namespace qz
