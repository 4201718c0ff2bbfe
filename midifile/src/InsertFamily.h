#pragma once

// The insert family on a file object: each builds the bytes an event has in
// a track, makes the event and queues it in time order with the file's tie
// rule (MIDIFile::queued). Every check runs before anything changes, so a
// refused insert leaves the object as it was. The change family rebuilds
// RPN, NRPN, text and SMPTE events through these.
//
// Beyond the checks every caller expects (no resolution, bad denominator,
// key text, system-exclusive bytes, SMPTE fields, Yamaha meta bytes), values
// that would make an event the rest of the library or the file format
// cannot hold are refused with QZ_ERR_INVALID_PARAM: a channel message's
// channel outside 0..15 (its status byte could not say it), a tempo below 4
// beats per minute (its microseconds would not fit three bytes), a time
// signature numerator outside 1..127 (0 beats cannot be counted, and the
// reader refuses such files), a note off time past the 32-bit range, null
// texts and bytes.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "MIDIFile.h"

namespace qz {

enum class ParameterKind { Rpn, Nrpn };

uint32_t InsertNote(MIDIFile& file, int32_t time, int32_t length, int32_t key, int32_t channel, int32_t velocity);
uint32_t InsertAftertouch(MIDIFile& file, int32_t time, int32_t channel, int32_t key, int32_t pressure);
uint32_t InsertController(MIDIFile& file, int32_t time, int32_t channel, uint32_t kind, int32_t value,
                          int32_t number);
// An RPN or NRPN group: parameter MSB and LSB, then data entry MSB and LSB
// (absolute) or one increment or decrement (relative), all after the events
// of their time. No resolution needed.
uint32_t InsertParameterGroup(MIDIFile& file, ParameterKind kind, int32_t time, int32_t channel, int32_t parameter,
                              int32_t value, bool absolute);
uint32_t InsertProgramChange(MIDIFile& file, int32_t time, int32_t channel, int32_t program);
uint32_t InsertChannelPressure(MIDIFile& file, int32_t time, int32_t channel, int32_t pressure);
uint32_t InsertPitchWheel(MIDIFile& file, int32_t time, int32_t channel, int32_t value);
uint32_t InsertSysEx(MIDIFile& file, int32_t time, const unsigned char* message);
uint32_t InsertSequenceNumber(MIDIFile& file, int32_t number);
// A text meta of type QZ_TEXT .. QZ_CUE_POINT; track is the format-1 track
// (-1 for none).
uint32_t InsertTextMeta(MIDIFile& file, uint32_t type, int32_t time, const char* text, int32_t track);
uint32_t InsertMidiPort(MIDIFile& file, int32_t time, int32_t track, int32_t port);
uint32_t InsertTempo(MIDIFile& file, int32_t time, int32_t beatsPerMinute);
uint32_t InsertSmpteOffset(MIDIFile& file, int32_t hours, int32_t minutes, int32_t seconds, int32_t frames,
                           int32_t fractions);
uint32_t InsertTimeSignature(MIDIFile& file, int32_t time, int32_t numerator, int32_t denominator,
                             int32_t clocksPerClick, int32_t thirtySecondsPerQuarter);
uint32_t InsertKeySignature(MIDIFile& file, int32_t time, const char* key);
uint32_t InsertChord(MIDIFile& file, int32_t time, int32_t root, int32_t type, int32_t bassRoot, int32_t bassType);
// One of the Yamaha sequencer-specific metas (or QZ_OTHER_YAMAHA_META): the
// caller's whole meta, from 0xFF. No resolution needed.
uint32_t InsertYamahaMeta(MIDIFile& file, uint32_t type, int32_t time, const unsigned char* bytes, int32_t length);
uint32_t InsertRawEvent(MIDIFile& file, int32_t time, const unsigned char* bytes, int32_t length, int32_t channel);

// Checks the change family shares with the inserts.
bool ValidChannel(int32_t channel);
bool ValidTempo(int64_t beatsPerMinute);
uint32_t CheckSmpteOffset(int32_t hours, int32_t minutes, int32_t seconds, int32_t frames, int32_t fractions);
// The whole SMPTE offset meta of checked values.
std::array<uint8_t, 8> SmpteOffsetBytes(int32_t hours, int32_t minutes, int32_t seconds, int32_t frames,
                                        int32_t fractions);
// QZ_ERR_INVALID_DENUM for a denominator that is not a power of two from 1
// up, QZ_ERR_INVALID_PARAM for a numerator outside 1..127 (a data byte).
uint32_t CheckTimeSignature(int32_t numerator, int32_t denominator);
// The caller's text as a meta of the type: 0xFF, the meta byte, the length
// as a variable-length quantity, the characters.
std::vector<uint8_t> TextMetaBytes(uint32_t type, std::string_view text);

}  // namespace qz
