#include <gtest/gtest.h>

#include <algorithm>

#include "core/ReadPass.h"
#include "core/foundation/UiPort.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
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

}  // namespace
}  // namespace kantibo
