/*
 * Drives the Qt style windows against a style built in memory: the OTS view and chooser, the CASM
 * view, the music finder view, the marker view and the icon chooser. The fixture loads the section
 * style, names the current file, sets a target voice collection, then runs ProcessMidiTrack,
 * HasOTS and ProcessOTS so the module holds what the windows show. Each window gets
 * StyleWindowServices whose hooks record shown windows, playback stops, shown icons, progress and
 * print titles in fixture fields, and a fake player records commands. Tests find widgets by object
 * name and check both the widgets and those records.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "../styles/StyleFixture.h"
#include "core/Entry.h"
#include "foundation/FileIo.h"
#include "core/ReadPass.h"
#include "platform/windows/QtSettingsStore.h"
#include "styles/CasmViewRows.h"
#include "styles/MusicFinderRecords.h"
#include "styles/OneTouchSettingsChunk.h"
#include "styles/OtsViewRows.h"
#include "styles/OtsVoiceConversion.h"
#include "styles/StyleIcons.h"
#include "styles/windows/StyleIconPictures.h"
#include "styles/windows/frmCasmView.h"
#include "styles/windows/frmIconView.h"
#include "styles/windows/frmMarkerView.h"
#include "styles/windows/frmMfdView.h"
#include "styles/windows/frmOTS.h"
#include "styles/windows/frmOtsView.h"
#include "support/FakePlayer.h"
#include "support/RecordingUiPort.h"
#include "support/SectionStyle.h"
#include "support/TempFolder.h"

namespace kantibo {
namespace {

using namespace test;

void EnsureApplication() {
    // One QApplication serves the whole process, so later fixtures reuse the first.
    if (QApplication::instance()) return;
    // argc and argv are static because QApplication keeps referring to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "test_styles_windows";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: destroyed among the statics it would
    // outlive the input devices it owns.
    new QApplication(argc, argv);
}

// A picture of the window in the build tree, for a person to look at.
void Screenshot(QWidget& window, const char* name) {
    // The folder is made relative to the working directory, and mkpath is content when it already
    // exists.
    QDir().mkpath("screenshots");
    window.show();
    // Shown and given a pass of the event loop so the layout is done before the grab.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString("screenshots/%1.png").arg(name)));
}

// Copies the text of every column of each top-level item, so a whole list can be compared in one
// assertion.
std::vector<std::vector<std::string>> Rows(const QTreeWidget& list) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        std::vector<std::string> cells;
        for (int c = 0; c < list.columnCount(); ++c) cells.push_back(list.topLevelItem(i)->text(c).toStdString());
        rows.push_back(cells);
    }
    return rows;
}

template <typename T>
T* Control(QWidget& window, const QString& name) {
    // A missing control records a failure naming it, but the null pointer is still returned to the
    // caller.
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

class StyleViewsTest : public ::testing::Test {
protected:
    StyleViewsTest() {
        EnsureApplication();
        // LoadStyle only fills the image fields; the three calls below build the module's tables
        // from it.
        LoadStyle(m, SectionStyleImage());
        // The file name carries the icon ids S042 and T012 and is the title given to printed
        // lists.
        m.file.CurrentFile = folder.file("Pop.S042.T012.sty");
        m.file.LoadedFile = m.file.CurrentFile;
        m.catalogue.TargetModel = "TYROS2";
        m.catalogue.TargetCollection.emplace();
        m.catalogue.TargetCollection->Add("Grand Piano", "000000000");
        ProcessMidiTrack(m, ui, PassMode::Read);
        HasOTS(m, ui);
        ProcessOTS(m, ui);
    }

    StyleWindowServices Services() {
        StyleWindowHooks hooks;
        hooks.restoreDefaultPositions = [] { return false; };
        // Each hook records its call in a field, so tests can check what a window asked for
        // without opening another window, stopping playback or printing.
        hooks.showWindow = [this](const std::string& name) { shown.push_back(name); };
        hooks.stopPlayback = [this] { ++stops; };
        hooks.showIcon = [this](const std::string& id) { iconsShown.push_back(id); };
        hooks.setProgress2 = [this](int value, int) { progress.push_back(value); };
        hooks.printList = [this](QTreeWidget&, const std::string& title) { printed.push_back(title); };
        // Settings go to a file in the temp folder, so window positions stored by one test cannot
        // reach another.
        return {m, ui, &player, folder.path(), std::make_shared<QtSettingsStore>(folder.file("settings.ini")),
                RereadTables, std::move(hooks)};
    }

    TempFolder folder;
    KantiboModule1 m;
    RecordingUiPort ui;
    FakePlayer player;
    std::vector<std::string> shown;
    std::vector<std::string> iconsShown;
    std::vector<std::string> printed;
    std::vector<int> progress;
    int stops = 0;
};


TEST_F(StyleViewsTest, OtsViewListsWhatTheConversionRecorded) {
    // The rows are compared with those of LoadOTSView for the same module, so the test follows
    // that builder rather than fixed texts.
    frmOtsView view(Services());
    auto* list = Control<QTreeWidget>(view, "ListView1");
    const auto rows = LoadOTSView(m, ui);
    ASSERT_EQ(rows.size(), 8u);
    ASSERT_EQ(list->topLevelItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        EXPECT_EQ(Rows(*list)[static_cast<size_t>(i)], (std::vector<std::string>{row.otsNumber, row.part, row.voice}));
    }
    EXPECT_EQ(list->headerItem()->text(0).toStdString(), "   OTS #");
    Screenshot(view, "frmOtsView");
    // cmdChange asks the showWindow hook for "frmOTS" and hides the view.
    Control<QPushButton>(view, "cmdChange")->click();
    EXPECT_EQ(shown, (std::vector<std::string>{"frmOTS"}));
    EXPECT_FALSE(view.isVisible());
}

TEST_F(StyleViewsTest, OtsChooserAddsTheSettingsOfTheChosenStyle) {
    TempFolder sources;
    // notes.txt is not a style; the check on count below shows the chooser lists only the .STY
    // file.
    WriteBytes(sources.file("Source.STY"), StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()}));
    WriteBytes(sources.file("notes.txt"), Bytes{1, 2, 3});
    m.options.OtsSource = sources.path();
    frmOTS chooser(Services(), nullptr);
    auto* files = Control<QListWidget>(chooser, "List1");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(Control<QLabel>(chooser, "lblCurrentFolder")->text().toStdString(), sources.path());
    files->setCurrentRow(0);
    // After the double click, the chooser holds the four OTS parts of the chosen file. The image's
    // OTS now starts with "OTSc" at OtsStart.
    chooser.List1_DblClick();
    const auto rows = Rows(*Control<QTreeWidget>(chooser, "ListView1"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][1], "Right1/Main");
    EXPECT_EQ(rows[3][1], "Left");
    EXPECT_TRUE(m.image.FileImage.matches(m.style.OtsStart, "OTSc"));
    Screenshot(chooser, "frmOTS");
}

TEST_F(StyleViewsTest, CasmViewRowsAreThoseOfTheChunkAndTheFinderMarksTheGroup) {
    frmCasmView view(Services());
    auto* list = Control<QTreeWidget>(view, "ListView1");
    // The expected rows come from GetCasmInfo over the same image and track length the view uses.
    const auto rows = GetCasmInfo(m.image.FileImage, m.image.TrackLength);
    ASSERT_EQ(static_cast<size_t>(list->topLevelItemCount()), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Rows(*list)[i], (std::vector<std::string>{rows[i].label, rows[i].setting})) << i;
    // A section that no group names leaves no row chosen; a named one chooses its group's row,
    // drawn red and bold.
    Control<QRadioButton>(view, "optFindSection_12")->click();  // "Ending B": no group
    EXPECT_EQ(list->currentItem(), nullptr);
    Control<QRadioButton>(view, "optFindSection_1")->click();  // "Main B"
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(1).toStdString(), "Main A,Main B");
    EXPECT_EQ(list->currentItem()->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_TRUE(list->currentItem()->font(1).bold());
    Screenshot(view, "frmCasmView");
}

TEST_F(StyleViewsTest, MfdViewRowsAreTheMusicFinderRecords) {
    frmMfdView view(Services());
    const auto records = GetMFDData(m, ui);
    const auto rows = Rows(*Control<QTreeWidget>(view, "ListView1"));
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = records[i];
        EXPECT_EQ(rows[i], (std::vector<std::string>{r.music, r.genre, r.tempo, r.timeSignature, r.keyword}));
    }
    // The tempo column keeps a leading space.
    EXPECT_EQ(rows[1][2], " 90");
    Screenshot(view, "frmMfdView");
    // Opened again after a close: the rows are not added twice.
    view.close();
    // Closing and reopening must not fill the list a second time.
    view.show();
    EXPECT_EQ(Control<QTreeWidget>(view, "ListView1")->topLevelItemCount(), 3);
}

TEST_F(StyleViewsTest, PrintGoesThroughThePrinterWithTheFileNameAsTitle) {
    frmCasmView casm(Services());
    casm.mnuPrint_Click();
    frmMfdView mfd(Services());
    mfd.mnuPrint_Click();
    frmOtsView ots(Services());
    ots.mnuPrintOTS_Click();
    // Each of the three print menus passes the file name alone, without its folder, to the
    // printList hook.
    EXPECT_EQ(printed, (std::vector<std::string>(3, "Pop.S042.T012.sty")));
}

TEST_F(StyleViewsTest, MarkerViewPlaysMainBWithTheBassMuted) {
    frmMarkerView view(Services());
    auto* list = Control<QTreeWidget>(view, "ListView1");
    // Of the four rows the third, "Main B", is chosen when the view opens.
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(view.windowTitle().toStdString(), "Play Style Sections");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(2));  // four rows: the third is chosen
    EXPECT_EQ(list->topLevelItem(2)->text(2).toStdString(), "Main B");
    // Solo 5 and solo 6 are each set and cleared again, leaving only part 2 muted, which its check
    // box shows in red.
    Control<QCheckBox>(view, "chkMute_2")->setChecked(true);
    Control<QCheckBox>(view, "chkSolo_5")->setChecked(true);
    Control<QCheckBox>(view, "chkSolo_5")->setChecked(false);
    Control<QCheckBox>(view, "chkSolo_6")->setChecked(true);
    Control<QCheckBox>(view, "chkSolo_6")->setChecked(false);
    EXPECT_NE(Control<QCheckBox>(view, "chkMute_2")->styleSheet().indexOf("red"), -1);
    Screenshot(view, "frmMarkerView");
    // Playing stops the current playback once through the hook, then closes, opens and plays
    // through the player.
    view.cmdPlay_Click();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(m.player.SectionLoaded);
    EXPECT_EQ(player.commands, (std::vector<std::string>{"close", "open", "play"}));
    const Bytes audition = ReadWholeFile(folder.file("Style.tmp"));
    // Main B's bass notes (velocities 90 and 80) come out silent; its chord note sounds.
    const Bytes silentBass{0x9A, 43, 0x00, 0x00, 0x9A, 45, 0x00};
    const Bytes chord{0x9B, 64, 70};
    EXPECT_NE(std::search(audition.begin(), audition.end(), silentBass.begin(), silentBass.end()), audition.end());
    EXPECT_NE(std::search(audition.begin(), audition.end(), chord.begin(), chord.end()), audition.end());
    // Exit reopens the player on Player.tmp, so "open" is the last command.
    Control<QPushButton>(view, "cmdExit")->click();
    EXPECT_EQ(player.fileName, folder.file("Player.tmp"));
    EXPECT_EQ(player.commands.back(), "open");
}

TEST_F(StyleViewsTest, MarkerViewOfASongHasNoPlayControl) {
    // A song rather than a style: the title changes and the play controls are hidden.
    m.file.IsStyle = false;
    frmMarkerView view(Services());
    view.show();
    EXPECT_EQ(view.windowTitle().toStdString(), " Marker View");
    EXPECT_FALSE(Control<QWidget>(view, "fraPlayControl")->isVisible());
}

// Every cell's text is drawn whole: it fits its column with the margins
// the list keeps on either side of a text. A cell is measured in the font
// it is drawn in: its own where it has one, else the list's.
void ExpectWholeTexts(const QTreeWidget& list) {
    // The margin on each side is the style's focus frame margin plus one pixel.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        for (int c = 0; c < list.columnCount(); ++c) {
            const QVariant own = item->data(c, Qt::FontRole);
            // resolve fills the font properties an item leaves unset from the list's font, as
            // drawing does.
            const QFont drawnIn = own.isValid() ? own.value<QFont>().resolve(list.font()) : list.font();
            const int needed = QFontMetrics(drawnIn).horizontalAdvance(item->text(c)) + margins;
            EXPECT_LE(needed, list.columnWidth(c)) << "row " << i << ": \"" << item->text(c).toStdString() << "\"";
        }
    }
}

TEST_F(StyleViewsTest, CasmViewOfANewerStyleShowsItsRangesWholeAndKeepsTheParameterColumnInView) {
    // Builds a part of the newer kind, with a middle range of 48 to 72 and three note ranges. The
    // second range uses transposition table 0x82, the same byte the older Pad part gets below.
    auto part = [](int source, const char* name, int destination) {
        return Ctb2WithRanges({.part = {.source = source, .name = name, .destination = destination},
                               .middleLow = 48,
                               .middleHigh = 72,
                               .ranges = {{{.transpositionTable = 1, .highKey = 5, .noteLow = 24, .noteHigh = 47},
                                           {.transpositionRule = 1, .transpositionTable = 0x82, .highKey = 7,
                                            .noteLow = 48, .noteHigh = 72, .retrigger = 3},
                                           {.transpositionRule = 2, .highKey = 11, .noteLow = 73, .noteHigh = 108}}}});
    };
    LoadStyle(m, StyleImage(ShortSongTrack(),
                            {Casm({Cseg({Sdec("Main A,Main B,Main C,Main D,Fill In AA,Fill In BB,Fill In CC,Fill In "
                                              "DD,Intro A,Intro B,Intro C,Ending A,Ending B,Ending C"),
                                         part(8, "Drums", 9), part(10, "Bass", 10), part(11, "Piano", 11),
                                         Ctab({.source = 12, .name = "Pad", .destination = 13,
                                               .transpositionTable = 0x82})})}),
                             SmallOts()}));
    frmCasmView view(Services());
    view.show();
    QCoreApplication::processEvents();
    auto* list = Control<QTreeWidget>(view, "ListView1");
    // One leading row, 32 rows for each of the three newer parts and 18 for the older Pad part.
    ASSERT_EQ(list->topLevelItemCount(), 1 + 3 * 32 + 18);
    EXPECT_EQ(list->topLevelItem(13)->text(0).trimmed().toStdString(), "Middle Range High Limit");
    EXPECT_EQ(list->topLevelItem(13)->text(1).toStdString(), " 72");
    // Bit 7 of the transposition table byte shows as the bass flag in both kinds of part.
    EXPECT_EQ(list->topLevelItem(21)->text(0).trimmed().toStdString(), "Middle Range Note Transposition Table");
    EXPECT_EQ(list->topLevelItem(21)->text(1).toStdString(), " 2/ Bass On");
    // The older part's rows begin after the newer parts, at 1 + 3 * 32. Its twelfth row shows the
    // same 0x82 byte as "Chord/ Bass On".
    const QTreeWidgetItem* olderTable = list->topLevelItem(1 + 3 * 32 + 12);
    EXPECT_EQ(olderTable->text(0).trimmed().toStdString(), "Note Transposition Table");
    EXPECT_EQ(olderTable->text(1).toStdString(), "Chord/ Bass On");
    ExpectWholeTexts(*list);
    // A click on a row's setting leaves the parameter column where it is.
    QTreeWidgetItem* row = list->topLevelItem(20);
    list->scrollToItem(row);
    // The point lies 10 pixels into the setting column, on the row's vertical centre, after the
    // row has been scrolled into view.
    const QPoint inSetting(list->header()->sectionViewportPosition(1) + 10, list->visualItemRect(row).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inSetting);
    QTest::qWait(QApplication::doubleClickInterval() + 200);  // the list scrolls once a double click is ruled out
    EXPECT_EQ(list->currentItem(), row);
    // The parameter column still starts at the viewport's left edge after the click.
    EXPECT_EQ(list->header()->sectionViewportPosition(0), 0);
    Screenshot(view, "frmCasmView_Ctb2");
}

TEST_F(StyleViewsTest, OtsViewShowsLongVoiceNamesWithTheirCodes) {
    // ProcessOTS runs again so that the OTS row for code 000000008 picks up the long name just
    // added.
    m.catalogue.TargetCollection->Add("Mega Electric Guitar (clean) 10", "000000008");
    ProcessOTS(m, ui);
    frmOtsView view(Services());
    view.show();
    QCoreApplication::processEvents();
    auto* list = Control<QTreeWidget>(view, "ListView1");
    ASSERT_EQ(list->topLevelItem(1)->text(2).toStdString(), "Mega Electric Guitar (clean) 10    [000000008]");
    ExpectWholeTexts(*list);
    // The whole voice column is in view, without scrolling.
    EXPECT_LE(list->header()->sectionViewportPosition(2) + list->columnWidth(2), list->viewport()->width());
    Screenshot(view, "frmOtsView_LongVoice");
}

// A style whose texts hold Windows-1252 bytes: a section named
// "Caf\xE9 \x93" "B\x94", a part named with a sharp s and a euro, a
// music finder record and a voice list name.
class StyleTextsTest : public StyleViewsTest {
protected:
    // The literal is split after "\x93" because a hex escape takes every following hex digit, and
    // "B" is one.
    static constexpr const char* kSection = "Caf\xE9 \x93" "B\x94";

    StyleTextsTest() {
        // The SFF1 marker, then one bass note in Main A and one in kSection; the CASM group names
        // both sections.
        const std::vector<Event> track{Marker(0, "SFF1"),
                                       Marker(0, "Main A"),
                                       NoteOn(0, kBassSource, 36, 100),
                                       NoteOff(480, kBassSource, 36),
                                       Marker(0, kSection),
                                       NoteOn(0, kBassSource, 43, 90),
                                       NoteOff(480, kBassSource, 43),
                                       EndOfTrack(0)};
        const Bytes casm = Casm({Cseg({Sdec(std::string("Main A,") + kSection),
                                       Ctab({.source = kBassSource, .name = "Ba\xDF \x80", .destination = 10})})});
        const Bytes finder = MusicFinderChunk(
            {Fnrp({.title = "Caf\xE9 Song", .genre = "\x93Pop\x94", .keyword = "na\xEFve", .fourth = "\xFF"})});
        LoadStyle(m, StyleImage(track, {casm, SmallOts(), finder}));
        m.catalogue.TargetCollection.emplace();
        m.catalogue.TargetCollection->Add("Pi\xE0no \x80", "000000000");
        ProcessMidiTrack(m, ui, PassMode::Read);
        HasOTS(m, ui);
        ProcessOTS(m, ui);
    }

    // Expected texts are written as UTF-8 literals and turned into QStrings for comparison.
    static QString Shown(const char* utf8) { return QString::fromUtf8(utf8); }
};

TEST_F(StyleTextsTest, CasmMusicFinderAndOtsViewsShowTheCharacters) {
    frmCasmView casm(Services());
    QStringList settings;
    for (const auto& row : Rows(*Control<QTreeWidget>(casm, "ListView1"))) settings << QString::fromStdString(row[1]);
    EXPECT_TRUE(settings.contains(Shown("Main A,Caf\u00E9 \u201CB\u201D"))) << settings.join('|').toStdString();
    // The part name's bytes show as a sharp s and a euro sign, padded with trailing spaces.
    EXPECT_TRUE(settings.contains(Shown("Ba\u00DF \u20AC   "))) << settings.join('|').toStdString();

    frmMfdView finder(Services());
    const auto records = Rows(*Control<QTreeWidget>(finder, "ListView1"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(QString::fromStdString(records[0][0]), Shown("Caf\u00E9 Song"));
    EXPECT_EQ(QString::fromStdString(records[0][1]), Shown("\u201CPop\u201D"));
    EXPECT_EQ(QString::fromStdString(records[0][4]), Shown("na\u00EFve"));

    frmOtsView ots(Services());
    auto* parts = Control<QTreeWidget>(ots, "ListView1");
    ASSERT_GE(parts->topLevelItemCount(), 1);
    EXPECT_EQ(parts->topLevelItem(0)->text(2), Shown("Pi\u00E0no \u20AC    [000000000]"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StyleTextsTest, TheMarkerViewShowsASectionByItsCharactersAndPlaysIt) {
    frmMarkerView view(Services());
    auto* list = Control<QTreeWidget>(view, "ListView1");
    // Three rows: SFF1, Main A and the section itself, which shows its characters rather than its
    // bytes.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QTreeWidgetItem* section = list->topLevelItem(2);
    EXPECT_EQ(section->text(2), Shown("Caf\u00E9 \u201CB\u201D"));
    list->setCurrentItem(section);
    view.cmdPlay_Click();
    // Only the chosen section's own notes are cut out for the audition.
    const Bytes audition = ReadWholeFile(folder.file("Style.tmp"));
    // Note 43 at velocity 90 belongs to the chosen section; note 36 at 100 is in Main A and must
    // not be in the audition.
    const Bytes sectionNote{0x9A, 43, 90};
    const Bytes otherNote{0x9A, 36, 100};
    EXPECT_NE(std::search(audition.begin(), audition.end(), sectionNote.begin(), sectionNote.end()), audition.end());
    EXPECT_EQ(std::search(audition.begin(), audition.end(), otherNote.begin(), otherNote.end()), audition.end());
    EXPECT_TRUE(ui.messages.empty());
}

// The chooser lists file names as the file system gives them (UTF-8), and
// the chosen one opens.
TEST_F(StyleViewsTest, OtsChooserListsAndOpensNamesOutsideAscii) {
    TempFolder sources;
    // The folder name's bytes are UTF-8, as the file system hands them back.
    const std::string folderName = sources.file("Stil\xC3\xA9s");
    std::filesystem::create_directory(folderName);
    WriteBytes(folderName + "/Caf\xC3\xA9.STY", StyleImage(ShortSongTrack(), {SmallCasm(), SmallOts()}));
    m.options.OtsSource = folderName;
    frmOTS chooser(Services(), nullptr);
    auto* files = Control<QListWidget>(chooser, "List1");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QString::fromUtf8("Caf\u00E9.STY"));
    EXPECT_TRUE(Control<QLabel>(chooser, "lblCurrentFolder")->text().endsWith(QString::fromUtf8("/Stil\u00E9s")));
    files->setCurrentRow(0);
    chooser.List1_DblClick();
    EXPECT_EQ(Rows(*Control<QTreeWidget>(chooser, "ListView1")).size(), 4u);
    EXPECT_TRUE(ui.messages.empty());
}

// Records the marker view's width while its section plays.
class WidthWatchingPlayer : public FakePlayer {
public:
    PlayerResult SendCommand(PlayerCommand command) override {
        if (command == PlayerCommand::Play && window) {
            // Events are processed first so the width recorded is the one after the playing text
            // is laid out; only the first play is photographed.
            QCoreApplication::processEvents();  // the status text is laid out and drawn
            widthsWhilePlaying.push_back(window->width());
            if (widthsWhilePlaying.size() == 1) Screenshot(*window, "frmMarkerView_Playing");
        }
        return FakePlayer::SendCommand(command);
    }
    QWidget* window = nullptr;
    std::vector<int> widthsWhilePlaying;
};

TEST_F(StyleViewsTest, MarkerViewKeepsItsWidthWhileASectionPlays) {
    WidthWatchingPlayer watching;
    StyleWindowServices services = Services();
    services.player = &watching;
    frmMarkerView view(std::move(services));
    view.show();
    QCoreApplication::processEvents();
    const int width = view.width();
    // Opened and shown, the view has the width Px(7020).
    EXPECT_EQ(width, Px(7020));
    watching.window = &view;
    // Two plays in a row, with both recorded widths and the final width equal to the one before
    // playing.
    view.cmdPlay_Click();
    view.cmdPlay_Click();
    EXPECT_EQ(watching.widthsWhilePlaying, (std::vector<int>{width, width}));
    EXPECT_EQ(view.width(), width);
}

class IconChooserTest : public StyleViewsTest {
protected:
    IconChooserTest() {
        const char* bin = std::getenv("KANTIBO_BIN_DIR");
        // Falls back to the working directory when KANTIBO_BIN_DIR is unset.
        programFolder = bin ? bin : ".";
        // Builds the collection from the list in the program folder, the same list the
        // shipped-list test counts.
        creatIcons(m, ui, programFolder);
    }
    StyleWindowServices ChooserServices() {
        StyleWindowServices services = Services();
        services.programFolder = programFolder;
        return services;
    }
    std::string programFolder;
};

TEST_F(IconChooserTest, EveryListedIconHasAPictureOfItsSize) {
    ASSERT_EQ(m.style.IconCollection->Count(), 999u);
    for (const auto& [key, file] : m.style.IconCollection->Entries()) {
        // Each listed id must have a picture 39 pixels wide and 36 high; T008 is the one that is
        // 35 high.
        const QPixmap picture = StyleIconPicture(key);
        ASSERT_FALSE(picture.isNull()) << key;
        EXPECT_EQ(picture.width(), 39) << key;
        EXPECT_EQ(picture.height(), key == "T008" ? 35 : 36) << key;
    }
    // NoIcon.bmp must load from the program folder.
    EXPECT_FALSE(QPixmap(QString::fromStdString(programFolder + "/NoIcon.bmp")).isNull());
}

TEST_F(IconChooserTest, TheIconOfTheFileIsFoundAndOkWithoutAChoiceKeepsIt) {
    // T012 comes after the last of the name's two ids, as in the FileIconId cases.
    m.style.IconId = FileIconId(m.style.IconCollection, "Pop.S042.T012.sty");
    ASSERT_EQ(m.style.IconId, "T012");
    frmIconView chooser(ChooserServices());
    EXPECT_EQ(Control<QListWidget>(chooser, "ListView1")->count(), 999);
    // The progress hook is first given 0 and finally 950 while the 999 items are listed.
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 950);
    // Without a chosen item, OK shows a message and keeps IconId and the shown icon unchanged.
    Control<QPushButton>(chooser, "cmdOk")->click();
    EXPECT_EQ(ui.messages.back(), "You have not selected an icon. Please depress Close to exit.");
    EXPECT_EQ(m.style.IconId, "T012");
    EXPECT_TRUE(iconsShown.empty());
}

TEST_F(IconChooserTest, FindFirstFindNextAndOk) {
    frmIconView chooser(ChooserServices());
    chooser.show();
    auto* list = Control<QListWidget>(chooser, "ListView1");
    auto* status = Control<QStatusBar>(chooser, "StatusBar1");
    Control<QLineEdit>(chooser, "Text1")->setText("slow waltz");
    chooser.cmdFindItem_Click();
    ASSERT_NE(list->currentItem(), nullptr);
    QListWidgetItem* first = list->currentItem();
    // A found item turns red; Find Next moves to another match and turns the previous one back to
    // black.
    EXPECT_EQ(first->foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(first->text().toLower().indexOf("slow waltz"), -1);
    chooser.cmdFindNext_Click();
    QListWidgetItem* second = list->currentItem();
    ASSERT_NE(second, first);
    EXPECT_EQ(first->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(second->foreground().color(), QColor(255, 0, 0));
    // Up to 20 more searches, stopping once the status bar reports that no further match exists.
    for (int i = 0; i < 20 && status->currentMessage().isEmpty(); ++i) chooser.cmdFindNext_Click();
    EXPECT_EQ(status->currentMessage().toStdString(), "Item not found");
    Screenshot(chooser, "frmIconView");
    const std::string chosen = Control<QLabel>(chooser, "lblIconID")->text().toStdString();
    // OK stores the shown id and passes it once to the showIcon hook.
    Control<QPushButton>(chooser, "cmdOk")->click();
    EXPECT_EQ(m.style.IconId, chosen);
    EXPECT_EQ(iconsShown, (std::vector<std::string>{chosen}));
}

TEST_F(IconChooserTest, RandomPickIsBlueAndAnEmptySearchAsksForText) {
    frmIconView chooser(ChooserServices());
    // A fixed random value of 0.0 gives position 1, which is list row 0, drawn blue with id T001.
    chooser.SetRandomSource([] { return 0.0; });
    chooser.cmdRandom_Click();
    auto* list = Control<QListWidget>(chooser, "ListView1");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->currentItem()->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(Control<QLabel>(chooser, "lblIconID")->text().toStdString(), "T001");
    Control<QLineEdit>(chooser, "Text1")->clear();
    // An empty search text is answered with a message instead of a search.
    chooser.cmdFindItem_Click();
    EXPECT_EQ(ui.messages.back(), "please enter something to search for");
}

TEST_F(IconChooserTest, ADuplicateLineInTheListIsSkipped) {
    TempFolder own;
    // The same line twice: the second S001 is skipped silently, so the chooser lists two items and
    // no message is raised.
    WriteFileAtomically(own.file("IconList.dat"), std::string("S001,S001_Pop.bmp\r\nS001,S001_Pop.bmp\r\nS002,S002_Rock.bmp\r\n"));
    creatIcons(m, ui, own.path());
    StyleWindowServices services = Services();
    services.programFolder = own.path();
    frmIconView chooser(std::move(services));
    EXPECT_EQ(Control<QListWidget>(chooser, "ListView1")->count(), 2);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kantibo
