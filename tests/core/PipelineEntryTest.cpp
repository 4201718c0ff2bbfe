/*
 * Drives Entry, LoadCurrentFile, ReprocessLoadedFile and prepareMidi on built songs and styles,
 * and checks what reaches the recording UI, the fake player, the module state and Player.tmp.
 * EntryPass loads bytes as a loader leaves them and runs Entry. Unless Entry returns "failed", it
 * then prepares the playback file, and each case reads the status lines, row details, edit flags
 * and volume and pan tables. EntryFailure first processes a good song, then feeds a bad file and
 * checks that the first song's image, names, tables and player stay as they were. The EntryNames
 * and EntryTime cases call the naming and timing helpers directly with table-driven inputs.
 */
#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DocumentSnapshot.h"
#include "core/Entry.h"
#include "core/Pipeline.h"
#include "core/PipelineFixtures.h"
#include "core/PreparedPlaybackFile.h"
#include "core/ReadPass.h"
#include "support/DefaultOtsStyle.h"
#include "support/FakePlayer.h"
#include "support/ModuleSetup.h"
#include "support/StyleImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Microseconds per quarter note: 500000 is 120 beats per minute, which the tempo column later
// shows as "120".
constexpr uint32_t kTempo120 = 500000;

// Ten measures of 4/4 at 120 beats per minute: 20 seconds.
Bytes TenMeasureSong(std::vector<Event> head = {}) {
    std::vector<Event> events = {Tempo(0, kTempo120), TimeSignature(0, 4, 2)};
    events.insert(events.end(), head.begin(), head.end());
    events.push_back(NoteOn(0, 0, 60, 100));
    // At 480 ticks per quarter and 0.5 s per quarter, 19199 ticks is one tick short of 40
    // quarters, i.e. ten 4/4 measures; the shown length is 0:19, not 0:20.
    events.push_back(NoteOff(19199, 0, 60));
    events.push_back(EndOfTrack());
    return MidiImageBuilder(480).track(events).build();
}

Bytes FourSectionStyle() {
    // The four Main markers and the Sdec list are what the row's section column turns into "ABCD";
    // the marker named Fill In AA is not a Main section.
    return StyleImage({SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}), Tempo(0, kTempo120), TimeSignature(0, 4, 2),
                       Marker(0, "Main A"), NoteOn(0, 0, 60, 100),
                       NoteOff(480, 0, 60), Marker(0, "Main B"), Marker(0, "Main C"), Marker(0, "Fill In AA"),
                       Marker(0, "Main D"), EndOfTrack(7200)},
                      {Casm({Cseg({Sdec("Main A,Main B,Main C,Main D"), Ctab({})})})});
}

// TYROS with voice mode Unchanged, default volume options and a stopped player; the recorder
// starts on row 2 of 5, which is why time labels read "2/5" and results land in rowDetails[2].
class EntryPass : public ::testing::Test {
protected:
    void SetUp() override {
        ChooseModel(m, "TYROS", "Unchanged");
        SetDefaultVolumeOptions(m);
        m.player.Stopped = true;
        ui.selectedRow = 2;
        ui.rowCount = 5;
    }
    // prepareMidi follows only when Entry did not return "failed", so a refused file never writes
    // Player.tmp through this helper.
    std::string Process(const Bytes& bytes, const std::string& path, bool isStyle) {
        LoadAsRead(m, bytes, path, isStyle);
        const std::string result = Entry(m, ui, player, folder.path());
        if (result != "failed") prepareMidi(m, ui, player, folder.path());
        return result;
    }
    std::vector<uint8_t> PlayerTmp() const { return FileBytes(folder.file("Player.tmp")); }

    TempFolder folder;
    KantiboModule1 m;
    PipelineUi ui;
    FakePlayer player;
};

