#include <gtest/gtest.h>

#include "mainwindow/CommandLineFile.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using test::MidiImageBuilder;

class CommandLineFileTest : public ::testing::Test {
protected:
    std::string Song(const std::string& name, uint16_t format = 0) {
        return test::WriteBytes(folder.file(name),
                                MidiImageBuilder().format(format).track({test::EndOfTrack()}).build());
    }
    test::TempFolder folder;
    test::RecordingUiPort ui;
    KantiboModule1 m;
};

TEST_F(CommandLineFileTest, NoArgumentsNoFile) {
    EXPECT_EQ(TakeCommandLineFile(m, ui, {}), CommandLineOutcome::NoFile);
    EXPECT_TRUE(m.file.CurrentFile.empty());
}

TEST_F(CommandLineFileTest, AQuotedPathLosesItsQuotesAndIsRead) {
    std::string path = Song("My Song.MID");
    EXPECT_EQ(TakeCommandLineFile(m, ui, {"\"" + path + "\""}), CommandLineOutcome::Taken);
    EXPECT_EQ(m.file.CurrentFile, path);
    EXPECT_EQ(m.image.FileImage.size(), m.image.OriginalImage.size());
    EXPECT_GT(m.image.FileImage.size(), 14);
    EXPECT_FALSE(m.file.IsStyle || m.file.IsAudio || m.file.IsPad);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommandLineFileTest, KindFlagsFollowTheLastThreeLetters) {
    struct Case {
        const char* name;
        bool style;
        bool pad;
    };
    const Case cases[] = {
        {"a.mid", false, false}, {"a.KAR", false, false}, {"a.vce", false, false},
        {"a.sty", true, false},  {"a.midi", true, false}, {"a.pad", false, true},
    };
    for (const auto& c : cases) {
        SetKindFlagsForLoad(m.file, c.name);
        EXPECT_EQ(m.file.IsStyle, c.style) << c.name;
        EXPECT_EQ(m.file.IsPad, c.pad) << c.name;
        EXPECT_FALSE(m.file.IsAudio) << c.name;
    }
}

TEST_F(CommandLineFileTest, AudioAndPadFilesAreNotReadHere) {
    for (const char* name : {"gone.wav", "gone.mp3", "gone.pad"}) {
        EXPECT_EQ(TakeCommandLineFile(m, ui, {folder.file(name)}), CommandLineOutcome::Taken) << name;
        EXPECT_TRUE(m.image.FileImage.empty()) << name;
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(m.file.IsAudio);  // the audio kind is set when the row is written
}

TEST_F(CommandLineFileTest, AMissingFileIsReportedAndKeepsItsName) {
    std::string path = folder.file("missing.mid");
    EXPECT_EQ(TakeCommandLineFile(m, ui, {path}), CommandLineOutcome::NotRead);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This file could not be opened"}));
    EXPECT_EQ(m.file.CurrentFile, path);
}

TEST_F(CommandLineFileTest, SeveralFilesEndTheStart) {
    std::string a = Song("a.mid");
    std::string b = Song("b.mid");
    EXPECT_EQ(TakeCommandLineFile(m, ui, {a, b}), CommandLineOutcome::SeveralFiles);
    EXPECT_EQ(TakeCommandLineFile(m, ui, {"\"" + a + "\" \"" + b + "\""}), CommandLineOutcome::SeveralFiles);
    EXPECT_EQ(ui.messages, std::vector<std::string>(2, "Please only drag and drop single files to the exe."));
}

}  // namespace
}  // namespace kantibo
