// The pan view and the pan-table editor: pan events listed and charted,
// one edited, a pan table saved, opened again and applied.

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTreeWidget>
#include <fstream>

#include "MixingWindowsFixture.h"
#include "mixing/AutoPan.h"
#include "mixing/PanTable.h"
#include "mixing/windows/frmAutoPanSetup.h"
#include "mixing/windows/frmPanView.h"

namespace kantibo {
namespace {

using namespace test;

// Binary mode keeps the CR LF line ends, so saved tables can be compared byte for byte.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Binary mode writes the text exactly, with no line-end translation.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Channels 0, 1 and 2 get programs 0, 24 and 33 and pans 30, 90 and 64 at the start, and channel 1
// gets a second pan of 100 at tick 1920: four pan rows, with channel 0's pans in Pan[1].
std::vector<Event> PanSong() {
    return {ProgramChange(0, 0, 0),  ProgramChange(0, 1, 24), ProgramChange(0, 2, 33), Controller(0, 0, 10, 30),
            Controller(0, 1, 10, 90), Controller(0, 2, 10, 64), NoteOn(0, 0, 60, 90),  NoteOn(0, 1, 64, 90),
            NoteOn(0, 2, 40, 90),     Controller(1920, 1, 10, 100), NoteOff(1920, 0, 60), NoteOff(0, 1, 64),
            NoteOff(0, 2, 40),        EndOfTrack(0)};
}

TEST_F(MixingWindows, PanViewOfARealSongListsAndChartsItsPanEvents) {
    // The song comes from an installed package; without it the test is skipped, not failed.
    if (!LoadRealSong()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
    frmPanView view(Services());
    const auto rows = ListRows(*view.findChild<QTreeWidget*>("ListView1"));
    // There is one list row for each entry ControllerRows gives for the pan table.
    ASSERT_EQ(rows.size(), ControllerRows(m.tables.Pan, ListEnd::FirstZero).size());
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows[0][3].find('['), std::string::npos) << "the voice ends in its code";
    auto* chart = view.findChild<QChartView*>("MSChart1")->chart();
    // One series per channel, named from C1.
    ASSERT_EQ(chart->series().size(), 16);
    EXPECT_EQ(chart->series()[0]->name(), "C1");
    EXPECT_TRUE(ui.messages.empty());
    Screenshot(view, "frmPanView");
}

TEST_F(MixingWindows, PanEditStoresTheRoundedValueAndChartsIt) {
    LoadBuilt(PanSong());
    frmPanView view(Services());
    auto* list = view.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // Three answers for three clicks: 63.5 is rounded to 64, 0 is outside the range and refused,
    // and 30 restores the first pan.
    ui.inputAnswers = {std::string("63.5"), std::string("0"), std::string("30")};
    view.ListView1_ItemClick(list->topLevelItem(0));
    EXPECT_EQ(ui.inputs[0].title, "Edit Pan");
    // The new value reaches the table, the file image at the recorded offset, the list's value
    // column and the chart's first point.
    EXPECT_EQ(m.tables.Pan.Value[1][0], 64);
    EXPECT_EQ(m.image.FileImage.at(m.tables.Pan.Offset[1][0]), 64);
    EXPECT_EQ(list->topLevelItem(0)->text(4), "64");
    EXPECT_TRUE(m.EditFlags[kFlagPanChanged]);
    auto* series = static_cast<QLineSeries*>(view.findChild<QChartView*>("MSChart1")->chart()->series()[0]);
    ASSERT_GT(series->count(), 0);
    EXPECT_EQ(series->at(0).y(), 64);
    view.ListView1_ItemClick(list->topLevelItem(0));
    // The refused answer gives only this message.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Pan must be between 1 and 127"}));
    view.ListView1_ItemClick(list->topLevelItem(0));  // back to 30: a change
    EXPECT_EQ(m.tables.Pan.Value[1][0], 30);
    // Two reopens for three clicks: the refused answer did not rewrite the playback file.
    EXPECT_EQ(reopens, 2);
    view.findChild<QPushButton*>("cmdAutoPanSetup")->click();
    // The button only asks the main window, through the showWindow hook, to show the editor.
    EXPECT_EQ(shown, (std::vector<std::string>{"frmAutoPanSetup"}));
}

TEST_F(MixingWindows, APanTableSavedOpenedAgainAndAppliedGivesItsPans) {
    LoadBuilt(PanSong());
    // Without the working table, the editor opens with an empty list and no message.
    std::filesystem::remove(folder.file(kWorkingPanTable));
    frmAutoPanSetup editor(Services());
    auto* list = editor.findChild<QTreeWidget*>("ListView1");
    EXPECT_EQ(list->topLevelItemCount(), 0) << "no MyPan.mpp: an empty list";
    EXPECT_TRUE(ui.messages.empty());

    // The shipped table, opened from the program folder, edited and saved elsewhere.
    dialogs.openPath = folder.file(kDefaultPanTable);
    // Opening asks the dialog with the pan-file filter and loads the shipped table's 128 rows, one
    // per program.
    editor.findChild<QAction*>("mnuOpen")->trigger();
    ASSERT_EQ(dialogs.filters, (std::vector<std::string>{"Pan Files(*.mpp)|*.mpp|"}));
    ASSERT_EQ(list->topLevelItemCount(), 128);
    EXPECT_EQ(editor.findChild<QLabel*>("Panel2")->text().toStdString(), kDefaultPanTable);
    // Row 0 becomes 20 and row 24 becomes 110; each edit is written to the working table at once,
    // as Panel1 reports.
    ui.inputAnswers = {std::string("20"), std::string("110")};
    editor.ListView1_ItemClick(list->topLevelItem(0));
    editor.ListView1_ItemClick(list->topLevelItem(24));
    // The pan column shows three digits, so 20 reads 020.
    EXPECT_EQ(list->topLevelItem(0)->text(2), "020");
    EXPECT_EQ(editor.findChild<QLabel*>("Panel1")->text(), "Saved MyPan.mpp");
    TempFolder elsewhere;
    dialogs.savePath = elsewhere.file("Mine.mpp");
    editor.findChild<QAction*>("mnuSave")->trigger();
    EXPECT_EQ(editor.findChild<QLabel*>("Panel1")->text(), "SavedMine.mpp");
    const std::string saved = ReadText(elsewhere.file("Mine.mpp"));
    // A saved table ends with an empty line after its last row.
    EXPECT_EQ(saved.substr(saved.size() - 4), "\r\n\r\n");
    EXPECT_EQ(ReadPanTableRows(saved).rows.size(), 128u);

    // Opened again from its own folder in a fresh editor: the chosen file loads.
    std::filesystem::remove(folder.file(kWorkingPanTable));
    frmAutoPanSetup again(Services());
    dialogs.openPath = elsewhere.file("Mine.mpp");
    again.mnuOpen_Click();
    auto* reopened = again.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(reopened->topLevelItemCount(), 128);
    // The 110 saved at row 24 comes back from Mine.mpp.
    EXPECT_EQ(reopened->topLevelItem(24)->text(2), "110");
    // A change of a row writes it as the working table.
    ui.inputAnswers = {std::string("100")};
    // Row 33 becomes 100, and the whole table, with Mine.mpp's other values, is written as the
    // working table.
    again.ListView1_ItemClick(reopened->topLevelItem(33));
    ASSERT_TRUE(std::filesystem::exists(folder.file(kWorkingPanTable)));

    frmPanView view(Services());
    // Applying gives each pan the working table's value for its channel's program: program 0 gives
    // 20 on channel 0, program 24 gives 110 to both pans of channel 1, and program 33 gives 100 on
    // channel 2.
    view.findChild<QPushButton*>("cmdAutoPanSet")->click();
    EXPECT_EQ(m.tables.Pan.Value[1], (std::vector<int32_t>{20}));
    EXPECT_EQ(m.tables.Pan.Value[2], (std::vector<int32_t>{110, 110}));
    EXPECT_EQ(m.tables.Pan.Value[3], (std::vector<int32_t>{100}));
    // Every pan offset in the image holds the new value, and the playback file matches the image.
    for (int channel = 1; channel <= 3; ++channel)
        for (int32_t offset : m.tables.Pan.Offset[static_cast<size_t>(channel)])
            EXPECT_EQ(m.image.FileImage.at(offset), m.tables.Pan.Value[static_cast<size_t>(channel)].front());
    EXPECT_EQ(PlaybackFile(), m.image.FileImage.bytes());
    // The list is rebuilt after the apply, and row 1, a channel-1 pan, now shows 110.
    EXPECT_EQ(ListRows(*view.findChild<QTreeWidget*>("ListView1"))[1][4], "110");
    Screenshot(again, "frmAutoPanSetup");
}

// A working table edited by hand: a stray empty line and programs not in
// their places. Every row is listed under its own program, and a change
// writes each pan back under the program it was given for.
TEST_F(MixingWindows, ThePanTableEditorKeepsEachRowsProgramAcrossAnEmptyLine) {
    LoadBuilt(PanSong());
    // The empty line follows the first row, and the programs run 000, 048, 024, out of order.
    WriteText(folder.file(kWorkingPanTable), "Piano;20;000\r\n\r\nStrings;30;048\r\nGuitar;40;024\r\n");
    frmAutoPanSetup editor(Services());
    auto* list = editor.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3) << "the rows after the empty line are listed";
    // The program column shows 048 as 48, and the pan keeps the text it was written with.
    EXPECT_EQ(ListRows(*list)[1], (std::vector<std::string>{"48", "Strings", "30"}));
    ui.inputAnswers = {std::string("100")};
    editor.ListView1_ItemClick(list->topLevelItem(1));
    EXPECT_EQ(ui.inputs.back().prompt.rfind("For Program Change 48 using Strings", 0), 0u);
    // The rewrite drops the empty line, keeps each row under its own program with its untouched
    // pan as written, and ends with the empty line every save adds.
    EXPECT_EQ(ReadText(folder.file(kWorkingPanTable)), "Piano;20;000\r\nStrings;100;048\r\nGuitar;40;024\r\n\r\n");
    // ReadPanTable keys each pan by the three-digit program text.
    EXPECT_EQ(ReadPanTable(folder.path(), kWorkingPanTable),
              (std::map<std::string, int>{{"000", 20}, {"024", 40}, {"048", 100}}));
    EXPECT_TRUE(ui.messages.empty());
}

// A table's voice names are Windows-1252: the editor shows their
// characters, quotes them in its prompt, and writes their bytes back; a
// table saved under a name outside ASCII is named so in the status bar.
TEST_F(MixingWindows, ThePanTableEditorShowsCodePageNamesAndWritesTheirBytesBack) {
    LoadBuilt(PanSong());
    // Both names hold single bytes outside ASCII.
    const std::string table = "Pi\xE0no \x93Soft\x94;020;000\r\nOrgan \x80;064;001\r\n";
    WriteText(folder.file(kWorkingPanTable), table);
    frmAutoPanSetup editor(Services());
    auto* list = editor.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The list shows the decoded characters, not the raw bytes.
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString::fromUtf8("Pi\u00E0no \u201CSoft\u201D"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QString::fromUtf8("Organ \u20AC"));
    ui.inputAnswers = {std::string("30")};
    editor.ListView1_ItemClick(list->topLevelItem(0));
    ASSERT_EQ(ui.inputs.size(), 1u);
    // The prompt carries the name in UTF-8.
    EXPECT_EQ(ui.inputs[0].prompt.rfind("For Program Change 0 using Pi\xC3\xA0no \xE2\x80\x9CSoft\xE2\x80\x9D", 0), 0u)
        << ui.inputs[0].prompt;
    // The rewrite keeps the single-byte characters, and only the edited pan changes, from 020 to
    // 030.
    EXPECT_EQ(ReadText(folder.file(kWorkingPanTable)),
              "Pi\xE0no \x93Soft\x94;030;000\r\nOrgan \x80;064;001\r\n\r\n");

    TempFolder elsewhere;
    // The save name is given in UTF-8 bytes; the status bar must show it decoded, and the saved
    // file must equal the working table.
    dialogs.savePath = elsewhere.file("Gr\xC3\xBC\xC3\x9F" "e.mpp");
    editor.findChild<QAction*>("mnuSave")->trigger();
    EXPECT_EQ(editor.findChild<QLabel*>("Panel1")->text(), QString::fromUtf8("SavedGr\u00FC\u00DF" "e.mpp"));
    EXPECT_EQ(ReadText(elsewhere.file("Gr\xC3\xBC\xC3\x9F" "e.mpp")), ReadText(folder.file(kWorkingPanTable)));
    EXPECT_TRUE(ui.messages.empty());
}

// A working table edited by hand with one program given twice: 129 lines.
// A change in the editor writes every line back, so the last program keeps
// its pan, and the automatic pan still reads the first line of the key.
TEST_F(MixingWindows, ThePanTableEditorKeepsEveryProgramOfATableWithARepeatedOne) {
    LoadBuilt(PanSong());
    std::string table;
    // Programs 0 to 127 each get a line, with pan 64 except 99 for program 127, and after program
    // 10 a second line for program 010 with pan 20: 129 lines in all.
    for (int program = 0; program < 128; ++program) {
        table += "Voice " + std::to_string(program) + ";" + PanText(program == 127 ? 99 : 64) + ";" +
                 PanText(program) + "\r\n";
        if (program == 10) table += "Again;20;010\r\n";
    }
    WriteText(folder.file(kWorkingPanTable), table);
    frmAutoPanSetup editor(Services());
    auto* list = editor.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 129);
    ui.inputAnswers = {std::string("100")};
    // Editing row 0 rewrites all 129 lines.
    editor.ListView1_ItemClick(list->topLevelItem(0));

