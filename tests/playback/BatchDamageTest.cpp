// Damaged files through a batch run: each row gets the answer that loading
// it with "Next" gives. What "Next" refuses is red with the message "Next"
// shows and nothing of it is written; what "Next" loads is saved, and the
// output tiles its chunks and loads in the MIDI file library. No damaged
// row ends the run: the rows after it are processed.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "core/Entry.h"
#include "core/Pipeline.h"
#include "playback/BatchRun.h"
#include "playback/DamagedFileFixtures.h"
#include "playback/LoadEntry.h"
#include "playback/PlaybackFixture.h"
#include "support/DefaultOtsStyle.h"
#include "support/HexBytes.h"

namespace kantibo {
namespace {

using namespace test;
namespace fs = std::filesystem;

struct Answer {
    bool loads = false;
    std::string messages;  // what "Next" showed, joined by blanks
};

std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) text += (text.empty() ? "" : " ") + message;
    return text;
}

// What "Next" does with the file, in a fixture of its own.
Answer NextAnswer(const Bytes& bytes, const std::string& name, const std::string& model, const std::string& voiceMode) {
    PlaybackFixture f;
    ChooseModel(f.m, model, voiceMode);
    f.Write("DefaultOts.sty", DefaultOtsStyleBytes());
    const std::string path = f.Write(name, bytes);
    f.Add(path);
    f.playList.Select(0);
    f.ui.messages.clear();
    const LoadOutcome outcome = LoadPlayListEntry(f.m, f.ctx, path, EntryLoader::Next);
    return {outcome == LoadOutcome::Loaded, Joined(f.ui.messages)};
}

struct Row {
    std::string name;
    Bytes bytes;
    Answer next;
};

// A batch run over the rows, then a good song; each row checked against
// the answer of "Next".
void ExpectTheAnswersOfNext(const std::vector<Row>& rows, const std::string& model, const std::string& voiceMode) {
    PlaybackFixture f;
    ChooseModel(f.m, model, voiceMode);
    f.Write("DefaultOts.sty", DefaultOtsStyleBytes());
    TempFolder out;
    f.m.options.BatchFolder = out.path();
    for (const Row& row : rows) f.Add(f.Write(row.name, row.bytes));
    f.Add(f.Write("last.mid", TenMeasureSong()));
    ASSERT_EQ(f.playList.Count(), rows.size() + 1);

    ASSERT_TRUE(RunBatch(f.m, f.ctx, false));
    EXPECT_EQ(f.ui.status.back(), "Batch process is finished");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name + "\n" + HexText(row.bytes));
        const PlayListRow& shown = f.playList.Row(i);
        const std::string output = out.file(row.name);
        EXPECT_EQ(ReadWholeFile(f.folder.file(row.name)), row.bytes);  // never written
        // A style that lost its chunks in the conversion of several tracks
        // plays as a song, but is not saved as a style without its CASM.
        if (row.next.loads && shown.note == kStyleWithoutChunks) {
            EXPECT_NE(row.bytes.at(9), 0);
            EXPECT_FALSE(fs::exists(output));
            continue;
        }
        if (!row.next.loads) {
            EXPECT_EQ(shown.SubItem(kSubFileName).colour, kPlayListRed);
            EXPECT_EQ(shown.note, row.next.messages);
            EXPECT_FALSE(fs::exists(output));
            continue;
        }
        EXPECT_TRUE(shown.SubItem(kSubFileName).bold);
        EXPECT_FALSE(shown.SubItem(kSubFileName).colour);
        EXPECT_NE(shown.note.find("Saved as " + output), std::string::npos) << shown.note;
        // What "Next" told of the file, the row's note tells too.
        EXPECT_NE(shown.note.find(row.next.messages), std::string::npos) << shown.note;
        ASSERT_TRUE(fs::exists(output));
        const bool isStyle = row.name.ends_with(".sty");
        const bool hadCasm = isStyle && OffsetOf(row.bytes, "CASM") == 22 + static_cast<int64_t>(Be32(row.bytes, 18));
        EXPECT_EQ(WalkChunksStrictly(ReadWholeFile(output), hadCasm), "");
        EXPECT_EQ(LibraryLoad(output), QZ_ERR_NONE);
    }
    EXPECT_TRUE(f.playList.Row(rows.size()).SubItem(kSubFileName).bold);
    EXPECT_TRUE(fs::exists(out.file("last.mid")));
}

