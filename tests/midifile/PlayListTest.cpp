// Play list construction: which events become entries, their delays, the
// beats, chords and lyrics a monitor gets, the selection, the chase and
// QZ_Duration.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayFixtures.h"
#include "src/PlayListBuilder.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

// A comparable copy of one play list entry. Bar and beat default to -2, the value message and text
// entries carry in every expectation below; only beat entries set them. The defaulted == lets
// EXPECT_EQ compare whole lists.
struct Entry {
    int32_t kind = 0;
    int32_t bar = -2;
    int32_t beat = -2;
    int32_t tick = 0;
    int32_t delay = 0;
    Bytes data;
    bool operator==(const Entry&) const = default;
};

// Lets gtest print a mismatching Entry field by field, with the data in hex.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{kind " << e.kind << " bar " << e.bar << " beat " << e.beat << " tick " << e.tick << " delay "
               << e.delay << " data " << ToHex(e.data) << "}";
}

Entry Message(int32_t tick, int32_t delay, Bytes data) { return {kPlayMessage, -2, -2, tick, delay, std::move(data)}; }
Entry Beat(int32_t bar, int32_t beat, int32_t tick, int32_t delay) { return {kPlayBeat, bar, beat, tick, delay, {}}; }
// Chord and lyric entries carry their text followed by a zero byte, so "la" is expected as the
// three bytes 6C 61 00.
Entry Text(int32_t kind, int32_t tick, int32_t delay, const std::string& text) {
    Bytes data(text.begin(), text.end());
    data.push_back(0);
    return {kind, -2, -2, tick, delay, data};
}

// Copies every entry in list order. Delay here is the millisecond field; delayMicroseconds is read
// directly from the list where it matters.
std::vector<Entry> Entries(const Play_Array& list) {
    std::vector<Entry> entries;
    for (int32_t i = 0; i < list.count(); ++i) {
        const PlayEntry& e = list.at(i);
        entries.push_back({e.kind, e.bar, e.beat, e.tick, e.delay, e.data});
    }
    return entries;
}

class PlayListTest : public ::testing::Test {
protected:
    // Writes the events into a file in the temporary folder and loads it into file_. The default
    // resolution of 480 ticks a quarter makes 480 ticks 500 ms at the default tempo.
    void Load(const std::vector<Event>& events, uint16_t resolution = 480) {
        LoadEvents(file_, folder_, events, resolution);
    }
    // Passes mode and withMonitor straight to BuildPlayList. As the tests below use it, mode 0
    // builds from every event and mode 2 only from the selected ones.
    std::vector<Entry> Build(int32_t mode = 0, bool withMonitor = false) {
        Play_Array list;
        BuildPlayList(*file_.get(), mode, withMonitor, list);
        return Entries(list);
    }
    // Marks the event with this id in the loaded list as selected. The ids are the list positions
    // given in the test comments.
    void Select(int32_t id) { file_.get()->events.get(id)->selected = true; }

    TempFolder folder_;
    QzFile file_;
};

