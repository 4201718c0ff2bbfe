#pragma once

// Builds Standard MIDI File and style byte images from events, so a test
// writes its fixture in a few lines:
//
//   auto bytes = MidiImageBuilder(480)
//       .track({Tempo(0, 500000), ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100),
//               NoteOff(480, 0, 60), EndOfTrack(0)})
//       .build();
//
// Events hold their delta time and raw bytes, so running status, odd
// lengths and broken events are written exactly as given.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kantibo::test {

using Bytes = std::vector<uint8_t>;

struct Event {
    uint32_t delta = 0;
    Bytes bytes;  // status and data, exactly as written after the delta
};

// Variable-length quantity encoding.
Bytes Vlq(uint32_t value);

Event NoteOn(uint32_t delta, int channel, int note, int velocity);
Event NoteOff(uint32_t delta, int channel, int note, int velocity = 0);
Event Controller(uint32_t delta, int channel, int controller, int value);
Event ProgramChange(uint32_t delta, int channel, int program);
Event ChannelAftertouch(uint32_t delta, int channel, int value);
Event PitchBend(uint32_t delta, int channel, int value14);
// Running status: the data bytes of a channel event without its status byte.
Event Running(uint32_t delta, std::initializer_list<uint8_t> data);
Event Meta(uint32_t delta, int type, const Bytes& data);
Event MetaText(uint32_t delta, int type, const std::string& text);
Event Tempo(uint32_t delta, uint32_t microsecondsPerQuarter);
Event TimeSignature(uint32_t delta, int numerator, int denominatorPower, int clocks = 24, int thirtySeconds = 8);
Event KeySignature(uint32_t delta, int sharpsOrFlats, bool minor);
Event Marker(uint32_t delta, const std::string& text);
// F0 <length> data (data should end with F7 for a complete message).
Event SysEx(uint32_t delta, const Bytes& data);
Event EndOfTrack(uint32_t delta = 0);
// Anything else, as raw bytes after the delta.
Event Raw(uint32_t delta, const Bytes& bytes);

class MidiImageBuilder {
public:
    explicit MidiImageBuilder(uint16_t division = 480) : division_(division) {}

    MidiImageBuilder& format(uint16_t value) { format_ = value; formatSet_ = true; return *this; }
    MidiImageBuilder& track(const std::vector<Event>& events);
    // A track whose stored length differs from its contents (for damage tests).
    MidiImageBuilder& trackWithLength(const std::vector<Event>& events, uint32_t storedLength);
    // Any chunk after the tracks: "CASM", "OTSc", "FNRc" ... with its body.
    MidiImageBuilder& chunk(const std::string& id, const Bytes& body);
    // Raw bytes appended at the end (a style's trailing chunks as given).
    MidiImageBuilder& raw(const Bytes& bytes);

    Bytes build() const;

private:
    uint16_t division_;
    uint16_t format_ = 0;
    bool formatSet_ = false;
    uint16_t trackCount_ = 0;
    Bytes body_;
};

// A chunk: four-letter id, 32-bit big-endian length, body.
Bytes Chunk(const std::string& id, const Bytes& body);
// Concatenation helper.
Bytes Concat(std::initializer_list<Bytes> parts);
// Writes bytes to a file; returns the path.
std::string WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace kantibo::test
