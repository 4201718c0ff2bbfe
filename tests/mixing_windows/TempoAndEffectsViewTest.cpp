// The tempo view and the effects view: lists and charts from the tables,
// edits that reach the image, the tables and the playback file.

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QTreeWidget>

#include "MixingWindowsFixture.h"
#include "core/Entry.h"
#include "mixing/windows/frmEffectsView.h"
#include "mixing/windows/frmTempoView.h"

namespace kantibo {
namespace {

using namespace test;

// At 480 ticks per quarter, a 3/4 bar is 1440 ticks, so each note fills one measure; 500000
// microseconds per quarter is 120 beats per minute.
std::vector<Event> ThreeFourSong() {
    // Eight measures of 3/4 at 120: one tempo event at the start.
    std::vector<Event> events = {TimeSignature(0, 3, 2), Tempo(0, 500000), ProgramChange(0, 0, 0),
                                 Controller(0, 0, 7, 100)};
    for (int measure = 0; measure < 8; ++measure) {
        events.push_back(NoteOn(0, 0, 60, 90));
        events.push_back(NoteOff(3 * 480, 0, 60));
    }
    events.push_back(EndOfTrack(0));
    return events;
}

// Builds the total play time text from the song's measure count, tempo and time signature.
std::string TotalTime(const KantiboModule1& m) {
    return TotalTimeTextFor(
        PlayProgressMaximum(m.song.MeasureCount, m.song.TempoBpm, m.song.TimeSigNum, m.song.TimeSigDen));
}

TEST_F(MixingWindows, TempoViewOfARealSong) {
    if (!LoadRealSong()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    frmTempoView view(Services());
    const auto rows = ListRows(*view.findChild<QTreeWidget*>("ListView1"));
    // One row per tempo event; column 2 shows its value.
    ASSERT_EQ(rows.size(), m.tables.TempoValue.size());
    EXPECT_EQ(rows[0][2], std::to_string(m.tables.TempoValue[0]));
    auto* chart = view.findChild<QChartView*>("MSChart1");
    ASSERT_EQ(chart->chart()->series().size(), 1);
    // The chart has one point per measure.
    EXPECT_EQ(static_cast<QLineSeries*>(chart->chart()->series()[0])->count(), m.song.MeasureCount);
    Screenshot(view, "frmTempoView");
}

TEST_F(MixingWindows, NinetyInThreeFourWritesItsThreeBytesAndTheSongGetsLonger) {
    LoadBuilt(ThreeFourSong());
    ASSERT_EQ(m.song.TimeSigNum, 3);
    ASSERT_EQ(m.tables.TempoValue, (std::vector<int32_t>{120}));
    const std::string before = TotalTime(m);
    const int32_t offset = m.tables.TempoOffset[0];
    frmTempoView view(Services());
    auto* list = view.findChild<QTreeWidget*>("ListView1");
    ui.inputAnswers = {std::string("90")};
    view.ListView1_ItemClick(list->topLevelItem(0));
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(ui.inputs[0].title, "Edit Tempo");
    EXPECT_EQ(ui.inputs[0].defaultText, "120");
    // 60,000,000 / 90 = 666,666.67 microseconds per quarter, stored as 666,667, which is 0x0A2C2B,
    // big-endian over the event's three tempo bytes.
    EXPECT_EQ(m.image.FileImage.at(offset), 0x0A);
    EXPECT_EQ(m.image.FileImage.at(offset + 1), 0x2C);
    EXPECT_EQ(m.image.FileImage.at(offset + 2), 0x2B);
    EXPECT_TRUE(m.EditFlags[kFlagTempoChanged]);
    // The read pass after the edit refreshes the song's tempo, which the total time and displayed
    // tempo below depend on.
    EXPECT_EQ(m.song.TempoBpm, 90) << "the read pass ran";
    // 9 measures of 3 quarter notes (the end of track opens the ninth): 27
    // beats, 13.5 s at 120 and 18 s at 90, each less the last second.
    EXPECT_EQ(before, "0:12");
    EXPECT_EQ(TotalTime(m), "0:17");
    EXPECT_EQ(m.player.TotalTimeText, "0:17");
    EXPECT_EQ(m.song.DisplayTempo, 90);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "90");
    // One reopen rewrote the playback file, which now matches the image.
    EXPECT_EQ(reopens, 1);
    EXPECT_EQ(PlaybackFile(), m.image.FileImage.bytes());
}

TEST_F(MixingWindows, TempoAnswersAreCheckedBeforeAnythingChanges) {
    LoadBuilt(ThreeFourSong());
    const ByteImage before = m.image.FileImage;
    frmTempoView view(Services());
    auto* list = view.findChild<QTreeWidget*>("ListView1");
    // 31 is below the range, 120 equals the current tempo, fast is no number, and the last gives
    // no answer; only the first and third produce messages.
    ui.inputAnswers = {std::string("31"), std::string("120"), std::string("fast"), std::nullopt};
    for (int i = 0; i < 4; ++i) view.ListView1_ItemClick(list->topLevelItem(0));
    // None of the four answers changes the image, the list, the flag or the playback file.
    EXPECT_EQ(m.image.FileImage, before);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "Tempo must be between 32 and 280");
    EXPECT_NE(ui.messages[1].find("TempoEdit"), std::string::npos);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "120");
    EXPECT_FALSE(m.EditFlags[kFlagTempoChanged]);
    EXPECT_EQ(reopens, 0);

