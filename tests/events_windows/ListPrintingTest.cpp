/*
 * Tests that the event list and the lyric grid reach paper through the printer module's shared
 * preview. Each test takes a fresh print state with a recording printer, opens a window on a
 * loaded song and starts printing. It then presses the preview's print command and searches the
 * recorded output for expected strings. TearDown discards the print state after every test, and a
 * test that prints twice discards it in between.
 */
#include <gtest/gtest.h>

#include <QTableWidget>

#include "core/ReadPass.h"
#include "events/windows/EventListModel.h"
#include "events/windows/frmLyricView.h"
#include "events/windows/frmMidiList.h"
#include "EventWindowsFixture.h"
#include "frmPrinting.h"

namespace kantibo {
namespace {

using namespace test;

class ListPrinting : public ::testing::Test, public EventWindowFixture {
protected:
    void TearDown() override { orvik::DiscardPrintState(); }

    // Lets the preview replay the job, then prints every page.
    static void PrintFromThePreview() {
        // Events are pumped both before and after the print command, so the preview has shown the
        // job before printing and the printed pages are recorded before the checks.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        orvik::SharedPrintState().Window().Command9_Click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

// More rows than a 16-bit count holds all reach the paper.
TEST_F(ListPrinting, TheEventListPrintsEveryRowUnderItsTitle) {
    auto [dialog, printer] = orvik::test::FreshState();
    std::vector<Event> events;
    // 16400 note pairs are 32800 events, and End of Track makes 32801 rows, above 32767.
    for (int i = 0; i < 16400; ++i) {
        events.push_back(NoteOn(0, 0, 60, 100));
        events.push_back(NoteOff(10, 0, 60));
    }
    events.push_back(EndOfTrack(0));
    Load(MidiImageBuilder().track(events).build(), "/songs/demo.mid");
    frmMidiList window(Services());
    ASSERT_EQ(window.model()->rowCount(), 32801);
    // The queued answer sets 60 lines per page when the lines-per-page command prompts.
    answers = {"60"};
    window.mnuLinesPerPage_Click();
    window.mnuPrint_Click();
    PrintFromThePreview();
    EXPECT_NE(printer->Find("Kantibo Midi List  demo.mid"), nullptr);
    EXPECT_NE(printer->Find("End of Track"), nullptr);
    // 32801 / 60 is 546 in integer division, so at least 545 page breaks are required.
    EXPECT_GE(printer->newPages, 32801 / 60 - 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ListPrinting, TheLyricGridPrintsWithItsMeasureHeader) {
    auto [dialog, printer] = orvik::test::FreshState();
    Load(MidiImageBuilder().track({TimeSignature(0, 4, 2), MetaText(0, 5, "Hel"), MetaText(480, 5, "lo "),
                                   NoteOn(0, 0, 60, 1), NoteOff(1920, 0, 60), EndOfTrack(0)})
             .build(),
         "/songs/hello.kar");
    // The Read pass fills the lyric tables that the grid draws from; an empty result means the
    // read went through.
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    // With measure numbers on, the grid has a "Meas" header for the printout to carry.
    m.player.LyricMeasures = true;
    frmLyricView window(Services());
    window.mnuPrint_Click();
    PrintFromThePreview();
    EXPECT_NE(printer->Find("hello.kar"), nullptr);
    EXPECT_NE(printer->Find("Meas"), nullptr);
    // The two syllables "Hel" and "lo " must print joined on one line.
    EXPECT_NE(printer->Find("Hello "), nullptr);
    EXPECT_TRUE(printer->lines.empty()) << "no grid lines unless Show Gridlines is checked";
    EXPECT_TRUE(ui.messages.empty());
}

// Both lists print what they show: the song's texts read in its code page
// and the file's name as the file system gives it.
TEST_F(ListPrinting, FileTextsAndTheFileNamePrintAsShown) {
    Load(MidiImageBuilder().track({TimeSignature(0, 4, 2), MetaText(0, 5, "Caf\xE9 "), MetaText(480, 5, "\x93so\x94 "),
                                   NoteOn(0, 0, 60, 1), NoteOff(1920, 0, 60), EndOfTrack(0)})
             .build(),
         "/songs/Gr\xC3\xBC\xC3\x9F" "e.kar");
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
    {
        auto [dialog, printer] = orvik::test::FreshState();
        frmMidiList window(Services());
        window.mnuPrint_Click();
        PrintFromThePreview();
        EXPECT_NE(printer->Find(QString::fromUtf8("Kantibo Midi List  Gr\u00FC\u00DF" "e.kar")), nullptr);
        EXPECT_NE(printer->Find(QString::fromUtf8("Lyric: Caf\u00E9 ")), nullptr);
        EXPECT_NE(printer->Find(QString::fromUtf8("Lyric: \u201Cso\u201D ")), nullptr);
        // The first print state is dropped before FreshState builds the second.
        orvik::DiscardPrintState();
    }
    auto [dialog, printer] = orvik::test::FreshState();
    frmLyricView window(Services());
    window.mnuPrint_Click();
    PrintFromThePreview();
    EXPECT_NE(printer->Find(QString::fromUtf8("Gr\u00FC\u00DF" "e.kar")), nullptr);
    EXPECT_NE(printer->Find(QString::fromUtf8("Caf\u00E9 \u201Cso\u201D ")), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace kantibo
