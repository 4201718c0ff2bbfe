// The insert exports: thin wrappers over the insert family. Unlike every
// other export they leave the queue of inserted events unsettled, so that a
// run of inserts costs one merge instead of one move of the list each.

#include "ExportSupport.h"
#include "InsertFamily.h"

namespace {

// A null file returns QZ_ERR_UNINITIALIZED before anything else runs; otherwise the body runs
// inside qz::Guarded, and Guarded's result is returned. Because this wrapper is noexcept, an
// exception that left Guarded would call std::terminate instead of crossing the C boundary.
template <class Body>
uint32_t Inserting(MIDIFile* file, Body&& body) noexcept {
    if (!file) return QZ_ERR_UNINITIALIZED;
    return qz::Guarded([&] { return body(*file); });
}

// track defaults to -1 for the text kinds whose export takes no track; the value is handed to
// InsertTextMeta unchanged.
uint32_t Text(MIDIFile* file, uint32_t type, int32_t time, const char* text, int32_t track = -1) {
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertTextMeta(f, type, time, text, track); });
}

// All Yamaha meta exports share this path; only type tells the kinds apart, and bytes and length
// go through unchecked here.
uint32_t Yamaha(MIDIFile* file, uint32_t type, int32_t time, const unsigned char* bytes, int32_t length) {
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertYamahaMeta(f, type, time, bytes, length); });
}

// One function serves RPN and NRPN alike: kind picks the parameter family, and absolute tells
// whether value is a target value or a change.
uint32_t Group(MIDIFile* file, qz::ParameterKind kind, int32_t time, int32_t channel, int32_t parameter,
               int32_t value, bool absolute) {
    return Inserting(file, [&](MIDIFile& f) {
        return qz::InsertParameterGroup(f, kind, time, channel, parameter, value, absolute);
    });
}

}  // namespace

extern "C" {

QZ_API uint32_t QZ_InsertNote(MIDIFile* file, int32_t time, int32_t length, int32_t key, int32_t channel,
                              int32_t velocity) {
    // InsertNote takes the key before the channel while InsertAftertouch takes the channel first;
    // each lambda forwards in its callee's order, so swapping arguments here would silently
    // exchange key and channel.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertNote(f, time, length, key, channel, velocity); });
}

QZ_API uint32_t QZ_InsertAftertouch(MIDIFile* file, int32_t time, int32_t channel, int32_t key, int32_t pressure) {
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertAftertouch(f, time, channel, key, pressure); });
}

QZ_API uint32_t QZ_InsertController(MIDIFile* file, int32_t time, int32_t channel, uint32_t kind, int32_t value,
                                    int32_t number) {
    // Both kind and number are forwarded, and InsertController decides how the two are combined.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertController(f, time, channel, kind, value, number); });
}

QZ_API uint32_t QZ_InsertRPNAbsolute(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                     int32_t value) {
    // The absolute exports pass true, so the value is the one to set.
    return Group(file, qz::ParameterKind::Rpn, time, channel, parameter, value, true);
}
QZ_API uint32_t QZ_InsertNRPNAbsolute(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                      int32_t value) {
    return Group(file, qz::ParameterKind::Nrpn, time, channel, parameter, value, true);
}
QZ_API uint32_t QZ_InsertRPNRelative(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                     int32_t change) {
    // The relative exports pass their change in the value slot with absolute false.
    return Group(file, qz::ParameterKind::Rpn, time, channel, parameter, change, false);
}
QZ_API uint32_t QZ_InsertNRPNRelative(MIDIFile* file, int32_t time, int32_t channel, int32_t parameter,
                                      int32_t change) {
    return Group(file, qz::ParameterKind::Nrpn, time, channel, parameter, change, false);
}

QZ_API uint32_t QZ_InsertProgramChange(MIDIFile* file, int32_t time, int32_t channel, int32_t program) {
    // Program change, channel pressure and pitch wheel each take one data value after time and
    // channel, forwarded as given.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertProgramChange(f, time, channel, program); });
}

QZ_API uint32_t QZ_InsertChannelPressure(MIDIFile* file, int32_t time, int32_t channel, int32_t pressure) {
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertChannelPressure(f, time, channel, pressure); });
}

QZ_API uint32_t QZ_InsertPitchWheel(MIDIFile* file, int32_t time, int32_t channel, int32_t value) {
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertPitchWheel(f, time, channel, value); });
}

QZ_API uint32_t QZ_InsertSysEx(MIDIFile* file, int32_t time, const unsigned char* bytes) {
    // The SysEx export takes no length, so InsertSysEx must find the end of the message from the
    // bytes themselves.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertSysEx(f, time, bytes); });
}

QZ_API uint32_t QZ_InsertSequenceNumber(MIDIFile* file, int32_t number) {
    // The sequence number takes no time argument.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertSequenceNumber(f, number); });
}

