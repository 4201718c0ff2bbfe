// The read family: typed values of one event by id, and the iterator. Reads
// never change the file object; texts and byte copies are new blocks.

#include <algorithm>
#include <climits>

#include "ExportSupport.h"
#include "SysexBytes.h"

namespace {

using qz::Mev;
using qz::Put;

// Fetches the event and checks its type (wrongType when it differs).
template <class Accepts, class Body>
uint32_t ReadEvent(MIDIFile* file, int32_t id, Accepts accepts, uint32_t wrongType, Body&& body) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        const Mev* event = f.eventAt(id);
        if (!event) return QZ_ERR_RANGE_EVENTLIST;
        if (!accepts(*event)) return wrongType;
        return body(*event, f);
    });
}

template <class Body>
uint32_t ReadTyped(MIDIFile* file, int32_t id, uint32_t type, Body&& body) {
    return ReadEvent(
        file, id, [type](const Mev& e) { return e.type == type; }, QZ_ERR_BAD_ID, body);
}

uint32_t ReadTextOf(MIDIFile* file, int32_t id, uint32_t type, int32_t* time, char** text) {
    return ReadTyped(file, id, type, [&](const Mev& e, MIDIFile&) -> uint32_t {
        const auto data = e.metaData();
        char* copy = qz::CopyText({reinterpret_cast<const char*>(data.data()), data.size()});
        if (!copy) return QZ_ERR_MEMORY;
        Put(time, e.time);
        if (text) *text = copy; else QZ_Delete(copy);
        return QZ_ERR_NONE;
    });
}

uint32_t HandOutBytes(std::span<const uint8_t> bytes, unsigned char** out, int32_t* length) {
    unsigned char* copy = qz::CopyBytes(bytes);
    if (!copy) return QZ_ERR_MEMORY;
    if (out) *out = copy; else QZ_Delete(copy);
    Put(length, bytes.size());
    return QZ_ERR_NONE;
}

uint32_t ReadYamaha(MIDIFile* file, int32_t id, uint32_t type, int32_t* time, unsigned char** bytes,
                    int32_t* length) {
    return ReadEvent(
        file, id, [type](const Mev& e) { return e.type == type; }, QZ_ERR_EVENTTYPE,
        [&](const Mev& e, MIDIFile&) -> uint32_t {
            const uint32_t result = HandOutBytes(e.bytes(), bytes, length);
            if (result == QZ_ERR_NONE) Put(time, e.time);
            return result;
        });
}

struct GroupValues {
    bool absolute = true;
    int32_t parameter = 0;
    int32_t value = 0;
};

int32_t ThirdByte(const Mev* e) { return e ? e->byte(2) : 0; }

GroupValues ReadGroup(const Mev& group) {
    const qz::MevExtra* parts = group.extra;
    GroupValues values;
    values.parameter = group.byte(2) * 128 + ThirdByte(parts ? parts->parameterLsb : nullptr);
    const Mev* increment = parts ? parts->increment : nullptr;
    values.absolute = increment == nullptr;
    if (values.absolute) {
        values.value = ThirdByte(parts ? parts->dataMsb : nullptr) * 128 + ThirdByte(parts ? parts->dataLsb : nullptr);
    } else {
        values.value = increment->type == QZ_DATA_DECREMENT ? -increment->byte(2) : increment->byte(2);
    }
    return values;
}

uint32_t ReadGroupOf(MIDIFile* file, int32_t id, uint32_t type, int32_t* time, int32_t* channel, bool* absolute,
                     int32_t* parameter, int32_t* value) {
    return ReadTyped(file, id, type, [&](const Mev& e, MIDIFile&) {
        const GroupValues values = ReadGroup(e);
        Put(time, e.time);
        Put(channel, e.channel);
        Put(absolute, values.absolute);
        Put(parameter, values.parameter);
        Put(value, values.value);
        return uint32_t{QZ_ERR_NONE};
    });
}

}  // namespace

