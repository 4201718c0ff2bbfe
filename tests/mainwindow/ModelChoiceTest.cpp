#include <gtest/gtest.h>

#include <fstream>

#include "mainwindow/ModelChoice.h"
#include "support/MainWindowFakes.h"
#include "support/MidiImageBuilder.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

class ModelChoice : public ::testing::Test {
protected:
    void SetUp() override {
        f.ctx.programFolder = folder.path();
        f.views.existing.insert("frmVoiceView");
        f.m.catalogue.VoiceMode = "Panel+XG";
        std::ofstream(folder.file("TYROS2.dat"), std::ios::binary) << "Grand Piano;000000001\r\nXG Strings;000000049\r\n";
        std::ofstream(folder.file("XG Sound Card.dat"), std::ios::binary) << "XG Piano;000000001\r\n";
    }
    // A processed file whose image has since been spoilt: processing again
    // starts from the file as it was read.
    void LoadEditedFile() {
        f.m.file.CurrentFile = f.m.file.LoadedFile = folder.file("song.mid");
        f.m.image.OriginalImage = ByteImage(test::MidiImageBuilder()
                                                .track({test::ProgramChange(0, 0, 1), test::NoteOn(0, 0, 60, 90),
                                                        test::NoteOff(480, 0, 60), test::EndOfTrack()})
                                                .build());
        f.m.image.FileImage = ByteImage{'e', 'd', 'i', 't'};
    }
    bool ProcessedAgain() const { return f.m.image.FileImage.matches(0, "MThd"); }
    // The player commands start with the stop that comes before processing.
    bool StoppedFirst() const {
        return f.player.commands.size() >= 2 && f.player.commands[0] == "stop" && f.player.commands[1] == "prev";
    }

    test::TempFolder folder;
    test::CommandFixture f;
    VoiceComboList combo;
};

TEST_F(ModelChoice, ChoosingAModelSetsItAndLoadsItsVoiceList) {
    ChooseTargetModel(f.m, f.ctx, 0, combo);
    EXPECT_EQ(f.m.catalogue.TargetModel, "TYROS2");
    EXPECT_EQ(f.views.captions["frmVoiceView"], "Panel+XG Voice Assignments for TYROS2");
    ASSERT_TRUE(f.m.catalogue.TargetCollection.has_value());
    EXPECT_EQ(f.m.catalogue.TargetCollection->Count(), 2u);
    EXPECT_TRUE(f.window.enabled[PlayBarButton::Pause]);
    EXPECT_TRUE(f.player.commands.empty());  // nothing loaded: no stop, no pass
}

TEST_F(ModelChoice, TheVoiceViewsTypeButtonFiltersTheVoiceChoice) {
    ChooseTargetModel(f.m, f.ctx, 0, combo);
    EXPECT_EQ(combo.entries.size(), 3u);  // "Select Voice" and both voices: "All Types"
    f.views.controlTexts["frmVoiceView.cmdVoiceType"] = "XG";
    ChooseTargetModel(f.m, f.ctx, 0, combo);
    ASSERT_EQ(combo.entries.size(), 2u);
    EXPECT_EQ(combo.entries[1].text, "XG Strings     [000000049]");
}

TEST_F(ModelChoice, SoundCardsChooseTheirVoiceModeAndDisablePause) {
    struct Case {
        int position;
        const char* model;
        int mode;
        const char* modeText;
    };
    const Case cases[] = {{13, "XG Sound Card", 2, "XG"}, {14, "GM Sound Card", 3, "GM"}};
    for (const auto& c : cases) {
        ChooseTargetModel(f.m, f.ctx, c.position, combo);
        EXPECT_EQ(f.m.catalogue.TargetModel, c.model);
        EXPECT_EQ(f.m.catalogue.VoiceMode, c.modeText);
        EXPECT_EQ(f.window.voiceModeEntry, c.mode);
        EXPECT_FALSE(f.window.enabled[PlayBarButton::Pause]);
        EXPECT_EQ(f.views.captions["frmVoiceView"], std::string(c.modeText) + " Voice Assignments for " + c.model);
    }
    ChooseTargetModel(f.m, f.ctx, 4, combo);
    EXPECT_TRUE(f.window.enabled[PlayBarButton::Pause]);
}