// Without a tempo event the map runs at 120 beats per minute: 500 ms a quarter.
TEST_F(PlayListTest, FirstEntryHasNoDelayWithoutMonitorWhateverItsTime) {
    Load({NoteOn(960, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()});
    // At 500 ms a quarter, the note's 960 ticks are 1000 ms, yet its delay is 0. The note off 480
    // ticks later gets 500.
    EXPECT_EQ(Build(), (std::vector<Entry>{Message(960, 0, Hex("90 3C 64")), Message(1440, 500, Hex("80 3C 00"))}));
}

TEST_F(PlayListTest, MonitorBeatsRunFromTickZeroAndFillTheTimeBeforeTheFirstEvent) {
    Load({NoteOn(960, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()});
    // Each beat is 480 ticks, so 500 ms. A message at a beat's tick gets delay 0 because the beat
    // entry before it already carries the wait.
    EXPECT_EQ(Build(0, true), (std::vector<Entry>{
                                  Beat(0, 0, 0, 0),
                                  Beat(0, 1, 480, 500),
                                  Beat(0, 2, 960, 500),
                                  Message(960, 0, Hex("90 3C 64")),
                                  Beat(0, 3, 1440, 500),
                                  Message(1440, 0, Hex("80 3C 00")),
                              }));
}

TEST_F(PlayListTest, SixEightSignatureHalvesTheBeatAndMakesBarsOfSixBeats) {
    // The 3 is the power of two of the denominator, so 6/8. An eighth is 240 ticks, which is 250
    // ms at 120 per minute, and bar 1 starts at 6 times 240, tick 1440.
    Load({TimeSignature(0, 6, 3), NoteOn(1440, 0, 60, 100), NoteOff(10, 0, 60), EndOfTrack()});
    std::vector<Entry> beats;
    for (const Entry& e : Build(0, true))
        if (e.kind == kPlayBeat) beats.push_back(e);
    // The beat at tick 0 comes before the signature; from there on eighths.
    ASSERT_EQ(beats.size(), 7u);
    const int32_t expected[7][3] = {{0, 0, 0},   {0, 1, 240},  {0, 2, 480}, {0, 3, 720},
                                    {0, 4, 960}, {0, 5, 1200}, {1, 0, 1440}};
    for (size_t i = 0; i < beats.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(beats[i].bar, expected[i][0]);
        EXPECT_EQ(beats[i].beat, expected[i][1]);
        EXPECT_EQ(beats[i].tick, expected[i][2]);
        EXPECT_EQ(beats[i].delay, i == 0 ? 0 : 250);
    }
}

TEST_F(PlayListTest, MetasAreNeverSentAndTempoChangesAreInTheDelays) {
    Load({Tempo(0, 500000), MetaText(0, 0x01, "text"), NoteOn(480, 0, 60, 100), Tempo(0, 250000),
          NoteOff(480, 0, 60), Marker(0, "end"), EndOfTrack()});
    // 480 ticks at 500000 µs a quarter take 500 ms. After the tempo change at tick 480, the next
    // 480 ticks take 250 ms. Tempo, text, marker and end-of-track metas add no entry.
    EXPECT_EQ(Build(), (std::vector<Entry>{Message(480, 500, Hex("90 3C 64")), Message(960, 250, Hex("80 3C 00"))}));
}

// What a file holds is played as it is: a note off that ends nothing, and
// the last note, still sounding when the file ends (the end of playback
// silences it).
TEST_F(PlayListTest, UnpairedNoteOffsAndNotesAreSent) {
    Load({Tempo(0, 500000), NoteOff(0, 0, 61), NoteOn(480, 0, 60, 100), EndOfTrack()});
    EXPECT_EQ(Build(), (std::vector<Entry>{Message(0, 0, Hex("80 3D 00")), Message(480, 500, Hex("90 3C 64"))}));
}

// Rounding every one-tick delay on its own would make these 481 events last
// 481 ms; their true span is 500 ms. The microsecond delays are exact.
TEST_F(PlayListTest, DelaysDoNotDriftFromTheTrueTimes) {
    // 480 pitch bends one tick apart. Each one-tick step is 500/480, about 1.04 ms, so rounding
    // each step alone would give 1 ms and lose 20 ms by the end.
    std::vector<Event> events{Tempo(0, 500000), PitchBend(0, 0, 8192)};
    for (int i = 0; i < 480; ++i) events.push_back(PitchBend(1, 0, 8192 + i));
    events.push_back(EndOfTrack());
    Load(events);
    const std::vector<Entry> entries = Build();
    ASSERT_EQ(entries.size(), 481u);
    int64_t at = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        at += entries[i].delay;
        const double exact = static_cast<double>(entries[i].tick) * 500.0 / 480.0;
        // The running sum of millisecond delays must stay within half a millisecond of the exact
        // time of each tick.
        ASSERT_NEAR(static_cast<double>(at), exact, 0.5) << "entry " << i;
    }
    EXPECT_EQ(at, 500);

    Play_Array list;
    BuildPlayList(*file_.get(), 0, false, list);
    int64_t atUs = 0;
    for (int32_t i = 0; i < list.count(); ++i) {
        atUs += list.at(i).delayMicroseconds;
        // Microsecond delays add up exactly to tick times 500000/480 under integer division, so
        // tick 1 gives 1041 µs and tick 480 gives 500000.
        ASSERT_EQ(atUs, int64_t{list.tick(i)} * 500000 / 480) << "entry " << i;
    }
}

TEST_F(PlayListTest, SystemExclusiveIsSentWithoutItsLengthField) {
    Load({SysEx(0, Hex("43 10 4C 00 00 7E 00 F7")), EndOfTrack()});
    // The builder stores the SysEx with its length field. The entry sends F0 followed by the data
    // bytes, with no length field.
    EXPECT_EQ(Build(), (std::vector<Entry>{Message(0, 0, Hex("F0 43 10 4C 00 00 7E 00 F7"))}));
}

TEST_F(PlayListTest, ChordMessageGivesAChordEntryAndIsThenSentWithoutDelay) {
    Load({NoteOn(0, 0, 60, 100), SysEx(480, Hex("43 7E 02 31 08 7F 7F F7")), NoteOff(0, 0, 60), EndOfTrack()});
    const Bytes message = Hex("F0 43 7E 02 31 08 7F 7F F7");
    std::vector<Entry> withMonitor;
    for (const Entry& e : Build(0, true))
        if (e.kind != kPlayBeat) withMonitor.push_back(e);
    // Beats are filtered out here. The beat at 480 holds the 500 ms wait, the chord entry comes
    // before the SysEx at the same tick, and the SysEx follows it with delay 0.
    EXPECT_EQ(withMonitor, (std::vector<Entry>{Message(0, 0, Hex("90 3C 64")), Text(kPlayChord, 480, 0, "Cm"),
                                               Message(480, 0, message), Message(480, 0, Hex("80 3C 00"))}));
    // Without a monitor there is no chord entry, and the SysEx itself carries the 500 ms.
    EXPECT_EQ(Build(0, false), (std::vector<Entry>{Message(0, 0, Hex("90 3C 64")), Message(480, 500, message),
                                                   Message(480, 0, Hex("80 3C 00"))}));
}

TEST_F(PlayListTest, ChordNamesAndLyricsReachOnlyAMonitor) {
    Load({Meta(0, 0x7F, Hex("43 7B 01 31 08 7F 7F")), MetaText(480, 0x05, "la"), NoteOn(0, 0, 60, 100),
          NoteOff(480, 0, 60), EndOfTrack()});
    std::vector<Entry> texts;
    for (const Entry& e : Build(0, true))
        if (e.kind == kPlayChord || e.kind == kPlayLyric) texts.push_back(e);
    EXPECT_EQ(texts, (std::vector<Entry>{Text(kPlayChord, 0, 0, "Cm"), Text(kPlayLyric, 480, 0, "la")}));
    // Here the note at 480 gets 500 ms, not 0. In these expectations delays count from the file's
    // first event, which is the chord meta at tick 0, even though that meta sends nothing.
    EXPECT_EQ(Build(0, false), (std::vector<Entry>{Message(480, 500, Hex("90 3C 64")),
                                                   Message(960, 500, Hex("80 3C 00"))}));
}

TEST_F(PlayListTest, SelectionPlaysAtItsPlaceInTheSong) {
    Load({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), NoteOn(0, 0, 62, 100), NoteOff(480, 0, 62),
          NoteOn(0, 0, 64, 100), NoteOff(480, 0, 64), EndOfTrack()});
    Select(2);
    Select(3);
    // Events 2 and 3 are the note at 480 and its note off at 960. The 500 ms delay keeps the
    // selection at its place in the song rather than starting at once.
    EXPECT_EQ(Build(2), (std::vector<Entry>{Message(480, 500, Hex("90 3E 64")), Message(960, 500, Hex("80 3E 00"))}));
}

