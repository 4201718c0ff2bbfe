#pragma once

// Damaged files as real ones were found, built small: the cases that a load
// either plays whole or refuses with its message, a strict walk of what a
// save wrote, and seeded damage of a built file. Shared by the tests of the
// play list's load and of the batch run, which must give each file the
// same answer.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "QZ_midifile.h"
#include "playback/PlaybackFixture.h"

namespace kantibo::test {

inline constexpr const char* kCouldNotProcessMessage = "The program could not process this file";
inline constexpr const char* kCasmLengthMessage =
    "Style Casm has length problems and cannot be processed.See manual appendix for corrective action.";

inline uint32_t Be32(const Bytes& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// Reads a variable-length quantity inside [pos, end); false when it does not fit.
inline bool Quantity(const Bytes& bytes, size_t& pos, size_t end, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4 && pos < end; ++i) {
        const uint8_t b = bytes[pos++];
        value = (value << 7) | (b & 0x7Fu);
        if (!(b & 0x80)) return true;
    }
    return false;
}

// The events of a track chunk, strictly: every event inside the chunk, data
// bytes below 128, no running status after a meta or SysEx event (the file
// standard cancels it there), and the chunk ending with End of Track. "" or
// what is wrong.
inline std::string WalkTrackStrictly(const Bytes& bytes, size_t pos, size_t end) {
    int running = 0;
    while (pos < end) {
        uint32_t value = 0;
        if (!Quantity(bytes, pos, end, value) || pos >= end) return "delta time at " + std::to_string(pos);
        const uint8_t b = bytes[pos];
        if (b == 0xFF) {
            if (pos + 2 > end) return "meta at " + std::to_string(pos);
            const uint8_t type = bytes[pos + 1];
            pos += 2;
            if (!Quantity(bytes, pos, end, value) || pos + value > end) return "meta length at " + std::to_string(pos);
            pos += value;
            if (type == 0x2F) return "";  // bytes after it inside the track are no events
            running = 0;
            continue;
        }
        if (b == 0xF0 || b == 0xF7) {
            ++pos;
            if (!Quantity(bytes, pos, end, value) || pos + value > end) return "SysEx length at " + std::to_string(pos);
            pos += value;
            running = 0;
            continue;
        }
        int status = running;
        if (b >= 0x80) {
            status = b;
            running = b;
            ++pos;
        }
        if (status < 0x80 || status >= 0xF0) return "status at " + std::to_string(pos);
        const size_t count = (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2;
        if (pos + count > end) return "channel event past the track at " + std::to_string(pos);
        for (size_t i = 0; i < count; ++i)
            if (bytes[pos + i] > 0x7F) return "data byte above 127 at " + std::to_string(pos + i);
        pos += count;
    }
    return "no End of Track";
}

// A header and chunks that tile the file exactly; each track walked strictly;
// a style's CASM right behind its song track.
inline std::string WalkChunksStrictly(const Bytes& bytes, bool hadCasm) {
    if (bytes.size() < 14 || Bytes(bytes.begin(), bytes.begin() + 4) != Bytes{'M', 'T', 'h', 'd'} ||
        Be32(bytes, 4) != 6)
        return "no header";
    size_t pos = 14;
    bool first = true;
    while (pos < bytes.size()) {
        if (pos + 8 > bytes.size()) return "a chunk header cut short at " + std::to_string(pos);
        const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                              bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4));
        const size_t end = pos + 8 + Be32(bytes, pos + 4);
        if (end > bytes.size()) return tag + " runs past the end of the file";
        if (tag == "MTrk") {
            if (const std::string fault = WalkTrackStrictly(bytes, pos + 8, end); !fault.empty()) return tag + ": " + fault;
        } else if (first) {
            return "the file does not start with a track";
        }
        if (first && hadCasm && (end + 4 > bytes.size() || std::string(bytes.begin() + static_cast<std::ptrdiff_t>(end),
                                                                      bytes.begin() + static_cast<std::ptrdiff_t>(end + 4)) != "CASM"))
            return "no CASM right behind the song track";
        first = false;
        pos = end;
    }
    return "";
}

inline uint32_t LibraryLoad(const std::string& path) {
    MIDIFile* file = QZ_Init();
    const uint32_t result = QZ_Load(file, path.c_str());
    QZ_Free(file);
    return result;
}