    const std::string saved = ReadText(folder.file(kWorkingPanTable));
    std::string expected = table;
    // Only the first line, up to its CR, changes, to pan 100.
    expected.replace(0, expected.find('\r'), "Voice 0;100;000");
    EXPECT_EQ(saved, expected + "\r\n");
    const std::map<std::string, int> pans = ReadPanTable(folder.path(), kWorkingPanTable);
    // Program 010 counts once as a key, so 128 keys remain.
    EXPECT_EQ(pans.size(), 128u);
    EXPECT_EQ(pans.at("127"), 99);
    EXPECT_EQ(pans.at("010"), 64) << "the first line of a key decides";
    EXPECT_EQ(pans.at("000"), 100);
    EXPECT_TRUE(ui.messages.empty());
    // Scrolls to the last row so the screenshot shows the end of the table.
    list->scrollToItem(list->topLevelItem(128));
    Screenshot(editor, "frmAutoPanSetup-repeated-program");
}

// Pans too large for a whole number, in the file or typed: each is refused
// before it is converted, the row and the working table stay as they were.
TEST_F(MixingWindows, HugePansInThePanTableEditorChangeNothing) {
    LoadBuilt(PanSong());
    // Row 0's pan is already too large in the file.
    const std::string table = "Piano;1e300;000\r\nStrings;30;001\r\n";
    WriteText(folder.file(kWorkingPanTable), table);
    frmAutoPanSetup editor(Services());
    auto* list = editor.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Clicking the row with the huge stored pan gives one message naming AutoPanSetupEdit and asks
    // nothing.
    editor.ListView1_ItemClick(list->topLevelItem(0));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("AutoPanSetupEdit"), std::string::npos) << ui.messages[0];
    EXPECT_TRUE(ui.inputs.empty()) << "refused before the prompt";
    // Typed answers beyond any whole number: 1e19 is just over the largest 64-bit signed integer,
    // about 9.22e18; -1e300 is far below it; and nan is no number.
    for (const char* huge : {"1e19", "-1e300", "nan"}) {
        ui.messages.clear();
        ui.inputAnswers = {std::string(huge)};
        editor.ListView1_ItemClick(list->topLevelItem(1));
        ASSERT_EQ(ui.messages.size(), 1u) << huge;
        EXPECT_NE(ui.messages[0].find("AutoPanSetupEdit"), std::string::npos) << huge << ": " << ui.messages[0];
        // Each refusal leaves the row's pan at 30.
        EXPECT_EQ(list->topLevelItem(1)->text(2), "30") << huge;
    }
    // Nothing was written, so the file is unchanged byte for byte.
    EXPECT_EQ(ReadText(folder.file(kWorkingPanTable)), table);
    EXPECT_TRUE(ReadPanTable(folder.path(), kWorkingPanTable).count("001"));
    // The automatic pan reads no pan for program 000.
    EXPECT_FALSE(ReadPanTable(folder.path(), kWorkingPanTable).count("000")) << "the automatic pan leaves it alone";
}