TEST_F(EntryPass, SongIsProcessedLabelledAndPreparedForPlaying) {
    ASSERT_EQ(Process(TenMeasureSong(), "/songs/Tune.mid", false), "");

    // The status list also fixes the order: processing first, then ready, then the line
    // prepareMidi adds.
    EXPECT_THAT(ui.status, ElementsAre("Processing Midi. It may take a few seconds.", "Ready - To play, click Play ",
                                       "Ready-To Play, View or Save. "));
    EXPECT_EQ(ui.unloads, 1);
    EXPECT_EQ(player.deviceType, "Sequencer");
    // For a new playback file the player is closed, set to notify and wait, and opened, in this
    // order.
    EXPECT_THAT(player.log, ElementsAre("close", "Notify=1", "Wait=1", "open"));
    EXPECT_EQ(ui.fileName, "Tune.mid");
    EXPECT_EQ(ui.songName, "Untitled");
    EXPECT_EQ(ui.copyright, "No copyright");
    EXPECT_EQ(ui.instStyle, "There is no instrument and style listed");
    EXPECT_EQ(ui.volStatus, " Vol 70= OK");
    EXPECT_TRUE(ui.volumeControls);
    EXPECT_EQ(ui.progress, (std::vector<int>{0}));
    // 19 is PlayProgressMaximum(10, 120, 4, 4), worked through in
    // SongLengthFromMeasuresTimeSignatureAndTempo below.
    EXPECT_DOUBLE_EQ(ui.progressMax, 19.0);
    EXPECT_EQ(ui.timeText, "2/5  00:00 0:19");
    EXPECT_EQ(ui.timeFontSize, 12);
    EXPECT_EQ(m.player.TotalTimeText, "0:19");
    EXPECT_EQ(m.player.ListPosText, "2/5  ");
    EXPECT_EQ(m.file.LoadedFile, "/songs/Tune.mid");
    ASSERT_TRUE(ui.rowDetails.contains(2));
    // Column 5 is the shown tempo and column 6 the time signature; a bare song leaves the other
    // columns empty or at their defaults.
    EXPECT_THAT(ui.rowDetails[2],
                ElementsAre("", "", "", "", "", "120", "4/4", "None", "", "No", "0", ""));
    EXPECT_FALSE(ui.rowRed);

    // Bank selects, a start volume and a centre pan were added.
    EXPECT_TRUE(m.EditFlags[kFlagAddedBankSelects]);
    EXPECT_TRUE(m.EditFlags[kFlagAddedVolumeEvents]);
    EXPECT_TRUE(m.EditFlags[kFlagAddedPanEvents]);
    // Index 1 holds the first MIDI channel, the only one with notes here; its added start volume
    // is the default 70 and its added pan the centre 64.
    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(70));
    EXPECT_THAT(m.tables.Pan.Value[1], ElementsAre(64));
    // For a song, Player.tmp is the processed image byte for byte.
    EXPECT_EQ(PlayerTmp(), m.image.FileImage.bytes());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EntryPass, RepeatedPassesStartFromTheFileAsRead) {
    ASSERT_EQ(Process(TenMeasureSong(), "/songs/Tune.mid", false), "");
    const ByteImage first = m.image.FileImage;
    // The flag is set by hand to show that reprocessing keeps it, while the image comes out the
    // same as after the first pass instead of being processed twice.
    m.EditFlags[kFlagConvertedToType0] = true;

    ASSERT_EQ(ReprocessLoadedFile(m, ui, player, folder.path()), "");

    EXPECT_EQ(m.image.FileImage, first);
    EXPECT_TRUE(m.EditFlags[kFlagConvertedToType0]);
}

TEST_F(EntryPass, TempoShownForTheTimeSignaturesBeat) {
    struct Case {
        int numerator, power;
        uint32_t tempo;
        const char* shown;
        const char* signature;
    };
    // 600000 µs per quarter is 100 quarters per minute; a 6/8 beat is an eighth, so 100 × 8 / 4 =
    // 200. 480000 µs is 125 per quarter; a 2/2 beat is a half, so 125 × 2 / 4 = 62.5, shown as 62.
    for (const Case& c : {Case{6, 3, 600000, "200", "6/8"}, Case{2, 1, 480000, "62", "2/2"}}) {
        const Bytes song = MidiImageBuilder(480)
                               .track({Tempo(0, c.tempo), TimeSignature(0, c.numerator, c.power),
                                       NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()})
                               .build();
        ASSERT_EQ(Process(song, "/songs/a.mid", false), "");
        EXPECT_EQ(ui.rowDetails[2][5], c.shown);
        EXPECT_EQ(ui.rowDetails[2][6], c.signature);
    }
}

