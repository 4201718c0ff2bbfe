#pragma once

// One event of a file's event list: the bytes it has in a track (everything
// after the delta time), its absolute time, its type code and channel. Every
// typed value is read from or written into those bytes; behaviour elsewhere
// switches on the type code, never on a class.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "QZ_midifile.h"

namespace qz {

struct Mev;

// What only a few events carry: the parts of an RPN or NRPN, and the key
// name a caller gave a key signature (read ones name themselves from bytes).
struct MevExtra {
    Mev* parameterLsb = nullptr;
    Mev* dataMsb = nullptr;
    Mev* dataLsb = nullptr;
    Mev* increment = nullptr;  // an increment or a decrement
    std::optional<std::string> keyName;
};

struct Mev {
    // Channel messages and the short metas (tempo, signatures) fit inline;
    // 8 keeps an event at 48 bytes, which matters with millions of them.
    static constexpr int32_t kInlineCapacity = 8;

    uint32_t type = QZ_NO_TYPE;
    int32_t time = 0;
    int32_t length = -1;      // -1 while there are no bytes
    int32_t channel = -1;     // 0..15 for channel messages and channel prefixes
    int32_t track = -1;       // metas: the track of a format-1 save, -1 for none
    bool selected = false;
    bool marked = false;      // doomed by a bulk deletion (MIDIFile::SweepMarked)
    Mev* partner = nullptr;   // a note's note off and back
    MevExtra* extra = nullptr;

    Mev() = default;
    ~Mev();
    Mev(const Mev&) = delete;
    Mev& operator=(const Mev&) = delete;

    // Copies another event the way an event assignment does: type, time, bytes,
    // channel, selection, track and key name; no partner, no RPN parts.
    void AssignFrom(const Mev& other);

    const uint8_t* data() const { return length > kInlineCapacity ? storage_.heap : storage_.inline_; }
    uint8_t* data() { return length > kInlineCapacity ? storage_.heap : storage_.inline_; }
    std::span<const uint8_t> bytes() const {
        return {data(), static_cast<size_t>(length < 0 ? 0 : length)};
    }
    // Byte i of the stored bytes, 0 when the event is shorter: decoders of
    // damaged events read zeros instead of past the end.
    uint8_t byte(int32_t i) const { return i >= 0 && i < length ? data()[i] : 0; }
    void setByte(int32_t i, uint8_t value) {
        if (i >= 0 && i < length) data()[i] = value;
    }
    void setBytes(std::span<const uint8_t> bytes);
    // For a new event without bytes yet, at most kInlineCapacity of them.
    void setShortBytes(const uint8_t* bytes, int32_t count) {
        length = count;
        for (int32_t i = 0; i < count; ++i) storage_.inline_[i] = bytes[i];
    }
    uint8_t status() const { return byte(0); }

    bool isNote() const { return type == QZ_NOTE; }
    bool isNoteOff() const { return type == QZ_NOTE_OFF; }
    bool isMeta() const { return (type & 0xFF) == 0x01; }
    bool isRpnOrNrpn() const { return type == QZ_RPN || type == QZ_NRPN; }
    bool isRpnPart() const;
    // A note off that ends a note, or a part of an RPN or NRPN group: it is
    // deleted only together with its note or group.
    bool goesOnlyWithAnother() const { return (isNoteOff() && partner) || isRpnPart(); }
    MevExtra& ensureExtra();

    // Channel messages.
    int32_t key() const { return byte(1) & 0x7F; }
    int32_t velocity() const { return byte(2); }
    int32_t controllerNumber() const { return byte(1); }
    int32_t controllerValue() const { return byte(2); }
    int32_t pitchWheel() const { return byte(1) + byte(2) * 128; }
    // A note's length: its note off's time less its own; 0 without a partner.
    int32_t noteLength() const { return partner ? partner->time - time : 0; }

    // Metas: where the bytes after the length field start, and those bytes.
    int32_t metaDataOffset() const;
    std::span<const uint8_t> metaData() const;
    std::string metaText() const;
    int32_t sequenceNumber() const { return byte(3) * 256 + byte(4); }
    int32_t tempoMicroseconds() const { return byte(3) * 65536 + byte(4) * 256 + byte(5); }
    // Whole beats per minute, 0 for a tempo of 0 microseconds.
    int32_t tempoBpm() const;
    int32_t timeSigNumerator() const { return byte(3); }
    // 2 to the power byte 4; -1 when that does not fit a positive 32-bit value.
    int32_t timeSigDenominator() const;
    int32_t timeSigClocks() const { return byte(5); }
    int32_t timeSigThirtySeconds() const { return byte(6); }
    int32_t keySharpsFlats() const { return static_cast<int8_t>(byte(3)); }
    bool keyMinor() const { return byte(4) != 0; }
    std::string keyName() const;
    std::string chordText() const;

    // Setters: values are masked to seven bits where
    // the format wants it.
    void setKey(int32_t key);       // a note's key also goes to its note off
    void setVelocity(int32_t value) { setByte(2, static_cast<uint8_t>(value & 0x7F)); }
    void setControllerValue(int32_t value) { setByte(2, static_cast<uint8_t>(value)); }
    void setFirstDataByte(int32_t value) { setByte(1, static_cast<uint8_t>(value & 0x7F)); }
    void setPitchWheel(int32_t value);
    void setSequenceNumber(int32_t value);
    void setMidiPort(int32_t port) { setByte(3, static_cast<uint8_t>(port & 0x7F)); }
    void setTempoBpm(int32_t bpm);
    void setTempoMicroseconds(int32_t microseconds);
    void setTimeSigNumerator(int32_t value) { setByte(3, static_cast<uint8_t>(value & 0x7F)); }
    // QZ_ERR_INVALID_DENUM unless the denominator is a power of two from 1 up.
    uint32_t setTimeSigDenominator(int32_t denominator);
    void setTimeSigClocks(int32_t value) { setByte(5, static_cast<uint8_t>(value & 0x7F)); }
    void setTimeSigThirtySeconds(int32_t value) { setByte(6, static_cast<uint8_t>(value & 0x7F)); }
    void setKeySignature(int32_t sharpsFlats, bool minor, const std::string& name);
    void setChord(int32_t root, int32_t type, int32_t bassRoot, int32_t bassType);
    // Only for an event with a channel: the member and the status byte's low
    // four bits take the new channel.
    void setChannel(int32_t channel);

private:
    union {
        uint8_t inline_[kInlineCapacity];
        uint8_t* heap;
    } storage_{};
};

// The type a controller event gets from its number when read from a file
// (the RPN, NRPN and data-entry parts included).
uint32_t ControllerTypeForNumber(int32_t number);

// The class of a sequencer-specific meta (FF 7F ...): a Yamaha type code,
// QZ_OTHER_META for another maker's, or 0 for a Yamaha kind the library
// does not keep.
uint32_t SequencerMetaType(std::span<const uint8_t> bytes);

// The channel member a new event of this type gets from its bytes.
int32_t ChannelFromBytes(uint32_t type, std::span<const uint8_t> bytes);

}  // namespace qz