TEST_F(PlayListTest, EmptySelectionLeavesNothingToSendAndOnlyBeatsForAMonitor) {
    Load({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()});
    // Mode 2 with nothing selected gives an empty list. With a monitor, only beat entries remain.
    EXPECT_TRUE(Build(2).empty());
    for (const Entry& e : Build(2, true)) EXPECT_EQ(e.kind, kPlayBeat) << e;
}

TEST_F(PlayListTest, ChaseSendsTheControllerStateUpToTheSelectionThenTheSelection) {
    Load({Controller(0, 0, 7, 100), ProgramChange(0, 0, 5), SysEx(0, Hex("7E 7F 09 01 F7")), NoteOn(0, 0, 60, 100),
          Controller(480, 0, 10, 64), NoteOff(0, 0, 60), NoteOn(480, 0, 62, 90), Controller(480, 0, 11, 80),
          NoteOff(0, 0, 62), EndOfTrack()});
    // Events: 0 CC7, 1 PC, 2 SysEx, 3 note, 4 CC10, 5 off, 6 note, 7 CC11, 8 off.
    Select(6);
    Select(8);
    Play_Array list;
    // The chase is built into the list before the selection's entries are appended. It holds the
    // controller, program and SysEx events before the selection, each with a delay of 5, and
    // leaves out the notes 3 and 5.
    BuildChase(*file_.get(), list);
    BuildPlayList(*file_.get(), 2, false, list);
    // The selected note at 960 gets 1000 ms, the full time from tick 0. The chase does not shorten
    // the wait before the selection.
    EXPECT_EQ(Entries(list), (std::vector<Entry>{
                                 Message(0, 5, Hex("B0 07 64")),
                                 Message(0, 5, Hex("C0 05")),
                                 Message(0, 5, Hex("F0 7E 7F 09 01 F7")),
                                 Message(480, 60, Hex("B0 0A 40")),
                                 Message(960, 1000, Hex("90 3E 5A")),
                                 Message(1440, 500, Hex("80 3E 00")),
                             }));
}