    ui.inputAnswers = {std::string("200")};
    // Change all sets every tempo to the answer; here the one event becomes 200.
    view.findChild<QPushButton*>("cmdChangeAll")->click();
    EXPECT_EQ(m.tables.TempoValue, (std::vector<int32_t>{200}));
    EXPECT_EQ(reopens, 1);
}

// Channel 0 has reverb 100, then 90 at tick 960, and chorus 30; channel 1 has reverb 40; channel 2
// has sustain 127, then 0.
std::vector<Event> EffectsSong() {
    return {ProgramChange(0, 0, 48), ProgramChange(0, 1, 0), Controller(0, 0, 91, 100), Controller(0, 1, 91, 40),
            Controller(0, 0, 93, 30), Controller(0, 2, 64, 127), NoteOn(0, 0, 60, 90), NoteOn(0, 1, 64, 90),
            NoteOn(0, 2, 67, 90), Controller(960, 0, 91, 90), Controller(0, 2, 64, 0), NoteOff(960, 0, 60),
            NoteOff(0, 1, 64), NoteOff(0, 2, 67), EndOfTrack(0)};
}

TEST_F(MixingWindows, ScalingReverbByOneHundredFiftyPercentClampsAt127) {
    LoadBuilt(EffectsSong());
    frmEffectsView view(Services());
    auto* reverb = view.findChild<QTreeWidget*>("ListView1_0");
    ASSERT_EQ(reverb->topLevelItemCount(), 3);
    EXPECT_EQ(view.findChild<QTreeWidget*>("ListView1_2")->topLevelItemCount(), 2) << "a sustain of 0 is listed";
    ui.inputAnswers = {std::string("150")};
    // At 150 percent, 100 and 90 give 150 and 135, both clamped to 127, and 40 gives 60.
    view.findChild<QPushButton*>("cmdChangeAllReverb")->click();
    ASSERT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(ui.inputs[0].title, "Scale reverb by a percentage value");
    EXPECT_EQ(ui.inputs[0].defaultText, "100");
    EXPECT_EQ(m.tables.Reverb.Value[1], (std::vector<int32_t>{127, 127}));
    EXPECT_EQ(m.tables.Reverb.Value[2], (std::vector<int32_t>{60}));
    for (const auto& row : ListRows(*reverb)) EXPECT_TRUE(row[4] == "127" || row[4] == "60") << row[4];
    EXPECT_EQ(m.image.FileImage.at(m.tables.Reverb.Offset[1][0]), 127);
    EXPECT_TRUE(m.EditFlags[kFlagReverbChanged]);
    // Only the reverb flag is set; chorus was not touched.
    EXPECT_FALSE(m.EditFlags[kFlagChorusChanged]);
    EXPECT_EQ(reopens, 1);
    EXPECT_EQ(PlaybackFile(), m.image.FileImage.bytes());
    const std::string voice = ListRows(*reverb)[0][3];
    EXPECT_FALSE(voice.empty());
    // In the effects lists, a voice's bracketed code comes first when it has one.
    EXPECT_TRUE(voice.find('[') == std::string::npos || voice.front() == '[') << "the voice before its code: " << voice;

    ui.inputAnswers = {std::string("501")};
    view.findChild<QPushButton*>("cmdChangeAllChorus")->click();
    // 501 is refused with its range message.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Chorus must be between 1 and 500"}));

    ui.inputAnswers = {std::string("64.5")};
    // Index 1 picks the chorus list; 64.5 is stored as 64, where the pan view stored 63.5 as 64,
    // so halves go to the even whole number.
    view.ListView1_ItemClick(1, view.findChild<QTreeWidget*>("ListView1_1")->topLevelItem(0));
    EXPECT_EQ(m.tables.Chorus.Value[1], (std::vector<int32_t>{64}));
    EXPECT_TRUE(m.EditFlags[kFlagChorusChanged]);
    Screenshot(view, "frmEffectsView_built");
}

TEST_F(MixingWindows, EffectsViewOfARealSong) {
    if (!LoadRealSong()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    frmEffectsView view(Services());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.findChild<QChartView*>(QString("MSChart1_%1").arg(i))->chart()->series().size(), 16);
    EXPECT_TRUE(ui.messages.empty());
    Screenshot(view, "frmEffectsView");
}

}  // namespace
}  // namespace kantibo
