/*
 * Drives the options window through its named controls. A fixture builds the dialog's services:
 * the model, a recording UI, a settings store on a temporary file, fake folder and program
 * pickers, and hooks that record button colours and reprocess calls. Check boxes load from the
 * options when shown and are written back only by "&Close". Browsed paths are written at once.
 * Close reprocesses only when a file is loaded, and the tests see that call only after the queued
 * events have run. The window's stored place is restored, but its height is always its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <utility>

#include "core/windows/OptionsDialog.h"
#include "mainwindow/windows/WindowRegistry.h"
#include "platform/windows/QtSettingsStore.h"
#include "support/FakeFilePickers.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

void EnsureApplication() {
    // Another test may already have made the process's application, and only one may exist.
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_core_windows";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Runs calls queued on the event loop, so checks after it see the reprocess that Close queues.
void RunQueuedCalls() { QCoreApplication::processEvents(); }

class OptionsDialogTest : public ::testing::Test {
protected:
    OptionsDialogTest() { EnsureApplication(); }

    // Keeps raw pointers to the fake pickers before their ownership moves into the services, so
    // tests can set answers and read calls later. Each call makes a new store on the same settings
    // file.
    OptionsDialogServices Services() {
        auto folders = std::make_unique<test::FakeFolderPicker>();
        auto programs = std::make_unique<test::FakeProgramFilePicker>();
        folderPicker = folders.get();
        programPicker = programs.get();
        OptionsDialogHooks hooks;
        hooks.restoreDefaultPositions = [this] { return restoreDefaultPositions; };
        hooks.colourMainButton = [this](const std::string& button, bool on) { colours.emplace_back(button, on); };
        hooks.stopAndReprocess = [this] { ++reprocessCalls; };
        return OptionsDialogServices{m, ui, std::make_unique<QtSettingsStore>(settingsFile()), std::move(folders),
                                     std::move(programs), std::move(hooks)};
    }

    // Showing the dialog is what loads its controls from the options.
    std::unique_ptr<frmOptions> Open() {
        auto dialog = std::make_unique<frmOptions>(Services());
        dialog->show();
        return dialog;
    }

    std::string settingsFile() const { return folder.file("settings.ini"); }

    // Finds a child by object name and records a failure that names it when it is missing.
    template <typename T>
    static T* Control(QWidget& window, const char* name) {
        T* control = window.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    test::TempFolder folder;
    KantiboModule1 m;
    test::RecordingUiPort ui;
    test::FakeFolderPicker* folderPicker = nullptr;
    test::FakeProgramFilePicker* programPicker = nullptr;
    // What the restore-default-positions hook returns.
    bool restoreDefaultPositions = false;
    std::vector<std::pair<std::string, bool>> colours;
    int reprocessCalls = 0;
};

// Each check box against the option it stands for.
struct SwitchCase {
    const char* control;
    // Pointer to the int16_t option that the check box stands for.
    int16_t Options::*option;
};
constexpr SwitchCase kSwitchCases[] = {
    {"chkMegaVoices", &Options::MegaVoices},
    {"chkCat", &Options::DisableCat},
    {"chkAutoSet", &Options::AutoSet},
    {"chkWantOTS", &Options::WantOTS},
    {"chkAutoSetVolandMix", &Options::AutoSetVolandMix},
    {"chkKarToMid", &Options::KarToMid},
    {"chkQuickAuditionStyles", &Options::QuickAuditionStyles},
    {"chkAutoPanSet", &Options::AutoPanSet},
    {"chkAutoStop", &Options::AutoStop},
};

// For each switch, only its option is 1, and only its box may show checked, which also proves no
// two boxes share an option. Clicking it clears it, and after Close every option reads 0.
TEST_F(OptionsDialogTest, EachCheckBoxShowsAndWritesBackItsOwnOption) {
    for (const SwitchCase& shown : kSwitchCases) {
        SCOPED_TRACE(shown.control);
        m.options = Options{};
        m.options.*shown.option = 1;
        auto dialog = Open();
        for (const SwitchCase& other : kSwitchCases)
            EXPECT_EQ(Control<QCheckBox>(*dialog, other.control)->isChecked(), other.option == shown.option)
                << other.control;

        Control<QCheckBox>(*dialog, shown.control)->click();
        Control<QPushButton>(*dialog, "cmdClose")->click();
        for (const SwitchCase& other : kSwitchCases) EXPECT_EQ(m.options.*other.option, 0) << other.control;
    }
}

// The double blanks and the trailing blank in the captions must stay as written.
TEST_F(OptionsDialogTest, CaptionsKeepTheirBlanks) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Options");
    EXPECT_EQ(Control<QCheckBox>(*dialog, "chkAutoSet")->text(), "AutoVolumeSet when midi song  is loaded (D)");
    EXPECT_EQ(Control<QCheckBox>(*dialog, "chkKarToMid")->text(), "Convert Kar to Midi when displaying  lyrics");
    EXPECT_EQ(Control<QCheckBox>(*dialog, "chkAutoStop")->text(), "Prevent hung style notes ");
    EXPECT_EQ(Control<QPushButton>(*dialog, "cmdClose")->text(), "&Close");
    EXPECT_EQ(Control<QPushButton>(*dialog, "cmdBrowseSeq")->text(), "Browse");
}

// Opening with AutoSet 1 colours cmdAutoVol at once. Then clearing chkAutoSet sends false,
// chkAutoSetVolandMix sends cmdAutoVolMix true, and chkMegaVoices sends nothing.
TEST_F(OptionsDialogTest, AutoVolumeSwitchesColourTheMainButtonsAtOnce) {
    m.options.AutoSet = 1;
    auto dialog = Open();
    // Loading turns chkAutoSet on: its button goes light green before any click.
    ASSERT_EQ(colours, (std::vector<std::pair<std::string, bool>>{{"cmdAutoVol", true}}));

    Control<QCheckBox>(*dialog, "chkAutoSet")->click();
    Control<QCheckBox>(*dialog, "chkAutoSetVolandMix")->click();
    Control<QCheckBox>(*dialog, "chkMegaVoices")->click();
    EXPECT_EQ(colours, (std::vector<std::pair<std::string, bool>>{
                           {"cmdAutoVol", true}, {"cmdAutoVol", false}, {"cmdAutoVolMix", true}}));
    EXPECT_EQ(m.options.AutoSet, 1);  // written only by "&Close"
}

// Texts are stored as typed, with no trimming, and an emptied box stores "". Options the dialog
// does not show keep their values. A loaded file makes Close reprocess exactly once.
TEST_F(OptionsDialogTest, CloseWithFileLoadedStoresTextsAsTypedAndReprocessesOnce) {
    m.file.LoadedFile = "/songs/Pop.sty";
    m.options.MidiVol = 80;
    m.options.BatchFolder = "/batch";
    auto dialog = Open();
    Control<QCheckBox>(*dialog, "chkMegaVoices")->click();
    const QString typed = "  /no such/sequencer ";
    Control<QLineEdit>(*dialog, "txtSequencer")->setText(typed);
    Control<QLineEdit>(*dialog, "txtCasm")->setText("");

    Control<QPushButton>(*dialog, "cmdClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m.options.MegaVoices, 1);
    EXPECT_EQ(m.options.SequencerPath, typed.toStdString());
    EXPECT_EQ(m.options.CasmEditorPath, "");
    EXPECT_EQ(m.options.MidiVol, 80);
    EXPECT_EQ(m.options.BatchFolder, "/batch");
    RunQueuedCalls();
    EXPECT_EQ(reprocessCalls, 1);
}

// With no file loaded the option is still written, but no reprocess is asked for.
TEST_F(OptionsDialogTest, CloseWithNoFileLoadedProcessesNothing) {
    auto dialog = Open();
    Control<QCheckBox>(*dialog, "chkAutoPanSet")->click();
    Control<QPushButton>(*dialog, "cmdClose")->click();
    RunQueuedCalls();
    EXPECT_EQ(m.options.AutoPanSet, 1);
    EXPECT_EQ(reprocessCalls, 0);
}

// Closing the window itself keeps paths written when browsing, but drops unsaved switches and
// never reprocesses.
TEST_F(OptionsDialogTest, ClosingTheWindowKeepsBrowsedPathsAndDropsSwitches) {
    m.file.LoadedFile = "/songs/Pop.mid";
    auto dialog = Open();
    folderPicker->answer = "/styles/ots";
    programPicker->answer = "/opt/kelvo/kelvo";
    Control<QPushButton>(*dialog, "cmdBrowse")->click();
    Control<QPushButton>(*dialog, "cmdKelvoLBrowse")->click();
    Control<QCheckBox>(*dialog, "chkCat")->click();
    dialog->close();
    RunQueuedCalls();
    EXPECT_EQ(m.options.OtsSource, "/styles/ots");
    EXPECT_EQ(m.options.KelvoPath, "/opt/kelvo/kelvo");
    EXPECT_EQ(m.options.DisableCat, 0);
    EXPECT_EQ(reprocessCalls, 0);

    // Opened again it loads afresh from the options.
    dialog->show();
    EXPECT_FALSE(Control<QCheckBox>(*dialog, "chkCat")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*dialog, "txtOtsSource")->text(), "/styles/ots");
}

// The first browse starts at the box's text. The fake answers "", which counts as cancel and
// changes neither option nor box. With the box emptied, the second browse starts at the current
// directory.
TEST_F(OptionsDialogTest, FolderBrowseStartsAtTheBoxOrTheCurrentDirectoryAndCancelChangesNothing) {
    m.options.OtsSource = "/styles/old";
    auto dialog = Open();
    auto* box = Control<QLineEdit>(*dialog, "txtOtsSource");
    auto* browse = Control<QPushButton>(*dialog, "cmdBrowse");
    browse->click();  // cancelled: the fake answers ""
    box->setText("");
    browse->click();
    ASSERT_EQ(folderPicker->calls.size(), 2u);
    EXPECT_EQ(folderPicker->calls[0].title, "Select A Directory");
    EXPECT_EQ(folderPicker->calls[0].folder, "/styles/old");
    EXPECT_EQ(folderPicker->calls[1].folder, std::filesystem::current_path().string());
    EXPECT_EQ(m.options.OtsSource, "/styles/old");
    EXPECT_EQ(box->text(), "");
}

struct ProgramRow {
    const char* button;
    const char* box;
    const char* title;
    // Pointer to the string option that the row's box and browse button fill.
    std::string Options::*option;
};
constexpr ProgramRow kProgramRows[] = {
    {"cmdKelvoLBrowse", "txtKelvo", "Select Location of KelvoL Program", &Options::KelvoPath},
    {"cmdBrowseSeq", "txtSequencer", "Select Location of sequencer Program", &Options::SequencerPath},
    {"cmdBrowseCasm", "txtCasm", "Select Location of your Casm editor program", &Options::CasmEditorPath},
};

// A cancelled browse keeps both box and option. An answer sets both at once, blanks and
// punctuation kept. The picker starts in the folder of the current path, "/usr/bin" for
// "/usr/bin/old".
TEST_F(OptionsDialogTest, ProgramBrowseSetsBoxAndOptionAtOnceAndCancelKeepsThem) {
    for (const ProgramRow& row : kProgramRows) {
        SCOPED_TRACE(row.button);
        m.options = Options{};
        m.options.*row.option = "/usr/bin/old";
        auto dialog = Open();
        auto* browse = Control<QPushButton>(*dialog, row.button);
        browse->click();
        EXPECT_EQ(m.options.*row.option, "/usr/bin/old");
        EXPECT_EQ(Control<QLineEdit>(*dialog, row.box)->text(), "/usr/bin/old");

        programPicker->answer = "/opt/my tools/run; rm -rf x";
        browse->click();
        EXPECT_EQ(m.options.*row.option, "/opt/my tools/run; rm -rf x");
        EXPECT_EQ(Control<QLineEdit>(*dialog, row.box)->text(), "/opt/my tools/run; rm -rf x");
        ASSERT_EQ(programPicker->calls.size(), 2u);
        EXPECT_EQ(programPicker->calls[1].title, row.title);
        EXPECT_EQ(programPicker->calls[1].folder, "/usr/bin");
    }
}

// The stored place and width are restored (1200 / 15 = 80, 9000 / 15 = 600), but the height is
// always 623. Moving to 100,50 and closing stores 1500,750 with height 9345.
TEST_F(OptionsDialogTest, StoredPlaceIsRestoredButTheHeightIsAlwaysItsOwn) {
    QtSettingsStore(settingsFile()).SaveSetting("FormPosition", "frmOptions", "1200,900,9000,6600");
    auto dialog = Open();
    EXPECT_EQ(dialog->pos(), QPoint(80, 60));
    EXPECT_EQ(dialog->width(), 600);
    EXPECT_EQ(dialog->height(), 623);  // 9,345 twips

    dialog->move(100, 50);
    dialog->close();
    EXPECT_EQ(QtSettingsStore(settingsFile()).GetSetting("FormPosition", "frmOptions"), "1500,750,9000,9345");
}

// With the hook returning true, the stored width of 600 is ignored, while the height stays 623.
TEST_F(OptionsDialogTest, DefaultPositionsOptionKeepsTheDesignPlace) {
    QtSettingsStore(settingsFile()).SaveSetting("FormPosition", "frmOptions", "1200,900,9000,6600");
    restoreDefaultPositions = true;
    auto dialog = Open();
    EXPECT_NE(dialog->width(), 600);
    EXPECT_EQ(dialog->height(), 623);
}

// Processing again unloads the view windows, the options window among
// them, while the "&Close" that asked for it is still being handled.
TEST_F(OptionsDialogTest, ReprocessingMayUnloadTheWindowThatAskedForIt) {
    m.file.LoadedFile = "/songs/Pop.mid";
    WindowRegistry registry;
    // The factory swaps in a reprocess hook that unloads every view window, this one included,
    // while its Close click is still running.
    registry.Register("frmOptions", [this, &registry]() -> std::unique_ptr<QWidget> {
        OptionsDialogServices services = Services();
        services.hooks.stopAndReprocess = [this, &registry] {
            ++reprocessCalls;
            registry.UnloadViewForms();
        };
        return std::make_unique<frmOptions>(std::move(services));
    });
    registry.Show("frmOptions");
    QWidget* dialog = registry.Find("frmOptions");
    ASSERT_NE(dialog, nullptr);
    Control<QPushButton>(*dialog, "cmdClose")->click();
    // The queued reprocess runs here and unloads the window.
    RunQueuedCalls();
    EXPECT_EQ(reprocessCalls, 1);
    EXPECT_FALSE(registry.IsLoaded("frmOptions"));
}

}  // namespace
}  // namespace kantibo