TEST_F(MixingWindows, PanTableWritesThatFailAreReportedNeverSaved) {
    LoadBuilt(PanSong());
    TempFolder other;
    // The second line stops after its pan, with no program and no line end.
    WriteBytes(other.file("Short.mpp"), Bytes{'A', ';', '1', ';', '0', '0', '0', '\r', '\n', 'B', ';', '2'});
    MixingWindowServices services = Services();
    // The working table is meant for a folder that does not exist, so an edit cannot be saved.
    services.programFolder = folder.file("missing-folder");
    frmAutoPanSetup editor(std::move(services));
    dialogs.openPath = other.file("Short.mpp");
    editor.mnuOpen_Click();
    auto* list = editor.findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2) << "a last line without its line end is read";
    ui.inputAnswers = {std::string("50")};
    // The failed write is reported once, and Panel1 does not claim a save.
    editor.ListView1_ItemClick(list->topLevelItem(1));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(editor.findChild<QLabel*>("Panel1")->text().startsWith("Saved"));
    // A save into a missing folder is reported too, as the second message.
    dialogs.savePath = folder.file("no/such/folder/Mine.mpp");
    editor.mnuSave_Click();
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_FALSE(editor.findChild<QLabel*>("Panel1")->text().startsWith("Saved"));
}

}  // namespace
}  // namespace kantibo
