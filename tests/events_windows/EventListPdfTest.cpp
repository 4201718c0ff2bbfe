// The event list printed through the preview into a PDF and read back word
// by word: a copyright text or a SysEx too long for any sheet gives way at
// its own cell's edge, and every other column prints its cells whole, also
// where its widest text lies far below the rows the window shows and where
// the user has made the last column very wide.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <map>

#include "events/windows/EventListModel.h"
#include "events/windows/frmMidiList.h"
#include "EventWindowsFixture.h"
#include "frmPrinting.h"
#include "lvprint_windows/PdfReading.h"

namespace kantibo {
namespace {

using namespace test;
using orvik::test::PdfSheet;
using orvik::test::PdfSheets;
using orvik::test::PdfWord;
using orvik::test::RunTool;

constexpr double kCellLeftPoints = 0.05 * 72;  // a cell's text starts this far into it
constexpr double kSlack = 0.5;                 // points

class EventListPdf : public ::testing::Test, public EventWindowFixture {
protected:
    void TearDown() override { orvik::DiscardPrintState(); }

    // Prints the open list to `pdf` from its preview, every page.
    static void PrintToPdf(frmMidiList& window, orvik::test::ScriptedDialog& dialog, const QString& pdf) {
        dialog.pdfPath = pdf;
        window.mnuPrint_Click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        orvik::SharedPrintState().Window().Command9_Click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

// 150 characters of copyright in words, as real songs carry them.
std::string LongCopyright() {
    std::string text = "Copyright";
    for (int i = 1; text.size() < 150; ++i) text += " word" + std::to_string(i);
    return text.substr(0, 150);
}

// Where a column's cells lie on the sheet, in points.
struct ColumnSpan {
    double left, right;
};

// The columns of the printed table, from its header line: a header starts
// as far into its column as a cell's text does, and the table is centred.
std::vector<ColumnSpan> ColumnsOf(const PdfSheet& sheet, const QStringList& headers) {
    std::vector<double> lefts;
    for (const QString& header : headers) {
        for (const PdfWord& w : sheet.words)
            if (w.text == header) {
                lefts.push_back(w.xMin - kCellLeftPoints);
                break;
            }
    }
    std::vector<ColumnSpan> spans;
    if (lefts.size() != static_cast<size_t>(headers.size())) return spans;
    const double tableRight = sheet.width - lefts.front();
    for (size_t c = 0; c < lefts.size(); ++c) spans.push_back({lefts[c], c + 1 < lefts.size() ? lefts[c + 1] : tableRight});
    return spans;
}

TEST_F(EventListPdf, ALongTextAndSysExGiveWayAndEveryOtherCellPrintsWhole) {
    auto [dialog, printer] = orvik::test::FreshState(/*qtPrinter=*/true);
    Bytes sysex{0x41, 0x10, 0x42, 0x12};  // a maker's message the list shows byte by byte
    while (sysex.size() < 88) sysex.push_back(static_cast<uint8_t>(sysex.size() % 0x70));
    sysex.push_back(0xF7);  // 90 bytes with the F0 the list shows
    std::vector<Event> events{TimeSignature(0, 4, 2), MetaText(0, 2, LongCopyright()), SysEx(0, sysex)};
    for (int i = 0; i < 30; ++i) {
        events.push_back(NoteOn(i == 0 ? 0 : 480, i % 16, 60 + i % 12, 100));
        events.push_back(NoteOff(240, i % 16, 60 + i % 12));
    }
    events.push_back(EndOfTrack(0));
    Load(MidiImageBuilder().track(events).build(), "/songs/long.mid");
    frmMidiList window(Services());
    const EventListModel& model = *window.model();
    ASSERT_GT(model.rowCount(), 60);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("events.pdf");
    PrintToPdf(window, *dialog, pdf);
    const std::vector<PdfSheet> sheets = PdfSheets(pdf);
    ASSERT_FALSE(sheets.empty());
    const PdfSheet& page = sheets.front();
    const QStringList headers = {"ID", "Delay", "Measures", "Ch", "Type", "Command"};
    const std::vector<ColumnSpan> columns = ColumnsOf(page, headers);
    ASSERT_EQ(columns.size(), 6u) << "every header on the first page";
    EXPECT_GE(columns.front().left, 0.0);
    EXPECT_LE(columns.back().right, page.width);

    // Each row is found by its ID, whole; its other short cells beside it.
    std::map<QString, const PdfWord*> ids;
    for (const PdfWord& w : page.words)
        if (w.xMin < columns[1].left) ids[w.text] = &w;
    int rowsChecked = 0;
    double longRowTop = -1;
    bool sysexShown = false;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString id = QString::fromStdString(model.Cell(static_cast<size_t>(r), 0));
        const auto found = ids.find(id);
        if (found == ids.end()) {
            if (rowsChecked == 0) ADD_FAILURE() << "ID " << id.toStdString() << " is not printed whole";
            break;  // the rows on later pages
        }
        const PdfWord& idWord = *found->second;
        for (int c = 0; c < 5; ++c) {
            QStringList printed;
            for (const PdfWord& w : page.words) {
                if (std::abs(w.yMin - idWord.yMin) > 1 || w.xMin < columns[c].left || w.xMin >= columns[c].right)
                    continue;
                printed << w.text;
                EXPECT_LE(w.xMax, columns[c].right + kSlack)
                    << headers[c].toStdString() << " cell \"" << w.text.toStdString() << "\" of row " << r + 1;
            }
            const QString cell = QString::fromStdString(model.Cell(static_cast<size_t>(r), c)).simplified();
            EXPECT_EQ(printed.join(' '), cell) << headers[c].toStdString() << " of row " << r + 1;
        }
        const std::string command = model.Cell(static_cast<size_t>(r), 5);
        if (command.find("Copyright word1 ") != std::string::npos) longRowTop = idWord.yMin;
        if (command.rfind("F0 41 10 42 12", 0) == 0) {
            EXPECT_GT(command.size(), 250u) << "the SysEx is shown byte by byte";
            sysexShown = true;
        }
        ++rowsChecked;
    }
    EXPECT_GE(rowsChecked, 30);
    EXPECT_TRUE(sysexShown) << "the SysEx row is on the first page";
    ASSERT_GE(longRowTop, 0) << "the copyright row is on the first page";

    // The long text starts in its cell and is cut at the cell's edge: on
    // the picture of the page, its row has ink up to the table's right
    // border and none beyond it.
    double firstLeft = page.width;
    for (const PdfWord& w : page.words)
        if (std::abs(w.yMin - longRowTop) <= 1 && w.xMin >= columns[5].left) firstLeft = std::min(firstLeft, w.xMin);
    EXPECT_NEAR(firstLeft, columns[5].left + kCellLeftPoints, 1.0);
    RunTool("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, "events_pdf_long_text"});
    const QImage picture("events_pdf_long_text.png");
    ASSERT_FALSE(picture.isNull());
    const int border = static_cast<int>(columns[5].right);
    int inkBeyond = 0, inkBefore = 0;
    for (int y = static_cast<int>(longRowTop); y < static_cast<int>(longRowTop) + 6; ++y) {
        for (int x = border + 2; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) ++inkBeyond;
        for (int x = border - 12; x < border - 1; ++x)
            if (qGray(picture.pixel(x, y)) < 160) ++inkBefore;
    }
    EXPECT_EQ(inkBeyond, 0);
    EXPECT_GT(inkBefore, 0) << "the long text runs up to its cell's edge";
    EXPECT_TRUE(ui.messages.empty());
}

// Every ID, Delay, Measures, Ch and Type cell of every printed page, and
// each page's header, is found whole inside its column. Returns the faults
// found, each named by page, column and row.
std::vector<std::string> ShortCellFaults(const std::vector<PdfSheet>& sheets, const EventListModel& model) {
    const QStringList headers = {"ID", "Delay", "Measures", "Ch", "Type", "Command"};
    std::vector<std::string> faults;
    struct Placed {
        size_t sheet;
        const PdfWord* word;
    };
    std::map<QString, Placed> ids;
    std::vector<std::vector<ColumnSpan>> columnsOf(sheets.size());
    for (size_t s = 0; s < sheets.size(); ++s) {
        const PdfSheet& sheet = sheets[s];
        const std::string page = "page " + std::to_string(s + 1);
        columnsOf[s] = ColumnsOf(sheet, headers);
        const std::vector<ColumnSpan>& columns = columnsOf[s];
        if (columns.size() != 6) {
            faults.push_back(page + ": a header is not printed whole");
            continue;
        }
        if (columns.front().left < 0 || columns.back().right > sheet.width)
            faults.push_back(page + ": the table runs off the sheet");
        const double headerTop = [&] {
            for (const PdfWord& w : sheet.words)
                if (w.text == "Measures") return w.yMin;
            return -1.0;
        }();
        for (const PdfWord& w : sheet.words) {
            if (std::abs(w.yMin - headerTop) <= 1) {
                for (int c = 0; c < 5; ++c)
                    if (w.text == headers[c] && w.xMax > columns[c].right + kSlack)
                        faults.push_back(page + ": the header \"" + w.text.toStdString() + "\" crosses its border");
            } else if (w.xMin < columns[1].left) {
                ids[w.text] = {s, &w};
            }
        }
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString id = QString::fromStdString(model.Cell(static_cast<size_t>(r), 0));
        const std::string row = "row " + std::to_string(r + 1);
        const auto found = ids.find(id);
        if (found == ids.end()) {
            faults.push_back(row + ": ID " + id.toStdString() + " is not printed whole");
            continue;
        }
        const PdfSheet& sheet = sheets[found->second.sheet];
        const PdfWord& idWord = *found->second.word;
        const std::vector<ColumnSpan>& columns = columnsOf[found->second.sheet];
        for (int c = 0; c < 5; ++c) {
            QStringList printed;
            for (const PdfWord& w : sheet.words) {
                if (std::abs(w.yMin - idWord.yMin) > 1 || w.xMin < columns[c].left || w.xMin >= columns[c].right)
                    continue;
                printed << w.text;
                if (w.xMax > columns[c].right + kSlack)
                    faults.push_back(row + ": " + headers[c].toStdString() + " cell \"" + w.text.toStdString() +
                                     "\" crosses its border");
            }
            const QString cell = QString::fromStdString(model.Cell(static_cast<size_t>(r), c)).simplified();
            if (printed.join(' ') != cell)
                faults.push_back(row + ": " + headers[c].toStdString() + " prints \"" +
                                 printed.join(' ').toStdString() + "\" for \"" + cell.toStdString() + "\"");
        }
    }
    return faults;
}

std::string FirstFaults(const std::vector<std::string>& faults) {
    std::string text = std::to_string(faults.size()) + " faults, the first:";
    for (size_t i = 0; i < faults.size() && i < 8; ++i) text += "\n  " + faults[i];
    return text;
}

TEST_F(EventListPdf, MeasuresFarBelowTheRowsInViewPrintWhole) {
    auto [dialog, printer] = orvik::test::FreshState(/*qtPrinter=*/true);
    // A song whose first 2,400 rows, more than the window measures, stay
    // within short positions and delays; far below them it reaches measure
    // 167 and then 1234. Its copyright text, near the top as in real songs,
    // is too long for the sheet.
    std::vector<Event> events{TimeSignature(0, 4, 2), MetaText(0, 2, LongCopyright()), Tempo(0, 500000)};
    constexpr int kEarlyNotes = 1200;
    for (int i = 0; i < kEarlyNotes; ++i) {
        events.push_back(NoteOn(i == 0 ? 0 : 60, i % 10, 60 + i % 12, 100));
        events.push_back(NoteOff(60, i % 10, 60 + i % 12));
    }
    uint32_t ticks = (kEarlyNotes * 2 - 1) * 60;  // the last note's end
    for (uint32_t measure : {167u, 1234u}) {
        const uint32_t start = (measure - 1) * 1920;
        for (int i = 0; i < 20; ++i) {
            events.push_back(NoteOn(i == 0 ? start - ticks : 240, 9 + i % 7, 40 + i % 12, 90));
            events.push_back(NoteOff(240, 9 + i % 7, 40 + i % 12));
        }
        ticks = start + 19 * 480 + 240;
    }
    events.push_back(EndOfTrack(0));
    Load(MidiImageBuilder().track(events).build(), "/songs/long.mid");
    frmMidiList window(Services());
    window.show();
    QApplication::processEvents();
    const EventListModel& model = *window.model();
    bool measure1234 = false;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.Cell(static_cast<size_t>(r), 2) == " 1234:01:000") measure1234 = true;
    ASSERT_TRUE(measure1234) << "the song reaches measure 1234";

    QTemporaryDir dir;
    const QString pdf = dir.filePath("events.pdf");
    PrintToPdf(window, *dialog, pdf);
    const std::vector<PdfSheet> sheets = PdfSheets(pdf);
    ASSERT_GE(sheets.size(), 50u);
    const std::vector<std::string> faults = ShortCellFaults(sheets, model);
    EXPECT_TRUE(faults.empty()) << FirstFaults(faults);
    // The last page, with measure 1234, as a picture for a look by eye.
    const QString last = QString::number(sheets.size());
    RunTool("pdftoppm", {"-png", "-r", "100", "-f", last, "-l", last, "-singlefile", pdf, "events_pdf_long_song"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EventListPdf, AVeryWideCommandColumnLeavesTheOthersWhole) {
    std::vector<Event> events{TimeSignature(0, 4, 2)};
    for (int i = 0; i < 30; ++i) {
        events.push_back(NoteOn(i == 0 ? 0 : 480, i % 16, 60 + i % 12, 100));
        events.push_back(NoteOff(240, i % 16, 60 + i % 12));
    }
    events.push_back(EndOfTrack(0));
    Load(MidiImageBuilder().track(events).build(), "/songs/short.mid");
    // The user drags the last column's border out to some forty inches, and
    // may have squeezed the short columns on the screen first.
    struct Case {
        const char* name;
        int shortColumns;  // pixels, 0 for the widths the window gave them
    };
    for (const Case& c : {Case{"as the window sized them", 0}, Case{"squeezed", 30}}) {
        SCOPED_TRACE(c.name);
        auto [dialog, printer] = orvik::test::FreshState(/*qtPrinter=*/true);
        frmMidiList window(Services());
        window.show();
        QApplication::processEvents();
        for (int column = 0; column < 5 && c.shortColumns > 0; ++column)
            window.list()->setColumnWidth(column, c.shortColumns);
        window.list()->setColumnWidth(5, 4000);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("events.pdf");
        PrintToPdf(window, *dialog, pdf);
        const std::vector<PdfSheet> sheets = PdfSheets(pdf);
        ASSERT_FALSE(sheets.empty());
        const std::vector<std::string> faults = ShortCellFaults(sheets, *window.model());
        EXPECT_TRUE(faults.empty()) << FirstFaults(faults);
        EXPECT_TRUE(ui.messages.empty());
        if (c.shortColumns > 0)
            RunTool("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf, "events_pdf_wide_command"});
    }
}

}  // namespace
}  // namespace kantibo
