/*
 * Checks the main window as it stands after its load step. Each test builds a fresh fixture and
 * window, finds controls by object name, and compares them with the layout table, the tool bar
 * tables, the play-list column table and fixed expected texts. Captions are read through one
 * helper that knows group boxes, labels and buttons. Tool bar entries are matched by their 1-based
 * place on the bar, and the mixer is a fake that records every level it is given. The last test
 * shows and resizes the window, then reads positions that the test computes from layout numbers
 * divided by 15.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QTimer>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/PlayListColumns.h"
#include "mainwindow/ToolBarTable.h"

namespace kantibo {
namespace {

using test::MainWindowFixture;

// Group boxes give their title, labels and buttons their text. Any other widget gives an empty
// string, and so does a missing one, since qobject_cast yields null for null. A wrong type or a
// missing control therefore fails the comparison instead of crashing.
QString Caption(QWidget* widget) {
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

TEST(MainWindowControls, EveryControlOfTheLayoutIsThereInItsContainer) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    EXPECT_EQ(window->objectName(), "frmKantibo");
    EXPECT_EQ(window->windowTitle(), "PSR Kantibo");
    // A missing control stops the test at the first one, since the parent check below would
    // dereference null.
    for (const auto& control : MainWindowDesign()) {
        auto* widget = window->findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        // An empty container name means the control sits straight on the central widget; otherwise
        // its parent must carry that object name.
        if (*control.container)
            EXPECT_EQ(widget->parentWidget()->objectName(), control.container) << control.name;
        else
            EXPECT_EQ(widget->parentWidget(), window->centralWidget()) << control.name;
    }
}

TEST(MainWindowControls, CaptionsAndTooltipsAreExact) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    // Trailing and doubled spaces in these texts are part of the expected captions and must match
    // exactly.
    const std::pair<const char*, const char*> captions[] = {
        {"fraQue", "File"},
        {"lblFilename", "No File Selected"},
        {"fra1", "Title-Copyright "},
        {"fra6", "Instrument-Style"},
        {"Frame1", "Setup"},
        {"Label4", "Instrument"},
        {"Label5", "Voice "},
        {"Label2", "Midi Device"},
        {"Frame2", "Midi/Style Volume"},
        {"cmdVolChange", "Manual "},
        {"cmdAutoVol", "AutoVolSet"},
        {"cmdAutoVolMix", "AutoMixSet"},
        {"fraPcVol", "PC  Volume"},
        {"lblVol1", "0%"},
        {"lblVol2", "50%"},
        {"lblVol3", "100%"},
        {"FraViewbar", "View"},
        {"fraActionbar", "Play+"},
        {"lblTime", "0/0 00.00 00:00"},
        {"fraListview", "Play List"},
        {"Label1", "PlayList"},
        {"cmdPlay", "&>"},
        {"cmdStop", "&<"},
        {"lblStatus", "Click Add or Drag files to the PlayList window"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Caption(window->findChild<QWidget*>(name)), caption) << name;

    const std::pair<const char*, const char*> tooltips[] = {
        {"lblInstStyle", "PSR used to create midi and style employed"},
        {"cboInst", "Select the instrument/sound source used to play the file"},
        {"cboVoice", "Select type of instrument voices"},
        {"cmdVolChange", "Manual volume adjust/set auto volume levels"},
        {"cmdAutoVol", "Sets volume to preset level. Green=performed as file is loaded."},
        {"cmdAutoVolMix", "Adjusts volumes and instrument/drum mix. Green= performed as file is loaded."},
        {"fraPcVol", "Adjust volume of PC sound source"},
    };
    // Unlike the caption loop, a missing control here would be dereferenced, so every name in this
    // table must exist.
    for (const auto& [name, tip] : tooltips) EXPECT_EQ(window->findChild<QWidget*>(name)->toolTip(), tip) << name;
}

TEST(MainWindowControls, ToolBarsHoldTheirButtonsAndSeparatorsInPlace) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    // The count of places on each bar includes its separators and must match the table.
    for (const auto& bar : kToolBars) {
        auto* toolBar = window->findChild<QToolBar*>(QString::fromLatin1(bar.name.data(), bar.name.size()));
        ASSERT_NE(toolBar, nullptr);
        EXPECT_EQ(toolBar->actions().size(), bar.places) << bar.name;
    }
    // Table positions are 1-based, hence the minus one. Each entry must be a real button that
    // carries its caption, holds its key in the action's data and has an icon. An empty table
    // tooltip skips the tooltip check.
    for (const auto& entry : kToolBarButtons) {
        auto* toolBar = window->findChild<QToolBar*>(QString::fromLatin1(entry.bar.data(), entry.bar.size()));
        QAction* action = toolBar->actions().at(entry.position - 1);
        EXPECT_FALSE(action->isSeparator()) << entry.key;
        EXPECT_EQ(action->text().toStdString(), entry.caption);
        EXPECT_EQ(action->data().toString().toStdString(), entry.key);
        if (!entry.tooltip.empty()) {
            EXPECT_EQ(action->toolTip().toStdString(), entry.tooltip);
        }
        EXPECT_FALSE(action->icon().isNull()) << entry.key;
    }
    // Pause has no tooltip: its button shows none, not its caption.
    auto* playBar = window->findChild<QToolBar*>("PlayBar");
    // The second place on the play bar is the Pause button. A tool-tip event is sent straight to
    // its widget at a point inside it, and no tooltip may appear.
    QWidget* pause = playBar->widgetForAction(playBar->actions().at(1));
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), pause->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(pause, &tip);
    EXPECT_FALSE(QToolTip::isVisible());
    auto* viewbar = window->findChild<QToolBar*>("Viewbar");
    // Separator places on the view bar are 1-based too, so place 2 checks index 1.
    for (int separator : {2, 4, 12, 16}) EXPECT_TRUE(viewbar->actions().at(separator - 1)->isSeparator());
}

TEST(MainWindowControls, ThePlayListHasItsTwelveColumns) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    auto* list = window->findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->columnCount(), 12);
    for (int c = 0; c < 12; ++c) {
        // Column c is compared with entry c of the column table, so the table order must match the
        // header order.
        const auto& entry = kPlayListColumns[static_cast<size_t>(c)];
        EXPECT_EQ(list->headerItem()->text(c).toStdString(), entry.caption);
        // Sized to at least its padded caption.
        EXPECT_GE(list->columnWidth(c), list->header()->sectionSizeHint(c) - 1) << c;
    }
}

TEST(MainWindowControls, ListsMenusAndTimersAfterTheLoadStep) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    auto* models = window->findChild<QComboBox*>("cboInst");
    // The instrument list holds 15 models, and the last one, at index 14, carries 14 as its data.
    ASSERT_EQ(models->count(), 15);
    EXPECT_EQ(models->itemText(0), "TYROS2");
    EXPECT_EQ(models->itemText(14), "GM Sound Card");
    EXPECT_EQ(models->itemData(14).toInt(), 14);
    auto* modes = window->findChild<QComboBox*>("cboVoice");
    ASSERT_EQ(modes->count(), 5);
    EXPECT_EQ(modes->currentText(), "Panel+XG");
    // The chosen voice mode must also be stored in the catalogue, not only shown in the combo box.
    EXPECT_EQ(f.m.catalogue.VoiceMode, "Panel+XG");

    // These four menu toggles start out checkable and unchecked.
    for (const char* name : {"mnuPosition", "mnuHideFileDetails", "mnuHideGridlines", "mnuUnderscore"}) {
        auto* action = window->menuBar()->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isCheckable()) << name;
        EXPECT_FALSE(action->isChecked()) << name;
    }
    EXPECT_EQ(window->menuBar()->findChild<QAction*>("mnuPosition")->text(), "&Restore default form positions");

    // After load, Timer1 exists at 100 ms but is stopped, while Timer2 already runs every 2000 ms.
    auto* timer1 = window->findChild<QTimer*>("Timer1");
    auto* timer2 = window->findChild<QTimer*>("Timer2");
    EXPECT_EQ(timer1->interval(), 100);
    EXPECT_FALSE(timer1->isActive());
    EXPECT_EQ(timer2->interval(), 2000);
    EXPECT_TRUE(timer2->isActive());
    // The load step must send exactly these two calls to the player, in this order.
    EXPECT_EQ(f.player.log, (std::vector<std::string>{"Wait=1", "Notify=0"}));
}

TEST(MainWindowControls, TheVolumeSliderDrivesTheMixer) {
    MainWindowFixture f;
    // The fake mixer answers only when present is set, so it must be set before the window loads.
    f.volume.present = true;
    auto window = f.LoadedWindow();
    auto* slider = window->findChild<QSlider*>("sliderVol");
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(f.volume.values, (std::vector<int32_t>{49151}));  // three quarters of the control's range
    // Later levels follow the slider at 650 per step, so 100 gives 65000 and 1 gives 650. The
    // first level instead came from the 65535 maximum.
    slider->setValue(100);
    slider->setValue(1);
    EXPECT_EQ(f.volume.values, (std::vector<int32_t>{49151, 65000, 650}));
}

// Without a mixer the slider still moves freely, yet no level is recorded and no message is shown.
TEST(MainWindowControls, NoMixerLeavesTheSliderWorkingAndSaysNothing) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    auto* slider = window->findChild<QSlider*>("sliderVol");
    EXPECT_EQ(slider->value(), 75);
    slider->setValue(40);
    EXPECT_EQ(slider->value(), 40);
    EXPECT_TRUE(f.volume.values.empty());
    EXPECT_TRUE(f.messages.messages.empty());
}

TEST(MainWindowControls, TheResizeStepPlacesTheRows) {
    MainWindowFixture f;
    auto window = f.LoadedWindow();
    // The window must be shown and events processed, so the resize step has run before any
    // position is read.
    window->resize(900, 700);
    window->show();
    QApplication::processEvents();
    // The central widget's height in layout units at 15 per pixel, since the lower rows are placed
    // from the bottom edge.
    int inner = window->centralWidget()->height() * 15;
    auto* frame = window->findChild<QWidget*>("fraListview");
    auto* list = window->findChild<QWidget*>("ListView1");
    // The list frame's top is fixed at 3710 / 15 = 247 pixels. Its height leaves 4310 units for
    // the other rows.
    EXPECT_EQ(frame->y(), 3710 / 15);
    EXPECT_EQ(frame->height(), (inner - 4310) / 15);
    EXPECT_EQ(list->y(), 4010 / 15);
    // The play-list bar sits 1400 layout units above the bottom of the central area.
    EXPECT_EQ(window->findChild<QWidget*>("PlayListBar")->y(), (inner - 1400) / 15);
    // Horizontal places scale with the width.
    EXPECT_EQ(window->findChild<QWidget*>("fra6")->x(), 8580 * window->centralWidget()->width() / 11970);
}

}  // namespace
}  // namespace kantibo
