#pragma once

#include <array>
#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// What Undo in the volume view puts back: the image as the window found it,
// the correction flags, and what was read from the one-touch settings of
// that image. The read pass does not find the settings again, and
// converting them a second time could change their bytes, so the positions
// and voices are kept with the image they were read from.
struct ImageUndoPoint {
    ByteImage image;
    std::array<bool, kEditFlagCount> flags{};
    int32_t otsStart = 0;
    int32_t otsEnd = 0;
    std::array<std::string, kChannelSlots> otsVoices{};
};

inline ImageUndoPoint TakeUndoPoint(const KantiboModule1& m) {
    return {m.image.FileImage, m.EditFlags, m.style.OtsStart, m.style.OtsEnd, m.catalogue.OtsVoices};
}

inline void PutBack(KantiboModule1& m, const ImageUndoPoint& point) {
    m.image.FileImage = point.image;
    m.EditFlags = point.flags;
    m.style.OtsStart = point.otsStart;
    m.style.OtsEnd = point.otsEnd;
    m.catalogue.OtsVoices = point.otsVoices;
}

}  // namespace kantibo
