#include <gtest/gtest.h>

#include <algorithm>

#include "core/ReadPass.h"
#include "foundation/UiPort.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "foundation/RuntimeError.h"
#include "voices/VoiceRowModel.h"

namespace kantibo {
namespace {

using namespace test;

// A port whose voice-view role is the application's model; the other roles
// record.
struct ModelPort {
    RecordingUiPort recorder;
    VoiceRowModel model;
    UiPort port{recorder, recorder, recorder, model, recorder};
};

TEST(VoiceRowModel, KeepsWhatAWritePassWritesAndTellsItsListener) {
    KantiboModule1 m;
    ModelPort ui;
    std::vector<VoiceRowModel::Change> changes;
    ui.model.SetListener([&](VoiceRowModel::Change change) { changes.push_back(change); });
    ui.model.AddVoiceViewRow({"stale"});
    m.image.FileImage = ByteImage(MidiImageBuilder()
                                      .track({KeySignature(0, -3, true), ProgramChange(0, 0, 5),
                                              ProgramChange(480, 9, 0), EndOfTrack()})
                                      .build());
    m.image.OriginalImage = m.image.FileImage;
    SetVoiceViewColumns(ui.port);
    ASSERT_EQ(ProcessMidiTrack(m, ui.port, PassMode::Write), "");

    EXPECT_EQ(ui.model.Columns().size(), 5u);
    ASSERT_EQ(ui.model.Rows().size(), 2u);
    EXPECT_EQ(ui.model.Rows()[1][2], "10");
    EXPECT_EQ(ui.model.OriginalKey(), "Eb/Cm");
    EXPECT_EQ(changes.front(), VoiceRowModel::Change::RowAdded);  // the stale row
    EXPECT_EQ(std::count(changes.begin(), changes.end(), VoiceRowModel::Change::RowsCleared), 1);
    EXPECT_EQ(changes.back(), VoiceRowModel::Change::OriginalKey);

    // Without a listener the model still keeps everything.
    ui.model.SetListener({});
    ui.model.ClearVoiceViewRows();
    EXPECT_TRUE(ui.model.Rows().empty());
    EXPECT_EQ(changes.back(), VoiceRowModel::Change::OriginalKey);
}

TEST(VoiceRowModel, AVoiceSetRewritesOneCellAndSaysSo) {
    VoiceRowModel model;
    model.AddVoiceViewRow({"1", " 1:01:000", "1", "[000000000]", "[000000000]"});
    std::vector<VoiceRowModel::Change> changes;
    model.SetListener([&](VoiceRowModel::Change change) { changes.push_back(change); });
    model.SetRowCell(0, kRowAssignedVoice, "Piano [000000001]");
    EXPECT_EQ(model.Rows()[0][kRowAssignedVoice], "Piano [000000001]");
    EXPECT_EQ(model.Rows()[0][kRowVoice], "[000000000]");
    EXPECT_EQ(changes, (std::vector<VoiceRowModel::Change>{VoiceRowModel::Change::RowChanged}));
    // A second follower hears the same changes until it leaves.
    std::vector<VoiceRowModel::Change> second;
    const int id = model.AddListener([&](VoiceRowModel::Change change) { second.push_back(change); });
    model.ClearVoiceViewRows();
    model.RemoveListener(id);
    model.SetOriginalKey("C/Am");
    EXPECT_EQ(second, (std::vector<VoiceRowModel::Change>{VoiceRowModel::Change::RowsCleared}));
    EXPECT_EQ(changes.back(), VoiceRowModel::Change::OriginalKey);
    model.AddVoiceViewRow({"1", "", "1", "[000000000]", "[000000000]"});
    EXPECT_THROW(model.SetRowCell(1, 0, "x"), RuntimeError);
    EXPECT_THROW(model.SetRowCell(0, 5, "x"), RuntimeError);
}

}  // namespace
}  // namespace kantibo
