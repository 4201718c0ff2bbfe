#include "Mev.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "ChordNames.h"
#include "KeyNames.h"
#include "VarLen.h"

namespace qz {

Mev::~Mev() {
    if (length > kInlineCapacity) std::free(storage_.heap);
    delete extra;
}

void Mev::setBytes(std::span<const uint8_t> bytes) {
    if (length > kInlineCapacity) std::free(storage_.heap);
    length = static_cast<int32_t>(bytes.size());
    if (length > kInlineCapacity) {
        storage_.heap = static_cast<uint8_t*>(std::malloc(bytes.size()));
        if (!storage_.heap) {
            length = -1;
            throw std::bad_alloc();
        }
    }
    if (!bytes.empty()) std::memcpy(data(), bytes.data(), bytes.size());
}

void Mev::AssignFrom(const Mev& other) {
    if (&other == this) return;
    type = other.type;
    time = other.time;
    setBytes(other.bytes());
    if (other.length < 0) length = -1;
    channel = other.channel;
    track = other.track;
    selected = other.selected;
    partner = nullptr;
    delete extra;
    extra = nullptr;
    if (other.extra && other.extra->keyName) ensureExtra().keyName = other.extra->keyName;
}

bool Mev::isRpnPart() const {
    return type == QZ_DATA_ENTRY_MSB || type == QZ_DATA_ENTRY_LSB || type == QZ_NRPN_LSB || type == QZ_RPN_LSB ||
           type == QZ_DATA_INCREMENT || type == QZ_DATA_DECREMENT;
}

MevExtra& Mev::ensureExtra() {
    if (!extra) extra = new MevExtra;
    return *extra;
}

int32_t Mev::metaDataOffset() const {
    if (length < 3) return length < 0 ? 0 : length;
    const uint8_t* start = data() + 2;
    const VarLen size = DecodeVarLen(start, data() + length, 5);
    return size.status == VarLenStatus::Ok ? 2 + size.size : length;
}

std::span<const uint8_t> Mev::metaData() const {
    const int32_t offset = metaDataOffset();
    return bytes().subspan(static_cast<size_t>(offset));
}

std::string Mev::metaText() const {
    const auto text = metaData();
    return std::string(text.begin(), text.end());
}

int32_t Mev::tempoBpm() const {
    const int32_t microseconds = tempoMicroseconds();
    return microseconds > 0 ? 60000000 / microseconds : 0;
}

int32_t Mev::timeSigDenominator() const {
    const int32_t power = byte(4);
    return power <= 30 ? (1 << power) : -1;
}

std::string Mev::keyName() const {
    if (extra && extra->keyName) return *extra->keyName;
    return KeyNameOf(keySharpsFlats(), keyMinor());
}

std::string Mev::chordText() const { return ChordText(byte(6), byte(7), byte(8), byte(9)); }

void Mev::setKey(int32_t value) {
    setByte(1, static_cast<uint8_t>(value & 0x7F));
    if (type == QZ_NOTE && partner) partner->setByte(1, static_cast<uint8_t>(value & 0x7F));
}

void Mev::setPitchWheel(int32_t value) {
    setByte(1, static_cast<uint8_t>(value & 0x7F));
    setByte(2, static_cast<uint8_t>((value >> 7) & 0x7F));
}

void Mev::setSequenceNumber(int32_t value) {
    setByte(3, static_cast<uint8_t>((value >> 8) & 0xFF));
    setByte(4, static_cast<uint8_t>(value & 0xFF));
}

void Mev::setTempoMicroseconds(int32_t microseconds) {
    setByte(3, static_cast<uint8_t>((microseconds >> 16) & 0xFF));
    setByte(4, static_cast<uint8_t>((microseconds >> 8) & 0xFF));
    setByte(5, static_cast<uint8_t>(microseconds & 0xFF));
}

void Mev::setTempoBpm(int32_t bpm) {
    if (bpm > 0) setTempoMicroseconds(60000000 / bpm);
}

uint32_t Mev::setTimeSigDenominator(int32_t denominator) {
    if (denominator < 1 || (denominator & (denominator - 1)) != 0) return QZ_ERR_INVALID_DENUM;
    int32_t power = 0;
    while ((1 << power) < denominator) ++power;
    setByte(4, static_cast<uint8_t>(power));
    return QZ_ERR_NONE;
}

void Mev::setKeySignature(int32_t sharpsFlats, bool minor, const std::string& name) {
    setByte(3, static_cast<uint8_t>(static_cast<int8_t>(sharpsFlats)));
    setByte(4, minor ? 1 : 0);
    ensureExtra().keyName = name;
}

void Mev::setChord(int32_t root, int32_t chordType, int32_t bassRoot, int32_t bassType) {
    setByte(6, static_cast<uint8_t>(root & 0x7F));
    setByte(7, static_cast<uint8_t>(chordType & 0x7F));
    setByte(8, static_cast<uint8_t>(bassRoot & 0x7F));
    setByte(9, static_cast<uint8_t>(bassType & 0x7F));
}

void Mev::setChannel(int32_t value) {
    if (channel == -1) return;
    channel = value;
    // A channel prefix keeps its channel in its data byte; rewriting the low
    // bits of its 0xFF (or of a raw system message) would wreck the event.
    if (type == QZ_CHANNEL_PREFIX) {
        setByte(3, static_cast<uint8_t>(value & 0x7F));
    } else if (status() >= 0x80 && status() < 0xF0) {
        setByte(0, static_cast<uint8_t>((status() & 0xF0) | (value & 0x0F)));
    }
}

uint32_t ControllerTypeForNumber(int32_t number) {
    switch (number) {
        case 0: return QZ_BANK_SELECT_MSB;
        case 1: return QZ_MODULATION;
        case 2: return QZ_BREATH;
        case 5: return QZ_PORTAMENTO_TIME;
        case 6: return QZ_DATA_ENTRY_MSB;
        case 7: return QZ_MAIN_VOLUME;
        case 10: return QZ_PANPOT;
        case 11: return QZ_EXPRESSION;
        case 32: return QZ_BANK_SELECT_LSB;
        case 38: return QZ_DATA_ENTRY_LSB;
        case 64: return QZ_SUSTAIN;
        case 65: return QZ_PORTAMENTO;
        case 66: return QZ_SOSTENUTO;
        case 67: return QZ_SOFT_PEDAL;
        case 71: return QZ_HARMONIC_CONTENT;
        case 72: return QZ_RELEASE_TIME;
        case 73: return QZ_ATTACK_TIME;
        case 74: return QZ_BRIGHTNESS;
        case 75: return QZ_DECAY_TIME;
        case 76: return QZ_VIBRATO_RATE;
        case 77: return QZ_VIBRATO_DEPTH;
        case 78: return QZ_VIBRATO_DELAY;
        case 84: return QZ_PORTAMENTO_CONTROL;
        case 91: return QZ_REVERB_SEND_LEVEL;
        case 93: return QZ_CHORUS_SEND_LEVEL;
        case 94: return QZ_VARIATION_SEND_LEVEL;
        case 96: return QZ_DATA_INCREMENT;
        case 97: return QZ_DATA_DECREMENT;
        case 98: return QZ_NRPN_LSB;
        case 99: return QZ_NRPN;
        case 100: return QZ_RPN_LSB;
        case 101: return QZ_RPN;
        case 120: return QZ_ALL_SOUND_OFF;
        case 121: return QZ_RESET_ALL_CONTROLLERS;
        case 123: return QZ_ALL_NOTES_OFF;
        case 124: return QZ_OMNI_OFF;
        case 125: return QZ_OMNI_ON;
        case 126: return QZ_MONO;
        case 127: return QZ_POLY;
        default: return QZ_CONTROLLER_TYPE;
    }
}

uint32_t SequencerMetaType(std::span<const uint8_t> bytes) {
    if (bytes.size() < 3) return QZ_OTHER_META;
    const VarLen length = DecodeVarLen(bytes.data() + 2, bytes.data() + bytes.size(), 5);
    const size_t afterLength = 2 + static_cast<size_t>(length.size);
    const bool yamaha = length.status == VarLenStatus::Ok && afterLength < bytes.size() &&
                        bytes[afterLength] == 0x43 && length.value == bytes.size() - afterLength;
    if (!yamaha) return QZ_OTHER_META;
    // Kind and sub-kind follow the first 0x43 from byte 3 on.
    size_t at = 3;
    while (at < bytes.size() && bytes[at] != 0x43) ++at;
    const int kind = at + 1 < bytes.size() ? bytes[at + 1] : -1;
    const int sub = at + 2 < bytes.size() ? bytes[at + 2] : -1;
    if (kind == 0x73) {
        if (sub == 10) return QZ_SCORE_START_BAR;
        if (sub == 13) return QZ_KEYBOARD_VOICE;
        return QZ_OTHER_YAMAHA_META;
    }
    if (kind == 0x7B) {
        switch (sub) {
            case 0: return QZ_XF_VERSION_ID;
            case 1: return QZ_CHORD_NAME;
            case 2: return QZ_REHEARSAL_MARK;
            case 3: return QZ_PHRASE_MARK;
            case 4: return QZ_MAX_PHRASE_MARK;
            case 5: return QZ_FINGERING_NUMBER;
            case 12: return QZ_GUIDE_TRACK_FLAG;
            case 16: return QZ_GUITAR_INFORMATION_FLAG;
            case 18: return QZ_CHORD_VOICING_FOR_GUITAR;
            case 33: return QZ_LYRICS_BITMAP;
            default: return QZ_OTHER_YAMAHA_META;
        }
    }
    // Yamaha's other kinds are kept whole, so converting a file loses none.
    return QZ_OTHER_YAMAHA_META;
}

int32_t ChannelFromBytes(uint32_t type, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return -1;
    if (type == QZ_CHANNEL_PREFIX) return bytes.size() > 3 ? (bytes[3] & 0x7F) : -1;
    const uint8_t status = bytes[0];
    const bool channelFamily = (type & 0xFF) == 0x00 && type != QZ_SYSEX;
    if (channelFamily && status >= 0x80 && status < 0xF0) return status & 0x0F;
    return -1;
}

}  // namespace qz
