#pragma once

// Songs and styles for the volume and pan tests, loaded and read as the
// processing pass leaves them, and a recorder of the volume rating.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"
#include "support/StyleImageBuilder.h"

namespace kantibo::test {

inline constexpr int32_t kTrackStart = 22;

using RatingUi = RecordingUiPort;

inline void SetDefaultVolumeOptions(KantiboModule1& m) {
    m.options.MidiVol = 70;
    m.options.StyleVol = 60;
    m.options.MidiRhythmVol = 85;
    m.options.StyleRhythmVol = 90;
    m.options.MidiVariation = 15;
    m.options.StyleVariation = 10;
}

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