TEST_F(ModelChoice, ALoadedFileIsStoppedAndProcessedAgainFromTheFileAsRead) {
    LoadEditedFile();
    ChooseTargetModel(f.m, f.ctx, 0, combo);
    EXPECT_TRUE(StoppedFirst());
    EXPECT_TRUE(ProcessedAgain());

    // The same model again processes again all the same.
    f.player.commands.clear();
    f.m.image.FileImage = ByteImage{'e', 'd', 'i', 't'};
    ChooseTargetModel(f.m, f.ctx, 0, combo);
    EXPECT_TRUE(StoppedFirst());
    EXPECT_TRUE(ProcessedAgain());
}

TEST_F(ModelChoice, VoiceModeSetsItProcessesAgainAndRaisesTheVoiceView) {
    LoadEditedFile();
    ChooseVoiceMode(f.m, f.ctx, 4);
    EXPECT_EQ(f.m.catalogue.VoiceMode, "Unchanged");
    EXPECT_TRUE(StoppedFirst());
    EXPECT_TRUE(ProcessedAgain());
    EXPECT_EQ(f.views.raised, (std::vector<std::string>{"frmVoiceView"}));
}

TEST_F(ModelChoice, DuringPlayAllTheChoiceIsRefusedAndTheListPutBack) {
    f.m.catalogue.TargetModel = "TYROS";
    f.m.player.PlayAllActive = true;
    LoadEditedFile();
    ChooseTargetModel(f.m, f.ctx, 3, combo);
    ChooseVoiceMode(f.m, f.ctx, 0);
    EXPECT_EQ(f.ui.messages, (std::vector<std::string>{"Please stop the play with the Stop button first",
                                                       "Please stop the play with the Stop button first"}));
    EXPECT_EQ(f.m.catalogue.TargetModel, "TYROS");
    EXPECT_EQ(f.m.catalogue.VoiceMode, "Panel+XG");
    EXPECT_EQ(f.window.modelEntry, 1);
    EXPECT_EQ(f.window.voiceModeEntry, 1);
    EXPECT_TRUE(f.player.commands.empty());
    EXPECT_FALSE(ProcessedAgain());
}

TEST_F(ModelChoice, WithAnAudioFileNothingChangesAndNothingIsSaid) {
    f.m.file.IsAudio = true;
    ChooseTargetModel(f.m, f.ctx, 2, combo);
    ChooseVoiceMode(f.m, f.ctx, 3);
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_EQ(f.m.catalogue.TargetModel, "");
    EXPECT_EQ(f.m.catalogue.VoiceMode, "Panel+XG");
    EXPECT_EQ(f.window.modelEntry, -1);  // no model chosen yet: the list shows none
}

TEST_F(ModelChoice, ABrokenVoiceListIsReportedAsTheModelChoicesError) {
    std::ofstream(folder.file("TYROS2.dat"), std::ios::binary) << "no separator here\r\n";
    ChooseTargetModel(f.m, f.ctx, 0, combo);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].find("encountered in Function CboInst"), std::string::npos);
}

TEST_F(ModelChoice, AutoVolumeAndManualNeedAProcessedFile) {
    AutoVolumeClicked(f.m, f.ctx, false);
    AutoVolumeClicked(f.m, f.ctx, true);
    ManualVolumeClicked(f.m, f.ctx);
    EXPECT_EQ(f.ui.messages, std::vector<std::string>(3, "Please open a midi or style first"));

    f.ui.messages.clear();
    f.m.file.IsAudio = true;
    AutoVolumeClicked(f.m, f.ctx, false);
    ManualVolumeClicked(f.m, f.ctx);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST_F(ModelChoice, AutoVolumeStopsARunningPlayFirst) {
    LoadEditedFile();
    f.m.image.FileImage = f.m.image.OriginalImage;
    f.m.player.Stopped = false;
    AutoVolumeClicked(f.m, f.ctx, true);
    EXPECT_TRUE(StoppedFirst());

    f.player.commands.clear();
    AutoVolumeClicked(f.m, f.ctx, false);  // stopped now: no second stop
    EXPECT_TRUE(f.player.commands.empty() || f.player.commands[0] != "stop");
}

TEST_F(ModelChoice, ManualShowsTheVolumeView) {
    f.views.existing.insert("frmVolume");
    LoadEditedFile();
    ManualVolumeClicked(f.m, f.ctx);
    EXPECT_EQ(f.views.shown, (std::vector<std::string>{"frmVolume"}));
}

}  // namespace
}  // namespace kantibo
