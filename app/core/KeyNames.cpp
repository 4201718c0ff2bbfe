#include "core/KeyNames.h"

namespace kantibo {

std::string KeyNameForSharpsByte(uint8_t sharpsByte) {
    const int sharps = static_cast<int8_t>(sharpsByte);
    for (const auto& row : kKeyNames) {
        if (row.sharps == sharps) return row.name;
    }
    return kNoKeyYet;
}

}  // namespace kantibo
