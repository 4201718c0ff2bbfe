/*
 * Drives the event list window frmMidiList through its EventListModel. Each test loads a song
 * image into EventWindowFixture and only then opens the window, because the rows are read during
 * construction. The tests cover shown cells, sorting on header clicks, text finds, clipboard
 * copies, Windows-1252 texts, the lines-per-page prompt, closing and a damaged track. The
 * fixture's answers queue feeds the window's prompts in order, and prompts records each prompt's
 * title, text and default. ui.messages collects every report, so an empty list means no fault was
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTreeView>

#include "events/windows/EventListModel.h"
#include "events/windows/frmMidiList.h"
#include "EventWindowsFixture.h"
#include "support/StyleImageBuilder.h"
#include "support/TestTrackMerger.h"

namespace kantibo {
namespace {

using namespace test;

// Combines the gtest fixture with the shared event-window fixture, whose members (ui, answers,
// prompts, store, unloads, m) the tests read and set directly.
class EventListWindow : public ::testing::Test, public EventWindowFixture {
protected:
    // Returning a unique_ptr destroys the window when the test ends, before the fixture's state
    // goes away.
    std::unique_ptr<frmMidiList> Open() { return std::make_unique<frmMidiList>(Services()); }

    // Reads the cells in the model's current row order, so after a column click it shows the
    // sorted order, not the file order.
    static std::vector<std::string> Column(const frmMidiList& window, int column) {
        std::vector<std::string> cells;
        for (int r = 0; r < window.model()->rowCount(); ++r) cells.push_back(window.model()->Cell(static_cast<size_t>(r), column));
        return cells;
    }
};

TEST_F(EventListWindow, ShowsEveryEventOfARealSong) {
    // ReadBytes gives an empty image when the packaged song is missing, and then the test is
    // skipped rather than failed.
    const Bytes smf = ReadBytes("/usr/share/planetblupi/music/music003.mid");
    if (smf.empty()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    Load(MergeTracksToFormat0(smf));
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "Kantibo MidiList");
    EXPECT_GT(window->model()->rowCount(), 1000);
    EXPECT_EQ(window->model()->Cell(0, 0), "000022");
    EXPECT_EQ(window->model()->Cell(static_cast<size_t>(window->model()->rowCount() - 1), 5), "End of Track");
    const char* headers[] = {"ID", "Delay", "Measures", "Ch", "Type", "Command"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(window->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
    EXPECT_TRUE(window->findChild<QLabel*>("Label1")->text().startsWith("Click on the column header to sort."));
    EXPECT_TRUE(ui.messages.empty());
    window->resize(900, 600);
    Snapshot(*window, "frmMidiList");
}

// The first click sorts Delay by value, so "5" < "40" < "120", whereas text order would put "120"
// first. Every later click flips the direction, whichever column it is on.
TEST_F(EventListWindow, NumberColumnsSortByValueTextColumnsByTextAndEveryClickFlips) {
    Load(MidiImageBuilder().track({TimeSignature(0, 4, 2), NoteOn(120, 3, 60, 1), NoteOn(5, 1, 60, 1),
                                   NoteOn(40, 12, 60, 1), NoteOn(17280, 2, 60, 1), EndOfTrack(0)})
             .build());
    auto window = Open();
    window->ListView1_ColumnClick(1);
    EXPECT_EQ(Column(*window, 1), (std::vector<std::string>{"0", "0", "5", "40", "120", "17280"}));
    // Sorting descending puts the blank Ch cells of the meta rows last. The next click sorts
    // ascending and puts them first.
    window->ListView1_ColumnClick(3);  // descending now: channels by value, blanks last
    EXPECT_EQ(Column(*window, 3), (std::vector<std::string>{"13", "4", "3", "2", "", ""}));
    window->ListView1_ColumnClick(3);
    EXPECT_EQ(Column(*window, 3), (std::vector<std::string>{"", "", "2", "3", "4", "13"}));
    // Descending, by text: the blank-less "1:01:000" before the first time
    // signature above " 1:...", and " 1:..." above " 10:...".
    window->ListView1_ColumnClick(2);
    EXPECT_EQ(Column(*window, 2).front(), "1:01:000");
    EXPECT_EQ(Column(*window, 2)[1], " 1:01:165");
    EXPECT_EQ(Column(*window, 2).back(), " 10:01:165");
    // The fifth click sorts ascending again, and sorting by ID brings back the file order.
    window->ListView1_ColumnClick(0);
    EXPECT_EQ(Column(*window, 0), (std::vector<std::string>{"000022", "000030", "000034", "000038", "000042", "000048"}));
}

TEST_F(EventListWindow, AMovedHeaderStillSortsAndCopiesItsOwnColumn) {
    Load(MidiImageBuilder().track({NoteOn(0, 0, 60, 1), ProgramChange(0, 0, 1), EndOfTrack(0)}).build());
    auto window = Open();
    // Moving the header only changes where the column is drawn. The click and the copy still use
    // the logical column 5 and the logical column order.
    window->list()->header()->moveSection(5, 0);
    window->ListView1_ColumnClick(5);
    EXPECT_EQ(Column(*window, 5), (std::vector<std::string>{"End of Track", "Note On    C  5    velocity:  1",
                                                            "Program Change: "}));
    window->list()->selectAll();
    window->mnuCopy_Click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("ID\tDelay\tMeasures\tCh\tType\tCommand\t\r\n000029\t"));
}

// selectedRow counts rows from 1 and is 0 when nothing is found. An exact find needs a cell that
// begins with the text, regardless of case, so "PROG" selects row 2, "Program Change". A partial
// find needs the text anywhere, so "prog" selects rows 1, 2 and 3 in turn. The three answers serve
// the three prompts in order, and the Find Next commands do not prompt.
TEST_F(EventListWindow, ExactFindWantsABeginningPartialFindAnyPlace) {
    Load(MidiImageBuilder().track({MetaText(0, 1, "my prog"), ProgramChange(0, 0, 1), MetaText(0, 1, "prog two"),
                                   EndOfTrack(0)})
             .build());
    auto window = Open();
    answers = {"PROG", "prog", "0000"};
    window->mnuFindExactMatch_Click();
    EXPECT_EQ(window->selectedRow(), 2);
    EXPECT_EQ(prompts.back(), (std::vector<std::string>{"Text Search", "Enter item to search for", ""}));
    window->mnuFindNextExactMatch_Click();
    EXPECT_EQ(window->selectedRow(), 0) << "the other rows only contain it";
    EXPECT_EQ(window->statusBar()->currentMessage(), "No Match Found");

    window->mnuFindPartialMatch_Click();
    EXPECT_EQ(prompts.back()[2], "PROG") << "the last text is offered again";
    EXPECT_EQ(window->selectedRow(), 1);
    window->mnuFindNextPartialMatch_Click();
    EXPECT_EQ(window->selectedRow(), 2);
    window->mnuFindNextPartialMatch_Click();
    EXPECT_EQ(window->selectedRow(), 3);
    window->mnuFindNextPartialMatch_Click();
    // Clearing the message first proves that this Find Next writes "No Match Found" itself, rather
    // than leaving it over from the call before.
    window->statusBar()->clearMessage();
    window->mnuFindNextPartialMatch_Click();
    EXPECT_EQ(window->statusBar()->currentMessage(), "No Match Found");

    // A row whose first column begins with the text wins over an earlier
    // row where only another column does.
    window->mnuFindExactMatch_Click();
    EXPECT_EQ(window->selectedRow(), 1);

    // Cancelling the partial find's prompt selects the first row.
    window->mnuFindPartialMatch_Click();
    EXPECT_EQ(window->selectedRow(), 1);
    // Find Next with no text does nothing.
    window->mnuFindNextExactMatch_Click();
    // Find Next reuses the last text, and with none it leaves findRow where it was.
    EXPECT_EQ(window->findRow(), 1);
}

// mnuCopy_Click returns the number of rows copied. The header line is written even for zero rows,
// with a trailing tab, and every line ends in CR LF.
TEST_F(EventListWindow, CopyPutsAHeaderLineAndTheSelectedRows) {
    Load(MidiImageBuilder().track({NoteOn(7, 1, 62, 90), EndOfTrack(0)}).build());
    auto window = Open();
    EXPECT_EQ(window->mnuCopy_Click(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "ID\tDelay\tMeasures\tCh\tType\tCommand\t\r\n");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Copy completed");
    answers = {"note"};
    // The partial find selects the row it finds, and that selection is what the copy takes: a
    // delay of 7, channel argument 1 shown as "2", and the measure at 1:01:000.
    window->mnuFindPartialMatch_Click();
    EXPECT_EQ(window->mnuCopy_Click(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "ID\tDelay\tMeasures\tCh\tType\tCommand\t\r\n000022\t7\t1:01:000\t2\tMidi Event\tNote On    D  5    "
              "velocity: 90\r\n");
}

TEST_F(EventListWindow, CopyKeepsTheCodePageAndNulPaddedNamesShowWithoutTheirPadding) {
    // The style name carries 16 NUL bytes of padding, and the text event carries one trailing NUL.
    const std::string paddedName = "!80's8Beat.T160.STY" + std::string(16, '\0');
    const std::string fileName("fn:Pop\0", 7);
    Load(StyleImage({MetaText(0, 0x03, paddedName), MetaText(0, 0x01, fileName),
                     MetaText(0, 0x05, "you\x92re \x80 \x93so\x94 \x96 \x97"), EndOfTrack(0)},
                    {Casm({Cseg({Sdec("Main A"), Ctab({})})})}),
         "/styles/80's8Beat.T160.STY");
    auto window = Open();
    window->list()->selectAll();
    ASSERT_EQ(window->mnuCopy_Click(), 4);
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    // Splitting on CR LF gives the header, the 4 rows, and an empty piece after the final CR LF.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[1].endsWith("\tStyleName: !80's8Beat.T160.STY")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("\tText Event: fn:Pop")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QString::fromUtf8("\tLyric: you\u2019re \u20AC \u201Cso\u201D \u2013 \u2014")))
        << lines[3].toStdString();
    // What the list draws: the same texts, no NUL among them.
    for (int row = 0; row < 3; ++row) {
        const QString shown = window->model()->index(row, 5).data().toString();
        // Field 5 of a copied line is the Command cell, and it must equal what the model shows.
        EXPECT_EQ(shown, lines[row + 1].section('\t', 5)) << row;
        EXPECT_FALSE(shown.contains(QChar(0))) << row;
    }
    window->resize(900, 300);
    Snapshot(*window, "frmMidiList_NulPaddedStyle");
}

// The file's texts and the voice list's names are Windows-1252: the list
// draws them, finds them and copies them as the characters they stand for.
TEST_F(EventListWindow, TextsOfTheFileAndTheVoiceListShowInTheirCodePage) {
    // The meta event's payload has four leading bytes and then the name in Windows-1252.
    const Bytes songName{0x43, 0x73, 0x0D, 0x00, 'S', 'e', 0xF1, 'o', 'r'};
    Load(MidiImageBuilder()
             .track({MetaText(0, 0x03, "Caf\xE9 \x80"), MetaText(0, 0x02, "\xA9 1999 Ren\xE9"),
                     MetaText(0, 0x01, "\x93quoted\x94"), MetaText(0, 0x05, "na\xEFve "), Marker(0, "Fin\xE9"),
                     Meta(0, 0x7F, songName), Controller(0, 0, 0, 0), Controller(0, 0, 32, 112),
                     ProgramChange(0, 0, 5), EndOfTrack(0)})
             .build());
    // Where a read pass leaves them: the offsets of the bank select values.
    const Bytes& image = m.image.FileImage.bytes();
    // Finds the first occurrence of the three-byte controller message and returns the offset of
    // its value byte, two bytes past the start.
    auto valueAfter = [&](Bytes select) {
        return static_cast<int32_t>(std::search(image.begin(), image.end(), select.begin(), select.end()) -
                                    image.begin() + 2);
    };
    // These offsets are normally filled in by a read pass, so they have to be set before Open
    // builds the rows.
    m.voice.ChannelMsbOffset[1] = valueAfter({0xB0, 0, 0});
    m.voice.ChannelLsbOffset[1] = valueAfter({0xB0, 32, 112});
    m.catalogue.SourceCollection.emplace();
    // Program Change shows the voice name from this catalogue, converted from Windows-1252,
    // followed by its code in brackets.
    m.catalogue.SourceCollection->Add("Pi\xE0no \x93Soft\x94", "000112005");
    auto window = Open();
    ASSERT_EQ(window->model()->rowCount(), 10);
    QStringList shown;
    for (int r = 0; r < 10; ++r) shown << window->model()->index(r, 5).data().toString();
    const QStringList expected{
        QString::fromUtf8("StyleName: Caf\u00E9 \u20AC"),
        QString::fromUtf8("Copyright: \u00A9 1999 Ren\u00E9"),
        QString::fromUtf8("Text Event: \u201Cquoted\u201D"),
        QString::fromUtf8("Lyric: na\u00EFve "),
        QString::fromUtf8("MARKER:Fin\u00E9"),
        QString::fromUtf8("Song Name: Se\u00F1or"),
        "Control Change: Bank Select MSB= 0",
        "Control Change: Bank Select LSB= 112",
        QString::fromUtf8("Program Change: Pi\u00E0no \u201CSoft\u201D    [000112005]"),
        "End of Track"};
    for (int r = 0; r < 10; ++r) {
        if (r == 6 || r == 7) continue;  // described elsewhere; only their place matters here
        EXPECT_EQ(shown[r], expected[r]) << r;
    }

    // Found by what the list shows.
    answers = {QString::fromUtf8("\u201Cquoted").toStdString(), QString::fromUtf8("ren\u00E9").toStdString()};
    window->mnuFindPartialMatch_Click();
    EXPECT_EQ(window->selectedRow(), 3);
    window->mnuFindPartialMatch_Click();
    EXPECT_EQ(window->selectedRow(), 2);

    // Copied as shown.
    window->list()->selectAll();
    // Rows 0, 4 and 8 have to copy the same text the list shows.
    ASSERT_EQ(window->mnuCopy_Click(), 10);
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    for (int r : {0, 4, 8}) EXPECT_EQ(lines[r + 1].section('\t', 5), expected[r]) << r;

    EXPECT_TRUE(ui.messages.empty());
}

// Sorted by what the list shows: "é" (U+00E9) before "€" (U+20AC), though
// the file's byte for the euro (80) is the smaller.
TEST_F(EventListWindow, TextsSortByTheCharactersShown) {
    // The texts are single Windows-1252 bytes, and the sort has to follow the characters they
    // stand for.
    Load(MidiImageBuilder()
             .track({MetaText(0, 0x01, "\x80"), MetaText(0, 0x01, "\xE9"), MetaText(0, 0x01, "z"), EndOfTrack(0)})
             .build());
    auto window = Open();
    window->ListView1_ColumnClick(5);
    QStringList sorted;
    for (int r = 0; r < window->model()->rowCount(); ++r) sorted << window->model()->index(r, 5).data().toString();
    EXPECT_EQ(sorted, (QStringList{"End of Track", "Text Event: z", QString::fromUtf8("Text Event: \u00E9"),
                                   QString::fromUtf8("Text Event: \u20AC")}));
}

// The default is 41. A number from 1 to 60 is taken. Text that is not a number, or a cancelled
// prompt, keeps the current value (60 stays 60). 61 and 0 fall back to 41, and an empty answer
// leaves 41.
TEST_F(EventListWindow, LinesPerPageKeepsToOneToSixty) {
    Load(MidiImageBuilder().track({EndOfTrack(0)}).build());
    auto window = Open();
    EXPECT_EQ(window->linesPerPage(), 41);
    struct {
        std::optional<std::string> answer;
        double lines;
    } const cases[] = {{"60", 60}, {"abc", 60}, {std::nullopt, 60}, {"61", 41}, {"1", 1}, {"0", 41}, {"", 41}};
    for (const auto& c : cases) {
        answers = {c.answer};
        window->mnuLinesPerPage_Click();
        EXPECT_EQ(window->linesPerPage(), c.lines) << c.answer.value_or("<cancel>");
    }
    EXPECT_EQ(prompts.back()[0], "Print Control");
}

// Closing the window stores its position under its object name in the FormPosition section and
// asks the fixture once to unload it.
TEST_F(EventListWindow, ClosingSavesThePlaceAndAsksToBeUnloaded) {
    Load(MidiImageBuilder().track({EndOfTrack(0)}).build());
    auto window = Open();
    window->setObjectName("frmMidiList");
    window->show();
    window->close();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(store->GetSetting("FormPosition", "frmMidiList").empty());
}

TEST_F(EventListWindow, ADamagedTrackIsReportedAndItsReadRowsShown) {
    // The track header claims 500 bytes for a track that holds one event. The event that was read
    // still becomes a row, and a single report names getMidiList.
    Load(MidiImageBuilder().trackWithLength({NoteOn(0, 0, 60, 1)}, 500).build());
    auto window = Open();
    EXPECT_EQ(window->model()->rowCount(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("getMidiList"), std::string::npos);
}

}  // namespace
}  // namespace kantibo
