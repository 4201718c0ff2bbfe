// The voice search over the voice view's catalogue and the corrections
// report, driven through their controls and keys.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "VoiceWindowsFixture.h"
#include "voices/windows/frmFixes.h"
#include "voices/windows/frmSearch.h"
#include "voices/windows/frmVoiceView.h"

namespace kantibo {
namespace {

using namespace test;

struct SearchFixture : ::testing::Test {
    void SetUp() override {
        f.catalogue.entries = {{"Select Voice", 0},
                               {"Grand Piano     [000112001]", 112001},
                               {"Mega Guitar     [008000025]", 8000025},
                               {"XG Grand Piano     [000000001]", 1}};
        f.catalogue.selected = 0;
        view = std::make_unique<frmVoiceView>(f.Services());
        view->move(100, 80);
        view->show();
        search = std::make_unique<frmSearch>(f.Services(), view.get());
        search->show();
        find = search->findChild<QLineEdit*>("txtFind");
        choice = view->findChild<QComboBox*>("cboVoice");
    }

    QString Status() { return search->findChild<QLabel*>("lblStatus")->text(); }
    void Press(const char* button) { search->findChild<QPushButton*>(button)->click(); }

    VoiceWindowsFixture f;
    std::unique_ptr<frmVoiceView> view;
    std::unique_ptr<frmSearch> search;
    QLineEdit* find = nullptr;
    QComboBox* choice = nullptr;
};

TEST_F(SearchFixture, FindFirstAndFindNextIgnoreCase) {
    find->setText("grand");
    Press("cmdFind");
    EXPECT_EQ(choice->currentIndex(), 1);
    EXPECT_EQ(Status(), "Item found");
    Press("cmdAgain");
    EXPECT_EQ(choice->currentIndex(), 3);
    Press("cmdAgain");
    EXPECT_EQ(choice->currentIndex(), 3) << "after the last match nothing changes";
    EXPECT_EQ(Status(), "Item found");
    Press("cmdFind");
    EXPECT_EQ(choice->currentIndex(), 1) << "Find First starts again from the top";

    find->setText("voice");
    Press("cmdFind");
    EXPECT_EQ(choice->currentIndex(), 0) << "\"Select Voice\" holds it";
    find->setText("organ");
    Press("cmdFind");
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_EQ(Status(), "Item not found");
}

TEST_F(SearchFixture, KeysSearchAndTheLetterFIsTyped) {
    find->setFocus();
    QTest::keyClicks(find, "mega f");
    EXPECT_EQ(find->text(), "mega f");
    find->setText("mega");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(choice->currentIndex(), 2);
    find->setText("piano");
    QTest::keyClick(find, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(choice->currentIndex(), 1);
    QTest::keyClick(find, Qt::Key_F3);
    EXPECT_EQ(choice->currentIndex(), 3);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST_F(SearchFixture, AnEmptyBoxAsksForText) {
    Press("cmdFind");
    Press("cmdAgain");
    QTest::keyClick(find, Qt::Key_Return);
    QTest::keyClick(find, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f.ui.messages, std::vector<std::string>(4, "please enter something to search for"));
}

TEST_F(SearchFixture, SitsBesideTheVoiceViewAndUnloadsOnClose) {
    const QPoint corner = view->frameGeometry().topLeft();
    EXPECT_EQ(search->pos(), corner + QPoint(6000 / 15, 2200 / 15));
    f.unloaded.clear();
    Press("cmdExit");
    EXPECT_EQ(f.unloaded, (std::vector<std::string>{search->objectName().toStdString()}));
    VoiceWindowsFixture::Snapshot(*search, "voice_search");
}

QCheckBox* Box(QWidget& report, int i) {
    return report.findChild<QCheckBox*>(QString("WLCheck1_%1").arg(i));
}

TEST(CorrectionsReport, TicksTheSetFlagsAndNoClickChangesThem) {
    VoiceWindowsFixture f;
    f.m.EditFlags[kFlagConvertedToType0] = true;
    f.m.EditFlags[kFlagAddedPanEvents] = true;
    f.m.EditFlags[29] = f.m.EditFlags[30] = true;
    frmFixes report(f.Services());
    EXPECT_EQ(report.windowTitle(), "Kantibo Diagnostic Corrections");
    EXPECT_EQ(report.findChildren<QCheckBox*>().size(), 29);
    for (int i = 0; i < 29; ++i) {
        ASSERT_NE(Box(report, i), nullptr) << i;
        EXPECT_EQ(Box(report, i)->text(), kEditFlagCaptions[static_cast<size_t>(i)]);
        EXPECT_EQ(Box(report, i)->isChecked(), i == kFlagConvertedToType0 || i == kFlagAddedPanEvents) << i;
    }
    EXPECT_EQ(Box(report, 0)->toolTip(), "File had a command that would start accompaniment");
    EXPECT_TRUE(Box(report, 3)->toolTip().isEmpty());
    EXPECT_EQ(Box(report, 26)->toolTip(), "Reverb setting changed in Effects View");
    EXPECT_EQ(report.height(), 9050 / 15);
    report.show();

    // An edit elsewhere shows only after a click, which changes nothing itself.
    f.m.EditFlags[kFlagTempoChanged] = true;
    EXPECT_FALSE(Box(report, kFlagTempoChanged)->isChecked());
    QTest::mouseClick(Box(report, 5), Qt::LeftButton);
    EXPECT_FALSE(Box(report, 5)->isChecked());
    EXPECT_TRUE(Box(report, kFlagTempoChanged)->isChecked());
    QTest::mouseClick(Box(report, kFlagConvertedToType0), Qt::LeftButton);
    EXPECT_TRUE(Box(report, kFlagConvertedToType0)->isChecked());
    VoiceWindowsFixture::Snapshot(report, "corrections_report");

    report.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_EQ(f.unloaded.size(), 1u);
    EXPECT_FALSE(f.store.GetSetting("FormPosition", report.objectName().toStdString()).empty());
}

TEST(CorrectionsReport, AFileThatNeededNoCorrectionsShowsAllBoxesClear) {
    VoiceWindowsFixture f;
    frmFixes report(f.Services());
    for (int i = 0; i < 29; ++i) EXPECT_FALSE(Box(report, i)->isChecked()) << i;
}

}  // namespace
}  // namespace kantibo