// Songs damaged as real ones were found: the header, the track's framing,
// its running status, and multi-track files the library cannot convert.
std::vector<std::pair<std::string, Bytes>> DamagedSongs() {
    const Bytes song = TenMeasureSong();
    auto withByte = [](Bytes bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    auto cut = [](Bytes bytes, size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    const Bytes twoTracks = MidiImageBuilder(480)
                                .format(1)
                                .track({MetaText(0, 3, "Multi"), Tempo(0, 500000), EndOfTrack()})
                                .track({ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()})
                                .build();
    return {
        {"TrackCountTwo.mid", withByte(song, 11, 2)},
        {"TrackCountZero.mid", withByte(song, 11, 0)},
        {"HeaderLengthSeven.mid", withByte(song, 7, 7)},
        {"TrackTagMissing.mid", withByte(song, 14, 'X')},
        {"CutInsideTheTrack.mid", cut(song, song.size() - 6)},
        {"CutAfterTheHeader.mid", cut(song, 20)},
        {"TrackLengthPastTheFile.mid", MidiImageBuilder(480).trackWithLength({NoteOn(0, 0, 60, 100), EndOfTrack()}, 400).build()},
        {"TrackLengthShort.mid", MidiImageBuilder(480).trackWithLength({NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()}, 5).build()},
        {"RunningStatusFirst.mid", MidiImageBuilder(480).track({Running(0, {60, 100}), EndOfTrack()}).build()},
        {"RunningStatusAfterSysEx.mid",
         MidiImageBuilder(480).track({SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}), Running(0, {60, 100}), EndOfTrack()}).build()},
        {"TextPastTheFile.mid", cut(MidiImageBuilder(480).track({MetaText(0, 1, "a long text"), EndOfTrack()}).build(), 28)},
        {"MultiCutShort.mid", cut(twoTracks, twoTracks.size() - 5)},
        {"MultiCountsAThirdTrack.mid", withByte(twoTracks, 11, 3)},
        {"MultiSecondTrackPastTheFile.mid", [&] {
             Bytes bytes = twoTracks;
             const size_t second = 22 + Be32(bytes, 18);
             return WithLengthAt(bytes, second + 4, 900);
         }()},
    };
}

TEST(BatchDamage, EachDamagedCaseGetsTheAnswerOfNext) {
    std::map<std::pair<std::string, std::string>, std::vector<Row>> byModel;
    for (const DamageCase& c : Cases()) {
        const std::string name = std::string(c.name) + (c.isStyle ? ".sty" : ".mid");
        byModel[{c.model, c.voiceMode}].push_back({name, c.bytes, NextAnswer(c.bytes, name, c.model, c.voiceMode)});
    }
    for (const auto& [models, rows] : byModel) {
        SCOPED_TRACE(models.first);
        ExpectTheAnswersOfNext(rows, models.first, models.second);
    }
}

TEST(BatchDamage, ADamagedOneTouchSettingIsNamedInTheRowsNote) {
    PlaybackFixture f;
    TempFolder out;
    f.m.options.BatchFolder = out.path();
    const Bytes style = StyleOf({EndOfTrack(0)}, RoutingCasm(), TwoOtsTracks({0xFF, 0x00, 0x2F}));
    f.Add(f.Write("Swing.sty", style));
    ASSERT_TRUE(RunBatch(f.m, f.ctx, false));
    const PlayListRow& row = f.playList.Row(0);
    EXPECT_TRUE(row.SubItem(kSubFileName).bold);
    EXPECT_EQ(row.note, "One-touch setting 1 of this style is damaged and was left as it was read. Saved as " +
                            out.file("Swing.sty"));
    EXPECT_TRUE(f.ui.messages.empty()) << "the run stops for no message box";
}

// The bytes of a track cut short are left out of the output, and the row's
// note says how many.
TEST(BatchDamage, BytesOfNoChunkAreLeftOutAndTheRowsNoteSaysSo) {
    PlaybackFixture f;
    TempFolder out;
    f.m.options.BatchFolder = out.path();
    const Bytes song = SongWithATrackCutShortBehindIt();
    f.Add(f.Write("Cut.mid", song));
    ASSERT_TRUE(RunBatch(f.m, f.ctx, false));
    const PlayListRow& row = f.playList.Row(0);
    EXPECT_TRUE(row.SubItem(kSubFileName).bold);
    EXPECT_EQ(row.note, "321 bytes of this file belong to no chunk and were left out of the saved file. Saved as " +
                            out.file("Cut.mid"));
    const Bytes saved = ReadWholeFile(out.file("Cut.mid"));
    EXPECT_EQ(WalkChunksStrictly(saved, false), "");
    EXPECT_EQ(ReadWholeFile(f.folder.file("Cut.mid")), song);
}

TEST(BatchDamage, DamagedSongsAreRedWithTheMessageOfNextAndTheRunGoesOn) {
    std::vector<Row> rows;
    for (const auto& [name, bytes] : DamagedSongs()) rows.push_back({name, bytes, NextAnswer(bytes, name, "TYROS", "Unchanged")});
    ExpectTheAnswersOfNext(rows, "TYROS", "Unchanged");
}

