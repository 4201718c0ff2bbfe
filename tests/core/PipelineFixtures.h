#pragma once

// A recorder of everything the processing pass shows, and files to put
// through it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FileIo.h"
#include "foundation/ModuleState.h"
#include "support/MidiImageBuilder.h"
#include "support/RecordingUiPort.h"

namespace kantibo::test {

using PipelineUi = RecordingUiPort;

inline std::vector<uint8_t> FileBytes(const std::string& path) { return ReadWholeFile(path); }

// Loads bytes as a loader leaves a file just read.
inline void LoadAsRead(KantiboModule1& m, const Bytes& bytes, const std::string& path, bool isStyle) {
    m.image.OriginalImage = ByteImage(bytes);
    m.image.FileImage = m.image.OriginalImage;
    m.image.FileLength = static_cast<int32_t>(bytes.size());
    m.file.CurrentFile = path;
    m.file.IsStyle = isStyle;
    m.file.IsPad = false;
    m.file.IsAudio = false;
}

}  // namespace kantibo::test