// A box the pass raises lets the main window's timers run: a file handed
// over meanwhile joins the list and, unreadable, takes the selection. The
// pass still fills the row it started for, and the time label gives that
// row's number among all the rows there are now.
TEST_F(EntryPass, ABoxInsideThePassLeavesItsResultsOnTheRowItStartedFor) {
    // Every box shown changes the row count and selection, as a hand-off arriving while the box is
    // up would.
    struct HandOffWhileABoxIsUp : PipelineUi {
        void ShowMessage(const std::string& text) override {
            PipelineUi::ShowMessage(text);
            rowCount = 6;
            selectedRow = 6;
        }
    } boxed;
    boxed.selectedRow = 2;
    boxed.rowCount = 5;
    ChooseModel(m, "", "Panel+XG");  // without a model the write pass asks for one

    LoadAsRead(m, TenMeasureSong(), "/songs/Tune.mid", false);
    ASSERT_EQ(Entry(m, boxed, player, folder.path()), "");

    EXPECT_EQ(boxed.messages, (std::vector<std::string>{"Please select an instrument first"}));
    // Only row 2 gets details, not the newly selected row 6, yet the time label counts all 6 rows.
    ASSERT_EQ(boxed.rowDetails.size(), 1u);
    ASSERT_TRUE(boxed.rowDetails.contains(2));
    EXPECT_EQ(boxed.rowDetails[2][5], "120");
    EXPECT_EQ(boxed.rowDetails[2][6], "4/4");
    EXPECT_EQ(boxed.timeText, "2/6  00:00 0:19");
    EXPECT_EQ(m.player.ListPosText, "2/6  ");
}

TEST_F(EntryPass, HiddenDetailsLeaveThePlayListRow) {
    // With details hidden, no row is filled even though processing succeeds.
    ui.hideDetails = true;
    ASSERT_EQ(Process(TenMeasureSong(), "/songs/Tune.mid", false), "");
    EXPECT_TRUE(ui.rowDetails.empty());
}

TEST_F(EntryPass, LongNamesAreCutToFortyCharacters) {
    const std::string title(50, 't');
    const Bytes song = TenMeasureSong({MetaText(0, 3, title), MetaText(0, 2, "(c) 2024\r\nSomeone")});
    ASSERT_EQ(Process(song, "/songs/a.mid", false), "");
    EXPECT_EQ(ui.songName, std::string(40, 't'));
    EXPECT_EQ(ui.copyright, "(c) 2024Someone");
    EXPECT_EQ(ui.rowDetails[2][8], "(c) 2024\r\nSomeone");
}

TEST_F(EntryPass, AutomaticVolumeAndPanOptionsReachThePlaybackFile) {
    m.options.AutoSet = 1;
    m.options.AutoPanSet = 1;
    // The pan file's single line gives the 20 that later appears in the first channel's pan table.
    WriteFileAtomically(folder.file("MyPan.mpp"), std::string("Piano;20;000\r\n"));

    ASSERT_EQ(Process(TenMeasureSong({Controller(0, 0, 7, 100), Controller(0, 1, 7, 80), NoteOn(0, 1, 50, 90)}),
                      "/songs/a.mid", false),
              "");

    // AutoSet turns the start volumes 100 and 80 into 77 and 62, and the same bytes appear at the
    // recorded offsets in Player.tmp, so the playback file carries the changes, not only the
    // tables.
    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(77));
    EXPECT_THAT(m.tables.Vol.Value[2], ElementsAre(62));
    EXPECT_TRUE(m.EditFlags[kFlagChangedVolume]);
    EXPECT_THAT(m.tables.Pan.Value[1], ElementsAre(20));
    EXPECT_TRUE(m.EditFlags[kFlagPanChanged]);
    const ByteImage played{PlayerTmp()};
    EXPECT_EQ(played.at(m.tables.Vol.Offset[1][0]), 77);
    EXPECT_EQ(played.at(m.tables.Pan.Offset[1][0]), 20);
}