// Seeded damage of built songs and styles, for a model with one-touch
// settings and one without, through one run each.
TEST(BatchDamage, SeededDamageGetsTheAnswerOfNext) {
    const Bytes originals[] = {
        StyleOf({SysEx(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), Marker(0, "Main B"),
                 NoteOn(0, 1, 43, 90), Running(240, {43, 0}), EndOfTrack(0)},
                RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00})),
        MidiImageBuilder(480)
            .track({MetaText(0, 3, "Song"), Tempo(0, 500000), TimeSignature(0, 4, 2), Controller(0, 0, 7, 100),
                    ProgramChange(0, 0, 5), NoteOn(0, 0, 60, 100), Running(240, {62, 90}), NoteOff(240, 0, 60),
                    Running(0, {62, 0}), MetaText(0, 5, "la"), EndOfTrack(0)})
            .build(),
        StyleOf({EndOfTrack(0)}, RoutingCasm(), Bytes{}),
    };
    std::mt19937 random(20261215);
    for (const char* model : {"TYROS", "PSR-740"}) {
        SCOPED_TRACE(model);
        std::vector<Row> rows;
        for (int round = 0; round < 60; ++round) {
            const size_t which = static_cast<size_t>(round) % std::size(originals);
            const Bytes damaged = Mutate(originals[which], random);
            const std::string name = "r" + std::to_string(round) + (which == 1 ? ".mid" : ".sty");
            rows.push_back({name, damaged, NextAnswer(damaged, name, model, "Unchanged")});
        }
        const auto loading = std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.next.loads; });
        EXPECT_GT(loading, 5);  // the damage leaves both kinds of answer
        EXPECT_LT(loading, 55);
        ExpectTheAnswersOfNext(rows, model, "Unchanged");
    }
}

// The play list of the complaint: a style with damaged one-touch settings,
// one with a damaged CASM, a song counting a track it lacks, two files of
// one name from two folders, and first the source folder as output.
TEST(BatchDamage, AMixedPlayListSavesNothingDamagedAndReplacesNothing) {
    PlaybackFixture f;
    f.Write("DefaultOts.sty", DefaultOtsStyleBytes());
    f.m.options.WantOTS = 1;
    const Bytes style = StyleOf({EndOfTrack(0)}, RoutingCasm(), TwoOtsTracks({0xFF, 0x2F, 0x00}));
    const Bytes damagedOts = WithLengthAt(style, static_cast<size_t>(OffsetOf(style, "OTSc")) + 4, 5000);
    const Bytes damagedCasm = WithLengthAt(style, static_cast<size_t>(OffsetOf(style, "CASM")) + 4, 5000);
    Bytes wrongCount = TenMeasureSong();
    wrongCount[11] = 3;
    TempFolder other;
    const std::vector<std::pair<std::string, Bytes>> files = {
        {f.folder.file("Ots.sty"), damagedOts},       {f.folder.file("Casm.sty"), damagedCasm},
        {f.folder.file("Count.mid"), wrongCount},     {f.folder.file("Same.mid"), TenMeasureSong()},
        {other.file("Same.mid"), MidiImageBuilder(480).track({Tempo(0, 600000), EndOfTrack()}).build()},
        {f.folder.file("Good.sty"), style},
    };
    for (const auto& [path, bytes] : files) f.Add(WriteBytes(path, bytes));
    auto expectUntouched = [&] {
        for (const auto& [path, bytes] : files) EXPECT_EQ(ReadWholeFile(path), bytes) << path;
    };

    f.m.options.BatchFolder = other.path();
    EXPECT_FALSE(RunBatch(f.m, f.ctx, false));
    EXPECT_EQ(f.ui.messages, std::vector<std::string>{kOutputFolderHoldsSources});
    expectUntouched();
    EXPECT_EQ(std::distance(fs::directory_iterator(other.path()), fs::directory_iterator()), 1);

    TempFolder out;
    f.m.options.BatchFolder = out.path();
    f.ui.messages.clear();
    EXPECT_TRUE(RunBatch(f.m, f.ctx, false));
    expectUntouched();
    const char* casmMessage =
        "Style Casm has length problems and cannot be processed.See manual appendix for corrective action.";
    const std::string notes[] = {kCouldNotProcess, casmMessage, kCouldNotProcess};
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(f.playList.Row(row).SubItem(kSubFileName).colour, kPlayListRed) << row;
        EXPECT_EQ(f.playList.Row(row).note, notes[row]);
    }
    for (size_t row = 3; row < 6; ++row) EXPECT_TRUE(f.playList.Row(row).SubItem(kSubFileName).bold) << row;
    std::vector<std::string> outputs;
    for (const auto& entry : fs::directory_iterator(out.path())) outputs.push_back(entry.path().filename());
    std::sort(outputs.begin(), outputs.end());
    EXPECT_EQ(outputs, (std::vector<std::string>{"Good.sty", "Same (2).mid", "Same.mid"}));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    for (const char* line : {"Ots.sty: ", "Casm.sty: ", "Count.mid: ", "Same.mid: Saved as "})
        EXPECT_NE(f.ui.messages[0].find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace kantibo
