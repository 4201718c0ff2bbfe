// A voice list is a Windows-1252 file: its names show, are searched and
// are set in the voice view as the characters they stand for.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <fstream>

#include "VoiceWindowsFixture.h"
#include "voices/windows/frmSearch.h"
#include "voices/windows/frmVoiceView.h"

namespace kantibo {
namespace {

using namespace test;

constexpr const char* kCode = "000099005";

struct VoiceTexts : ::testing::Test {
    void SetUp() override {
        std::ofstream(f.folder.file("TYROS2.dat"), std::ios::binary | std::ios::app)
            << "Pi\xE0no \x93Soft\x94 \x80;" << kCode << "\r\n";
        CreateTargetCollection(f.m, f.ui, f.folder.path(), f.m.catalogue.TargetModel, "All Types", f.catalogue);
        ASSERT_EQ(f.LoadBytes(MidiImageBuilder(480)
                                  .track({Controller(0, 0, 0, 0), Controller(0, 0, 32, 112), ProgramChange(0, 0, 0),
                                          NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60), EndOfTrack(0)})
                                  .build()),
                  "");
        view = std::make_unique<frmVoiceView>(f.Services());
        view->show();
        choice = VoiceWindowsFixture::Find<QComboBox>(*view, "cboVoice");
        list = VoiceWindowsFixture::Find<QTreeWidget>(*view, "ListView1");
    }

    static QString Shown(const char* utf8) { return QString::fromUtf8(utf8); }

    VoiceWindowsFixture f;
    std::unique_ptr<frmVoiceView> view;
    QComboBox* choice = nullptr;
    QTreeWidget* list = nullptr;
};

TEST_F(VoiceTexts, ANameIsShownFoundAndSetAsItsCharacters) {
    const QString entry = Shown("Pi\u00E0no \u201CSoft\u201D \u20AC     [000099005]");
    const int index = choice->findText(entry);
    ASSERT_GT(index, 0) << "the voice choice lists the name";

    frmSearch search(f.Services(), view.get());
    search.findChild<QLineEdit*>("txtFind")->setText(Shown("\u00E0no \u201CSoft"));
    search.findChild<QPushButton*>("cmdFind")->click();
    EXPECT_EQ(choice->currentIndex(), index);

    // Row 1: the program change of channel 1.
    QTreeWidgetItem* row = list->topLevelItem(0);
    ASSERT_EQ(row->text(0), "1");
    list->setCurrentItem(row);
    view->ListView1_ItemClick(row);
    choice->setCurrentIndex(index);
    VoiceWindowsFixture::Find<QPushButton>(*view, "cmdVoiceSet")->click();
    EXPECT_EQ(row->text(4), Shown("Pi\u00E0no \u201CSoft\u201D \u20AC [000099005]"));
    EXPECT_EQ(f.m.image.FileImage.at(f.m.voice.BankLsbOffsets[0]), 99);
    EXPECT_EQ(f.m.image.FileImage.at(f.m.voice.ProgramOffsets[0]), 5);

    // Clicked again, the row preselects the voice it now has.
    choice->setCurrentIndex(0);
    view->ListView1_ItemClick(row);
    EXPECT_EQ(choice->currentIndex(), index);
    EXPECT_TRUE(f.ui.messages.empty());
}

// The rows name a song's voices from the source list and the model's list,
// both Windows-1252 files.
TEST(VoiceTextsRows, TheRowsNameTheVoicesAsTheirCharacters) {
    VoiceWindowsFixture f;
    std::ofstream(f.folder.file("Master.dat"), std::ios::binary | std::ios::app)
        << "XG Gr\xFC\xDF \x84Ton\x93;" << kCode << "\r\n";
    std::ofstream(f.folder.file("TYROS2.dat"), std::ios::binary | std::ios::app)
        << "Gr\xFC\xDF \x80;" << kCode << "\r\n";
    CreateSourceCollection(f.m, f.ui, f.folder.path());
    CreateTargetCollection(f.m, f.ui, f.folder.path(), f.m.catalogue.TargetModel, "All Types", f.catalogue);
    ASSERT_EQ(f.LoadBytes(MidiImageBuilder(480)
                              .track({Controller(0, 0, 0, 0), Controller(0, 0, 32, 99), ProgramChange(0, 0, 5),
                                      NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60), EndOfTrack(0)})
                              .build()),
              "");
    frmVoiceView view(f.Services());
    view.show();
    auto* list = VoiceWindowsFixture::Find<QTreeWidget>(view, "ListView1");
    ASSERT_GE(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(3), QString::fromUtf8("XG Gr\u00FC\u00DF \u201ETon\u201C    [000099005]"));
    EXPECT_EQ(row->text(4), QString::fromUtf8("Gr\u00FC\u00DF \u20AC    [000099005]"));
}

}  // namespace
}  // namespace kantibo
