// The settings store looks at its file before QSettings opens it: a pipe
// (or a link to one), a folder or a loop of links in its place is neither
// read nor written, and the store keeps this run's values in memory. So it
// does with a file that does not read as settings, or that cannot be
// written, found at the start, at a write, or after the file was changed
// while in use: the file is left as it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "platform/SettingsFileTrouble.h"
#include "platform/windows/QtSettingsStore.h"
#include "support/NoiseBytes.h"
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
        {
            PipeWatchdog watchdog(pipe.empty() ? folder.file("no pipe") : pipe);
            QtSettingsStore store(path);
            const std::string before = store.GetSetting("FormPosition", "frmOptions");
            store.SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000");
            EXPECT_EQ(store.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
            EXPECT_FALSE(watchdog.fired()) << "the store waited on the pipe or wrote into it";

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
    }
}

// What is set while a refused file is kept in memory is the run's: a
// store opened later reads it, and so does one opened before.
TEST(SettingsStore, ValuesSetWhileInMemoryReachEveryStoreOnTheFile) {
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
    {
        QtSettingsStore volume(path);
        EXPECT_EQ(volume.GetSetting("MidiDevice", "Name"), "Port 2");
        volume.SaveSetting("FormPosition", "frmVolume", "4515,3300,6000,4000");
    }
    EXPECT_EQ(QtSettingsStore(path).GetSetting("FormPosition", "frmVolume"), "4515,3300,6000,4000");
    EXPECT_EQ(first.GetSetting("FormPosition", "frmVolume"), "4515,3300,6000,4000");
    EXPECT_FALSE(watchdog.fired());
    EXPECT_TRUE(fs::is_fifo(path));
}

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Bytes no settings file holds, the same on every run.
std::string NoiseBytes(size_t count = 600) { return test::NoiseBytes(count, 12345); }

constexpr const char* kStoredOptions = "[FormPosition]\nfrmOptions=\"1200,900,9000,6600\"\n";

struct UnusableCase {
    const char* name;
    // Where the store is opened, inside the test's folder.
    const char* file;
    // Puts what the store finds in `folder`.
    std::function<void(const std::string& folder)> make;
    SettingsTrouble why;
    // What the user is told about, inside the folder.
    const char* place;
    // What the store could read before it gave up on the file.
    const char* readOptions;
};

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const UnusableCase kUnusableCases[] = {
    {"NoSettingsText", "Kantibo.conf",
     [](const std::string& folder) { Write(folder + "/Kantibo.conf", "[General\nthis is = = not ini\n"); },
     SettingsTrouble::Damaged, "Kantibo.conf", ""},
    {"DamagedAfterAGoodSection", "Kantibo.conf",
     [](const std::string& folder) {
         Write(folder + "/Kantibo.conf", std::string(kStoredOptions) + "[MidiDevice]\nName\n");
     },
     SettingsTrouble::Damaged, "Kantibo.conf", "1200,900,9000,6600"},
    {"RandomBytes", "Kantibo.conf", [](const std::string& folder) { Write(folder + "/Kantibo.conf", NoiseBytes()); },
     SettingsTrouble::Damaged, "Kantibo.conf", ""},
    {"SettingsFolderIsAPlainFile", "Kantibo/Kantibo.conf",
     [](const std::string& folder) { Write(folder + "/Kantibo", kStoredOptions); }, SettingsTrouble::NoFolder,
     "Kantibo", ""},
    {"AFolderFurtherUpIsAPlainFile", "config/Kantibo/Kantibo.conf",
     [](const std::string& folder) { Write(folder + "/config", kStoredOptions); }, SettingsTrouble::NoFolder,
     "config", ""},
};

