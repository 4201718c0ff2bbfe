#pragma once

// Songs and styles for the volume and pan tests, loaded and read as the
// processing pass leaves them, and a recorder of the volume rating.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "support/MidiImageBuilder.h"
#include "support/ModuleSetup.h"
#include "support/RecordingUiPort.h"
#include "support/StyleImageBuilder.h"

namespace kantibo::test {

inline constexpr int32_t kTrackStart = 22;

using RatingUi = RecordingUiPort;

inline void LoadAndRead(KantiboModule1& m, UiPort& ui, const Bytes& bytes, bool isStyle = false) {
    m.file.IsStyle = isStyle;
    m.image.OriginalImage = ByteImage(bytes);
    m.image.FileImage = m.image.OriginalImage;
    m.image.FileLength = static_cast<int32_t>(bytes.size());
    ASSERT_EQ(ProcessMidiTrack(m, ui, PassMode::Read), "");
}

inline void LoadSong(KantiboModule1& m, UiPort& ui, const std::vector<Event>& events) {
    LoadAndRead(m, ui, MidiImageBuilder(480).track(events).build());
}

inline std::vector<uint8_t> Bytes4(const ByteImage& image, int64_t at) {
    return {image.at(at), image.at(at + 1), image.at(at + 2), image.at(at + 3)};
}

}  // namespace kantibo::test
