// The change exports: thin wrappers over the change family.

#include "ChangeFamily.h"
#include "ExportSupport.h"

namespace {

uint32_t Text(MIDIFile* file, uint32_t type, int32_t id, const char* text) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeTextMeta(f, type, id, text); });
}

uint32_t Group(MIDIFile* file, qz::ParameterKind kind, int32_t id, int32_t value, bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeParameterGroup(f, kind, id, value, percent); });
}

}  // namespace

extern "C" {

QZ_API uint32_t QZ_ChangePPQN(MIDIFile* file, int32_t resolution) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangePpqn(f, resolution); });
}

QZ_API uint32_t QZ_ChangeNote(MIDIFile* file, int32_t id, int32_t channel, int32_t value, bool absolute) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeNote(f, id, channel, value, absolute); });
}

QZ_API uint32_t QZ_ChangeVelocity(MIDIFile* file, int32_t id, int32_t channel, int32_t key, int32_t value,
                                  bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeVelocity(f, id, channel, key, value, percent); });
}

QZ_API uint32_t QZ_ChangeNoteLength(MIDIFile* file, int32_t id, int32_t channel, int32_t key, int32_t value,
                                    bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeNoteLength(f, id, channel, key, value, percent); });
}

QZ_API uint32_t QZ_ChangeAftertouch(MIDIFile* file, int32_t id, int32_t key, int32_t value, bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeAftertouch(f, id, key, value, percent); });
}

QZ_API uint32_t QZ_ChangeController(MIDIFile* file, int32_t id, uint32_t /*kind: not examined*/, int32_t value,
                                    bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeController(f, id, value, percent); });
}

QZ_API uint32_t QZ_ChangeRPNAbsolute(MIDIFile* file, int32_t id, int32_t value, bool percent) {
    return Group(file, qz::ParameterKind::Rpn, id, value, percent);
}
QZ_API uint32_t QZ_ChangeRPNRelative(MIDIFile* file, int32_t id, int32_t value) {
    return Group(file, qz::ParameterKind::Rpn, id, value, false);
}
QZ_API uint32_t QZ_ChangeNRPNAbsolute(MIDIFile* file, int32_t id, int32_t value, bool percent) {
    return Group(file, qz::ParameterKind::Nrpn, id, value, percent);
}
QZ_API uint32_t QZ_ChangeNRPNRelative(MIDIFile* file, int32_t id, int32_t value) {
    return Group(file, qz::ParameterKind::Nrpn, id, value, false);
}

QZ_API uint32_t QZ_ChangeProgram(MIDIFile* file, int32_t id, int32_t value) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeFirstDataByte(f, QZ_PROGRAM_CHANGE, id, value); });
}

QZ_API uint32_t QZ_ChangeChannelPressure(MIDIFile* file, int32_t id, int32_t value) {
    return qz::OnFile(file,
                      [&](MIDIFile& f) { return qz::ChangeFirstDataByte(f, QZ_CHANNEL_PRESSURE, id, value); });
}

QZ_API uint32_t QZ_ChangePitchWheel(MIDIFile* file, int32_t id, int32_t value) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangePitchWheel(f, id, value); });
}

QZ_API uint32_t QZ_ChangeSysex(MIDIFile* file, int32_t id, const unsigned char* bytes) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeSysex(f, id, bytes); });
}

QZ_API uint32_t QZ_ChangeSequenceNumber(MIDIFile* file, int32_t id, int32_t number) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeSequenceNumber(f, id, number); });
}

QZ_API uint32_t QZ_ChangeText(MIDIFile* file, int32_t id, const char* text) { return Text(file, QZ_TEXT, id, text); }
QZ_API uint32_t QZ_ChangeCopyright(MIDIFile* file, int32_t id, const char* text) {
    return Text(file, QZ_COPYRIGHT, id, text);
}
QZ_API uint32_t QZ_ChangeSongTrackName(MIDIFile* file, int32_t id, const char* text) {
    return Text(file, QZ_SONG_TRACK_NAME, id, text);
}
QZ_API uint32_t QZ_ChangeInstrument(MIDIFile* file, int32_t id, const char* text) {
    return Text(file, QZ_INSTRUMENT, id, text);
}
QZ_API uint32_t QZ_ChangeLyric(MIDIFile* file, int32_t id, const char* text) {
    return Text(file, QZ_LYRIC, id, text);
}
QZ_API uint32_t QZ_ChangeMarker(MIDIFile* file, int32_t id, const char* text) {
    return Text(file, QZ_MARKER, id, text);
}
QZ_API uint32_t QZ_ChangeCuePoint(MIDIFile* file, int32_t id, const char* text) {
    return Text(file, QZ_CUE_POINT, id, text);
}

QZ_API uint32_t QZ_ChangeMidiPort(MIDIFile* file, int32_t id, int32_t track, int32_t port) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeMidiPort(f, id, track, port); });
}

QZ_API uint32_t QZ_ChangeTempo(MIDIFile* file, int32_t id, int32_t beatsPerMinute, bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeTempo(f, id, beatsPerMinute, percent); });
}

QZ_API uint32_t QZ_ChangeSmpteOffset(MIDIFile* file, int32_t id, int32_t hours, int32_t minutes, int32_t seconds,
                                     int32_t frames, int32_t fractions) {
    return qz::OnFile(file, [&](MIDIFile& f) {
        return qz::ChangeSmpteOffset(f, id, hours, minutes, seconds, frames, fractions);
    });
}

QZ_API uint32_t QZ_ChangeTimeSignature(MIDIFile* file, int32_t id, int32_t numerator, int32_t denominator,
                                       int32_t clocksPerClick, int32_t thirtySecondsPerQuarter) {
    return qz::OnFile(file, [&](MIDIFile& f) {
        return qz::ChangeTimeSignature(f, id, numerator, denominator, clocksPerClick, thirtySecondsPerQuarter);
    });
}

QZ_API uint32_t QZ_ChangeKeySignature(MIDIFile* file, int32_t id, const char* key) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeKeySignature(f, id, key); });
}

QZ_API uint32_t QZ_ChangeChord(MIDIFile* file, int32_t id, unsigned char root, unsigned char type,
                               unsigned char bassRoot, unsigned char bassType) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeChord(f, id, root, type, bassRoot, bassType); });
}

QZ_API uint32_t QZ_ShiftEvent(MIDIFile* file, int32_t id, int32_t ticks) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ShiftEvent(f, id, ticks); });
}

QZ_API uint32_t QZ_DeleteEvent(MIDIFile* file, int32_t id) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::DeleteEvent(f, id); });
}

}  // extern "C"