// Every byte and name in the folder stays as it was: QSettings writes
// neither the file nor a lock or temporary file beside it. What could be
// read is kept, and what is set lives in memory for every store on the
// same file, whenever it was opened.
TEST(SettingsStore, AFileThatCannotBeUsedIsLeftAsItWasAndTheValuesLiveInMemory) {
    TestApplication();
    for (const UnusableCase& c : kUnusableCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder.path());
        const std::string path = folder.file(c.file);
        const std::vector<std::string> names = EntriesOf(folder.path());
        const std::string placeBytes = ReadAll(folder.file(c.place));
        {
            QtSettingsStore store(path);
            EXPECT_EQ(store.RefusedFile(), std::optional<std::string>(path));
            EXPECT_EQ(store.GetSetting("FormPosition", "frmOptions"), c.readOptions);
            store.SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000");
            EXPECT_EQ(store.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");

            QtSettingsStore later(path);
            EXPECT_EQ(later.RefusedFile(), std::optional<std::string>(path));
            EXPECT_EQ(later.GetSetting("FormPosition", "frmOptions"), c.readOptions);
            EXPECT_EQ(later.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
            later.SaveSetting("FormPosition", "frmOptions", "1,2,3,4");
            EXPECT_EQ(store.GetSetting("FormPosition", "frmOptions"), "1,2,3,4");
        }
        EXPECT_EQ(QtSettingsStore(path).GetSetting("FormPosition", "frmOptions"), "1,2,3,4");
        QCoreApplication::processEvents();
        EXPECT_EQ(EntriesOf(folder.path()), names);
        EXPECT_EQ(ReadAll(folder.file(c.place)), placeBytes);

        const std::optional<UnusableSettingsFile> recorded = FindUnusableSettingsFile(path);
        ASSERT_TRUE(recorded.has_value());
        EXPECT_EQ(recorded->trouble.why, c.why);
        EXPECT_EQ(recorded->trouble.place, folder.file(c.place));
    }
}

// A write that fails in the middle of a run (the settings folder replaced
// by a plain file, which no permission of root's overrides): no exception,
// the store goes on in memory with what it read and set, every store on the
// file does so from then on, the user is told once, and the file is not
// written even after the way to it is back.
TEST(SettingsStore, AWriteThatFailsLeavesTheFileAloneForTheRestOfTheRun) {
    TestApplication();
    TempFolder folder;
    fs::create_directory(folder.file("Kantibo"));
    const std::string path = folder.file("Kantibo/Kantibo.conf");
    Write(path, kStoredOptions);
    std::vector<std::string> told;
    SettingsNotKeptNotice notice(path, [&told](const std::string& text) { told.push_back(text); });

    QtSettingsStore store(path);
    QtSettingsStore other(path);
    ASSERT_EQ(store.RefusedFile(), std::nullopt);
    ASSERT_EQ(other.RefusedFile(), std::nullopt);
    fs::rename(folder.file("Kantibo"), folder.file("away"));
    Write(folder.file("Kantibo"), "in the way");

    EXPECT_NO_THROW(store.SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000"));
    EXPECT_EQ(store.RefusedFile(), std::optional<std::string>(path));
    EXPECT_EQ(store.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
    EXPECT_EQ(store.GetSetting("FormPosition", "frmOptions"), "1200,900,9000,6600");
    EXPECT_EQ(told, (std::vector<std::string>{"The settings file " + path +
                                              " cannot be written: settings cannot be kept in this run."}));

    EXPECT_EQ(other.RefusedFile(), std::optional<std::string>(path));
    EXPECT_NO_THROW(other.SaveSetting("FormPosition", "frmOptions", "1,2,3,4"));
    EXPECT_EQ(other.GetSetting("FormPosition", "frmOptions"), "1,2,3,4");
    EXPECT_EQ(other.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");

    fs::remove(folder.file("Kantibo"));
    fs::rename(folder.file("away"), folder.file("Kantibo"));
    {
        QtSettingsStore afterwards(path);
        EXPECT_EQ(afterwards.RefusedFile(), std::optional<std::string>(path));
        afterwards.SaveSetting("FormPosition", "frmTempoView", "5,6,7,8");
        SettingsNotKeptNotice again(path, [&told](const std::string& text) { told.push_back(text); });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 1u) << "told once a run";
    EXPECT_EQ(ReadAll(path), kStoredOptions);
    EXPECT_EQ(EntriesOf(folder.file("Kantibo")), std::vector<std::string>{"Kantibo.conf"});
}

// Qt's messages while one lives.
class QtMessages {
public:
    QtMessages() : previous_(qInstallMessageHandler(&Keep)) { Seen().clear(); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    // Those that QSettings gave.
    static std::vector<std::string> FromSettings() {
        std::vector<std::string> found;
        for (const std::string& text : Seen())
            if (text.find("QSettings") != std::string::npos) found.push_back(text);
        return found;
    }

private:
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> seen;
        return seen;
    }
    static void Keep(QtMsgType, const QMessageLogContext&, const QString& text) {
        Seen().push_back(text.toStdString());
    }

    QtMessageHandler previous_;
};

// Whether the file holds exactly `bytes`; random bytes are not worth
// printing whole.
::testing::AssertionResult Holds(const std::string& path, const std::string& bytes) {
    const std::string held = ReadAll(path);
    if (held == bytes) return ::testing::AssertionSuccess();
    const auto differ = std::mismatch(held.begin(), held.end(), bytes.begin(), bytes.end());
    return ::testing::AssertionFailure() << path << " holds " << held.size() << " bytes where " << bytes.size()
                                         << " were; they differ from byte " << (differ.first - held.begin())
                                         << ", and it begins:\n"
                                         << held.substr(0, 200);
}

void ReplaceWith(const std::string& path, const std::string& bytes) {
    Write(path + ".new", bytes);
    fs::rename(path + ".new", path);
}

struct DamageCase {
    const char* name;
    // What happens to the settings file at `path`, in use by the run.
    std::function<void(const std::string& path)> damage;
    SettingsTrouble why;
};

const DamageCase kDamageCases[] = {
    // Led by a value with no key, as random bytes may be: QSettings lists
    // a key with no name for it.
    {"ReplacedByRandomBytes", [](const std::string& path) { ReplaceWith(path, "=" + NoiseBytes(4096)); },
     SettingsTrouble::Damaged},
    // A hand edit in place: the file keeps its inode.
    {"ASectionWithoutItsBracketTypedIn",
     [](const std::string& path) {
         std::ofstream(path, std::ios::binary | std::ios::app) << "[Gen\nmy note=keep me\n";
     },
     SettingsTrouble::Damaged},
    {"ReplacedByAPipe",
     [](const std::string& path) {
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
     },
     SettingsTrouble::NotAPlainFile},
};

// A file that reads as settings at the start and is changed behind the
// run's back into something else: the next write leaves it exactly as it
// now is (no one waits on a pipe there), the user is told why, and every store
// on the file, opened before the change or after, goes on with what the run
// read and set, the value of that write included.
void DamageWhileInUse(const DamageCase& c) {
    TempFolder folder;
    const std::string path = folder.file("Kantibo.conf");
    Write(path, kStoredOptions);
    std::vector<std::string> told;
    SettingsNotKeptNotice notice(path, [&told](const std::string& text) { told.push_back(text); });
    std::string shape;
    std::string bytes;
    std::vector<std::string> names;
    {
        QtSettingsStore store(path);
        QtSettingsStore other(path);
        ASSERT_EQ(store.RefusedFile(), std::nullopt);
        EXPECT_EQ(store.GetSetting("FormPosition", "frmOptions"), "1200,900,9000,6600");
        store.SaveSetting("FormPosition", "frmVolume", "4515,3300,6000,4000");
        // Whatever QSettings does from the event loop, it does before
        // the change and after it.
        QCoreApplication::processEvents();

        c.damage(path);
        std::error_code none;
        const bool pipe = fs::is_fifo(fs::status(path, none));
        shape = Shape(path);
        bytes = pipe ? "" : ReadAll(path);
        names = EntriesOf(folder.path());
        // It looks into the pipe itself, without waiting, so its verdict is
        // the one on the pipe: no one waited on it or wrote into it.
        PipeWatchdog watchdog(pipe ? path : folder.file("no pipe"));
        QCoreApplication::processEvents();

        store.SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000");
        QCoreApplication::processEvents();
        EXPECT_FALSE(watchdog.fired()) << "the store waited on the pipe or wrote into it";
        EXPECT_EQ(Shape(path), shape);
        if (!pipe) {
            EXPECT_TRUE(Holds(path, bytes));
        }
        EXPECT_EQ(EntriesOf(folder.path()), names);
        const std::optional<UnusableSettingsFile> recorded = FindUnusableSettingsFile(path);
        ASSERT_TRUE(recorded.has_value());
        EXPECT_EQ(recorded->trouble.why, c.why);
        EXPECT_EQ(told, std::vector<std::string>{SettingsNotKeptText({c.why, path})});

        QtSettingsStore later(path);
        for (QtSettingsStore* reader : {&store, &other, &later}) {
            EXPECT_EQ(reader->RefusedFile(), std::optional<std::string>(path));
            EXPECT_EQ(reader->GetSetting("FormPosition", "frmOptions"), "1200,900,9000,6600");
            EXPECT_EQ(reader->GetSetting("FormPosition", "frmVolume"), "4515,3300,6000,4000");
            EXPECT_EQ(reader->GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
        }
        other.SaveSetting("FormPosition", "frmOptions", "1,2,3,4");
        EXPECT_EQ(later.GetSetting("FormPosition", "frmOptions"), "1,2,3,4");
        EXPECT_FALSE(watchdog.fired()) << "a store waited on the pipe or wrote into it";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Shape(path), shape);
    if (!bytes.empty()) {
        EXPECT_TRUE(Holds(path, bytes));
    }
    EXPECT_EQ(EntriesOf(folder.path()), names);
    EXPECT_EQ(told.size(), 1u) << "told once";
}

TEST(SettingsStore, AFileDamagedWhileInUseIsLeftAsItIsAndTheRunKeepsItsValues) {
    TestApplication();
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        const QtMessages messages;
        DamageWhileInUse(c);
        EXPECT_EQ(QtMessages::FromSettings(), std::vector<std::string>{});
    }
}

// Other settings text put in place while the file is in use, a valid hand
// edit: every store reads it, and the next write keeps it with the value
// written.
TEST(SettingsStore, AFileChangedIntoOtherSettingsWhileInUseIsTakenIn) {
    TestApplication();
    TempFolder folder;
    const std::string path = folder.file("Kantibo.conf");
    Write(path, kStoredOptions);
    QtSettingsStore store(path);
    QtSettingsStore other(path);
    store.SaveSetting("FormPosition", "frmVolume", "4515,3300,6000,4000");
    QCoreApplication::processEvents();

    ReplaceWith(path, "[FormPosition]\nfrmOptions=\"5,6,7,8\"\nfrmTempoView=\"9,10,11,12\"\n");
    EXPECT_EQ(other.GetSetting("FormPosition", "frmOptions"), "5,6,7,8");
    EXPECT_EQ(other.GetSetting("FormPosition", "frmVolume"), "");
    store.SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000");
    EXPECT_EQ(store.RefusedFile(), std::nullopt);
    EXPECT_FALSE(FindUnusableSettingsFile(path).has_value());

    const std::string kept = ReadAll(path);
    for (const char* line :
         {"frmOptions=\"5,6,7,8\"", "frmTempoView=\"9,10,11,12\"", "frmVoiceView=\"100,200,3000,4000\""})
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;
    QtSettingsStore later(path);
    EXPECT_EQ(later.GetSetting("FormPosition", "frmTempoView"), "9,10,11,12");
    EXPECT_EQ(later.GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
}

// A file the user can read and write is used as before: what is set is in
// the file at once, and nothing is said.
TEST(SettingsStore, AUsableFileKeepsWhatIsSetAndNothingIsSaid) {
    TestApplication();
    TempFolder folder;
    const std::string path = folder.file("Kantibo/Kantibo.conf");
    std::vector<std::string> told;
    SettingsNotKeptNotice notice(path, [&told](const std::string& text) { told.push_back(text); });
    QtSettingsStore(path).SaveSetting("FormPosition", "frmVoiceView", "100,200,3000,4000");
    EXPECT_EQ(QtSettingsStore(path).GetSetting("FormPosition", "frmVoiceView"), "100,200,3000,4000");
    EXPECT_NE(ReadAll(path).find("frmVoiceView=\"100,200,3000,4000\""), std::string::npos);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(FindUnusableSettingsFile(path).has_value());
}

}  // namespace
}  // namespace kantibo::test
