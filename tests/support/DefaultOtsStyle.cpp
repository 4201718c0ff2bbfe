/*
 * Builds the bytes of a small style file: a song track, a CASM chunk and a chunk of four one-touch
 * settings, which StyleImage joins. The kParts table drives both the song track's per-channel
 * setup and the CASM channel tables, so a part changed there changes both. SongTrack sets up every
 * part at tick 0 and then plays one Main A measure. CasmChunk gives each part one Ctab, and
 * OtsTrack builds one setting per call.
 */
#include "support/DefaultOtsStyle.h"

#include <array>

#include "support/StyleImageBuilder.h"

namespace kantibo::test {
namespace {

// 4 × 1920 = 7680 ticks, one measure of the 4/4 time signature set in SongTrack; Main A's marker
// sits this far after the setup events.
constexpr uint32_t kTicksPerMeasure = 4 * 1920;

// The eight style parts on their usual channels (0-based 8 to 15), each
// played where the keyboard expects it, with the General MIDI voice and note
// range it gets here.
struct StylePart {
    const char* name;
    int channel;
    int msb;
    int program;
    int transpositionTable;  // 0 bypass, 1 melody, 2 chord, 3 bass
    int noteLow;
    int noteHigh;
};

constexpr std::array<StylePart, 8> kParts{{
    {"Sub Rhy", 8, 127, 0, 0, 0, 127},
    {"Rhythm", 9, 127, 0, 0, 0, 127},
    {"Bass", 10, 0, 33, 3, 28, 60},
    {"Chord 1", 11, 0, 0, 2, 48, 84},
    {"Chord 2", 12, 0, 24, 2, 48, 84},
    {"Pad", 13, 0, 48, 2, 48, 84},
    {"Phrase 1", 14, 0, 11, 1, 55, 96},
    {"Phrase 2", 15, 0, 73, 1, 55, 96},
}};

std::vector<Event> SongTrack() {
    std::vector<Event> events{MetaText(0, 0x03, "Default OTS"), TimeSignature(0, 4, 2), Tempo(0, 500000),
                              Marker(0, "SFF1"), Marker(0, "SInt")};
    for (const auto& part : kParts) {
        // Bank MSB from the table and LSB 0 come before the program change, so the program is read
        // from that bank; then volume 100, centre pan 64, reverb 40 and chorus 0.
        events.push_back(Controller(0, part.channel, 0, part.msb));
        events.push_back(Controller(0, part.channel, 32, 0));
        events.push_back(ProgramChange(0, part.channel, part.program));
        events.push_back(Controller(0, part.channel, 7, 100));
        events.push_back(Controller(0, part.channel, 10, 64));
        events.push_back(Controller(0, part.channel, 91, 40));
        events.push_back(Controller(0, part.channel, 93, 0));
    }
    // Main A: one measure in C major; kick and snare, bass, a chord and a pad.
    events.push_back(Marker(kTicksPerMeasure, "Main A"));
    events.push_back(NoteOn(0, 9, 36, 100));
    events.push_back(NoteOn(0, 10, 36, 90));
    events.push_back(NoteOn(0, 11, 60, 70));
    events.push_back(NoteOn(0, 11, 64, 70));
    events.push_back(NoteOn(0, 11, 67, 70));
    events.push_back(NoteOn(0, 13, 48, 60));
    // Counting each first argument as ticks since the previous event, the kick ends at 240, the
    // snare sounds from 1920 to 2160, bass and chord end at 3840, and the pad at 7680, one full
    // measure.
    events.push_back(NoteOff(240, 9, 36));
    events.push_back(NoteOn(1680, 9, 38, 100));
    events.push_back(NoteOff(240, 9, 38));
    events.push_back(NoteOff(1680, 10, 36));
    events.push_back(NoteOff(0, 11, 60));
    events.push_back(NoteOff(0, 11, 64));
    events.push_back(NoteOff(0, 11, 67));
    events.push_back(NoteOff(3840, 13, 48));
    events.push_back(EndOfTrack(0));
    return events;
}

Bytes CasmChunk() {
    Bytes segment = Sdec("Main A");
    for (const auto& part : kParts) {
        // Only the two rhythm parts have table 0; they get rule 1 and no retrigger, the rest rule
        // 0 and retrigger 1.
        const bool drums = part.transpositionTable == 0;
        // Each pass appends one Ctab, so tables follow the Sdec in kParts order.
        segment = Concat({segment, Ctab({.source = part.channel,
                                         .name = part.name,
                                         .destination = part.channel,
                                         .transpositionRule = drums ? 1 : 0,
                                         .transpositionTable = part.transpositionTable,
                                         .highKey = 5,
                                         .noteLow = part.noteLow,
                                         .noteHigh = part.noteHigh,
                                         .retrigger = drums ? 0 : 1,
                                         .extra = {0}})});
    }
    // The segment is wrapped in CSEG, then CASM.
    return Chunk("CASM", Chunk("CSEG", segment));
}

// One one-touch setting: Right 1, Right 2, Right 3 and Left on channels 1 to 4.
Bytes OtsTrack(const std::array<int, 4>& programs) {
    std::vector<Event> events;
    for (int channel = 0; channel < 4; ++channel) {
        // programs[0] to programs[3] feed channels 0 to 3 in turn.
        auto part = OtsPartEvents({channel, 0, 0, programs[static_cast<size_t>(channel)]});
        events.insert(events.end(), part.begin(), part.end());
        events.push_back(Controller(0, channel, 7, 100));
        events.push_back(Controller(0, channel, 10, 64));
        events.push_back(Controller(0, channel, 91, 40));
        events.push_back(Controller(0, channel, 93, 0));
    }
    events.push_back(EndOfTrack(0));
    return TrackChunk(events);
}

}  // namespace

Bytes DefaultOtsStyleBytes() {
    // Piano, electric piano, nylon guitar and saxophone leads over strings.
    const Bytes ots = OtsChunk({OtsTrack({0, 48, 0, 48}), OtsTrack({4, 48, 11, 48}), OtsTrack({24, 48, 73, 0}),
                                OtsTrack({65, 48, 57, 0})});
    // The CASM chunk goes before the one-touch chunk.
    return StyleImage(SongTrack(), {CasmChunk(), ots});
}

}  // namespace kantibo::test
