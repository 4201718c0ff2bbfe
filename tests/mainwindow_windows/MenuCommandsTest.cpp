// Every item of the main window's menu bar, each on a fresh window: what it
// does, or the window it asks the registry for. Windows that other parts of
// the program build are stand-ins here, so the test sees the request.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "MainWindowFixture.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/ProgramVersion.h"
#include "mainwindow/WebAddresses.h"
#include "mainwindow/windows/PlayListView.h"
#include "playback/Dispatchers.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeFilePickers.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingDesktop.h"
#include "support/WaitLimit.h"

namespace kantibo::test {
namespace {

// The reply expected from items that need a loaded midi or style.
constexpr const char* kOpenFirst = "Please open a midi or style first";

// Each name gets a factory that makes a bare QWidget, so a menu item that opens one can be seen
// through Shown.
const char* const kStandIns[] = {"frmOptions",    "frmminiKantibo", "frmMidiDevice", "frmVoiceView", "frmVolume",
                                 "frmTempoView",  "frmMarkerView",  "frmMidiList",   "frmIconView",  "frmFixes",
                                 "frmCasmView",   "frmOtsView",     "frmMfdView",    "frmLyricView", "frmPanView",
                                 "frmEffectsView", "frmBatch"};

// Returns whatever the case preset. An empty list or an unset optional means no file was chosen.
class MenuDialogs : public FakeFileDialogs {
public:
    std::vector<std::string> ChooseOpenFiles(const std::string&, const std::string&, const std::string&) override {
        return openFiles;
    }
    std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override { return openFile; }
    std::optional<std::string> ChooseSaveFileFiltered(const std::string&, const std::string&,
                                                     const std::string&) override {
        return saveFile;
    }
    std::vector<std::string> openFiles;
    std::optional<std::string> openFile;
    std::optional<std::string> saveFile;
};

// Builds one fresh main window per case. The recording desktop, process runner and program picker
// go into the services before the window is built, so the window uses them from the start.
struct MenuWindow {
    MenuWindow() {
        f.KeepQtSettingsHere();
        f.m.player.Stopped = true;
        MainWindowServices services = f.Services();
        services.desktop = &desktop;
        services.processes = &runner;
        services.programPicker = &programs;
        window = std::make_unique<frmKantibo>(services);
        window->Form_Load({});
        window->LoadInstrumentList();
        window->LoadVoiceModes();
        window->Context().dialogs = &dialogs;
        for (const char* name : kStandIns)
            window->Registry().Register(name, [] { return std::make_unique<QWidget>(); });
    }

    // Finds the item by object name anywhere under the menu bar. A failed ASSERT returns from this
    // helper only, so the case's check still runs.
    void Trigger(const std::string& name) {
        auto* action = window->menuBar()->findChild<QAction*>(QString::fromStdString(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // True only when the registry has the window and that window is visible.
    bool Shown(const char* name) {
        QWidget* w = window->Registry().Find(name);
        return w && w->isVisible();
    }
    // Writes the same one-bar song under this name in the fixture folder and returns the path,
    // which the cases then use.
    std::string Song(const std::string& name) {
        return WriteBytes(f.folder.file(name),
                          MidiImageBuilder(480)
                              .track({Tempo(0, 500000), TimeSignature(0, 4, 2), NoteOn(0, 0, 60, 100),
                                      NoteOff(1920, 0, 60), EndOfTrack()})
                              .build());
    }
    // Appends a row after the last one. Row numbers are 1-based, so an empty list gets row 1.
    void AddRow(const std::string& name) {
        WriteListView(f.m, window->Context(), Song(name), static_cast<int>(window->playList().Count()) + 1, true);
    }
    // Marks the path as both the current and the loaded file; style decides whether it counts as a
    // style.
    void Loaded(const std::string& path, bool style = false) {
        f.m.file.CurrentFile = f.m.file.LoadedFile = path;
        f.m.file.IsStyle = style;
    }
    // A loaded mp3 flagged as audio, for the items that refuse audio files.
    void Audio() {
        Loaded("/songs/tune.mp3");
        f.m.file.IsAudio = true;
    }
    // Focus checks need the window to be really active, so this waits for that up to the test
    // limit.
    void Activate() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), test::kWaitLimitMs));
    }
    bool Focused(const char* control) { return QApplication::focusWidget() == window->findChild<QWidget*>(control); }
    // Finds a play bar action by the key in its data, or returns null if none has it.
    QAction* PlayBarButton(const char* key) {
        for (QAction* action : window->findChild<QToolBar*>("PlayBar")->actions())
            if (action->data().toString() == key) return action;
        return nullptr;
    }
    std::vector<std::string> Messages() const { return f.messages.messages; }