TEST_F(EntryPass, StyleInPlayAllGetsXgOnAndTheDefaultOneTouchSettings) {
    // DefaultOts.sty in the program folder supplies the one-touch settings; with PlayAllActive
    // they are added without opening the chooser.
    WriteBytes(folder.file("DefaultOts.sty"), DefaultOtsStyleBytes());
    m.options.WantOTS = 1;
    m.player.PlayAllActive = true;

    ASSERT_EQ(Process(FourSectionStyle(), "/styles/Pop.sty", true), "");

    EXPECT_TRUE(m.song.XgOnFound);
    EXPECT_TRUE(m.EditFlags[kFlagAddedOts]);
    EXPECT_GT(m.style.OtsStart, 0);
    EXPECT_EQ(ui.otsChoosers, 0);
    EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(60));
    EXPECT_EQ(ui.rowDetails[2][11], "ABCD");
    EXPECT_NE(OffsetOf(m.image.FileImage.bytes(), "CASM"), -1);

    // The processed image keeps CASM, but Player.tmp holds only the song track, ends with the
    // end-of-track meta event and still contains the xgOn bytes.
    const auto played = PlayerTmp();
    EXPECT_EQ(OffsetOf(played, "CASM"), -1);
    EXPECT_THAT(std::vector<uint8_t>(played.end() - 3, played.end()), ElementsAre(0xFF, 0x2F, 0x00));
    const Bytes xgOn = {0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    EXPECT_NE(std::search(played.begin(), played.end(), xgOn.begin(), xgOn.end()), played.end());
}

TEST_F(EntryPass, StyleWithoutSettingsOpensTheChooserWhenPlayedAlone) {
    // Played alone, with WantOTS and no DefaultOts.sty in the fresh folder, the pass opens the
    // chooser once and adds no settings.
    m.options.WantOTS = 1;

    ASSERT_EQ(Process(FourSectionStyle(), "/styles/Pop.sty", true), "");

    EXPECT_EQ(ui.otsChoosers, 1);
    EXPECT_FALSE(m.EditFlags[kFlagAddedOts]);
}

// A good song is processed first, so each case can check that a refused load leaves that song's
// image, names, volume table and player untouched.
class EntryFailure : public EntryPass {
protected:
    void LoadFirstSong() {
        ASSERT_EQ(Process(TenMeasureSong(), "/songs/Good.mid", false), "");
        m.file.LoadedFile = m.file.CurrentFile;
        processed = m.image.FileImage;
        // Status and player log are emptied, so later checks see only what the failing load did.
        ui.status.clear();
        player.log.clear();
    }
    // A play-list load of another file, as the play bar makes it.
    std::string LoadOther(const Bytes& bytes, const std::string& name) {
        // Taken before CurrentFile changes; after a failure the checks expect the state it
        // captured to be back.
        const DocumentSnapshot previous(m);
        const std::string path = WriteBytes(folder.file(name), bytes);
        m.file.CurrentFile = path;
        m.file.IsStyle = false;
        return LoadCurrentFile(m, ui, player, folder.path(), previous);
    }
    void ExpectFirstSongStillLoaded() {
        EXPECT_EQ(m.image.FileImage, processed);
        EXPECT_EQ(m.file.LoadedFile, "/songs/Good.mid");
        EXPECT_EQ(m.file.CurrentFile, "/songs/Good.mid");
        EXPECT_EQ(ui.fileName, "Good.mid");
        EXPECT_THAT(m.tables.Vol.Value[1], ElementsAre(70));
        EXPECT_TRUE(m.EditFlags[kFlagAddedVolumeEvents]);
        // An empty log means a failed load neither closes nor reopens the player.
        EXPECT_TRUE(player.log.empty());
    }
    ByteImage processed;
};