TEST_F(PlayListTest, ChaseWithoutSelectionHoldsEveryControllerOfTheFile) {
    Load({Controller(0, 0, 7, 100), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), ProgramChange(480, 1, 3),
          EndOfTrack()});
    Play_Array list;
    BuildChase(*file_.get(), list);
    // With no selection, every controller and program change is chased, including the one at tick
    // 960 after the notes, and the notes are left out.
    EXPECT_EQ(Entries(list), (std::vector<Entry>{Message(0, 5, Hex("B0 07 64")), Message(960, 5, Hex("C1 03"))}));
}

TEST_F(PlayListTest, DurationOfTheFileAndOfTheSelection) {
    Load({Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), NoteOn(480, 0, 62, 100),
          NoteOff(480, 0, 62), EndOfTrack()});
    // Events: 0 tempo, 1 note at 0, 2 off at 480, 3 note at 960, 4 off at 1440.
    EXPECT_EQ(QZ_Duration(file_, 1), 1500);
    EXPECT_EQ(QZ_Duration(file_, 2), 0) << "nothing selected";
    // Mode 3 gives 0 here, the same as an empty selection.
    EXPECT_EQ(QZ_Duration(file_, 3), 0);
    Select(2);
    Select(3);
    // The selection runs from the note at 960 to its note off at 1440, which is 480 ticks, so 500
    // ms.
    EXPECT_EQ(QZ_Duration(file_, 2), 500);
    // A null file gives -1 rather than a duration.
    EXPECT_EQ(QZ_Duration(nullptr, 1), -1);
}

// A song that ends in silence plays to its end: the list closes with an
// entry that sends nothing, and the duration counts the silence.
TEST_F(PlayListTest, TheSilenceBeforeTheEndOfTrackIsPlayedAndCounted) {
    // The end of track comes 1440 ticks after the note off at 480, so at tick 1920.
    Load({Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack(1440)});
    const std::vector<Entry> entries = Build();
    ASSERT_EQ(entries.size(), 3u);
    // The kPlayEnd entry waits the 1440 ticks of silence, 1500 ms. The duration counts all 1920
    // ticks, 2000 ms.
    EXPECT_EQ(entries.back(), (Entry{kPlayEnd, -2, -2, 1920, 1500, {}}));
    EXPECT_EQ(QZ_Duration(file_, 1), 2000);
    // Played with a monitor the beats run on through the silence.
    const std::vector<Entry> withBeats = Build(0, true);
    // The last beat, at 1440, is bar 0 beat 3. The end entry then waits only the 480 ticks left
    // after it, 500 ms.
    EXPECT_EQ(withBeats[withBeats.size() - 2], Beat(0, 3, 1440, 500));
    EXPECT_EQ(withBeats.back(), (Entry{kPlayEnd, -2, -2, 1920, 500, {}}));
}

}  // namespace
}  // namespace qz::test