    MainWindowFixture f;
    RecordingDesktop desktop;
    FakeProcessRunner runner;
    FakeProgramFilePicker programs;
    MenuDialogs dialogs;
    std::unique_ptr<frmKantibo> window;
};

using Step = std::function<void(MenuWindow&)>;
// One table row: the menu item's name, the setup run before it fires, and the check run after.
struct MenuCase {
    std::string item;
    Step before;
    Step check;
};

Step Nothing() {
    return [](MenuWindow&) {};
}
// Expects exactly this one message and nothing else.
Step Says(std::string message) {
    return [message](MenuWindow& w) { EXPECT_EQ(w.Messages(), std::vector<std::string>{message}); };
}
Step Opens(const char* window) {
    return [window](MenuWindow& w) {
        EXPECT_TRUE(w.Shown(window)) << window;
        // The streamed message is evaluated only when the expectation fails, which means the list
        // is non-empty, so front() is safe there.
        EXPECT_TRUE(w.Messages().empty()) << w.Messages().front();
    };
}
// A path ending in .sty is loaded as a style, and any other path as a song.
Step Loads(const std::string& path) {
    return [path](MenuWindow& w) { w.Loaded(path, path.ends_with(".sty")); };
}
// Takes a member pointer into WebAddresses, so one helper can check any of the default links.
Step Link(std::string WebAddresses::*address) {
    return [address](MenuWindow& w) {
        EXPECT_EQ(w.desktop.links, std::vector<std::string>{DefaultWebAddresses().*address});
    };
}

// An item may appear more than once with different setups. Each row still runs on a window of its
// own.
std::vector<MenuCase> MenuTable() {
    const std::string song = "/songs/a.mid";
    const std::string style = "/songs/b.sty";
    std::vector<MenuCase> cases = {
        {"mnuOpen", [](MenuWindow& w) { w.dialogs.openFiles = {w.Song("added.mid")}; },
         [](MenuWindow& w) { EXPECT_EQ(w.window->playList().Count(), 1u); }},
        {"mnuSaveAs", Nothing(), Says(kOpenFirst)},
        {"mnuFloppy", [](MenuWindow& w) { w.Audio(); }, Says("This media is not available for audio files")},
        {"mnuFloppy", Nothing(), Says(kOpenFirst)},
        {"mnuExit", [](MenuWindow& w) { w.window->show(); },
         [](MenuWindow& w) {
             // Exit hides the window and sends the player a stop and then a close, in that order.
             EXPECT_FALSE(w.window->isVisible());
             ASSERT_GE(w.f.player.commands.size(), 2u);
             EXPECT_EQ(w.f.player.commands[0], "stop");
             EXPECT_EQ(w.f.player.commands[1], "close");
         }},
        {"mnuKelvo", [](MenuWindow& w) { w.Audio(); }, Says("This is not available for audio files")},
        {"mnuSequencer", [](MenuWindow& w) { w.Audio(); }, Says("This is not available for audio files")},
        {"mnuCasmEditor", [](MenuWindow& w) { w.Audio(); }, Says("This is not available for audio files.")},
        {"mnuOther", [](MenuWindow& w) { w.Audio(); }, Says("This is not available for audio files")},
        {"mnuOther", Loads(song),
         [](MenuWindow& w) {
             // The program picker is asked once with this title. No program is chosen, so nothing
             // is run.
             ASSERT_EQ(w.programs.calls.size(), 1u);
             EXPECT_EQ(w.programs.calls[0].title, "Select a program to process this file");
             EXPECT_TRUE(w.runner.runs.empty()) << "cancelled: nothing runs";
         }},
        {"mnuOption", Nothing(), Opens("frmOptions")},
        {"mnuUnderscore", Nothing(), [](MenuWindow& w) { EXPECT_TRUE(w.f.m.player.UnderscoreLyrics); }},
        {"mnuMiniPlayer", [](MenuWindow& w) { w.window->show(); },
         [](MenuWindow& w) {
             // The compact player opens and the main window is hidden.
             EXPECT_TRUE(w.Shown("frmminiKantibo"));
             EXPECT_FALSE(w.window->isVisible());
         }},
        {"mnuHideFileDetails", Nothing(), [](MenuWindow& w) { EXPECT_TRUE(w.window->Ui().HideFileDetails()); }},
        {"mnuPosition", Nothing(),
         [](MenuWindow& w) { EXPECT_TRUE(w.window->menuBar()->findChild<QAction*>("mnuPosition")->isChecked()); }},
        {"mnuHideGridlines", Nothing(),
         [](MenuWindow& w) { EXPECT_FALSE(w.window->findChild<PlayListView*>("ListView1")->GridLines()); }},
        {"mnuInstrument", [](MenuWindow& w) { w.Activate(); }, [](MenuWindow& w) { EXPECT_TRUE(w.Focused("cboInst")); }},
        {"mnuCboVoice", [](MenuWindow& w) { w.Activate(); }, [](MenuWindow& w) { EXPECT_TRUE(w.Focused("cboVoice")); }},
        {"mnuDevice", Nothing(), Opens("frmMidiDevice")},
        {"mnuAuoVolSet", Nothing(), Says(kOpenFirst)},
        {"mnuAuoVolSet", [](MenuWindow& w) { w.Audio(); }, [](MenuWindow& w) { EXPECT_TRUE(w.Messages().empty()); }},
        {"mnuAutoMixSet", Nothing(), Says(kOpenFirst)},
        {"mnuAutoMixSet", [](MenuWindow& w) { w.Audio(); }, [](MenuWindow& w) { EXPECT_TRUE(w.Messages().empty()); }},
        {"mnuPCVolume", [](MenuWindow& w) { w.Activate(); }, [](MenuWindow& w) { EXPECT_TRUE(w.Focused("sliderVol")); }},
        {"mnuVoices", Loads(song), Opens("frmVoiceView")},
        {"mnuVolume", Loads(song), Opens("frmVolume")},
        {"mnuTempo", Loads(song), Opens("frmTempoView")},
        {"mnuMarker", Loads(song), Opens("frmMarkerView")},
        {"mnuPan", Loads(song), Opens("frmPanView")},
        {"mnuMidiData", Loads(song), Opens("frmMidiList")},
        {"mnuEffects", Nothing(), Opens("frmEffectsView")},
        {"mnuIcons", Nothing(),
         [](MenuWindow& w) {
             // Opening the icon view also clears the status line to a single space.
             EXPECT_TRUE(w.Shown("frmIconView"));
             EXPECT_EQ(w.window->findChild<QLabel*>("lblStatus")->text(), " ");
         }},
        {"mnuFixes", Loads(song), Opens("frmFixes")},
        {"mnuCasm", Loads(style), Opens("frmCasmView")},
        {"mnuCasm", [](MenuWindow& w) { w.Audio(); },
         [](MenuWindow& w) {
             // For an audio file this item neither opens the view nor shows a message.
             EXPECT_FALSE(w.Shown("frmCasmView"));
             EXPECT_TRUE(w.Messages().empty()) << w.Messages().front();
         }},
        {"mnuOTS", Loads(style), Opens("frmOtsView")},
        {"mnuMFD", Loads(style), Opens("frmMfdView")},
        {"mnuLyrics", Loads(song), Opens("frmLyricView")},
        {"mnuChords", Loads(song), Opens("frmLyricView")},
        {"mnuText", Loads(song), Opens("frmLyricView")},
        {"mnuPlay", [](MenuWindow& w) { w.f.m.file.CurrentFile = "/a.mid"; },
         [](MenuWindow& w) {
             // Play needs a current file. It checks the Play button and clears Stopped.
             EXPECT_TRUE(w.PlayBarButton("Play")->isChecked());
             EXPECT_FALSE(w.f.m.player.Stopped);
         }},
        {"mnuStop",
         [](MenuWindow& w) {
             w.f.m.file.CurrentFile = "/a.mid";
             w.f.m.player.Stopped = false;
         },
         [](MenuWindow& w) { EXPECT_TRUE(w.f.m.player.Stopped); }},
        {"mnuPlayAll", [](MenuWindow& w) { w.AddRow("first.mid"); },
         [](MenuWindow& w) {
             // Play All starts from the first row, whose path becomes the current file.
             EXPECT_TRUE(w.f.m.player.PlayAllActive);
             EXPECT_EQ(w.f.m.file.CurrentFile, w.f.folder.file("first.mid"));
         }},
        {"mnuRepeat", [](MenuWindow& w) { w.f.m.file.CurrentFile = "/a.mid"; },
         [](MenuWindow& w) { EXPECT_TRUE(w.PlayBarButton("Repeat")->isChecked()); }},
        {"mnuBatch", [](MenuWindow& w) { w.AddRow("one.mid"); }, Opens("frmBatch")},
        {"mnuAdd", [](MenuWindow& w) { w.dialogs.openFiles = {w.Song("one.mid"), w.Song("two.mid")}; },
         [](MenuWindow& w) { EXPECT_EQ(w.window->playList().Count(), 2u); }},
        {"mnuDelete",
         [](MenuWindow& w) {
             // Two rows with the first one selected, so the delete leaves one row.
             w.AddRow("one.mid");
             w.AddRow("two.mid");
             w.window->playList().Select(0);
         },
         [](MenuWindow& w) { EXPECT_EQ(w.window->playList().Count(), 1u); }},
        {"mnuClear", [](MenuWindow& w) { w.AddRow("one.mid"); },
         [](MenuWindow& w) { EXPECT_TRUE(w.window->playList().Empty()); }},
        {"mnuLoadPlayList",
         [](MenuWindow& w) {
             const std::string list = w.f.folder.file("list.plx");
             // The list file holds one song path followed by an empty line, and only the path may
             // become a row.
             std::ofstream(list, std::ios::binary) << w.Song("listed.mid") << "\r\n\r\n";
             w.dialogs.openFile = list;
         },
         [](MenuWindow& w) { EXPECT_EQ(w.window->playList().Count(), 1u); }},
        {"mnuSavePlayList",
         [](MenuWindow& w) {
             w.AddRow("one.mid");
             w.dialogs.saveFile = w.f.folder.file("saved.plx");
         },
         [](MenuWindow& w) { EXPECT_TRUE(std::filesystem::exists(w.f.folder.file("saved.plx"))); }},
        {"mnuPopUPManual", Nothing(), Says("Cannot find the Information File named Kantibo.rtf")},
        {"mnuQuickStart", Nothing(), Says("Cannot find the Information File named QuickStartGuide.rtf")},
        {"mnuQuick", Nothing(), Says("Cannot find the Information File named QuickStartGuide.rtf")},
        {"mnuHelpHTML", Nothing(), Says(kNoWordViewer)},
        {"mnuHelpHTML", [](MenuWindow& w) { std::ofstream(w.f.folder.file("Kantibo.rtf")) << "{\\rtf1}"; },
         [](MenuWindow& w) {
             // Once Kantibo.rtf exists in the program folder, it is handed to the desktop to open,
             // with no message.
             EXPECT_EQ(w.desktop.documents, std::vector<std::string>{w.f.folder.file("Kantibo.rtf")});
             EXPECT_TRUE(w.Messages().empty());
         }},
        {"mnuEMail", Nothing(),
         [](MenuWindow& w) {
             // The subject uses %20 for the space between the program name and the version text.
             const std::string subject = "Kantibo%20" + VersionText(CurrentProgramVersion());
             EXPECT_EQ(w.desktop.links,
                       std::vector<std::string>{"mailto:" + DefaultWebAddresses().mail + "?subject=" + subject});
         }},
        {"mnuNet", Nothing(), Link(&WebAddresses::software)},
        {"mnuNet", [](MenuWindow& w) { w.f.settings.SaveSetting(kAddressesSection, "Software", "https://x.test/"); },
         [](MenuWindow& w) { EXPECT_EQ(w.desktop.links, std::vector<std::string>{"https://x.test/"}); }},
        {"mnuReleasedVersion", Nothing(), Link(&WebAddresses::releasedVersion)},
        {"mnuLatestBetaVersion", Nothing(), Link(&WebAddresses::betaVersion)},
        {"mnuAbout", Nothing(), Opens("frmAbout")},
    };
    return cases;
}

// Each case gets a new window, so no state carries over from one item to the next.
TEST(MenuCommands, EveryItemDoesWhatItSays) {
    std::set<std::string> covered;
    for (const MenuCase& c : MenuTable()) {
        SCOPED_TRACE(c.item);
        MenuWindow w;
        c.before(w);
        w.Trigger(c.item);
        c.check(w);
        covered.insert(c.item);
    }
    // The table covers the whole menu bar: every item that is not a menu.
    MenuWindow w;
    // A separate fresh window lists every action under the menu bar. Items that open menus,
    // separators and names without the mnu prefix are skipped, so a menu item added without a
    // table row fails here.
    for (QAction* action : w.window->menuBar()->findChildren<QAction*>()) {
        const std::string name = action->objectName().toStdString();
        // The play list's pop-up menu has tests of its own.
        if (!name.starts_with("mnu") || name.starts_with("mnuTrackMenu") || action->menu() || action->isSeparator())
            continue;
        EXPECT_TRUE(covered.contains(name)) << name << " is not in the table";
    }
}

// Firing each toggle twice must restore its starting state. Repeat acts only with a current file,
// hence the file set above.
TEST(MenuCommands, TogglesSwitchBackAndRepeatFollowsTheMenu) {
    MenuWindow w;
    w.f.m.file.CurrentFile = "/a.mid";
    for (const char* item : {"mnuHideGridlines", "mnuUnderscore", "mnuRepeat"}) {
        w.Trigger(item);
        w.Trigger(item);
    }
    EXPECT_TRUE(w.window->findChild<PlayListView*>("ListView1")->GridLines());
    EXPECT_FALSE(w.f.m.player.UnderscoreLyrics);
    EXPECT_FALSE(w.PlayBarButton("Repeat")->isChecked());
}

// When openBrowser is set, web items call it in firing order and nothing goes to the desktop.
TEST(MenuCommands, WebPagesGoToTheBrowserWindowWhenThereIsOne) {
    MenuWindow w;
    std::vector<std::string> opened;
    w.window->Context().openBrowser = [&](const std::string& url) { opened.push_back(url); };
    w.Trigger("mnuNet");
    w.Trigger("mnuLatestBetaVersion");
    EXPECT_EQ(opened, (std::vector<std::string>{DefaultWebAddresses().software, DefaultWebAddresses().betaVersion}));
    EXPECT_TRUE(w.desktop.links.empty());
}

TEST(MenuCommands, WindowItemsOpenWithoutAnyMessage) {
    MainWindowFixture f;
    auto window = f.IdleWindow();
    window->show();
    window->Registry().Unload("frmminiKantibo");
    if (!window->Registry().Exists("frmminiKantibo")) {
        window->menuBar()->findChild<QAction*>("mnuMiniPlayer")->trigger();
        EXPECT_TRUE(window->isVisible()) << "no compact player: the main window stays";
    }
    window->menuBar()->findChild<QAction*>("mnuDevice")->trigger();
    window->menuBar()->findChild<QAction*>("mnuEffects")->trigger();
    EXPECT_TRUE(f.messages.messages.empty());
}

}  // namespace
}  // namespace kantibo::test
