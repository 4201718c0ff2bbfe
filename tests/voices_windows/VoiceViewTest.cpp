// The voice view on a real song of the Debian corpus: its rows against the
// program changes the read pass found, Set Single and Set Global as a user
// makes them (a click on a row, a voice chosen, a button), the
// transposition, the list's typed sort, the voice types and the keys.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QTest>
#include <map>
#include <set>

#include "VoiceWindowsFixture.h"
#include "foundation/FileIo.h"
#include "voices/TrackNoteWalk.h"
#include "voices/VoiceCode.h"
#include "voices/windows/frmVoiceView.h"

namespace kantibo {
namespace {

using namespace test;

QTreeWidget* List(QWidget& view) { return VoiceWindowsFixture::Find<QTreeWidget>(view, "ListView1"); }

QTreeWidgetItem* RowItem(QWidget& view, int number) {
    QTreeWidget* list = List(view);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QString::number(number)) return list->topLevelItem(i);
    ADD_FAILURE() << "no row " << number;
    return nullptr;
}

void ClickRow(QWidget& view, int number) {
    QTreeWidget* list = List(view);
    QTreeWidgetItem* item = RowItem(view, number);
    if (!item) return;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void ClickHeader(QWidget& view, int column) {
    QHeaderView* header = List(view)->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
}

void Press(QWidget& view, const char* button) { VoiceWindowsFixture::Find<QPushButton>(view, button)->click(); }

// The code a program change now holds in the image, by its recorded offsets.
std::string CodeInImage(const KantiboModule1& m, size_t entry) {
    auto byteAt = [&](int32_t offset) { return offset == 0 ? 0 : m.image.FileImage.at(offset); };
    return FormatVoiceCode(byteAt(m.voice.BankMsbOffsets[entry]), byteAt(m.voice.BankLsbOffsets[entry]),
                           byteAt(m.voice.ProgramOffsets[entry]));
}

std::string CodeOfText(const std::string& text) { return text.substr(text.find('[') + 1, 9); }

std::vector<int64_t> Changed(const ByteImage& before, const ByteImage& after) {
    std::vector<int64_t> offsets;
    for (int64_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before.at(i) != after.at(i)) offsets.push_back(i);
    return offsets;
}

class RealSong : public ::testing::Test {
protected:
    void SetUp() override {
        songs = RealSongs();
        if (songs.empty()) GTEST_SKIP() << "planetblupi-music-midi is not installed";
        // The song with the most program changes shows the most.
        size_t most = 0;
        for (const auto& song : songs) {
            ASSERT_EQ(f.LoadSong(song), "") << song;
            if (f.m.voice.ProgramOffsets.size() > most) {
                most = f.m.voice.ProgramOffsets.size();
                chosen = song;
            }
        }
        ASSERT_EQ(f.LoadSong(chosen), "");
        ASSERT_GE(f.m.voice.ProgramOffsets.size(), 3u);
        view = std::make_unique<frmVoiceView>(f.Services());
        view->show();
        QApplication::processEvents();
    }

    // A catalogue entry whose code differs from `code` in its bank LSB and
    // program (the keyboard's voices share bank MSB 0) and is neither a Mega
    // Voice nor a kit, so the edit pass leaves the notes.
    int OtherVoice(const std::string& code) {
        const auto old = ParseVoiceCode(code);
        QComboBox* choice = VoiceWindowsFixture::Find<QComboBox>(*view, "cboVoice");
        for (int i = 1; i < choice->count(); ++i) {
            const auto bank = ParseVoiceCode(CatalogueCodeOf(choice, i));
            if (bank && old && bank->lsb != old->lsb && bank->program != old->program && bank->msb != 8 &&
                bank->msb < 126)
                return i;
        }
        ADD_FAILURE() << "no other voice for " << code;
        return -1;
    }

    static std::string CatalogueCodeOf(QComboBox* choice, int index) {
        char text[16];
        std::snprintf(text, sizeof text, "%09d", choice->itemData(index).toInt());
        return text;
    }

    VoiceWindowsFixture f;
    std::vector<std::string> songs;
    std::string chosen;
    std::unique_ptr<frmVoiceView> view;
};

TEST_F(RealSong, TheRowsAreTheProgramChangesTheReadPassFound) {
    QTreeWidget* list = List(*view);
    ASSERT_EQ(static_cast<size_t>(list->topLevelItemCount()), f.m.voice.ProgramOffsets.size());
    ASSERT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->headerItem()->text(1), "Section & Time");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        const size_t entry = static_cast<size_t>(i);
        EXPECT_EQ(item->text(0), QString::number(i + 1));
        // The assigned voice is what the file holds at the recorded offsets.
        EXPECT_EQ(CodeOfText(item->text(4).toStdString()), CodeInImage(f.m, entry)) << "row " << i + 1;
        const int status = f.m.image.FileImage.at(f.m.voice.ProgramOffsets[entry] - 1);
        if (status >= 0xC0 && status <= 0xCF) {
            EXPECT_EQ(item->text(2), QString::number((status & 0x0F) + 1));
        }
        EXPECT_TRUE(item->text(1).contains(':'));
    }
}

