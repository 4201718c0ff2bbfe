#include "mixing/EffectScaling.h"

#include <algorithm>

#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"

namespace kantibo {

std::vector<int32_t> ScaleEffectEvents(KantiboModule1& m, ControllerTable& table,
                                       const std::vector<ControllerRow>& rows, double percent) {
    std::vector<int32_t> values;
    for (const ControllerRow& row : rows) {
        const int32_t offset = table.Offset.at(static_cast<size_t>(row.channel)).at(row.slot);
        if (!m.image.FileImage.contains(offset)) throw RuntimeError(kErrSubscript);
        const int64_t scaled = RoundHalfEven(percent / 100.0 * m.image.FileImage.at(offset));
        const int value = static_cast<int>(std::clamp<int64_t>(scaled, 1, 127));
        SetControllerEvent(m.image.FileImage, table, row.channel, row.slot, value);
        values.push_back(value);
    }
    return values;
}

}  // namespace kantibo
