#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/Mailbox.h"
#include "mainwindow/SecondInstance.h"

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

TEST_F(CommandLineFileTest, APathWithABlankIsReadAsOneName) {
    std::string path = Song("My Song.MID");
    EXPECT_EQ(TakeCommandLineFile(m, ui, {path}), CommandLineOutcome::Taken);
    EXPECT_EQ(m.file.CurrentFile, path);
    EXPECT_EQ(m.image.FileImage.size(), m.image.OriginalImage.size());
    EXPECT_GT(m.image.FileImage.size(), 14);
    EXPECT_FALSE(m.file.IsStyle || m.file.IsAudio || m.file.IsPad);
    EXPECT_TRUE(ui.messages.empty());
}

test::Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return test::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs in the folder for as long as it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The shell has split and unquoted the command line already: double quotes
// left in an argument belong to the file's name. In a folder holding a file
// of each of these names (each a different song), every argument opens, at
// the first start, and hands over, to a running instance, the file of
// exactly its name.
TEST_F(CommandLineFileTest, ANameWithDoubleQuotesNamesThatVeryFile) {
    const char* names[] = {"\"q.mid\"", "\"q.mid", "x\".mid", "q.mid"};
    std::map<std::string, test::Bytes> songs;
    int key = 60;
    for (const char* name : names) {
        songs[name] = MidiImageBuilder(480)
                          .track({test::NoteOn(0, 0, key, 100), test::NoteOff(480, 0, key), test::EndOfTrack()})
                          .build();
        test::WriteBytes(folder.file(name), songs[name]);
        ++key;
    }

    for (const char* name : names) {
        SCOPED_TRACE(name);
        KantiboModule1 first;
        test::RecordingUiPort firstUi;
        {
            WorkingFolder here(folder.path());
            EXPECT_EQ(TakeCommandLineFile(first, firstUi, {name}), CommandLineOutcome::Taken);
        }
        EXPECT_EQ(first.file.CurrentFile, name);
        EXPECT_EQ(first.image.OriginalImage.bytes(), songs[name]);
        EXPECT_TRUE(firstUi.messages.empty());

        test::TempFolder program;
        test::RecordingUiPort secondUi;
        EXPECT_TRUE(HandOffToRunningInstance(secondUi, program.path(), folder.path(), {name}));
        EXPECT_TRUE(secondUi.messages.empty());
        const std::vector<std::string> taken = TakeMailbox(program.path());
        ASSERT_EQ(taken, std::vector<std::string>{folder.file(name)});
        EXPECT_EQ(FileBytes(taken.front()), songs[name]);
    }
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
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Please only drag and drop single files to the exe."});
    // One argument is one name, whatever it holds: here no file has it.
    ui.messages.clear();
    const std::string oneLine = "\"" + a + "\" \"" + b + "\"";
    EXPECT_EQ(TakeCommandLineFile(m, ui, {oneLine}), CommandLineOutcome::NotRead);
    EXPECT_EQ(m.file.CurrentFile, oneLine);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"This file could not be opened"});
}

}  // namespace
}  // namespace kantibo