TEST_F(RealSong, SetSingleOnRowThreeChangesThatProgramChangesThreeBytes) {
    const ByteImage before = f.m.image.FileImage;
    ClickRow(*view, 3);
    const std::string assigned = RowItem(*view, 3)->text(4).toStdString();
    EXPECT_TRUE(VoiceWindowsFixture::Find<QGroupBox>(*view, "fraVoice")->title().startsWith("Voice &Edit for #3: "));
    QComboBox* choice = VoiceWindowsFixture::Find<QComboBox>(*view, "cboVoice");
    const int preselected = choice->currentIndex();
    if (assigned.front() != '[') {
        EXPECT_GT(preselected, 0) << "the row's voice is preselected";
    }
    const int other = OtherVoice(CodeOfText(assigned));
    choice->setCurrentIndex(other);
    const std::string code = CatalogueCodeOf(choice, other);
    Press(*view, "cmdVoiceSet");

    // Only the program change's three bytes may differ, and they hold the new voice.
    const auto& v = f.m.voice;
    const std::set<int64_t> three{v.BankMsbOffsets[2], v.BankLsbOffsets[2], v.ProgramOffsets[2]};
    const std::vector<int64_t> changed = Changed(before, f.m.image.FileImage);
    EXPECT_GE(changed.size(), 2u);
    for (int64_t offset : changed) EXPECT_TRUE(three.contains(offset)) << "byte " << offset;
    EXPECT_EQ(CodeInImage(f.m, 2), code);
    EXPECT_EQ(CodeOfText(RowItem(*view, 3)->text(4).toStdString()), code);
    EXPECT_TRUE(RowItem(*view, 3)->text(4).contains(" [")) << "a named voice, one blank before its code";
    EXPECT_TRUE(RowItem(*view, 3)->isSelected());
    EXPECT_EQ(choice->currentIndex(), -1);
    EXPECT_EQ(VoiceWindowsFixture::Find<QLabel>(*view, "lblStatus")->text(),
              "Change recorded Ready... To Play, to Save, or to edit another voice.");
    EXPECT_EQ(f.calls, (std::vector<std::string>{"stop", "reopen"}));
    EXPECT_TRUE(f.ui.messages.empty());

    // The next read pass finds the new voice, and so does the player's file.
    ASSERT_TRUE(RereadTables(f.m, f.port));
    EXPECT_EQ(CodeInImage(f.m, 2), code);
    EXPECT_EQ(f.player.fileName, PlaybackFilePath(f.folder.path()));
    EXPECT_EQ(ByteImage(ReadWholeFile(f.player.fileName)).bytes(), f.m.image.FileImage.bytes());
}

