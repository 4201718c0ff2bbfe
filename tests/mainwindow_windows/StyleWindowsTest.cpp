/*
 * Drives the style windows of the main window against one loaded style. Each test starts from a
 * window that has read a style image through the MIDI read pass. It then opens views through the
 * view bar, the menus or the command context, and checks the window registry, the fake player and
 * the files written. The fixture builds the window, loads the style, points the current and loaded
 * file at the style in the fixture's folder and runs the read pass, in that order; its destructor
 * unloads every registered window. Tests that open the print preview discard the shared print
 * state at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "../styles/StyleFixture.h"
#include "MainWindowFixture.h"
#include "PrintState.h"
#include "frmPrinting.h"
#include "foundation/FileIo.h"
#include "core/ReadPass.h"
#include "playback/Dispatchers.h"
#include "styles/StyleIcons.h"
#include "styles/windows/StyleIconPictures.h"
#include "support/SectionStyle.h"
#include "support/WaitLimit.h"

namespace kantibo {
namespace {

using namespace test;

class StyleWindowsTest : public ::testing::Test {
protected:
    StyleWindowsTest() {
        window = f.LoadedWindow();
        LoadStyle(f.m, SectionStyleImage());
        f.m.file.CurrentFile = f.folder.file("Pop.S042.T012.sty");
        f.m.file.LoadedFile = f.m.file.CurrentFile;
        // Runs last, after both file names point at the style file, so the read pass works on the
        // style image loaded just above.
        ProcessMidiTrack(f.m, window->Ui(), PassMode::Read);
    }
    ~StyleWindowsTest() override { window->Registry().UnloadAll(); }

    MainWindowFixture f;
    std::unique_ptr<frmKantibo> window;
};

TEST_F(StyleWindowsTest, TheViewBarOpensEveryStyleView) {
    // Each pair joins the key the view bar action takes to the object name under which the
    // registry finds the opened view.
    for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{{"Casm", "frmCasmView"},
                                                                                     {"OTS", "frmOtsView"},
                                                                                     {"MFD", "frmMfdView"},
                                                                                     {"Marker", "frmMarkerView"},
                                                                                     {"Icons", "frmIconView"}}) {
        ViewBarAction(f.m, window->Context(), key);
        QWidget* view = window->Registry().Find(name);
        ASSERT_NE(view, nullptr) << key;
        EXPECT_TRUE(view->isVisible()) << key;
    }
    // The CASM list is filled from the loaded style, so it must hold at least one top-level row.
    EXPECT_GT(window->Registry().Find("frmCasmView")->findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 0);
    EXPECT_TRUE(f.messages.messages.empty());
}

TEST_F(StyleWindowsTest, TheCasmMenuAndTheOtsChooserAreReachable) {
    window->findChild<QAction*>("mnuCasm")->trigger();
    ASSERT_NE(window->Registry().Find("frmCasmView"), nullptr);
    window->Ui().ShowOtsChooser();
    ASSERT_NE(window->Registry().Find("frmOTS"), nullptr);
    EXPECT_TRUE(window->Registry().Find("frmOTS")->isVisible());
}

TEST_F(StyleWindowsTest, TheQuickAuditionPlaysThroughTheMarkerViewsBoxes) {
    CommandContext& ctx = window->Context();
    // playSingleSection is a callable member of the context; the assert stops the test before the
    // call if it was left unset.
    ASSERT_TRUE(ctx.playSingleSection);
    ctx.playSingleSection(f.m, "Main B");
    EXPECT_TRUE(window->Registry().IsLoaded("frmMarkerView"));
    // The audition loads the marker view but does not show it.
    EXPECT_FALSE(window->Registry().Find("frmMarkerView")->isVisible());
    EXPECT_EQ(f.player.fileName, f.folder.file("Style.tmp"));
    EXPECT_EQ(f.player.commands.back(), "play");
    // The audition is written to Style.tmp in the fixture folder, which the player must have been
    // given with play as its last command; the file must hold more than 22 bytes.
    EXPECT_GT(ReadWholeFile(f.folder.file("Style.tmp")).size(), 22u);
}

TEST_F(StyleWindowsTest, TheMarkerViewsTicksGoWithItsCloseAndReachNoLaterAudition) {
    ViewBarAction(f.m, window->Context(), "Marker");
    QWidget* view = window->Registry().Find("frmMarkerView");
    ASSERT_NE(view, nullptr);
    view->findChild<QCheckBox*>("chkSolo_5")->setChecked(true);  // Pad
    view->findChild<QCheckBox*>("chkMute_2")->setChecked(true);  // Bass
    // Closing through cmdExit hides the view without destroying it, so the same pointer is used
    // again when the view bar shows it below.
    view->findChild<QPushButton*>("cmdExit")->click();
    ASSERT_FALSE(view->isVisible());

    // The play bar's quick audition after the close: Main B's bass sounds
    // with its recorded velocities, as every other part does.
    window->Context().playSingleSection(f.m, "Main B");
    const Bytes audition = ReadWholeFile(f.folder.file("Style.tmp"));
    const Bytes soundingBass{0x9A, 43, 90, 0x00, 0x9A, 45, 80};
    // std::search looks for the byte run anywhere in the written audition; if it is absent, the
    // mute tick reached the audition after the close.
    EXPECT_NE(std::search(audition.begin(), audition.end(), soundingBass.begin(), soundingBass.end()), audition.end());

    ViewBarAction(f.m, window->Context(), "Marker");
    ASSERT_TRUE(view->isVisible());
    // Every check box of the reopened view must be clear: the ticks set above did not outlast the
    // close.
    for (const QCheckBox* box : view->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
}

TEST_F(StyleWindowsTest, TheCasmViewPrintsThroughThePrintersPreview) {
    ViewBarAction(f.m, window->Context(), "Casm");
    QWidget* view = window->Registry().Find("frmCasmView");
    ASSERT_NE(view, nullptr);
    view->findChild<QAction*>("mnuPrint")->trigger();
    // Five rounds of event processing let the queued work of the print action bring up the preview
    // before the shared print state is read.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(orvik::SharedPrintState().WindowLoaded());
    EXPECT_TRUE(orvik::SharedPrintState().Window().isVisible());
    EXPECT_TRUE(f.messages.messages.empty());
    // Clears the shared print state so the preview does not carry into later tests.
    orvik::DiscardPrintState();
}

TEST_F(StyleWindowsTest, ExitWithThePrintPreviewOpenEndsTheProgram) {
    window->show();
    ViewBarAction(f.m, window->Context(), "Casm");
    window->Registry().Find("frmCasmView")->findChild<QAction*>("mnuPrint")->trigger();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(orvik::SharedPrintState().WindowLoaded());
    ASSERT_TRUE(orvik::SharedPrintState().Window().isVisible());

    // The program's event loop, as it runs after start-up: it ends when the
    // last window closes, or the test gives up on it.
    bool gaveUp = false;
    // Queued with no delay on the window's thread, so it runs only once exec below has started the
    // event loop.
    QTimer::singleShot(0, window.get(), [this] { window->findChild<QAction*>("mnuExit")->trigger(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If Exit leaves a window open the loop never ends by itself; this timer then ends it with
    // status 1 and records the give-up.
    QObject::connect(&giveUp, &QTimer::timeout, [&gaveUp] {
        gaveUp = true;
        QApplication::exit(1);
    });
    giveUp.start(test::kWaitLimitMs);
    // exec returns 0 only when the loop ended without the give-up timer's exit(1).
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(gaveUp) << "the program still ran with the preview open";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(orvik::SharedPrintState().WindowLoaded() && orvik::SharedPrintState().Window().isVisible());
    orvik::DiscardPrintState();
}

TEST_F(StyleWindowsTest, TheIconOfTheFileNameIsShownFromTheProgramsOwnPictures) {
    const char* bin = std::getenv("KANTIBO_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // The binary folder must be known before creatIcons builds the icon set that ShowIcon draws
    // from.
    creatIcons(f.m, window->Ui(), bin);
    window->Ui().ShowIcon("t012");
    const QPixmap shown = window->findChild<QLabel*>("Picture2")->pixmap();
    ASSERT_FALSE(shown.isNull());
    // ShowIcon is given the lower-case name and the picture is looked up upper case; the two are
    // compared pixel for pixel as QImage.
    EXPECT_EQ(shown.toImage(), StyleIconPicture("T012").toImage());
}

}  // namespace
}  // namespace kantibo