TEST_F(EntryFailure, ImageThatIsNoMidiFileIsRefusedAndTheLoadedFileStays) {
    LoadFirstSong();

    // A RIFF header instead of MThd is refused with exactly one message.
    EXPECT_EQ(LoadOther(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 4, 0, 0, 0, 0}, "Bad.rmi"), "failed");

    EXPECT_THAT(ui.messages, ElementsAre("The program could not process this file"));
    ExpectFirstSongStillLoaded();
    // Preparing the playback file now gives the file still loaded.
    ASSERT_EQ(prepareMidi(m, ui, player, folder.path()), "");
    EXPECT_EQ(PlayerTmp(), processed.bytes());
}

TEST_F(EntryFailure, DamagedTrackIsRefusedAndTheLoadedFileStays) {
    LoadFirstSong();
    Bytes damaged = TenMeasureSong();
    // Dropping the last six bytes leaves the track shorter than its stated length; other messages
    // may accompany the refusal, hence Contains.
    damaged.resize(damaged.size() - 6);

    EXPECT_EQ(LoadOther(damaged, "Bad.mid"), "failed");

    EXPECT_THAT(ui.messages, Contains("The program could not process this file"));
    ExpectFirstSongStillLoaded();
}

TEST_F(EntryFailure, UnreadableFileIsRefusedAndTheLoadedFileStays) {
    LoadFirstSong();
    const DocumentSnapshot previous(m);
    // A path in the temporary folder that was never written cannot be opened.
    m.file.CurrentFile = folder.file("missing.mid");

    EXPECT_EQ(LoadCurrentFile(m, ui, player, folder.path(), previous), "failed");

    EXPECT_THAT(ui.messages, ElementsAre("This file could not be opened"));
    ExpectFirstSongStillLoaded();
}

TEST_F(EntryFailure, FailedReprocessingKeepsTheProcessedImage) {
    LoadFirstSong();
    // Reprocessing starts from OriginalImage, so a header cut to six bytes makes it fail, and
    // FileImage must stay the processed one.
    m.image.OriginalImage = ByteImage({'M', 'T', 'h', 'd', 0, 0});

    EXPECT_EQ(ReprocessLoadedFile(m, ui, player, folder.path()), "failed");

    ExpectFirstSongStillLoaded();
}

TEST_F(EntryFailure, BatchRunShowsNoMessage) {
    m.player.BatchRunning = true;

    // In a batch run a refused file shows no box and never unloads the player.
    EXPECT_EQ(Process(Bytes{'R', 'I', 'F', 'F'}, "/songs/Bad.rmi", false), "failed");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.unloads, 0);
}

TEST(EntryNames, ModelNamedByTheInstrumentIdentifier) {
    EXPECT_EQ(ModelNameForInstrument(57), "CVP-208");
    EXPECT_EQ(ModelNameForInstrument(81), "PSR-3000_TYROS 2");
    EXPECT_EQ(ModelNameForInstrument(124), "TYROS");
    // Identifiers outside the known ones, here 0 and 125, give a single space, the value
    // InstStyleLabel treats as no model.
    EXPECT_EQ(ModelNameForInstrument(0), " ");
    EXPECT_EQ(ModelNameForInstrument(125), " ");
}

TEST(EntryNames, StyleNameLookedUpByTheModelsNumbering) {
    Collection names;
    names.Add("Big Band", "260");
    names.Add("Pop Rock", "042");
    names.Add("Swing", "005");
    struct Case {
        const char* model;
        int32_t number;
        const char* name;
        int32_t adjusted;
    };
    // The number is passed by reference and may be rewritten for the model's numbering before the
    // lookup by three-digit key: 130 becomes 260 on PSR-9000 models, which also add "Flash", and
    // on PSR-740; 41 becomes 42 on PSR-550. CVP-208 builds its name from the number instead of the
    // list, and a number missing from the list gives an empty name.
    const Case cases[] = {
        {"PSR-9000", 130, "Flash Big Band", 260}, {"PSR-9000Pro", 130, "Flash Big Band", 260},
        {"PSR-740", 130, "Big Band", 260},         {"PSR-550", 41, "Pop Rock", 42},
        {"TYROS", 5, "Swing", 5},                  {"TYROS", 6, "", 6},
        {"CVP-208", 10, "Style Number:  6", 10},   {"CVP-208", 11, "Style Number:  6.5", 11},
        {" ", -9, "", -9},
    };
    for (const Case& c : cases) {
        int32_t number = c.number;
        EXPECT_EQ(StyleNameFor(c.model, number, names), c.name) << c.model << " " << c.number;
        EXPECT_EQ(number, c.adjusted) << c.model;
    }
}

