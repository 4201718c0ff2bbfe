// The length the main window shows for a loaded song and the length the
// MIDI file library plays it for agree on the tempo: without a tempo event
// both take 120 beats per minute.

#include <gtest/gtest.h>

#include <cmath>

#include "QZ_midifile.h"
#include "playback/Dispatchers.h"
#include "playback/PlaybackFixture.h"

namespace kantibo {
namespace {

using namespace test;

struct ShownLength {
    double progressMaximum = 0;
    std::string totalTime;
    int32_t playedMs = 0;
};

// Loads the song with "Next" and reads what the window was given and how
// long the library plays the file the player was handed.
ShownLength LoadAndMeasure(const Bytes& song) {
    PlaybackFixture f;
    const std::string path = f.Write("song.mid", song);
    f.Add(path);
    PlayBarAction(f.m, f.ctx, "Next");
    EXPECT_EQ(f.m.file.LoadedFile, path);
    EXPECT_EQ(f.player.opened.back(), f.PlayerTmp());
    MIDIFile* file = QZ_Init();
    EXPECT_EQ(QZ_Load(file, f.PlayerTmp().c_str()), QZ_ERR_NONE);
    ShownLength shown{f.ui.progressMax, f.m.player.TotalTimeText, QZ_Duration(file, 1)};
    QZ_Free(file);
    return shown;
}

// Eight measures of 4/4, the End of Track on the last tick of the eighth.
Bytes EightMeasures(uint16_t resolution, bool withTempoEvent) {
    std::vector<Event> events;
    if (withTempoEvent) events.push_back(Tempo(0, 500000));
    events.push_back(NoteOn(0, 0, 60, 100));
    events.push_back(NoteOff(32u * resolution - 1, 0, 60));
    events.push_back(EndOfTrack());
    return MidiImageBuilder(resolution).track(events).build();
}

TEST(SongLength, WithoutATempoEventTheWindowShowsTheLengthTheSongPlaysFor) {
    for (const uint16_t resolution : {96, 480, 1920}) {
        SCOPED_TRACE(resolution);
        const ShownLength withoutTempo = LoadAndMeasure(EightMeasures(resolution, false));
        // The progress runs to one second before the end.
        EXPECT_EQ(withoutTempo.progressMaximum + 1, 16.0);
        EXPECT_EQ(std::lround(withoutTempo.playedMs / 1000.0), 16);
        const ShownLength atOneHundredTwenty = LoadAndMeasure(EightMeasures(resolution, true));
        EXPECT_EQ(withoutTempo.totalTime, atOneHundredTwenty.totalTime);
        EXPECT_EQ(withoutTempo.playedMs, atOneHundredTwenty.playedMs);
    }
}

}  // namespace
}  // namespace kantibo
