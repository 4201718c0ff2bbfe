// The settings store looks at its file before QSettings opens it: a pipe
// (or a link to one), a folder or a loop of links in its place is neither
// read nor written, and the store keeps this run's values in memory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/windows/QtSettingsStore.h"
#include "support/PipeWatchdog.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace kantibo::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What something other than a plain file looks like before and after.
std::string Shape(const std::string& path) {
    std::error_code none;
    std::string shape = std::to_string(static_cast<int>(fs::symlink_status(path, none).type()));
    if (fs::is_symlink(fs::symlink_status(path, none))) shape += " -> " + fs::read_symlink(path, none).string();
    return shape;
}

struct Case {
    const char* name;
    // Puts something at `path`; `elsewhere` is a folder beside the settings.
    std::function<void(const std::string& path, const std::string& elsewhere)> make;
    bool refused;
};

const Case kCases[] = {
    {"Missing", [](const std::string&, const std::string&) {}, false},
    {"PlainFile",
     [](const std::string& path, const std::string&) {
         std::ofstream(path, std::ios::binary) << "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n";
     },
     false},
    {"LinkToAPlainFile",
     [](const std::string& path, const std::string& elsewhere) {
         std::ofstream(elsewhere + "/real.conf", std::ios::binary)
             << "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n";
         fs::create_symlink(elsewhere + "/real.conf", path);
     },
     false},
    {"Pipe", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, true},
    {"LinkToAPipe",
     [](const std::string& path, const std::string& elsewhere) {
         ASSERT_EQ(::mkfifo((elsewhere + "/pipe").c_str(), 0644), 0);
         fs::create_symlink(elsewhere + "/pipe", path);
     },
     true},
    {"Folder", [](const std::string& path, const std::string&) { fs::create_directory(path); }, true},
    {"LinkLoop", [](const std::string& path, const std::string&) { fs::create_symlink(path, path); }, true},
};

TEST(SettingsStore, OnlyAMissingOrPlainFileIsOpened) {
    TestApplication();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder elsewhere;
        const std::string path = folder.file("Kantibo.conf");
        c.make(path, elsewhere.path());
        const std::string shape = Shape(path);
        std::error_code none;
        const std::string pipe = fs::is_fifo(fs::status(path, none)) ? path : "";
        // Written bytes would wait here for the test to see them; a writer
        // finds a reader and does not wait.
        const int reader = pipe.empty() ? -1 : ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        {
            PipeWatchdog watchdog(pipe.empty() ? folder.file("no pipe") : pipe);
            QtSettingsStore store(path);
            const std::string before = store.GetSetting("FormPosition", "frmOptions");
            store.SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000");
            EXPECT_EQ(store.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
            EXPECT_FALSE(watchdog.fired()) << "the store waited on the pipe";

            if (c.refused) {
                EXPECT_EQ(store.RefusedFile(), std::optional<std::string>(path));
                EXPECT_EQ(before, "");
                EXPECT_EQ(Shape(path), shape) << "the file's place was changed";
            } else {
                EXPECT_EQ(store.RefusedFile(), std::nullopt);
                EXPECT_EQ(before, std::string(c.name) == "Missing" ? "" : "1200,900,9000,6600");
                EXPECT_NE(ReadAll(path).find("frmVoiceView=\"100,200,3000,4000\""), std::string::npos);
                EXPECT_EQ(fs::is_symlink(path), std::string(c.name) == "LinkToAPlainFile");
            }
        }
        if (reader >= 0) {
            char byte = 0;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes were written into the pipe";
            ::close(reader);
        }
    }
}

// A second store on a refused file starts from nothing again: values live
// only as long as their store.
TEST(SettingsStore, ARefusedFileKeepsValuesInTheStoreThatHoldsThem) {
    TestApplication();
    TempFolder folder;
    const std::string path = folder.file("Kantibo.conf");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    PipeWatchdog watchdog(path);
    QtSettingsStore first(path);
    first.SaveSetting("MidiDevice", "Name", "Synth");
    first.SaveSetting("MidiDevice", "Name", "Port 2");
    EXPECT_EQ(first.GetSetting("MidiDevice", "Name"), "Port 2");
    EXPECT_EQ(first.GetSetting("MidiDevice", "Other"), "");
    EXPECT_EQ(QtSettingsStore(path).GetSetting("MidiDevice", "Name"), "");
    EXPECT_FALSE(watchdog.fired());
    EXPECT_TRUE(fs::is_fifo(path));
}

}  // namespace
}  // namespace kantibo::test
