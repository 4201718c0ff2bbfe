/*
 * Builds Standard MIDI File images byte by byte. Each helper turns a message into an Event of
 * delta time and raw bytes. EncodeTrack writes each delta as a variable-length quantity followed
 * by the bytes as given. MidiImageBuilder gathers MTrk chunks and raw bytes in body_, and build()
 * puts the MThd header in front, so the header counts every track added before it.
 */
#include "support/MidiImageBuilder.h"

#include <fstream>
#include <stdexcept>

namespace kantibo::test {
namespace {

// Most significant byte first: 6 gives 00 00 00 06.
void PutBe32(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutBe16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Only the low four bits of the channel are kept, so channel 16 wraps to 0; Status(0x90, 2) gives
// 0x92.
uint8_t Status(int high, int channel) { return static_cast<uint8_t>(high | (channel & 0x0F)); }

// No running status is resolved or added here; bytes go out exactly as each event holds them.
Bytes EncodeTrack(const std::vector<Event>& events) {
    Bytes out;
    for (const auto& event : events) {
        Bytes delta = Vlq(event.delta);
        out.insert(out.end(), delta.begin(), delta.end());
        out.insert(out.end(), event.bytes.begin(), event.bytes.end());
    }
    return out;
}

}  // namespace

Bytes Vlq(uint32_t value) {
    // Starts from the lowest seven bits and inserts each higher group in front with its top bit
    // set: 480 gives 83 60 (480 & 0x7F = 0x60, 480 >> 7 = 3, giving 0x83). Zero gives a single 00.
    Bytes groups{static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7) groups.insert(groups.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    return groups;
}

Event NoteOn(uint32_t d, int ch, int note, int vel) {
    return {d, {Status(0x90, ch), static_cast<uint8_t>(note), static_cast<uint8_t>(vel)}};
}
Event NoteOff(uint32_t d, int ch, int note, int vel) {
    return {d, {Status(0x80, ch), static_cast<uint8_t>(note), static_cast<uint8_t>(vel)}};
}
Event Controller(uint32_t d, int ch, int cc, int value) {
    return {d, {Status(0xB0, ch), static_cast<uint8_t>(cc), static_cast<uint8_t>(value)}};
}
Event ProgramChange(uint32_t d, int ch, int program) { return {d, {Status(0xC0, ch), static_cast<uint8_t>(program)}}; }
Event ChannelAftertouch(uint32_t d, int ch, int value) { return {d, {Status(0xD0, ch), static_cast<uint8_t>(value)}}; }
// The 14-bit value is stored low seven bits first, so the centre 8192 gives 00 40.
Event PitchBend(uint32_t d, int ch, int value14) {
    return {d, {Status(0xE0, ch), static_cast<uint8_t>(value14 & 0x7F), static_cast<uint8_t>((value14 >> 7) & 0x7F)}};
}
Event Running(uint32_t d, std::initializer_list<uint8_t> data) { return {d, Bytes(data)}; }

Event Meta(uint32_t d, int type, const Bytes& data) {
    Bytes bytes{0xFF, static_cast<uint8_t>(type)};
    // The length is itself a VLQ, so data longer than 127 bytes gets a multi-byte length.
    Bytes length = Vlq(static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return {d, bytes};
}
Event MetaText(uint32_t d, int type, const std::string& text) { return Meta(d, type, Bytes(text.begin(), text.end())); }
// Three bytes, big-endian, with bits above 24 dropped: 500000 gives 07 A1 20.
Event Tempo(uint32_t d, uint32_t us) {
    return Meta(d, 0x51, {static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)});
}
Event TimeSignature(uint32_t d, int num, int denPower, int clocks, int thirtySeconds) {
    return Meta(d, 0x58, {static_cast<uint8_t>(num), static_cast<uint8_t>(denPower), static_cast<uint8_t>(clocks),
                          static_cast<uint8_t>(thirtySeconds)});
}
Event KeySignature(uint32_t d, int sf, bool minor) {
    // Going through int8_t stores flats in two's complement, so -2 becomes FE.
    return Meta(d, 0x59, {static_cast<uint8_t>(static_cast<int8_t>(sf)), static_cast<uint8_t>(minor ? 1 : 0)});
}
Event Marker(uint32_t d, const std::string& text) { return MetaText(d, 0x06, text); }
Event SysEx(uint32_t d, const Bytes& data) {
    Bytes bytes{0xF0};
    Bytes length = Vlq(static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return {d, bytes};
}
Event EndOfTrack(uint32_t d) { return {d, {0xFF, 0x2F, 0x00}}; }
Event Raw(uint32_t d, const Bytes& bytes) { return {d, bytes}; }

// Encodes once only to measure; trackWithLength encodes again for the body.
MidiImageBuilder& MidiImageBuilder::track(const std::vector<Event>& events) {
    Bytes data = EncodeTrack(events);
    return trackWithLength(events, static_cast<uint32_t>(data.size()));
}

MidiImageBuilder& MidiImageBuilder::trackWithLength(const std::vector<Event>& events, uint32_t storedLength) {
    Bytes data = EncodeTrack(events);
    body_.insert(body_.end(), {'M', 'T', 'r', 'k'});
    // The stored length may differ from the bytes actually written.
    PutBe32(body_, storedLength);
    body_.insert(body_.end(), data.begin(), data.end());
    // Only tracks are counted for the header; bytes added by chunk() and raw() are not.
    ++trackCount_;
    return *this;
}

MidiImageBuilder& MidiImageBuilder::chunk(const std::string& id, const Bytes& body) { return raw(Chunk(id, body)); }

MidiImageBuilder& MidiImageBuilder::raw(const Bytes& bytes) {
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
}

Bytes MidiImageBuilder::build() const {
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    // With no format set, more than one track gives format 1, and zero or one track gives 0.
    PutBe16(out, formatSet_ ? format_ : (trackCount_ > 1 ? 1 : 0));
    PutBe16(out, trackCount_);
    PutBe16(out, division_);
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
}

Bytes Chunk(const std::string& id, const Bytes& body) {
    if (id.size() != 4) throw std::invalid_argument("chunk id must have four letters");
    Bytes out(id.begin(), id.end());
    PutBe32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::string WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both throw.
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace kantibo::test
