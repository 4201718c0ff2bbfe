/*
 * Tests for reading and writing the options file: ReadOptionsFile parses the file's CRLF lines in
 * a given folder into the module's options and catalogue, and returns the list indexes, slider
 * position and restore flag in OptionsControls. WriteOptionsFile formats the same values and
 * writes them back, reporting any failure as one message through the UI port. The tests cover
 * defaults when no file exists, a write followed by a read, how each line is parsed, short files,
 * numbers out of range and writes that fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/FileIo.h"
#include "core/OptionsFile.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

// Writes the text under the options file's name, the same place ReadOptionsFile looks.
void WriteOptions(const test::TempFolder& folder, const std::string& text) {
    WriteFileAtomically(folder.file(kOptionsFileName), text);
}

TEST(OptionsFile, NoFileGivesDefaults) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    auto controls = ReadOptionsFile(m, ui, folder.path());
    const Options& o = m.options;
    EXPECT_EQ(m.catalogue.VoiceMode, "Panel+XG");
    EXPECT_EQ(controls.voiceModeIndex, 1);
    // modelIndex is optional; having no value means no model entry is selected.
    EXPECT_FALSE(controls.modelIndex);
    EXPECT_EQ(o.DisableCat, 1);
    EXPECT_EQ(o.AutoSet, 1);
    EXPECT_EQ(o.WantOTS, 1);
    EXPECT_EQ(o.AutoSetVolandMix, 1);
    EXPECT_EQ(o.MegaVoices, 0);
    EXPECT_EQ((std::array{o.MidiVol, o.StyleVol, o.MidiRhythmVol, o.StyleRhythmVol, o.MidiVariation, o.StyleVariation}),
              (std::array<int16_t, 6>{70, 60, 85, 90, 15, 10}));
    // Both folders default to the folder the options are read from.
    EXPECT_EQ(o.OtsSource, folder.path());
    EXPECT_EQ(o.BatchFolder, folder.path());
    EXPECT_FALSE(controls.volumeSlider);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(OptionsFile, WrittenFileReadsBackTheSame) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    Options& o = m.options;
    o.MegaVoices = 1;
    o.DisableCat = 0;
    o.AutoSet = 0;
    o.WantOTS = 0;
    o.MidiVol = 80;
    o.StyleVol = 66;
    o.MidiRhythmVol = 81;
    o.StyleRhythmVol = 91;
    o.MidiVariation = 12;
    o.StyleVariation = 9;
    o.AutoSetVolandMix = 0;
    o.KarToMid = 1;
    o.OtsSource = "/styles";
    o.BatchFolder = "/out put";
    o.KelvoPath = "/opt/kelvo";
    o.SequencerPath = "/usr/bin/seq";
    o.CasmEditorPath = "/usr/bin/casm";
    o.QuickAuditionStyles = 1;
    o.AutoPanSet = 1;
    o.AutoStop = 1;
    // The last two values give slider 100 and restore-default-positions on; the read must return
    // all four.
    OptionsControls controls{4, 2, 100, true};
    ASSERT_TRUE(WriteOptionsFile(m, ui, controls, folder.path()));

    KantiboModule1 again;
    auto read = ReadOptionsFile(again, ui, folder.path());
    // Comparing formatted text checks every field that is written, not only the ones asserted
    // below.
    EXPECT_EQ(FormatOptionsFile(again, read), FormatOptionsFile(m, controls));
    EXPECT_EQ(again.catalogue.VoiceMode, "Unchanged");
    EXPECT_EQ(again.catalogue.TargetModel, "PSR-S900");
    EXPECT_EQ(read.volumeSlider, 100);
    EXPECT_EQ(read.restoreDefaultPositions, true);
    EXPECT_EQ(again.options.BatchFolder, "/out put");
}

TEST(OptionsFile, LineRules) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    // The file's 24 lines in order, each later ended with CRLF; 24 lines count as a full file, and
    // most lines hold values that are empty, non-numeric or fractional.
    std::string lines[24] = {"", "0", "x", "0", "0", "0", "0", "abc", "85.6", "90", "15", "10", "0", "", "", "",
                             "", "", "", "0", "0", "maybe", "0", "0"};
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    WriteOptions(folder, text);
    auto controls = ReadOptionsFile(m, ui, folder.path());
    EXPECT_EQ(m.catalogue.VoiceMode, "Panel");  // empty line 1 selects the first entry
    EXPECT_EQ(controls.modelIndex, 0);           // "0" selects TYROS2
    EXPECT_EQ(m.options.MegaVoices, 0);          // other text leaves it
    EXPECT_EQ(m.options.MidiVol, 70);
    EXPECT_EQ(m.options.StyleVol, 60);
    EXPECT_EQ(m.options.MidiRhythmVol, 86);
    EXPECT_EQ(m.options.DisableCat, 0);          // a full file keeps what it says
    EXPECT_EQ(controls.volumeSlider, 75);
    EXPECT_FALSE(controls.restoreDefaultPositions);
    EXPECT_EQ(m.options.OtsSource, folder.path());
}

TEST(OptionsFile, ShortFileTurnsFourOptionsOn) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    // Only 13 lines: the values it gives are read ("3" gives voice mode "XG", MegaVoices 1,
    // MidiVol 75), while these four options come out on even though the file holds 0 on several
    // lines.
    WriteOptions(folder, "3\r\n5\r\n1\r\n0\r\n0\r\n0\r\n75\r\n65\r\n80\r\n80\r\n5\r\n5\r\n0\r\n");
    auto controls = ReadOptionsFile(m, ui, folder.path());
    EXPECT_EQ(m.catalogue.VoiceMode, "XG");
    EXPECT_EQ(controls.modelIndex, 4);
    EXPECT_EQ(m.options.MegaVoices, 1);
    EXPECT_EQ(m.options.MidiVol, 75);
    EXPECT_EQ(m.options.DisableCat, 1);
    EXPECT_EQ(m.options.AutoSet, 1);
    EXPECT_EQ(m.options.WantOTS, 1);
    EXPECT_EQ(m.options.AutoSetVolandMix, 1);
    EXPECT_EQ(m.options.KarToMid, 0);
}

TEST(OptionsFile, IndexesBeyondTheListsAreIgnored) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    // "9" is beyond the voice-mode list, so the default index 1 stays; "40" is beyond the model
    // list, so no model is selected.
    WriteOptions(folder, "9\r\n40\r\n");
    auto controls = ReadOptionsFile(m, ui, folder.path());
    EXPECT_EQ(controls.voiceModeIndex, 1);
    EXPECT_FALSE(controls.modelIndex);
}

TEST(OptionsFile, FailedWriteIsReportedAndOldFileSurvives) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    WriteOptions(folder, "old\r\n");
    OptionsControls controls;
    // The target folder does not exist, so the write fails, and one message is reported.
    EXPECT_FALSE(WriteOptionsFile(m, ui, controls, folder.file("missing-folder")));
    EXPECT_EQ(ui.messages.size(), 1u);
    auto bytes = ReadWholeFile(folder.file(kOptionsFileName));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old\r\n");
}

// Numbers too large for any list entry or for the slider keep the default,
// however large: they are never converted into an index first.
TEST(OptionsFile, NumbersOutOfRangeKeepTheDefault) {
    for (const std::string number : {"2147483648", "4294967297", "1e300", "-1e300", "1e20", "101"}) {
        test::TempFolder folder;
        test::RecordingUiPort ui;
        KantiboModule1 m;
        std::string text = number + "\r\n" + number + "\r\n";
        for (int line = 3; line <= 20; ++line) text += "\r\n";
        text += number + "\r\n\r\n\r\n\r\n";
        WriteOptions(folder, text);
        auto controls = ReadOptionsFile(m, ui, folder.path());
        const bool negative = number[0] == '-';
        EXPECT_EQ(controls.voiceModeIndex, negative ? 0 : 1) << number;  // a number of 0 or less selects the first
        EXPECT_EQ(controls.modelIndex, negative ? std::optional<int>(0) : std::nullopt) << number;
        EXPECT_EQ(controls.volumeSlider, 75) << number;
    }
}

TEST(OptionsFile, AReadOnlyOptionsFileIsRefusedAndKept) {
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
    WriteOptions(folder, "old\r\n");
    // Read permission only, for owner, group and others; the write must fail with the read-only
    // message and leave the old text in place.
    std::filesystem::permissions(folder.file(kOptionsFileName),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    EXPECT_FALSE(WriteOptionsFile(m, ui, OptionsControls{}, folder.path()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "File may have read-only attribute. Change attribute or choose another name.");
    auto bytes = ReadWholeFile(folder.file(kOptionsFileName));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old\r\n");
}

}  // namespace
}  // namespace kantibo
