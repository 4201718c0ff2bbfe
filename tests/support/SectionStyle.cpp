#include "support/SectionStyle.h"

namespace kantibo::test {

std::vector<Event> SectionSongTrack() {
    return {
        Marker(0, "SFF1"),
        ProgramChange(0, kBassSource, 33),
        Tempo(0, 500000),
        Marker(0, "Main A"),
        NoteOn(0, kBassSource, 36, 100),
        NoteOff(480, kBassSource, 36),
        Marker(0, "Main B"),
        NoteOn(0, kBassSource, 43, 90),
        Running(0, {45, 80}),
        NoteOn(0, kSubRhythmSource, 37, 100),
        NoteOn(0, kRhythmSource, 36, 110),
        NoteOn(0, kChordSource, 64, 70),
        NoteOn(0, kSwitchingSource, 48, 60),
        NoteOff(16384, kBassSource, 43),
        MetaText(0, 0x01, std::string(200, 'x')),
        Marker(0, "Ending A"),
        NoteOn(0, kBassSource, 40, 100),
        NoteOn(0, kSwitchingSource, 52, 60),
        NoteOff(480, kBassSource, 40),
        EndOfTrack(0),
    };
}

Bytes SectionCasm() {
    return Casm({Cseg({Sdec("Main A,Main B"),
                       Ctab({.source = kSubRhythmSource, .name = "SubRhy  ", .destination = 8}),
                       Ctab({.source = kRhythmSource, .name = "Rhythm  ", .destination = 9}),
                       Ctab({.source = kBassSource, .name = "Bass    ", .destination = 10, .noteLow = 24, .noteHigh = 60}),
                       Ctab({.source = kChordSource, .name = "Chord1  ", .destination = 11, .editable = 1}),
                       Sdec("Main B"),
                       Ctab({.source = kSwitchingSource, .name = "Switch  ", .destination = 10}),
                       Cntt(kSwitchingSource, 130),
                       Sdec("Main A,Ending A"),
                       Ctab({.source = kSwitchingSource, .name = "Switch  ", .destination = 13})})});
}

Bytes SectionOts() {
    std::vector<Event> events;
    for (int setting = 0; setting < 2; ++setting) {
        for (int channel = 0; channel < 4; ++channel) {
            auto part = OtsPartEvents({channel, 0, 0, channel * 8 + setting});
            events.insert(events.end(), part.begin(), part.end());
        }
    }
    events.push_back(EndOfTrack(0));
    return OtsChunk({TrackChunk(events)});
}

Bytes SectionMusicFinder() {
    return MusicFinderChunk({
        Fnrp({.tempo = 500000, .numerator = 4, .denominator = 4, .title = "Evening Song", .genre = "Ballad", .keyword = "slow"}),
        Fnrp({.tempo = 500000, .numerator = 3, .denominator = 4, .title = "Round Dance", .genre = "Waltz", .keyword = "three"}),
        Fnrp({.tempo = 600000, .numerator = 6, .denominator = 8, .title = "Jig", .genre = "Folk", .keyword = ""}),
    });
}

Bytes SectionStyleImage() {
    return StyleImage(SectionSongTrack(), {SectionCasm(), SectionOts(), SectionMusicFinder()});
}

}  // namespace kantibo::test
