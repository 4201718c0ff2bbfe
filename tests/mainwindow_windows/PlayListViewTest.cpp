/*
 * Tests the main window's play-list tree against its model. Covered are header clicks that sort by
 * number, value, text or date and flip direction, and check, selection, bold and colour passing
 * between view and model. Also tested: a double click that runs "Next" and plays once, the
 * right-button track menu, and a date cell shown whole with underscores visible. One fixture fills
 * rows straight into the model of a loaded window. A second builds the window by hand with a real
 * QtClock under the C locale and adds real files, so dates come from file times. Both show the
 * window and wait until it is exposed before finding ListView1.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/windows/PlayListView.h"
#include "platform/windows/QtClock.h"
#include "playback/Dispatchers.h"
#include "support/MidiImageBuilder.h"
#include "support/WaitLimit.h"

namespace kantibo {
namespace {

using test::MainWindowFixture;

class PlayListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = f.LoadedWindow();
        window->resize(900, 700);
        window->show();
        // Clicks and grabs need a mapped window; asserting in SetUp stops the test if it never
        // appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kWaitLimitMs));
        list = window->findChild<QTreeWidget*>("ListView1");
    }
    // The row gets the number text PlayListNumberText gives and the listed sub-item texts, and is
    // appended to the model; the checks then read the view.
    void AddRow(int number, std::initializer_list<std::pair<int, std::string>> cells) {
        PlayListRow row;
        row.text = PlayListNumberText(number);
        for (const auto& [k, text] : cells) row.SubItem(k).text = text;
        window->playList().Append(row);
    }
    void ClickHeader(int column) {
        QHeaderView* header = list->header();
        // The middle of the section: near its edges a press starts a resize.
        int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // A point on the file name of a row.
    QPoint RowPoint(int row) const {
        QRect rect = list->visualItemRect(list->topLevelItem(row));
        // Five pixels into the file-name column at the row's vertical middle, so the click lands
        // on the name cell.
        return QPoint(list->columnViewportPosition(kSubFileName) + 5, rect.center().y());
    }
    // Texts of one column, top to bottom, which is the order after any sort.
    QStringList Column(int column) const {
        QStringList cells;
        for (int i = 0; i < list->topLevelItemCount(); ++i) cells << list->topLevelItem(i)->text(column);
        return cells;
    }

    MainWindowFixture f;
    std::unique_ptr<frmKantibo> window;
    QTreeWidget* list = nullptr;
};

TEST_F(PlayListViewTest, HeaderClicksSortByNumberAndFlipTheDirection) {
    AddRow(1, {{kSubSize, "1,000"}});
    AddRow(2, {{kSubSize, "999"}});
    AddRow(3, {{kSubSize, ""}});
    // Ascending by number: the empty size comes first and "1,000" after "999", so the thousands
    // separator is read as part of the number, not compared as text.
    ClickHeader(kSubSize);
    EXPECT_EQ(Column(kSubSize), (QStringList{"", "999", "1,000"}));
    EXPECT_EQ(Column(0), (QStringList{"003", "002", "001"}));  // numbers move with their rows
    // A second click on the same header sorts descending.
    ClickHeader(kSubSize);
    EXPECT_EQ(Column(kSubSize), (QStringList{"1,000", "999", ""}));
}

TEST_F(PlayListViewTest, TempoSortsByValueAndTextColumnsByText) {
    AddRow(1, {{kSubTempo, "120"}, {kSubKey, "G"}});
    AddRow(2, {{kSubTempo, "95"}, {kSubKey, "Am"}});
    AddRow(3, {{kSubTempo, "-1"}, {kSubKey, "None"}});
    ClickHeader(kSubTempo);
    // "-1" sorts below "95" and "95" below "120", as numbers; as text, "120" would come before
    // "95".
    EXPECT_EQ(Column(kSubTempo), (QStringList{"-1", "95", "120"}));
    ClickHeader(kSubKey);  // the one direction is now descending
    EXPECT_EQ(Column(kSubKey), (QStringList{"None", "G", "Am"}));
}

TEST_F(PlayListViewTest, DatesSortYearFirstWhateverTheUsersForm) {
    // Each locale writes its short date its own way, yet the order must still come out year first.
    for (QLocale locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        // Clearing the rows and resetting the sort state makes each pass's first click sort
        // ascending again.
        window->playList().Clear();
        window->playList().SortState() = PlayListSortState{};
        QtClock clock;
        // The dates are written the way QtClock writes them under the current default locale.
        auto day = [&](int y, int m, int d) {
            return clock.ShortDate(QDateTime(QDate(y, m, d), QTime(12, 0)).toSecsSinceEpoch());
        };
        AddRow(1, {{kSubDate, day(2006, 1, 2)}});
        AddRow(2, {{kSubDate, day(2005, 12, 31)}});
        AddRow(3, {{kSubDate, day(2006, 1, 1)}});
        ClickHeader(kSubDate);
        // Ascending: 2005-12-31 (row 002), 2006-01-01 (row 003), 2006-01-02 (row 001).
        EXPECT_EQ(Column(0), (QStringList{"002", "003", "001"})) << locale.name().toStdString();
    }
    // The C locale is restored so that later tests do not inherit the last locale of the loop.
    QLocale::setDefault(QLocale::c());
}

TEST_F(PlayListViewTest, ChecksAndSelectionReachTheModel) {
    AddRow(1, {{kSubFileName, "a.mid"}});
    AddRow(2, {{kSubFileName, "b.mid"}});
    // A check made in the view must be readable from the model.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window->playList().Row(1).checked);
    window->playList().Select(0);
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    // The model's bold and red show in the view.
    PlayListRow row = window->playList().Row(1);
    row.bold = true;
    row.SubItem(kSubFileName).colour = kPlayListRed;
    // SetRow must carry the new bold and red into the view's item.
    window->playList().SetRow(1, row);
    EXPECT_TRUE(list->topLevelItem(1)->font(1).bold());
    EXPECT_EQ(list->topLevelItem(1)->foreground(1).color(), QColor(Qt::red));
}

TEST_F(PlayListViewTest, ARowClickMakesItCurrentAndADoubleClickLoadsAndPlaysItOnce) {
    using namespace test;
    const Bytes song = MidiImageBuilder(480)
                           .track({Tempo(0, 500000), NoteOn(0, 0, 60, 100), NoteOff(480, 0, 60), EndOfTrack()})
                           .build();
    const std::string folder = FolderOf(WriteBytes(f.folder.file("a.mid"), song));
    WriteBytes(f.folder.file("b.mid"), song);
    AddRow(1, {{kSubFileName, "a.mid"}, {kSubFolder, folder}});
    AddRow(2, {{kSubFileName, "b.mid"}, {kSubFolder, folder}});
    f.m.player.Stopped = true;  // as the program starts
    auto* view = qobject_cast<PlayListView*>(list);
    // Counts every rowClicked emission over the whole press, release and double-click sequence.
    QSignalSpy clicks(view, &PlayListView::rowClicked);
    // As the system delivers a double click: press, release, double click,
    // release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    // One emission: the double click is not counted as a second click.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(f.m.player.PlayListIndex, 2);  // "Next" made the clicked row 2 current
    EXPECT_EQ(f.m.file.CurrentFile, f.folder.file("b.mid"));
    // This player told the open at once: the double click plays.
    EXPECT_EQ(std::count(f.player.commands.begin(), f.player.commands.end(), "play"), 1);
    EXPECT_EQ(f.player.commands.back(), "play");
    EXPECT_FALSE(f.m.player.Stopped);
}

TEST_F(PlayListViewTest, TheRightButtonOpensTheTrackMenu) {
    AddRow(1, {{kSubFileName, "a.mid"}});
    auto* menu = window->findChild<QMenu*>("mnuTrackMenu");
    ASSERT_NE(menu, nullptr);
    // A left click alone must not open the menu.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(0));
    EXPECT_FALSE(menu->isVisible());
    // A press, not a full click: the menu is expected to be showing on the right button's press.
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, RowPoint(0));
    EXPECT_TRUE(menu->isVisible());
    // Hidden so the popup does not stay open after the test.
    menu->hide();
}

// Counts pixels whose grey level is below 128, the dark ink of text on a light cell.
int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// Rows as the user adds them, with the system's clock and its date form.
class PlayListCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The C locale is set first, so dates show in its short form, for example "14 Dec 2026".
        QLocale::setDefault(QLocale::c());
        // The window is built by hand so that the real QtClock writes the dates; every other
        // service is the fixture's.
        window = std::make_unique<frmKantibo>(
            MainWindowServices{f.m, f.messages, f.player, f.settings, f.volume, clock, f.folder.path()});
        window->Form_Load({});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kWaitLimitMs));
        list = window->findChild<QTreeWidget*>("ListView1");
    }
    // A song file last written at noon of the day, added as the next row.
    void AddFile(const std::string& name, QDate day) {
        const std::string path = f.folder.file(name);
        // The file holds only "MThd"; the checks use just its name and its time.
        std::ofstream(path, std::ios::binary) << "MThd";
        // Noon of the day in local time becomes a system_clock point, then a file_clock point, so
        // the file's last write time is that moment.
        const auto noon = std::chrono::system_clock::from_time_t(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch());
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(noon));
        WriteListView(f.m, window->Context(), path, static_cast<int>(window->playList().Count()) + 1, true);
    }
    QImage Cell(int row, int column) const {
        // visualRect gives the cell in viewport coordinates, which is what the viewport's grab
        // takes.
        QRect cell = list->visualRect(list->model()->index(row, column));
        return list->viewport()->grab(cell).toImage();
    }

    MainWindowFixture f;
    QtClock clock;
    std::unique_ptr<frmKantibo> window;
    QTreeWidget* list = nullptr;
};

TEST_F(PlayListCellsTest, TheDateShowsWholeAndUnderscoresShowInTheName) {
    AddFile("my_new_song.mid", QDate(2026, 12, 14));
    AddFile("my new song.mid", QDate(2026, 12, 14));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(kSubDate).toStdString(), "14 Dec 2026") << "the C locale's short form";
    EXPECT_EQ(list->topLevelItem(0)->text(kSubFileName).toStdString(), "my_new_song.mid");
    // The date fits its column.
    const int dateWidth = list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(kSubDate));
    // A date narrower than its column is drawn without being cut short.
    EXPECT_LT(dateWidth, list->columnWidth(kSubDate));
    // An underscore is seen whole, not taken for a blank: the two names
    // differ by the dark pixels of two underscores.
    list->clearSelection();
    const int underscore = list->fontMetrics().horizontalAdvance(QChar('_'));
    // Each underscore should add at least its advance minus two dark pixels. With an advance of 7,
    // the underscored name needs at least 10 more dark pixels than the name with blanks.
    EXPECT_GE(DarkPixels(Cell(0, kSubFileName)) - DarkPixels(Cell(1, kSubFileName)), 2 * (underscore - 2));
    EXPECT_TRUE(window->grab().save("playlist_date_underscore.png", "PNG"));

    // And the whole date is what the column sorts by.
    AddFile("early.mid", QDate(2025, 1, 2));
    // Emitting the header's signal sorts as a click would, without a pointer. The 2025 file must
    // then come first, so the whole date, year included, is what is compared.
    emit list->header()->sectionClicked(kSubDate);
    EXPECT_EQ(list->topLevelItem(0)->text(kSubFileName).toStdString(), "early.mid");
}

}  // namespace
}  // namespace kantibo
