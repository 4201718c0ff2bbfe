/*
 * Tests of frmLyricView, the lyric view window, over small karaoke songs built in memory. They
 * cover grid layouts and their column counts, chords placed over syllables, the guard against an
 * oversized grid, the text export, the view presets, the KarToMid and XF-chord conversions,
 * settings that outlive a window, and font and page settings. LoadSong runs a Read pass so the
 * lyric, text and chord tables are filled before a window is opened on the fixture's state.
 * Checkboxes and radio buttons are found by object name and toggled, and the grid is read back
 * after each change.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/ReadPass.h"
#include "events/windows/frmLyricView.h"
#include "EventWindowsFixture.h"

namespace kantibo {
namespace {

using namespace test;

// Only the root byte differs between the chords these songs use; the rest of the meta data is
// fixed.
Event XfChord(uint32_t delta, uint8_t root) { return Meta(delta, 0x7F, {0x43, 0x7B, 0x01, root, 0x00, 0x7F, 0x00}); }

// Two 4/4 measures of a karaoke song with XF chords over its syllables.
Bytes KaraokeSong(int numerator = 4) {
    // At 480 ticks a quarter a 4/4 measure is 1920 ticks, so "Twinkle little" falls in measure 1,
    // and "star how I", starting at tick 1920, falls in measure 2; with numerator 3 a measure is
    // 1440 ticks.
    return MidiImageBuilder(480)
        .track({TimeSignature(0, numerator, 2), Tempo(0, 500000), KeySignature(0, 1, false), XfChord(0, 0x31),
                MetaText(0, 5, "Twin"), MetaText(480, 5, "kle "), XfChord(480, 0x34), MetaText(0, 5, "lit"),
                MetaText(480, 5, "tle "), XfChord(480, 0x35), MetaText(0, 5, "star "), MetaText(960, 5, "how "),
                XfChord(480, 0x31), MetaText(0, 5, "I "), NoteOn(0, 0, 60, 90), NoteOff(960, 0, 60), EndOfTrack(0)})
        .build();
}

class LyricViewWindow : public ::testing::Test, public EventWindowFixture {
protected:
    void LoadSong(const Bytes& image, const std::string& name = "/songs/demo.kar") {
        Load(image, name);
        ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
        m.song.DisplayTempo = m.song.TempoBpm;  // as the processing pass shows a x/4 song's tempo
    }
    std::unique_ptr<frmLyricView> Open() { return std::make_unique<frmLyricView>(Services()); }

    template <typename T>
    static T* Control(QWidget& window, const char* name) {
        // A control that cannot be found fails the test with its object name in the message.
        T* control = window.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QAction* Menu(QWidget& window, const char* name) { return Control<QAction>(window, name); }
};

TEST_F(LyricViewWindow, ShowsChordsInRedOverTheirSyllables) {
    LoadSong(KaraokeSong());
    m.player.LyricMeasures = true;
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "Lyrics/Chords/Text");
    Control<QCheckBox>(*window, "chkChords")->setChecked(true);
    QTableWidget* grid = window->list();
    ASSERT_EQ(grid->columnCount(), 2);
    ASSERT_GE(grid->rowCount(), 6);
    EXPECT_EQ(grid->item(0, 0)->text(), "001");
    // Row 0 holds the chords in red above the lyrics of row 1, with the measure number in column
    // 0.
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), QColor(255, 0, 0));
    const QString chords = grid->item(0, 1)->text();
    const QString lyrics = grid->item(1, 1)->text();
    EXPECT_EQ(lyrics, "Twinkle little ");
    // The chord's character offset in its row must equal the offset of "lit" in the lyric row
    // below.
    EXPECT_EQ(chords.indexOf(QString::fromStdString(m.tables.XfChordText[1])), lyrics.indexOf("lit"));
    EXPECT_TRUE(ui.messages.empty());
    Snapshot(*window, "frmLyricView");
}

// A damaged song of 67 million measures (one delta of FF FF FF 7F at a
// division of 1): the view opens with the message and an empty grid.
TEST_F(LyricViewWindow, ASongTooLongForTheGridOpensWithAMessage) {
    // The delta 0x0FFFFFFF, at one tick a quarter, puts End of Track so late that the measure
    // count is past what the grid accepts.
    LoadSong(MidiImageBuilder(1).track({MetaText(0, 5, "la"), EndOfTrack(0x0FFFFFFF)}).build());
    auto window = Open();
    EXPECT_EQ(window->list()->rowCount(), 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kLyricGridTooLarge});
    // Changing the layout rebuilds the grid, and the rebuild reports the same message again.
    Control<QRadioButton>(*window, "optResolution4")->setChecked(true);
    EXPECT_EQ(window->list()->rowCount(), 0);
    EXPECT_EQ(ui.messages.size(), 2u) << "every rebuild says why the grid is empty";
}

TEST_F(LyricViewWindow, BeatLayoutOfASongInThreeFourHasSixSlots) {
    LoadSong(KaraokeSong(3));
    auto window = Open();
    Control<QRadioButton>(*window, "optResolution4")->setChecked(true);
    EXPECT_EQ(window->list()->columnCount(), 7);
    // The export needs a chosen path, or it has nowhere to write.
    dialogs.chosenPath = folder.file("words.txt");
    window->mnuTextFile_Click();
    EXPECT_TRUE(Control<QRadioButton>(*window, "optResolution1")->isChecked()) << "the export takes the Lyrics layout";
    EXPECT_EQ(window->list()->columnCount(), 2);
}

TEST_F(LyricViewWindow, TheTextExportIsTitledByTheLoadedSong) {
    LoadSong(KaraokeSong());
    auto window = Open();
    Control<QCheckBox>(*window, "chkChords")->setChecked(true);
    // The path has no extension; the file is read back as words.txt.
    dialogs.chosenPath = folder.file("words");
    window->mnuTextFile_Click();
    ASSERT_EQ(dialogs.filtered.size(), 1u);
    // The preset name is the loaded file's name without folder and extension: "/songs/demo.kar"
    // gives "demo".
    EXPECT_EQ(dialogs.filtered[0][1], "demo");
    const Bytes written = ReadBytes(folder.file("words.txt"));
    const std::string text(written.begin(), written.end());
    const std::string chord1 = m.tables.XfChordText[0];
    // rfind from 0 checks a prefix: one sharp in major shows as G/Em, and 500000 microseconds a
    // quarter gives 60000000 / 500000 = 120 bpm.
    EXPECT_EQ(text.rfind("demo.kar\r\n\r\n(4/ 4 time, key of G/Em, tempo of 120 bpm)\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nTwinkle little \r\n \r\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    // Replacing asks first; Cancel leaves the file as it was.
    dialogs.answerOk = false;
    Control<QCheckBox>(*window, "chkLyrics")->setChecked(false);
    window->mnuTextFile_Click();
    // With answerOk false the overwrite question is answered with Cancel.
    EXPECT_EQ(dialogs.questions.back(), "This will replace existing file");
    EXPECT_EQ(ReadBytes(folder.file("words.txt")), written);
}

// Lyrics and text events are the song's Windows-1252 bytes: the grid shows
// their characters, a chord stands over its syllable counted in
// characters, and the text export writes the song's bytes again, under a
// title in the same code page.
TEST_F(LyricViewWindow, SongTextsShowInTheirCodePageAndExportAsTheirBytes) {
    LoadSong(MidiImageBuilder(480)
                 .track({TimeSignature(0, 4, 2), MetaText(0, 5, "\x93" "Caf\xE9 "), MetaText(480, 5, "\x80uro\x94 "),
                         XfChord(480, 0x34), MetaText(0, 5, "na\xEFve"), MetaText(0, 1, "Ren\xE9" "e"),
                         NoteOn(0, 0, 60, 90), NoteOff(1920, 0, 60), EndOfTrack(0)})
                 .build(),
             "/songs/Chanson \xC3\xA0 boire.kar");
    auto window = Open();
    Control<QCheckBox>(*window, "chkChords")->setChecked(true);
    Control<QCheckBox>(*window, "chkText2")->setChecked(true);
    QTableWidget* grid = window->list();
    ASSERT_GE(grid->rowCount(), 3);
    const QString lyrics = grid->item(1, 1)->text();
    // Each syllable is a separate lyric event, yet the row joins them in order of time.
    EXPECT_EQ(lyrics, QString::fromUtf8("\u201CCaf\u00E9 \u20ACuro\u201D na\u00EFve"));
    EXPECT_EQ(grid->item(2, 1)->text(), QString::fromUtf8("Ren\u00E9e"));
    const QString chords = grid->item(0, 1)->text();
    EXPECT_EQ(chords.indexOf(QString::fromStdString(m.tables.XfChordText[0])), lyrics.indexOf(QString::fromUtf8("na\u00EFve")))
        << chords.toStdString();

    dialogs.chosenPath = folder.file("words.txt");
    Control<QCheckBox>(*window, "chkChords")->setChecked(false);
    Control<QCheckBox>(*window, "chkText2")->setChecked(false);
    window->mnuTextFile_Click();
    const Bytes written = ReadBytes(folder.file("words.txt"));
    const std::string text(written.begin(), written.end());
    // The title (a file name, UTF-8 on disk) in the lyrics' code page too:
    // the whole file is Windows-1252.
    EXPECT_EQ(text, "Chanson \xE0 boire.kar\r\n\r\n(4/ 4 time, key of None, tempo of 0 bpm)\r\n\r\n"
                    "\x93" "Caf\xE9 \x80uro\x94 na\xEFve\r\n \r\n \r\n\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LyricViewWindow, TheViewBarPresetsChooseTheirLayouts) {
    LoadSong(KaraokeSong());
    auto window = Open();
    window->Preset("Chords");
    EXPECT_TRUE(Control<QCheckBox>(*window, "chkChords")->isChecked());
    // The Chords preset also checks chkChords and picks layout 3, a grid of 5 columns.
    EXPECT_EQ(window->Settings().layout, 3);
    EXPECT_EQ(window->list()->columnCount(), 5);
    window->Preset("Text");
    EXPECT_EQ(window->Settings().layout, 1);
    EXPECT_FALSE(window->Settings().startAtFirstLyric);
    EXPECT_TRUE(window->Settings().showText);
}

TEST_F(LyricViewWindow, KarToMidTurnsTextEventsIntoLyricsOnce) {
    LoadSong(MidiImageBuilder().track({TimeSignature(0, 4, 2), MetaText(0, 1, "Hel"), MetaText(240, 1, "lo "),
                                       NoteOn(0, 0, 60, 1), NoteOff(1920, 0, 60), EndOfTrack(0)})
                 .build());
    auto window = Open();
    Control<QCheckBox>(*window, "chkText2")->setChecked(true);
    ASSERT_EQ(m.tables.TextEventText.size(), 2u);
    // Both text events become lyrics, and the text table is emptied.
    window->cmdKarToMid_Click();
    EXPECT_EQ(m.tables.LyricText.size(), 2u);
    EXPECT_TRUE(m.tables.TextEventText.empty());
    // The conversion sets the option only for its own run and restores it to 0.
    EXPECT_EQ(m.options.KarToMid, 0) << "the option is put back";
    EXPECT_EQ(window->list()->item(0, 1)->text(), "Hello ");
    const Bytes once = m.image.FileImage.bytes();
    window->cmdKarToMid_Click();
    // A second click finds no text events left, so the file image stays byte for byte the same.
    EXPECT_EQ(m.image.FileImage.bytes(), once);
}

TEST_F(LyricViewWindow, XfChordsToLyricsDisablesTheConversionForTheFile) {
    LoadSong(KaraokeSong());
    auto window = Open();
    window->cmdXFToLyric_Click();
    // The flag lives in the shared state, so a window opened later disables the button too.
    EXPECT_TRUE(m.EditFlags[kFlagXfChordsToLyrics]);
    EXPECT_FALSE(Control<QPushButton>(*window, "cmdXFToLyric")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(*window, "chkToC")->isEnabled());
    auto reopened = Open();
    EXPECT_FALSE(Control<QPushButton>(*reopened, "cmdXFToLyric")->isEnabled());
}

TEST_F(LyricViewWindow, GridLinesAndMeasureNumbersOutliveTheWindow) {
    LoadSong(KaraokeSong());
    {
        auto window = Open();
        // Triggering the checkable actions turns grid lines and measure numbers on.
        Menu(*window, "mnuGrid")->trigger();
        Menu(*window, "mnuMeasures")->trigger();
        window->close();
        // Closing runs the unload hook exactly once.
        EXPECT_EQ(unloads, 1);
    }
    auto window = Open();
    EXPECT_TRUE(Menu(*window, "mnuGrid")->isChecked());
    EXPECT_TRUE(window->list()->showGrid());
    EXPECT_TRUE(Menu(*window, "mnuMeasures")->isChecked());
    EXPECT_EQ(window->grid().firstHeader, "Meas");
}

TEST_F(LyricViewWindow, FontSizeAndPrintedLines) {
    LoadSong(KaraokeSong());
    auto window = Open();
    auto* size = Control<QSpinBox>(*window, "txtFontSize");
    EXPECT_EQ(size->value(), 9);
    size->setValue(12);
    EXPECT_EQ(window->list()->font().pointSize(), 12);
    EXPECT_EQ(window->printFont().pointSize(), 12);
    size->setValue(40);
    // The spin box clamps 40 down to its maximum of 32.
    EXPECT_EQ(size->value(), 32);
    // 60 is taken as given, while 0 and 61 fall back to the default of 41 lines.
    for (auto [answer, lines] : {std::pair{"0", 41.0}, {"60", 60.0}, {"61", 41.0}}) {
        answers = {answer};
        window->mnuLines_Click();
        EXPECT_EQ(window->linesPerPage(), lines);
    }
    // 4500 / 15 is a minimum height of 300 pixels.
    EXPECT_EQ(window->minimumHeight(), 4500 / 15);
}

}  // namespace
}  // namespace kantibo
