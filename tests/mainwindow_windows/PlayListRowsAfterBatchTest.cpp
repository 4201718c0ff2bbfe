// The play list as the user sees it after a batch run: the rows it saved
// are drawn bold at once, the loaded row's cells are whole in its bold type,
// and every row writes its time signature the same way. Read from the
// pixels the window last put on the screen and from the rows' texts.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>

#include "MainWindowFixture.h"
#include "playback/Dispatchers.h"
#include "playback/windows/BatchDialog.h"
#include "support/MidiImageBuilder.h"
#include "support/WaitUntil.h"

namespace kantibo::test {
namespace {

// A song in 2/4, two measures at 120 beats per minute.
Bytes TwoFourSong() {
    return MidiImageBuilder(480)
        .track({Tempo(0, 500000), TimeSignature(0, 2, 2), NoteOn(0, 0, 60, 100), NoteOff(1920, 0, 60), EndOfTrack()})
        .build();
}

// What the window last drew, as the screen shows it: no repaint is asked
// for, so a row left stale shows stale.
QImage OnScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The leftmost and rightmost pixel columns of a cell holding anything but
// the cell's background (its most common colour), grid lines left out.
std::pair<int, int> InkColumns(const QImage& image, const QRect& cell) {
    std::map<QRgb, int> counts;
    for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x) ++counts[image.pixel(x, y)];
    const QColor background(
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
    int left = INT32_MAX;
    int right = INT32_MIN;
    for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x) {
            const QColor c(image.pixel(x, y));
            const int distance = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                                 std::abs(c.blue() - background.blue());
            if (distance < 120) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return {left, right};
}

class PlayListAfterBatch : public ::testing::Test {
protected:
    PlayListAfterBatch() {
        window = fixture.IdleWindow();
        window->resize(1100, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), test::kWaitLimitMs));
        list = window->findChild<QTreeWidget*>("ListView1");
        fixture.m.options.BatchFolder = out.path();
        // A short date form with a month name, as many users have.
        fixture.clock.dateFormat = "%d %b %Y";
    }

    CommandContext& ctx() { return window->Context(); }
    void AddSong(const std::string& name) {
        const std::string path = WriteBytes(songs.file(name), TwoFourSong());
        WriteListView(fixture.m, ctx(), path, static_cast<int>(window->playList().Count()) + 1, false);
    }
    void RunBatch() {
        PlayListAction(fixture.m, ctx(), "Batch");
        QWidget* batch = window->Registry().Find(kBatchWindowName);
        ASSERT_NE(batch, nullptr);
        batch->findChild<QPushButton*>("cmdProcess")->click();
        WaitUntil([&] { return window->Registry().Find(kBatchWindowName) == nullptr; });
        ASSERT_EQ(window->Registry().Find(kBatchWindowName), nullptr);
    }
    // The list as the screen shows it once the window has drawn what it
    // had to: the rows on the screen look as the list renders them now.
    // No pointer passes over the rows meanwhile.
    QImage ListOnScreen() {
        const QRect area(list->viewport()->mapTo(window.get(), QPoint(0, 0)), list->viewport()->size());
        const auto rendered = [&] { return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        WaitUntil([&] { return OnScreen(*window).copy(area) == rendered(); });
        EXPECT_EQ(OnScreen(*window).copy(area), rendered()) << "the screen still shows the rows as they were";
        return OnScreen(*window);
    }
    // Where the window shows cell (row, column), in the window's pixels.
    QRect CellOnScreen(int row, int column) const {
        const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
        const QRect cell(list->columnViewportPosition(column), rowRect.top(), list->columnWidth(column),
                         rowRect.height());
        return QRect(list->viewport()->mapTo(window.get(), cell.topLeft()), cell.size());
    }
    // How wide the ink of a text is in the font the list draws the cell in.
    int InkWidth(int row, int column, bool bold) const {
        QFont font = list->topLevelItem(row)->font(column);
        font.setBold(bold);
        return QFontMetrics(font).tightBoundingRect(list->topLevelItem(row)->text(column)).width();
    }

    MainWindowFixture fixture;
    TempFolder songs;
    TempFolder out;
    std::unique_ptr<frmKantibo> window;
    QTreeWidget* list = nullptr;
};

TEST_F(PlayListAfterBatch, SavedRowsShowBoldAndTheLoadedRowsCellsAreWhole) {
    for (const char* name : {"Waltzing.mid", "Marching.mid", "Polka.mid"}) AddSong(name);
    PlayBarAction(fixture.m, ctx(), "Next");
    ASSERT_EQ(fixture.m.file.CurrentFile, songs.file("Waltzing.mid"));
    QCoreApplication::processEvents();

    RunBatch();
    ASSERT_TRUE(std::filesystem::exists(out.file("Polka.mid")));
    const QImage screen = ListOnScreen();
    screen.save("PlayListAfterBatch.png", "PNG");

    // Every row writes 2/4 alike, the loaded one too.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        EXPECT_EQ(list->topLevelItem(row)->text(kSubTimeSignature).toStdString(), "2/4") << "row " << row;

    // A saved row's name shows in bold type without the pointer passing
    // over it: its ink is as wide as the bold name, not the regular one.
    for (int row = 1; row < 3; ++row) {
        const auto [left, right] = InkColumns(screen, CellOnScreen(row, kSubFileName));
        const int ink = right - left + 1;
        const int bold = InkWidth(row, kSubFileName, true);
        const int regular = InkWidth(row, kSubFileName, false);
        ASSERT_GT(bold, regular + 2) << "the font shows no difference to measure";
        EXPECT_NEAR(ink, bold, 2) << "row " << row << " drawn " << ink << " wide; regular would be " << regular;
    }

    // The loaded row is bold throughout; its date and its other cells are
    // drawn whole, not cut short with an ellipsis.
    for (int column : {int{kSubDate}, int{kSubSize}, int{kSubTimeSignature}, int{kSubFileName}}) {
        const auto [left, right] = InkColumns(screen, CellOnScreen(0, column));
        EXPECT_NEAR(right - left + 1, InkWidth(0, column, true), 2)
            << "column " << column << " \"" << list->topLevelItem(0)->text(column).toStdString() << "\"";
    }
}

// The run highlights each row it takes; afterwards the highlight is on the
// loaded row again, where the labels and the time are.
TEST_F(PlayListAfterBatch, TheHighlightIsBackOnTheLoadedRow) {
    for (const char* name : {"Waltzing.mid", "Marching.mid", "Polka.mid"}) AddSong(name);
    fixture.m.player.PlayListIndex = 1;
    PlayBarAction(fixture.m, ctx(), "Next");
    ASSERT_EQ(fixture.m.file.LoadedFile, songs.file("Marching.mid"));

    RunBatch();
    ASSERT_TRUE(std::filesystem::exists(out.file("Polka.mid")));
    const QList<QTreeWidgetItem*> highlighted = list->selectedItems();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(list->indexOfTopLevelItem(highlighted.front()), 1) << "the loaded row";
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
}

}  // namespace
}  // namespace kantibo::test
