// A named pipe (or a link to one) where the program reads a file: every
// reader refuses it at once with the message that file has for a read
// failure, and returns. Each call runs in a child process while a watchdog
// looks at the pipe: a reader that waits for a writer fails here, and is
// let go so the run goes on.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QZ_midifile.h"
#include "core/Mailbox.h"
#include "core/OptionsFile.h"
#include "core/Pipeline.h"
#include "mainwindow/Favorites.h"
#include "mainwindow/MainWindowTimers.h"
#include "mainwindow/SecondInstance.h"
#include "playback/PlaybackFixture.h"
#include "support/PipeWatchdog.h"
#include "support/RunWithDeadline.h"

namespace kantibo {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) text += "[" + message + "]";
    return text;
}

// The program's wording for a read of something that is no file, through
// the text reader.
std::string TextReaderRefusal(const std::string& path) {
    return "Error #: 53, Not a file: " + path +
           ", encountered in Function ReadTextFileContents. If the solution is not obvious, please report this to "
           "the author.";
}

struct Case {
    const char* name;
    const char* fileName;  // in the program folder
    // What the reader did, as text; the folder is the program folder.
    std::function<std::string(const std::string& folder, const std::string& path)> read;
    std::function<std::string(const std::string& path)> expected;
    // The running instance takes the mailbox away, whatever it holds.
    bool nameTakenAway = false;
    // A second start removes a link there and hands over through a plain
    // mailbox made in its place, leaving the pipe the link named alone.
    bool linkReplacedByAMailbox = false;
};

const Case kCases[] = {
    {"OptionsFile", kOptionsFileName,
     [](const std::string& folder, const std::string&) {
         KantiboModule1 m;
         test::RecordingUiPort ui;
         ReadOptionsFile(m, ui, folder);
         // Treated as empty: the volume takes its default.
         return Joined(ui.messages) + " volume " + std::to_string(m.options.MidiVol);
     },
     [](const std::string& path) { return "[" + TextReaderRefusal(path) + "] volume 70"; }},
    {"Favorites", "Favorites.txt",
     [](const std::string&, const std::string& path) {
         return ReadFavoritesText(path) ? std::string("read") : std::string("refused");
     },
     [](const std::string&) { return "refused"; }},
    {"MailboxAtASecondStart", kMailboxFileName,
     [](const std::string& folder, const std::string&) {
         test::RecordingUiPort ui;
         const bool handed = HandOffToRunningInstance(ui, folder, folder, {"/music/a.mid"});
         return std::string(handed ? "handed over " : "kept ") + Joined(ui.messages);
     },
     [](const std::string&) { return "kept [" + std::string(kHandOffFailed) + "]"; }, false, true},
    {"MailboxAtTheRunningInstancesPoll", kMailboxFileName,
     [](const std::string& folder, const std::string&) {
         test::CommandFixture f;
         f.ctx.programFolder = folder;
         MailboxTick(f.m, f.ctx);
         std::string text = std::to_string(f.playList.Count()) + " rows " + Joined(f.ui.messages);
         // The pipe is gone from the mailbox's place: the next hand-off arrives.
         const std::string song = test::WriteBytes(
             folder + "/next.mid", test::MidiImageBuilder(480).track({test::EndOfTrack()}).build());
         text += HandOffToMailbox(folder, song) ? ", handed over" : ", not handed over";
         MailboxTick(f.m, f.ctx);
         return text + ", then " + std::to_string(f.playList.Count()) + " rows";
     },
     [](const std::string&) { return "0 rows , handed over, then 1 rows"; }, true},
    {"PlayList", "songs.kpl",
     [](const std::string&, const std::string& path) {
         test::PlaybackFixture f;
         f.dialogs.openPath = path;
         PlayListAction(f.m, f.ctx, PlayListCommand::Load);
         return Joined(f.ui.messages) + " " + std::to_string(f.playList.Count()) + " rows";
     },
     [](const std::string& path) { return "[" + TextReaderRefusal(path) + "] 0 rows"; }},
    {"Song", "song.mid",
     [](const std::string&, const std::string& path) {
         KantiboModule1 m;
         test::RecordingUiPort ui;
         const std::string result = ReadFileForProcessing(m, ui, path);
         return result + " " + Joined(ui.messages);
     },
     [](const std::string&) { return "failed [This file could not be opened]"; }},
    {"LibraryLoad", "song.mid",
     [](const std::string&, const std::string& path) {
         MIDIFile* file = QZ_Init();
         const uint32_t result = QZ_Load(file, path.c_str());
         QZ_Free(file);
         return std::to_string(result);
     },
     [](const std::string&) { return std::to_string(QZ_ERR_FILE_NOTFOUND); }},
    {"InstrumentDefinitions", "synth.ins",
     [](const std::string&, const std::string& path) {
         MIDIFile* file = QZ_Init();
         const uint32_t result = QZ_CWInsLoad(file, path.c_str());
         QZ_Free(file);
         return std::to_string(result);
     },
     [](const std::string&) { return std::to_string(QZ_ERR_CWINSFILE_NOTFOUND); }},
};

bool IsPipe(const std::string& path) { return fs::is_fifo(fs::status(path)); }

TEST(PipesInPlaceOfFiles, EveryReaderRefusesAPipeAtOnceWithItsMessage) {
    for (const Case& c : kCases) {
        for (const bool throughALink : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (throughALink ? " through a link" : ""));
            test::TempFolder program;
            test::TempFolder elsewhere;
            const std::string path = program.file(c.fileName);
            const std::string pipe = throughALink ? elsewhere.file("pipe") : path;
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
            if (throughALink) fs::create_symlink(pipe, path);

            test::PipeWatchdog watchdog(pipe);
            const std::optional<std::string> outcome =
                test::RunWithDeadline([&] { return c.read(program.path(), path); });

            EXPECT_FALSE(watchdog.fired()) << "the reader waited on the pipe or wrote into it";
            EXPECT_TRUE(outcome.has_value()) << "the reader did not return";
            if (!outcome) continue;
            if (throughALink && c.linkReplacedByAMailbox) {
                EXPECT_EQ(*outcome, "handed over ");
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
                EXPECT_TRUE(IsPipe(pipe));
                continue;
            }
            EXPECT_EQ(*outcome, c.expected(path));
            if (c.nameTakenAway) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
                EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".reading")));
                // A link is taken away, not the pipe it names.
                if (throughALink) {
                    EXPECT_TRUE(IsPipe(pipe));
                }
            } else {
                EXPECT_TRUE(IsPipe(path)) << "the pipe is neither removed nor replaced";
                EXPECT_EQ(fs::is_symlink(path), throughALink);
            }
        }
    }
}

}  // namespace
}  // namespace kantibo