QZ_API uint32_t QZ_InsertText(MIDIFile* file, int32_t time, const char* text) {
    return Text(file, QZ_TEXT, time, text);
}
QZ_API uint32_t QZ_InsertCopyright(MIDIFile* file, int32_t time, const char* text) {
    return Text(file, QZ_COPYRIGHT, time, text);
}
QZ_API uint32_t QZ_InsertSongTrackName(MIDIFile* file, const char* text, int32_t track) {
    // The song or track name is always inserted at time 0, into the track the caller names.
    return Text(file, QZ_SONG_TRACK_NAME, 0, text, track);
}
QZ_API uint32_t QZ_InsertInstrument(MIDIFile* file, int32_t time, const char* text, int32_t track) {
    // The instrument name is the only text kind here that takes both a time and a track.
    return Text(file, QZ_INSTRUMENT, time, text, track);
}
QZ_API uint32_t QZ_InsertLyric(MIDIFile* file, int32_t time, const char* text) {
    return Text(file, QZ_LYRIC, time, text);
}
QZ_API uint32_t QZ_InsertMarker(MIDIFile* file, int32_t time, const char* text) {
    return Text(file, QZ_MARKER, time, text);
}
QZ_API uint32_t QZ_InsertCuePoint(MIDIFile* file, int32_t time, const char* text) {
    return Text(file, QZ_CUE_POINT, time, text);
}

QZ_API uint32_t QZ_InsertMIDIPort(MIDIFile* file, int32_t time, int32_t track, int32_t port) {
    // The argument order is time, track, then port, and each value is forwarded unchanged to
    // InsertMidiPort.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertMidiPort(f, time, track, port); });
}

QZ_API uint32_t QZ_InsertTempo(MIDIFile* file, int32_t time, int32_t beatsPerMinute) {
    // The tempo is given as whole beats per minute; any conversion is done by InsertTempo.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertTempo(f, time, beatsPerMinute); });
}

QZ_API uint32_t QZ_InsertSmpteOffset(MIDIFile* file, int32_t hours, int32_t minutes, int32_t seconds,
                                     int32_t frames, int32_t fractions) {
    // The SMPTE offset has no time argument, only its five time-code fields.
    return Inserting(file,
                     [&](MIDIFile& f) { return qz::InsertSmpteOffset(f, hours, minutes, seconds, frames, fractions); });
}

QZ_API uint32_t QZ_InsertTimeSignature(MIDIFile* file, int32_t time, int32_t numerator, int32_t denominator,
                                       int32_t clocksPerClick, int32_t thirtySecondsPerQuarter) {
    return Inserting(file, [&](MIDIFile& f) {
        // All four time-signature fields are passed through, including clocks per click and
        // thirty-seconds per quarter.
        return qz::InsertTimeSignature(f, time, numerator, denominator, clocksPerClick, thirtySecondsPerQuarter);
    });
}

QZ_API uint32_t QZ_InsertKeySignature(MIDIFile* file, int32_t time, const char* key) {
    // The key signature is given as text and parsed by InsertKeySignature.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertKeySignature(f, time, key); });
}

QZ_API uint32_t QZ_InsertChord(MIDIFile* file, int32_t time, unsigned char root, unsigned char type,
                               unsigned char bassRoot, unsigned char bassType) {
    // Chord root, type, bass root and bass type are single bytes, forwarded unchanged.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertChord(f, time, root, type, bassRoot, bassType); });
}

QZ_API uint32_t QZ_InsertScoreStartBar(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    // The score start bar and the Yamaha exports after it differ only in the type constant they
    // pass to the shared helper.
    return Yamaha(file, QZ_SCORE_START_BAR, time, bytes, length);
}
QZ_API uint32_t QZ_InsertKeyboardVoice(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_KEYBOARD_VOICE, time, bytes, length);
}
QZ_API uint32_t QZ_InsertXFVersionID(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_XF_VERSION_ID, time, bytes, length);
}
QZ_API uint32_t QZ_InsertRehearsalMark(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_REHEARSAL_MARK, time, bytes, length);
}
QZ_API uint32_t QZ_InsertPhraseMark(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_PHRASE_MARK, time, bytes, length);
}
QZ_API uint32_t QZ_InsertMaxPhraseMark(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_MAX_PHRASE_MARK, time, bytes, length);
}
QZ_API uint32_t QZ_InsertFingeringNumber(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                         int32_t length) {
    return Yamaha(file, QZ_FINGERING_NUMBER, time, bytes, length);
}
QZ_API uint32_t QZ_InsertGuideTrackFlag(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_GUIDE_TRACK_FLAG, time, bytes, length);
}
QZ_API uint32_t QZ_InsertGuitarInformationFlag(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                               int32_t length) {
    return Yamaha(file, QZ_GUITAR_INFORMATION_FLAG, time, bytes, length);
}
QZ_API uint32_t QZ_InsertChordVoicingForGuitar(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                               int32_t length) {
    return Yamaha(file, QZ_CHORD_VOICING_FOR_GUITAR, time, bytes, length);
}
QZ_API uint32_t QZ_InsertLyricsBitmap(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length) {
    return Yamaha(file, QZ_LYRICS_BITMAP, time, bytes, length);
}
QZ_API uint32_t QZ_InsertOtherYamahaMeta(MIDIFile* file, int32_t time, const unsigned char* bytes,
                                         int32_t length) {
    // The catch-all Yamaha kind uses the same path as the named ones.
    return Yamaha(file, QZ_OTHER_YAMAHA_META, time, bytes, length);
}

QZ_API uint32_t QZ_InsertRawEvent(MIDIFile* file, int32_t time, const unsigned char* bytes, int32_t length,
                                  int32_t channel) {
    // The raw event takes its bytes with an explicit length and a channel, and InsertRawEvent
    // decides how the two are combined.
    return Inserting(file, [&](MIDIFile& f) { return qz::InsertRawEvent(f, time, bytes, length, channel); });
}

}  // extern "C"