// --- The fixtures, one for each way a real file was found damaged ---

inline std::vector<Event> SectionEvents() {
    return {Tempo(0, 500000), TimeSignature(0, 4, 2), Marker(0, "Main A"), Controller(0, 1, 0, 0),
            Controller(0, 1, 32, 0), ProgramChange(0, 1, 33), NoteOn(0, 1, 40, 100), NoteOff(480, 1, 40)};
}

inline Bytes StyleOf(std::vector<Event> extra, const Bytes& casm, const Bytes& ots) {
    std::vector<Event> events = SectionEvents();
    events.insert(events.end(), extra.begin(), extra.end());
    return StyleImage(events, {casm, ots});
}

inline Bytes RoutingCasm() { return Casm({Cseg({Sdec("Main A,Main B"), Ctab({.source = 1, .destination = 10})})}); }

// One-touch settings of two tracks; the first ends with End of Track bytes
// given by the caller.
inline Bytes TwoOtsTracks(const Bytes& firstEnd) {
    std::vector<Event> first = OtsPartEvents({0, 0, 0, 0});
    first.push_back(Raw(0, firstEnd));
    std::vector<Event> second = OtsPartEvents({1, 0, 0, 0});
    second.push_back(EndOfTrack(0));
    return OtsChunk({TrackChunk(first), TrackChunk(second)});
}

inline Bytes WithLengthAt(Bytes bytes, size_t at, uint32_t length) {
    bytes[at] = static_cast<uint8_t>(length >> 24);
    bytes[at + 1] = static_cast<uint8_t>(length >> 16);
    bytes[at + 2] = static_cast<uint8_t>(length >> 8);
    bytes[at + 3] = static_cast<uint8_t>(length);
    return bytes;
}

// A song followed by a second track chunk cut short: 321 bytes of it are
// left, while its header claims more.
inline Bytes SongWithATrackCutShortBehindIt() {
    std::vector<Event> events;
    for (int i = 0; i < 100; ++i) {
        events.push_back(NoteOn(0, 1, 40 + i % 40, 90));
        events.push_back(NoteOff(120, 1, 40 + i % 40));
    }
    events.push_back(EndOfTrack());
    Bytes second = MidiImageBuilder(480).track(events).build();
    second.erase(second.begin(), second.begin() + 14);  // the header
    second.resize(321);
    return Concat({MidiImageBuilder(480)
                       .track({Tempo(0, 500000), TimeSignature(0, 4, 2), NoteOn(0, 0, 60, 100), NoteOff(1919, 0, 60),
                               EndOfTrack()})
                       .build(),
                   second});
}

// A style whose part runs on in running status after a meta event and
// after a SysEx event, which the file standard does not allow. It has all
// that loading would add (XG On, bank selects of every part, volume and
// pan), so its track is converted in place, not rebuilt.
inline Bytes StyleWithRunningStatusAfterMetaAndSysex() {
    const Bytes xgOn{0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    return StyleImage({SysEx(0, xgOn), Tempo(0, 500000), TimeSignature(0, 4, 2), Marker(0, "Main A"),
                       Controller(0, 1, 0, 0), Controller(0, 1, 32, 0), ProgramChange(0, 1, 33),
                       Controller(0, 1, 7, 100), Controller(0, 1, 10, 64), Controller(0, 9, 0, 127),
                       Controller(0, 9, 32, 0), ProgramChange(0, 9, 0), NoteOn(0, 1, 42, 100), MetaText(0, 1, "x"),
                       Running(480, {42, 0}), NoteOn(0, 1, 43, 100), SysEx(0, xgOn), Running(480, {43, 0}),
                       EndOfTrack(0)},
                      {RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00})});
}

enum class Outcome { Plays, Refused };

struct DamageCase {
    const char* name;
    Bytes bytes;
    bool isStyle;
    Outcome outcome;
    std::vector<std::string> messages;  // what the load shows
    const char* model = "TYROS";
    const char* voiceMode = "Unchanged";
    // The saved file holds the loaded image byte for byte (false where the
    // image holds bytes of no chunk or a status byte to be written out).
    bool savedAsImage = true;
};