TEST_F(RealSong, SetGlobalChangesEveryRowThatNamedTheVoice) {
    // The voice that most rows named.
    std::map<std::string, int> counts;
    for (const auto& row : f.rows.Rows()) ++counts[row[kRowVoice]];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string reference = most->first;
    int number = 0;
    for (const auto& row : f.rows.Rows())
        if (row[kRowVoice] == reference) number = std::stoi(row[kRowNumber]);
    const std::vector<std::vector<std::string>> rowsBefore = f.rows.Rows();

    ClickRow(*view, number);
    QComboBox* choice = VoiceWindowsFixture::Find<QComboBox>(*view, "cboVoice");
    const int other = OtherVoice(CodeOfText(rowsBefore[static_cast<size_t>(number - 1)][kRowAssignedVoice]));
    choice->setCurrentIndex(other);
    const std::string code = CatalogueCodeOf(choice, other);
    Press(*view, "cmdGlobalVoiceSet");

    int changedRows = 0;
    for (size_t i = 0; i < rowsBefore.size(); ++i) {
        const bool named = rowsBefore[i][kRowVoice] == reference;
        const std::string shown = RowItem(*view, static_cast<int>(i + 1))->text(4).toStdString();
        if (named) {
            ++changedRows;
            EXPECT_EQ(CodeOfText(shown), code) << "row " << i + 1;
            EXPECT_EQ(CodeInImage(f.m, i), code) << "row " << i + 1;
        } else {
            EXPECT_EQ(shown, rowsBefore[i][kRowAssignedVoice]) << "row " << i + 1;
        }
    }
    EXPECT_EQ(changedRows, most->second);
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "reopen"), most->second);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST_F(RealSong, SetSingleAndSetGlobalAskForAVoiceAndARowFirst) {
    Press(*view, "cmdVoiceSet");
    Press(*view, "cmdGlobalVoiceSet");
    VoiceWindowsFixture::Find<QComboBox>(*view, "cboVoice")->setCurrentIndex(3);
    Press(*view, "cmdVoiceSet");
    EXPECT_EQ(f.ui.messages, (std::vector<std::string>{"Please select a voice to use", "Please select a voice to use",
                                                       "Please click on a program change event to edit"}));
    EXPECT_TRUE(f.calls.empty());
}

TEST_F(RealSong, SortedByChannelSetSingleActsOnTheRowsOwnNumber) {
    ClickHeader(*view, 2);
    ClickHeader(*view, 2);  // descending: the highest channel first
    QTreeWidget* list = List(*view);
    QTreeWidgetItem* top = list->topLevelItem(0);
    const int number = top->text(0).toInt();
    ASSERT_NE(number, 1);
    for (int i = 1; i < list->topLevelItemCount(); ++i)
        EXPECT_GE(top->text(2).toInt(), list->topLevelItem(i)->text(2).toInt());

    ClickRow(*view, number);
    QComboBox* choice = VoiceWindowsFixture::Find<QComboBox>(*view, "cboVoice");
    const int other = OtherVoice(CodeOfText(top->text(4).toStdString()));
    choice->setCurrentIndex(other);
    const std::string code = CatalogueCodeOf(choice, other);
    Press(*view, "cmdVoiceSet");
    EXPECT_EQ(CodeInImage(f.m, static_cast<size_t>(number - 1)), code);
    EXPECT_EQ(CodeOfText(RowItem(*view, number)->text(4).toStdString()), code);
    EXPECT_EQ(list->topLevelItem(0), RowItem(*view, number)) << "the row keeps its place in the sorted list";
}

TEST_F(RealSong, TransposingByTwoMovesEveryNoteButTheDrums) {
    struct Note {
        int channel;
        int note;
    };
    auto notes = [&] {
        std::map<int64_t, Note> found;
        ForEachNoteEvent(f.m.image.FileImage, [&](const NoteEventRef& e) {
            found[e.noteOffset] = {e.channel, f.m.image.FileImage.at(e.noteOffset)};
        });
        return found;
    };
    const auto before = notes();
    ASSERT_FALSE(before.empty());
    VoiceWindowsFixture::Find<QSpinBox>(*view, "txtTones")->setValue(2);
    Press(*view, "cmdTranspose");

    const auto after = notes();
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (const auto& [offset, old] : before) {
        const int now = after.at(offset).note;
        if (old.channel == 9 || old.channel == 10) {
            EXPECT_EQ(now, old.note) << "drums at " << offset;
        } else {
            EXPECT_EQ(now, old.note + 2 > 127 ? old.note + 2 - 12 : old.note + 2) << "note at " << offset;
            ++moved;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(VoiceWindowsFixture::Find<QSpinBox>(*view, "txtTones")->value(), 0);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"stop", "prepare"}));
    EXPECT_EQ(ByteImage(ReadWholeFile(PlaybackFilePath(f.folder.path()))).bytes(), f.m.image.FileImage.bytes());
}

TEST_F(RealSong, ScreenshotWithTheSongLoaded) {
    ClickRow(*view, 2);
    VoiceWindowsFixture::Snapshot(*view, "voice_view_real_song");
    EXPECT_EQ(view->width(), 8625 / 15);
    // Every column caption is whole.
    QHeaderView* header = List(*view)->header();
    for (int c = 0; c < header->count(); ++c) EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));
}

}  // namespace
}  // namespace kantibo
