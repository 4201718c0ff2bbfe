// The real songs of the Debian corpus go through the whole loading road
// (read, conversion to one track, processing, playback file) and are
// processed again for every target model and every voice mode, with the automatic volume, mix and pan
// options on: nothing fails, nothing is reported, and the playback file
// reads back clean through the track parser.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/DocumentSnapshot.h"
#include "foundation/FileIo.h"
#include "foundation/ModuleState.h"
#include "core/Pipeline.h"
#include "core/ReadPass.h"
#include "core/StartupLists.h"
#include "support/FakePlayer.h"
#include "support/ModuleSetup.h"
#include "support/RealSongs.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"
#include "voices/TargetVoiceList.h"

namespace kantibo {
namespace {

class PipelineCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        songs = test::RealSongs();
        if (songs.empty()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
        const char* data = std::getenv("KANTIBO_TEST_DATA");
        ASSERT_NE(data, nullptr);
        // Without `recursive` a folder copied with other options copies nothing.
        std::filesystem::copy(data, folder.path(),
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        // The conversion keeps its temporary copy in the program folder.
        ::setenv("KANTIBO_HOME", folder.path().c_str(), 1);
        CreateVoiceLists(m);
        CreateSourceCollection(m, ui, folder.path());
        test::SetDefaultVolumeOptions(m);
        Options& o = m.options;
        o.AutoSet = 1;
        o.AutoPanSet = 1;
        o.DisableCat = 1;
        o.MegaVoices = 1;
        m.player.Stopped = true;
    }

    void TearDown() override { ::unsetenv("KANTIBO_HOME"); }

    // Loads the song for the model and mode; "" or "failed".
    std::string Load(const std::string& song, const std::string& model, const std::string& mode) {
        m.catalogue.TargetModel = model;
        m.catalogue.VoiceMode = mode;
        VoiceComboList combo;
        CreateTargetCollection(m, ui, folder.path(), model, "All Types", combo);
        DocumentSnapshot previous(m);
        m.file.CurrentFile = song;
        m.file.IsStyle = m.file.IsAudio = m.file.IsPad = false;
        return LoadCurrentFile(m, ui, player, folder.path(), previous);
    }

    // Choosing another model or voice mode processes the loaded file again.
    std::string Reprocess(const std::string& model, const std::string& mode) {
        m.catalogue.TargetModel = model;
        m.catalogue.VoiceMode = mode;
        VoiceComboList combo;
        CreateTargetCollection(m, ui, folder.path(), model, "All Types", combo);
        return ReprocessLoadedFile(m, ui, player, folder.path());
    }

    void ExpectPlaybackFileReadsBack(const std::string& context) {
        KantiboModule1 again;
        test::RecordingUiPort quiet;
        again.image.FileImage = ByteImage(ReadWholeFile(folder.file("Player.tmp")));
        EXPECT_EQ(ProcessMidiTrack(again, quiet, PassMode::Read), "") << context;
        EXPECT_TRUE(quiet.messages.empty()) << context;
    }

    std::vector<std::string> songs;
    test::TempFolder folder;
    KantiboModule1 m;
    test::RecordingUiPort ui;
    test::FakePlayer player;
};

TEST_F(PipelineCorpus, EveryModelOnEveryOtherSong) {
    for (size_t i = 0; i < songs.size(); i += 2) {
        const std::string& song = songs[i];
        ASSERT_EQ(Load(song, "TYROS2", "Panel+XG"), "") << song;
        for (const char* model : kInstrumentModels) {
            std::string context = song + " for " + model;
            ASSERT_EQ(Reprocess(model, "Panel+XG"), "") << context;
            EXPECT_TRUE(ui.messages.empty()) << context << ": " << ui.messages.front();
            EXPECT_TRUE(m.EditFlags[kFlagConvertedToType0]) << context;
            ExpectPlaybackFileReadsBack(context);
            ui.messages.clear();
        }
    }
}

TEST_F(PipelineCorpus, EverySongInEveryVoiceMode) {
    for (const auto& song : songs) {
        ASSERT_EQ(Load(song, "TYROS2", "Panel+XG"), "") << song;
        for (const char* mode : kVoiceModes) {
            std::string context = song + " in " + mode;
            ASSERT_EQ(Reprocess("TYROS2", mode), "") << context;
            EXPECT_TRUE(ui.messages.empty()) << context << ": " << ui.messages.front();
            ExpectPlaybackFileReadsBack(context);
            ui.messages.clear();
        }
    }
}

}  // namespace
}  // namespace kantibo