inline std::vector<DamageCase> Cases() {
    const Bytes song = MidiImageBuilder(480)
                           .track({Tempo(0, 500000), Raw(0, {0xE0, 0x00, 0xC0}), NoteOn(0, 0, 60, 100),
                                   Raw(480, {0x80, 0x3C, 0xFF}), EndOfTrack(0)})
                           .build();
    const Bytes otsPastTheFile = [] {
        Bytes style = StyleOf({EndOfTrack(0)}, RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00}));
        return WithLengthAt(style, static_cast<size_t>(OffsetOf(style, "OTSc")) + 4, 5000);
    }();
    const Bytes casmPastTheFile = [] {
        Bytes style = StyleOf({EndOfTrack(0)}, RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00}));
        return WithLengthAt(style, static_cast<size_t>(OffsetOf(style, "CASM")) + 4, 5000);
    }();
    return {
        {"DataByteAbove127", song, false, Outcome::Plays, {}},
        {"SysExRunningIntoTheCasm", StyleOf({Raw(0, {0xF0, 0x40, 0x43, 0x10, 0x4C})}, RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00})),
         true, Outcome::Refused, {kCouldNotProcessMessage}},
        {"EscapeRunningIntoTheCasm", StyleOf({Raw(0, {0xF7, 0x40, 0x43})}, RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00})), true,
         Outcome::Refused, {kCouldNotProcessMessage}},
        {"LooseBytesAfterEndOfTrack", StyleOf({EndOfTrack(0), Raw(0x01, {0x02, 0x03})}, RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00})),
         true, Outcome::Plays, {}},
        {"NewerStyleFormat",
         StyleOf({EndOfTrack(0)}, Casm({Cseg({Sdec("Main A"), Ctb2({.source = 1, .destination = 10})})}), TwoOtsTracks({0xFF, 0x2F, 0x00})),
         true, Outcome::Plays, {}},
        {"OneTouchSettingsTrackWithSwappedEndOfTrack",
         StyleOf({EndOfTrack(0)}, RoutingCasm(), TwoOtsTracks({0xFF, 0x00, 0x2F})), true, Outcome::Plays,
         {"One-touch setting 1 of this style is damaged and was left as it was read."}},
        {"OneTouchSettingsPastTheFile", otsPastTheFile, true, Outcome::Refused, {kCouldNotProcessMessage}},
        {"CasmPastTheFile", casmPastTheFile, true, Outcome::Refused, {kCasmLengthMessage}},
        {"MetaShorterThanItsKind", StyleOf({Raw(0, {0xFF, 0x20, 0x00}), EndOfTrack(0)}, RoutingCasm(),
                                            TwoOtsTracks({0xFF, 0x2F, 0x00})),
         true, Outcome::Plays, {}},
        {"SongWithATrackCutShortBehindIt", SongWithATrackCutShortBehindIt(), false, Outcome::Plays, {}, "TYROS",
         "Unchanged", false},
        {"RunningStatusAfterMetaAndSysex", StyleWithRunningStatusAfterMetaAndSysex(), true, Outcome::Plays, {}, "TYROS",
         "Unchanged", false},
        {"BankLsbWithoutMsb",
         MidiImageBuilder(480)
             .track({Controller(0, 0, 32, 0), ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60),
                     EndOfTrack(0)})
             .build(),
         false, Outcome::Plays, {}, "PSR-2000", "Panel"},
    };
}

inline Bytes Mutate(const Bytes& original, std::mt19937& random) {
    Bytes bytes = original;
    std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
    switch (random() % 5) {
    case 0:
        for (int i = 0; i < 2; ++i) bytes[at(random)] = static_cast<uint8_t>(random());
        break;
    case 1: bytes.resize(at(random)); break;
    case 2: bytes[at(random)] = 0xFF; break;
    case 3: {  // a byte above 127 somewhere
        bytes[at(random)] = static_cast<uint8_t>(0x80 | random());
        break;
    }
    default: {  // a few bytes taken out or put in
        const size_t from = at(random);
        const size_t count = std::min<size_t>(1 + random() % 4, bytes.size() - from);
        if (random() % 2)
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                        bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
        else
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(from), count, static_cast<uint8_t>(random()));
        break;
    }
    }
    return bytes;
}

}  // namespace kantibo::test