TEST(EntryNames, StyleNameFileOfTheProgramFolder) {
    TempFolder folder;
    RecordingUiPort ui;
    // Lines without a semicolon are skipped, a repeated number keeps its first name, and the blank
    // line ends the reading, so After is never read; a model with no file gives an empty list and
    // no message.
    WriteFileAtomically(folder.file("PSR-2000styles.dat"),
                        std::string("8Beat;001\r\nno separator\r\nTwice;001\r\nBallad;002\r\n\r\nAfter;003\r\n"));

    const Collection names = ReadStyleNames(ui, folder.path(), "PSR-2000");

    ASSERT_EQ(names.Count(), 2u);
    EXPECT_EQ(names.Item("001"), "8Beat");
    EXPECT_EQ(names.Item("002"), "Ballad");
    EXPECT_EQ(ReadStyleNames(ui, folder.path(), "TYROS").Count(), 0u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(EntryNames, ModelAndStyleLabel) {
    EXPECT_EQ(InstStyleLabel(" ", "x"), "There is no instrument and style listed");
    // The single-space model gives the no-listing text; other models are relabelled or kept,
    // followed by two spaces, CR LF and the style name.
    EXPECT_EQ(InstStyleLabel("PSR-3000_TYROS 2", "Pop"), "Tyros 2/PSR-3000/S900  \r\nPop");
    EXPECT_EQ(InstStyleLabel("CVP-208", "Style Number:  6"), "CVP-208  \r\nStyle Number:  6");
}

TEST(EntryNames, IconIdFromTheFileName) {
    Collection icons;
    icons.Add("S142.bmp", "S142");
    // A dot-separated part of the file name, whether the middle one or the whole stem, is matched
    // against the list's keys; without a list the id is empty.
    std::optional<Collection> list = icons;
    EXPECT_EQ(FileIconId(list, "Pop.S142.sty"), "S142");
    EXPECT_EQ(FileIconId(list, "Pop.S100.sty"), "");
    EXPECT_EQ(FileIconId(list, "S142.sty"), "S142");
    EXPECT_EQ(FileIconId(std::nullopt, "Pop.S142.sty"), "");
}

TEST(EntryTime, SongLengthFromMeasuresTimeSignatureAndTempo) {
    // The maxima fit measures × beats × 60 ÷ tempo − 1: 10×4×60/120 − 1 = 19 and 100×3×60/120 − 1
    // = 149; 1×4×60/500 − 1 is below zero and gives 0.
    EXPECT_DOUBLE_EQ(PlayProgressMaximum(10, 120, 4, 4), 19.0);
    EXPECT_DOUBLE_EQ(PlayProgressMaximum(100, 120, 3, 4), 149.0);
    EXPECT_DOUBLE_EQ(PlayProgressMaximum(10, 0, 4, 4), 19.0);  // no tempo event: 120
    EXPECT_DOUBLE_EQ(PlayProgressMaximum(1, 500, 4, 4), 0.0);
    EXPECT_EQ(TotalTimeTextFor(19.0), "0:19");
    EXPECT_EQ(TotalTimeTextFor(149.0), "2:29");
    // Times round to whole seconds, so 119.6 shows as 2:00; the display tempo is tempo ×
    // denominator ÷ 4, cut to a whole number.
    EXPECT_EQ(TotalTimeTextFor(119.6), "2:00");
    EXPECT_EQ(TotalTimeTextFor(0.0), "0:00");
    EXPECT_EQ(DisplayTempoFor(100, 8), 200);
    EXPECT_EQ(DisplayTempoFor(125, 2), 62);
    EXPECT_EQ(DisplayTempoFor(0, 4), 120);
}

}  // namespace
}  // namespace kantibo::test