extern "C" {

QZ_API uint32_t QZ_ReadEventData(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                 int32_t* length) {
    return ReadEvent(
        file, id, [](const Mev&) { return true; }, QZ_ERR_BAD_ID, [&](const Mev& e, MIDIFile&) -> uint32_t {
            const uint32_t result = HandOutBytes(e.bytes(), bytes, length);
            if (result == QZ_ERR_NONE) Put(time, e.time);
            return result;
        });
}

QZ_API uint32_t QZ_ReadPPQN(MIDIFile* file, int32_t* resolution) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        if (!f.hasResolution()) return QZ_ERR_NO_PPQN;
        Put(resolution, f.resolution());
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_ReadNote(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* key,
                            int32_t* velocity, int32_t* length) {
    return ReadTyped(file, id, QZ_NOTE, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(channel, e.channel);
        Put(key, e.key());
        Put(velocity, e.velocity());
        Put(length, e.noteLength());
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadAftertouch(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* key,
                                  int32_t* pressure) {
    return ReadTyped(file, id, QZ_AFTERTOUCH, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(channel, e.channel);
        Put(key, e.byte(1));
        Put(pressure, e.byte(2));
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadController(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* number,
                                  int32_t* value) {
    return ReadEvent(
        file, id, [](const Mev& e) { return (e.type & QZ_TYPE_MASK) == QZ_CONTROLLER_TYPE; }, QZ_ERR_BAD_ID,
        [&](const Mev& e, MIDIFile&) {
            Put(time, e.time);
            Put(channel, e.channel);
            Put(number, e.controllerNumber());
            Put(value, e.controllerValue());
            return uint32_t{QZ_ERR_NONE};
        });
}

QZ_API uint32_t QZ_ReadRPN(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, bool* absolute,
                           int32_t* parameter, int32_t* value) {
    return ReadGroupOf(file, id, QZ_RPN, time, channel, absolute, parameter, value);
}

QZ_API uint32_t QZ_ReadNRPN(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, bool* absolute,
                            int32_t* parameter, int32_t* value) {
    return ReadGroupOf(file, id, QZ_NRPN, time, channel, absolute, parameter, value);
}

QZ_API uint32_t QZ_ReadProgramChange(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel,
                                     int32_t* program) {
    return ReadTyped(file, id, QZ_PROGRAM_CHANGE, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(channel, e.channel);
        Put(program, e.byte(1));
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadChannelPressure(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel,
                                       int32_t* pressure) {
    return ReadTyped(file, id, QZ_CHANNEL_PRESSURE, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(channel, e.channel);
        Put(pressure, e.byte(1));
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadPitchWheel(MIDIFile* file, int32_t id, int32_t* time, int32_t* channel, int32_t* value) {
    return ReadTyped(file, id, QZ_PITCH_WHEEL, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(channel, e.channel);
        Put(value, e.pitchWheel());
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadSysex(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes, int32_t* length) {
    return ReadTyped(file, id, QZ_SYSEX, [&](const Mev& e, MIDIFile&) -> uint32_t {
        const uint32_t result = HandOutBytes(qz::SysexMessageFromStored(e.bytes()), bytes, length);
        if (result == QZ_ERR_NONE) Put(time, e.time);
        return result;
    });
}

QZ_API uint32_t QZ_ReadSequenceNumber(MIDIFile* file, int32_t id, int32_t* time, int32_t* number) {
    return ReadTyped(file, id, QZ_SEQUENCE_NUMBER, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(number, e.sequenceNumber());
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadText(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_TEXT, time, text);
}
QZ_API uint32_t QZ_ReadCopyright(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_COPYRIGHT, time, text);
}
QZ_API uint32_t QZ_ReadSongTrackName(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_SONG_TRACK_NAME, time, text);
}
QZ_API uint32_t QZ_ReadInstrument(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_INSTRUMENT, time, text);
}
QZ_API uint32_t QZ_ReadLyric(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_LYRIC, time, text);
}
QZ_API uint32_t QZ_ReadMarker(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_MARKER, time, text);
}
QZ_API uint32_t QZ_ReadCuePoint(MIDIFile* file, int32_t id, int32_t* time, char** text) {
    return ReadTextOf(file, id, QZ_CUE_POINT, time, text);
}

QZ_API uint32_t QZ_ReadMidiPort(MIDIFile* file, int32_t id, int32_t* time, int32_t* track, int32_t* port) {
    return ReadTyped(file, id, QZ_MIDI_PORT, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(track, e.track);
        Put(port, e.byte(3));
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadTempo(MIDIFile* file, int32_t id, int32_t* time, int32_t* beatsPerMinute,
                             int32_t* ticksPerSecond) {
    return ReadTyped(file, id, QZ_TEMPO, [&](const Mev& e, MIDIFile& f) {
        const int64_t microseconds = e.tempoMicroseconds();
        const int64_t perSecond = microseconds > 0 ? int64_t{f.resolution()} * 1000000 / microseconds : 0;
        Put(time, e.time);
        Put(beatsPerMinute, e.tempoBpm());
        Put(ticksPerSecond, std::clamp<int64_t>(perSecond, INT32_MIN, INT32_MAX));
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadSmpteOffset(MIDIFile* file, int32_t id, int32_t* hours, int32_t* minutes,
                                   int32_t* seconds, int32_t* frames, int32_t* fractions) {
    return ReadTyped(file, id, QZ_SMPTE_OFFSET, [&](const Mev& e, MIDIFile&) {
        Put(hours, e.byte(3));
        Put(minutes, e.byte(4));
        Put(seconds, e.byte(5));
        Put(frames, e.byte(6));
        Put(fractions, e.byte(7));
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadTimeSignature(MIDIFile* file, int32_t id, int32_t* time, int32_t* numerator,
                                     int32_t* denominator, int32_t* clocksPerClick,
                                     int32_t* thirtySecondsPerQuarter) {
    return ReadTyped(file, id, QZ_TIME_SIGNATURE, [&](const Mev& e, MIDIFile&) {
        Put(time, e.time);
        Put(numerator, e.timeSigNumerator());
        Put(denominator, e.timeSigDenominator());
        Put(clocksPerClick, e.timeSigClocks());
        Put(thirtySecondsPerQuarter, e.timeSigThirtySeconds());
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadKeySignature(MIDIFile* file, int32_t id, int32_t* time, char** key) {
    return ReadTyped(file, id, QZ_KEY_SIGNATURE, [&](const Mev& e, MIDIFile&) -> uint32_t {
        char* copy = qz::CopyText(e.keyName());
        if (!copy) return QZ_ERR_MEMORY;
        Put(time, e.time);
        if (key) *key = copy; else QZ_Delete(copy);
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_ReadChord(MIDIFile* file, int32_t id, int32_t* time, unsigned char* root, unsigned char* type,
                             unsigned char* bassRoot, unsigned char* bassType, char** text) {
    return ReadTyped(file, id, QZ_CHORD_NAME, [&](const Mev& e, MIDIFile&) -> uint32_t {
        char* copy = qz::CopyText(e.chordText());
        if (!copy) return QZ_ERR_MEMORY;
        Put(time, e.time);
        Put(root, e.byte(6));
        Put(type, e.byte(7));
        Put(bassRoot, e.byte(8));
        Put(bassType, e.byte(9));
        if (text) *text = copy; else QZ_Delete(copy);
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_ReadScoreStartBar(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length) {
    return ReadYamaha(file, id, QZ_SCORE_START_BAR, time, bytes, length);
}
QZ_API uint32_t QZ_ReadKeyboardVoice(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length) {
    return ReadYamaha(file, id, QZ_KEYBOARD_VOICE, time, bytes, length);
}
QZ_API uint32_t QZ_ReadXFVersionID(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                   int32_t* length) {
    return ReadYamaha(file, id, QZ_XF_VERSION_ID, time, bytes, length);
}
QZ_API uint32_t QZ_ReadRehearsalMark(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length) {
    return ReadYamaha(file, id, QZ_REHEARSAL_MARK, time, bytes, length);
}
QZ_API uint32_t QZ_ReadPhraseMark(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                  int32_t* length) {
    return ReadYamaha(file, id, QZ_PHRASE_MARK, time, bytes, length);
}
QZ_API uint32_t QZ_ReadMaxPhraseMark(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                     int32_t* length) {
    return ReadYamaha(file, id, QZ_MAX_PHRASE_MARK, time, bytes, length);
}
QZ_API uint32_t QZ_ReadFingeringNumber(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                       int32_t* length) {
    return ReadYamaha(file, id, QZ_FINGERING_NUMBER, time, bytes, length);
}
QZ_API uint32_t QZ_ReadGuideTrackFlag(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                      int32_t* length) {
    return ReadYamaha(file, id, QZ_GUIDE_TRACK_FLAG, time, bytes, length);
}
QZ_API uint32_t QZ_ReadGuitarInformationFlag(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                             int32_t* length) {
    return ReadYamaha(file, id, QZ_GUITAR_INFORMATION_FLAG, time, bytes, length);
}
QZ_API uint32_t QZ_ReadChordVoicingForGuitar(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                             int32_t* length) {
    return ReadYamaha(file, id, QZ_CHORD_VOICING_FOR_GUITAR, time, bytes, length);
}
QZ_API uint32_t QZ_ReadLyricsBitmap(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                    int32_t* length) {
    return ReadYamaha(file, id, QZ_LYRICS_BITMAP, time, bytes, length);
}
QZ_API uint32_t QZ_ReadOtherYamahaMeta(MIDIFile* file, int32_t id, int32_t* time, unsigned char** bytes,
                                       int32_t* length) {
    return ReadYamaha(file, id, QZ_OTHER_YAMAHA_META, time, bytes, length);
}

QZ_API uint32_t QZ_Rewind(MIDIFile* file) {
    return qz::OnFile(file, [](MIDIFile& f) {
        f.readCursor = 0;
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ReadEvent(MIDIFile* file, int32_t* id, int32_t* channel, int32_t* time, uint32_t* type) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        const Mev* event = f.eventAt(f.readCursor);
        if (!event || f.readCursor < 0) return QZ_ERR_RANGE_EVENTLIST;
        Put(id, f.readCursor);
        Put(channel, event->channel);
        Put(time, event->time);
        Put(type, event->type);
        ++f.readCursor;
        return QZ_ERR_NONE;
    });
}

}  // extern "C"
