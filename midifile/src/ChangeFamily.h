#pragma once

// The change family on a settled file object: one event named by its id (or,
// where -2 is taken, every event of the kind) changed in place, rebuilt
// through the insert family (RPN, NRPN, text and SMPTE events), shifted or
// deleted; and the change of resolution.
//
// Every check runs before anything changes, walks over every event included:
// a change refused for one event leaves all of them as they were. The
// rebuilding changes check what the insert would refuse before the old event
// goes, so a refused change never loses its event. New values are limited to
// what the event can hold, never masked.

#include <cstdint>

#include "InsertFamily.h"
#include "MIDIFile.h"

namespace qz {

inline constexpr int32_t kEveryEvent = -2;

uint32_t ChangePpqn(MIDIFile& file, int32_t resolution);
uint32_t ChangeNote(MIDIFile& file, int32_t id, int32_t channel, int32_t value, bool absolute);
uint32_t ChangeVelocity(MIDIFile& file, int32_t id, int32_t channel, int32_t key, int32_t value, bool percent);
uint32_t ChangeNoteLength(MIDIFile& file, int32_t id, int32_t channel, int32_t key, int32_t value, bool percent);
uint32_t ChangeAftertouch(MIDIFile& file, int32_t id, int32_t key, int32_t value, bool percent);
uint32_t ChangeController(MIDIFile& file, int32_t id, int32_t value, bool percent);
// Keeps the group's form (absolute or relative) whatever export asks.
uint32_t ChangeParameterGroup(MIDIFile& file, ParameterKind kind, int32_t id, int32_t value, bool percent);
// Program change or channel pressure: the value in byte 1.
uint32_t ChangeFirstDataByte(MIDIFile& file, uint32_t type, int32_t id, int32_t value);
uint32_t ChangePitchWheel(MIDIFile& file, int32_t id, int32_t value);
uint32_t ChangeSysex(MIDIFile& file, int32_t id, const unsigned char* message);
uint32_t ChangeSequenceNumber(MIDIFile& file, int32_t id, int32_t number);
uint32_t ChangeTextMeta(MIDIFile& file, uint32_t type, int32_t id, const char* text);
uint32_t ChangeMidiPort(MIDIFile& file, int32_t id, int32_t track, int32_t port);
uint32_t ChangeTempo(MIDIFile& file, int32_t id, int32_t beatsPerMinute, bool percent);
uint32_t ChangeSmpteOffset(MIDIFile& file, int32_t id, int32_t hours, int32_t minutes, int32_t seconds,
                           int32_t frames, int32_t fractions);
uint32_t ChangeTimeSignature(MIDIFile& file, int32_t id, int32_t numerator, int32_t denominator,
                             int32_t clocksPerClick, int32_t thirtySecondsPerQuarter);
uint32_t ChangeKeySignature(MIDIFile& file, int32_t id, const char* key);
uint32_t ChangeChord(MIDIFile& file, int32_t id, int32_t root, int32_t type, int32_t bassRoot, int32_t bassType);
uint32_t ShiftEvent(MIDIFile& file, int32_t id, int32_t ticks);
uint32_t DeleteEvent(MIDIFile& file, int32_t id);

}  // namespace qz
